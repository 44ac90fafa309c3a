#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformularberechnung.h"
#include "bbase/zmvdata.h"
#include "basis/zmvdialogobjekte.h"
#include "dialogs/zmventgeltzeitrdlg.h"
#include "dialogs/zmvsammelerstellungdialog.h"
#include "dokintegration/plovanintegration.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/clock.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "support/testsupport.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"
#include "vakit/embedded.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "basis/zmvbefehle.h"
#include "xtp/xtp.h"
#include "vakit/ergebnis.h"

namespace {

using testsupport::UzmvUmgebung;

constexpr unsigned long kTestForm = 119921;

// Three pages of the test form: page 1 with an edit, a null-capable and a
// plain amount and a check box, page 2 with an edit, page 3 (an annex) with
// an edit.
const char* const kSeiten[] = {
    "maske|Erste Seite|600,200\n"
    "10|static|10,10,200,20|0|Kopf||\n"
    "1100|edit|10,40,200,20|0|||\n"
    "1101|amountnull|10,70,200,20|0|||\n"
    "1102|amount|10,100,200,20|0|||\n"
    "1103|check|10,130,200,20|0|Haken||\n",
    "maske|Zweite Seite|600,200\n"
    "1200|edit|10,40,200,20|0|||\n",
    "maske|Anhang|600,200\n"
    "1300|edit|10,40,200,20|0|||\n",
};

// Records the events the view sends, in order.
class Protokollant : public ZMVFormularBerechnung {
 public:
  Protokollant(ZMVFormular* view, std::vector<std::string>& log) : ZMVFormularBerechnung(view), m_log(log) {}
  int OnEvent(int nEvent, int nArg) override {
    std::string e = std::to_string(nEvent) + ":" + std::to_string(nArg);
    if (nEvent == 1 && m_bLetzteSeite) e += "L";
    m_log.push_back(e);
    return 0;
  }
  const ExklusivPaar* GetExklusivPaare() override { return m_paare; }
  const ExklusivPaar* m_paare = nullptr;

 private:
  std::vector<std::string>& m_log;
};

class Formularfenster : public ::testing::Test {
 protected:
  Formularfenster() {
    u.App()->SetMandant(&u.Satz());
    u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
    for (int i = 0; i < 3; ++i) {
      std::ofstream out(u.Demo().Ordner() + "/res/ZMV/TFENSTER_" + std::to_string(i + 1) + ".RRC");
      out << kSeiten[i];
    }
  }

  // Replaces the layout of a page of the test form.
  void SchreibeSeite(int seite, const std::string& text) {
    std::ofstream out(u.Demo().Ordner() + "/res/ZMV/TFENSTER_" + std::to_string(seite) + ".RRC");
    out << text;
  }

  // Anna Schmidt's form on her absence 100001, which the payroll notes as
  // certified by it ("777"); none when it cannot be made. erstes: the
  // payroll's begin of the absence as the form keeps it; null as on a
  // certificate made on an absence chosen from the payroll's list.
  TRef<TZMVFormular> FormularDerFehlzeit(unsigned long id = kTestForm, PtDate erstes = PtDate(1, 3, 2021)) {
    TRef<TZMVFormular> f = NeuesFormular(id);
    if (f->BeginUpdate() != 0 ||
        f->SetFehlzeitDaten(PtString("100001"), PtDate(1, 3, 2021), PtDate(1, 4, 2021), PtDate(26, 2, 2021),
                            PtDate(14, 4, 2021), PtString(), false, erstes) != 0 ||
        f->CommitUpdate(0) != 0 ||
        PtStatement(*u.Mandant()->GetBase(),
                    "UPDATE lohn_wert SET wert = '777' WHERE schluessel = 1 AND name = 'EELFormularID'")
                .Run() != 0)
      return {};
    return f;
  }

  TRef<TZMVFormular> NeuesFormular(unsigned long id = kTestForm, bool mitAN = true) {
    TZMVFormularSet* set = nullptr;
    PtString alle;
    EXPECT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
    TRef<TZMVFormularSet> halter(set);
    TZMVFormular* neu = nullptr;
    EXPECT_EQ(set->CreateFormular(neu, static_cast<long>(id), "Krankheit", PtDate(1, 3, 2021), PtDate(31, 3, 2021),
                                  PtDate(26, 2, 2021), PtDate::Null()),
              0);
    TRef<TZMVFormular> f(neu);
    if (mitAN) {
      EXPECT_EQ(f->BeginUpdate(), 0);
      EXPECT_EQ(f->SetANNr(0, 1), 0);
      PtString name("Schmidt"), vorname("Anna");
      EXPECT_EQ(f->SetName(name), 0);
      EXPECT_EQ(f->SetVorname(vorname), 0);
      PtDate von(1, 3, 2021), bis(31, 3, 2021);
      EXPECT_EQ(f->SetPeriode(von, bis), 0);
      EXPECT_EQ(f->CommitUpdate(0), 0);
    } else {
      // As the new-form dialog hands it over: nothing entered yet.
      f->StartRecordModification();
      if (f->IsLocked(f->GetRecord())) {
        EXPECT_EQ(f->UnLockObject(), 0);
      }
    }
    return f;
  }

  // Answers the next choice of the employee with the row of the list.
  static void WaehleAuswahlZeile(int zeile) {
    mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDOK, {}, [zeile](CDialog& d) {
      static_cast<ZMVSammelErstellungDialog&>(d).GetGrid()->SelectRows({zeile});
    }});
  }

  // Opens the form in a window of the module as the new-form dialog does.
  ZMVFormular* Oeffne(TZMVFormular* f, int readOnly = 0) {
    auto* doc = new ZMVDocument(f->GetFormularID(), f, u.Mandant(), readOnly);
    m_pRahmen = GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
    return m_pRahmen ? static_cast<ZMVFormular*>(m_pRahmen->GetActiveView()) : nullptr;
  }
  // The form opened in a window and filled from the payroll.
  ZMVFormular* OeffneGefuellt(TZMVFormular* f) {
    ZMVFormular* view = Oeffne(f);
    if (view) view->RefreshAllPages(false, false);
    return view;
  }
  void Schliesse() {
    m_pRahmen->SendMessage(WM_CLOSE);
    m_pRahmen = nullptr;
  }
  // The right a print of the test form asks for.
  static bool GibDruckrecht() {
    return protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                 PtString("Lohn"), PtString("4004")) == 0;
  }
  // The stored value of an item as another reader sees it.
  PtString Gespeichert(TZMVFormular* f, unsigned id) {
    auto satz = ZmvFormular::Load(f->GetRecord()->GetBase(), f->GetRecord()->GetOid());
    TRef<TZMVFormular> frisch(new TZMVFormular(std::shared_ptr<ZmvFormular>(std::move(satz)), nullptr));
    PtString wert;
    vakit::Verwirf(frisch->GetID(id, wert), "a value not stored reads as empty");
    return wert;
  }

  // The form as another reader loads it.
  TRef<TZMVFormular> Gespeichert(TZMVFormular& f) {
    auto satz = ZmvFormular::Load(f.GetRecord()->GetBase(), f.GetRecord()->GetOid());
    return TRef<TZMVFormular>(new TZMVFormular(std::shared_ptr<ZmvFormular>(std::move(satz)), nullptr));
  }
  // What the employee change of a form touches: its employee, surname and
  // absence, and the payroll's note of Anna Schmidt's absence.
  struct Stand {
    unsigned long an = 0;
    std::string name, fehlzeit, vermerk;
    bool operator==(const Stand&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Stand& s) {
      return os << s.an << " " << s.name << " " << s.fehlzeit << " " << s.vermerk;
    }
  };
  Stand Wechselstand(TZMVFormular& f) {
    Stand s;
    EXPECT_EQ(f.GetAN(0, s.an), 0);
    PtString name, fzId, fzNr, fzKennz;
    EXPECT_EQ(f.GetName(name), 0);
    s.name = name.Utf8();
    PtDate beginn, monat, lArbTag, ende, erstes;
    f.GetFehlzeitDaten(fzId, beginn, monat, lArbTag, ende, fzNr, fzKennz, erstes);
    s.fehlzeit = fzId.Utf8();
    PtStatement st(*u.Mandant()->GetBase(),
                   "SELECT wert FROM lohn_wert WHERE schluessel = 1 AND name = 'EELFormularID'");
    s.vermerk = st.Step() ? st.Text(0).Utf8() : std::string("(keiner)");
    return s;
  }
  Stand Wechselstand(const TRef<TZMVFormular>& f) { return Wechselstand(*f.Get()); }

  UzmvUmgebung u;
  CFrameWnd* m_pRahmen = nullptr;
};

TEST_F(Formularfenster, OpensEditableAndReadOnlyWhileAnotherWorkstationHoldsTheForm) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->GetZMVDocument()->IsReadOnly());
  EXPECT_TRUE(f->IsLocked(f->GetRecord()));
  EXPECT_EQ(view->GetSeitenAnzahl(), 3);
  EXPECT_EQ(view->GetSeite(), 1);
  EXPECT_TRUE(view->FindItem(1100)->IsWindowEnabled());
  Schliesse();
  EXPECT_FALSE(f->IsLocked(f->GetRecord()));

  auto zweiter = u.ZweiterArbeitsplatz();
  auto fremd = ZmvFormular::Load(zweiter->GetMandantByNr(1001)->GetBase(), f->GetRecord()->GetOid());
  ASSERT_NE(fremd, nullptr);
  ASSERT_EQ(fremd->Lock(), 0);
  view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->GetZMVDocument()->IsReadOnly());
  EXPECT_FALSE(view->FindItem(1100)->IsWindowEnabled());
  // A read-only window stores nothing and asks nothing when it closes.
  view->SetItemText(1100, PtString("fremd"));
  view->ShowPage(2);
  Schliesse();
  EXPECT_TRUE(Gespeichert(f.Get(), 1100).IsEmpty());
  EXPECT_TRUE(mfc::Umgebung::Get().m_boxes.empty());
}

