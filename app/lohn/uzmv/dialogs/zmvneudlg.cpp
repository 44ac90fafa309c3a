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
#include "src/zmvapp.h"
#include "src/zmvlink.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"
#include "vakit/tptrlist.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"
#include "src/zmvbefehle.h"

IMPLEMENT_DYNAMIC(ZMVNeuDlg, ZMVBasisDialog)
IMPLEMENT_DYNAMIC(ZMVBestandsManagerDlg, ZMVBasisDialog)

namespace {

constexpr int kEELGruppen[] = {1101, 1104, 1121, 1122, 1202, 1223, 1303, 1431, 1611, 1612, 1741, 1742};
const char* const kEELKategorie = "EEL (Datenaustausch Entgeltersatzleistung)";
const char* const kAlle = "Alle Formulare";

// From procedure version 900 on the income certificates of the catalogue
// start with the year 2018.
int EELJahr(const PtString& kategorie, int jahr) {
  if (kategorie == kEELKategorie && ZMVFunc::GetEELVersion() > 899 && jahr < 2018) return 2018;
  return jahr;
}

// The number at the start of a text ("kein VJ" and other texts: 0).
int JahrAusText(const PtString& text) { return text.ToInt(); }

// The payroll fields of a new certificate form and its creation year; the
// form is locked by the caller.
int SchreibeArbeitnehmer(TZMVFormular* f, unsigned long an, unsigned short lfdNr, PtString name, PtString vorname,
                         PtDate von, PtDate bis, int zeitraum, int jahr) {
  PtString jahrText(static_cast<long>(jahr));
  if (int rc = f->SetANNr(0, an)) return rc;
  if (int rc = f->SetANLfdNr(lfdNr, 0)) return rc;
  if (int rc = f->SetName(name)) return rc;
  if (int rc = f->SetVorname(vorname)) return rc;
  if (int rc = f->SetPeriode(von, bis)) return rc;
  if (int rc = f->SetZeitraum(static_cast<unsigned long>(std::max(zeitraum, 0)))) return rc;
  return f->SetErstellungsJahr(jahrText);
}

// Removes a new stored form again (given up or refused); its lock goes with
// it.
void VerwirfNeuesFormular(TZMVFormular* f) {
  if (f->IsLocked(f->GetRecord()) && f->UnLockObject() != 0)
    GetMessageQueue() << error << "Das Formular konnte nicht entsperrt werden." << endl;
  if (f->GetRecord()->Delete() != 0)
    GetMessageQueue() << error << "Das neue Formular konnte nicht wieder gelöscht werden." << endl;
}

// A creation that failed without saying why gets a reason of its own.
void MeldeErstellungsfehler() {
  if (!GetMessageQueue().IsError()) GetMessageQueue() << error << "Das Formular konnte nicht erstellt werden." << endl;
}

// The catalogue category of a form as its document reads it.
int KategorieVon(long formularId, TZMVFormular* f, TMandant* mandant) {
  ZMVDocument probe(static_cast<unsigned long>(formularId), f, mandant, 1);
  return probe.GetKategorie();
}

}  // namespace

bool IsEELFormular(long formularId) {
  return std::find(std::begin(kEELGruppen), std::end(kEELGruppen), formularId / 100) != std::end(kEELGruppen);
}

ZMVNeuDlg::ZMVNeuDlg(CWnd* parent, TMandant* mandant)
    : ZMVBasisDialog(PtString("*NFORM.RRC"), parent), m_pMandant(mandant) {
  if (m_pMandant) m_pMandant->Remember();
}

ZMVNeuDlg::~ZMVNeuDlg() {
  if (m_pProjekt) m_pProjekt->Forget();
  if (m_pMandant) m_pMandant->Forget();
}

const MessageMap* ZMVNeuDlg::GetMessageMap() const {
  auto bei = [](UINT code, void (ZMVNeuDlg::*handler)()) {
    return [code, handler](CWnd& self, WPARAM w, LPARAM) -> LRESULT {
      if ((w >> 16) == code) (static_cast<ZMVNeuDlg&>(self).*handler)();
      return 0;
    };
  };
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {{WM_COMMAND, kJahr, bei(CBN_SELCHANGE, &ZMVNeuDlg::OnJahrGewechselt)},
                               {WM_COMMAND, kKategorie, bei(CBN_SELCHANGE, &ZMVNeuDlg::OnKategorieGewechselt)},
                               {WM_COMMAND, kVorschlag, bei(BN_CLICKED, &ZMVNeuDlg::OnVorschlagsliste)}}};
  return &map;
}

