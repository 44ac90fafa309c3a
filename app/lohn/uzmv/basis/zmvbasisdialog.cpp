/*
 * Supplies the module's dialog base, its message dialog and an edit that pads with zeros. Settings
 * for the message dialog are kept in file-level variables: they are set before ZeigeDialog, read
 * while the dialog runs and reset when it is destroyed, so they serve one dialog. In mode 1
 * OnInitDialog has ZeigeUebersicht turn the queue's raw lines into a table, taking the periods
 * from the form windows that are open. DruckeProtokoll prints the queue's text by way of a
 * temporary file.
 */
#include "basis/zmvbasisdialog.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvschale.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "vakit/tptrlist.h"

IMPLEMENT_DYNAMIC(ZMVBasisDialog, CTDialog)
IMPLEMENT_DYNAMIC(ZMVMessDialog, CTMessageQueueDialog)
IMPLEMENT_DYNCREATE(CTEditNull, CTEdit)

namespace {


// The module-wide settings of the message dialog.
int g_modus = 0;
bool g_gridAnpassen = false;
// -1 disables nothing; 0, 1 and 2 make OnInitDialog disable kWeiter, kAbbrechen and kDritte.
int g_tastenZustand = -1;

}  // namespace

void WechsleZumModul() {
  // Without an application object the path stays as it is, but the resource handle is switched all
  // the same.
  if (CNWinApp* app = NFxGetApp()) app->GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  AfxSetResourceHandle(GetModulInstance());
}

ZMVBasisDialog::ZMVBasisDialog(const PtString& layout, CWnd* parent) : CTDialog(layout, parent) {}

BOOL ZMVBasisDialog::OnInitDialog() {
  WechsleZumModul();
  CTDialog::OnInitDialog();
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIcon(GetModulInstance(), 2)));
  // A nonzero answer leaves it to the framework to set the first focus.
  return 1;
}

int ZMVBasisDialog::IsANGeprueft(TMandant* mandant, unsigned long an, unsigned short lfdNr, TPtrList* liste) {
  if (!mandant) return -1;
  TRef<TProject> projekt;
  if (mandant->GetProject(20, 0, projekt.Out()) != 0 || !projekt) return 0;
  TRef<ZMVData> daten;
  auto* zmv = dynamic_cast<TZMVProject*>(projekt.Get());
  if (!zmv || zmv->GetZMVData(daten.Out()) != 0 || !daten) return 0;
  TPtrList leer;
  return daten->IsANGeprueft(static_cast<int>(TZMVFormularSet::GetKey(an, lfdNr)), liste ? *liste : leer);
}

void ZMVBasisDialog::MeldeUngepruefte(TPtrList& liste) {
  if (liste.IsEmpty()) return;
  MessageQueue& q = GetMessageQueue();
  // The entries are PtString objects on the heap that this method takes over. Each is deleted once
  // its text is in the queue, so RemoveAll has to follow to drop the dead pointers.
  for (void* p : liste) {
    auto* text = static_cast<PtString*>(p);
    q << error << *text << endl;
    delete text;
  }
  liste.RemoveAll();
  q.Show(PtString("Die folgenden Arbeitnehmer haben keine geprüften\nPersonalstammdaten und wurden deshalb nicht "
                  "ausgewertet:\n"),
         0, nullptr, 1, true);
}

ZMVResourcenWechsel::ZMVResourcenWechsel() { WechsleZumModul(); }

// The message dialog

ZMVMessDialog::ZMVMessDialog(MessageQueue& queue, CWnd* parent) : CTMessageQueueDialog(queue, parent, 1) {}

ZMVMessDialog::~ZMVMessDialog() { Zuruecksetzen(); }

void ZMVMessDialog::Zuruecksetzen() {
  g_modus = 0;
  g_gridAnpassen = false;
  g_tastenZustand = -1;
}

void ZMVMessDialog::SetModus(int modus) { g_modus = modus; }
void ZMVMessDialog::SetGridAnpassen() { g_gridAnpassen = true; }
void ZMVMessDialog::SetTastenZustand(int zustand) { g_tastenZustand = zustand; }
int ZMVMessDialog::GetModus() { return g_modus; }
bool ZMVMessDialog::GetGridAnpassen() { return g_gridAnpassen; }
int ZMVMessDialog::GetTastenZustand() { return g_tastenZustand; }