// A read-only window names the real reason in its title: each way a
// document becomes read-only, and an editable one names none.
TEST_F(Formularfenster, AReadOnlyWindowNamesWhyInItsTitle) {
  TRef<TZMVFormular> f = NeuesFormular();
  // A record never stored cannot be locked.
  TRef<TZMVFormular> ungespeichert(
      new TZMVFormular(std::make_shared<ZmvFormular>(u.Mandant()->GetBase()), nullptr));
  struct Fall {
    const char* wie;
    TZMVFormular* formular;
    int readOnly;
    const char* grund;  // nullptr: editable
  };
  const auto pruefe = [&](const Fall& fall) {
    SCOPED_TRACE(fall.wie);
    ZMVDocument doc(kTestForm, fall.formular, u.Mandant(), fall.readOnly);
    EXPECT_EQ(doc.IsReadOnly(), fall.grund != nullptr);
    EXPECT_EQ(doc.GetNurLesenGrund().Utf8(), fall.grund ? fall.grund : "");
  };
  for (const Fall& fall : {Fall{"free", f.Get(), 0, nullptr},
                           Fall{"asked so, as a copy for printing", f.Get(), 1, "nur zum Lesen geöffnet"},
                           Fall{"the lock fails", ungespeichert.Get(), 0, "das Formular konnte nicht gesperrt werden"}})
    pruefe(fall);
  // Held by a window of this workstation.
  ASSERT_NE(Oeffne(f.Get()), nullptr);
  pruefe({"another window", f.Get(), 0, "an diesem Arbeitsplatz in einem anderen Fenster geöffnet"});
  Schliesse();
  // Held by another workstation: its window says so.
  auto zweiter = u.ZweiterArbeitsplatz();
  auto fremd = ZmvFormular::Load(zweiter->GetMandantByNr(1001)->GetBase(), f->GetRecord()->GetOid());
  ASSERT_NE(fremd, nullptr);
  ASSERT_EQ(fremd->Lock(), 0);
  pruefe({"another workstation", f.Get(), 0, "an einem anderen Arbeitsplatz geöffnet"});
  ASSERT_NE(Oeffne(f.Get()), nullptr);
  EXPECT_EQ(m_pRahmen->GetWindowText().Utf8(),
            "Erste Seite - Schmidt, Anna - 3.2021 [ID:119921] – nur lesbar: an einem anderen Arbeitsplatz geöffnet");
  Schliesse();
}

TEST_F(Formularfenster, WindowTitleNamesPageEmployeePeriodAndId) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetZMVDocument()->GetTitle().Utf8(), "Erste Seite - Schmidt, Anna - 3.2021 [ID:119921]");
  EXPECT_EQ(m_pRahmen->GetWindowText().Utf8(), "Erste Seite - Schmidt, Anna - 3.2021 [ID:119921]");
  // A period across a year end names both ends.
  PtDate von(1, 12, 2020), bis(31, 1, 2021);
  ASSERT_EQ(f->SetPeriode(von, bis), 0);
  EXPECT_EQ(view->BaueTitel(PtString("S")).Utf8(), "S - Schmidt, Anna - 12.2020-1.2021 [ID:119921]");
}

// Embedded in the host's document management, and the document current
// there, for the scope of a test.
class EingebettetesDokument {
 public:
  explicit EingebettetesDokument(const std::string& id) {
    dokintegration::Zuruecksetzen();
    KORVANE::VAKIT::SetCurrentPlovanDocumentInfo({id});
  }
  ~EingebettetesDokument() {
    KORVANE::VAKIT::SetEmbedded(false);
    KORVANE::VAKIT::SetCurrentPlovanDocumentInfo({});
    dokintegration::Zuruecksetzen();
  }
  EingebettetesDokument(const EingebettetesDokument&) = delete;
  EingebettetesDokument& operator=(const EingebettetesDokument&) = delete;
};

// Embedded, a page whose title differs tells the document management once,
// with the old and the new title; the same title again, or a window not
// embedded, tells it nothing.
TEST_F(Formularfenster, EmbeddedANewWindowTitleIsToldToTheDocumentManagementOnce) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EingebettetesDokument einbettung("{0f1e2d3c-0000-4000-8000-000000004711}");
  const std::string erste = "Erste Seite - Schmidt, Anna - 3.2021 [ID:119921]";
  const std::string zweite = "Zweite Seite - Schmidt, Anna - 3.2021 [ID:119921]";
  const std::string anhang = "Anhang - Schmidt, Anna - 3.2021 [ID:119921]";
  struct Fall {
    bool eingebettet;
    int seite;
    std::vector<std::string> gemeldet;  // "old|new" of each notification
  };
  const std::vector<Fall> faelle = {
      {true, 2, {erste + "|" + zweite}},
      {true, 2, {}},  // the same title
      {false, 3, {}},  // not embedded
      {true, 3, {}},  // the title the window has already
      {true, 1, {anhang + "|" + erste}},
  };
  for (const Fall& fall : faelle) {
    dokintegration::Zuruecksetzen();
    KORVANE::VAKIT::SetEmbedded(fall.eingebettet);
    view->ShowPage(fall.seite);
    std::vector<std::string> gemeldet;
    for (const auto& a : dokintegration::Namensaenderungen()) {
      EXPECT_EQ(a.dokument, "{0f1e2d3c-0000-4000-8000-000000004711}");
      gemeldet.push_back(a.alt + "|" + a.neu);
    }
    EXPECT_EQ(gemeldet, fall.gemeldet) << fall.eingebettet << " " << fall.seite;
    EXPECT_EQ(view->GetZMVDocument()->GetTitle().Utf8(),
              fall.seite == 1 ? erste : fall.seite == 2 ? zweite : anhang);
  }
}

TEST_F(Formularfenster, ANewPeriodOfAPayrollFormTakesNameAndRunningNumberOfThatPeriod) {
  // Paul Fischer (13) left on 31.01.2021 and came back on 01.02.2021 with
  // running number 1; the form is his January one, with no running number.
  TRef<TZMVFormular> f = NeuesFormular(101, false);
  ASSERT_EQ(f->BeginUpdate(), 0);
  ASSERT_EQ(f->SetANNr(0, 13), 0);
  PtString name("Alt"), vorname("Name");
  ASSERT_EQ(f->SetName(name), 0);
  ASSERT_EQ(f->SetVorname(vorname), 0);
  PtDate von(1, 1, 2021), bis(31, 1, 2021);
  ASSERT_EQ(f->SetPeriode(von, bis), 0);
  ASSERT_EQ(f->CommitUpdate(0), 0);
  ASSERT_FALSE(f->HasANLfdNr());
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);

  // Cancelled: nothing changes.
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVFormZeitraumDialog", {IDCANCEL, {}, nullptr});
  view->SendMessage(WM_COMMAND, zmv::kBefehlAuffrischen);
  ASSERT_EQ(f->GetPeriode(von, bis), 0);
  EXPECT_EQ(von, PtDate(1, 1, 2021));
  EXPECT_EQ(bis, PtDate(31, 1, 2021));
  EXPECT_FALSE(f->HasANLfdNr());

  welt.SetzeAntwort("ZMVFormZeitraumDialog", {IDOK, {{10011, PtString("02.2021")}, {10012, PtString("03.2021")}}, nullptr});
  view->SendMessage(WM_COMMAND, zmv::kBefehlAuffrischen);
  ASSERT_EQ(welt.m_dialoge.size(), 2u);
  EXPECT_EQ(welt.m_dialoge.back().result, IDOK);
  ASSERT_EQ(f->GetPeriode(von, bis), 0);
  EXPECT_EQ(von, PtDate(1, 2, 2021));
  EXPECT_EQ(bis, PtDate(1, 3, 2021));
  f->GetName(name);
  f->GetVorname(vorname);
  EXPECT_EQ(name.Utf8(), "Fischer");
  EXPECT_EQ(vorname.Utf8(), "Paul");
  unsigned short lfdNr = 0;
  ASSERT_EQ(f->GetANLfdNr(lfdNr, 0), 0);
  EXPECT_EQ(lfdNr, 1);

  // A running number once given stays.
  welt.SetzeAntwort("ZMVFormZeitraumDialog", {IDOK, {{10011, PtString("01.2021")}, {10012, PtString("01.2021")}}, nullptr});
  view->SendMessage(WM_COMMAND, zmv::kBefehlAuffrischen);
  ASSERT_EQ(f->GetANLfdNr(lfdNr, 0), 0);
  EXPECT_EQ(lfdNr, 1);
}

