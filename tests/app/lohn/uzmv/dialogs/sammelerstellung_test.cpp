#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bbase/zmvfunc.h"
#include "dialogs/zmvneudlg.h"
#include "dialogs/zmvsammelerstellungdialog.h"
#include "formspeicher/zmvformular.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "hostdienst/lohnprojekt.h"
#include "formzmv/tzmvformularset.h"
#include "instkonf/instkonf.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "basis/zmvbefehle.h"
#include "support/lohnattrappe.h"
#include "support/meldeauftraege.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

using testsupport::LohnAttrappe;
using testsupport::UzmvUmgebung;

// The cells of one column below the header, as the grid asks them.
std::vector<std::string> Spalte(ZMVSammelErstellungDialog& d, int spalte) {
  std::vector<std::string> out;
  const BGridLinkData* link = d.GetGrid()->GetDataLink();
  for (int r = 1; r < link->GetRowCount(); ++r) out.push_back(link->GetValue(r, spalte).Utf8());
  return out;
}

std::vector<std::string> Gewaehlt(const ZMVSammelErstellungDialog& d) {
  std::vector<std::string> out;
  for (void* p : d.GetAuswahl()) {
    const auto* z = static_cast<const ZMVArbeitnehmerZeile*>(p);
    out.push_back(std::to_string(z->m_nAN) + " " + z->m_sName.Utf8() + "|" + z->m_sVorname.Utf8());
  }
  return out;
}

std::vector<std::string> Boxen() {
  std::vector<std::string> out;
  for (const auto& b : mfc::Umgebung::Get().m_boxes) out.push_back(b.text.Utf8());
  return out;
}

void Sql(UzmvUmgebung& u, const char* sql) { ASSERT_EQ(PtStatement(*u.Mandant()->GetBase(), sql).Run(), 0) << sql; }

// A stored form of the demo client, locked for writing as an open window
// holds it.
TRef<TZMVFormular> Formular(UzmvUmgebung& u, long id) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  TRef<TZMVFormular> f;
  EXPECT_EQ(set->CreateFormular(f.Out(), id, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                PtDate::Null()),
            0);
  return f;
}

TEST(SammelAuswahl, TheListShowsThePayrollsEmployeesSortedAndSearched) {
  UzmvUmgebung u;
  ZMVSammelErstellungDialog dlg(&u.Hauptfenster(), u.Mandant(), 2021, 1, true, nullptr);
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDCANCEL, {}, [&](CDialog&) {
    EXPECT_EQ(dlg.GetWindowText().Utf8(), "Daten zuordnen (Arbeitnehmer)");
    const BGridLinkData* link = dlg.GetGrid()->GetDataLink();
    ASSERT_NE(link, nullptr);
    std::vector<std::string> kopf;
    for (int c = 1; c <= 5; ++c) kopf.push_back(link->GetValue(0, c).Utf8());
    EXPECT_EQ(kopf, (std::vector<std::string>{"Nr", "Bezeichnung", "Von", "Bis", "Austritt"}));
    EXPECT_EQ(dlg.GetGrid()->GetColWidth(2), 170);
    EXPECT_EQ(dlg.GetGrid()->GetSortMark(1), 1);
    EXPECT_EQ(Spalte(dlg, 1), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "11", "12", "13"}));
    // The period window ends on the employee's last settled month; the
    // exit with its day.
    EXPECT_EQ(link->GetValue(3, 3).Utf8(), "03.2021");
    EXPECT_EQ(link->GetValue(4, 4).Utf8(), "02.2021");
    EXPECT_EQ(link->GetValue(4, 5).Utf8(), "01.02.2021");
    EXPECT_EQ(link->GetValue(1, 5).Utf8(), "");
    EXPECT_TRUE(dlg.FindItem(IDOK)->IsWindowEnabled());
    EXPECT_FALSE(dlg.FindItem(ZMVSammelErstellungDialog::kMitZeitraum)->IsWindowVisible());

    // Column 2 descending sorts by name; column 3 turns the direction only.
    dlg.GetGrid()->KlickeKopf(2, true);
    EXPECT_EQ(dlg.GetNachName(), 1);
    EXPECT_EQ(dlg.GetRichtung(), 1);
    EXPECT_EQ(Spalte(dlg, 2).front(), "Öztürk, Elif");
    EXPECT_EQ(Spalte(dlg, 2).back(), "Becker, Thomas");
    dlg.GetGrid()->KlickeKopf(3, false);
    EXPECT_EQ(dlg.GetNachName(), 1);
    EXPECT_EQ(dlg.GetRichtung(), 0);
    EXPECT_EQ(Spalte(dlg, 2).front(), "Becker, Thomas");
    dlg.GetGrid()->KlickeKopf(1, true);
    EXPECT_EQ(dlg.GetNachName(), 0);
    EXPECT_EQ(Spalte(dlg, 1).front(), "13");

    // A search by a part of the name; Enter with the same text again does
    // not load anew.
    dlg.SetItemText(ZMVSammelErstellungDialog::kSuche, PtString("we"));
    EXPECT_EQ(dlg.MeldeItem(ZMVSammelErstellungDialog::kSuche, 13), 1);
    EXPECT_EQ(dlg.MeldeItem(ZMVSammelErstellungDialog::kSuche, 13), 0);
    EXPECT_EQ(Spalte(dlg, 2), (std::vector<std::string>{"Weber, Jürgen"}));
    // Nothing found: no rows, OK stays disabled also after a sort click.
    dlg.SetItemText(ZMVSammelErstellungDialog::kSuche, PtString("niemand"));
    EXPECT_TRUE(dlg.OnSuchen());
    EXPECT_EQ(dlg.GetZeilenAnzahl(), 0);
    dlg.GetGrid()->KlickeKopf(1, false);
    EXPECT_FALSE(dlg.FindItem(IDOK)->IsWindowEnabled());
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(SammelAuswahl, EmployeesWhoLeftAreHiddenByTheStoredSetting) {
  UzmvUmgebung u;
  ZMVSammelErstellungDialog dlg(&u.Hauptfenster(), u.Mandant(), 2021, 1, true, nullptr);
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDCANCEL, {}, [&](CDialog& d) {
    EXPECT_EQ(dlg.GetCheck(ZMVSammelErstellungDialog::kAusgeschiedene), 0);
    dlg.SetCheck(ZMVSammelErstellungDialog::kAusgeschiedene, 1);
    d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVSammelErstellungDialog::kAusgeschiedene, 0);
    // Thomas Becker left before the payroll month March 2021; who leaves
    // in March is still listed.
    EXPECT_EQ(Spalte(dlg, 1), (std::vector<std::string>{"1", "2", "3", "5", "6", "11", "12", "13"}));
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  PtString wert;
  EXPECT_NE(AGetLocalProfileSetting("ZMV", "EELAusblendenAusgeschiedeneAN", "", wert, "kestramdi.ini"), 0);
  EXPECT_EQ(wert.Utf8(), "1");
  // The next dialog starts with the setting.
  ZMVSammelErstellungDialog zweiter(&u.Hauptfenster(), u.Mandant(), 2021, 1, true, nullptr);
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDCANCEL, {}, [&](CDialog&) {
    EXPECT_EQ(zweiter.GetCheck(ZMVSammelErstellungDialog::kAusgeschiedene), 1);
    EXPECT_EQ(zweiter.GetZeilenAnzahl(), 8);
  }});
  EXPECT_EQ(zweiter.DoModal(), IDCANCEL);
}

