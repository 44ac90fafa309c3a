#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bbase/zmvfunc.h"
#include "dialogs/zmventgeltzeitrdlg.h"
#include "dialogs/zmvneudlg.h"
#include "dialogs/zmvsammelerstellungdialog.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "objdb/ptbase.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "support/demodaten.h"
#include "support/testsupport.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "basis/zmvbefehle.h"
#include "vakit/ergebnis.h"

namespace {

using testsupport::UzmvUmgebung;
using mfc::DialogAntwort;

// The user chooses an entry of a list as the dialog sees it.
void Waehle(CDialog& d, UINT liste, const char* text) {
  auto& dlg = static_cast<ZMVNeuDlg&>(d);
  for (int i = 0; i < dlg.GetCount(liste); ++i)
    if (dlg.GetLBText(liste, i) == text) {
      dlg.SetCurSel(liste, i);
      dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(CBN_SELCHANGE) << 16) | liste, 0);
      return;
    }
  ADD_FAILURE() << "no entry " << text;
}

std::vector<std::string> Eintraege(CDialog& d, UINT liste) {
  auto& dlg = static_cast<ZMVNeuDlg&>(d);
  std::vector<std::string> out;
  for (int i = 0; i < dlg.GetCount(liste); ++i) out.push_back(dlg.GetLBText(liste, i).Utf8());
  return out;
}

// The texts of the form grid below its header.
std::vector<std::string> Formulare(CDialog& d) {
  auto* liste = dynamic_cast<BGridCtrl*>(static_cast<ZMVNeuDlg&>(d).FindItem(ZMVNeuDlg::kListe));
  std::vector<std::string> out;
  if (!liste || !liste->GetDataLink()) return out;
  EXPECT_EQ(liste->GetDataLink()->GetValue(0, 1).Utf8(), "Bezeichnung");
  for (int r = 1; r < liste->GetDataLink()->GetRowCount(); ++r)
    out.push_back(liste->GetDataLink()->GetValue(r, 1).Utf8());
  return out;
}

// The user chooses the form of that name in the grid.
void WaehleFormular(CDialog& d, const std::string& name) {
  const std::vector<std::string> formulare = Formulare(d);
  auto it = std::find(formulare.begin(), formulare.end(), name);
  ASSERT_NE(it, formulare.end()) << name;
  dynamic_cast<BGridCtrl*>(static_cast<ZMVNeuDlg&>(d).FindItem(ZMVNeuDlg::kListe))->m_nAuswahl =
      static_cast<int>(it - formulare.begin()) + 1;
}

// The client's stored forms (without its master-data form).
std::vector<TRef<TZMVFormular>> Gespeichert(UzmvUmgebung& u, long formularId) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  PtString alle;
  EXPECT_EQ(set->Filter(0, alle), 0);
  std::vector<TRef<TZMVFormular>> out;
  for (long i = 0; i < set->GetNum(); ++i) {
    TRef<TObject> o;
    if (set->GetAt(o.Out(), i) != 0) continue;
    if (auto* f = dynamic_cast<TZMVFormular*>(o.Get()); f && static_cast<long>(f->GetFormularID()) == formularId) {
      f->Remember();
      out.emplace_back(f);
    }
  }
  return out;
}

// The payroll's reference of Eva Muster's absence to its certificate.
std::string Referenz(UzmvUmgebung& u) {
  PtStatement st(*u.Mandant()->GetBase(),
                 "SELECT wert FROM lohn_wert WHERE lohn_typ = 2 AND schluessel = 1 AND name = 'EELFormularID'");
  return st.Step() ? st.Text(0).Utf8() : std::string();
}

void EELRecht() {
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                  PtString("Lohn"), PtString("4003")),
            0);
}

TEST(NeuesFormular, YearsCategoriesAndFormsOfTheCatalogue) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  bool gesehen = false;
  mfc::Umgebung::Get().SetzeAntwort("ZMVNeuDlg", {IDCANCEL, {}, [&](CDialog& d) {
    gesehen = true;
    auto& dlg = static_cast<ZMVNeuDlg&>(d);
    EXPECT_EQ(dlg.GetWindowText().Utf8(), "Neues Formular erstellen");
    // The payroll forms' years newest first; the dialog starts on the
    // newest, with all its forms.
    EXPECT_EQ(Eintraege(d, ZMVNeuDlg::kJahr), (std::vector<std::string>{"2021", "2020", "2007", "2006"}));
    EXPECT_EQ(dlg.GetItemText(ZMVNeuDlg::kJahr).Utf8(), "2021");
    EXPECT_EQ(dlg.GetJahr(), 2021);
    EXPECT_EQ(dlg.GetItemText(ZMVNeuDlg::kKategorie).Utf8(), "Alle Formulare");
    EXPECT_TRUE(dlg.GetKategorie().IsEmpty());
    EXPECT_TRUE(dlg.FindItem(ZMVNeuDlg::kFreigabe)->IsWindowEnabled());
    EXPECT_TRUE(dlg.FindItem(ZMVNeuDlg::kSammel)->IsWindowVisible());  // payroll project and right

    // An older year lists its own categories and forms.
    Waehle(d, ZMVNeuDlg::kJahr, "2007");
    EXPECT_EQ(Eintraege(d, ZMVNeuDlg::kKategorie), (std::vector<std::string>{"Statistische Ämter", "Alle Formulare"}));
    EXPECT_EQ(Formulare(d), (std::vector<std::string>{"Verdiensterhebung 2007"}));

    // Another year starts again with all its forms, sorted by name; a
    // category chosen after it lists that year's forms of the category.
    Waehle(d, ZMVNeuDlg::kJahr, "2021");
    EXPECT_EQ(dlg.GetJahr(), 2021);
    EXPECT_EQ(Eintraege(d, ZMVNeuDlg::kKategorie).back(), "Alle Formulare");
    EXPECT_EQ(dlg.GetItemText(ZMVNeuDlg::kKategorie).Utf8(), "Alle Formulare");
    const std::vector<std::string> alle = Formulare(d);
    EXPECT_TRUE(std::is_sorted(alle.begin(), alle.end()));
    for (const char* name : {"Arbeitsbescheinigung", "Entgeltbescheinigung Krankengeld", "Mitgliedsbescheinigung",
                             "Vierteljährliche Verdiensterhebung"})
      EXPECT_NE(std::find(alle.begin(), alle.end(), name), alle.end()) << name;
    EXPECT_FALSE(dlg.FindItem(ZMVNeuDlg::kVorschlag)->IsWindowVisible());

    // The income certificates offer the proposal list; a category lists
    // its visible forms only.
    Waehle(d, ZMVNeuDlg::kKategorie, "EEL (Datenaustausch Entgeltersatzleistung)");
    EXPECT_EQ(dlg.GetKategorie().Utf8(), "EEL (Datenaustausch Entgeltersatzleistung)");
    EXPECT_EQ(Formulare(d), (std::vector<std::string>{"Entgeltbescheinigung Krankengeld",
                                                      "Entgeltbescheinigung Kinderpflege-Krankengeld"}));
    EXPECT_EQ(dlg.GetItemText(ZMVNeuDlg::kJahr).Utf8(), "2021");
    EXPECT_EQ(dlg.GetJahr(), 2021);
    EXPECT_TRUE(dlg.FindItem(ZMVNeuDlg::kVorschlag)->IsWindowVisible());
  }});
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), zmv::kBefehlNeu), 0);
  EXPECT_TRUE(gesehen);
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
}