// A mark stored for an item of another page outlives a window that never
// showed that page; giving up every mark drops it too.
TEST_F(Formularfenster, AStoredManualMarkOfAnotherPageOutlivesPagesStoredWithoutIt) {
  SchreibeSeite(1, "1500|edit|10,10,100,20|0||AN(Name)|\n");
  SchreibeSeite(2, "1600|edit|10,10,100,20|0||AN(Vorname)|\n");
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->RefreshAllPages(false, false);
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);
  view->SetItemText(1600, PtString("Eva"));
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);  // marks and stores the change of page 2
  PtString ids;
  ASSERT_EQ(f->GetModifiedIds(ids), 0);
  ASSERT_EQ(ids.Utf8(), "1600");
  Schliesse();

  // Opened on page 1 and that page stored: the mark of page 2 stays, and
  // nothing is written for it.
  view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const sqlite3_int64 vorher = sqlite3_total_changes64(db);
  ASSERT_EQ(view->SpeichereSeite(), 0);
  EXPECT_EQ(sqlite3_total_changes64(db), vorher);
  ASSERT_EQ(f->GetModifiedIds(ids), 0);
  EXPECT_EQ(ids.Utf8(), "1600");
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);
  EXPECT_TRUE(view->GetZMVDocument()->FindFieldDefinition(1600)->IsManuellGeaendert());
  EXPECT_EQ(view->GetItemText(1600).Utf8(), "Eva");
  Schliesse();

  // Every mark given up: the one of the page not shown goes as well.
  view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->GetZMVDocument()->ResetManuelleAenderungen();
  ASSERT_EQ(view->SpeichereSeite(), 0);
  ASSERT_EQ(f->GetModifiedIds(ids), 0);
  EXPECT_EQ(ids.Utf8(), "");
}

TEST_F(Formularfenster, PageCommandsStoreThePageLeftAndLoadTheNext) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->SetItemText(1100, PtString("Eintrag"));
  view->SetCheck(1103, 1);
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);
  EXPECT_EQ(view->GetSeite(), 2);
  EXPECT_EQ(view->FindItem(1100), nullptr);
  ASSERT_NE(view->FindItem(1200), nullptr);
  EXPECT_EQ(Gespeichert(f.Get(), 1100).Utf8(), "Eintrag");
  EXPECT_EQ(Gespeichert(f.Get(), 1103).Utf8(), "1");
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);
  EXPECT_EQ(view->GetItemText(1100).Utf8(), "Eintrag");
  EXPECT_EQ(view->GetCheck(1103), 1);
  // Stored items show as entered: light yellow.
  EXPECT_EQ(view->FindItem(1100)->m_farbe, RGB(255, 255, 192));

  // Page commands are enabled up to the page count; a page the catalogue
  // does not hold changes nothing.
  struct Fall {
    UINT id;
    bool an;
  } faelle[] = {{zmv::kBefehlSeite1, true}, {zmv::kBefehlSeite2, true}, {zmv::kBefehlSeite3, true}, {zmv::kBefehlSeite4, false}, {zmv::kBefehlSeite10, false}};
  for (const Fall& fall : faelle) {
    CCmdUI ui(fall.id);
    EXPECT_TRUE(view->OnUpdateBefehl(&ui));
    EXPECT_EQ(ui.m_enabled, fall.an) << fall.id;
  }
  // The host's command bar takes the window's states: it handles the page
  // and print commands, so they follow it, not the module's "disabled".
  TResourceList resourcen;
  ToolBarCreateMode mode = ToolBarNone;
  u.App()->GetToolbarResourcen(resourcen, mode);
  CXTPCommandBars leisten;
  leisten.AddToolBar(PtString("ZMV"), resourcen);
  leisten.UpdateState(*u.App(), &u.Satz(), &u.Hauptfenster());
  for (const CXTPControl& c : leisten.ToolBars()[0].Controls()) {
    CCmdUI ui(c.id);
    // A new form and the stock are the module's in every window state.
    if (c.id == zmv::kBefehlNeu || c.id == zmv::kBefehlBestand) {
      EXPECT_FALSE(view->AktualisiereBefehl(ui)) << c.id;
      EXPECT_TRUE(c.enabled) << c.id;
      continue;
    }
    ASSERT_TRUE(view->AktualisiereBefehl(ui)) << c.id;  // every other command of the bar is the window's
    EXPECT_EQ(c.enabled, ui.m_enabled.value_or(true)) << c.id;
  }
  for (const Fall& fall : faelle)
    for (const CXTPControl& c : leisten.ToolBars()[0].Controls())
      if (c.id == fall.id) {
        EXPECT_EQ(c.enabled, fall.an) << fall.id;
      }
  view->ShowPage(4);
  EXPECT_EQ(view->GetSeite(), 1);
  EXPECT_NE(view->FindItem(1100), nullptr);
}

TEST_F(Formularfenster, AFailedCommitOfAPageIsShownAndStoresNothing) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->SetItemText(1100, PtString("verloren"));
  f->GetRecord()->GetBase()->FailNextBeginUnits(1);
  EXPECT_NE(view->SpeichereSeite(), 0);
  ASSERT_EQ(mfc::Umgebung::Get().m_boxes.size(), 1u);
  EXPECT_NE(mfc::Umgebung::Get().m_boxes[0].text.Utf8().find("nicht gespeichert"), std::string::npos);
  EXPECT_TRUE(Gespeichert(f.Get(), 1100).IsEmpty());
  EXPECT_EQ(view->SpeichereSeite(), 0);
  EXPECT_EQ(Gespeichert(f.Get(), 1100).Utf8(), "verloren");
}

// A print or a full refresh begins by storing the page: when that fails
// (its message says so) neither goes on, and the entries stay on screen.
TEST_F(Formularfenster, APageThatCouldNotBeStoredIsNeitherPrintedNorRefreshedOver) {
  ASSERT_TRUE(GibDruckrecht());
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  std::vector<std::string> log;
  view->SetBerechnung(std::make_unique<Protokollant>(view, log));
  view->SetItemText(1100, PtString("ungespeichert"));
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("DlgFrmDruck", {IDOK, {}, nullptr});

  f->GetRecord()->GetBase()->FailNextBeginUnits(1);
  view->SendMessage(WM_COMMAND, zmv::kBefehlDrucken);
  ASSERT_EQ(welt.m_boxes.size(), 1u);
  EXPECT_NE(welt.m_boxes[0].text.Utf8().find("nicht gespeichert"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(u.Demo().Ordner() + "/listen/0001.txt"));
  PtDate datum = PtDate::Null();
  EXPECT_NE(f->GetLastPrintDate(datum), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "6:0"), 0);

  f->GetRecord()->GetBase()->FailNextBeginUnits(1);
  view->RefreshAllPages(false, false);
  EXPECT_EQ(welt.m_boxes.size(), 2u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "0:1"), 0);  // no page was filled
  EXPECT_EQ(view->GetItemText(1100).Utf8(), "ungespeichert");
  EXPECT_TRUE(Gespeichert(f.Get(), 1100).IsEmpty());

  view->RefreshAllPages(false, false);
  EXPECT_EQ(welt.m_boxes.size(), 2u);
  EXPECT_EQ(Gespeichert(f.Get(), 1100).Utf8(), "ungespeichert");
}

TEST_F(Formularfenster, NullCapableAmountKeepsZeroAsTheSmallAmountOtherAmountsLoseTheirPoints) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->SetItemText(1101, PtString("0"));
  view->SetItemText(1102, PtString("1.234,50"));
  ASSERT_EQ(view->SpeichereSeite(), 0);
  EXPECT_EQ(Gespeichert(f.Get(), 1101), NullBetragText());
  EXPECT_EQ(Gespeichert(f.Get(), 1101).Utf8(), "0.0001");
  view->ShowPage(2);
  view->ShowPage(1);
  EXPECT_EQ(view->GetItemText(1101), NullBetragText());
  EXPECT_EQ(view->GetItemText(1102).Utf8(), "1234,50");
  // A number with a decimal point is no German amount: its point stays.
  view->FuelleFeld(view->FindItem(1102), PtString("2148.37"), 0);
  EXPECT_EQ(view->GetItemText(1102).Utf8(), "2148.37");
}

TEST_F(Formularfenster, AbandonedNewFormWithoutNameIsDeletedWhenItsWindowCloses) {
  TRef<TZMVFormular> f = NeuesFormular(kTestForm, false);
  const long oid = f->GetRecord()->GetOid();
  PtBase* base = f->GetRecord()->GetBase();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  f.Reset();
  Schliesse();
  EXPECT_EQ(ZmvFormular::Load(base, oid), nullptr);
  EXPECT_TRUE(mfc::Umgebung::Get().m_boxes.empty());
}

TEST_F(Formularfenster, ANameShownButNeverGivenAsksOnceAndStoresTheNameOnYes) {
  SchreibeSeite(1,
                "1500|edit|10,10,100,20|0||AN(Name)|\n"
                "1501|edit|10,40,100,20|0||AN(Vorname)|\n");
  TRef<TZMVFormular> f = NeuesFormular(kTestForm, false);
  // An employee, but no name stored with the form yet.
  ASSERT_EQ(f->BeginUpdate(), 0);
  ASSERT_EQ(f->SetANNr(0, 1), 0);
  ASSERT_EQ(f->CommitUpdate(0), 0);
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->RefreshAllPages(false, false);
  u.m_display.QueueAnswer(IDYES);
  EXPECT_EQ(view->GetZMVDocument()->SaveModified(), 1);
  auto& boxen = mfc::Umgebung::Get().m_boxes;
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].text.Utf8(),
            "Soll das Formular \"Testformular Fenster\" unter dem Arbeitnehmer \"Anna, Schmidt\" gespeichert werden?");
  PtString name, vorname;
  EXPECT_EQ(f->GetName(name), 0);
  EXPECT_EQ(f->GetVorname(vorname), 0);
  EXPECT_EQ(name.Utf8(), "Schmidt");
  EXPECT_EQ(vorname.Utf8(), "Anna");
  Schliesse();
  EXPECT_EQ(boxen.size(), 1u);  // asked once
  EXPECT_FALSE(f->GetAbortStatus());
}

