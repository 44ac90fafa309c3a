// The survey-order dialog: its pages, the filter and the operations on the
// chosen orders.
#include <filesystem>
#include <string>

#include "bbase/zmvfunc.h"
#include "instkonf/instkonf.h"
#include "modulkit/pictedit.h"
#include "objdb/pterr.h"
#include "protokern/protokern.h"
#include "basis/zmvdienste.h"
#include "statistics/estatdlg.h"
#include "statistics/estatdlgseiten.h"
#include "statistics/estatreport.h"
#include "statistics/zmvberklasse4406.h"
#include "statistics/zmvstatamtdlg.h"
#include "stammkern/stammkern.h"
#include "trq/globalnachtrag.h"
#include "trq/protokollhelper.h"
#include "trq/rqxml.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmvestat/estatxml_4607.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(EStatDlg, ZMVBasisDialog)

namespace {

constexpr int kTab = 9;
const char* const kGesperrtEstat =
    "Der Auftrag kann nicht verarbeitet werden, da er momentan von einem anderen Benutzer im Zugriff ist.\n"
    "Versuchen sie es zu einem späteren Zeitpunkt noch einmal.";
const char* const kEmpfangOk = "eStatistik.core - Protokoll erfolgreich empfangen.";
const char* const kEmpfangFehler = "eStatistik.core - Protokoll mit Fehlern empfangen.";
const char* const kEmpfangAbbruch = "eStatistik.core - Empfang des Protokolls wegen Fehler abgebrochen.";
const char* const kSendeFehler = "eSTATISTIK.core - Fehler beim Senden der Auftragsdaten!";
const char* const kErneutGesendet =
    "Erneut gesendet, obwohl unklar war, ob das Statistische Landesamt den Auftrag schon hat: vom Benutzer mit "
    "„Ja“ bestätigt.";
// How many of a refused document's schema messages are named.
constexpr int kGenannteVerstoesse = 3;

// Locks the order and reads it again; a refusal is said in a box.
bool Sperre(TAuftrag& auftrag) {
  const int rc = auftrag.RefreshLock(true);
  if (rc == 0) return true;
  if (rc == PtErrCode::LockedElsewhere)
    AfxMessageBox(PtString(kGesperrtEstat));
  else
    AfxMessageBox(PtString("Der Auftrag kann nicht gelesen werden (") + PtString(PErr(rc).Text()) + PtString(")."));
  return false;
}

bool Schalter(const char* schluessel) {
  return AGetLocalProfileNum(PtString("Debug"), PtString(schluessel), 0, PtString("todebug.ini")) != 0;
}

// A developer's dump of a document: owner-only, as it holds a client's
// payroll figures.
void Dump(const std::string& pfad, const std::string& text) {
  if (!pfad.empty()) vakit::Verwirf(EStatSchreibeEigeneDatei(pfad, text), "a developer's copy; nothing depends on it");
}

// The question before an order whose sending is unclear is sent: it may be
// at the statistics office already.
PtString FrageErneutSenden(const TAuftrag& auftrag) {
  return EStatAuftragsname(auftrag) +
         PtString(": Die Übermittlung ist unklar. Der Auftrag wurde an eSTATISTIK.core übergeben, aber es liegt kein "
                  "Eingangsstempel vor; ob er beim Statistischen Landesamt eingegangen ist, lässt sich nicht "
                  "feststellen.\nIst er dort eingegangen, liegt er nach erneutem Senden zweimal vor. Fragen Sie im "
                  "Zweifel zuerst beim Statistischen Landesamt nach.\n\nMöchten Sie den Auftrag trotzdem erneut "
                  "senden?");
}

// What a fetch of such an order without a receipt stamp says.
PtString OhneEingangsstempel(const TAuftrag& auftrag) {
  return EStatAuftragsname(auftrag) +
         PtString(": Es liegt kein Eingangsstempel vor. Der Auftrag wurde an eSTATISTIK.core übergeben, ohne dass "
                  "das Ergebnis gespeichert wurde; ob er beim Statistischen Landesamt eingegangen ist, lässt sich "
                  "nicht feststellen, und ein Protokoll kann nicht abgerufen werden.\nBitte fragen Sie beim "
                  "Statistischen Landesamt nach. Ist der Auftrag dort nicht eingegangen, senden Sie ihn erneut "
                  "(„Senden“).");
}

// The order as sent under the office's receipt stamp.
void AlsGesendet(TAuftrag& auftrag, const std::string& stempel) {
  auftrag.SetStatus(16);
  auftrag.SetTermin(PtDateTime());
  TMandant* mandant = auftrag.GetMandant();
  PtBase* global = mandant && mandant->GetManager() ? mandant->GetManager()->GetGlobalBase() : nullptr;
  auftrag.SetAuftraggeber(VuroGetUserName(global, 0));
  auftrag.SetAuftrag(-104, PtString(stempel));
  auftrag.SetAuftrag(-106, PtString("Efolgreich versendet"));
}

// The change protocol's entry of an order, pending in the caller's unit:
// what was done with it in the fifth text (empty for a deletion).
int EStatProtokollEintrag(TAuftrag& auftrag, const PtString& was) {
  PtDateTime datum = PtDateTime::Null();
  PtString name, geber, jahr, quartal;
  auftrag.GetAuftrag(datum, name, geber);
  auftrag.GetAuftrag(-101, jahr);
  auftrag.GetAuftrag(-102, quartal);
  const int strich = name.Find('|');
  return ProtokollHelper::WriteProtokollEntry(
      auftrag.GetBase(), 2, PtString(), PtString("ZMV: eSTATISTIK.core-Aufträge\n"),
      PtString("Auftrag: ") + (strich >= 0 ? name.Left(strich) : name),
      PtString("FirmNr: ") + PtString(auftrag.GetMandantNr()), was, quartal + PtString(". Quartal ") + jahr, -1);
}

// The protocol entries of a committed unit into the global database now;
// else at the client's next change or opening.
void UebertrageEintraege(TAuftrag& auftrag) {
  TMandant* mandant = auftrag.GetMandant();
  if (PtBase* global = mandant && mandant->GetManager() ? mandant->GetManager()->GetGlobalBase() : nullptr)
    vakit::Verwirf(GlobalNachtrag::Uebertrage(auftrag.GetBase(), global),
                   "carried at the client's next change or opening");
}

void ZeigeMeldungen() { GetMessageQueue().Show(PtString(), 0, nullptr, 1, true); }

// Removes an order's kept answer; false (and the reason) when it is there
// and cannot be removed.
bool EntferneAntwort(const TAuftrag& auftrag, std::string& fehler) {
  const std::string datei = EStatDlg::AntwortDatei(auftrag);
  std::error_code ec;
  if (datei.empty() || std::filesystem::remove(datei, ec) || !ec) return true;
  fehler = ec.message();
  return false;
}

// Removes an order's kept answer that has served. Left behind it does no
// harm: only the sending of the same order number reads it, and that
// removes it before it writes its intent.
void RaeumeAntwortAuf(const TAuftrag& auftrag) {
  std::string grund;
  if (!EntferneAntwort(auftrag, grund))
    GetMessageQueue() << warn << "Die Antwortdatei " << PtString(EStatDlg::AntwortDatei(auftrag))
                      << " kann nicht entfernt werden (" << PtString(grund) << ")." << endl;
}

// The document's schema check before it is sent: true when valid, else one
// line naming the first violations.
bool SchemaGueltig(EStatXML_4607& dokument, PtBlob& puffer) {
  PtStringCSet meldungen;
  if (dokument.CheckXML(puffer, PtString("2"), PtString("0"), meldungen) == 0) return true;
  int nFehler = 0;
  std::string genannt;
  for (const PtString& m : meldungen) {
    std::string text = m.Utf8();
    if (text.starts_with("Warnung")) continue;
    if (++nFehler > kGenannteVerstoesse) continue;
    // One line: the parser's message after its place, a document read from
    // memory has no name to give.
    for (char& c : text)
      if (c == '\n') c = ' ';
    if (const size_t ohneName = text.find(" , Zeile "); ohneName != std::string::npos) text.erase(ohneName, 1);
    genannt += (genannt.empty() ? "" : "; ") + text;
  }
  GetMessageQueue() << error
                    << "Der Auftrag wird nicht gesendet: Die Schemaprüfung des DatML-RAW-Dokuments meldet "
                    << PtString(static_cast<long>(nFehler)) << " Fehler"
                    << (nFehler > kGenannteVerstoesse
                            ? PtString(", die ersten ") + PtString(static_cast<long>(kGenannteVerstoesse)) + ": "
                            : PtString(": "))
                    << PtString(genannt) << endl;
  return false;
}

PtString EStatAufzaehlung(const std::vector<PtString>& teile) {
  PtString text;
  for (const PtString& t : teile) text += (text.IsEmpty() ? PtString() : PtString("; ")) + t;
  return text;
}

// One line for a command on orders: what was done, then what was not.
void EStatMeldeErgebnis(const char* getan, const std::vector<PtString>& ja, const char* nicht,
                        const std::vector<PtString>& nein) {
  PtString zeile;
  if (!ja.empty()) zeile = PtString(getan) + PtString(": ") + EStatAufzaehlung(ja) + PtString(".");
  if (!nein.empty())
    zeile += (zeile.IsEmpty() ? PtString() : PtString(" ")) + PtString(nicht) + PtString(": ") +
             EStatAufzaehlung(nein) + PtString(".");
  ZeigeStatuszeile(zeile);
}

// The orders a command acts on: those chosen on the page. A command with
// none does nothing and says why. Every command starts with an empty status
// line: what was said before it (an earlier command, the making of the
// orders) would stand beside its questions and notes as if it were theirs.
std::vector<TAuftrag*> EStatGewaehlteAuftraege(EStatBasisPage* seite) {
  ZeigeStatuszeile(PtString());
  std::vector<TAuftrag*> auftraege;
  if (seite) auftraege = seite->GetSelectedOrders();
  if (seite && auftraege.empty())
    ZeigeStatuszeile(PtString("Kein Auftrag gewählt: Bitte wählen Sie den Auftrag zuerst in der Liste aus."));
  return auftraege;
}

std::string DumpPfad() {
  PtString pfad;
  AGetLocalProfileSetting(PtString("debug"), PtString("ZMVESTATWRITEAUFTRAGPFAD"), PtString(), pfad,
                          PtString("todebug.ini"));
  const std::string p = pfad.Utf8();
  return p.size() > 127 ? p.substr(0, 127) : p;
}

}  // namespace

