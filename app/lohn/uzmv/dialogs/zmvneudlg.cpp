/*
 * Offers the forms of the client's catalogue by year and category and creates the chosen one. A
 * change of year refills the categories and then runs the category handler, which settles
 * m_sKategorie and m_nJahr and gives the number of matching forms to the grid's data link; Zelle
 * and GewaehltesFormular ask the catalogue with the same two fields, so rows and selection agree.
 * An empty m_sKategorie stands for all categories. OnOK creates one form from the selected row,
 * while OnSammelErstellung serves several employees or passes on to the earnings surveys.
 */
#include "dialogs/zmvneudlg.h"

#include <algorithm>
#include <cstdlib>

#include "ansichtkit/ansichtkit.h"
#include "bbase/zmvdata.h"
#include "dialogs/zmvvorschlagslistedlg.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "basis/zmvschale.h"
#include "basis/zmvdienste.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"
#include "vakit/tptrlist.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"
#include "basis/zmvbefehle.h"

IMPLEMENT_DYNAMIC(ZMVNeuDlg, ZMVBasisDialog)

namespace {

// Form ids without their last two digits, as IsEELFormular compares them.
constexpr int kEELGruppenNeu[] = {1101, 1104, 1121, 1122, 1202, 1223, 1303, 1431, 1611, 1612, 1741, 1742};
const char* const kEELKategorie = "EEL (Datenaustausch Entgeltersatzleistung)";
const char* const kAlleNeu = "Alle Formulare";

// From procedure version 900 on the income certificates of the catalogue
// start with the year 2018.
int EELJahr(const PtString& kategorie, int jahr) {
  // Both conditions must hold: with version 900 the year 2016 becomes 2018 for this category,
  // while 2019, another category or version 899 leaves the year alone.
  if (kategorie == kEELKategorie && ZMVFunc::GetEELVersion() > 899 && jahr < 2018) return 2018;
  return jahr;
}

// The number at the start of a text ("kein VJ" and other texts: 0).
int JahrAusText(const PtString& text) { return text.ToInt(); }

}  // namespace

bool IsEELFormular(long formularId) {
  // The integer division drops the last two digits: 120201 gives 1202, which is in the table; 4607
  // gives 46, which is not.
  return std::find(std::begin(kEELGruppenNeu), std::end(kEELGruppenNeu), formularId / 100) != std::end(kEELGruppenNeu);
}

ZMVNeuDlg::ZMVNeuDlg(CWnd* parent, TMandant* mandant)
    : ZMVBasisDialog(PtString("*NFORM.RRC"), parent), m_pMandant(RefAuf(mandant)) {}

ZMVNeuDlg::~ZMVNeuDlg() = default;

const MessageMap* ZMVNeuDlg::GetMessageMap() const {
  using Self = ZMVNeuDlg;
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {BeiMeldung<Self>(kJahr, CBN_SELCHANGE, &Self::OnJahrGewechselt),
                               BeiMeldung<Self>(kKategorie, CBN_SELCHANGE, &Self::OnKategorieGewechselt),
                               BeiMeldung<Self>(kVorschlag, BN_CLICKED, &Self::OnVorschlagsliste),
                               BeiMeldung<Self>(kSammel, BN_CLICKED, &Self::OnSammelErstellung)}};
  return &map;
}

std::unique_ptr<CNItemBase> ZMVNeuDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}

// Code 1 on a row does the same as pressing OK. The callback set in OnInitDialog drops the result.
int ZMVNeuDlg::OnGridNotify(int code, int, int, int) {
  if (code != 1) return 0;
  OnOK();
  return 1;
}

// Null until OnInitDialog has set the project, and also when the client has none; callers have to
// test it.
ZMVXMLDefinition* ZMVNeuDlg::Katalog() const { return m_pProjekt.Get() ? m_pProjekt->GetXMLDefinition() : nullptr; }