std::unique_ptr<CNItemBase> ZMVNeuDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return std::make_unique<BGridCtrl>();
  return ZMVBasisDialog::CreateItem(e);
}

ZMVXMLDefinition* ZMVNeuDlg::Katalog() const { return m_pProjekt ? m_pProjekt->GetXMLDefinition() : nullptr; }

ZMV_Projects ZMVNeuDlg::Auswahl() const {
  ZMV_Projects auswahl;
  if (m_pProjekt) {
    const ZMVProjectRights rechte = m_pProjekt->GetProjects();
    auswahl.lohn = rechte.lohn;
    auswahl.steuer = rechte.steuer;
  }
  return auswahl;
}

bool ZMVNeuDlg::HatLohnProjekt() const {
  TRef<TProject> lohn;
  return m_pMandant && m_pMandant->GetProject(zmv::kLohnProjekt, 0, lohn.Out()) == 0 && lohn;
}

BOOL ZMVNeuDlg::OnInitDialog() {
  ZMVBasisDialog::OnInitDialog();
  if (!HatLohnProjekt()) ShowItem(kSammel, false);
  SetWindowText(PtString("Neues Formular erstellen"));
  if (m_pProjekt) m_pProjekt->Forget();
  m_pProjekt = ProjektVon(m_pMandant);

  if (ZMVXMLDefinition* katalog = Katalog()) {
    const ZMV_Projects auswahl = Auswahl();
    PtStringCSet jahre;
    katalog->EnumVJ(jahre, &auswahl);
    for (int i = 0; i < jahre.GetCount(); ++i)
      AddString(kJahr, jahre.GetAt(i).IsEmpty() ? PtString("kein VJ") : jahre.GetAt(i));
    if (GetCount(kJahr) > 0) {
      SetCurSel(kJahr, GetCount(kJahr) - 1);
      OnJahrGewechselt();
    }
  }
  m_pDaten = std::make_unique<MyZMVDataLink>(0, 1);
  m_pDaten->m_pOwner = this;
  m_pDaten->m_pfnZelle = [](const void* owner, int zeile, int spalte) {
    return static_cast<const ZMVNeuDlg*>(owner)->Zelle(zeile, spalte);
  };
  m_pDaten->m_pfnNotify = [](void* owner, int art, int) {
    if (art == 1) static_cast<ZMVNeuDlg*>(owner)->OnOK();
  };
  m_pDaten->SetRangeName(1, PtString("490"));  // the width of column 1
  if (auto* liste = dynamic_cast<BGridCtrl*>(FindItem(kListe))) liste->SetDataLink(m_pDaten.get());
  OnKategorieGewechselt();
  EnableItem(kFreigabe, true);
  return 1;
}

void ZMVNeuDlg::OnJahrGewechselt() {
  m_nJahr = JahrAusText(GetLBText(kJahr, GetCurSel(kJahr)));
  if (GetCurSel(kKategorie) >= 0) {
    m_sKategorie = GetLBText(kKategorie, GetCurSel(kKategorie));
    m_nJahr = EELJahr(m_sKategorie, m_nJahr);
  }
  ResetContent(kKategorie);
  ZMVXMLDefinition* katalog = Katalog();
  if (!katalog) return;
  const ZMV_Projects auswahl = Auswahl();
  PtStringCSet kategorien;
  katalog->EnumHauptKategorien(m_nJahr, kategorien, &auswahl);
  if (kategorien.GetCount() == 0) return;
  for (int i = 0; i < kategorien.GetCount(); ++i) AddString(kKategorie, kategorien.GetAt(i));
  AddString(kKategorie, PtString(kAlle));
  SetCurSel(kKategorie, GetCount(kKategorie) - 1);
  OnKategorieGewechselt();
}