EStatDlg::EStatDlg(CWnd* parent, const TMonatJahr& monat, int seite)
    : ZMVBasisDialog(PtString("*ESTATDLG.RRC"), parent), m_monat(monat), m_nSeite(seite) {}

EStatDlg::~EStatDlg() {
  // The pages go while the dialog is whole: they know it as their parent.
  if (CNPropertySheet* sheet = GetSheet()) sheet->EntfernePages();
}

const MessageMap* EStatDlg::GetMessageMap() const {
  using Self = EStatDlg;
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {BeiMeldung<Self>(kSenden, BN_CLICKED, &Self::SendEStatOrder),
                               BeiMeldung<Self>(kAbrufen, BN_CLICKED, &Self::ReceiveSelected),
                               BeiMeldung<Self>(kProtokoll, BN_CLICKED, &Self::PrintProtokoll),
                               BeiMeldung<Self>(kUebertragungsdaten, BN_CLICKED, &Self::PrintUebertragungsdaten),
                               BeiMeldung<Self>(kLoeschen, BN_CLICKED, &Self::DeleteSelected),
                               BeiMeldung<Self>(kQuartal, CBN_SELCHANGE, &Self::RefreshActivePage)}};
  return &map;
}

std::unique_ptr<CNItemBase> EStatDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kSheet) {
    // The sheet's window is made from the placeholder's layout line.
    auto sheet = std::make_unique<CNPropertySheet>();
    sheet->SetParentWnd(this);
    return sheet;
  }
  // The year is a picture edit of four digits.
  if (e.id == kJahr) return std::make_unique<CTPictEdit>();
  return ZMVBasisDialog::CreateItem(e);
}

