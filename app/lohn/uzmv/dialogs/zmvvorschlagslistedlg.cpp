/*
 * Lists absences the payroll marked for a certificate and turns a chosen one into certificates.
 * Stepping, changing the mode, picking a client and sorting lead to BuildProposalListQuery, which
 * loads a query template, adds period, client and order, and has the payroll GUI answer into the
 * same XML tree. m_vorschlaege holds bare pointers into that tree, so it has to be emptied before
 * the tree is replaced or freed. Zaehle then tells the grid the new row count, and the grid
 * fetches its texts through Zelle. Taking over or removing a row clears its reason in the payroll
 * data of the listed client.
 */
#include "dialogs/zmvvorschlagslistedlg.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "ansichtkit/ansichtkit.h"
#include "bbase/zmvdata.h"
#include "basis/zmvschale.h"
#include "basis/zmvdienste.h"
#include "dialogs/zmvfehlzeitbescheinigung.h"
#include "stammkern/mandantenprojekt.h"
#include "trq/tgui.h"
#include "trq/tlohnproject.h"
#include "vakit/strmfmt.h"
#include "zmvxml/zmvxml.h"

#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "formzmv/zmvmandantendaten.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/rqxml.h"
#include "trq/tmandant.h"

IMPLEMENT_DYNAMIC(ZMVVorschlagslisteDlg, ZMVBasisDialog)

namespace {

// Gives an empty reference for a null client or a failed lookup, so callers have to test the
// result before use.
TRef<TProject> ProjektDesTyps(TMandant* mandant, int typ) {
  TRef<TProject> projekt;
  if (!mandant || mandant->GetProject(typ, 0, projekt.Out()) != 0) return {};
  return projekt;
}

}  // namespace

ZMVVorschlagslisteDlg::ZMVVorschlagslisteDlg(CWnd* parent, TMandant* mandant, ZMVData* daten)
    : ZMVBasisDialog(PtString("*Vorschlagsliste.RRC"), parent),
      m_pOptionen(std::make_unique<ZMVOptionenGlobal>()),
      m_pDaten(daten),
      m_pMandant(RefAuf(mandant)),
      m_monat(PtDate()),
      m_pRechte(new TWorkItemDictionaryItem20) {
  m_nJahr = static_cast<short>(m_monat.GetJahr());
  m_pLohnProjekt = ProjektDesTyps(mandant, 7);
  m_pZMVProjekt = ProjektDesTyps(mandant, 20);
  // The options and the preset come from the client's master-data form;
  // without the module project or its form manager they stay empty.
  auto* zmv = dynamic_cast<TZMVProject*>(m_pZMVProjekt.Get());
  // Zelle needs the catalogue for the form names; while it is null that column stays blank.
  if (zmv) m_pKatalog = zmv->GetXMLDefinition();
  if (zmv && zmv->GetManager()) {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(zmv->GetManager()));
    // A failed load leaves the reference null, so OnModus can tell by it whether the preset can be
    // saved.
    if (set->GetMandantDatenFormular(m_pMandantDaten.Out(), true) != 0) m_pMandantDaten.Reset();
    if (m_pMandantDaten && m_pMandantDaten->GetGlobalOptionen(m_pOptionen.get()) != 0) *m_pOptionen = {};
  }
  // Only "1" opens the list on the year; with any other value it starts on the month.
  m_bJahr = m_pOptionen->m_Vorschlagsliste == "1";
}

ZMVVorschlagslisteDlg::~ZMVVorschlagslisteDlg() {
  m_pOptionen.reset();
  m_pMandantDaten.Reset();
  m_pDatenLink.reset();
  m_pRechte.Reset();
  m_pLohnProjekt.Reset();
  m_pZMVProjekt.Reset();
  m_pMandant.Reset();
  // The proposals are items of the query document.
  m_vorschlaege.RemoveAll();
  // Freed only after the list has dropped its pointers into this tree.
  m_pAbfrage.reset();
}