TEST(NeuesFormular, OkCreatesTheChosenFormAndOpensIt) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  mfc::Umgebung::Get().SetzeAntwort("ZMVNeuDlg", {IDOK, {}, [](CDialog& d) {
    Waehle(d, ZMVNeuDlg::kJahr, "2021");
    Waehle(d, ZMVNeuDlg::kKategorie, "Sozialversicherungsträger");
    EXPECT_EQ(Formulare(d), (std::vector<std::string>{"Mitgliedsbescheinigung", "Versicherungsnachweis..."}));
    WaehleFormular(d, "Versicherungsnachweis...");
  }});
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), zmv::kBefehlNeu), 0);
  EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.back().result, IDOK);
  std::vector<TRef<TZMVFormular>> neu = Gespeichert(u, 101);
  ASSERT_EQ(neu.size(), 1u);
  PtString jahr;
  neu[0]->GetErstellungsJahr(jahr);
  EXPECT_EQ(jahr.Utf8(), "2021");
  ASSERT_EQ(u.App()->GetFensterListe().size(), 1u);
  CMDIChildWnd* fenster = u.App()->GetFensterListe()[0];
  EXPECT_TRUE(fenster->GetActiveView()->IsKindOf(RUNTIME_CLASS(ZMVFormular)));
  auto* doc = DynamicDowncast<ZMVDocument>(fenster->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetFormularId(), 101u);
  EXPECT_FALSE(doc->IsReadOnly());
  // Abandoned without a change, the new form would be deleted again.
  EXPECT_TRUE(doc->IsNeuesFormular());
}

// A clerk makes Lena Schulz's sick-pay certificate: the new-form dialog's
// collective creation, her row, and the absence dialog as it opens (its
// marked row). The certificate carries her absence's own dates and the
// month they lead to, and its window opens.
TEST(NeuesFormular, ASickPayCertificateTakesTheMarkedAbsence) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  EELRecht();
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVNeuDlg", {IDCANCEL, {}, [](CDialog& d) {
    Waehle(d, ZMVNeuDlg::kJahr, "2021");
    Waehle(d, ZMVNeuDlg::kKategorie, "EEL (Datenaustausch Entgeltersatzleistung)");
    WaehleFormular(d, "Entgeltbescheinigung Krankengeld");
    d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVNeuDlg::kSammel, 0);
  }});
  welt.SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [](CDialog& d) {
    auto* grid = static_cast<ZMVSammelErstellungDialog&>(d).GetGrid();
    for (int r = 1; r < grid->GetDataLink()->GetRowCount(); ++r)
      if (grid->GetDataLink()->GetValue(r, 1) == "12") grid->SelectRows({r});
  }});
  bool gefragt = false;
  welt.SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {}, [&](CDialog& d) {
    gefragt = true;
    auto& z = static_cast<ZMVENTGELT1ZeitrDlg&>(d);
    EXPECT_EQ(z.GetItemText(10360).Utf8(), "08.03.2021");
    EXPECT_EQ(z.GetItemText(10611).Utf8(), "05.03.2021");
    EXPECT_EQ(z.GetItemText(10612).Utf8(), "02.2021");
    EXPECT_TRUE(z.FindItem(IDOK)->IsWindowEnabled());
  }});
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), zmv::kBefehlNeu), 0);
  EXPECT_TRUE(gefragt);
  std::vector<TRef<TZMVFormular>> neu = Gespeichert(u, 110121);
  ASSERT_EQ(neu.size(), 1u) << ::testing::PrintToString(u.Meldungen());
  PtString art, grund, manuell;
  PtDate beginn, monat, lArbTag, ende, erstes, von, bis;
  neu[0]->GetFehlzeitDaten(art, beginn, monat, lArbTag, ende, grund, manuell, erstes);
  EXPECT_EQ(beginn, PtDate(8, 3, 2021));
  EXPECT_EQ(lArbTag, PtDate(5, 3, 2021));
  EXPECT_EQ(monat, PtDate(1, 2, 2021));
  ASSERT_EQ(neu[0]->GetPeriode(von, bis), 0);
  EXPECT_EQ(TMonatJahr(bis), TMonatJahr(2, 2021));
  EXPECT_EQ(u.App()->GetFensterListe().size(), 1u);
}

TEST(NeuesFormular, WithoutTheCreateRightNoFormIsLeftBehind) {
  UzmvUmgebung u;  // payroll right, but not the income certificates' 4003
  u.App()->SetMandant(&u.Satz());
  mfc::Umgebung::Get().SetzeAntwort("ZMVNeuDlg", {IDOK, {}, [](CDialog& d) {
    Waehle(d, ZMVNeuDlg::kJahr, "2021");
    // Through all forms: the category is found for the right.
    WaehleFormular(d, "Entgeltbescheinigung Krankengeld");
  }});
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), zmv::kBefehlNeu), 0);
  EXPECT_TRUE(Gespeichert(u, 110121).empty());
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  ASSERT_EQ(u.m_display.m_shown.size(), 1u);
  EXPECT_EQ(u.m_display.m_shown[0][0].text.Utf8(), "Keine ausreichenden Rechte vorhanden.");
}

TEST(NeuesFormular, TheClientsKindMustBeOneTheFormsEntryNames) {
  struct Fall {
    int typ;
    const char* kategorie;
    const char* form;
    long id;
    bool erstellt;
  } faelle[] = {
      {1, "Finanzamt", "Betriebseröffnungsbogen", 900, false},  // a company; the entry names persons
      {0, "Finanzamt", "Betriebseröffnungsbogen", 900, true},
      {1, "Alle Formulare", "Betriebseröffnungsbogen", 900, false},  // the tax office's entry holds
      {7, "Sozialversicherungsträger", "Mitgliedsbescheinigung", 100, true},  // no kind named: any client
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.form + std::string(" ") + std::to_string(f.typ));
    UzmvUmgebung u({"Lohn", "GST"});
    u.App()->SetMandant(&u.Satz());
    ASSERT_EQ(u.Mandant()->SetMandantTyp(f.typ), 0);
    mfc::Umgebung::Get().SetzeAntwort("ZMVNeuDlg", {IDOK, {}, [&](CDialog& d) {
      Waehle(d, ZMVNeuDlg::kJahr, "2021");
      Waehle(d, ZMVNeuDlg::kKategorie, f.kategorie);
      WaehleFormular(d, f.form);
    }});
    EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), zmv::kBefehlNeu), 0);
    EXPECT_EQ(Gespeichert(u, f.id).size(), f.erstellt ? 1u : 0u);
    const auto& boxen = mfc::Umgebung::Get().m_boxes;
    if (f.erstellt) {
      EXPECT_TRUE(boxen.empty());
      EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.back().result, IDOK);
    } else {
      // The dialog stays open: the user cancels it then.
      ASSERT_EQ(boxen.size(), 1u);
      EXPECT_EQ(boxen[0].caption.Utf8(), "Inkorrekter Mandantentyp");
      EXPECT_EQ(boxen[0].text.Utf8(),
                "Das gewünschte Formular steht für diesen Mandantentyp nicht zur Verfügung. Bitte ändern Sie ggf. "
                "den Mandantentyp.");
      EXPECT_EQ(boxen[0].type, MB_OK | MB_ICONEXCLAMATION);
      EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.back().result, IDCANCEL);
    }
  }
}