CNPropertySheet* EStatDlg::GetSheet() const {
  auto* sheet = dynamic_cast<CNPropertySheet*>(FindItem(kSheet));
  return sheet && sheet->IsCreated() ? sheet : nullptr;
}

EStatBasisPage* EStatDlg::GetActiveOrderPage() const {
  CNPropertySheet* sheet = GetSheet();
  return sheet ? dynamic_cast<EStatBasisPage*>(sheet->GetActivePage()) : nullptr;
}

BOOL EStatDlg::OnInitDialog() {
  CWaitCursor warten;
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  if (const CStatusBar* leiste = HauptStatusleiste()) m_sZeileBeimOeffnen = leiste->GetPaneText(0);
  static const char* const kQuartale[] = {"Alle", "1. Quartal", "2. Quartal", "3. Quartal", "4. Quartal"};
  vakit::Verwirf(ResetContent(kQuartal), "the dialog's own list item, from its layout");
  for (const char* q : kQuartale) AddString(kQuartal, PtString(q));
  if (auto* jahr = dynamic_cast<CTPictEdit*>(FindItem(kJahr))) jahr->SetPicture(PtString("9999"));
  SetItemText(kJahr, m_monat.GetJahr() > 0 ? PtString(static_cast<long>(m_monat.GetJahr())) : PtString());
  SetNotification(kJahr);
  int jahr = 0, quartal = 0;
  GetFilter(jahr, quartal);
  if (CNPropertySheet* sheet = GetSheet()) {
    auto offen = std::make_unique<EStatOpenPage>(this, jahr, quartal);
    auto zu = std::make_unique<EStatClosePage>(this, jahr, quartal);
    m_pOpen = offen.get();
    m_pClose = zu.get();
    sheet->AddPage(std::move(offen));
    sheet->AddPage(std::move(zu));
    if (m_nSeite == 1) vakit::Verwirf(sheet->SetActivePage(1), "the sheet was just given its two pages");
  }
  if (GetCount(kQuartal) == 5) SetCurSel(kQuartal, 0);
  UpdateData(false);
  SetWindowText(PtString("eSTATISTIK.core - Aufträge - Vierteljährliche Verdiensterhebung"));
  SendMessage(1025, 1, 0);
  return antwort;
}