int ZMVMessDialog::ZeigeDialog(MessageQueue& queue, HWND parent, int) {
  int ergebnis = 0;
  {
    // The inner block destroys the dialog before the result is returned, so its destructor has run
    // by then.
    ZMVMessDialog dlg(queue, CWnd::FromHandle(parent));
    ergebnis = dlg.DoModal();
  }
  Zuruecksetzen();
  return ergebnis;
}

namespace {

// An open form window's stored form, as the overview names it.
struct OffenesFormular {
  unsigned long nummer = 0;
  PtString formular, person, zeitraum;
};

std::vector<OffenesFormular> OffeneFormulare() {
  std::vector<OffenesFormular> out;
  ZMVSchale* schale = GetZMVSchale();
  // Without the shell the overview still appears, only with empty periods.
  if (!schale) return out;
  for (TZMVFormular* f : schale->OffeneFormulare()) {
    OffenesFormular o;
    o.nummer = f->GetFormularKey();
    vakit::Verwirf(f->GetFormularName(o.formular), "a form without its catalogue entry is listed without its name");
    PtString name, vorname;
    vakit::Verwirf(f->GetName(name), "a form without its note names no one");
    vakit::Verwirf(f->GetVorname(vorname), "a form without its note names no one");
    // Gives "Name, Vorname", the spelling that ZeigeUebersicht compares with the person line when
    // a form has no number.
    o.person = vorname.IsEmpty() ? name : name + ", " + vorname;
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    vakit::Unfehlbar(f->GetPeriode(von, bis));
    // Reduces a date to its month, so a period inside one month shows once: the 1st to the 31st of
    // March 2024 gives "03.2024", January to March gives "01.2024–03.2024". Without an end date
    // the period stays empty.
    auto monat = [](const PtDate& d) {
      char t[16];
      std::snprintf(t, sizeof t, "%02d.%04d", d.Month(), d.Year());
      return PtString(t);
    };
    if (von.Year() != 0 && bis.Year() != 0 && monat(von) != monat(bis))
      o.zeitraum = monat(von) + "–" + monat(bis);
    else if (bis.Year() != 0)
      o.zeitraum = monat(bis);
    out.push_back(std::move(o));
  }
  return out;
}

bool IstLinie(const std::string& text) {
  // An empty text counts as a ruler too, since nothing is found in it; that is how blank lines are
  // dropped.
  return text.find_first_not_of(" =*") == std::string::npos;
}

}  // namespace

