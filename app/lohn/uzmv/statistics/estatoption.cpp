/*
 * Lets the user edit the eSTATISTIK.core account and the sender address in a dialog with two pages
 * and keeps them in one locked property set. DoModal reads the stored values before a window
 * exists; OnInitDialog copies them into the pages and hands the pages to the sheet, which then
 * owns them. While editing, the pages hold the values, except for the kind of sender, which lives
 * in the dialog. OK on either page ends in the dialog's OnOK, which takes both pages' items,
 * writes the keys in one store unit and then checks for gaps.
 */
#include "statistics/estatoption.h"

#include <array>

#include "instkonf/geheimwert.h"
#include "objdb/pterr.h"
#include "basis/zmvdienste.h"
#include "stammkern/mandantenprojekt.h"
#include "stammkern/stammkern.h"
#include "statistics/estatberpf.h"
#include "statistics/zmvmandantenstamm.h"
#include "trq/tdatabaseproperty.h"
#include "trq/tkanzleistempel.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(EStatOptPWDPage, CNScrollPropertyPage)
IMPLEMENT_DYNAMIC(EStatOptAbsenderPage, CNScrollPropertyPage)
IMPLEMENT_DYNAMIC(EStatOptionDlg, ZMVBasisDialog)

namespace {

constexpr const char* kSet = "ZMV";
// Shares its index with kAbsenderItems, Texte and the dialog's m_sZeilen; loading, showing and
// saving pair them by position. Index 4, for example, is EStatAbsendPLZ here, kPlz there and
// m_sPlz in Texte, so a reordering has to be made in all of them.
constexpr const char* kAbsenderSchluessel[6] = {"EStatAbsend1", "EStatAbsend2", "EStatAbsend3",
                                                "EStatAbsend4", "EStatAbsendPLZ", "EStatAbsendOrt"};
constexpr UINT kAbsenderItems[6] = {EStatOptAbsenderPage::kZeile1, EStatOptAbsenderPage::kZeile2,
                                    EStatOptAbsenderPage::kZeile3, EStatOptAbsenderPage::kZeile4,
                                    EStatOptAbsenderPage::kPlz,    EStatOptAbsenderPage::kOrt};

// Pointers into the page itself, so that callers can read and write the six members in a loop;
// they hold as long as the page does.
std::array<PtString*, 6> Texte(EStatOptAbsenderPage& p) {
  return {&p.m_sZeile1, &p.m_sZeile2, &p.m_sZeile3, &p.m_sZeile4, &p.m_sPlz, &p.m_sOrt};
}

// Why the set could not be had: another workstation, or the database.
PtString Sperrgrund(int rc) {
  if (rc == PtErrCode::LockedElsewhere) return PtString("sie werden an einem anderen Arbeitsplatz bearbeitet");
  return PtString("Fehler ") + PtString(static_cast<long>(rc));
}

void Melde(const PtString& text) { AfxMessageBox(text, MB_OK | MB_ICONSTOP); }

}  // namespace

// --- Registration page -----------------------------------------------------

EStatOptPWDPage::EStatOptPWDPage(EStatOptionDlg* dlg)
    : CNScrollPropertyPage(PtString("*ESTATOPT1.RRC"), dlg), m_pDlg(dlg) {
  SetCaption(PtString("&Registrierungsdaten"));
}

BOOL EStatOptPWDPage::OnInitDialog() {
  UpdateData(false);
  return 1;
}

BOOL EStatOptPWDPage::OnSetActive() {
  UpdateData(false);
  return 1;
}

BOOL EStatOptPWDPage::OnKillActive() {
  // UpdateData alone would miss a typed password, because TauscheDaten does not take that item in.
  UpdateData(true);
  // A refused password was said in its box and on the line; the other page
  // may be shown all the same.
  vakit::Verwirf(NimmPasswort(), "a refusal is said in its box and on its line");
  return 1;
}

// Exchanges the id and the test flag in both directions, but the password item is just refreshed:
// it may hold the mask, and NimmPasswort is what tells the mask from typed text.
void EStatOptPWDPage::TauscheDaten(bool bSave) {
  if (!IsCreated()) return;
  if (bSave) {
    m_sKennung = GetItemText(kKennung);
    m_bTest = GetCheck(kTest) != 0;
  } else {
    SetItemText(kKennung, m_sKennung);
    SetCheck(kTest, m_bTest ? 1 : 0);
    ZeigePasswort();
  }
}