void EStatDlg::OnDestroy() {
  // A line the dialog's commands left ("Kein Auftrag gewählt", "Gesendet:
  // …") would stand under the window as if its last command had said it;
  // the line of the command that opened the dialog, untouched, stays.
  if (const CStatusBar* leiste = HauptStatusleiste(); leiste && leiste->GetPaneText(0) != m_sZeileBeimOeffnen)
    ZeigeStatuszeile(PtString());
  ZMVBasisDialog::OnDestroy();
}

void EStatDlg::GetFilter(int& jahr, int& quartal) const {
  jahr = EStatFuehrendeZahl(GetItemText(kJahr));
  const int wahl = GetCurSel(kQuartal);
  quartal = wahl < 0 ? 0 : EStatFuehrendeZahl(GetLBText(kQuartal, wahl));
}

void EStatDlg::RefreshActivePage() {
  EStatBasisPage* seite = GetActiveOrderPage();
  if (!seite) return;
  int jahr = 0, quartal = 0;
  GetFilter(jahr, quartal);
  if (seite->Refresh(jahr, quartal) != 0) GetMessageQueue().Show();
}

int EStatDlg::OnItemNotification(UINT id, int code) {
  if (id != kJahr || code != kTab) return 0;
  RefreshActivePage();
  return 1;
}

BOOL EStatDlg::PreTranslateMessage(MSG* msg) {
  if (!msg || msg->wParam != static_cast<WPARAM>(kTab)) return 0;
  CNItemBase* jahr = FindItem(kJahr);
  if (jahr && msg->hwnd == jahr->GetSafeHwnd()) RefreshActivePage();
  return 1;
}

bool EStatDlg::Speichere(TAuftrag& auftrag, const PtString* eintrag) {
  int rc = 0;
  if (!eintrag) {
    rc = auftrag.Store();
  } else {
    PtBase* base = auftrag.GetBase();
    rc = auftrag.BeginUnit(base);
    if (rc == 0) rc = auftrag.Store();
    if (rc == 0) rc = EStatProtokollEintrag(auftrag, *eintrag);
    if (rc == 0) rc = auftrag.CommitUnit(base);
    if (rc != 0 && base && base->InUnit())
      vakit::Verwirf(auftrag.AbortUnit(base), "the failure is said below; nothing was committed");
    if (rc == 0) UebertrageEintraege(auftrag);
  }
  if (rc == 0) return true;
  // What was not stored is not shown as done.
  vakit::Verwirf(auftrag.Refresh(), "a failed re-read keeps the order as loaded; the failed store was said");
  GetMessageQueue() << error << "Der Auftrag konnte nicht gespeichert werden (" << PtString(PErr(rc).Text())
                    << "); er bleibt, wie er war." << endl;
  return false;
}