TEST(SammelAuswahl, TheChoiceCollectsEveryMarkedRowOrOnlyTheFirstForAForm) {
  UzmvUmgebung u;
  ZMVSammelErstellungDialog mehrere(&u.Hauptfenster(), u.Mandant(), 2021, 3, true, nullptr);
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [&](CDialog&) {
    mehrere.GetGrid()->SelectRows({1, 3});
  }});
  EXPECT_EQ(mehrere.DoModal(), IDOK);
  EXPECT_EQ(Gewaehlt(mehrere), (std::vector<std::string>{"1 Schmidt|Anna", "3 Öztürk|Elif"}));
  // Three months up to the last settled one.
  const auto* erste = static_cast<const ZMVArbeitnehmerZeile*>(mehrere.GetAuswahl().GetAt(0));
  EXPECT_EQ(erste->m_von, PtDate(1, 1, 2021));
  EXPECT_EQ(erste->m_bis, PtDate(1, 3, 2021));

  // Nothing chosen: the dialog says so and stays open.
  ZMVSammelErstellungDialog leer(&u.Hauptfenster(), u.Mandant(), 2021, 1, true, nullptr);
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [&](CDialog&) {
    leer.GetGrid()->SelectRows({});
  }});
  EXPECT_EQ(leer.DoModal(), IDCANCEL);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Sie haben keine Arbeitnehmer ausgewählt"}));

  // For an open form only the first marked row counts.
  TRef<TZMVFormular> f = Formular(u, 100);
  ZMVSammelErstellungDialog einer(&u.Hauptfenster(), u.Mandant(), 2021, 1, false, f.Get());
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDCANCEL, {}, [&](CDialog&) {
    EXPECT_TRUE(einer.FindItem(ZMVSammelErstellungDialog::kMitZeitraum)->IsWindowVisible());
    einer.GetGrid()->SelectRows({2, 4});
    einer.SammleAuswahl();
    EXPECT_EQ(Gewaehlt(einer), (std::vector<std::string>{"2 Weber|Jürgen"}));
  }});
  EXPECT_EQ(einer.DoModal(), IDCANCEL);
}

// The payroll list of a test: ten employees, every question recorded.
class Liste : public ::testing::Test {
 protected:
  Liste() : m_lohn(LohnAttrappe::Installiere()) {
    m_lohn->m_Sonder = [](const LohnAttrappe::Frage& f, TVariant& wert, int& rc) {
      rc = 0;
      switch (f.index) {
        case -1: wert.Set(1L); return true;
        case -9: return true;
        case -2: wert.Set(wert.AsLong() + 1); return true;
        case -4:
          if (f.name == "Anzahl") wert.Set(10L);
          if (f.name == "NameVorname") wert.Set(PtString("Meyer-Hoffmann, Lena"));
          if (f.name == "Geschlecht") wert.Set(2L);
          return true;
        default: rc = -1; return true;
      }
    };
  }
  ~Liste() override { host::LohnProjekt::Registriere(); }
  int Fragen(int index, const char* name = nullptr) const {
    int n = 0;
    for (const auto& f : m_lohn->m_Fragen) n += f.index == index && (!name || f.name == name);
    return n;
  }
  UzmvUmgebung u;
  TRef<LohnAttrappe> m_lohn;
};