BOOL EStatOptPWDPage::OnCommand(WPARAM w, LPARAM l) {
  const auto id = static_cast<UINT>(w & 0xFFFF);
  const auto code = static_cast<UINT>(w >> 16);
  if (id == kPasswort && code == EN_KILLFOCUS) {
    // A refusal is said in its box and on the line below the item.
    vakit::Verwirf(NimmPasswort(), "a refusal is said in its box and on its line");
    return 1;
  }
  if (id == kLoeschen && code == BN_CLICKED) {
    LoeschePasswort();
    return 1;
  }
  return CNScrollPropertyPage::OnCommand(w, l);
}

// Turns typed text into a pending password and answers false just for a refusal. An empty item or
// the bare mask counts as nothing typed and leaves the pending state as it was. It may run twice
// for one entry, on losing the focus and again on OK: ZeigePasswort has emptied the item by then,
// and the first result stands.
bool EStatOptPWDPage::NimmPasswort() {
  if (!IsCreated()) return true;
  const PtString text = GetItemText(kPasswort);
  if (text.IsEmpty() || text == PtString(kMaske)) return true;
  // Account id and password travel as "id;password": a ";" would split
  // them wrongly. The refused text is not kept: OK goes on with what is
  // stored.
  if (text.Find(';') >= 0) {
    m_bNeu = false;
    m_sNeu.Empty();
    m_bAbgelehnt = true;
    // Redrawn before the box opens: the box takes the focus, and a further EN_KILLFOCUS must not
    // find the refused text in the item again.
    ZeigePasswort();
    AfxMessageBox(PtString("Das Passwort darf kein Semikolon (;) enthalten und wurde nicht übernommen. Bitte geben "
                           "Sie es erneut ein."),
                  MB_OK | MB_ICONSTOP);
    return false;
  }
  m_sNeu = text;
  m_bNeu = true;
  m_bLoeschen = false;
  m_bAbgelehnt = false;
  ZeigePasswort();
  return true;
}

// Also withdraws a password typed but not yet saved. A deletion is noted only if something is
// stored, and it reaches the database when OK writes the settings.
void EStatOptPWDPage::LoeschePasswort() {
  m_bNeu = false;
  m_sNeu.Empty();
  m_bAbgelehnt = false;
  m_bLoeschen = m_bGespeichert;
  ZeigePasswort();
}

PtString EStatOptPWDPage::PasswortZustand() const {
  // The order of the tests ranks the messages: pending input comes before the stored state, so the
  // unreadable note waits until nothing new is typed and no deletion is pending.
  if (m_bAbgelehnt)
    return PtString(m_bGespeichert && !m_bLoeschen
                        ? "Passwort abgelehnt (Semikolon): Es bleibt das gespeicherte Passwort."
                        : "Passwort abgelehnt (Semikolon): Es ist kein Passwort gespeichert.");
  if (m_bNeu) return PtString("Neues Passwort eingegeben: Es wird mit OK verschlüsselt gespeichert.");
  if (m_bLoeschen) return PtString("Das gespeicherte Passwort wird mit OK gelöscht.");
  if (m_bGespeichert && m_bUnlesbar) return PtString("Passwort gespeichert, aber nicht lesbar: Bitte neu eingeben.");
  return PtString(m_bGespeichert ? "Passwort gespeichert." : "Kein Passwort gespeichert.");
}

void EStatOptPWDPage::ZeigePasswort() {
  if (!IsCreated()) return;
  // The item holds the mask while the stored password stands, never the
  // password itself.
  const bool maske = m_bGespeichert && !m_bNeu && !m_bLoeschen;
  SetItemText(kPasswort, maske ? PtString(kMaske) : PtString());
  SetItemText(kPasswortZustand, PasswortZustand());
  EnableItem(kLoeschen, (m_bGespeichert && !m_bLoeschen) || m_bNeu);
}

void EStatOptPWDPage::OnOK() {
  UpdateData(true);
  m_pDlg->OnOK();
}

void EStatOptPWDPage::OnCancel() { m_pDlg->OnCancel(); }

// --- Sender page -------------------------------------------------------------