TEST(NeuesFormular, CertificateOfAnAbsenceFromALink) {
  UzmvUmgebung u;
  EELRecht();
  PtStringCSet link;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "LArbTag=12.03.2021",
                        "FehlzBeginn=15.03.2021", "FehlzEnde=10.04.2021", "PerNr=1", "LfdNr=0", "Name=Muster",
                        "Vorname=Eva", "sID=100001", "AbrMonat=01.04.2021"})
    link.Add(PtString(t));
  // The absence is not in the payroll: the user enters its last working day
  // (the absence begins the day after) and the certificate month.
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {{10611, PtString("14.03.2021")}, {10612, PtString("03.2021")}},
                                                            [](CDialog& d) {
                                                              auto& dlg = static_cast<ZMVENTGELT1ZeitrDlg&>(d);
                                                              EXPECT_EQ(dlg.GetLayout().Utf8(), "*ENTGELTBESCH010421.RRC");
                                                              EXPECT_EQ(dlg.GetItemText(10361).Utf8(), "15.03.2021");
                                                            }});
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  std::vector<TRef<TZMVFormular>> neu = Gespeichert(u, 110121);
  ASSERT_EQ(neu.size(), 1u) << ::testing::PrintToString(u.Meldungen());
  TZMVFormular* f = neu[0].Get();
  unsigned long an = 0;
  EXPECT_EQ(f->GetAN(0, an), 0);
  EXPECT_EQ(an, 1u);
  PtString text;
  f->GetName(text);
  EXPECT_EQ(text.Utf8(), "Muster");
  f->GetVorname(text);
  EXPECT_EQ(text.Utf8(), "Eva");
  f->GetErstellungsJahr(text);
  EXPECT_EQ(text.Utf8(), "2021");
  // One month of period: the certificate month.
  PtDate von, bis;
  EXPECT_EQ(f->GetPeriode(von, bis), 0);
  EXPECT_EQ(von, PtDate(1, 3, 2021));
  EXPECT_EQ(bis, PtDate(1, 3, 2021));
  PtString art, grund, manuell;
  PtDate beginn, monat, lArbTag, ende, erstes;
  f->GetFehlzeitDaten(art, beginn, monat, lArbTag, ende, grund, manuell, erstes);
  EXPECT_EQ(art.Utf8(), "100001");
  EXPECT_EQ(beginn, PtDate(15, 3, 2021));
  EXPECT_EQ(lArbTag, PtDate(14, 3, 2021));
  EXPECT_EQ(ende, PtDate(10, 4, 2021));
  ASSERT_EQ(u.App()->GetFensterListe().size(), 1u);
  EXPECT_EQ(DynamicDowncast<ZMVDocument>(u.App()->GetFensterListe()[0]->GetActiveDocument())->GetFormularId(),
            110121u);
  {
    // The payroll's absence of that id is marked with the certificate.
    PtStatement st(*u.Mandant()->GetBase(),
                   "SELECT wert FROM lohn_wert WHERE lohn_typ = 2 AND schluessel = 1 AND name = 'EELFormularID'");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Text(0).Utf8(), "15.03.2021");
  }

  // Without an employee number nothing is made and nothing said.
  PtStringCSet ohne;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "FehlzBeginn=15.03.2021"})
    ohne.Add(PtString(t));
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), ohne), 0);
  EXPECT_EQ(Gespeichert(u, 110121).size(), 1u);
  EXPECT_TRUE(u.m_display.m_shown.empty());

  // A creation that fails says why, and leaves nothing.
  PtBase::FailNextBeginUnits(1);
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  PtBase::FailNextBeginUnits(0);
  EXPECT_EQ(Gespeichert(u, 110121).size(), 1u);
  EXPECT_EQ(u.App()->GetFensterListe().size(), 1u);
  ASSERT_EQ(u.m_display.m_shown.size(), 1u);
  EXPECT_EQ(u.m_display.m_shown[0][0].mark, vakit::Mark::Error);
  EXPECT_EQ(u.m_display.m_shown[0][0].text.Utf8(), "Das Formular konnte nicht erstellt werden.");

  // The payroll's reference is written in the form's unit: a creation whose
  // unit cannot be committed leaves neither the form nor the reference; the
  // same creation committed leaves both.
  PtStringCSet spaeter;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "LArbTag=19.03.2021",
                        "FehlzBeginn=22.03.2021", "FehlzEnde=10.04.2021", "PerNr=1", "LfdNr=0", "Name=Muster",
                        "Vorname=Eva", "sID=100001", "AbrMonat=01.04.2021"})
    spaeter.Add(PtString(t));
  const auto zweiteFehlzeit = [&u, &spaeter] {
    mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg",
                                      {IDOK, {{10611, PtString("21.03.2021")}, {10612, PtString("03.2021")}}, {}});
    EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), spaeter), 0);
  };
  PtBase::FailNextCommits(1);
  zweiteFehlzeit();
  PtBase::FailNextCommits(0);
  EXPECT_EQ(Gespeichert(u, 110121).size(), 1u);
  EXPECT_EQ(Referenz(u), "15.03.2021");
  zweiteFehlzeit();
  EXPECT_EQ(Gespeichert(u, 110121).size(), 2u) << ::testing::PrintToString(u.Meldungen());
  EXPECT_EQ(Referenz(u), "22.03.2021");
}

// Another workstation numbering a form holds the project's lock: the
// creation gives its unit back and waits for the lock, as long as the
// workstation waits for another one (10 s of pauses unless set); when the
// lock stays held it says so, naming the client, and leaves nothing.
TEST(NeuesFormular, ACreationWaitsABoundedTimeForTheNumberingLockHeldElsewhere) {
  UzmvUmgebung u;
  EELRecht();
  PtStringCSet link;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "LArbTag=12.03.2021",
                        "FehlzBeginn=15.03.2021", "FehlzEnde=10.04.2021", "PerNr=1", "LfdNr=0", "Name=Muster",
                        "Vorname=Eva", "sID=100001", "AbrMonat=01.04.2021"})
    link.Add(PtString(t));
  const auto erstelle = [&] {
    mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg",
                                      {IDOK, {{10611, PtString("14.03.2021")}, {10612, PtString("03.2021")}}, {}});
    EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  };
  {
    testsupport::NummernSperreAnderswo sperre(u, 3);
    erstelle();
    EXPECT_EQ(sperre.m_nPausen, 3);
    EXPECT_EQ(Gespeichert(u, 110121).size(), 1u) << ::testing::PrintToString(u.Meldungen());
    EXPECT_TRUE(u.m_display.m_shown.empty());
  }

  link.Empty();
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "LArbTag=19.03.2021",
                        "FehlzBeginn=22.03.2021", "FehlzEnde=10.04.2021", "PerNr=1", "LfdNr=0", "Name=Muster",
                        "Vorname=Eva", "sID=100002", "AbrMonat=01.04.2021"})
    link.Add(PtString(t));
  testsupport::NummernSperreAnderswo sperre(u, 0);
  erstelle();
  EXPECT_EQ(sperre.m_nMs, PtBase::Wartezeit().count());
  EXPECT_EQ(Gespeichert(u, 110121).size(), 1u);
  ASSERT_EQ(u.m_display.m_shown.size(), 1u);
  ASSERT_EQ(u.m_display.m_shown[0].size(), 1u);
  EXPECT_EQ(u.m_display.m_shown[0][0].text.Utf8(),
            "Mandant 1001: ein anderer Arbeitsplatz legt gerade ein Formular an; nach 10 Sekunden Warten wurde das "
            "Formular nicht erstellt.");
}