// The grid takes the place of the layout's list item. A layout without that item leaves m_pGrid
// null, which is why the other methods test it.
std::unique_ptr<CNItemBase> ZMVVorschlagslisteDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}

const MessageMap* ZMVVorschlagslisteDlg::GetMessageMap() const {
  using Self = ZMVVorschlagslisteDlg;
  // Built once and shared by all instances, so the handlers get their dialog as an argument. Month
  // and year buttons call the same Schritt; the mode decides which value moves.
  static const MessageMap map{
      ZMVBasisDialog::GetMessageMap(),
      {BeiMeldung<Self>(kMonatZurueck, BN_CLICKED, [](Self& d) { d.Schritt(-1); }),
       BeiMeldung<Self>(kMonatVor, BN_CLICKED, [](Self& d) { d.Schritt(1); }),
       BeiMeldung<Self>(kJahrZurueck, BN_CLICKED, [](Self& d) { d.Schritt(-1); }),
       BeiMeldung<Self>(kJahrVor, BN_CLICKED, [](Self& d) { d.Schritt(1); }),
       BeiMeldung<Self>(kMonat, EN_KILLFOCUS, &Self::OnMonatVerlassen),
       BeiMeldung<Self>(kJahrFeld, EN_KILLFOCUS, &Self::OnJahrVerlassen),
       BeiMeldung<Self>(kJahrModus, BN_CLICKED, [](Self& d) { d.OnModus(true); }),
       BeiMeldung<Self>(kMonatModus, BN_CLICKED, [](Self& d) { d.OnModus(false); }),
       BeiMeldung<Self>(kMandantWahl, BN_CLICKED, &Self::OnMandantWaehlen),
       BeiMeldung<Self>(kEntfernen, BN_CLICKED, &Self::OnEntfernen)}};
  return &map;
}

BOOL ZMVVorschlagslisteDlg::OnInitDialog() {
  ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Vorschlagsliste EEL"));
  if (m_pGrid) {
    m_pGrid->Initialize();
    m_pGrid->SetZebra(true);
    m_pDatenLink = MyZMVDataLink::MitZellen<&ZMVVorschlagslisteDlg::Zelle>(this, 10);
    m_pGrid->SetEreignis([this](int code, int code2, int spalte) { return OnGridNotify(code, code2, spalte, 0); });
  }
  // A step of 0 moves nothing but fills both period fields and runs the first query. The data link
  // must exist by now, because Zaehle stores the row count in it.
  Schritt(0);
  if (m_pGrid) {
    m_pGrid->SetDataLink(m_pDatenLink.get());
    const int breiten[] = {50, 212, 200, 80, 80};
    for (int i = 0; i < 5; ++i) m_pGrid->SetColWidth(i + 1, breiten[i]);
  }
  // Counted again because the redraw within Schritt came before the grid had its data link.
  Zaehle();
  Modusfelder();
  return 1;
}

// Enables only the fields of the current mode. OnMonatVerlassen and OnJahrVerlassen rely on this,
// since Schritt applies their difference to whichever value the mode selects.
void ZMVVorschlagslisteDlg::Modusfelder() {
  for (UINT id : {kJahrZurueck, kJahrFeld, kJahrVor}) EnableItem(id, m_bJahr);
  for (UINT id : {kMonatZurueck, kMonat, kMonatVor}) EnableItem(id, !m_bJahr);
  SetCheck(kJahrModus, m_bJahr ? 1 : 0);
  SetCheck(kMonatModus, m_bJahr ? 0 : 1);
}

// Has to follow each change of m_vorschlaege, or the grid would draw with the old row count. The
// heading, row 0 in Zelle, is not part of the count.
void ZMVVorschlagslisteDlg::Zaehle() {
  if (m_pDatenLink) m_pDatenLink->StoreRowCount(m_vorschlaege.GetCount());
  if (m_pGrid) m_pGrid->Redraw();
}