void ZMVNeuDlg::OnKategorieGewechselt() {
  m_nJahr = JahrAusText(GetLBText(kJahr, GetCurSel(kJahr)));
  const int wahl = GetCurSel(kKategorie);
  m_sKategorie = wahl == GetCount(kKategorie) - 1 ? PtString() : GetLBText(kKategorie, wahl);
  ZMVXMLDefinition* katalog = Katalog();
  PtString projektName;
  if (katalog && !m_sKategorie.IsEmpty()) (void)katalog->GetProjectName(m_sKategorie, projektName);
  ShowItem(kSammel, projektName != "steuer" && HatLohnProjekt() && Auswahl().lohn != 0);
  m_nJahr = EELJahr(m_sKategorie, m_nJahr);
  int zeilen = 0;
  if (katalog) {
    const ZMV_Projects auswahl = Auswahl();
    if (m_sKategorie.IsEmpty()) (void)katalog->FillFormularList(m_nJahr, &auswahl);
    zeilen = std::max(katalog->GetFormularListCount(m_nJahr, m_sKategorie), 0);
  }
  if (m_pDaten) m_pDaten->StoreRowCount(zeilen);
  if (auto* liste = dynamic_cast<BGridCtrl*>(FindItem(kListe))) liste->m_nAuswahl = zeilen > 0 ? 1 : -1;
  ShowItem(kVorschlag, m_sKategorie == kEELKategorie);
}

void ZMVNeuDlg::OnVorschlagsliste() {
  TRef<ZMVData> daten;
  if (!m_pProjekt || m_pProjekt->GetZMVData(daten.Out()) != 0 || !daten) return;
  ZMVVorschlagslisteDlg dlg(ZMVHauptfenster(), m_pMandant, m_func, daten.Get());
  // A proposal taken over made its certificate: the new-form dialog is done.
  if (dlg.DoModal() == IDOK) OnCancel();
}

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
  const long n = liste->m_nAuswahl - 1;
  maske = 0;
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
  return true;
}

bool ZMVNeuDlg::MandantTypErlaubt(unsigned char maske) const {
  if (maske == 0) return true;
  unsigned char bit = 0;
  switch (m_pMandant ? m_pMandant->GetMandantTyp() : -1) {
    case 1: bit = 1; break;
    case 0: bit = 2; break;
    case 2: bit = 4; break;
    default: break;
  }
  return (maske & bit) != 0;
}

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
  MessageQueue& q = GetMessageQueue();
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
    if (set->CreateFormular(formular.Out(), id, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                            PtDate::Null(), fuelle) != 0 ||
        !formular)
      MeldeErstellungsfehler();
  }
  if (formular) {
    if (GetDefaultTemplate()) {
      if (m_sKategorie.IsEmpty()) {
        PtString formName;
        (void)SucheFormularImKatalog(id, m_nJahr, m_pMandant, m_sKategorie, formName);
      }
      if (!HatKategorieRecht(KategorieVon(id, formular.Get(), m_pMandant))) {
        VerwirfNeuesFormular(formular.Get());
        KeineRechte();
      } else if (OeffneFormularFenster(id, formular.Get(), m_pMandant) != 0) {
        q << error << "Das Formular konnte nicht geöffnet werden." << endl;
      }
    }
    formular->StartRecordModification();
  }
  ZeigeGesammelteMeldungen();
  ZMVBasisDialog::OnOK();
}

int ZMVNeuDlg::OeffneFormularFenster(long formularId, TZMVFormular* formular, TMandant* mandant) {
  if (!mandant) return -2;
  CNMultiDocTemplate* vorlage = GetDefaultTemplate();
  if (!vorlage) return -1;
  auto* doc = new ZMVDocument(static_cast<unsigned long>(formularId), formular, mandant, 0);
  doc->SetNeuesFormular();
  CFrameWnd* rahmen = vorlage->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  if (!rahmen) {
    delete doc;
    return -1;
  }
  // A new form is filled from its definitions at once.
  if (auto* ansicht = DynamicDowncast<ZMVFormular>(rahmen->GetActiveView())) ansicht->RefreshAllPages(false, false);
  return 0;
}