void ZMVMessDialog::ZeigeUebersicht() {
  auto* grid = DynamicDowncast<CGXBrowserWnd>(FindItem(kGrid));
  if (!grid) return;
  // The summary's lines as a person reads them: the client and the sending
  // office above the table, then one row per certificate (employee, form
  // and period) with the check's errors below it, under the heading of its
  // result; no rulers, no empty lines, no form keys.
  const std::vector<vakit::MessageLine>& zeilen = GetLines();
  // Collected once, before the loop, because every certificate line is matched against the same
  // forms.
  std::vector<OffenesFormular> offen = OffeneFormulare();
  PtString kopf = GetMainTextComplete();
  grid->SetKopf({PtString("Arbeitnehmer"), PtString("Formular"), PtString("Zeitraum")});
  grid->ClearRows();
  auto text = [&](size_t i) { return zeilen[i].text.Utf8(); };
  // Finds the next line after i that is not a ruler, or zeilen.size() when none is left, so
  // callers compare the result with the size before they read the line. With "Mandant" at 4 and a
  // ruler at 5 the answer is 6.
  auto naechste = [&](size_t i) {
    while (++i < zeilen.size() && (IstLinie(text(i)))) {
    }
    return i;
  };
  for (size_t i = 0; i < zeilen.size(); ++i) {
    const std::string t = text(i);
    if (IstLinie(t)) continue;
    // Marks are tested before any text, so an error that happens to begin like a label still
    // becomes a row below its certificate.
    if (zeilen[i].mark == vakit::Mark::Error || zeilen[i].mark == vakit::Mark::Warn) {
      grid->AddRow({PtString(), PtString(zeilen[i].mark == vakit::Mark::Error ? "Fehler: " : "Hinweis: ") + zeilen[i].text,
                    PtString()});
      continue;
    }
    if (t == "Mandant" || t == "Abgebende Stelle") {
      const size_t wert = naechste(i);
      if (wert < zeilen.size()) kopf += PtString("\n") + PtString(t) + ": " + zeilen[wert].text;
      // Skips the value just used; otherwise the next pass would add it to the table as a heading.
      // At the end of the lines this simply ends the loop.
      i = wert;
      continue;
    }
    // These lines continue the head line begun by the label before them, hence the comma instead
    // of a new line.
    if (t.starts_with("Betriebsnummer: ") || t.starts_with("ZMV V")) {
      kopf += PtString(", ") + zeilen[i].text;
      continue;
    }
    // A certificate: its name, then "Personal: <number> <name>".
    const size_t person = naechste(i);
    if (person < zeilen.size() && text(person).starts_with("Personal: ")) {
      unsigned long nummer = 0;
      const PtString formular = ZMVFunc::FormularnameOhneSchluessel(zeilen[i].text, &nummer);
      // 10 is the length of "Personal: ". From "Personal: 4711 Name, Vorname" this leaves nr
      // "4711" and wer "Name, Vorname"; without a space the whole rest stays in wer and nr is
      // empty.
      std::string wer = text(person).substr(10);
      const size_t leer = wer.find(' ');
      const std::string nr = leer == std::string::npos ? std::string() : wer.substr(0, leer);
      if (leer != std::string::npos) wer = wer.substr(leer + 1);
      PtString zeitraum;
      // A number decides alone; without one, form name and person must both agree. The loop runs
      // to its end, so the last match sets the period, and no match leaves it empty.
      for (const OffenesFormular& o : offen)
        if ((nummer != 0 && o.nummer == nummer) || (nummer == 0 && o.formular == formular && o.person.Utf8() == wer))
          zeitraum = o.zeitraum;
      std::string zusatz = nr.empty() ? std::string() : "Nr. " + nr;
      i = person;
      // The insurance number is optional. Only when it follows is its line consumed, giving "Name,
      // Vorname (Nr. 4711, Vers. Nr.: 12)"; any other line is left for the next pass.
      if (const size_t vers = naechste(i); vers < zeilen.size() && text(vers).starts_with("Vers. Nr.: ")) {
        zusatz += (zusatz.empty() ? "" : ", ") + text(vers);
        i = vers;
      }
      grid->AddRow({PtString(wer + (zusatz.empty() ? "" : " (" + zusatz + ")")), formular, zeitraum});
      continue;
    }
    // A heading of a result, or any other line, as it is.
    grid->AddRow({zeilen[i].text, PtString(), PtString()});
  }
  // The head's three lines above the table.
  vakit::Unfehlbar(MoveItem(kText, CRect(10, 10, 570, 58)));
  // Starts 6 units below the head text, which ends at 58; change both rectangles together.
  vakit::Unfehlbar(MoveItem(kGrid, CRect(10, 64, 570, 300)));
  SetItemText(kText, kopf);
}

BOOL ZMVMessDialog::OnInitDialog() {
  BOOL ergebnis = CTMessageQueueDialog::OnInitDialog();
  // Comes after the base call, which sets up the items that are renamed, hidden and filled below.
  SetWindowText(g_modus == 1 ? PtString("ZMV Meldewesen") : PtString());
  if (g_modus == 1) {
    SetItemText(kWeiter, GetButtonStyle() != 0 ? PtString("Fortsetzen") : PtString("OK"));
    SetItemText(kAbbrechen, PtString("Abbrechen"));
    // A summary of what was done offers nothing to go on with or to stop.
    if (GetButtonStyle() == 0) ShowItem(kAbbrechen, false);
    ZeigeUebersicht();
  }
  if (g_tastenZustand == 0) EnableItem(kWeiter, false);
  if (g_tastenZustand == 1) EnableItem(kAbbrechen, false);
  if (g_tastenZustand == 2) EnableItem(kDritte, false);
  // Done last, so that the heights are measured on the rows ZeigeUebersicht has put in.
  if (g_gridAnpassen)
    if (auto* grid = DynamicDowncast<CGXBrowserWnd>(FindItem(kGrid))) grid->ResizeRowHeightsToFit();
  return ergebnis;
}

BOOL ZMVMessDialog::OnCommand(WPARAM w, LPARAM l) {
  if (g_tastenZustand == 1) return 0;
  switch (static_cast<UINT>(w & 0xFFFF)) {
    case kDrucken:
      DruckeProtokoll();
      return 1;
    case kAbbrechen:
      OnCancel();
      return 1;
    default:
      return CTMessageQueueDialog::OnCommand(w, l);
  }
}