TEST_F(Liste, ARowIsReadOnceAndRowZeroOpensTheListWithTheSearchText) {
  ZMVSammelErstellungDialog dlg(&u.Hauptfenster(), u.Mandant(), 2021, 1, true, nullptr);
  ZMVArbeitnehmerZeile zeile;
  dlg.LeseArbeitnehmerZeile(5, zeile, true);
  dlg.LeseArbeitnehmerZeile(5, zeile, true);
  EXPECT_EQ(Fragen(-2), 1);
  EXPECT_EQ(zeile.m_nAN, 6u);
  EXPECT_EQ(zeile.m_nZeile, 5);
  // The hyphenated surname stays whole; the first name loses the blank.
  EXPECT_EQ(zeile.m_sName.Utf8(), "Meyer-Hoffmann");
  EXPECT_EQ(zeile.m_sVorname.Utf8(), "Lena");
  EXPECT_EQ(zeile.m_nGeschlecht, 2);

  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDCANCEL, {}, [&](CDialog&) {
    dlg.SetItemText(ZMVSammelErstellungDialog::kSuche, PtString("Mey"));
    m_lohn->m_Fragen.clear();
    ASSERT_TRUE(dlg.OnSuchen());
    ZMVArbeitnehmerZeile neu;
    ASSERT_FALSE(m_lohn->m_Fragen.empty());
    // Loading asks the named list with the text; a row 0 the list by its
    // text, sorted.
    EXPECT_EQ(m_lohn->m_Fragen.front().name, "keineStorniertenAN");
    m_lohn->m_Fragen.clear();
    dlg.LeseArbeitnehmerZeile(0, neu, false);
    EXPECT_EQ(Fragen(-1, ""), 1);
    EXPECT_EQ(Fragen(-1, "keineStorniertenAN"), 0);
    EXPECT_EQ(Fragen(-9), 1);
    EXPECT_EQ(neu.m_nAN, 1u);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(Liste, ARowThePayrollCannotFindStaysEmptyAndIsAskedAgain) {
  ZMVSammelErstellungDialog dlg(&u.Hauptfenster(), u.Mandant(), 2021, 1, true, nullptr);
  const auto sonst = m_lohn->m_Sonder;
  m_lohn->m_Sonder = [sonst](const LohnAttrappe::Frage& f, TVariant& wert, int& rc) {
    if (f.index != -2) return sonst(f, wert, rc);
    rc = -1;
    return true;
  };
  ZMVArbeitnehmerZeile zeile;
  dlg.LeseArbeitnehmerZeile(7, zeile, true);
  // Not the employee whose key is the row number.
  EXPECT_EQ(zeile.m_nAN, 0u);
  EXPECT_EQ(zeile.m_nZeile, -1);
  EXPECT_EQ(zeile.m_sName.Utf8(), "");
  m_lohn->m_Sonder = sonst;
  dlg.LeseArbeitnehmerZeile(7, zeile, true);
  EXPECT_EQ(zeile.m_nAN, 8u);
  EXPECT_EQ(zeile.m_sName.Utf8(), "Meyer-Hoffmann");
}

// The payroll values of one employee for the admission rules.
struct Werte final : EELRegelWerte {
  std::map<std::string, PtString> werte;
  bool Zahl(const char* name, long& wert) const override {
    auto it = werte.find(name);
    if (it == werte.end()) return false;
    wert = it->second.ToLong();
    return true;
  }
  bool Text(const char* name, PtString& wert) const override {
    auto it = werte.find(name);
    if (it == werte.end()) return false;
    wert = it->second;
    return true;
  }
};

TEST(EELZulassung, TheRulesOfTheIncomeCertificates) {
  using G = EELAblehnung;
  struct Fall {
    long gruppe;
    std::map<std::string, PtString> werte;
    G grund;
  };
  const Fall faelle[] = {
      {1101, {{"Personengruppe", "109"}, {"PKVersichert", "0"}}, G::PrivatOderPersonengruppe},
      {1202, {{"Personengruppe", "110"}}, G::PrivatOderPersonengruppe},
      {1741, {{"Personengruppe", "190"}}, G::PrivatOderPersonengruppe},
      {1303, {{"Personengruppe", "101"}, {"PKVersichert", "1"}}, G::PrivatOderPersonengruppe},
      {1101, {{"Personengruppe", "101"}, {"PKVersichert", "0"}}, G::Keine},
      {1611, {{"Personengruppe", "109"}}, G::Keine},  // the person groups concern other reasons
      {1611, {{"RVSchl", "0"}}, G::Rentenversicherungsfrei},
      {1612, {{"RVSchl", "1"}, {"RVKasse", "Versorgungswerk"}}, G::Rentenversicherungsfrei},
      {1612, {{"RVSchl", "1"}, {"RVKasse", ""}}, G::Keine},
      {1611, {{"RVSchl", "2"}, {"RVKasse", "Versorgungswerk"}}, G::Keine},
      // The working student: admitted with the statutory insurance, else
      // refused with its own reason; not privately insured either way.
      {1303, {{"Personengruppe", "106"}, {"PKVersichert", "1"}, {"Geschlecht", "2"}, {"VersichGesetzlKKEEL", "1"}},
       G::Keine},
      {1303, {{"Personengruppe", "106"}, {"PKVersichert", "1"}, {"Geschlecht", "2"}}, G::Werkstudentin},
      {1303, {{"Personengruppe", "106"}, {"PKVersichert", "1"}, {"Geschlecht", "1"}}, G::PrivatOderPersonengruppe},
      {1303, {{"Personengruppe", "106"}, {"PKVersichert", "0"}, {"Geschlecht", "2"}}, G::Keine},
      {1202, {{"Personengruppe", "106"}, {"PKVersichert", "1"}, {"Geschlecht", "2"}}, G::PrivatOderPersonengruppe},
  };
  for (const Fall& fall : faelle) {
    Werte w;
    w.werte = fall.werte;
    EXPECT_EQ(PruefeEELZulassung(fall.gruppe, w), fall.grund) << fall.gruppe << " " << ::testing::PrintToString(fall.werte.size());
  }
  EXPECT_EQ(EELAblehnungsText(G::PrivatOderPersonengruppe).Utf8(),
            "Bei privat krankenversicherten Arbeitnehmern oder bei\nArbeitnehmern mit den Personengruppen 109, 110 "
            "oder 190 sind die\nEEL-Meldegründe 01-03 und 41 nicht zulässig.");
  EXPECT_EQ(EELAblehnungsText(G::Rentenversicherungsfrei).Utf8(),
            "Bei rentenversicherungsfreien Beschäftigten,\nz.B.Mitgliedern berufständischer Versorgungswerke,\nist die "
            "Abgabe der Gründe 11 und 12 maschinell auszuschließen.");
  EXPECT_EQ(EELAblehnungsText(G::Werkstudentin).Utf8(),
            "Bei Werkstudentinnen PGR 106, bei denen eine Versicherung\nbei einer gesetzlichen Krankenkasse (z.B.als "
            "Studentin) vorliegt,\nmuss das Kontrollkästchen \"Versicherung bei einer gesetzlichen "
            "Krankenkasse(EEL)\"\nunter Soz. - 1 | Beschäftigung aktiviert werden, um Meldegrund 03 erzeugen zu "
            "können.\n");
}

TEST(SammelAuswahl, AFormKeepsTheDialogOpenForTheWrongSexOrAPrivateInsurance) {
  UzmvUmgebung u;
  Sql(u, "INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES (2, 1, 'Geschlecht', 5, '2'), "
         "(2, 2, 'Geschlecht', 5, '1'), (2, 3, 'KVPRIVVERS', 5, '2')");
  struct Fall {
    long id;
    int zeile;
    const char* box;
  };
  const Fall faelle[] = {
      {130399, 2, "Falsches Geschlecht des Arbeitnehmers."},
      {174121, 3,
       "Der Arbeitnehmer ist privat krankenversichert. Eine Vorerkrankungsanfrage im Rahmen des DTA EEL ist daher "
       "nicht möglich."},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.id);
    mfc::Umgebung::Get().m_boxes.clear();
    TRef<TZMVFormular> f = Formular(u, fall.id);
    ASSERT_TRUE(f);
    ZMVSammelErstellungDialog dlg(&u.Hauptfenster(), u.Mandant(), 2021, 1, false, f.Get());
    mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [&](CDialog&) {
      dlg.GetGrid()->SelectRows({fall.zeile});
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);  // still open when the user gives up
    EXPECT_EQ(Boxen(), (std::vector<std::string>{fall.box}));
    unsigned long an = 0;
    EXPECT_NE(f->GetAN(0, an) == 0 && an != 0, true);  // nothing written
  }
}

}  // namespace