namespace {

// A payroll date of an employee (source 2, no period, index 1); null when
// the payroll has none.
PtDate Lohndatum(ZMVData& daten, unsigned long key, const char* name) {
  TVariant wert;
  if (daten.GetWert(2, key, PtString(name), PtDate::Null(), PtDate::Null(), wert, 1) != 0) return PtDate::Null();
  const PtDate d = wert.AsDate();
  return d.IsDate() ? d : PtDate::Null();
}

// An entry after the 1st of the month under test: the payroll values of
// that month may be incomplete.
void Eintrittsregel(const PtDate& eintritt, const TMonatJahr& monat) {
  if (eintritt.IsDate() && TMonatJahr(eintritt) == monat && eintritt.Day() > 1)
    AfxMessageBox(PtString("Beim Bescheinigungsmonat handelt es sich um den Eintrittsmonat des Arbeitsnehmers. "
                           "Abrechnungswerte können u.U. nicht korrekt ermittelt werden."));
}

// Whether an earlier employment of the same person covers the month.
bool FruehereBeschaeftigung(ZMVData& daten, unsigned long an, unsigned short lfdNr, const TMonatJahr& monat) {
  unsigned long nr = an;
  unsigned short lfd = lfdNr;
  // A chain of earlier records is short; the bound guards a payroll whose
  // chain loops.
  for (int schritt = 0; schritt < 100; ++schritt) {
    unsigned long vorNr = 0;
    unsigned short vorLfd = 0;
    if (daten.GetPrevAN(nr, lfd, vorNr, vorLfd) != 0 || vorNr == 0) return false;
    const unsigned long key = TZMVFormularSet::GetKey(vorNr, vorLfd);
    const PtDate eintritt = Lohndatum(daten, key, "Eintritt");
    const PtDate austritt = Lohndatum(daten, key, "Austritt");
    if (austritt.IsDate() && TMonatJahr(eintritt) <= monat && monat <= TMonatJahr(austritt)) {
      Eintrittsregel(eintritt, monat);
      return true;
    }
    if (austritt.IsDate() && TMonatJahr(austritt) < monat) return false;
    nr = vorNr;
    lfd = vorLfd;
  }
  return false;
}

}  // namespace

int ZMVNeuDlg::WaehleEELZeitraum(TZMVProject* projekt, TZMVFormular* formular, long formularId,
                                 const PtDate& beschMonat) {
  if (!IsEELFormular(formularId)) return 0;
  const long gruppe = formularId / 100;
  TRef<ZMVData> halter;
  if (!projekt || projekt->GetZMVData(halter.Out()) != 0 || !halter) return 0;
  ZMVData* daten = halter.Get();
  if (!formular) {
    m_bFehlzeitMerken = false;
    return 1;
  }
  unsigned long an = 0;
  unsigned short lfdNr = 0;
  if (formular->GetAN(0, an) != 0) an = 0;
  if (formular->GetANLfdNr(lfdNr, 0) != 0) lfdNr = 0;
  const unsigned long key = TZMVFormularSet::GetKey(an, lfdNr);
  const auto nurHinweis = [&](const TMonatJahr& monat) {
    // Without an earlier employment the payroll has no values of the month.
    if (!Lohndatum(*daten, key, "Betriebzugeh").IsDate() || !FruehereBeschaeftigung(*daten, an, lfdNr, monat))
      AfxMessageBox(PtString("Für den gewählten Bescheinigungsmonat sind keine Daten vorhanden."));
  };

  PtDate eintritt = Lohndatum(*daten, key, "Eintritt");
  if (beschMonat.IsDate()) {
    const TMonatJahr monat(beschMonat);
    if (eintritt.IsDate() && TMonatJahr(eintritt) == monat)
      Eintrittsregel(eintritt, monat);
    else if (eintritt.IsDate() && TMonatJahr(eintritt) > monat)
      nurHinweis(monat);
  }
  // The period and absence dialogs are not there yet: the certificate month
  // given stands for the month chosen in them; without one no period is
  // set.
  if (!beschMonat.IsDate()) return 0;
  PtDate m = beschMonat;
  eintritt = Lohndatum(*daten, key, "Eintritt");
  const TMonatJahr monat(m);
  if (eintritt.IsDate() && TMonatJahr(eintritt) == monat) {
    Eintrittsregel(eintritt, monat);
  } else if (eintritt.IsDate() && TMonatJahr(eintritt) > monat) {
    if (gruppe == 1202 || gruppe == 1223) {
      // A monthly certificate of a month before the entry is not made.
      m_bFehlzeitMerken = false;
      return 1;
    }
    if (!Lohndatum(*daten, key, "Betriebzugeh").IsDate() || !FruehereBeschaeftigung(*daten, an, lfdNr, monat)) {
      const long eigene = static_cast<long>(formular->GetFormularID() / 100);
      if (eigene != 1741 && eigene != 1742)
        AfxMessageBox(PtString("Für den gewählten Bescheinigungsmonat sind keine Daten vorhanden. Der "
                               "Bescheinigungsmonat wird auf den Eintrittsmonat des Arbeitnehmers gesetzt."));
      m = eintritt;
    }
  }
  if (an > 0) daten->InitANVector(an, lfdNr, TMonatJahr(m));
  unsigned long zeitraum = 0;
  // A form without a period kind covers its certificate month.
  if (formular->GetZeitraum(zeitraum) != 0 || zeitraum == 0) zeitraum = 1;
  PtDate von = (TMonatJahr(m) - static_cast<int>(zeitraum) + 1).GetDate();
  PtDate bis = m;
  m_bFehlzeitMerken = true;
  return formular->SetPeriode(von, bis) == 0 ? 0 : 1;
}