// Counts in years in year mode, otherwise in months. Both fields are rewritten in either mode, and
// the list goes back to ascending employee numbers.
void ZMVVorschlagslisteDlg::Schritt(int n) {
  if (n != 0) {
    if (m_bJahr)
      m_nJahr = static_cast<short>(m_nJahr + n);
    else
      m_monat = m_monat + n;
  }
  if (auto* monat = dynamic_cast<CTDate3Edit*>(FindItem(kMonat))) {
    monat->SetMonatsAnzeige(true);
    monat->SetPtDate(m_monat.GetDate());
  }
  SetItemText(kJahrFeld, PtString(static_cast<long>(m_nJahr)));
  BuildProposalListQuery(PtString("nummer"), PtString("Aufsteigend"));
  Zaehle();
}

void ZMVVorschlagslisteDlg::OnMonatVerlassen() {
  auto* monat = dynamic_cast<CTDate3Edit*>(FindItem(kMonat));
  const PtDate d = monat ? monat->GetPtDate() : PtDate::Null();
  if (!d.IsDate()) return;
  const TMonatJahr neu(d);
  // Turns the typed month into a step: from 11/2023 to 2/2024 it is 1 * 12 + 2 - 11 = 3. An
  // unchanged month gives 0 and just lists anew.
  Schritt((neu.GetDate().Year() - m_monat.GetDate().Year()) * 12 + neu.GetDate().Month() - m_monat.GetDate().Month());
}

void ZMVVorschlagslisteDlg::OnJahrVerlassen() {
  const PtString text = GetItemText(kJahrFeld);
  if (!text.IsNumber()) return;
  // With 2023 shown and 2024 typed the step is 1; text that is not a number was ignored above.
  Schritt(static_cast<int>(text.ToLong()) - m_nJahr);
}

// Stores the mode as the client's preset. Without the master-data form it holds for this dialog
// only, and a failed save is reported but does not stop the switch.
void ZMVVorschlagslisteDlg::OnModus(bool jahr) {
  m_bJahr = jahr;
  if (m_pMandantDaten && m_pOptionen) {
    m_pOptionen->m_Vorschlagsliste = PtString(jahr ? "1" : "0");
    if (m_pMandantDaten->WriteGlobalOptionen(m_pOptionen.get()) != 0)
      MessageBox(PtString("Die Voreinstellung der Vorschlagsliste konnte nicht gespeichert werden."), PtString(),
                 MB_OK | MB_ICONEXCLAMATION);
  }
  Modusfelder();
  Schritt(0);
}

void ZMVVorschlagslisteDlg::OnMandantWaehlen() {
  auto* lohn = dynamic_cast<TLohnProject*>(m_pLohnProjekt.Get());
  if (!lohn || !m_pMandant) return;
  unsigned long nr = 0;
  if (lohn->WaehleMandant(m_pMandant->GetMandantNr(), PtString(), this, nr) != 0 || nr == 0) return;
  // The choice travels through this field, which the query reads back. m_pMandant stays the client
  // the dialog was opened for.
  SetItemText(kText, PtString(static_cast<long>(nr)));
  BuildProposalListQuery(PtString("nummer"), PtString("Aufsteigend"));
  Zaehle();
}

// Goes by m_sText, the text taken over by the last query, not by the field, so that later typing
// does not redirect a removal or take-over to another client. The dialog's own client needs no
// check of rights.
TRef<TMandant> ZMVVorschlagslisteDlg::ListenMandant() const {
  RQManager* manager = GetCurrentRQManager();
  if (!manager || !m_pMandant) return {};
  if (m_sText.IsEmpty() || m_sText == PtString(static_cast<long>(m_pMandant->GetMandantNr())))
    return RefAuf(m_pMandant.Get());
  // Another client only with the user's payroll right on it.
  TRef<TObject> objekt;
  if (!m_sText.IsNumber() || manager->GetGUI(7, 0, objekt.Out()) != 0 || !objekt) return {};
  std::vector<unsigned long> erlaubt;
  auto* gui = dynamic_cast<TGUI*>(objekt.Get());
  const bool recht = gui && gui->GetMandantenListe(erlaubt) == 0 &&
                     std::find(erlaubt.begin(), erlaubt.end(), m_sText.ToULong()) != erlaubt.end();
  return recht ? RefAuf(manager->GetMandantByNr(m_sText.ToULong())) : TRef<TMandant>();
}