namespace {

// The forms of a catalogue id the demo client stores.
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

// The new-form dialog of the demo client on the sick child's certificate,
// its command 10334 pressed.
void Sammelerstellung(UzmvUmgebung& u, int antwort) {
  mfc::Umgebung::Get().SetzeAntwort("ZMVNeuDlg", {antwort, {}, [](CDialog& d) {
    auto& dlg = static_cast<ZMVNeuDlg&>(d);
    for (auto [liste, text] : {std::pair<UINT, const char*>{ZMVNeuDlg::kJahr, "2021"},
                               {ZMVNeuDlg::kKategorie, "EEL (Datenaustausch Entgeltersatzleistung)"}})
      for (int i = 0; i < dlg.GetCount(liste); ++i)
        if (dlg.GetLBText(liste, i) == text) {
          dlg.SetCurSel(liste, i);
          dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(CBN_SELCHANGE) << 16) | liste, 0);
        }
    auto* grid = dynamic_cast<BGridCtrl*>(dlg.FindItem(ZMVNeuDlg::kListe));
    for (int r = 1; r < grid->GetDataLink()->GetRowCount(); ++r)
      if (grid->GetDataLink()->GetValue(r, 1) == "Entgeltbescheinigung Kinderpflege-Krankengeld") grid->m_nAuswahl = r;
    d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVNeuDlg::kSammel, 0);
  }});
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), zmv::kBefehlNeu), 0);
}

// A sick child's absence of an employee in the payroll's second absence
// slot, listed from January to the month end given ("JJJJMMTT").
struct KindKrank {
  int an;
  const char *bisMonatsende, *id, *lArbTag, *von, *bis;
};

// The user may create income certificates; the absences are in the payroll.
void KrankeKinder(UzmvUmgebung& u, const std::vector<KindKrank>& fehlzeiten) {
  u.App()->SetMandant(&u.Satz());
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                  PtString("Lohn"), PtString("4003")),
            0);
  std::string sql = "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) VALUES ";
  for (const KindKrank& f : fehlzeiten) {
    const auto wert = [&](const char* name, int art, const char* text) {
      sql += "(2, " + std::to_string(f.an) + ", '" + name + "', 2, '20210101', '" + f.bisMonatsende + "', " +
             std::to_string(art) + ", '" + text + "'),";
    };
    wert("FehlzeitGrund", 5, "21");
    wert("FehlzeitVon", 2, f.von);
    wert("FehlzeitBis", 2, f.bis);
    wert("FehlzeitID", 2, f.id);
    wert("FehlzeitLArbTag", 2, f.lArbTag);
  }
  sql.pop_back();
  Sql(u, sql.c_str());
}

// Anna Schmidt's child is sick from 20 January to 10 February, Jürgen
// Weber's from 11 to 15 January; the user may create income certificates.
void KrankeKinder(UzmvUmgebung& u) {
  KrankeKinder(u, {{1, "20210228", "100002", "19.01.2021", "20.01.2021", "10.02.2021"},
                   {2, "20210131", "200002", "10.01.2021", "11.01.2021", "15.01.2021"}});
}

// The absences of the stored sick-child certificates that have one,
// "<employee> von-bis" each (an end not known yet as 00.00.0000), sorted;
// mitMonat adds ", <month of the period's end>".
std::vector<std::string> Kinderpflege(UzmvUmgebung& u, bool mitMonat = false) {
  std::vector<std::string> teile;
  for (auto& f : Gespeichert(u, 120221)) {
    PtString art, grund, manuell;
    PtDate beginn, monat, lArbTag, ende, erstes;
    f->GetFehlzeitDaten(art, beginn, monat, lArbTag, ende, grund, manuell, erstes);
    unsigned long an = 0;
    EXPECT_EQ(f->GetAN(0, an), 0);
    if (!beginn.IsDate()) continue;
    std::string teil = std::to_string(an) + " " + beginn.ToString().Utf8() + "-" + ende.ToString().Utf8();
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    EXPECT_EQ(f->GetPeriode(von, bis), 0);
    if (mitMonat) teil += ", " + std::to_string(bis.Month()) + "." + std::to_string(bis.Year());
    teile.push_back(teil);
  }
  std::sort(teile.begin(), teile.end());
  return teile;
}

// The collective creation of the sick child's certificate for Anna Schmidt
// and Jürgen Weber; each period dialog takes the first absence, after the
// step of the test (for Anna's and for Weber's).
void ErstelleFuerBeide(UzmvUmgebung& u, std::function<void()> beiAnna = nullptr,
                       std::function<void()> beiWeber = nullptr) {
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [](CDialog& d) {
    static_cast<ZMVSammelErstellungDialog&>(d).GetGrid()->SelectRows({1, 2});
  }});
  for (auto* schritt : {&beiAnna, &beiWeber})
    mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, {}, [f = *schritt](CDialog&) {
      if (f) f();
    }});
  Sammelerstellung(u, IDCANCEL);
}

TEST(Sammelerstellung, CancellingCreatesNothingAndTheNewFormDialogStaysOpen) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                  PtString("Lohn"), PtString("4003")),
            0);
  const int monate = ZMVFunc::GetAnzMonate();
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDCANCEL, {}, nullptr});
  Sammelerstellung(u, IDCANCEL);
  EXPECT_TRUE(Gespeichert(u, 120221).empty());
  const auto& dialoge = mfc::Umgebung::Get().m_dialoge;
  ASSERT_EQ(dialoge.size(), 2u);
  EXPECT_EQ(dialoge[0].klasse, "ZMVSammelErstellungDialog");
  EXPECT_EQ(dialoge[1].result, IDCANCEL);  // closed by the user, not by the creation
  EXPECT_EQ(ZMVFunc::GetAnzMonate(), monate);
}