// The payroll's link for Eva Muster's absence 100001, entered by hand in
// the period dialog (its first day and the certificate month).
PtStringCSet FehlzeitLink() {
  PtStringCSet link;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "LArbTag=12.03.2021",
                        "FehlzBeginn=15.03.2021", "FehlzEnde=10.04.2021", "PerNr=1", "LfdNr=0", "Name=Muster",
                        "Vorname=Eva", "sID=100001", "AbrMonat=01.04.2021"})
    link.Add(PtString(t));
  return link;
}

void BeantworteZeitraum(std::function<void(CDialog&)> aktion = {}) {
  mfc::Umgebung::Get().SetzeAntwort(
      "ZMVENTGELT1ZeitrDlg", {IDOK, {{10611, PtString("15.03.2021")}, {10612, PtString("03.2021")}}, std::move(aktion)});
}

// A count over the client's database.
long Zaehle(UzmvUmgebung& u, const char* sql) {
  PtStatement st(*u.Mandant()->GetBase(), sql);
  return st.Step() ? static_cast<long>(st.Int(0)) : -1;
}

// The marks of creations under way.
size_t Marken(UzmvUmgebung& u) {
  std::vector<ZmvFormularAnlage::Marke> marken;
  EXPECT_EQ(ZmvFormularAnlage::Alle(u.Mandant()->GetBase(), marken), 0);
  return marken.size();
}

// While the person answers the period dialog of a creation no unit is open:
// another workstation writes to the client at once (it would wait only a
// moment and fail).
TEST(NeuesFormular, AnotherWorkstationWritesToTheClientWhileTheCreationAsks) {
  UzmvUmgebung u;
  EELRecht();
  const auto vorher = PtBase::Wartezeit();
  PtBase::SetWartezeit(std::chrono::milliseconds(100));
  auto zweiter = u.ZweiterArbeitsplatz();
  PtBase::SetWartezeit(vorher);
  int geschrieben = -1;
  BeantworteZeitraum([&](CDialog&) {
    PtBase* dort = zweiter->GetMandantByNr(1001)->GetBase();
    PtStoreUnit einheit(dort);
    geschrieben = einheit.Begun();
    if (geschrieben == 0) geschrieben = dort->Exec("CREATE TABLE dort_geschrieben(x)");
    if (geschrieben == 0) geschrieben = einheit.Commit();
  });
  PtStringCSet link = FehlzeitLink();
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  EXPECT_EQ(geschrieben, 0);
  EXPECT_EQ(Gespeichert(u, 110121).size(), 1u) << ::testing::PrintToString(u.Meldungen());
}

// Each unit of the link's creation fails in turn, up to the first try that
// completes: every failed try leaves neither a form nor its employee-data
// form, no mark of a creation and the payroll's absence as it was; the one
// that completes leaves the form with all of them.
TEST(NeuesFormular, EachFailingUnitOfTheLinksCreationLeavesTheFormWholeOrNothing) {
  UzmvUmgebung u;
  EELRecht();
  const std::string referenzVorher = Referenz(u);
  const auto datenformulare = [&u] {
    return Zaehle(u, "SELECT count(*) FROM zmv_formular WHERE arbeitnehmer_id = 1000000002");
  };
  const size_t formulareVorher = Gespeichert(u, 110121).size();
  const long datenformulareVorher = datenformulare();
  int fehlschlaege = 0;
  for (int nach = 0;; ++nach) {
    SCOPED_TRACE(nach);
    ASSERT_LT(nach, 100);
    u.m_display.m_shown.clear();
    mfc::Umgebung::Get().m_boxes.clear();
    BeantworteZeitraum();
    PtStringCSet link = FehlzeitLink();
    PtBase::FailNextBeginUnits(1, nach);
    EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
    PtBase::FailNextBeginUnits(0);
    EXPECT_EQ(Marken(u), 0u) << ::testing::PrintToString(u.m_display.Lines()) << ::testing::PrintToString(u.Meldungen()) << (mfc::Umgebung::Get().m_boxes.empty() ? std::string() : mfc::Umgebung::Get().m_boxes[0].text.Utf8());
    if (Gespeichert(u, 110121).size() > formulareVorher) {
      EXPECT_EQ(Gespeichert(u, 110121).size(), formulareVorher + 1);
      EXPECT_EQ(datenformulare(), datenformulareVorher + 1);
      EXPECT_EQ(Referenz(u), "15.03.2021");
      break;
    }
    ++fehlschlaege;
    EXPECT_EQ(datenformulare(), datenformulareVorher);
    EXPECT_EQ(Referenz(u), referenzVorher);
    // The person was told.
    EXPECT_FALSE(u.m_display.m_shown.empty() && mfc::Umgebung::Get().m_boxes.empty());
  }
  // The number, the form, its employee, its data form, the period and the
  // completion each had their turn.
  EXPECT_GE(fehlschlaege, 6);
}

// The payroll refuses the absence's reference to the completed certificate:
// the completion fails as a whole (the check of a second run reads that
// reference), says so and leaves no form. An absence the payroll does not
// list has no reference to write: its certificate completes all the same.
TEST(NeuesFormular, AReferenceThePayrollRefusesFailsTheCompletion) {
  UzmvUmgebung u;
  EELRecht();
  const std::string referenzVorher = Referenz(u);
  const size_t vorher = Gespeichert(u, 110121).size();
  const auto datenformulare = [&u] {
    return Zaehle(u, "SELECT count(*) FROM zmv_formular WHERE arbeitnehmer_id = 1000000002");
  };
  const long datenformulareVorher = datenformulare();
  testsupport::VerweisVerweigert verweigert(u.Mandant());
  const auto erstelle = [&u](const char* fehlzeit) {
    u.m_display.m_shown.clear();
    mfc::Umgebung::Get().m_boxes.clear();
    BeantworteZeitraum();
    PtStringCSet link;
    for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "LArbTag=12.03.2021",
                          "FehlzBeginn=15.03.2021", "FehlzEnde=10.04.2021", "PerNr=1", "LfdNr=0", "Name=Muster",
                          "Vorname=Eva", "AbrMonat=01.04.2021"})
      link.Add(PtString(t));
    link.Add(PtString("sID=") + fehlzeit);
    EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  };

  erstelle("100001");
  EXPECT_EQ(Gespeichert(u, 110121).size(), vorher);
  EXPECT_EQ(datenformulare(), datenformulareVorher);
  EXPECT_EQ(Marken(u), 0u);
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  EXPECT_EQ(Referenz(u), referenzVorher);
  ASSERT_EQ(u.m_display.m_shown.size(), 1u);
  ASSERT_EQ(u.m_display.m_shown[0].size(), 1u);
  EXPECT_EQ(u.m_display.m_shown[0][0].mark, vakit::Mark::Error);
  EXPECT_EQ(u.m_display.m_shown[0][0].text.Utf8(), "Das Formular konnte nicht erstellt werden.");

  erstelle("999999");
  EXPECT_EQ(Gespeichert(u, 110121).size(), vorher + 1) << ::testing::PrintToString(u.Meldungen());
  EXPECT_EQ(Marken(u), 0u);
  EXPECT_EQ(u.App()->GetFensterListe().size(), 1u);
  EXPECT_EQ(Referenz(u), referenzVorher);
  EXPECT_TRUE(u.m_display.m_shown.empty());
}