void ZMVMessDialog::DruckeProtokoll() {
  // A file of its own, readable by its owner only, removed after printing.
  const char* temp = std::getenv("TEMP");
  // An unset or empty TEMP falls back to /tmp.
  std::string muster = std::string(temp && *temp ? temp : "/tmp") + "/logXXXXXX";
  // mkstemp creates the file and writes its final name over the six X in muster, which is why the
  // string must be writable. The descriptor is not needed further, as the stream opens the file by
  // that name.
  int fd = mkstemp(muster.data());
  if (fd < 0) return;
  ::close(fd);
  {
    // Opened for reading as well, because the same stream is handed to the protocol. The enclosing
    // block destroys stream, protocol and report before the file is removed.
    std::fstream datei(muster, std::ios::in | std::ios::out | std::ios::trunc);
    datei << GetMainTextComplete().Utf8() << "\n" << GetMessageComplete().Utf8();
    // Brings the text into the file before anything reads it by its path.
    datei.flush();
    TProtokoll protokoll(datei, PtString(muster));

    TMandant* mandant = nullptr;
    unsigned long mandantNr = 0;
    if (RQManager* manager = GetCurrentRQManager())
      if ((mandant = manager->GetCurrentMandant())) mandantNr = mandant->GetMandantNr();
    PtString modul;
    if (TModulDll* aktuell = GetCurrentModul()) {
      TModulInfo info;
      aktuell->GetModulInfo(info);
      modul = info.m_sName;
    }
    // A print from this module carries no client, even when one is current.
    if (modul == "Kanzlei") {
      mandant = nullptr;
      mandantNr = 0;
    }
    TProtoRep bericht(this, g_modus == 1 ? PtString("ZMV-Meldewesen") : PtString("Korvane - Hinweise"), 0);
    // The protocol goes to the list manager whatever this workstation's
    // default target: handed to this print alone, not through the profile
    // the workstations share.
    bericht.SetZiel(1);
    if (bericht.Init(&protokoll, mandant, 0, modul, mandantNr, 0, nullptr, 1, nullptr)) {
      if (bericht.Go(0, 0) == 0)
        AfxMessageBox(PtString("Das Protokoll wurde im Listenmanager abgestellt."));
      else
        AfxMessageBox(PtString("Das Protokoll konnte nicht im Listenmanager abgestellt werden."),
                      MB_OK | MB_ICONEXCLAMATION);
    }
  }
  // The file holds the protocol's text: one left behind is said.
  if (std::remove(muster.c_str()) != 0)
    GetMessageQueue() << warn << "Die temporäre Druckdatei " << muster.c_str() << " konnte nicht gelöscht werden."
                      << endl;
}

// The zero-filling edit

const MessageMap* CTEditNull::GetMessageMap() const {
  static const MessageMap map{CTEdit::GetMessageMap(),
                              {{WM_KILLFOCUS, 0, [](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                                  // The handler does not pass on which window gets the focus;
                                  // OnKillFocus receives nullptr.
                                  static_cast<CTEditNull&>(self).OnKillFocus(nullptr);
                                  return 0;
                                }}}};
  return &map;
}

CNItemBase* CTEditNull::DuplicateItem() const {
  auto* kopie = new CTEditNull;
  kopie->UebernehmeEinstellungen(*this);
  return kopie;
}

PtString CTEditNull::SetItemText(const PtString& text) {
  // The text must be in the window first, because FuelleNullen reads it from there.
  CNItemBase::SetItemText(text);
  return FuelleNullen();
}

void CTEditNull::OnKillFocus(CWnd* newFocus) {
  // Padding comes first, so the base class handles the loss of focus with the filled text in
  // place.
  FuelleNullen();
  CNEdit::OnKillFocus(newFocus);
}

PtString CTEditNull::FuelleNullen() {
  PtString text = GetWindowText();
  // No width text means width 0 and no padding. With width 8, "1234" becomes "00001234"; longer
  // text is not cut, and an empty edit stays empty instead of turning into zeros.
  int breite = m_strBreite.IsEmpty() ? 0 : m_strBreite.ToInt();
  if (!text.IsEmpty())
    while (text.Len() < breite) text = PtString("0") + text;
  // The window gets the formatted text while the caller gets the plain digits.
  SetWindowText(m_format.FormatText(text));
  return text;
}

void CTEditNull::UebernehmeEdit(const CNItemBase& edit) {
  UebernehmeEinstellungen(edit);
  Create(edit.GetParent(), edit.GetDlgCtrlID(), edit.GetStyle(), edit.GetWindowRect(), edit.GetWindowText());
}