// Command 10334 without a chosen form says so; without the payroll right
// (the button is hidden then, the command comes anyway) or when the rights
// cannot be read, it says that. Either way nothing is chosen or made.
TEST(Sammelerstellung, WithoutAChosenFormOrThePayrollRightNothingIsMade) {
  struct Fall {
    const char* name;
    std::vector<PtString> rechte;
    bool zeile;         // a form chosen that needs no create right
    bool unlesbar;      // the rights store broken while the dialog is open
    std::vector<std::string> boxen;
    bool keineRechte;   // "Keine ausreichenden Rechte vorhanden." shown
  };
  const std::vector<Fall> faelle = {
      {"keine Zeile", {"Lohn"}, false, false, {"Bitte wählen Sie ein Formular aus."}, false},
      {"ohne Lohnrecht", {"GST"}, true, false, {}, true},
      {"Rechte unlesbar", {"Lohn"}, true, true, {}, true},
  };
  for (const Fall& fall : faelle) {
    UzmvUmgebung u(fall.rechte);
    u.App()->SetMandant(&u.Satz());
    mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [](CDialog& d) {
      static_cast<ZMVSammelErstellungDialog&>(d).GetGrid()->SelectRows({1});
    }});
    ZMVNeuDlg neu(&u.Hauptfenster(), u.Mandant());
    mfc::Umgebung::Get().SetzeAntwort("ZMVNeuDlg", {IDCANCEL, {}, [&](CDialog& d) {
      auto& dlg = static_cast<ZMVNeuDlg&>(d);
      auto* grid = dynamic_cast<BGridCtrl*>(dlg.FindItem(ZMVNeuDlg::kListe));
      ASSERT_NE(grid, nullptr);
      grid->m_nAuswahl = -1;
      for (int r = 1; fall.zeile && r < grid->GetDataLink()->GetRowCount(); ++r)
        if (grid->GetDataLink()->GetValue(r, 1) == "Mitgliedsbescheinigung") grid->m_nAuswahl = r;
      if (fall.unlesbar) testsupport::ZerstoereRechteSpeicher(u.Demo().Arbeitsplatz());
      d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVNeuDlg::kSammel, 0);
    }});
    EXPECT_EQ(neu.DoModal(), IDCANCEL) << fall.name;
    EXPECT_EQ(Boxen(), fall.boxen) << fall.name;
    const std::vector<std::string> zeilen = u.m_display.Lines();
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), "Keine ausreichenden Rechte vorhanden.") > 0, fall.keineRechte)
        << fall.name;
    const auto& dialoge = mfc::Umgebung::Get().m_dialoge;
    ASSERT_EQ(dialoge.size(), 1u) << fall.name;  // no employee choice
    EXPECT_EQ(dialoge[0].klasse, "ZMVNeuDlg");
    EXPECT_TRUE(Gespeichert(u, 100).empty()) << fall.name;
  }
}

TEST(Sammelerstellung, ASickChildsAbsenceOverTwoMonthsGivesOneCertificatePerMonth) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                  PtString("Lohn"), PtString("4003")),
            0);
  KrankeKinder(u);
  const int monate = ZMVFunc::GetAnzMonate();
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [](CDialog& d) {
    static_cast<ZMVSammelErstellungDialog&>(d).GetGrid()->SelectRows({1, 2});
  }});
  // Each employee's period dialog lists the absences; the first is taken.
  for (int i = 0; i < 2; ++i) mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, {}, nullptr});
  Sammelerstellung(u, IDCANCEL);
  std::vector<TRef<TZMVFormular>> neu = Gespeichert(u, 120221);
  std::vector<std::string> gelaufen;
  for (const auto& d : mfc::Umgebung::Get().m_dialoge) gelaufen.push_back(d.klasse + ":" + std::to_string(d.result));
  ASSERT_EQ(neu.size(), 3u) << ::testing::PrintToString(u.Meldungen()) << ::testing::PrintToString(gelaufen)
                            << ::testing::PrintToString(Boxen());
  std::vector<std::string> teile;
  for (auto& f : neu) {
    PtString art, grund, manuell;
    PtDate beginn, monat, lArbTag, ende, erstes;
    f->GetFehlzeitDaten(art, beginn, monat, lArbTag, ende, grund, manuell, erstes);
    unsigned long an = 0;
    EXPECT_EQ(f->GetAN(0, an), 0);
    teile.push_back(std::to_string(an) + " " + beginn.ToString().Utf8() + "-" + ende.ToString().Utf8());
  }
  std::sort(teile.begin(), teile.end());
  EXPECT_EQ(teile, (std::vector<std::string>{"1 01.02.2021-10.02.2021", "1 20.01.2021-31.01.2021",
                                             "2 11.01.2021-15.01.2021"}));
  EXPECT_EQ(u.App()->GetFensterListe().size(), 3u);
  // The creation closed the new-form dialog; the month setting is back.
  EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.back().result, IDOK);
  EXPECT_EQ(ZMVFunc::GetAnzMonate(), monate);
}

// Anna Schmidt's child is sick from 20 January to 10 February, Jürgen
// Weber's from 11 January with no end yet, both in one collective run: each
// gets the certificates of their own absence, Anna's one per month,
// Weber's one without an end; none of Weber's is cut at Anna's end.
TEST(Sammelerstellung, EachEmployeeOfARunGetsTheCertificatesOfTheirOwnAbsence) {
  UzmvUmgebung u;
  KrankeKinder(u, {{1, "20210228", "100002", "19.01.2021", "20.01.2021", "10.02.2021"},
                   {2, "20210228", "200002", "10.01.2021", "11.01.2021", ""}});
  ErstelleFuerBeide(u);
  EXPECT_EQ(Kinderpflege(u), (std::vector<std::string>{"1 01.02.2021-10.02.2021", "1 20.01.2021-31.01.2021",
                                                       "2 11.01.2021-00.00.0000"}))
      << ::testing::PrintToString(u.Meldungen()) << ::testing::PrintToString(Boxen());
  EXPECT_EQ(u.App()->GetFensterListe().size(), 3u);
}

// Jürgen Weber's child is sick from 11 January with no end yet: the
// collective creation makes the certificate the payroll's link makes for
// the same absence, one from its first day without an end, for the month
// before the last working day's; neither refuses it as running until today.
TEST(Sammelerstellung, AnAbsenceWithoutEndIsCertifiedAsThePayrollsLinkCertifiesIt) {
  const auto erstelle = [](bool ueberLink) {
    UzmvUmgebung u;
    KrankeKinder(u, {{2, "20210228", "200002", "10.01.2021", "11.01.2021", ""}});
    auto& welt = mfc::Umgebung::Get();
    welt.SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, {}, nullptr});
    if (ueberLink) {
      PtStringCSet link;
      for (const char* t : {"Action=X", "FormId=1202", "BeschMonat=01.12.2020", "LArbTag=10.01.2021",
                            "FehlzBeginn=11.01.2021", "PerNr=2", "LfdNr=0", "sID=200002"})
        link.Add(PtString(t));
      EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
    } else {
      welt.SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [](CDialog& d) {
        static_cast<ZMVSammelErstellungDialog&>(d).GetGrid()->SelectRows({2});
      }});
      Sammelerstellung(u, IDCANCEL);
    }
    return std::make_pair(Kinderpflege(u, true), Boxen());
  };
  const auto link = erstelle(true);
  EXPECT_EQ(link.first, (std::vector<std::string>{"2 11.01.2021-00.00.0000, 12.2020"}))
      << ::testing::PrintToString(link.second);
  EXPECT_EQ(erstelle(false), link);
}