BOOL ZMVNeuDlg::OnInitDialog() {
  ZMVBasisDialog::OnInitDialog();
  // Hidden at first by the payroll project alone; OnKategorieGewechselt decides again with the
  // category.
  if (!HatLohnProjekt(m_pMandant.Get())) ShowItem(kSammel, false);
  SetWindowText(PtString("Neues Formular erstellen"));
  m_pProjekt.Reset(ProjektVon(m_pMandant.Get()));

  if (ZMVXMLDefinition* katalog = Katalog()) {
    // Newest first; the dialog starts on the newest year that has forms.
    const ZMV_Projects auswahl = ProjektAuswahl(m_pProjekt.Get());
    for (const PtString& jahr : KatalogJahre(*katalog, auswahl)) AddString(kJahr, jahr);
    if (GetCount(kJahr) > 0) {
      const long neuestes = NeuestesJahrMitFormularen(*katalog, auswahl, PtString());
      // Entry 0 stays chosen when no year has forms (neuestes is 0) or none matches. With the
      // entries 2025, 2024, 2023 and neuestes 2024 the loop gives 1.
      int wahl = 0;
      for (int i = 0; i < GetCount(kJahr); ++i)
        if (neuestes != 0 && GetLBText(kJahr, i).ToLong() == neuestes) wahl = i;
      SetCurSel(kJahr, wahl);
      OnJahrGewechselt();
    }
  }
  // The link calls back into this dialog: Zelle supplies the texts of its one column. It is
  // created after the first year change, which is why OnKategorieGewechselt tests m_pDaten.
  m_pDaten = MyZMVDataLink::MitZellen<&ZMVNeuDlg::Zelle>(this, 1);
  m_pDaten->m_pfnNotify = [](void* owner, int art, int zeile) {
    (void)static_cast<ZMVNeuDlg*>(owner)->OnGridNotify(art, 0, zeile, 0);
  };
  m_pDaten->SetRangeName(1, PtString("490"));  // the width of column 1
  if (auto* liste = dynamic_cast<BGridCtrl*>(FindItem(kListe))) liste->SetDataLink(m_pDaten.get());
  // Run once more now that the link exists; the run inside OnJahrGewechselt had nowhere to store
  // the row count.
  OnKategorieGewechselt();
  EnableItem(kFreigabe, true);
  return 1;
}

// Refills the categories for the chosen year and ends on the entry for all forms. A category
// chosen before is not kept; it only takes part in finding the year to ask the catalogue for.
void ZMVNeuDlg::OnJahrGewechselt() {
  m_nJahr = JahrAusText(GetLBText(kJahr, GetCurSel(kJahr)));
  if (GetCurSel(kKategorie) >= 0) {
    // Must be read before ResetContent empties the list. With the EEL category chosen, the year
    // may be raised to 2018 for the enumeration below.
    m_sKategorie = GetLBText(kKategorie, GetCurSel(kKategorie));
    m_nJahr = EELJahr(m_sKategorie, m_nJahr);
  }
  ResetContent(kKategorie);
  ZMVXMLDefinition* katalog = Katalog();
  if (!katalog) return;
  const ZMV_Projects auswahl = ProjektAuswahl(m_pProjekt.Get());
  PtStringCSet kategorien;
  katalog->EnumHauptKategorien(m_nJahr, kategorien, &auswahl);
  if (kategorien.GetCount() == 0) return;
  for (int i = 0; i < kategorien.GetCount(); ++i) AddString(kKategorie, kategorien.GetAt(i));
  // Has to be the last entry: OnKategorieGewechselt recognises it by its position, not by its
  // text.
  AddString(kKategorie, PtString(kAlleNeu));
  SetCurSel(kKategorie, GetCount(kKategorie) - 1);
  OnKategorieGewechselt();
}

void ZMVNeuDlg::OnKategorieGewechselt() {
  // Read from the list again, because m_nJahr may still hold a year raised for the EEL category
  // chosen before.
  m_nJahr = JahrAusText(GetLBText(kJahr, GetCurSel(kJahr)));
  const int wahl = GetCurSel(kKategorie);
  // The last entry becomes the empty category. An empty list does too, as a selection of -1 equals
  // a count of 0 less 1.
  m_sKategorie = wahl == GetCount(kKategorie) - 1 ? PtString() : GetLBText(kKategorie, wahl);
  ZMVXMLDefinition* katalog = Katalog();
  PtString projektName;
  if (katalog && !m_sKategorie.IsEmpty()) (void)katalog->GetProjectName(m_sKategorie, projektName);
  // Collective creation needs three things: a category outside the project "steuer", a payroll
  // project of the client and payroll among the chosen projects. For all categories projektName
  // stays empty, so the first one holds.
  ShowItem(kSammel,
           projektName != "steuer" && HatLohnProjekt(m_pMandant.Get()) && ProjektAuswahl(m_pProjekt.Get()).lohn != 0);
  // Raised only after the category is known; the count below and later Zelle, GewaehltesFormular
  // and OnOK work with this year.
  m_nJahr = EELJahr(m_sKategorie, m_nJahr);
  int zeilen = 0;
  if (katalog) {
    const ZMV_Projects auswahl = ProjektAuswahl(m_pProjekt.Get());
    // The list over all categories is filled before its entries are counted; a single category is
    // counted directly.
    if (m_sKategorie.IsEmpty()) (void)katalog->FillFormularList(m_nJahr, &auswahl);
    // A negative count is taken as no rows.
    zeilen = std::max(katalog->GetFormularListCount(m_nJahr, m_sKategorie), 0);
  }
  if (m_pDaten) m_pDaten->StoreRowCount(zeilen);
  // Grid rows count from 1 because row 0 is the heading, so 1 selects the first form and -1 none.
  if (auto* liste = dynamic_cast<BGridCtrl*>(FindItem(kListe))) liste->m_nAuswahl = zeilen > 0 ? 1 : -1;
  ShowItem(kVorschlag, m_sKategorie == kEELKategorie);
}