// An exit before the list is emptied leaves the old rows in place; a later one leaves the list
// empty. Callers run Zaehle afterwards in either case.
void ZMVVorschlagslisteDlg::BuildProposalListQuery(const PtString& spalte, const PtString& richtung) {
  // Taken over first because ListenMandant and the client parameter below both work from it.
  m_sText = GetItemText(kText);
  RQManager* manager = GetCurrentRQManager();
  TObject* objekt = nullptr;
  if (!manager || manager->GetGUI(7, 0, objekt) != 0 || !objekt) return;
  // Takes over the reference GetGUI handed out, so every exit from here on releases it.
  TRef<TObject> halter(objekt);
  auto* gui = dynamic_cast<TGUI*>(objekt);
  if (!gui) return;
  // The entries point into the old tree, which the next line destroys.
  m_vorschlaege.RemoveAll();
  m_pAbfrage = std::make_unique<RQXMLTree>();
  const PtString vorlage = ZMVFunc::GetPath(ZMVFunc::eZMVConfigDatei);
  std::error_code fehler;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // missing.
  if (!std::filesystem::exists(vorlage.Utf8(), fehler)) {
    MessageBox(PtString("Fehler: VORSCHLAGSLISTE ") + vorlage + " nicht gefunden!", PtString(), MB_OK);
    return;
  }
  if (m_pAbfrage->ReadFile(vorlage.Utf8()) != 0 || !m_pAbfrage->GetRoot()) {
    MessageBox(PtString("Fehler: VORSCHLAGSLISTE ") + vorlage + " ist fehlerhaft!", PtString(), MB_OK);
    return;
  }
  // Needed only as the check of rights; the request itself names the client by number.
  TRef<TMandant> liste(ListenMandant());
  if (!liste) {
    KeineRechte();
    return;
  }
  RQXMLItem* wurzel = m_pAbfrage->GetRoot();
  const auto parameter = [wurzel](const char* name, const PtString& text) {
    wurzel->AddItem("parameter", text)->SetParam(PtString("name"), PtString(name));
  };
  // Year mode asks for January to December, so 2024 gives 1/2024 to 12/2024. Month mode uses the
  // same month for both ends.
  const TMonatJahr von = m_bJahr ? TMonatJahr(PtDate(1, 1, m_nJahr)) : m_monat;
  const TMonatJahr bis = m_bJahr ? TMonatJahr(PtDate(1, 12, m_nJahr)) : m_monat;
  parameter("Monat_von", von.GetAsString());
  parameter("Monat_bis", bis.GetAsString());
  if (!m_sText.IsEmpty()) parameter("Selektionen@Mandant", m_sText);
  // The order of the list: the column, then the absence's start.
  RQXMLItem* sortierung = wurzel->AddItem("sortierung");
  RQXMLItem* erste = sortierung->AddItem("sortoption");
  erste->SetParam(PtString("col"), spalte);
  erste->SetParam(PtString("sortierung"), richtung);
  // Skipped when the start is already the first key, so that it is not given twice.
  if (spalte != "FehlzeitVon") {
    RQXMLItem* zweite = sortierung->AddItem("sortoption");
    zweite->SetParam(PtString("col"), PtString("FehlzeitVon"));
    zweite->SetParam(PtString("sortierung"), PtString("Aufsteigend"));
  }
  if (!gui->HandleRequest(wurzel)) return;
  // The answer arrives under the same root as the parameters and the sort order, so the entries
  // are picked by name. The tree keeps owning them.
  for (int i = 0; i < wurzel->GetCount(); ++i)
    if (RQXMLItem* eintrag = wurzel->GetItem(i); eintrag->GetName() == "arbeitnehmer") m_vorschlaege.AddTail(eintrag);
}