// Anna Schmidt's child is sick from 28 January to 3 February; Anna's last
// settled month, which her row proposes, is March. The first month's
// certificate takes the month its period dialog gives; the second is
// February's, neither the first month's nor the row's, and it is made
// without asking again.
TEST(Sammelerstellung, EachMonthOfASplitAbsenceIsCertifiedForItsOwnMonth) {
  UzmvUmgebung u;
  KrankeKinder(u, {{1, "20210228", "100002", "27.01.2021", "28.01.2021", "03.02.2021"}});
  const int monate = ZMVFunc::GetAnzMonate();
  const bool geteilt = ZMVFunc::IsZweigeteilteFehlzeit();
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [](CDialog& d) {
    static_cast<ZMVSammelErstellungDialog&>(d).GetGrid()->SelectRows({1});
  }});
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, {}, nullptr});
  Sammelerstellung(u, IDCANCEL);
  const auto& dialoge = mfc::Umgebung::Get().m_dialoge;
  EXPECT_EQ(std::count_if(dialoge.begin(), dialoge.end(), [](const auto& d) { return d.klasse == "ZMVENTGELT2ZeitrDlg"; }),
            1);
  std::vector<TRef<TZMVFormular>> neu = Gespeichert(u, 120221);
  ASSERT_EQ(neu.size(), 2u) << ::testing::PrintToString(u.Meldungen()) << ::testing::PrintToString(Boxen());
  ASSERT_EQ(u.App()->GetFensterListe().size(), 2u);
  const std::pair<PtDate, PtDate> teile[] = {{PtDate(28, 1, 2021), PtDate(31, 1, 2021)},
                                             {PtDate(1, 2, 2021), PtDate(3, 2, 2021)}};
  std::vector<PtDate> perioden;
  for (size_t i = 0; i < 2; ++i) {
    PtString art, grund, manuell;
    PtDate beginn, monat, lArbTag, ende, erstes;
    neu[i]->GetFehlzeitDaten(art, beginn, monat, lArbTag, ende, grund, manuell, erstes);
    EXPECT_EQ(beginn, teile[i].first) << i;
    EXPECT_EQ(ende, teile[i].second) << i;
    PtDate von, bis;
    ASSERT_EQ(neu[i]->GetPeriode(von, bis), 0);
    EXPECT_EQ(von, bis) << i;
    perioden.push_back(bis);
    // The window names the certificate's own month.
    auto* ansicht = DynamicDowncast<ZMVFormular>(u.App()->GetFensterListe()[i]->GetActiveView());
    ASSERT_NE(ansicht, nullptr);
    EXPECT_EQ(ansicht->BaueTitel(PtString("S")).Utf8(), "S - Schmidt, Anna - " + std::to_string(bis.Month()) + "." +
                                                            std::to_string(bis.Year()) + " [ID:120221]")
        << i;
  }
  EXPECT_EQ(perioden[1], PtDate(1, 2, 2021));
  EXPECT_NE(perioden[0], perioden[1]);
  EXPECT_EQ(ZMVFunc::GetAnzMonate(), monate);
  EXPECT_EQ(ZMVFunc::IsZweigeteilteFehlzeit(), geteilt);
}

// Anna Schmidt's child is sick from 20 January to 10 March: the split of
// the monthly certificates would leave February on none. Her period dialog
// refuses the absence in one line naming its months, and nothing is made.
TEST(Sammelerstellung, ASickChildsAbsenceOverThreeMonthsIsRefusedWhole) {
  UzmvUmgebung u;
  KrankeKinder(u, {{1, "20210331", "100002", "19.01.2021", "20.01.2021", "10.03.2021"}});
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [](CDialog& d) {
    static_cast<ZMVSammelErstellungDialog&>(d).GetGrid()->SelectRows({1});
  }});
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, {}, nullptr});
  Sammelerstellung(u, IDCANCEL);
  EXPECT_TRUE(Gespeichert(u, 120221).empty());
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  EXPECT_EQ(Boxen(), (std::vector<std::string>{
                         "Die Fehlzeit vom 20.01.2021 bis 10.03.2021 betrifft 3 Monate (01.2021 bis 03.2021); jeder "
                         "Monat ist einzeln zu bescheinigen: Bitte legen Sie die Fehlzeit je Monat unter Personal | "
                         "Fehlz. an."}));
}

TEST(Sammelerstellung, AStopKeepsWhatWasMadeClosesTheDialogAndRestoresTheMonths) {
  struct Fall {
    const char* name;
    std::function<void()> beiAnna, beiWeber;
    std::vector<std::string> formulare;
    size_t fenster;  // the windows opened
  };
  CNMultiDocTemplate* vorlage = GetDefaultTemplate();
  const Fall faelle[] = {
      // Weber's certificate cannot be stored (-3): Anna's two stay.
      {"gespeichert", nullptr, [] { PtBase::FailNextCommits(1); },
       {"1 01.02.2021-10.02.2021", "1 20.01.2021-31.01.2021"}, 2},
      // Anna's first certificate opens in no window (-4): stored, the rest
      // not made.
      {"Fenster", [] { SetDefaultTemplate(nullptr); }, nullptr, {"1 20.01.2021-31.01.2021"}, 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    UzmvUmgebung u;
    KrankeKinder(u);
    const int monate = ZMVFunc::GetAnzMonate();
    ErstelleFuerBeide(u, fall.beiAnna, fall.beiWeber);
    PtBase::FailNextCommits(0);
    SetDefaultTemplate(vorlage);
    EXPECT_EQ(Kinderpflege(u), fall.formulare);
    EXPECT_EQ(u.App()->GetFensterListe().size(), fall.fenster);
    EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.back().klasse, "ZMVNeuDlg");
    EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.back().result, IDOK);
    EXPECT_EQ(ZMVFunc::GetAnzMonate(), monate);
  }
}