// A run that ends while the person answers the period dialog leaves the new
// form marked: the client's next opening removes it with its employee-data
// form. A form whose creator still asks stays to it.
TEST(NeuesFormular, AFormLeftByARunThatEndedWhileAskingGoesAtTheNextOpening) {
  UzmvUmgebung u;
  EELRecht();
  const auto erstelle = [](RQManager& arbeitsplatz, NeueAnlage*& anlage, TRef<TZMVFormularSet>& set) {
    TMandant* mandant = arbeitsplatz.GetMandantByNr(1001);
    TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
    set.Reset(new TZMVFormularSet(projekt->GetManager()));
    anlage = new NeueAnlage(set.Get(), mandant);
    return anlage->Beginne(
        [&](TRef<TZMVFormular>& f) {
          return set->CreateFormular(f.Out(), 110121, PtString("100001"), PtDate(15, 3, 2021), PtDate(1, 4, 2021),
                                     PtDate(14, 3, 2021), PtDate(10, 4, 2021));
        },
        [&](TZMVFormular& f) {
          TRef<TZMVFormular> daten;
          return set->GetANDatenFormular(&f, 1, TZMVFormularSet::eANDatenDialog2, daten.Out(), true);
        });
  };
  const auto formulare = [&u] {
    return Zaehle(u, "SELECT count(*) FROM zmv_formular WHERE arbeitnehmer_id IN (110121, 1000000002)");
  };
  vakit::Verwirf(Gespeichert(u, 110121), "read only so that the stored forms' tables are there");
  const long vorher = formulare();
  const auto oeffneAnderswo = [&u] {
    auto platz = u.ZweiterArbeitsplatz();
    testsupport::AktuellerArbeitsplatz dort(*platz);
    TRef<TZMVProject> projekt = TZMVProject::VonMandant(platz->GetMandantByNr(1001));
    ASSERT_TRUE(projekt);
    EXPECT_NE(projekt->GetManager(), nullptr);
  };

  // The run ends (as killed) while the person is asked.
  const int rc = testsupport::ImEigenenProzess([&] {
    auto platz = u.ZweiterArbeitsplatz();
    testsupport::AktuellerArbeitsplatz dort(*platz);
    NeueAnlage* anlage = nullptr;
    TRef<TZMVFormularSet> set;
    if (erstelle(*platz, anlage, set) != 0) return 1;
    ::_exit(0);
  });
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(formulare(), vorher + 2);
  EXPECT_EQ(Marken(u), 2u);
  oeffneAnderswo();
  EXPECT_EQ(formulare(), vorher);
  EXPECT_EQ(Marken(u), 0u);

  // The creator still asks: the form stays until it gives it up.
  NeueAnlage* anlage = nullptr;
  TRef<TZMVFormularSet> set;
  ASSERT_EQ(erstelle(u.Demo().Arbeitsplatz(), anlage, set), 0);
  std::unique_ptr<NeueAnlage> halter(anlage);
  oeffneAnderswo();
  EXPECT_EQ(formulare(), vorher + 2);
  halter->Verwirf();
  EXPECT_EQ(formulare(), vorher);
  EXPECT_EQ(Marken(u), 0u);
}

// The check for a certificate made before cannot read the message orders of
// the employee's form without a period (the period the link gives): the
// creation is refused with one message before anything is asked or stored.
TEST(NeuesFormular, ACreationIsRefusedWhenTheCheckForAMadeCertificateFails) {
  UzmvUmgebung u;
  EELRecht();
  {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
    TRef<TZMVFormular> f;
    ASSERT_EQ(set->CreateFormular(f.Out(), 110121, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                  PtDate::Null()),
              0);
    ASSERT_EQ(f->BeginUpdate(), 0);
    ASSERT_EQ(f->SetANNr(0, 1), 0);
    ASSERT_EQ(f->CommitUpdate(0), 0);
  }
  PtStringCSet link;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "LArbTag=12.03.2021",
                        "FehlzBeginn=15.03.2021", "FehlzEnde=10.04.2021", "PerNr=1", "LfdNr=0", "Name=Muster",
                        "Vorname=Eva", "sID=100001", "AbrMonat=01.04.2021"})
    link.Add(PtString(t));
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {{10611, PtString("14.03.2021")}, {10612, PtString("03.2021")}}, {}});
  ASSERT_EQ(PtStatement(*u.Mandant()->GetBase(), "ALTER TABLE verarb_auftrag_attr RENAME TO attr_weg").Run(), 0);
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  ASSERT_EQ(welt.m_boxes.size(), 1u) << ::testing::PrintToString(u.Meldungen());
  EXPECT_EQ(welt.m_boxes[0].text.Utf8(),
            "Es konnte nicht geprüft werden, ob für den von Ihnen ausgewählten Mitarbeiter für den Zeitraum bereits "
            "eine \"Entgeltbescheinigung Krankengeld\" erstellt wurde. Es wurde keine erstellt.");
  EXPECT_TRUE(u.m_display.m_shown.empty()) << ::testing::PrintToString(u.Meldungen());
  EXPECT_TRUE(welt.m_dialoge.empty());  // no period asked
  EXPECT_EQ(Gespeichert(u, 110121).size(), 1u);
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
}

TEST(NeuesFormular, TheCertificateMonthIsCheckedAgainstTheEmployeesEntry) {
  struct Fall {
    const char* eintritt;
    std::vector<std::string> boxen;
    PtDate von, bis;
  } faelle[] = {
      {"01.01.2020", {}, PtDate(1, 3, 2021), PtDate(1, 3, 2021)},
      // Entered in the certificate month after its 1st: said when asked and
      // when the period is set.
      {"15.03.2021", {"A", "A"}, PtDate(1, 3, 2021), PtDate(1, 3, 2021)},
      // Entered later, without an earlier employment: the month becomes the
      // entry.
      {"10.05.2021", {"B", "C"}, PtDate(1, 5, 2021), PtDate(10, 5, 2021)},
  };
  const std::map<std::string, std::string> texte = {
      {"A", "Beim Bescheinigungsmonat handelt es sich um den Eintrittsmonat des Arbeitnehmers. Abrechnungswerte "
            "können u.U. nicht korrekt ermittelt werden."},
      {"B", "Für den gewählten Bescheinigungsmonat sind keine Daten vorhanden."},
      {"C", "Für den gewählten Bescheinigungsmonat sind keine Daten vorhanden. Der Bescheinigungsmonat wird auf den "
            "Eintrittsmonat des Arbeitnehmers gesetzt."}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.eintritt);
    UzmvUmgebung u;
    EELRecht();
    PtStatement st(*u.Mandant()->GetBase(), "UPDATE lohn_arbeitnehmer SET eintritt = ? WHERE nr = 1");
    st.BindAll(std::string(f.eintritt));
    ASSERT_EQ(st.Run(), 0);
    PtStringCSet link;
    for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "FehlzBeginn=15.03.2021", "PerNr=1"})
      link.Add(PtString(t));
    mfc::Umgebung::Get().SetzeAntwort(
        "ZMVENTGELT1ZeitrDlg", {IDOK, {{10611, PtString("14.03.2021")}, {10612, PtString("03.2021")}}, nullptr});
    EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
    std::vector<std::string> boxen;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) boxen.push_back(b.text.Utf8());
    std::vector<std::string> erwartet;
    for (const std::string& k : f.boxen) erwartet.push_back(texte.at(k));
    EXPECT_EQ(boxen, erwartet);
    std::vector<TRef<TZMVFormular>> neu = Gespeichert(u, 110121);
    ASSERT_EQ(neu.size(), 1u);
    PtDate von, bis;
    EXPECT_EQ(neu[0]->GetPeriode(von, bis), 0);
    EXPECT_EQ(von, f.von);
    EXPECT_EQ(bis, f.bis);
  }
}