// Closing a window whose page cannot be stored would lose its entries: it
// stays open, its message says so, and saving answers the failure; the
// module's end closes it anyway but tells the host.
TEST_F(Formularfenster, AWindowWhosePageCannotBeStoredStaysOpenAndSavingAnswersTheFailure) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->SetItemText(1100, PtString("ungesichert"));
  PtBase* base = f->GetRecord()->GetBase();
  auto& boxen = mfc::Umgebung::Get().m_boxes;

  base->FailNextBeginUnits(1);
  EXPECT_EQ(view->GetZMVDocument()->SaveModified(), 0);
  base->FailNextBeginUnits(1);
  EXPECT_EQ(u.App()->SaveModifiedAll(), 0);
  base->FailNextBeginUnits(1);
  m_pRahmen->SendMessage(WM_CLOSE);
  ASSERT_EQ(u.App()->GetFensterListe().size(), 1u);
  ASSERT_EQ(boxen.size(), 3u);
  EXPECT_NE(boxen[2].text.Utf8().find("Die Seite konnte nicht gespeichert werden. Die Änderungen dieser Seite sind "
                                      "nicht gespeichert; das Fenster bleibt geöffnet."),
            std::string::npos)
      << boxen[2].text.Utf8();
  EXPECT_EQ(view->GetItemText(1100).Utf8(), "ungesichert");
  EXPECT_TRUE(Gespeichert(f.Get(), 1100).IsEmpty());

  // Stored now: the window closes, nothing more is said.
  Schliesse();
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  EXPECT_EQ(Gespeichert(f.Get(), 1100).Utf8(), "ungesichert");
  EXPECT_EQ(boxen.size(), 3u);

  view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->SetItemText(1100, PtString("zuletzt"));
  base->FailNextBeginUnits(1);
  EXPECT_EQ(u.App()->CloseProjekt(0, 0, 1), -1);
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  EXPECT_EQ(boxen.size(), 4u);
}

// Closing stores the page once: the view's close and the frame's last step
// do not store it again, so a unit refused after that store loses nothing
// and names no page.
TEST_F(Formularfenster, ClosingStoresThePageOnce) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->SetItemText(1100, PtString("einmal"));
  auto& boxen = mfc::Umgebung::Get().m_boxes;
  const size_t vorher = boxen.size();
  PtBase::FailNextBeginUnits(1, 1);
  Schliesse();
  PtBase::FailNextBeginUnits(0);
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  EXPECT_EQ(Gespeichert(f.Get(), 1100).Utf8(), "einmal");
  for (size_t i = vorher; i < boxen.size(); ++i)
    EXPECT_EQ(boxen[i].text.Utf8().find("Die Seite konnte nicht gespeichert werden."), std::string::npos)
        << boxen[i].text.Utf8();
}

TEST_F(Formularfenster, ReadOnlyDocumentSaveModifiedAsksNothing) {
  TRef<TZMVFormular> f = NeuesFormular(kTestForm, false);
  ZMVDocument doc(kTestForm, f.Get(), u.Mandant(), 1);
  EXPECT_EQ(doc.SaveModified(), 1);
  EXPECT_FALSE(f->GetAbortStatus());
  EXPECT_FALSE(f->IsLocked(f->GetRecord()));
}

TEST_F(Formularfenster, FullRefreshSendsTheEventsInPageOrderAndEndsOnTheCurrentPage) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  std::vector<std::string> log;
  view->SetBerechnung(std::make_unique<Protokollant>(view, log));
  view->ShowPage(3);
  log.clear();
  view->RefreshAllPages(false, false);
  EXPECT_EQ(view->GetSeite(), 3);
  // The page is stored, then for each page: the page left is stored (4,
  // 5), the stored values loaded (2, 3), event 0, fill, event 1; the
  // last page's event 1 sees the last-page flag. Then page 4 does not
  // exist and page 3 is shown again.
  const std::vector<std::string> erwartet = {"4:0", "5:0", "4:0", "5:0", "2:0", "3:0", "0:1",  "1:1", "4:0",
                                             "5:0", "2:0", "3:0", "0:2", "1:2", "4:0", "5:0", "2:0", "3:0",
                                             "0:3", "1:3L", "4:0", "5:0", "4:0", "5:0", "2:0", "3:0"};
  EXPECT_EQ(log, erwartet);
  EXPECT_FALSE(view->GetBerechnung()->m_bAktualisierungLaeuft);
  EXPECT_TRUE(view->GetBerechnung()->m_bLetzteSeite);
  const auto& fortschritt = u.m_display.m_progress;
  ASSERT_FALSE(fortschritt.empty());
  EXPECT_EQ(fortschritt.front().Utf8(), "Aktualisierung des Formulars...");
}

TEST_F(Formularfenster, ItemStatesShowTheirColoursAndCheckBoxesOnlyThePlainFaultyFrame) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  CNItemBase* edit = view->FindItem(1100);
  CNItemBase* box = view->FindItem(1103);
  struct Fall {
    int zustand;
    std::optional<COLORREF> farbe, rahmen;
  } faelle[] = {
      {1, RGB(255, 255, 192), std::nullopt},
      {2, RGB(0, 255, 255), std::nullopt},
      {4, RGB(255, 125, 125), std::nullopt},
      {4 | 8, RGB(255, 125, 125), RGB(255, 0, 0)},
      {2 | 8, RGB(0, 255, 255), RGB(255, 0, 0)},
  };
  for (const Fall& fall : faelle) {
    view->SetFeldZustand(edit, fall.zustand);
    EXPECT_EQ(edit->m_farbe, fall.farbe) << fall.zustand;
    EXPECT_EQ(edit->m_rahmen, fall.rahmen) << fall.zustand;
    EXPECT_EQ(view->GetFeldZustand(edit), fall.zustand);
  }
  // A new colour bit replaces the old one; the frame stays.
  view->AendereFeldZustand(edit, 1, 0);
  EXPECT_EQ(view->GetFeldZustand(edit), 1 | 8);
  view->AendereFeldZustand(edit, 0, 8);
  EXPECT_EQ(view->GetFeldZustand(edit), 1);

  view->SetFeldZustand(box, 8);
  EXPECT_EQ(box->m_rahmen, RGB(255, 0, 0));
  view->SetFeldZustand(box, 9);
  EXPECT_EQ(box->m_rahmen, std::nullopt);
}

// The print of a stored certificate on its own layout: each page's head
// names the employee and the period, every tick stands under its question.
TEST_F(Formularfenster, APrintedCertificatesListHoldsTheEmployeeThePeriodAndItsTicks) {
  objdb::ScopedClock uhr(2021, 4, 20);
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                  PtString("Lohn"), PtString("4004")),
            0);
  TRef<TZMVFormular> f = NeuesFormular(150399);
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->SetCheck(1213, 1));
  EXPECT_TRUE(view->SetCheck(1305, 1));
  mfc::Umgebung::Get().SetzeAntwort("DlgFrmDruck", {IDOK, {}, nullptr});
  view->SendMessage(WM_COMMAND, zmv::kBefehlDrucken);
  const std::string kopf = "Testformular Bescheinigung über beitragspflichtige Einnahmen – Seite ";
  const std::string wer = " – Schmidt, Anna – Zeitraum 01.03.2021 bis 31.03.2021\n";
  EXPECT_EQ(testsupport::ReadFile(u.Demo().Ordner() + "/listen/0001.txt"),
            "ZMV Testformular Bescheinigung über beitragspflichtige Einnahmen\n--- Seite 1 ---\n" + kopf + "1" + wer +
                "Bescheinigung über beitragspflichtige Einnahmen\n"
                "Weitere Angabe 1 zur Person (Vordruck)\n[ ] Auswahl A\n[x] Auswahl B\n[ ] Auswahl C\n"
                "Weitere Angabe 2 zur Person (Vordruck)\n[ ] ja\n[ ] nein\n"
                "Weitere Angabe 3 zur Person (Vordruck)\n[ ] ja\n[x] nein\n"
                "--- Seite 2 ---\n" +
                kopf + "2" + wer + "Bescheinigung über beitragspflichtige Einnahmen\n");
}