void EStatDlg::SendEStatOrder() {
  const std::vector<TAuftrag*> auftraege = EStatGewaehlteAuftraege(GetActiveOrderPage());
  if (auftraege.empty()) return;
  if (AfxMessageBox(PtString("Möchten Sie den ausgewählten Auftrag wirklich senden?"), MB_YESNO) != IDYES) {
    ZeigeStatuszeile(PtString("Nicht gesendet: Das Senden wurde abgebrochen."));
    return;
  }
  std::vector<PtString> gesendet, nicht;
  {
    CWaitCursor warten;
    EvaluationProgress fortschritt(PtString("Aufbereiten der Daten für eSTATISTIK.core..."), 90, 0);
    fortschritt.SetPos(10);
    for (TAuftrag* auftrag : auftraege) {
      const PtString name = EStatAuftragsname(*auftrag);
      const std::string stempel = SendeGewaehlten(*auftrag, fortschritt);
      if (!stempel.empty())
        gesendet.push_back(name + PtString(", Eingangsstempel ") + PtString(stempel));
      else
        nicht.push_back(EStatUebermittlungUnklar(*auftrag) ? name + PtString(" (Übermittlung unklar)") : name);
    }
  }
  RefreshActivePage();
  EStatMeldeErgebnis("Gesendet", gesendet, "Nicht gesendet", nicht);
}

std::string EStatDlg::SendeGewaehlten(TAuftrag& auftrag, EvaluationProgress& fortschritt) {
  const auto versendet = [](const TAuftrag& a) {
    if (a.GetStatus() == 1) return false;
    AfxMessageBox(PtString("Der Auftrag wurde bereits versendet!"));
    return true;
  };
  const auto frei = [&auftrag] { vakit::Verwirf(auftrag.Unlock(), "the lock goes with the connection"); };
  // Read again under the lock: another workstation may have sent it since
  // the list was read.
  if (versendet(auftrag) || !Sperre(auftrag)) return std::string();
  bool erneut = false;
  if (!versendet(auftrag) && EStatUebermittlungUnklar(auftrag)) {
    // An answer the office gave that run is its receipt: the order was
    // sent then, and is not sent twice.
    std::string stempel;
    const Klaerung klaerung = KlaereUebermittlung(auftrag, stempel);
    frei();
    if (klaerung != Klaerung::OhneStempel) {
      ZeigeMeldungen();
      return stempel;
    }
    // Asked with the order free: no other workstation waits on a person's
    // answer.
    if (AfxMessageBox(FrageErneutSenden(auftrag), MB_YESNO | MB_DEFBUTTON2) != IDYES) return std::string();
    if (!Sperre(auftrag)) return std::string();
    // Decided elsewhere meanwhile, it is sent as any other order.
    erneut = EStatUebermittlungUnklar(auftrag);
  }
  std::string stempel;
  if (!versendet(auftrag)) stempel = SendeAuftrag(auftrag, fortschritt, erneut);
  frei();
  return stempel;
}