EStatOptAbsenderPage::EStatOptAbsenderPage(EStatOptionDlg* dlg, Mandant* satz)
    : CNScrollPropertyPage(PtString("*ESTATOPT2.RRC"), dlg), m_pDlg(dlg), m_pSatz(satz) {
  SetCaption(PtString("&Absenderdaten"));
}

BOOL EStatOptAbsenderPage::OnInitDialog() {
  UpdateData(false);
  return 1;
}

BOOL EStatOptAbsenderPage::OnSetActive() {
  UpdateData(false);
  return 1;
}

BOOL EStatOptAbsenderPage::OnKillActive() {
  UpdateData(true);
  return 1;
}

// The six texts go by array position. The choice between client and stamp is kept in the dialog,
// which needs it for fetching an address and for saving.
void EStatOptAbsenderPage::TauscheDaten(bool bSave) {
  if (!IsCreated()) return;
  const auto texte = Texte(*this);
  for (size_t i = 0; i < texte.size(); ++i) {
    if (bSave)
      *texte[i] = GetItemText(kAbsenderItems[i]);
    else
      SetItemText(kAbsenderItems[i], *texte[i]);
  }
  if (!m_pDlg) return;
  if (bSave) {
    m_pDlg->m_bAbsenderArt = GetCheck(kMandant) != 0;
  } else {
    SetCheck(kMandant, m_pDlg->m_bAbsenderArt ? 1 : 0);
    SetCheck(kStempel, m_pDlg->m_bAbsenderArt ? 0 : 1);
  }
}

BOOL EStatOptAbsenderPage::OnCommand(WPARAM w, LPARAM l) {
  if ((w >> 16) != BN_CLICKED) return CNScrollPropertyPage::OnCommand(w, l);
  switch (static_cast<UINT>(w & 0xFFFF)) {
    case kMandant:
    case kStempel:
      // The partner of the button clicked loses its tick.
      SetCheck(static_cast<UINT>(w & 0xFFFF) == kMandant ? kStempel : kMandant, 0);
      // Comes after the partner's tick is gone: the dialog reads the kind from kMandant alone, and
      // after a click on kStempel that tick might still be set.
      m_pDlg->OnAbsenderArtChanged();
      return 1;
    case kUebernehmen:
      m_pDlg->OnUebernehmenAbsender();
      return 1;
    default:
      return CNScrollPropertyPage::OnCommand(w, l);
  }
}

void EStatOptAbsenderPage::OnOK() {
  UpdateData(true);
  m_pDlg->OnOK();
}

void EStatOptAbsenderPage::OnCancel() { m_pDlg->OnCancel(); }

void EStatOptAbsenderPage::LeereAbsender() {
  for (PtString* t : Texte(*this)) t->Empty();
  // Members and items are emptied together; with the members alone, the next UpdateData(true)
  // would bring the old address back from the items.
  if (IsCreated())
    for (UINT id : kAbsenderItems) SetItemText(id, PtString());
}

// --- Dialog ----------------------------------------------------------------

EStatOptionDlg::EStatOptionDlg(Mandant* satz, CWnd* parent)
    : ZMVBasisDialog(PtString("*ESTATOPT.RRC"), parent), m_pSatz(satz) {}

EStatOptionDlg::~EStatOptionDlg() {
  // The pages go while the dialog is whole: they know it as their parent.
  if (CNPropertySheet* sheet = GetSheet()) sheet->EntfernePages();
}

std::unique_ptr<CNItemBase> EStatOptionDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kSheet) {
    auto sheet = std::make_unique<CNPropertySheet>();
    sheet->SetParentWnd(this);
    return sheet;
  }
  return ZMVBasisDialog::CreateItem(e);
}

CNPropertySheet* EStatOptionDlg::GetSheet() const {
  auto* sheet = dynamic_cast<CNPropertySheet*>(FindItem(kSheet));
  return sheet && sheet->IsCreated() ? sheet : nullptr;
}