// Anna Schmidt and Jürgen Weber are chosen for the collective creation;
// Weber's certificate of his row's period is made already (its message
// stored), then the step of the test runs.
void WeberHatSeineBescheinigung(UzmvUmgebung& u, std::function<void()> danach = nullptr) {
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [&u, danach](CDialog& d) {
    auto& dlg = static_cast<ZMVSammelErstellungDialog&>(d);
    dlg.GetGrid()->SelectRows({1, 2});
    dlg.SammleAuswahl();
    const auto* weber = static_cast<const ZMVArbeitnehmerZeile*>(dlg.GetAuswahl().GetAt(1));
    TRef<TZMVFormular> f = Formular(u, 120221);
    ASSERT_TRUE(f);
    PtDate von = weber->m_von, bis = weber->m_bis;
    ASSERT_EQ(f->BeginUpdate(), 0);
    ASSERT_EQ(f->SetANNr(0, 2), 0);
    ASSERT_EQ(f->SetPeriode(von, bis), 0);
    ASSERT_EQ(f->CommitUpdate(0), 0);
    testsupport::SpeichereMeldung(u.Projekt(), f.Get(), {});
    if (danach) danach();
  }});
}

// Another workstation numbering a form holds the project's lock: each
// creation of the run gives its unit back and waits for the lock, a bounded
// time (the workstation's wait for another); when the lock stays held the
// run stops, says so and leaves nothing.
TEST(Sammelerstellung, TheRunWaitsABoundedTimeForTheNumberingLockHeldElsewhere) {
  for (const bool freigeben : {true, false}) {
    SCOPED_TRACE(freigeben);
    UzmvUmgebung u;
    KrankeKinder(u);
    testsupport::NummernSperreAnderswo sperre(u, freigeben ? 3 : 0);
    ErstelleFuerBeide(u);
    if (freigeben) {
      EXPECT_EQ(sperre.m_nPausen, 3);
      EXPECT_EQ(Kinderpflege(u), (std::vector<std::string>{"1 01.02.2021-10.02.2021", "1 20.01.2021-31.01.2021",
                                                           "2 11.01.2021-15.01.2021"}))
          << ::testing::PrintToString(u.Meldungen());
      EXPECT_TRUE(u.m_display.m_shown.empty());
    } else {
      EXPECT_EQ(sperre.m_nMs, PtBase::Wartezeit().count());
      EXPECT_TRUE(Gespeichert(u, 120221).empty());
      EXPECT_TRUE(u.App()->GetFensterListe().empty());
      ASSERT_EQ(u.m_display.m_shown.size(), 1u);
      ASSERT_EQ(u.m_display.m_shown[0].size(), 1u);
      EXPECT_EQ(u.m_display.m_shown[0][0].text.Utf8(),
                "Mandant 1001: ein anderer Arbeitsplatz legt gerade ein Formular an; nach 10 Sekunden Warten wurde "
                "das Formular nicht erstellt.");
    }
  }
}

TEST(Sammelerstellung, AnEmployeeWithTheCertificateMadeIsSkippedAndAFormIsStoredOnlyWhenComplete) {
  UzmvUmgebung u;
  KrankeKinder(u);
  WeberHatSeineBescheinigung(u);
  // While Anna's period is asked no unit is open. Another connection sees
  // her new form only marked as being created, with what was made for it: a
  // process that ends there leaves nothing that the client's next opening
  // keeps. A workstation that opens the client meanwhile leaves the form to
  // the creation that still asks.
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, {}, [&](CDialog&) {
    EXPECT_FALSE(u.Mandant()->GetBase()->InUnit());
    const auto zaehle = [&](const char* sql) {
      sqlite3* andere = nullptr;
      EXPECT_EQ(sqlite3_open_v2(u.Mandant()->GetBase()->GetPath().c_str(), &andere, SQLITE_OPEN_READONLY, nullptr),
                SQLITE_OK);
      sqlite3_stmt* st = nullptr;
      EXPECT_EQ(sqlite3_prepare_v2(andere, sql, -1, &st, nullptr), SQLITE_OK);
      EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
      const int n = sqlite3_column_int(st, 0);
      sqlite3_finalize(st);
      sqlite3_close(andere);
      return n;
    };
    const char* const kFertig =
        "SELECT count(*) FROM zmv_formular WHERE oid NOT IN (SELECT oid FROM zmv_formular_anlage)";
    const char* const kNeu = "SELECT count(*) FROM zmv_formular_anlage WHERE zu = 0";
    EXPECT_EQ(zaehle(kFertig), 1);  // Weber's only
    EXPECT_EQ(zaehle(kNeu), 1);
    auto zweiter = u.ZweiterArbeitsplatz();
    {
      testsupport::AktuellerArbeitsplatz dort(*zweiter);
      TRef<TZMVProject> projekt = TZMVProject::VonMandant(zweiter->GetMandantByNr(1001));
      ASSERT_TRUE(projekt);
      EXPECT_NE(projekt->GetManager(), nullptr);
    }
    EXPECT_EQ(zaehle(kNeu), 1);
  }});
  Sammelerstellung(u, IDCANCEL);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{
                         "Für den von Ihnen ausgewählten Mitarbeiter wurde für den Zeitraum bereits eine "
                         "\"Entgeltbescheinigung Kinderpflege-Krankengeld\" erstellt!"}));
  // Anna's two; Weber's one made before, none more.
  EXPECT_EQ(Kinderpflege(u), (std::vector<std::string>{"1 01.02.2021-10.02.2021", "1 20.01.2021-31.01.2021"}));
  EXPECT_EQ(Gespeichert(u, 120221).size(), 3u);
}

// The check for a certificate made before cannot read the message orders of
// Weber's certificate: Anna's certificates are made, the run stops with one
// message at Weber, and he gets no second certificate.
TEST(Sammelerstellung, TheRunStopsWhenTheCheckForAMadeCertificateFails) {
  UzmvUmgebung u;
  KrankeKinder(u);
  WeberHatSeineBescheinigung(u, [&u] { Sql(u, "ALTER TABLE verarb_auftrag_attr RENAME TO attr_weg"); });
  for (int i = 0; i < 3; ++i) mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, {}, nullptr});
  Sammelerstellung(u, IDCANCEL);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{
                         "Es konnte nicht geprüft werden, ob für den von Ihnen ausgewählten Mitarbeiter für den "
                         "Zeitraum bereits eine \"Entgeltbescheinigung Kinderpflege-Krankengeld\" erstellt wurde. "
                         "Es wurde keine erstellt."}));
  EXPECT_EQ(Kinderpflege(u), (std::vector<std::string>{"1 01.02.2021-10.02.2021", "1 20.01.2021-31.01.2021"}));
  EXPECT_EQ(Gespeichert(u, 120221).size(), 3u);  // and Weber's made before
  EXPECT_EQ(u.App()->GetFensterListe().size(), 2u);
}

}  // namespace