// The employee's entry cannot be read from the payroll: it is no entry at
// all (which would skip the entry's rules), the creation ends with the one
// line naming it, before the period is asked, and nothing is made.
TEST(NeuesFormular, AnEntryThePayrollCannotReadEndsTheCreationWithItsLine) {
  UzmvUmgebung u;
  EELRecht();
  ASSERT_EQ(PtStatement(*u.Mandant()->GetBase(),
                        "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) "
                        "VALUES (2, 1, 'Eintritt', 1, '', '', 2, '01.01.2015')")
                .Run(),
            0);
  testsupport::LohnLesenScheitert unlesbar(u.Mandant(), "Eintritt", 1);
  PtStringCSet link;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "FehlzBeginn=15.03.2021", "PerNr=1"})
    link.Add(PtString(t));
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVENTGELT1ZeitrDlg",
                    {IDOK, {{10611, PtString("14.03.2021")}, {10612, PtString("03.2021")}}, nullptr});
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  std::vector<std::string> boxen;
  for (const auto& b : welt.m_boxes) boxen.push_back(b.text.Utf8());
  EXPECT_EQ(boxen, (std::vector<std::string>{"Die Lohnabrechnung konnte nicht gelesen werden: der Wert „Eintritt“ des "
                                             "Arbeitnehmers ist nicht bekannt. Der Bescheinigungsmonat kann nicht "
                                             "geprüft werden; es wurde nichts übernommen."}))
      << ::testing::PrintToString(u.Meldungen());
  EXPECT_TRUE(welt.m_dialoge.empty());
  EXPECT_TRUE(Gespeichert(u, 110121).empty());
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
}

// The demo client's employees of the certificate-month cases, each sick
// from 08.03.2021: Lena Schulz (12) entered on 15.02.2021; Paul Fischer (13)
// came back on 01.02.2021 after an employment up to 31.01.2021.
TEST(NeuesFormular, TheCertificateMonthOfTheDemoEmployeesEntriesAndEarlierEmployments) {
  const std::map<std::string, std::string> texte = {
      {"A", "Beim Bescheinigungsmonat handelt es sich um den Eintrittsmonat des Arbeitnehmers. Abrechnungswerte "
            "können u.U. nicht korrekt ermittelt werden."},
      {"B", "Für den gewählten Bescheinigungsmonat sind keine Daten vorhanden."},
      {"C", "Für den gewählten Bescheinigungsmonat sind keine Daten vorhanden. Der Bescheinigungsmonat wird auf den "
            "Eintrittsmonat des Arbeitnehmers gesetzt."},
      {"D", "Die Lohnabrechnung konnte nicht gelesen werden: ob eine frühere Beschäftigung des Arbeitnehmers den "
            "Bescheinigungsmonat umfasst, ist nicht bekannt. Der Bescheinigungsmonat bleibt, wie er gewählt wurde."}};
  struct Fall {
    const char* name;
    const char* formNr;
    long formularId;
    const char* perNr;
    const char* lfdNr;
    const char* beschMonat;  // of the link and the dialog's month
    const char* dialog;
    std::vector<std::string> boxen;
    PtDate von, bis;
    bool frueherUnlesbar = false;  // the earlier employment's record fails as a database read fails
  } faelle[] = {
      // Entered on the 15th of the certificate month: said when asked and
      // when the period is set.
      {"entry on the 15th", "1101", 110121, "12", "0", "02.2021", "ZMVENTGELT1ZeitrDlg", {"A", "A"},
       PtDate(1, 2, 2021), PtDate(1, 2, 2021)},
      // The earlier employment covers January: nothing said, January kept.
      {"earlier employment", "1101", 110121, "13", "1", "01.2021", "ZMVENTGELT1ZeitrDlg", {}, PtDate(1, 1, 2021),
       PtDate(1, 1, 2021)},
      // Whether one covers January cannot be read: said once, January kept.
      {"earlier employment unreadable", "1101", 110121, "13", "1", "01.2021", "ZMVENTGELT1ZeitrDlg", {"D"},
       PtDate(1, 1, 2021), PtDate(1, 1, 2021), true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    UzmvUmgebung u;
    EELRecht();
    if (f.frueherUnlesbar) {
      ASSERT_EQ(u.Mandant()->GetBase()->Exec(
                    "ALTER TABLE lohn_arbeitnehmer RENAME TO lohn_arbeitnehmer_echt; CREATE VIEW lohn_arbeitnehmer AS "
                    "SELECT * FROM lohn_arbeitnehmer_echt WHERE NOT (nr = 13 AND lfd = 0) OR "
                    "abs(nr * 0 - 9223372036854775807 - 1) IS NULL"),
                0);
    }
    PtStringCSet link;
    for (const char* t : {"Action=X", "FehlzBeginn=01.03.2021", "FehlzEnde=05.03.2021", "LArbTag=26.02.2021"})
      link.Add(PtString(t));
    link.Add(PtString("FormId=") + f.formNr);
    link.Add(PtString("PerNr=") + f.perNr);
    link.Add(PtString("LfdNr=") + f.lfdNr);
    link.Add(PtString("BeschMonat=01.") + f.beschMonat);
    mfc::Umgebung::Get().SetzeAntwort(
        f.dialog, {IDOK,
                   {{10611, PtString("26.02.2021")}, {10621, PtString("26.02.2021")}, {10612, PtString(f.beschMonat)}},
                   nullptr});
    EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
    ASSERT_EQ(mfc::Umgebung::Get().m_dialoge.size(), 1u) << ::testing::PrintToString(u.Meldungen());
    EXPECT_EQ(mfc::Umgebung::Get().m_dialoge[0].klasse, f.dialog);
    std::vector<std::string> boxen;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) boxen.push_back(b.text.Utf8());
    std::vector<std::string> erwartet;
    for (const std::string& k : f.boxen) erwartet.push_back(texte.at(k));
    EXPECT_EQ(boxen, erwartet);
    std::vector<TRef<TZMVFormular>> neu = Gespeichert(u, f.formularId);
    ASSERT_EQ(neu.size(), 1u) << ::testing::PrintToString(u.Meldungen());
    PtDate von, bis;
    EXPECT_EQ(neu[0]->GetPeriode(von, bis), 0);
    EXPECT_EQ(von, f.von);
    EXPECT_EQ(bis, f.bis);
  }
}