void ZMVNeuDlg::OnVorschlagsliste() {
  TRef<ZMVData> daten;
  if (!m_pProjekt.Get() || m_pProjekt->GetZMVData(daten.Out()) != 0 || !daten) return;
  ZMVVorschlagslisteDlg dlg(ZMVHauptfenster(), m_pMandant.Get(), daten.Get());
  // A proposal taken over made its certificate: the new-form dialog is done.
  if (dlg.DoModal() == IDOK) OnCancel();
}

void ZMVNeuDlg::OnSammelErstellung() {
  // The button is hidden without the payroll right; the command itself
  // creates nothing without it either (nor when the right cannot be read).
  if (!m_pMandant || VuroGetProjektRight(m_pMandant->GetBase(), PtString("Lohn"), 0) != 1) {
    KeineRechte();
    return;
  }
  long id = 0;
  PtString name;
  unsigned char maske = 0;
  ZMVXMLDefinition* katalog = Katalog();
  if (!katalog || !m_pProjekt.Get()) return;
  if (!GewaehltesFormular(id, name, maske)) {
    MessageBox(PtString("Bitte wählen Sie ein Formular aus."), PtString(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const int kategorie = KatalogKategorie(id);
  if (!HatKategorieRecht(kategorie)) {
    KeineRechte();
    return;
  }
  TRef<TZMVFormularSet> set;
  TZMVFormularManager* manager = m_pProjekt->GetManager();
  // On failure the set is emptied, and the methods called below answer a null set with -1.
  if (!manager || manager->GetFormularSet(set.Out(), m_nJahr, m_sKategorie) != 0) set = TRef<TZMVFormularSet>();
  // The surveys are chosen by company and period, not by employee.
  if (kategorie == 8) {
    ErstelleVerdiensterhebungen(set.Get(), id);
    return;
  }
  const int anzMonate = ZMVFunc::GetAnzMonate();
  const long gruppe = id / 100;
  // The number of months is a setting shared through ZMVFunc, so the old value is saved above and
  // put back after the run, whatever its result. Form 120201 falls in group 1202 and runs with 2.
  if (gruppe == 1202 || gruppe == 1223) ZMVFunc::SetAnzMonate(2);
  int zeitraum = 0;
  // A form whose period kind cannot be read is created with 0 instead of ending the command.
  if (katalog->GetFormZeitraum(id, zeitraum) != 0) zeitraum = 0;
  const int rc = CreateFormsForEmployees(set.Get(), id, name, m_pMandant.Get(), zeitraum, m_pProjekt.Get());
  ZMVFunc::SetAnzMonate(anzMonate);
  // Only a missing form set (-1) or client (-2) is reported here.
  if (rc == -1 || rc == -2) AfxMessageBox(PtString("Das Formular konnte nicht erstellt werden."));
}

// Text of one grid cell, asked from the catalogue at each call. Row 0 is the heading and row 1 the
// catalogue's entry 0; a row the catalogue does not know stays empty.
PtString ZMVNeuDlg::Zelle(int zeile, int spalte) const {
  if (spalte != 1) return PtString();
  if (zeile == 0) return PtString("Bezeichnung");
  ZMVXMLDefinition* katalog = Katalog();
  long id = 0;
  PtString name;
  if (!katalog || katalog->GetFormularAll(m_nJahr, m_sKategorie, zeile - 1, id, name, true) != 0) return PtString();
  return name;
}

bool ZMVNeuDlg::GewaehltesFormular(long& id, PtString& name, unsigned char& maske) const {
  ZMVXMLDefinition* katalog = Katalog();
  auto* liste = dynamic_cast<BGridCtrl*>(FindItem(kListe));
  if (!katalog || !liste || liste->m_nAuswahl < 1) return false;
  // Back from the grid's count from 1 to the catalogue's count from 0.
  const long n = liste->m_nAuswahl - 1;
  maske = 0;
  // Within one category the catalogue gives the mask along with the form, so no search is needed.
  if (!m_sKategorie.IsEmpty()) return katalog->GetFormularAt2(m_nJahr, m_sKategorie, n, id, name, maske, true) == 0;
  if (katalog->GetFormularAll(m_nJahr, m_sKategorie, n, id, name, true) != 0) return false;
  // A form of all categories takes the client-type mask of its entry among
  // the tax office's forms.
  long fid = 0;
  PtString fname;
  unsigned char fmaske = 0;
  for (long i = 0; katalog->GetFormularAt2(m_nJahr, PtString("Finanzamt"), i, fid, fname, fmaske, false) == 0; ++i)
    if (fid == id) {
      maske = fmaske;
      break;
    }
  // Without an entry among the tax office's forms maske is still 0, which MandantTypErlaubt takes
  // as open to every client type.
  return true;
}

// Each client type has one bit: type 1 has 1, type 0 has 2, type 2 has 4. A mask of 5 thus admits
// types 1 and 2 and refuses type 0. An unknown type or a missing client gets no bit and passes
// only with mask 0.
bool ZMVNeuDlg::MandantTypErlaubt(unsigned char maske) const {
  if (maske == 0) return true;
  unsigned char bit = 0;
  switch (m_pMandant.Get() ? m_pMandant->GetMandantTyp() : -1) {
    case 1: bit = 1; break;
    case 0: bit = 2; break;
    case 2: bit = 4; break;
    default: break;
  }
  return (maske & bit) != 0;
}

// Creates the selected form, opens it and closes the dialog. With no form selected or a client
// type that does not fit, nothing is created and the dialog stays open for another choice; a
// missing right closes it.
void ZMVNeuDlg::OnOK() {
  long id = 0;
  PtString name;
  unsigned char maske = 0;
  if (!Katalog() || !GewaehltesFormular(id, name, maske)) return;
  if (!MandantTypErlaubt(maske)) {
    MessageBox(PtString("Das gewünschte Formular steht für diesen Mandantentyp nicht zur Verfügung. Bitte ändern Sie "
                        "ggf. den Mandantentyp."),
               PtString("Inkorrekter Mandantentyp"), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The create right is checked before anything is stored.
  if (!HatKategorieRecht(KatalogKategorie(id))) {
    KeineRechte();
    ZMVBasisDialog::OnOK();
    return;
  }
  MessageQueue& q = GetMessageQueue();
  // Starts the collecting of messages that ZeigeGesammelteMeldungen shows at the end, so what
  // creating and opening report appears together.
  q.Start();
  TRef<TZMVFormularSet> set;
  TZMVFormularManager* manager = m_pProjekt->GetManager();
  TRef<TZMVFormular> formular;
  if (manager && manager->GetFormularSet(set.Out(), m_nJahr, m_sKategorie) == 0 && set) {
    // The form is stored with its year or not at all.
    const auto fuelle = [this](TZMVFormular& f) {
      PtString jahr(static_cast<long>(m_nJahr));
      return f.SetErstellungsJahr(jahr);
    };
    // Another workstation numbering a form holds the project's lock: waited
    // for as every creation waits.
    const int rc = MitNummernsperre([&] {
      // The year is set by fuelle during the creation itself, so a failure there makes the
      // creation fail. The lambda may run several times, once for each try at the lock.
      return set->CreateFormular(formular.Out(), id, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                 PtDate::Null(), fuelle);
    });
    // Said before MeldeErstellungsfehler, which adds a general reason only where none was given.
    if (rc == PtErrCode::LockedElsewhere) MeldeNummernsperre(m_pMandant.Get());
    if (rc != 0 || !formular) MeldeErstellungsfehler();
  }
  if (formular) {
    if (GetDefaultTemplate()) {
      if (m_sKategorie.IsEmpty()) {
        PtString formName;
        (void)SucheFormularImKatalog(id, m_nJahr, m_pMandant.Get(), m_sKategorie, formName);
      }
      // A window that does not open adds a line but does not take the form back; it is already
      // stored.
      if (OeffneFormularFenster(id, formular.Get(), m_pMandant.Get()) != 0) {
        q << error << "Das Formular konnte nicht geöffnet werden." << endl;
      }
    }
    formular->StartRecordModification();
  }
  ZeigeGesammelteMeldungen();
  ZMVBasisDialog::OnOK();
}