std::string EStatDlg::SendeAuftrag(TAuftrag& auftrag, EvaluationProgress& fortschritt, bool erneut) {
  // The rows of the document follow the order's own survey year.
  EStatXML_4607 dokument(nullptr, &auftrag, nullptr);
  TRef<RQXMLTree> baum(new RQXMLTree());
  PtBlob puffer;
  const bool geschrieben = dokument.GenerateXMLStream(baum.Get()) == 0 && baum->WriteToBlob(puffer, false) == 0;
  fortschritt.SetPos(30);
  const bool dump = Schalter("ZMVESTATWRITEAUFTRAG");
  if (dump && geschrieben) Dump(DumpPfad(), puffer.Data());
  fortschritt.SetText(PtString("Prüfen der zu übermittelnden Daten..."));
  TMandant* mandant = auftrag.GetMandant();
  const auto fehlgeschlagen = [&auftrag] {
    auftrag.SetStatus(1);
    auftrag.SetAuftrag(-104, PtString());
    auftrag.SetAuftrag(-106, PtString(kSendeFehler));
    GetMessageQueue() << error << "Die Übermittlung des Auftrags wurde abgebrochen." << endl;
    GetMessageQueue() << error << "Bitte setzen Sie sich mit Ihrem Betreuer in Verbindung." << endl;
  };
  if (!geschrieben) {
    GetMessageQueue() << error << "Das Dokument des Auftrags konnte nicht erstellt werden: " << PtString(baum->GetError())
                      << endl;
    fehlgeschlagen();
    // A failed store says so itself, and nothing was sent.
    vakit::Verwirf(Speichere(auftrag), "a failed store says so itself");
    ZeigeMeldungen();
    return std::string();
  }
  EStatXMLFormular::StripSteuerzeichen(puffer);
  // A document the schema refuses is not sent, and the order stays as it
  // was.
  if (!SchemaGueltig(dokument, puffer)) {
    ZeigeMeldungen();
    return std::string();
  }
  // An answer of an earlier order of the same number would pass for this
  // one's.
  if (std::string grund; !EntferneAntwort(auftrag, grund)) {
    GetMessageQueue() << error << "Der Auftrag wird nicht gesendet: Die alte Antwortdatei "
                      << PtString(EStatDlg::AntwortDatei(auftrag)) << " kann nicht entfernt werden (" << PtString(grund)
                      << ")." << endl;
    ZeigeMeldungen();
    return std::string();
  }
  // The intent first: the document and "wird übermittelt" stored before
  // the exchange is called, so that a run ended in between leaves an order
  // whose sending is unclear, never one sent again unasked. Sent again
  // after such a run, the person's "Ja" goes into the change protocol with
  // it.
  auftrag.SetAuftrag(-104, PtString());
  auftrag.SetAuftrag(-106, PtString(kEStatWirdUebermittelt));
  auftrag.SetAuftragDat(puffer);
  const PtString eintrag(kErneutGesendet);
  if (!Speichere(auftrag, erneut ? &eintrag : nullptr)) {
    ZeigeMeldungen();
    return std::string();
  }
  // Decided: what that run left of its exchange goes.
  EntferneAustauschordner(auftrag);
  // The text up to its closing zero byte.
  const std::string& bytes = puffer.Data();
  std::string referenz;
  const int rc = CallEStatConnect(mandant, PtString("VVESend"), bytes.substr(0, bytes.find('\0')), referenz, nullptr,
                                  &auftrag);
  if (rc == 0 && referenz.empty()) {
    // Accepted without a receipt stamp: the office may have it, so the
    // order stays as its intent left it, its sending unclear.
    GetMessageQueue() << error << "eSTATISTIK.core - Die Antwort enthält keinen Eingangsstempel." << endl;
    GetMessageQueue() << error
                      << "Die Übermittlung des Auftrags ist unklar: Ob er beim Statistischen Landesamt eingegangen "
                         "ist, lässt sich nicht feststellen."
                      << endl;
    RaeumeAntwortAuf(auftrag);
    ZeigeMeldungen();
    return std::string();
  }
  const bool gesendet = rc == 0;
  if (!gesendet) {
    fehlgeschlagen();
  } else {
    AlsGesendet(auftrag, referenz);
    GetMessageQueue() << "eStatistik.core - Übermittlung ist erfolgt." << endl;
  }
  if (Speichere(auftrag)) {
    RaeumeAntwortAuf(auftrag);
  } else if (gesendet) {
    // The order stays "wird übermittelt", its answer kept: the fetch takes
    // the stamp over.
    GetMessageQueue() << error << "Der Auftrag ist übermittelt (Eingangsstempel " << PtString(referenz)
                      << "), aber noch nicht als gesendet gespeichert; bitte rufen Sie sein Protokoll ab." << endl;
  }
  fortschritt.SetPos(100);
  if (dump) {
    PtBlob gespeichert;
    if (auftrag.GetAuftragDat(gespeichert) == 0) Dump(DumpPfad() + "Versendet", gespeichert.Data());
  }
  ZeigeMeldungen();
  // Sent is what has its receipt stamp, stored or still to be taken over
  // by the fetch.
  return gesendet ? referenz : std::string();
}

EStatDlg::Klaerung EStatDlg::KlaereUebermittlung(TAuftrag& auftrag, std::string& stempel) {
  stempel.clear();
  const std::string datei = AntwortDatei(auftrag);
  const int gelesen = datei.empty() ? kErgebnisFehlt : LiesErgebnisDatei(datei, true, stempel);
  if (gelesen == kErgebnisZuGross) GetMessageQueue() << error << kAntwortZuGross << endl;
  // No answer of the payroll project: the run ended before the office's
  // receipt reached it, or after the office had the order. The order stays
  // as it is; only the person can decide.
  if (stempel.empty()) return Klaerung::OhneStempel;
  // The office's receipt: the order was sent, under that stamp.
  AlsGesendet(auftrag, stempel);
  GetMessageQueue() << "eStatistik.core - Die Übermittlung ist erfolgt (Eingangsstempel " << PtString(stempel) << ")."
                    << endl;
  if (!Speichere(auftrag)) {
    stempel.clear();
    return Klaerung::Fehler;
  }
  RaeumeAntwortAuf(auftrag);
  EntferneAustauschordner(auftrag);
  return Klaerung::Gesendet;
}