// Row 0 is the heading and row n shows entry n - 1. The column check also guards the index into
// kKopf.
PtString ZMVVorschlagslisteDlg::Zelle(int zeile, int spalte) const {
  static const char* const kKopf[] = {"", "AN-Nr.", "AN Name", "Formular", "FZ von", "FZ bis"};
  if (spalte < 1 || spalte > 5) return PtString();
  if (zeile == 0) return PtString(kKopf[spalte]);
  const auto* v = static_cast<const RQXMLItem*>(m_vorschlaege.GetAt(zeile - 1));
  if (!v) return PtString();
  switch (spalte) {
    case 1: return v->GetParam("nummer");
    case 2: return v->GetParam("name") + ", " + v->GetParam("vorname");
    case 3: {
      const long gruppe = ZMVFunc::GetFormIDFromLohnFehlzeitID(v->GetParam("FehlzeitGrund"));
      // The catalogue id is the group times 100 plus the last two digits of the year: group 3 and
      // 2024 give 324.
      const long id = gruppe * 100 + m_monat.GetDate().Year() % 100;
      PtString name;
      if (!m_pKatalog || m_pKatalog->GetFormBezeichnung(id, name) != 0) return PtString();
      return name;
    }
    case 4: return v->GetParam("FehlzeitVon");
    default: return v->GetParam("FehlzeitBis");
  }
}

int ZMVVorschlagslisteDlg::OnGridNotify(int code, int code2, int spalte, int) {
  // Indexed by grid column, so the order must match the columns of Zelle. Column 3 shows the form
  // name but sorts by the absence reason behind it.
  static const char* const kSchluessel[] = {"", "nummer", "name", "FehlzeitGrund", "FehlzeitVon", "FehlzeitBis"};
  if (code2 == 0) {
    if ((code == 9 || code == 10) && spalte >= 1 && spalte <= 5) {
      BuildProposalListQuery(PtString(kSchluessel[spalte]), PtString(code == 9 ? "Aufsteigend" : "Absteigend"));
      if (m_pGrid) m_pGrid->SetSortMark(spalte, code == 9 ? 1 : -1);
    }
    Zaehle();
    return 1;
  }
  if (code == 1) OnOK();
  return 1;
}

// Only the first selected row counts; the heading or no selection gives null.
RQXMLItem* ZMVVorschlagslisteDlg::GewaehlterVorschlag() const {
  std::vector<int> zeilen;
  if (!m_pGrid || m_pGrid->GetSelectedRows(zeilen) <= 0 || zeilen.front() < 1) return nullptr;
  return static_cast<RQXMLItem*>(m_vorschlaege.GetAt(zeilen.front() - 1));
}