// The period choice called as the creation calls it, with the process-wide
// number of months and split flag a link sets: a sick child's certificate
// asks its absence unless it is the second month of a split absence, which
// takes the month it is given; a month before the entry gives a sick
// child's certificate up, and a request takes the entry month unannounced.
TEST(NeuesFormular, ThePeriodChoiceByMonthsSplitFlagAndEntry) {
  struct Fall {
    const char* name;
    long formularId;
    unsigned long an;  // Anna Schmidt (1) entered 2015, Lena Schulz (12) on 15.02.2021
    PtDate beschMonat;
    int monate;
    bool geteilt;
    const char* dialog;  // answered with OK, or nullptr: not shown
    bool aufgeben;
    std::vector<std::string> boxen;
    PtDate von, bis;  // the period set, null: none
  };
  const PtDate n = PtDate::Null(), mai(1, 5, 2021);
  const std::string b = "Für den gewählten Bescheinigungsmonat sind keine Daten vorhanden.";
  const Fall faelle[] = {
      // Cancelled, the shown dialog gives the form up.
      {"two months", 120221, 1, mai, 2, false, "ZMVENTGELT2ZeitrDlg", true, {}, n, n},
      {"two months, split", 120221, 1, mai, 2, true, "ZMVENTGELT2ZeitrDlg", true, {}, n, n},
      {"one month", 120221, 1, mai, 1, false, "ZMVENTGELT2ZeitrDlg", true, {}, n, n},
      // A period kind of three months: March to the May date.
      {"second month of a split absence", 120221, 1, mai, 1, true, nullptr, false, {}, PtDate(1, 3, 2021), mai},
      // Said when asked only; no period.
      {"sick child before the entry", 120221, 12, PtDate(1, 1, 2021), 1, true, nullptr, true, {b}, n, n},
      // The data form's January, without an earlier employment: the entry,
      // without telling.
      {"request before the entry", 174121, 12, n, 1, false, "ZMVENTGELT4ZeitrDlg", false, {}, PtDate(1, 2, 2021),
       PtDate(15, 2, 2021)},
  };
  const int monate = ZMVFunc::GetAnzMonate();
  const bool geteilt = ZMVFunc::IsZweigeteilteFehlzeit();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    UzmvUmgebung u;
    TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
    TRef<TZMVFormular> form;
    ASSERT_EQ(set->CreateFormular(form.Out(), f.formularId, PtString(), n, n, n, n), 0);
    ASSERT_EQ(form->BeginUpdate(), 0);
    ASSERT_EQ(form->SetANNr(0, f.an), 0);
    // The first month's dialog made the employee data form; a request's
    // holds January. The sick child's form covers three months.
    const bool anforderung = f.formularId / 100 == 1741;
    if (!anforderung) {
      ASSERT_EQ(form->SetZeitraum(3), 0);
    }
    TRef<TZMVFormular> datenformular;
    ASSERT_EQ(set->GetANDatenFormular(form.Get(), f.an,
                                      anforderung ? TZMVFormularSet::eANDatenDialog5 : TZMVFormularSet::eANDatenDialog3,
                                      datenformular.Out(), true),
              0);
    if (anforderung) {
      datenformular->SetTZMVFormDialogDaten(10612, PtDate(1, 1, 2021));
      ASSERT_EQ(datenformular->WriteTZMVFormDialogDaten(), 0);
    }
    ZMVFunc::SetAnzMonate(f.monate);
    ZMVFunc::SetZweigeteilteFehlzeit(f.geteilt);
    auto& welt = mfc::Umgebung::Get();
    welt.SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDCANCEL, {}, nullptr});
    welt.SetzeAntwort("ZMVENTGELT4ZeitrDlg", {IDOK, {}, [](CDialog& d) {
                        static_cast<ZMVENTGELT4ZeitrDlg&>(d).SetCheck(16501, 1);
                        d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | 16501, 0);
                      }});
    ZMVNeuDlg neu(nullptr, u.Mandant());
    const bool aufgeben = neu.WaehleEELZeitraum(u.Projekt(), u.Mandant(), set.Get(), form.Get(), f.an, f.formularId,
                                                false, f.beschMonat, PtDate(30, 4, 2021), PtDate(3, 5, 2021), false);
    ZMVFunc::SetAnzMonate(monate);
    ZMVFunc::SetZweigeteilteFehlzeit(geteilt);
    ASSERT_EQ(welt.m_dialoge.size(), f.dialog ? 1u : 0u);
    if (f.dialog) {
      EXPECT_EQ(welt.m_dialoge[0].klasse, f.dialog);
    }
    EXPECT_EQ(aufgeben, f.aufgeben);
    std::vector<std::string> boxen;
    for (const auto& box : welt.m_boxes) boxen.push_back(box.text.Utf8());
    EXPECT_EQ(boxen, f.boxen);
    PtDate von = n, bis = n;
    vakit::Verwirf(form->GetPeriode(von, bis), "a form without its period leaves the null dates expected");
    EXPECT_EQ(von, f.von);
    EXPECT_EQ(bis, f.bis);
    vakit::Verwirf(form->CommitUpdate(1), "the test's form goes with its environment");
  }
}

TEST(NeuesFormular, AnAbsenceOverTwoMonthsGivesOneMonthlyCertificateEach) {
  UzmvUmgebung u;
  EELRecht();
  auto link = [](const char* beginn) {
    PtStringCSet p;
    for (const char* t : {"Action=X", "FormId=1202", "BeschMonat=01.03.2021", "FehlzEnde=10.04.2021", "PerNr=1"})
      p.Add(PtString(t));
    p.Add(PtString("FehlzBeginn=") + beginn);
    return p;
  };
  PtStringCSet zweiMonate = link("15.03.2021");
  const int monate = ZMVFunc::GetAnzMonate();
  // Both months are settled.
  PtStatement abgerechnet(*u.Mandant()->GetBase(),
                          "UPDATE lohn_wert SET wert = '01.04.2021' WHERE name = 'AbrMonatLast' AND schluessel = 1");
  ASSERT_EQ(abgerechnet.Run(), 0);
  // The dialog asks the first month only; the second follows it.
  const DialogAntwort monat{IDOK, {{10621, PtString("14.03.2021")}, {10612, PtString("03.2021")}}, nullptr};
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", monat);
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), zweiMonate), 0);
  std::vector<TRef<TZMVFormular>> neu = Gespeichert(u, 120221);
  ASSERT_EQ(neu.size(), 2u) << ::testing::PrintToString(u.Meldungen());
  const std::pair<PtDate, PtDate> teile[] = {{PtDate(15, 3, 2021), PtDate(31, 3, 2021)},
                                             {PtDate(1, 4, 2021), PtDate(10, 4, 2021)}};
  for (size_t i = 0; i < 2; ++i) {
    PtString art, grund, manuell;
    PtDate beginn, monat, lArbTag, ende, erstes;
    neu[i]->GetFehlzeitDaten(art, beginn, monat, lArbTag, ende, grund, manuell, erstes);
    EXPECT_EQ(beginn, teile[i].first) << i;
    EXPECT_EQ(ende, teile[i].second) << i;
    // Each certificate is its own month's: the second is April's, not the
    // first month's again.
    PtDate von, bis;
    ASSERT_EQ(neu[i]->GetPeriode(von, bis), 0);
    EXPECT_EQ(TMonatJahr(bis), TMonatJahr(teile[i].first)) << i;
  }
  ASSERT_EQ(u.App()->GetFensterListe().size(), 2u);
  // Their windows name their months.
  for (size_t i = 0; i < 2; ++i) {
    auto* ansicht = DynamicDowncast<ZMVFormular>(u.App()->GetFensterListe()[i]->GetActiveView());
    ASSERT_NE(ansicht, nullptr);
    const std::string titel = ansicht->BaueTitel(PtString("S")).Utf8();
    EXPECT_NE(titel.find(std::string(i == 0 ? " - 3.2021" : " - 4.2021") + " [ID:120221]"), std::string::npos) << titel;
  }
  EXPECT_EQ(ZMVFunc::GetAnzMonate(), monate);  // the link's settings are gone

  // A monthly certificate of a month before the employee's entry is not
  // made, and the second month is not tried. The month is the payroll's
  // last settled one, April.
  PtStatement st(*u.Mandant()->GetBase(), "UPDATE lohn_arbeitnehmer SET eintritt = '01.05.2021' WHERE nr = 1");
  ASSERT_EQ(st.Run(), 0);
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", monat);
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), zweiMonate), 0);
  EXPECT_EQ(Gespeichert(u, 120221).size(), 2u);
  EXPECT_EQ(u.App()->GetFensterListe().size(), 2u);
}