int ZMVNeuDlg::ErstelleFormular(TZMVFormularSet* set, long formularId, const PtString& formName, TMandant* mandant,
                                int zeitraum, TZMVProject* projekt, unsigned long an, unsigned short lfdNr,
                                const PtString& name, const PtString& vorname, const PtDate& von, const PtDate& bis,
                                const PtDate& beschMonat, const PtDate& lArbTag, const PtDate& fehlzBeginn,
                                int katalogjahr, const PtString& kategorie, const PtString& fehlzeitId,
                                const PtDate& abrMonat, const PtDate& fehlzEnde) {
  if (!set) return -1;
  if (!mandant) return -2;
  if (an == 0) return -3;
  m_nJahr = katalogjahr;
  m_sKategorie = kategorie;
  if (set->IsMeldungErstellt(formularId, bis, an)) {
    AfxMessageBox(PtString("Für den von Ihnen ausgewählten Mitarbeiter wurde für den Zeitraum bereits eine \"") +
                  formName + "\" erstellt!");
    return -3;
  }
  // The new form and its employee are stored in one unit: a form that is
  // given up (no right, no period) or a process that ends in between leaves
  // nothing behind.
  PtStoreUnit einheit(mandant->GetBase());
  if (einheit.Begun() != 0) {
    MeldeErstellungsfehler();
    return -3;
  }
  TRef<TZMVFormular> formular;
  if (set->CreateFormular(formular.Out(), formularId, fehlzeitId, fehlzBeginn, abrMonat, lArbTag, fehlzEnde) != 0 ||
      !formular) {
    MeldeErstellungsfehler();
    return -3;
  }
  if (!HatKategorieRecht(KategorieVon(formularId, formular.Get(), mandant))) {
    VerwirfNeuesFormular(formular.Get());
    AfxMessageBox(PtString("Keine ausreichenden Rechte vorhanden."));
    return -3;
  }
  if (formular->BeginUpdate() != 0) return -3;

  TPtrList ungeprueft;
  int ergebnis = 0;
  if (ZMVBasisDialog::IsANGeprueft(mandant, an, lfdNr, &ungeprueft) != 0) {
    const int rc = SchreibeArbeitnehmer(formular.Get(), an, lfdNr, name, vorname, von, bis, zeitraum, katalogjahr);
    if (rc != 0 || WaehleEELZeitraum(projekt, formular.Get(), formularId, beschMonat) != 0) {
      (void)formular->CommitUpdate(1);
      VerwirfNeuesFormular(formular.Get());
      ergebnis = -3;
    }
  }
  if (ergebnis == 0 && (formular->CommitUpdate(0) != 0 || einheit.Commit() != 0)) ergebnis = -3;
  if (ergebnis == 0 && m_bFehlzeitMerken && projekt) {
    // The payroll's absence learns that its certificate was made. The
    // payroll finds the employee's record of the month by the number.
    TRef<ZMVData> daten;
    if (projekt->GetZMVData(daten.Out()) == 0 && daten)
      (void)daten->ReSetFormularId(PtString(static_cast<long>(an)), fehlzeitId, fehlzBeginn.ToString(), abrMonat);
  }
  if (ergebnis == 0 && OeffneFormularFenster(formularId, formular.Get(), mandant) != 0) ergebnis = -4;
  ZMVBasisDialog::MeldeUngepruefte(ungeprueft);
  return ergebnis;
}

ZMVBestandsManagerDlg::ZMVBestandsManagerDlg(CWnd* parent, TMandant* mandant, ZMVFunc* func)
    : ZMVBasisDialog(PtString("*FBESTAND.RRC"), parent), m_pMandant(mandant), m_pFunc(func) {
  if (m_pMandant) m_pMandant->Remember();
}

ZMVBestandsManagerDlg::~ZMVBestandsManagerDlg() {
  if (m_pMandant) m_pMandant->Forget();
}