bool ZMVVorschlagslisteDlg::EntferneVorschlag(RQXMLItem* eintrag) {
  if (!eintrag) return false;
  const unsigned long nr = eintrag->GetParam("nummer").ToULong();
  const PtDate von = PtDate::Parse(eintrag->GetParam("FehlzeitVon"));
  const auto lfdNr = static_cast<unsigned short>(eintrag->GetParam("lfdnummer").ToULong());
  // The proposal is cleared in the client whose proposals are listed.
  TRef<TMandant> mandant(ListenMandant());
  TRef<ZMVData> daten;
  // Another client's proposal must be cleared in that client's own data, fetched through its
  // project. m_pDaten serves only the client the dialog was opened for.
  if (mandant && mandant.Get() != m_pMandant.Get()) {
    TRef<TZMVProject> projekt(ProjektVon(mandant.Get()));
    if (!projekt || projekt->GetZMVData(daten.Out()) != 0) daten = TRef<ZMVData>();
  } else if (m_pDaten) {
    daten = RefAuf(m_pDaten);
  }
  std::vector<unsigned long> keys;
  if (daten && von.IsDate() && daten->GetANinMonat(nr, lfdNr, TMonatJahr(von), keys) == 0 && !keys.empty()) {
    TVariant leer{PtString()};
    // Writing an empty value clears the reason. On failure the row stays in the list, matching the
    // payroll.
    if (daten->SetWert(2, keys.back(), PtString("EELMeldungGrund"), PtDate::Null(), PtDate::Null(), leer, 1) != 0) {
      MessageBox(PtString("Der Vorschlag konnte nicht entfernt werden."), PtString(), MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  } else if (!daten) {
    MessageBox(PtString("Der Vorschlag konnte nicht entfernt werden."), PtString(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Only the pointer leaves the list; the entry itself lives on in the tree until the next query.
  for (int i = 0; i < m_vorschlaege.GetCount(); ++i)
    if (m_vorschlaege.GetAt(i) == eintrag) m_vorschlaege.RemoveAt(i);
  Zaehle();
  return true;
}

void ZMVVorschlagslisteDlg::OnEntfernen() {
  RQXMLItem* eintrag = GewaehlterVorschlag();
  if (!eintrag) return;
  if (MessageBox(PtString("Soll der markierte Eintrag aus der Vorschlagsliste entfernt werden?"), PtString(),
                 MB_YESNO) != IDYES)
    return;
  (void)EntferneVorschlag(eintrag);
}

void ZMVVorschlagslisteDlg::OnOK() {
  RQXMLItem* eintrag = GewaehlterVorschlag();
  // Without a selected proposal the dialog stays open.
  if (!eintrag) return;
  // An absent or unreadable date becomes the null date, so the values passed on are either valid
  // or plainly empty.
  const auto datum = [eintrag](const char* name) {
    const PtDate d = PtDate::Parse(eintrag->GetParam(name));
    return d.IsDate() ? d : PtDate::Null();
  };
  const PtDate beginn = datum("FehlzeitVon"), ende = datum("FehlzeitBis");
  const PtDate lArbTag = datum("FehlzeitLArbTag");
  // The payroll names the certificate month "MM.JJJJ": its first day.
  const PtDate monatsAnfang = PtDate::Parse(PtString("01.") + eintrag->GetParam("FehlzeitBeschMonat"));
  const PtDate beschMonat = monatsAnfang.IsDate() ? monatsAnfang : datum("FehlzeitBeschMonat");
  const PtString gruppe(static_cast<long>(ZMVFunc::GetFormIDFromLohnFehlzeitID(eintrag->GetParam("FehlzeitGrund"))));
  const int nr = static_cast<int>(eintrag->GetParam("nummer").ToLong());
  const int lfdNr = static_cast<int>(eintrag->GetParam("lfdnummer").ToLong());
  const PtString name = eintrag->GetParam("name"), vorname = eintrag->GetParam("vorname");
  const PtString fehlzeitId = eintrag->GetParam("FehlzeitID");
  // The certificate is made in the client whose proposals are listed.
  TRef<TMandant> mandant(ListenMandant());
  bool erstellt = false;
  if (mandant) {
    Mandant satz = Mandant::Von(*mandant.Get());
    // The absence's month in the payroll, where its certificate is noted.
    const PtDate abrMonat = beginn.IsDate() ? beginn.FirstOfMonth() : PtDate::Null();
    // One rule with the payroll's links: a sick child's absence into
    // another month gives one certificate per month, the second only
    // after the first was made.
    erstellt = ErstelleEntgeltbescheinigungenAusFehlzeit(&satz, gruppe, beschMonat, lArbTag, beginn, nr, lfdNr, name,
                                                         vorname, fehlzeitId, abrMonat, ende);
  }
  // The proposal is cleared only once its certificate was made; otherwise its reason stays in the
  // payroll. The result can be dropped because EntferneVorschlag reports its own failures.
  if (erstellt) (void)EntferneVorschlag(eintrag);
  ZMVBasisDialog::OnOK();
}