// Fills the dialog's members while the set is locked, so that the keys belong together. The lock
// is given back before the result is judged, so a failed read releases it too.
bool EStatOptionDlg::LeseEinstellungen() {
  TRef<TDatabaseProperty> set(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), PtString(kSet)));
  if (const int rc = set->LockObject(); rc != 0) {
    Melde(PtString("Die eSTATISTIK.core-Einstellungen können nicht geöffnet werden: ") + Sperrgrund(rc) +
          ". Bitte versuchen Sie es später erneut.");
    return false;
  }
  int rc = 0;
  // A key not found is no error and leaves its value empty. Of real errors the first is kept for
  // the message, while the remaining keys are still read.
  const auto lies = [&](const char* schluessel, PtString& wert) {
    wert.Empty();
    const int r = set->GetValue(PtString(schluessel), PtString(), wert);
    if (r != 0 && r != PtErrCode::NotFound && rc == 0) rc = r;
  };
  PtString test, art;
  lies("EStatKennung", m_sKennung);
  lies("EStatPWD", m_sPasswortGespeichert);
  lies("EStatTestMerker", test);
  for (size_t i = 0; i < 6; ++i) lies(kAbsenderSchluessel[i], m_sZeilen[i]);
  lies("EStatWhichAbsender", art);
  vakit::Verwirf(set->UnLockObject(), "a lock that stays ends with the connection; nothing else can be done");
  if (rc != 0) {
    Melde(PtString("Die eSTATISTIK.core-Einstellungen können nicht gelesen werden: ") + Sperrgrund(rc) + ".");
    return false;
  }
  m_bTest = test.ToLong() != 0;
  m_bAbsenderArt = art.ToLong() != 0;
  // Only whether it can be read: into guarded memory, never shown.
  instkonf::GeheimerText klartext;
  PtString fehler;
  // The decrypted text goes at the end of the function. What remains is the flag, which later
  // keeps SchreibeEinstellungen from converting a value that cannot be read.
  m_bPasswortUnlesbar = !instkonf::EntschluesseleGeheimwert(m_sPasswortGespeichert, klartext, fehler);
  if (m_bPasswortUnlesbar)
    Melde(PtString("Das gespeicherte Passwort kann nicht gelesen werden. ") + fehler +
          " Ohne neue Eingabe bleibt es unverändert.");
  return true;
}

int EStatOptionDlg::DoModal() {
  if (!LeseEinstellungen()) return IDCANCEL;
  return ZMVBasisDialog::DoModal();
}

BOOL EStatOptionDlg::OnInitDialog() {
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("eSTATISTIK.core Benutzerdaten"));
  auto pwd = std::make_unique<EStatOptPWDPage>(this);
  auto absender = std::make_unique<EStatOptAbsenderPage>(this, m_pSatz);
  // The pages get their values before AddPage, because their own OnInitDialog and OnSetActive show
  // these members. The password page learns that a password exists, not its text.
  pwd->m_sKennung = m_sKennung;
  pwd->m_bGespeichert = !m_sPasswortGespeichert.IsEmpty();
  pwd->m_bUnlesbar = m_bPasswortUnlesbar;
  pwd->m_bTest = m_bTest;
  const auto texte = Texte(*absender);
  for (size_t i = 0; i < texte.size(); ++i) *texte[i] = m_sZeilen[i];
  // Taken before the move empties the unique_ptr. These raw pointers do not own the pages.
  m_pPWD = pwd.get();
  m_pAbsender = absender.get();
  if (CNPropertySheet* sheet = GetSheet()) {
    sheet->AddPage(std::move(pwd));
    sheet->AddPage(std::move(absender));
    vakit::Unfehlbar(sheet->SetActivePage(0));
  } else {
    // Without a sheet the pages die with their unique_ptr at the end of this function, so no
    // pointer to them may remain; OnOK then does nothing.
    m_pPWD = nullptr;
    m_pAbsender = nullptr;
  }
  UpdateData(false);
  return antwort;
}

// A click on the button already chosen keeps the typed address; a real switch empties it, since
// the lines belong to the other source.
void EStatOptionDlg::OnAbsenderArtChanged() {
  if (!m_pAbsender) return;
  const bool art = m_pAbsender->GetCheck(EStatOptAbsenderPage::kMandant) != 0;
  if (art == m_bAbsenderArt) return;
  m_bAbsenderArt = art;
  m_pAbsender->LeereAbsender();
}