void EStatDlg::ReceiveSelected() {
  const std::vector<TAuftrag*> auftraege = EStatGewaehlteAuftraege(GetActiveOrderPage());
  if (auftraege.empty()) return;
  std::vector<PtString> abgerufen, nicht;
  for (TAuftrag* auftrag : auftraege) {
    const PtString name = EStatAuftragsname(*auftrag);
    if (!Sperre(*auftrag)) {
      nicht.push_back(name);
      continue;
    }
    const int rc = ReceiveEStatProtocol(auftrag);
    vakit::Verwirf(auftrag->Unlock(), "the lock goes with the workstation's connection anyway");
    // A protocol received (with or without findings) closes the order.
    const int status = auftrag->GetStatus();
    if (rc == 0 && (status == 4 || status == 32))
      abgerufen.push_back(name + PtString(" – ") + EStatProtokollText(status, PtDateTime::Null(), PtDate()));
    else
      nicht.push_back(name);
  }
  RefreshActivePage();
  EStatMeldeErgebnis("Protokoll abgerufen", abgerufen, "Nicht abgerufen", nicht);
}

int EStatDlg::ReceiveEStatProtocol(TAuftrag* auftrag) {
  if (!auftrag) return 1;
  if (EStatUebermittlungUnklar(*auftrag)) {
    std::string stempel;
    const Klaerung klaerung = KlaereUebermittlung(*auftrag, stempel);
    if (klaerung != Klaerung::Gesendet) {
      if (!GetMessageQueue().IsEmpty()) GetMessageQueue().Show(PtString(kEmpfangAbbruch), 0, nullptr, 1, true);
      if (klaerung == Klaerung::OhneStempel) AfxMessageBox(OhneEingangsstempel(*auftrag));
      return 1;
    }
  } else {
    // What a sending whose outcome was stored late left behind.
    RaeumeAntwortAuf(*auftrag);
  }
  const int status = auftrag->GetStatus();
  if (status == 0 || status == 1) {
    AfxMessageBox(
        PtString("Der Auftrag muss zuerst versendet werden bevor ein Protokoll empfangen werden kann!"));
    return 1;
  }
  if (status == 4) {
    AfxMessageBox(PtString("Für den Auftrag wurde bereits ein Protokoll empfangen!"));
    return 1;
  }
  PtString sReferenz;
  auftrag->GetAuftrag(-104, sReferenz);
  std::string referenz = sReferenz.Utf8();
  CWaitCursor warten;
  EvaluationProgress fortschritt(PtString("Empfangen des Protokolls.."), 90, 0);
  fortschritt.SetPos(10);
  std::string protokoll;
  int rc = CallEStatConnect(auftrag->GetMandant(), PtString("VVEReceive"), std::string(), referenz, &protokoll);
  if (Schalter("ZMVESTATWRITEPROTO")) {
    const PtString temp = GetDestinationManager()->GetValue(PtString("temp"), PtString());
    if (!temp.IsEmpty()) Dump(instkonf::JoinPath(temp.Utf8(), "protokoll.xml"), protokoll);
  }
  fortschritt.SetPos(50);
  const char* ueberschrift = kEmpfangAbbruch;
  if (rc == 0 && protokoll.empty()) {
    GetMessageQueue() << error << "eSTATISTIK.core - Es wurde kein Protokoll empfangen." << endl;
    rc = -12;
  }
  if (rc != 0) {
    // The sent document stays: only a fetched protocol replaces it.
    EStatConnectResultText(rc);
    auftrag->SetStatus(32);
  } else {
    fortschritt.SetText(PtString("Prüfen der Protokolldaten..."));
    fortschritt.SetPos(50);
    PtBlob puffer(protokoll);
    fortschritt.SetPos(60);
    EStatXML_4607 dokument(nullptr, auftrag, nullptr);
    const int geprueft = dokument.CheckProtokoll(puffer);
    // One that cannot be read is not kept: the order keeps the document it
    // sent, and every later reading of the order's data stays bounded.
    if (geprueft != EStatXML_4607::kProtokollUnlesbar) auftrag->SetAuftragDat(puffer);
    const bool fehlerfrei = geprueft == 0;
    auftrag->SetStatus(fehlerfrei ? 4 : 32);
    ueberschrift = fehlerfrei ? kEmpfangOk : kEmpfangFehler;
  }
  auftrag->SetAuftrag(-107, PtString(ueberschrift));
  vakit::Verwirf(Speichere(*auftrag), "a failed store says so itself");
  GetMessageQueue().Show(PtString(ueberschrift), 0, nullptr, 1, true);
  fortschritt.SetPos(90);
  return rc;
}