TEST_F(Formularfenster, PrintingVisitsEveryPageAndSetsThePrintDateOnlyWhenAllDataPagesWerePrinted) {
  objdb::ScopedClock uhr(2021, 4, 20);
  ASSERT_TRUE(GibDruckrecht());
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->SetItemText(1100, PtString("gedruckt"));
  std::vector<std::string> log;
  view->SetBerechnung(std::make_unique<Protokollant>(view, log));
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("DlgFrmDruck", {IDOK, {}, nullptr});
  view->SendMessage(WM_COMMAND, zmv::kBefehlDrucken);
  EXPECT_EQ(log.front(), "4:0");
  EXPECT_EQ(log.back(), "7:0");
  const std::string liste = testsupport::ReadFile(u.Demo().Ordner() + "/listen/0001.txt");
  // Each page's head names the employee and the period; a value stands
  // with its label.
  EXPECT_EQ(liste,
            "ZMV Testformular Fenster\n"
            "--- Seite 1 ---\nTestformular Fenster – Seite 1 – Schmidt, Anna – Zeitraum 01.03.2021 bis 31.03.2021\n"
            "Kopf: gedruckt\n[ ] Haken\n"
            "--- Seite 2 ---\nTestformular Fenster – Seite 2 – Schmidt, Anna – Zeitraum 01.03.2021 bis 31.03.2021\n"
            "--- Seite 3 ---\nTestformular Fenster – Seite 3 – Schmidt, Anna – Zeitraum 01.03.2021 bis 31.03.2021\n");
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8().rfind("Gedruckt: Liste 0001 – „", 0), 0u)
      << u.Hauptfenster().GetStatusBar()->GetPaneText(0);
  PtDate datum = PtDate::Null();
  ASSERT_EQ(f->GetLastPrintDate(datum), 0);
  EXPECT_EQ(datum, PtDate(20, 4, 2021));
  // The open window keeps its lock and its page.
  EXPECT_TRUE(f->IsLocked(f->GetRecord()));
  EXPECT_EQ(view->GetSeite(), 1);

  // A print that is cancelled prints no page and sets no date.
  TRef<TZMVFormular> g = NeuesFormular();
  ZMVFormular* zweite = Oeffne(g.Get());
  ASSERT_NE(zweite, nullptr);
  zweite->SendMessage(WM_COMMAND, zmv::kBefehlDrucken);
  EXPECT_NE(g->GetLastPrintDate(datum), 0);
  EXPECT_FALSE(datum.IsDate());
}

TEST_F(Formularfenster, AFailingConditionEmptiesAndDisablesItsItemAndThoseTestingIt) {
  SchreibeSeite(1,
                "1103|check|10,10,100,20|0|Haken||\n"
                "1104|edit|10,40,100,20|0||!1103?AN(Name)|\n"
                "1105|edit|10,70,100,20|0||!1104?AN(Vorname)|\n");
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->SetBerechnung(std::make_unique<ZMVFormularBerechnung>(view));
  // Loaded with the box unticked: both items are off.
  EXPECT_FALSE(view->FindItem(1104)->IsWindowEnabled());
  EXPECT_FALSE(view->FindItem(1105)->IsWindowEnabled());

  view->SetCheck(1103, 1);
  view->SendMessage(WM_COMMAND, 1103);
  EXPECT_TRUE(view->FindItem(1104)->IsWindowEnabled());
  EXPECT_EQ(view->GetItemText(1104).Utf8(), "Schmidt");
  view->SendMessage(WM_ZMV_FELDVERLASSEN, 1104);
  EXPECT_TRUE(view->FindItem(1105)->IsWindowEnabled());
  EXPECT_EQ(view->GetItemText(1105).Utf8(), "Anna");

  view->SetCheck(1103, 0);
  view->SendMessage(WM_COMMAND, 1103);
  for (UINT id : {1104u, 1105u}) {
    EXPECT_FALSE(view->FindItem(id)->IsWindowEnabled()) << id;
    EXPECT_TRUE(view->GetItemText(id).IsEmpty()) << id;
  }
}

TEST_F(Formularfenster, SumItemAddsItsFeedersInIdOrderAndAppliesTheFactor) {
  SchreibeSeite(1,
                "1400|amount|10,10,100,20|0||$+$1410|\n"
                "1401|amount|10,40,100,20|0||\"2*\";$+$1410|\n"
                "1410|amount|10,70,100,20|0||AN(Brutto)|\n");
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDollarSummen(), (std::set<UINT>{1410}));
  FieldDefinition* summe = view->GetZMVDocument()->FindFieldDefinition(1410);
  ASSERT_NE(summe, nullptr);
  EXPECT_EQ(summe->GetAbhaengige(), (std::vector<int>{1400, 1401}));
  const double eigen = BetragAusText(summe->GetGespeicherterWert());
  EXPECT_DOUBLE_EQ(eigen, 3250);  // the employee's gross pay

  view->SetItemText(1400, PtString("10,00"));
  view->SetItemText(1401, PtString("5,50"));
  view->SendMessage(WM_ZMV_FELDVERLASSEN, 1400);
  // (3250 + 10 + 5.5) * 2: the second feeder's factor doubles what is summed
  // up to it.
  EXPECT_EQ(view->GetItemText(1410).Utf8(), "6531,00");
  EXPECT_DOUBLE_EQ(view->GetDollarWert(1410), 6531);
  EXPECT_TRUE(summe->IsSpeistAndere());
  // The computed sum is no change by hand.
  EXPECT_FALSE(summe->IsManuellGeaendert());
}

TEST_F(Formularfenster, ARefreshThatKeepsManualChangesLeavesThemAndRefillsTheOthers) {
  SchreibeSeite(1,
                "1500|edit|10,10,100,20|0||AN(Name)|\n"
                "1501|edit|10,40,100,20|0||AN(Vorname)|\n"
                "1502|amount|10,70,100,20|0||AN(Brutto)|\n");
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->RefreshAllPages(false, false);
  EXPECT_EQ(view->GetItemText(1500).Utf8(), "Schmidt");
  EXPECT_EQ(view->FindItem(1500)->m_farbe, RGB(0, 255, 255));
  const PtString brutto = view->GetItemText(1502);

  view->SetItemText(1500, PtString("Meier"));
  view->SetItemText(1501, PtString("Eva"));
  // Thousands points alone are no change by hand.
  PtString mitPunkten = brutto;
  mitPunkten.ReplaceAll(",", "");
  view->SetItemText(1502, brutto.Find('.') < 0 ? brutto : mitPunkten);
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);  // the page command marks and stores
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);
  EXPECT_TRUE(view->GetZMVDocument()->FindFieldDefinition(1500)->IsManuellGeaendert());
  EXPECT_FALSE(view->GetZMVDocument()->FindFieldDefinition(1502)->IsManuellGeaendert());
  EXPECT_EQ(view->FindItem(1500)->m_farbe, RGB(255, 125, 125));

  // Only one of the two keeps its mark: the other's is taken back.
  view->GetZMVDocument()->FindFieldDefinition(1501)->SetManuellGeaendert(false);
  view->RefreshAllPages(true, false);
  EXPECT_EQ(view->GetItemText(1500).Utf8(), "Meier");
  EXPECT_EQ(view->GetItemText(1501).Utf8(), "Anna");
  EXPECT_EQ(view->FindItem(1500)->m_farbe, RGB(255, 125, 125));
  EXPECT_TRUE(view->IsUeberschreiben());

  // The marks are stored with the form and come back in a new window.
  PtString ids;
  ASSERT_EQ(f->GetModifiedIds(ids), 0);
  EXPECT_EQ(ids.Utf8(), "1500");
  Schliesse();
  view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->GetZMVDocument()->FindFieldDefinition(1500)->IsManuellGeaendert());
  EXPECT_EQ(view->FindItem(1500)->m_farbe, RGB(255, 125, 125));
  EXPECT_EQ(view->GetItemText(1500).Utf8(), "Meier");
}

TEST_F(Formularfenster, ChangingAWatchedPayItemEmptiesItsPartnerOnlyWhenTheTextChanged) {
  SchreibeSeite(1,
                "1320|edit|10,10,100,20|0|||\n"
                "1321|edit|10,40,100,20|0|||\n");
  TRef<TZMVFormular> f = NeuesFormular(122321);
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  constexpr WPARAM kGeaendert = 0x300u << 16;
  view->SetItemText(1321, PtString("Partner"));
  view->SendMessage(WM_COMMAND, kGeaendert | 1320);  // the same text as shown
  EXPECT_EQ(view->GetItemText(1321).Utf8(), "Partner");
  view->SetItemText(1320, PtString("01.04.2021"));
  view->SendMessage(WM_COMMAND, kGeaendert | 1320);
  EXPECT_TRUE(view->GetItemText(1321).IsEmpty());
  // Emptied on purpose, and said so.
  CStatusBar* leiste = u.Hauptfenster().GetStatusBar();
  EXPECT_EQ(leiste->GetPaneText(0).Utf8(), "Feld 1321 wurde geleert: Feld 1320 wurde geändert.");
  view->SetItemText(1321, PtString("wieder"));
  view->SendMessage(WM_COMMAND, kGeaendert | 1320);  // typed the same again
  EXPECT_EQ(view->GetItemText(1321).Utf8(), "wieder");
}

TEST_F(Formularfenster, AnEmptiedNetPayNamesItselfItsGrossAndHowItComesBack) {
  SchreibeSeite(1,
                "11|static|10,10,200,18|0|Bruttoarbeitsentgelt||\n"
                "1351|amount|220,10,100,20|0|||\n"
                "12|static|10,40,200,18|0|Nettoarbeitsentgelt||\n"
                "1352|amount|220,40,100,20|0||AN(Netto)|\n"
                "13|static|10,70,200,18|0|Vereinbartes Bruttoarbeitsentgelt||\n"
                "1355|amount|220,70,100,20|0|||\n"
                "14|static|10,100,200,18|0|Vereinbartes Nettoarbeitsentgelt||\n"
                "1356|amount|220,100,100,20|0|||\n");
  TRef<TZMVFormular> f = NeuesFormular(110198);
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  CStatusBar* leiste = u.Hauptfenster().GetStatusBar();
  constexpr WPARAM kGeaendert = 0x300u << 16;
  const auto tippe = [&](UINT id, const char* text) {
    leiste->SetPaneText(0, PtString());
    view->SetItemText(id, PtString(text));
    view->SendMessage(WM_COMMAND, kGeaendert | id);
    return leiste->GetPaneText(0).Utf8();
  };
  // A net from the payroll comes back with the assigned data.
  view->SetItemText(1352, PtString("1.800,00"));
  EXPECT_EQ(tippe(1351, "2.600,00"),
            "„Nettoarbeitsentgelt“ wurde geleert: „Bruttoarbeitsentgelt“ wurde geändert; „zugeordnete Daten "
            "auffrischen“ füllt es neu.");
  EXPECT_TRUE(view->GetItemText(1352).IsEmpty());
  // Nothing to say when the net was empty already.
  EXPECT_EQ(tippe(1351, "2.700,00"), "");
  // A typed net has no source: its line says only what happened.
  view->SetItemText(1356, PtString("1.500,00"));
  EXPECT_EQ(tippe(1355, "2.500,00"),
            "„Vereinbartes Nettoarbeitsentgelt“ wurde geleert: „Vereinbartes Bruttoarbeitsentgelt“ wurde geändert.");
}