// Puts an address into the items of the sender page, from the office stamp or from a client picked
// in a further dialog, and saves nothing. Each early exit, such as a cancelled choice, leaves the
// items as they were.
void EStatOptionDlg::OnUebernehmenAbsender() {
  if (!m_pAbsender || !m_pAbsender->IsCreated()) return;
  const unsigned long eigener = m_pSatz ? m_pSatz->GetMandantNr() : 0;
  std::array<PtString, 5> werte;
  if (!m_bAbsenderArt) {
    TKanzleiStempel stempel;
    if (TKanzleiStempelKoordinator().GetStempel(20, eigener, stempel) != 0) return;
    werte = {stempel.m_sName1, stempel.m_sName2, stempel.m_sStrasse, stempel.m_sPlz, stempel.m_sOrt};
  } else {
    RQManager* platz = GetCurrentRQManager();
    TMandant* mandant = platz ? platz->GetMandantByNr(eigener) : nullptr;
    if (!mandant) return;
    ESTATBerPfDlg auswahl(this, mandant);
    if (auswahl.DoModal() != IDOK) return;
    const unsigned long nr = auswahl.GetSelectedMandantNr();
    if (nr == 0 || !MandantenAnschrift(nr, werte)) return;
  }
  // Line 4 stays as typed; the page's texts follow when its data is taken.
  const UINT items[5] = {EStatOptAbsenderPage::kZeile1, EStatOptAbsenderPage::kZeile2, EStatOptAbsenderPage::kZeile3,
                         EStatOptAbsenderPage::kPlz, EStatOptAbsenderPage::kOrt};
  for (size_t i = 0; i < werte.size(); ++i) m_pAbsender->SetItemText(items[i], werte[i]);
}

// Expects both pages to exist and their members to be up to date, as OnOK arranges. The check of
// the id and the encryption come before the lock is taken, so their exits have nothing to release.
bool EStatOptionDlg::SchreibeEinstellungen() {
  PtBase* global = GetStammkernStDbTools()->GetGlobalbase();
  if (!global) {
    Melde(PtString("Die eSTATISTIK.core-Einstellungen können nicht gespeichert werden: keine Datenbank."));
    return false;
  }
  EStatOptPWDPage& p = *m_pPWD;
  EStatOptAbsenderPage& a = *m_pAbsender;
  // Account id and password travel as "id;password": a ";" in the id would
  // split them wrongly (the password page refuses one in the password).
  if (p.m_sKennung.Find(';') >= 0) {
    Melde(PtString("Die Kennung darf kein Semikolon (;) enthalten. Bitte korrigieren Sie die Eingabe."));
    return false;
  }
  // The password written: a new one encrypted, an empty one when it is
  // deleted, the stored one again only when an older installation kept it
  // in plain text; else it stays as stored.
  PtString passwort;
  // True means that EStatPWD is not written at all. Typed text or a deletion makes it false, and
  // so does a stored plain text, which is read into klartext and encrypted below. An encrypted or
  // unreadable value stays untouched. For a deletion, passwort remains empty and that empty text
  // is written.
  bool passwortBleibt = !p.m_bNeu && !p.m_bLoeschen;
  PtString klartext = p.m_sNeu;
  if (passwortBleibt && !m_bPasswortUnlesbar && !m_sPasswortGespeichert.IsEmpty() &&
      !instkonf::IstVerschluesselterWert(m_sPasswortGespeichert)) {
    PtString fehler;
    passwortBleibt = !instkonf::EntschluesseleGeheimwert(m_sPasswortGespeichert, klartext, fehler);
  }
  if (!passwortBleibt && !p.m_bLoeschen) {
    PtString fehler;
    if (!instkonf::VerschluesseleGeheimwert(klartext, passwort, fehler)) {
      Melde(PtString("Das Passwort kann nicht verschlüsselt gespeichert werden. ") + fehler);
      return false;
    }
  }
  TRef<TDatabaseProperty> set(new TDatabaseProperty(global, PtString(kSet)));
  if (const int rc = set->LockObject(); rc != 0) {
    Melde(PtString("Die eSTATISTIK.core-Einstellungen können nicht gespeichert werden: ") + Sperrgrund(rc) +
          ". Bitte versuchen Sie es später erneut.");
    return false;
  }
  // All keys or none.
  int rc = 0;
  {
    // The inner block makes the unit end before the set is unlocked, whether or not it was
    // committed.
    PtStoreUnit unit(global);
    rc = unit.Begun();
    // Once rc is non-zero, the remaining writes and the commit are passed over, so rc names the
    // first failure.
    const auto schreibe = [&](const char* schluessel, const PtString& wert) {
      if (rc == 0) rc = set->SetText(PtString(schluessel), wert);
    };
    schreibe("EStatKennung", p.m_sKennung);
    if (!passwortBleibt) schreibe("EStatPWD", passwort);
    if (rc == 0) rc = set->SetFlag(PtString("EStatTestMerker"), p.m_bTest);
    const auto texte = Texte(a);
    for (size_t i = 0; i < texte.size(); ++i) schreibe(kAbsenderSchluessel[i], *texte[i]);
    if (rc == 0) rc = set->SetFlag(PtString("EStatWhichAbsender"), m_bAbsenderArt);
    if (rc == 0) rc = unit.Commit();
  }
  vakit::Verwirf(set->UnLockObject(), "a lock that stays ends with the connection; the outcome is told below");
  if (rc != 0) {
    Melde(PtString("Die eSTATISTIK.core-Einstellungen können nicht gespeichert werden: ") + Sperrgrund(rc) + ".");
    return false;
  }
  // The dialog can stay open after a save, so its picture of the store has to catch up: a second
  // OK then finds the password stored and nothing pending.
  if (!passwortBleibt) {
    m_sPasswortGespeichert = passwort;
    m_bPasswortUnlesbar = false;
    p.m_bGespeichert = !passwort.IsEmpty();
    p.m_bUnlesbar = false;
  }
  p.m_bNeu = false;
  p.m_sNeu.Empty();
  p.m_bLoeschen = false;
  p.m_bAbgelehnt = false;
  p.UpdateData(false);
  return true;
}