// The sick child's link once more after both months' certificates were
// made: its period dialog names them and ends at once, as the person can
// choose no other absence there; nothing is made. An absence over more than
// two months is refused before anything is asked, in one line naming its
// months.
TEST(NeuesFormular, ARefusedSickChildsLinkNamesItsCertificatesAndEndsTheDialog) {
  UzmvUmgebung u;
  EELRecht();
  auto link = [](const char* beginn, const char* ende) {
    PtStringCSet p;
    for (const char* t : {"Action=X", "FormId=1202", "BeschMonat=01.03.2021", "PerNr=1", "sID=100001",
                          "AbrMonat=01.04.2021"})
      p.Add(PtString(t));
    p.Add(PtString("FehlzBeginn=") + beginn);
    p.Add(PtString("FehlzEnde=") + ende);
    return p;
  };
  PtStatement abgerechnet(*u.Mandant()->GetBase(),
                          "UPDATE lohn_wert SET wert = '01.04.2021' WHERE name = 'AbrMonatLast' AND schluessel = 1");
  ASSERT_EQ(abgerechnet.Run(), 0);
  auto& welt = mfc::Umgebung::Get();
  const DialogAntwort monat{IDOK, {{10621, PtString("14.03.2021")}, {10612, PtString("03.2021")}}, nullptr};
  welt.SetzeAntwort("ZMVENTGELT2ZeitrDlg", monat);
  PtStringCSet zweiMonate = link("15.03.2021", "10.04.2021");
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), zweiMonate), 0);
  ASSERT_EQ(Gespeichert(u, 120221).size(), 2u) << ::testing::PrintToString(u.Meldungen());

  bool beendet = false;
  int ergebnis = 0;
  welt.SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, monat.eingaben, [&](CDialog& d) {
                      d.SendMessage(WM_COMMAND, IDOK, 0);
                      beendet = d.IsEnded();
                      ergebnis = d.GetResult();
                    }});
  const size_t boxen = welt.m_boxes.size();
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), zweiMonate), 0);
  EXPECT_TRUE(beendet);
  EXPECT_EQ(ergebnis, IDCANCEL);
  ASSERT_EQ(welt.m_boxes.size(), boxen + 1);
  EXPECT_EQ(welt.m_boxes.back().text.Utf8(),
            std::string(kEELSchonAngelegt) +
                "\nVorhanden: „Entgeltbescheinigung Kinderpflege-Krankengeld“ vom 15.03.2021 bis 31.03.2021; "
                "„Entgeltbescheinigung Kinderpflege-Krankengeld“ vom 01.04.2021 bis 10.04.2021");
  EXPECT_EQ(Gespeichert(u, 120221).size(), 2u);
  EXPECT_EQ(u.App()->GetFensterListe().size(), 2u);

  const size_t dialoge = welt.m_dialoge.size();
  PtStringCSet dreiMonate = link("15.03.2021", "10.05.2021");
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), dreiMonate), 0);
  EXPECT_EQ(welt.m_dialoge.size(), dialoge);
  ASSERT_EQ(welt.m_boxes.size(), boxen + 2);
  EXPECT_EQ(welt.m_boxes.back().text.Utf8(),
            "Die Fehlzeit vom 15.03.2021 bis 10.05.2021 betrifft 3 Monate (03.2021 bis 05.2021); jeder Monat ist "
            "einzeln zu bescheinigen: Bitte legen Sie die Fehlzeit je Monat unter Personal | Fehlz. an.");
  EXPECT_EQ(Gespeichert(u, 120221).size(), 2u);
}

TEST(NeuesFormular, AnEmployeeWithoutConfirmedMasterDataGetsNoFormAndIsReported) {
  UzmvUmgebung u;
  EELRecht();
  PtStatement st(*u.Mandant()->GetBase(), "DELETE FROM lohn_wert WHERE name = 'AbrStatus' AND schluessel = 1");
  ASSERT_EQ(st.Run(), 0);
  PtStringCSet link;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "FehlzBeginn=15.03.2021", "PerNr=1"})
    link.Add(PtString(t));
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  // The employee is not evaluated: no form, no window.
  EXPECT_TRUE(Gespeichert(u, 110121).empty());
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  EXPECT_TRUE(mfc::Umgebung::Get().m_dialoge.empty());
  ASSERT_EQ(u.m_display.m_shown.size(), 1u);
  ASSERT_EQ(u.m_display.m_captions.size(), 1u);
  EXPECT_EQ(u.m_display.m_captions[0].Utf8(),
            "Die folgenden Arbeitnehmer haben keine geprüften\nPersonalstammdaten und wurden deshalb nicht "
            "ausgewertet:\n");
  ASSERT_EQ(u.m_display.m_shown[0].size(), 1u);
  EXPECT_EQ(u.m_display.m_shown[0][0].mark, vakit::Mark::Error);
  EXPECT_EQ(u.m_display.m_shown[0][0].text.Utf8().rfind("PersNr: 1 ", 0), 0u) << u.m_display.m_shown[0][0].text;
}

TEST(NeuesFormular, TheProposalListOfIncomeCertificates) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  auto& welt = mfc::Umgebung::Get();
  for (int antwort : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(antwort);
    welt.m_dialoge.clear();
    // The list ends with OK after a proposal was taken over.
    welt.SetzeAntwort("ZMVVorschlagslisteDlg",
                      {antwort, {}, [antwort](CDialog& d) {
                         if (antwort == IDOK) d.EndDialog(IDOK);
                       }});
    welt.SetzeAntwort("ZMVNeuDlg", {IDOK, {}, [](CDialog& d) {
      Waehle(d, ZMVNeuDlg::kJahr, "2021");
      Waehle(d, ZMVNeuDlg::kKategorie, "EEL (Datenaustausch Entgeltersatzleistung)");
      d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVNeuDlg::kVorschlag, 0);
    }});
    EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), zmv::kBefehlNeu), 0);
    ASSERT_EQ(welt.m_dialoge.size(), 2u);
    EXPECT_EQ(welt.m_dialoge[0].klasse, "ZMVVorschlagslisteDlg");
    EXPECT_EQ(welt.m_dialoge[0].titel.Utf8(), "Vorschlagsliste EEL");
    // A proposal taken over closes the new-form dialog unanswered; else the
    // user goes on and creates the chosen form.
    EXPECT_EQ(welt.m_dialoge[1].result, antwort == IDOK ? IDCANCEL : IDOK);
  }
}

}  // namespace