TEST_F(Formularfenster, AnEmptiedNetPayPointsToTheButtonThatComputesIt) {
  SchreibeSeite(1,
                "10335|button|10,10,120,24|0|Netto berechnen||\n"
                "11|static|10,40,200,18|0|Monat 2 Bruttoarbeitsentgelt||\n"
                "1361|amount|220,40,100,20|0|||\n"
                "12|static|10,70,200,18|0|Monat 2 Nettoarbeitsentgelt||\n"
                "1362|amount|220,70,100,20|0|||\n");
  TRef<TZMVFormular> f = NeuesFormular(110198);
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->SetItemText(1362, PtString("900,00"));
  view->SetItemText(1361, PtString("1.200,00"));
  view->SendMessage(WM_COMMAND, (0x300u << 16) | 1361);
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
            "„Monat 2 Nettoarbeitsentgelt“ wurde geleert: „Monat 2 Bruttoarbeitsentgelt“ wurde geändert; „Netto "
            "berechnen“ berechnet es neu.");
}

// A value written to an item that no page of the form holds is lost: the
// run's mask failures name the form and the item, once. An item of another
// page, an emptied text and a removed tick lose nothing.
TEST_F(Formularfenster, AWriteToAnItemNoPageHoldsIsNamedAmongTheMaskFailures) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  const auto fehler = [&] { return u.Anwendung().GetMaskenfehler(); };
  const size_t vorher = fehler().size();
  view->SetFeldText(1200, PtString("auf Seite 2"));
  view->SetFeldText(4711, PtString());
  EXPECT_FALSE(view->SetCheck(4712, 0));
  EXPECT_EQ(fehler().size(), vorher);
  view->SetFeldText(4711, PtString("verloren"));
  view->SetFeldText(4711, PtString("wieder verloren"));
  EXPECT_FALSE(view->SetCheck(4712, 1));
  ASSERT_EQ(fehler().size(), vorher + 2);
  EXPECT_EQ(fehler()[vorher],
            "Formular 119921 „Testformular Fenster“: Feld 4711 wird beschrieben, steht aber auf keiner Seite des "
            "Formulars");
  EXPECT_EQ(fehler()[vorher + 1],
            "Formular 119921 „Testformular Fenster“: Feld 4712 wird beschrieben, steht aber auf keiner Seite des "
            "Formulars");
}

TEST_F(Formularfenster, NetPaysAreComputedOnTheCommandAfterAQuestionAndInARefreshWithout) {
  SchreibeSeite(1,
                "10335|button|10,10,100,20|0|Nettoentgelte||\n"
                "1351|amount|10,40,100,20|0|||\n"
                "1352|amount|10,70,100,20|0|||\n");
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  auto& boxen = mfc::Umgebung::Get().m_boxes;
  u.m_display.QueueAnswer(IDNO);
  view->SendMessage(WM_COMMAND, 10335);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].text.Utf8(), "Sollen die Nettoentgelte neu berechnet werden?");
  view->RefreshAllPages(false, true);
  EXPECT_EQ(boxen.size(), 1u);
}

TEST_F(Formularfenster, AnotherEmployeeFreesThePreviousAbsenceTheSameOneAsksToKeepTheChanges) {
  SchreibeSeite(1, "1500|edit|10,10,100,20|0||AN(Name)|\n");
  TRef<TZMVFormular> f = FormularDerFehlzeit();
  ASSERT_TRUE(f);
  TRef<ZMVData> daten;
  ASSERT_EQ(u.Projekt()->GetZMVData(daten.Out()), 0);
  const auto vermerk = [&] {
    TVariant v;
    return daten->GetWert(2, 1, PtString("EELFormularID"), PtDate::Null(), PtDate(1, 4, 2021), v, 1) == 0
               ? v.AsString().Utf8()
               : std::string("(keiner)");
  };
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->RefreshAllPages(false, false);
  auto& welt = mfc::Umgebung::Get();

  // The same employee with a change by hand: the question keeps it when
  // answered so; the payroll's note of the absence stays.
  view->SetItemText(1500, PtString("Meier"));
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);  // the page command marks the change
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);
  WaehleAuswahlZeile(1);
  welt.SetzeAntwort("ZMVFormZeitraumDialog", {IDCANCEL, {}, [](CDialog& d) {
    d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVFormZeitraumDialog::kAktualisieren, 0);
  }});
  view->SendMessage(WM_COMMAND, zmv::kBefehlZuordnen);
  ASSERT_EQ(welt.m_dialoge.size(), 2u);
  EXPECT_EQ(welt.m_dialoge.back().klasse, "ZMVFormZeitraumDialog");
  EXPECT_EQ(welt.m_dialoge.back().result, IDOK);
  EXPECT_EQ(view->GetItemText(1500).Utf8(), "Meier");
  EXPECT_EQ(vermerk(), "777");

  // Another employee: the previous one's absence loses its certificate,
  // the changes by hand go without a question and the form is filled for
  // the new one.
  WaehleAuswahlZeile(2);
  view->SendMessage(WM_COMMAND, zmv::kBefehlZuordnen);
  EXPECT_EQ(welt.m_dialoge.size(), 3u);
  EXPECT_EQ(vermerk(), "");
  unsigned long an = 0;
  ASSERT_EQ(f->GetAN(0, an), 0);
  EXPECT_EQ(an, 2u);
  EXPECT_EQ(view->GetItemText(1500).Utf8(), "Weber");
  EXPECT_FALSE(view->GetZMVDocument()->IsGeaendert());
}

// The previous employee's absence cannot be freed: the payroll refuses the
// write, or cannot be read while the absence is searched (an error, not an
// absence that is not there). The change is one unit, so nothing of it
// stays: the form keeps its employee and its absence, the payroll its note,
// and the person is told why.
TEST_F(Formularfenster, AnotherEmployeeWhosePreviousAbsenceCannotBeFreedIsNotTaken) {
  struct Fall {
    const char* name;
    std::function<std::shared_ptr<void>(TMandant*)> stoere;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"write refused",
       [](TMandant* m) { return std::make_shared<testsupport::VerweisVerweigert>(m); },
       "Die Fehlzeit des bisherigen Arbeitnehmers konnte in der Lohnabrechnung nicht freigegeben werden. Das "
       "Formular behält seinen Arbeitnehmer."},
      {"payroll unread",
       [](TMandant* m) { return std::make_shared<testsupport::LohnLesenScheitert>(m, "FehlzeitID", 1); },
       "Die Lohnabrechnung konnte nicht gelesen werden; die Fehlzeit des bisherigen Arbeitnehmers wurde nicht "
       "freigegeben. Das Formular behält seinen Arbeitnehmer."},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    TRef<TZMVFormular> f = FormularDerFehlzeit();
    ASSERT_TRUE(f);
    ZMVFormular* view = OeffneGefuellt(f.Get());
    ASSERT_NE(view, nullptr);
    auto& welt = mfc::Umgebung::Get();
    WaehleAuswahlZeile(2);
    welt.m_boxes.clear();
    {
      const std::shared_ptr<void> stoerung = fall.stoere(u.Mandant());
      view->SendMessage(WM_COMMAND, zmv::kBefehlZuordnen);
    }
    ASSERT_EQ(welt.m_boxes.size(), 1u);
    EXPECT_EQ(welt.m_boxes[0].text.Utf8(), fall.meldung);
    EXPECT_EQ(Wechselstand(f), (Stand{1, "Schmidt", "100001", "777"}));
    EXPECT_EQ(Wechselstand(Gespeichert(*f.Get())), (Stand{1, "Schmidt", "100001", "777"}));
    EXPECT_EQ(u.Mandant()->GetBase()->UnitDepth(), 0);
    Schliesse();
    welt.Zuruecksetzen();
  }
}