namespace {

TEST(Verdiensterhebung, TheResultsOfTheSurveyCreation) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  ZMVNeuDlg dlg(&u.Hauptfenster(), u.Mandant());
  FAAuswahlEintrag eintrag;
  eintrag.mandantNr = 1001;
  eintrag.name = PtString("Muster Metallbau GmbH");
  eintrag.von = PtDate(1, 1, 2021);
  eintrag.bis = PtDate(31, 3, 2021);
  const PtDate n = PtDate::Null();
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(&eintrag, nullptr, 4607, u.Mandant(), n), -1);
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(&eintrag, set.Get(), 4607, nullptr, n), -2);
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(nullptr, set.Get(), 4607, u.Mandant(), n), -3);
  // A client the workstation does not know: a failure that names it.
  FAAuswahlEintrag fremd = eintrag;
  fremd.mandantNr = 4711;
  u.Meldungen();
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(&fremd, set.Get(), 4607, u.Mandant(), n), -3);
  EXPECT_EQ(u.Meldungen(),
            (std::vector<std::string>{"F: Die Verdiensterhebung für den Mandanten 4711 konnte nicht erstellt werden."}));
  EXPECT_TRUE(Gespeichert(u, 4607).empty());
}


// The demo client's survey entry of the last quarter 2020, settled for all.
FAAuswahlEintrag Quartal(unsigned long mandantNr = 1001) {
  FAAuswahlEintrag eintrag;
  eintrag.mandantNr = mandantNr;
  eintrag.name = PtString("Muster Metallbau GmbH");
  eintrag.von = PtDate(1, 10, 2020);
  eintrag.bis = PtDate(31, 12, 2020);
  return eintrag;
}

TEST(Verdiensterhebung, UnsettledUnconvertedCreatedOnceAndAnotherClientByRight) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  ZMVNeuDlg dlg(&u.Hauptfenster(), u.Mandant());
  const PtDate n = PtDate::Null();
  auto& boxen = mfc::Umgebung::Get().m_boxes;

  // A quarter after an employee's last settled month (the payroll's is
  // March 2021) names the first such employee between quote characters.
  FAAuswahlEintrag spaeter = Quartal();
  spaeter.von = PtDate(1, 4, 2021);
  spaeter.bis = PtDate(30, 6, 2021);
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(&spaeter, set.Get(), 4607, u.Mandant(), n), -6);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{
                         "Die Verdiensterhebung kann nicht erstellt werden, da der Arbeitnehmer \"1 Schmidt, Anna\" "
                         "im gewählten Zeitraum nicht abgerechnet ist.\nBitte wählen Sie einen anderen Zeitraum!"}));

  // A payroll not yet converted refuses the quarterly survey only.
  Sql(u, "UPDATE lohn_wert SET wert = '4606' WHERE name = 'KonvertierungsStand'");
  boxen.clear();
  FAAuswahlEintrag eintrag = Quartal();
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(&eintrag, set.Get(), 4607, u.Mandant(), n), -7);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{
                         "Um die vierteljährliche Verdiensterhebung zu erstellen, ist eine Datenbankkonvertierung für "
                         "das Lohnprojekt erforderlich.\nDie Konvertierung startet automatisch sobald das Lohnprojekt "
                         "geöffnet wird."}));
  boxen.clear();
  EXPECT_NE(dlg.ErstelleVerdiensterhebung(&eintrag, set.Get(), 4606, u.Mandant(), n), -7);
  EXPECT_TRUE(Gespeichert(u, 4607).empty());
  Sql(u, "UPDATE lohn_wert SET wert = '4607' WHERE name = 'KonvertierungsStand'");

  // Made once and opened; the same quarter again is no failure.
  boxen.clear();
  const size_t fenster = u.App()->GetFensterListe().size();
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(&eintrag, set.Get(), 4607, u.Mandant(), n), 0);
  EXPECT_EQ(Gespeichert(u, 4607).size(), 1u);
  EXPECT_EQ(u.App()->GetFensterListe().size(), fenster + 1);
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(&eintrag, set.Get(), 4607, u.Mandant(), n), 0);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{
                         "Für das von Ihnen gewählte Quartal wurde\nbereits eine Verdiensterhebung erstellt!"}));
  EXPECT_EQ(Gespeichert(u, 4607).size(), 1u);

  // Another client of the workstation: nothing without the user's payroll
  // right there, its own form with it.
  TMandant* zweiter = u.Demo().Arbeitsplatz().CreateMandant(1009, PtString("Zweite GmbH"), "mandant1009.db");
  ASSERT_NE(zweiter, nullptr);
  ASSERT_EQ(host::LohnProjekt::EnsureSchema(zweiter->GetBase()), 0);
  ASSERT_EQ(PtStatement(*zweiter->GetBase(), "INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) "
                                             "VALUES (1, 0, 'KonvertierungsStand', 5, '4607')")
                .Run(),
            0);
  const auto formulareVon = [&](TMandant* m) {
    ZmvFormularIndirectLSet liste;
    EXPECT_EQ(ZmvFormularAllSet(m->GetBase()).Query(ZmvFormularQuery(), liste), 0);
    return liste.Records().size();
  };
  const FAAuswahlEintrag fremd = Quartal(1009);
  boxen.clear();
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(&fremd, set.Get(), 4607, u.Mandant(), n), -3);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Keine ausreichenden Rechte vorhanden."}));
  EXPECT_EQ(formulareVon(zweiter), 0u);
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1009,
                                  protokern::kProjekt, PtString("Lohn"), 0),
            0);
  boxen.clear();
  EXPECT_EQ(dlg.ErstelleVerdiensterhebung(&fremd, set.Get(), 4607, u.Mandant(), n), 0);
  EXPECT_TRUE(Boxen().empty()) << ::testing::PrintToString(Boxen());
  EXPECT_EQ(formulareVon(zweiter), 1u);
  EXPECT_EQ(Gespeichert(u, 4607).size(), 1u);
}

}  // namespace