void EStatOptionDlg::OnOK() {
  if (!m_pPWD || !m_pAbsender) return;
  // The values of both pages, whichever is shown; a password typed and not
  // yet taken is taken now, and a refused one keeps the dialog open.
  m_pPWD->UpdateData(true);
  m_pAbsender->UpdateData(true);
  if (!m_pPWD->NimmPasswort()) return;
  // Noted beforehand, because a successful save resets both flags and the status line still has to
  // tell what happened.
  const bool neu = m_pPWD->m_bNeu, geloescht = m_pPWD->m_bLoeschen;
  if (!SchreibeEinstellungen()) return;
  const char* passwort = neu                       ? "mit dem neuen Passwort (verschlüsselt)"
                         : geloescht               ? "das Passwort gelöscht"
                         : m_pPWD->m_bGespeichert ? "das Passwort unverändert"
                                                  : "ohne Passwort";
  if (ValidateEStatOptions() != IDYES) {
    ZeigeStatuszeile(PtString("eSTATISTIK.core-Benutzerdaten gespeichert, ") + passwort +
                     PtString("; bitte ergänzen Sie die fehlenden Angaben."));
    return;
  }
  ZeigeStatuszeile(PtString("eSTATISTIK.core-Benutzerdaten gespeichert, ") + passwort + PtString("."));
  ZMVBasisDialog::OnOK();
}

// Lists the gaps as [1], [2] and so on; n still at 1 means nothing was added and no question is
// asked. It looks at m_bGespeichert, so it has to run after SchreibeEinstellungen has updated that
// flag. One filled text of the six is enough for a sender.
int EStatOptionDlg::ValidateEStatOptions() {
  PtString text;
  int n = 1;
  const auto melde = [&](const char* fehler) {
    text += PtString("[") + PtString(static_cast<long>(n)) + "] " + fehler + "\n";
    ++n;
  };
  if (m_pPWD && m_pPWD->m_sKennung.IsEmpty()) melde("Kennung darf nicht leer sein!");
  if (m_pPWD && !m_pPWD->m_bGespeichert) melde("Passwort darf nicht leer sein!");
  bool absender = false;
  if (m_pAbsender)
    for (PtString* t : Texte(*m_pAbsender)) absender = absender || !t->IsEmpty();
  if (!absender) melde("Absender darf nicht leer sein!");
  if (n == 1) return IDYES;
  text += PtString("\n\nWollen Sie fortfahren ohne die Fehler zu korrigieren?");
  return MessageBox(text, PtString("KORVANE - Fehlerhinweis"), MB_YESNO | MB_DEFBUTTON2 | MB_ICONERROR);
}