// The choice given up at any of its steps (the employee list, the absence
// of an income certificate) leaves the form with its employee, its absence
// and its period, in memory and stored; the payroll keeps its note.
TEST_F(Formularfenster, ACancelledChoiceKeepsTheFormsEmployee) {
  struct Fall {
    const char* name;
    std::function<void(mfc::Umgebung&)> antworte;
  };
  const Fall faelle[] = {
      {"employee list cancelled",
       [](mfc::Umgebung& welt) { welt.SetzeAntwort("ZMVSammelErstellungDialog", {IDCANCEL, {}, {}}); }},
      {"absence dialog cancelled",
       [](mfc::Umgebung& welt) {
         WaehleAuswahlZeile(2);
         welt.SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDCANCEL, {}, {}});
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    TRef<TZMVFormular> f = FormularDerFehlzeit(110121, PtDate::Null());
    ASSERT_TRUE(f);
    ZMVFormular* view = OeffneGefuellt(f.Get());
    ASSERT_NE(view, nullptr);
    PtDate von, bis;
    ASSERT_EQ(f->GetPeriode(von, bis), 0);
    auto& welt = mfc::Umgebung::Get();
    fall.antworte(welt);
    welt.m_boxes.clear();
    view->SendMessage(WM_COMMAND, zmv::kBefehlZuordnen);
    EXPECT_TRUE(welt.m_boxes.empty()) << welt.m_boxes.front().text.Utf8();
    EXPECT_EQ(Wechselstand(f), (Stand{1, "Schmidt", "100001", "777"}));
    TRef<TZMVFormular> gespeichert = Gespeichert(*f.Get());
    EXPECT_EQ(Wechselstand(gespeichert), (Stand{1, "Schmidt", "100001", "777"}));
    PtDate gVon, gBis;
    ASSERT_EQ(gespeichert->GetPeriode(gVon, gBis), 0);
    EXPECT_EQ(gVon, von);
    EXPECT_EQ(gBis, bis);
    EXPECT_EQ(gespeichert->GetRecord()->m_dwKey, 1u);
    Schliesse();
    welt.Zuruecksetzen();
  }
}

// A new sick child's certificate given its employee, the absence typed in
// its period dialog from 20.12.2020 to 10.01.2021: both months are settled,
// so the dialog takes it, and the choice then refuses an absence over two
// months. Refused is as cancelled: the form stays without employee, period
// and absence, in the window as stored, and no line says it was assigned.
TEST_F(Formularfenster, ARefusedPeriodOfASickChildLeavesTheFormAsItWas) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  TRef<TZMVFormular> f;
  ASSERT_EQ(set->CreateFormular(f.Out(), 120221, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                PtDate::Null()),
            0);
  f->StartRecordModification();
  if (f->IsLocked(f->GetRecord())) {
    ASSERT_EQ(f->UnLockObject(), 0);
  }
  ZMVFormular* view = OeffneGefuellt(f.Get());
  ASSERT_NE(view, nullptr);
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  ASSERT_EQ(f->GetPeriode(von, bis), 0);
  auto& welt = mfc::Umgebung::Get();
  welt.m_boxes.clear();
  u.Hauptfenster().GetStatusBar()->SetPaneText(0, PtString());
  WaehleAuswahlZeile(1);
  welt.SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK,
                                            {{10621, PtString("19.12.2020")},
                                             {10362, PtString("20.12.2020")},
                                             {10365, PtString("10.01.2021")},
                                             {10612, PtString("11.2020")}},
                                            nullptr});
  view->SendMessage(WM_COMMAND, zmv::kBefehlZuordnen);
  // The period dialog took the absence; the choice refused it after.
  std::vector<std::string> dialoge;
  for (const auto& d : welt.m_dialoge) dialoge.push_back(d.klasse + ":" + std::to_string(d.result));
  EXPECT_EQ(dialoge, (std::vector<std::string>{"ZMVENTGELT2ZeitrDlg:1", "ZMVSammelErstellungDialog:1"}));
  std::vector<std::string> boxen;
  for (const auto& b : welt.m_boxes) boxen.push_back(b.text.Utf8());
  EXPECT_EQ(boxen, (std::vector<std::string>{"Der Fehlzeitzeitraum betrifft zwei Monate.\nBitte legen Sie die Fehlzeit "
                                             "unter Personal | Fehlz. an oder grenzen Sie die Bescheinigung auf "
                                             "einen Monat ein."}));
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(), "");
  TRef<TZMVFormular> gespeichert = Gespeichert(*f.Get());
  for (TZMVFormular* form : {f.Get(), gespeichert.Get()}) {
    unsigned long an = 0;
    EXPECT_TRUE(form->GetAN(0, an) != 0 || an == 0) << an;
    PtDate gVon = PtDate::Null(), gBis = PtDate::Null();
    ASSERT_EQ(form->GetPeriode(gVon, gBis), 0);
    EXPECT_EQ(gVon, von);
    EXPECT_EQ(gBis, bis);
    PtString id, nr, kennz;
    PtDate beginn, monat, lArbTag, ende, erstes;
    form->GetFehlzeitDaten(id, beginn, monat, lArbTag, ende, nr, kennz, erstes);
    EXPECT_EQ(id.Utf8(), "");
    EXPECT_FALSE(beginn.IsDate());
    EXPECT_FALSE(ende.IsDate());
  }
  EXPECT_EQ(f->GetRecord()->m_dwKey, 0u);
}

// Jürgen Weber's sickness next to his accident (absence slot 2, id
// 100002), without a certificate.
void WebersKrankheit(PtBase& base, const char* von, const char* letzterArbeitstag) {
  ASSERT_EQ(PtStatement(base, "DELETE FROM lohn_wert WHERE lohn_typ = 2 AND schluessel = 2 AND idx = 2").Run(), 0);
  PtStatement st(base, "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) VALUES "
                       "(2, 2, 'FehlzeitGrund', 2, '20210301', '20210430', 5, '31'), "
                       "(2, 2, 'FehlzeitVon', 2, '20210301', '20210430', 2, ?), "
                       "(2, 2, 'FehlzeitBis', 2, '20210301', '20210430', 2, '26.03.2021'), "
                       "(2, 2, 'FehlzeitLArbTag', 2, '20210301', '20210430', 2, ?), "
                       "(2, 2, 'FehlzeitID', 2, '20210301', '20210430', 2, '100002'), "
                       "(2, 2, 'EELFormularID', 2, '20210301', '20210430', 2, '')");
  st.BindAll(PtString(von), PtString(letzterArbeitstag));
  ASSERT_EQ(st.Run(), 0);
}

// A sick-pay certificate given to another employee: the period choice
// stores the absence chosen for the new one in the form, with its own id,
// and what the payroll frees is the previous employee's absence, not the
// chosen one. Also when the certificate keeps the payroll's begin of its
// absence: the choice lists the new employee's absences of that begin, and
// the chosen one replaces the previous employee's id.
TEST_F(Formularfenster, AnotherEmployeeOfASickPayCertificateTakesTheAbsenceChosenForHim) {
  struct Fall {
    const char* name;
    const char* von;
    const char* letzterArbeitstag;
    PtDate lohnBeginn;
  };
  const Fall faelle[] = {{"chosen from the list", "15.03.2021", "12.03.2021", PtDate::Null()},
                         {"of the payroll begin", "01.03.2021", "26.02.2021", PtDate(1, 3, 2021)}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    WebersKrankheit(*u.Mandant()->GetBase(), fall.von, fall.letzterArbeitstag);
    TRef<TZMVFormular> f = FormularDerFehlzeit(110121, fall.lohnBeginn);
    ASSERT_TRUE(f);
    ZMVFormular* view = OeffneGefuellt(f.Get());
    ASSERT_NE(view, nullptr);
    auto& welt = mfc::Umgebung::Get();
    WaehleAuswahlZeile(2);
    bool gewaehlt = false;
    welt.SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {}, [&](CDialog& d) {
      auto& z = static_cast<ZMVENTGELT1ZeitrDlg&>(d);
      ASSERT_EQ(z.GetFehlzeiten().size(), 1u);
      z.WaehleZeile(1);
      EXPECT_EQ(z.GetFehlzeitId().Utf8(), "100002");
      gewaehlt = true;
    }});
    welt.m_boxes.clear();
    view->SendMessage(WM_COMMAND, zmv::kBefehlZuordnen);
    EXPECT_TRUE(gewaehlt);
    EXPECT_TRUE(welt.m_boxes.empty()) << welt.m_boxes.front().text.Utf8();
    // Anna Schmidt's absence has no certificate any more; Jürgen Weber's
    // chosen one is untouched.
    EXPECT_EQ(Wechselstand(Gespeichert(*f.Get())), (Stand{2, "Weber", "100002", ""}));
    PtStatement st(*u.Mandant()->GetBase(),
                   "SELECT wert FROM lohn_wert WHERE schluessel = 2 AND idx = 2 AND name = 'EELFormularID'");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Text(0).Utf8(), "");
    Schliesse();
    welt.Zuruecksetzen();
  }
}

// The n-th unit of the employee change fails, n = 0, 1, 2 ... until the
// change is stored: after each try the form is wholly the previous
// employee's or wholly the new one's, in the window as stored, with the
// payroll's note of the previous absence to match; no unit stays open.
TEST_F(Formularfenster, EachFailingUnitOfTheEmployeeChangeLeavesItWholeOrNotAtAll) {
  WebersKrankheit(*u.Mandant()->GetBase(), "01.03.2021", "26.02.2021");
  TRef<TZMVFormular> f = FormularDerFehlzeit(110121, PtDate(1, 3, 2021));
  ASSERT_TRUE(f);
  ZMVFormular* view = OeffneGefuellt(f.Get());
  ASSERT_NE(view, nullptr);
  auto& welt = mfc::Umgebung::Get();
  const Stand alt{1, "Schmidt", "100001", "777"}, neu{2, "Weber", "100002", ""};
  int fehlschlaege = 0, gesagt = 0;
  for (int nach = 0;; ++nach) {
    SCOPED_TRACE(nach);
    ASSERT_LT(nach, 60);
    welt.Zuruecksetzen();
    WaehleAuswahlZeile(2);
    welt.SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {}, [](CDialog& d) {
      static_cast<ZMVENTGELT1ZeitrDlg&>(d).WaehleZeile(1);
    }});
    PtBase::FailNextBeginUnits(1, nach);
    view->SendMessage(WM_COMMAND, zmv::kBefehlZuordnen);
    PtBase::FailNextBeginUnits(0);
    EXPECT_EQ(u.Mandant()->GetBase()->UnitDepth(), 0);
    const Stand gespeichert = Wechselstand(Gespeichert(*f.Get()));
    EXPECT_EQ(Wechselstand(f), gespeichert);
    if (gespeichert == neu) break;
    EXPECT_EQ(gespeichert, alt);
    ++fehlschlaege;
    if (!welt.m_boxes.empty()) ++gesagt;
  }
  // The employee's data form and the change itself each had their turn;
  // a refused change was said.
  EXPECT_GE(fehlschlaege, 2);
  EXPECT_GE(gesagt, 1);
}