void EStatDlg::PrintProtokoll() {
  m_protokollAblagen.clear();
  const std::vector<TAuftrag*> auftraege = EStatGewaehlteAuftraege(GetActiveOrderPage());
  if (auftraege.empty()) return;
  std::vector<PtString> gedruckt, nicht;
  for (TAuftrag* auftrag : auftraege) {
    Mandant satz(auftrag->GetMandantNr());
    ZMVStatAmtDlg aemter(this);
    EStatReport bericht(this, &aemter, &satz, auftrag);
    if (bericht.Go(0, 0) == 0) {
      m_protokollAblagen.push_back(bericht.GetAblage());
      gedruckt.push_back(ListeImDatenordner(bericht.GetAblage()) + PtString(" – Protokoll eSTATISTIK.core, ") +
                         EStatAuftragsname(*auftrag));
    } else {
      if (!bericht.GetFehler().empty()) GetMessageQueue() << error << PtString(bericht.GetFehler()) << endl;
      nicht.push_back(EStatAuftragsname(*auftrag));
    }
  }
  if (!GetMessageQueue().IsEmpty()) GetMessageQueue().Show();
  RefreshActivePage();
  EStatMeldeErgebnis("Gedruckt", gedruckt, "Nicht gedruckt", nicht);
}

void EStatDlg::PrintUebertragungsdaten() {
  const std::vector<TAuftrag*> auftraege = EStatGewaehlteAuftraege(GetActiveOrderPage());
  if (auftraege.empty()) return;
  std::vector<PtString> gedruckt, nicht;
  for (TAuftrag* auftrag : auftraege) {
    // The log says itself what failed; filed is what names its list.
    vakit::Verwirf(WriteEStatTransmissionLog(auftrag), "the log says itself what failed");
    if (GetUebertragungsAblage().empty())
      nicht.push_back(EStatAuftragsname(*auftrag));
    else
      gedruckt.push_back(ListeImDatenordner(GetUebertragungsAblage()) + PtString(" – Übertragungsdaten, ") +
                         EStatAuftragsname(*auftrag));
  }
  RefreshActivePage();
  EStatMeldeErgebnis("Gedruckt", gedruckt, "Nicht gedruckt", nicht);
}

void EStatDlg::DeleteSelected() {
  const std::vector<TAuftrag*> auftraege = EStatGewaehlteAuftraege(GetActiveOrderPage());
  if (auftraege.empty()) return;
  if (AfxMessageBox(PtString("Möchten Sie den Ausgewählten Auftrag wirklich löschen?"), MB_YESNO) != IDYES) {
    ZeigeStatuszeile(PtString("Nicht gelöscht: Das Löschen wurde abgebrochen."));
    return;
  }
  std::vector<PtString> geloescht;
  for (TAuftrag* auftrag : auftraege) {
    // "3 (1001, 1. Quartal 2021)": the line says "Auftrag" itself.
    const PtString name = EStatAuftragsname(*auftrag).Copy(8);
    if (!Sperre(*auftrag)) continue;
    if (LoescheAuftrag(*auftrag)) geloescht.push_back(name);
  }
  if (!GetMessageQueue().IsEmpty()) GetMessageQueue().Show();
  RefreshActivePage();
  if (geloescht.empty())
    ZeigeStatuszeile(PtString("Nicht gelöscht: Kein Auftrag konnte gelöscht werden."));
  else
    ZeigeGeloescht("Auftrag", "Aufträge", geloescht);
}

bool EStatDlg::LoescheAuftrag(TAuftrag& auftrag) {
  PtBase* base = auftrag.GetBase();
  int rc = auftrag.BeginUnit(base);
  if (rc == 0) rc = EStatProtokollEintrag(auftrag, PtString());
  if (rc == 0) rc = auftrag.Delete();
  if (rc == 0) rc = auftrag.CommitUnit(base);
  if (rc != 0) {
    if (base && base->InUnit()) vakit::Verwirf(auftrag.AbortUnit(base), "the failure is said below; nothing was committed");
    GetMessageQueue() << error << "Der Auftrag konnte nicht gelöscht werden (" << PtString(PErr(rc).Text()) << ")."
                      << endl;
    vakit::Verwirf(auftrag.Unlock(), "the lock goes with the connection");
    vakit::Verwirf(auftrag.Refresh(), "a failed re-read keeps the order as loaded");
    return false;
  }
  // Still locked: no exchange of the order can be starting.
  RaeumeAntwortAuf(auftrag);
  EntferneAustauschordner(auftrag);
  vakit::Verwirf(auftrag.Unlock(), "the order is deleted; its lock goes with the connection");
  UebertrageEintraege(auftrag);
  return true;
}