TEST(Berechnungsfabrik, EveryKeyOfTheTableCaseInsensitiveAndNothingElse) {
  // The table is the running module's: before it starts there is none.
  int n = -1;
  EXPECT_EQ(BerechnungsSchluesselTabelle(n), nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(FindeBerechnungsSchluessel(PtString("testklasse")), nullptr);
  UzmvUmgebung u;
  const BerechnungsSchluessel* tabelle = BerechnungsSchluesselTabelle(n);
  ASSERT_EQ(n, 54);
  for (int i = 0; i < n; ++i) {
    PtString klein(tabelle[i].key), gross(tabelle[i].key);
    klein.ToLower();
    gross.ToUpper();
    EXPECT_EQ(FindeBerechnungsSchluessel(klein), &tabelle[i]) << tabelle[i].key;
    EXPECT_EQ(FindeBerechnungsSchluessel(gross), &tabelle[i]) << tabelle[i].key;
  }
  EXPECT_STREQ(tabelle[0].key, "testklasse");
  EXPECT_STREQ(tabelle[53].key, "141610");
  for (const char* falsch : {"2103a", "210", " 2103", "ST5", "", "testklassen"})
    EXPECT_EQ(FindeBerechnungsSchluessel(PtString(falsch)), nullptr) << falsch;
}

TEST_F(Formularfenster, FactoryKeepsTheFirstObjectAndMakesNoneForAKeyWithoutItsClass) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetBerechnung(), nullptr);
  CreateBerechnung(view, PtString("ST5"));  // no key of the table
  EXPECT_EQ(view->GetBerechnung(), nullptr);
  std::vector<std::string> log;
  view->SetBerechnung(std::make_unique<Protokollant>(view, log));
  ZMVFormularBerechnung* erste = view->GetBerechnung();
  CreateBerechnung(view, PtString("TESTKLASSE"));
  EXPECT_EQ(view->GetBerechnung(), erste);
}

TEST_F(Formularfenster, TickingAnItemUnticksEveryPartnerOfItsExclusionPairs) {
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  std::vector<std::string> log;
  auto berechnung = std::make_unique<Protokollant>(view, log);
  static constexpr ZMVFormularBerechnung::ExklusivPaar kPaare[] = {{1103, 1101}, {1102, 1103}, {0, 0}};
  berechnung->m_paare = kPaare;
  Protokollant* b = berechnung.get();
  view->SetBerechnung(std::move(berechnung));
  // Stand-ins of check boxes: the pair logic asks only the tick.
  view->FindItem(1101)->m_nCheck = 1;
  view->FindItem(1102)->m_nCheck = 1;
  view->SetCheck(1103, 0);
  EXPECT_EQ(b->OnItemEvent(1, 1103), 0);
  EXPECT_EQ(view->GetCheck(1101), 1);  // unticking changes no partner
  view->SetCheck(1103, 1);
  EXPECT_EQ(b->OnItemEvent(1, 1103), 0);
  EXPECT_EQ(view->GetCheck(1101), 0);
  EXPECT_EQ(view->GetCheck(1102), 0);
  EXPECT_EQ(b->OnItemEvent(1, 0), 0);
}

TEST(Dollarrechnung, NumberTextsOfTheSumItems) {
  for (const char* ja : {"", "1.234,50", "12", "-1a"}) EXPECT_TRUE(ZMVFormular::IstZahlText(PtString(ja))) << ja;
  for (const char* nein : {"12a", "a"}) EXPECT_FALSE(ZMVFormular::IstZahlText(PtString(nein))) << nein;
}

}  // namespace

namespace {

// Each text item takes the length of the record field its value travels
// in, as the catalogue rows of the form's own type name it, whatever their
// value type; the layout's own length where it names one; a line of 128
// only where neither limits it. A row of another form type is another
// form's item of the same number.
TEST_F(Formularfenster, EachTextItemTakesTheLengthOfTheRecordFieldItsValueTravelsIn) {
  struct Item {
    UINT id;
    const char* breite;  // the layout's own length
    int laenge;
  };
  const struct {
    unsigned long formular;
    const char* datei;  // the test form's layout
    std::vector<Item> items;
  } faelle[] = {
      // Sick pay (1101): the personnel number (the record's comes from the
      // form's key, not from the item), the insurer's name, street and town
      // travel in no record; the pension insurance number has its layout's
      // twelve, the contact's name the 30 of the record's DBAP.
      {110198, "TFENSTER_1", {{1513, "", 128}, {1291, "", 128}, {1292, "", 128}, {1294, "", 128}, {1298, "12", 12},
                              {8011, "", 30}}},
      // A sick child (1223): the child's name and the insurer's name, street
      // and town travel in no record (1611's date and yes/no of the same
      // numbers are not this form's); the release days are numbers of two
      // digits in the record's DBFR.
      {122321, "TFENSTER_1", {{1950, "", 128}, {1801, "", 128}, {1802, "", 128}, {1804, "", 128}, {1396, "", 2},
                              {1404, "", 2}}},
      // The employment certificate (2121): the insurance number in the
      // message record's head.
      {212198, "TBEA_1", {{1111, "", 12}}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.formular);
    std::string layout = "maske|Seite|600,400\n";
    int y = 10;
    for (const Item& i : fall.items) {
      layout += std::to_string(i.id) + "|edit|10," + std::to_string(y) + ",200,20|0|||" + i.breite + "\n";
      y += 22;
    }
    std::ofstream(u.Demo().Ordner() + "/res/ZMV/" + fall.datei + ".RRC") << layout;
    TRef<TZMVFormular> f = NeuesFormular(fall.formular);
    ZMVFormular* view = Oeffne(f.Get());
    ASSERT_NE(view, nullptr);
    for (const Item& i : fall.items) {
      const CNItemBase* item = view->FindItem(i.id);
      ASSERT_NE(item, nullptr) << i.id;
      EXPECT_EQ(view->FeldLaenge(*item), i.laenge) << i.id;
    }
    Schliesse();
  }
}

// A refresh asks each payroll value once: its pages read the same values
// (the employee's name on both), and every read of the payroll's values
// runs once, the pages showing what the payroll holds (the payroll reads
// the employee record for each of its names, name and first name). Nothing is
// kept beyond the refresh: a name another workstation changes between two
// refreshes is shown by the second.
TEST_F(Formularfenster, ARefreshAsksEachPayrollValueOnceAndKeepsNothingBeyondIt) {
  SchreibeSeite(1, "1500|edit|10,10,100,20|0||AN(Name)|\n1501|edit|10,40,100,20|0||AN(Vorname)|\n");
  SchreibeSeite(2, "1600|edit|10,10,100,20|0||AN(Name)|\n1601|edit|10,40,100,20|0||AN(Vorname)|\n");
  TRef<TZMVFormular> f = NeuesFormular();
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  PtBase* base = u.Mandant()->GetBase();
  std::map<std::string, int> lohnAnweisungen;
  const auto rueckruf = [](unsigned, void* ctx, void* p, void*) {
    char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    const std::string t = text ? text : "";
    sqlite3_free(text);
    if (t.find("FROM lohn_wert") != std::string::npos) ++(*static_cast<std::map<std::string, int>*>(ctx))[t];
    return 0;
  };
  sqlite3_trace_v2(base->Handle(), SQLITE_TRACE_STMT, rueckruf, &lohnAnweisungen);
  view->RefreshAllPages(false, false);
  sqlite3_trace_v2(base->Handle(), 0, nullptr, nullptr);
  ASSERT_FALSE(lohnAnweisungen.empty());
  for (const auto& [text, anzahl] : lohnAnweisungen) EXPECT_EQ(anzahl, 1) << text;
  const auto seiten = [&] {
    std::vector<std::string> texte;
    for (const auto& [seite, ids] : {std::pair{1, std::array<UINT, 2>{1500, 1501}}, std::pair{2, std::array<UINT, 2>{1600, 1601}}}) {
      view->ShowPage(seite);
      for (UINT id : ids) texte.push_back(view->GetItemText(id).Utf8());
    }
    view->ShowPage(1);
    return texte;
  };
  EXPECT_EQ(seiten(), (std::vector<std::string>{"Schmidt", "Anna", "Schmidt", "Anna"}));

  std::unique_ptr<PtBase> zweite = PtBase::Open(base->GetPath());
  ASSERT_NE(zweite, nullptr);
  ASSERT_EQ(zweite->Exec("UPDATE lohn_arbeitnehmer SET name = 'Anders' WHERE nr = 1; "
                         "UPDATE lohn_wert SET wert = 'Anders' WHERE lohn_typ = 2 AND schluessel = 1 AND name = 'Name'"),
            0);
  view->RefreshAllPages(false, false);
  EXPECT_EQ(seiten(), (std::vector<std::string>{"Anders", "Anna", "Anders", "Anna"}));
  Schliesse();
}

}  // namespace
