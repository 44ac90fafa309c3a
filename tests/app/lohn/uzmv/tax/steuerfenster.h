#pragma once
// The module as the host drives it for the tax forms: stored tax forms of
// the demo clients 1001 (a company), 1002 (a person with a company) and a
// single person made here (1098), opened in the module's form window over
// page layouts the test writes; the user holds the payroll and the income
// tax right on all three.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/datenordner.h"
#include "hostdienst/lohnprojekt.h"
#include "mfc/afxwin.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "basis/zmvbefehle.h"
#include "stammkern/stammdaten.h"
#include "support/uzmvumgebung.h"
#include "tax/zmvbankauswahldlg.h"
#include "tax/zmvberklassest00.h"
#include "trq/tmandant.h"

// A single person (kind 0, status "ledig"): Hans Meier, Herr, with one
// private account and the finance office Berlin-Kreuzberg.
inline constexpr const char* kPersonSql = R"(
INSERT INTO stamm_adressname(oid, name, vorname) VALUES (1, 'Meier', 'Hans');
INSERT INTO stamm_anschrift(adressname, art, strasse, plz, ort, staat) VALUES
  (1, 1, 'Lindenallee 5', '10961', 'Berlin', 'Deutschland');
INSERT INTO stamm_kommunikation(adressname, medium, verwendung, ort, text) VALUES (1, 1, 1, 0, '+49 30 6123456');
INSERT INTO stamm_person(oid, adressname, briefadresse, beruf, geburtsdatum, idnr) VALUES
  (1, 1, 'Herr
Hans Meier', 'Tischler', '19900520', '39571204866');
INSERT INTO stamm_personen_mandant(oid, person) VALUES (1, 1);
INSERT INTO stamm_bankkonto(eigner, eigner_oid, pos, kontonummer, iban, bic, blz) VALUES
  (1, 1, 0, '5550001', 'DE46100200300005550001', 'SPRBDEBBXXX', 10020030);
INSERT INTO stamm_mandant(nr, art, name1, name2, personen_mandant, steuernummer, hauptfinanzamt, familienstand) VALUES
  (1098, 0, 'Meier', 'Hans', 1, '30/123/45678', 1130, 'ledig');
)";

// Layout lines of one item each, one under the other: (id, kind, text or
// definition for statics and buttons).
struct LayoutItem {
  int id;
  const char* art;
  const char* text = "";
  const char* definition = "";
};
inline std::string Layout(const std::vector<LayoutItem>& items) {
  std::string text = "maske|Testseite|600,900\n";
  int y = 10;
  for (const LayoutItem& i : items) {
    text += std::to_string(i.id) + "|" + i.art + "|10," + std::to_string(y) + ",300,20|0|" + i.text + "|" +
            i.definition + "|\n";
    y += 22;
  }
  return text;
}

// The page of the bank block of ST04 (with the button of the account
// choice, or without).
inline std::string BankLayout(bool knopf) {
  std::vector<LayoutItem> items = {{2160, "edit"}, {2170, "edit"}, {2175, "edit"}, {2180, "edit"}, {2190, "edit"},
                                   {2200, "edit"}, {2210, "edit"}, {2220, "edit"}, {2260, "edit"}};
  if (knopf) items.push_back({61201, "button", "Bankverbindung auswählen"});
  return Layout(items);
}

class Steuerfenster : public ::testing::Test {
 protected:
  Steuerfenster() {
    u.App()->SetMandant(&u.Satz());
    u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
    m_pBerger = u.Demo().Mandant(1002);
    testsupport::SetzeRechte(m_pBerger, {"Lohn", "EST"});
  }
  ~Steuerfenster() override {
    Schliesse();
    mfc::Umgebung::Get().Zuruecksetzen();
  }

  // A layout of the module's resources.
  void SchreibeLayout(const std::string& name, const std::string& text) {
    std::ofstream out(u.Demo().Ordner() + "/res/ZMV/" + name);
    out << text;
  }

  TMandant* Firma() { return u.Mandant(); }
  TMandant* Berger() { return m_pBerger; }
  // Sabine Berger's private account with its own holder (Thomas Berger)
  // made her first one, the one a form takes before any choice.
  void EigenerInhaberZuerst() {
    // Through negative positions: a position is unique per owner.
    ASSERT_EQ(m_pBerger->GetBase()->Exec("UPDATE stamm_bankkonto SET pos = -1 - pos WHERE eigner = 1"), 0);
    ASSERT_EQ(m_pBerger->GetBase()->Exec("UPDATE stamm_bankkonto SET pos = pos + 2 WHERE eigner = 1"), 0);
  }
  // The single person (made at its first use).
  TMandant* Person() {
    if (TMandant* m = u.Demo().Arbeitsplatz().GetMandantByNr(1098)) return m;
    TMandant* m = u.Demo().Arbeitsplatz().CreateMandant(1098, PtString("Meier"), "m1098.db");
    std::string fehler;
    EXPECT_TRUE(m && StammdatenSchema(m->GetBase()) == 0 && host::FuehreSkriptAus(*m->GetBase(), kPersonSql, fehler))
        << fehler;
    (void)host::LohnProjekt::EnsureSchema(m->GetBase());
    testsupport::SetzeRechte(m, {"Lohn", "EST"});
    return m;
  }

  // A new stored form of the client and catalogue id (year 2021).
  TRef<TZMVFormular> NeuesFormular(TMandant* mandant, unsigned long id) {
    TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
    EXPECT_TRUE(projekt);
    if (!projekt) return {};
    TZMVFormularSet* set = nullptr;
    PtString alle;
    EXPECT_EQ(projekt->GetManager()->GetFormularSet(set, 0, alle), 0);
    TRef<TZMVFormularSet> halter(set);
    TZMVFormular* neu = nullptr;
    EXPECT_EQ(set->CreateFormular(neu, static_cast<long>(id), "", PtDate(1, 1, 2021), PtDate::Null(), PtDate::Null(),
                                  PtDate::Null()),
              0);
    return TRef<TZMVFormular>(neu);
  }

  // Opens the stored form in a new form window (the windows opened before
  // stay open); the view, or null.
  ZMVFormular* Oeffne(TMandant* mandant, TZMVFormular* formular) {
    auto* doc = new ZMVDocument(formular->GetFormularID(), formular, mandant, 0);
    CFrameWnd* rahmen =
        GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
    if (!rahmen) return nullptr;
    m_rahmen.push_back(rahmen);
    return static_cast<ZMVFormular*>(rahmen->GetActiveView());
  }
  // A new stored form of the client with the values, opened in a window.
  ZMVFormular* OeffneMitWerten(TMandant* mandant, unsigned long id, const std::map<int, std::string>& werte) {
    m_formulare.push_back(NeuesFormular(mandant, id));
    TZMVFormular* f = m_formulare.back().Get();
    if (!f) return nullptr;
    EXPECT_EQ(f->BeginUpdate(), 0);
    for (const auto& [item, text] : werte) EXPECT_EQ(f->SetID(static_cast<unsigned>(item), PtString(text)), 0);
    EXPECT_EQ(f->CommitUpdate(0), 0);
    return Oeffne(mandant, f);
  }
  // A new stored form of the client opened in a window.
  ZMVFormular* OeffneNeu(TMandant* mandant, unsigned long id) {
    m_formulare.push_back(NeuesFormular(mandant, id));
    return m_formulare.back() ? Oeffne(mandant, m_formulare.back().Get()) : nullptr;
  }

  void Schliesse() {
    for (CFrameWnd* rahmen : m_rahmen) rahmen->SendMessage(WM_CLOSE);
    m_rahmen.clear();
    m_formulare.clear();
  }

  static std::string Text(ZMVFormular* view, UINT id) { return view->GetItemText(id).Utf8(); }
  static void Tippe(ZMVFormular* view, UINT id, const char* text) {
    (void)view->SetItemText(id, PtString(text));
    view->SendMessage(WM_ZMV_FELDVERLASSEN, id);
  }
  static FieldDefinition* Definition(ZMVFormular* view, int id) {
    return view->GetZMVDocument()->FindFieldDefinition(id);
  }
  static bool VonHand(ZMVFormular* view, int id) {
    FieldDefinition* def = Definition(view, id);
    return def && def->IsManuellGeaendert();
  }
  static std::optional<COLORREF> Farbe(ZMVFormular* view, UINT id) { return view->FindItem(id)->m_farbe; }
  // The status line above the windows.
  std::string Statuszeile() { return u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(); }
  static bool Aktiv(ZMVFormular* view, UINT id) {
    CCmdUI ui(id);
    EXPECT_TRUE(view->OnUpdateBefehl(&ui));
    return ui.m_enabled.value_or(false);
  }
  std::vector<std::string> Dialoge() {
    std::vector<std::string> namen;
    for (const auto& d : mfc::Umgebung::Get().m_dialoge) namen.push_back(d.klasse);
    return namen;
  }

  testsupport::UzmvUmgebung u{{"Lohn", "EST"}};
  TMandant* m_pBerger = nullptr;
  std::vector<CFrameWnd*> m_rahmen;
  std::vector<TRef<TZMVFormular>> m_formulare;
};

// A tax form that has every standard item: its getters answer the ids below
// (the spouse 31xx, the taxpayer 30xx, marital dates 32xx, representative
// 33xx, address 34xx, office 35xx, register 36xx, finance office and tax
// numbers 37xx, bank 38xx); its hooks are recorded.
class TestSteuerklasse : public ZMVBerKlasseST00 {
 public:
  using ZMVBerKlasseST00::ZMVBerKlasseST00;
  // Every id with its caption (the test layout).
  static std::vector<LayoutItem> Items() {
    return {{3001, "check", "Herr"},
            {3002, "check", "Frau"},
            {3003, "edit"},
            {3004, "edit"},
            {3005, "edit"},
            {3006, "edit"},
            {3007, "edit"},
            {3008, "edit"},
            {3009, "edit"},
            {3010, "edit"},
            {3011, "edit"},
            {3012, "edit"},
            {3013, "edit"},
            {3014, "edit"},
            {3101, "edit"},
            {3102, "check", "Frau"},
            {3103, "check", "Herr"},
            {3104, "edit"},
            {3105, "date"},
            {3106, "edit"},
            {3107, "edit"},
            {3108, "edit"},
            {3109, "edit"},
            {3110, "edit"},
            {3111, "edit"},
            {3112, "edit"},
            {3113, "edit"},
            {3114, "edit"},
            {3201, "date"},
            {3202, "date"},
            {3203, "date"},
            {3301, "edit"},
            {3302, "edit"},
            {3303, "edit"},
            {3304, "edit"},
            {3305, "edit"},
            {3306, "edit"},
            {3307, "edit"},
            {3308, "edit"},
            {3309, "edit"},
            {3401, "edit"},
            {3402, "edit"},
            {3403, "edit"},
            {3404, "edit"},
            {3405, "edit"},
            {3406, "edit"},
            {3407, "edit"},
            {3408, "edit"},
            {3409, "edit"},
            {3410, "edit"},
            {3411, "edit"},
            {3412, "edit"},
            {3413, "edit"},
            {3414, "edit"},
            {3415, "edit"},
            {3501, "edit"},
            {3502, "edit"},
            {3503, "edit"},
            {3504, "edit"},
            {3505, "edit"},
            {3506, "edit"},
            {3507, "edit"},
            {3601, "date"},
            {3602, "date"},
            {3603, "date"},
            {3604, "edit"},
            {3605, "edit"},
            {3606, "edit"},
            {3701, "edit"},
            {3702, "edit"},
            {3703, "edit"},
            {3704, "edit"},
            {3705, "edit"},
            {3801, "edit"},
            {3802, "edit"},
            {3803, "edit"},
            {3804, "edit"},
            {3805, "edit"},
            {3806, "edit"},
            {3807, "edit"},
            {3808, "edit"},
            {3809, "edit"},
            {3810, "edit"},
            {3901, "amount"},
            {61201, "button", "Bankverbindung"},
            {61207, "button", "Zusatz 1"},
            {61210, "button", "Finanzamt"}};
  }

  bool IsNurFirma() override { return m_bNurFirma; }
  const int* GetIdsSteuernummerPerson() override {
    static constexpr int ids[] = {3703, 0};
    return ids;
  }
  const int* GetIdsSteuernummerFirma() override {
    static constexpr int ids[] = {3704, 3705, 0};
    return ids;
  }
  int GetIdFinanzamtPerson() override { return 3701; }
  int GetIdFinanzamtFirma() override { return 3702; }
  int GetIdVerheiratetSeit() override { return 3201; }
  int GetIdVerwitwetSeit() override { return 3202; }
  int GetIdGeschiedenSeit() override { return 3203; }
  bool HasBankverbindung() override { return true; }
  bool IsKontoinhaberNurAusKonto() override { return m_bNurAusKonto; }
  int GetIdKontoinhaberName() override { return 3801; }
  int GetIdKontoinhaberVorname() override { return 3802; }
  int GetIdKontoinhaberStrasse() override { return 3803; }
  int GetIdKontoinhaberPlz() override { return 3804; }
  int GetIdKontoinhaberOrt() override { return 3805; }
  int GetIdKontoinhaberStaat() override { return 3806; }
  int GetIdIban() override { return 3807; }
  int GetIdBic() override { return 3808; }
  int GetIdKreditinstitut() override { return 3809; }
  int GetIdAbwKontoinhaberName() override { return 3810; }
  int GetIdAbwKontoinhaberVorname() override { return 3810; }
  int GetIdAnredeHerr() override { return 3001; }
  int GetIdAnredeFrau() override { return 3002; }
  int GetIdStrasse() override { return 3003; }
  int GetIdHausnummer() override { return 3004; }
  int GetIdHausnummerZusatz() override { return 3005; }
  int GetIdAdressergaenzung() override { return 3006; }
  int GetIdPostfach() override { return 3007; }
  int GetIdPostfachPlz() override { return 3008; }
  int GetIdWeitereAngabe1() override { return 3009; }
  int GetIdPlz() override { return 3010; }
  int GetIdWeitereAngabe2() override { return 3011; }
  int GetIdTelefonLand() override { return 3012; }
  int GetIdTelefonVorwahl() override { return 3013; }
  int GetIdTelefonNummer() override { return 3014; }
  int GetIdEhegatteAdressergaenzung() override { return 3101; }
  int GetIdEhegatteAnredeFrau() override { return 3102; }
  int GetIdEhegatteAnredeHerr() override { return 3103; }
  int GetIdEhegatteBeruf() override { return 3104; }
  int GetIdEhegatteGeburtsdatum() override { return 3105; }
  int GetIdEhegatteGeburtsname() override { return 3106; }
  int GetIdEhegatteHausnummer() override { return 3107; }
  int GetIdEhegatteHausnummerZusatz() override { return 3108; }
  int GetIdEhegatteIdNr() override { return 3109; }
  int GetIdEhegatteName() override { return 3110; }
  int GetIdEhegatteOrt() override { return 3111; }
  int GetIdEhegattePlz() override { return 3112; }
  int GetIdEhegatteStrasse() override { return 3113; }
  int GetIdEhegatteVorname() override { return 3114; }
  int GetIdVertreterStrasse() override { return 3301; }
  int GetIdVertreterHausnummer() override { return 3302; }
  int GetIdVertreterHausnummerZusatz() override { return 3303; }
  int GetIdVertreterAdressergaenzung() override { return 3304; }
  int GetIdVertreterPostfach() override { return 3305; }
  int GetIdVertreterPostfachPlz() override { return 3306; }
  int GetIdVertreterWeitereAngabe1() override { return 3307; }
  int GetIdVertreterPlz() override { return 3308; }
  int GetIdVertreterWeitereAngabe2() override { return 3309; }
  int GetIdAdresseName() override { return 3401; }
  int GetIdAdresseVorname() override { return 3402; }
  int GetIdAdresseStrasse() override { return 3403; }
  int GetIdAdresseHausnummer() override { return 3404; }
  int GetIdAdresseHausnummerZusatz() override { return 3405; }
  int GetIdAdresseAdressergaenzung() override { return 3406; }
  int GetIdAdressePostfach() override { return 3407; }
  int GetIdAdressePostfachPlz() override { return 3408; }
  int GetIdAdresseWeitereAngabe1() override { return 3409; }
  int GetIdAdressePlz() override { return 3410; }
  int GetIdAdresseWeitereAngabe2() override { return 3411; }
  int GetIdAdresseOrt() override { return 3412; }
  int GetIdAdresseTelefonLand() override { return 3413; }
  int GetIdAdresseTelefonVorwahl() override { return 3414; }
  int GetIdAdresseTelefonNummer() override { return 3415; }
  int GetIdKanzleiStrasse() override { return 3501; }
  int GetIdKanzleiHausnummer() override { return 3502; }
  int GetIdKanzleiHausnummerZusatz() override { return 3503; }
  int GetIdKanzleiAdressergaenzung() override { return 3504; }
  int GetIdKanzleiTelefonLand() override { return 3505; }
  int GetIdKanzleiTelefonVorwahl() override { return 3506; }
  int GetIdKanzleiTelefonNummer() override { return 3507; }
  int GetIdFirmaDatum1() override { return 3601; }
  int GetIdFirmaDatum2() override { return 3602; }
  int GetIdFirmaDatum3() override { return 3603; }
  int GetIdRegistergericht() override { return 3604; }
  int GetIdHandelsregisterNr() override { return 3605; }
  int GetIdFirmaText() override { return 3606; }

  void OnLedig() override {
    m_log.push_back("OnLedig");
    LeereFeldLedig(3006);
    LeereFeldLedig(3101);
  }
  void OnVorDruck() override { m_log.push_back("OnVorDruck"); }
  void OnNachLaden(int arg) override { m_log.push_back("OnNachLaden " + std::to_string(arg)); }
  void MarkiereVorbelegungen() override {
    for (int id : {3807, 3808, 3809, 3703, 3901}) MarkiereVorbelegung(id);
  }
  void SetFinanzamt(const Finanzamt* amt, int seite) override {
    m_log.push_back("SetFinanzamt " + (amt ? amt->GetName().Utf8() : std::string("keins")) + " " +
                    std::to_string(seite));
    if (amt) SetVorbelegung(3701, amt->GetName(), true);
  }
  bool IsZusatzbefehl1Moeglich(int seite) override { return seite == 1; }
  void FuehreZusatzbefehl1Aus() override { m_log.push_back("Zusatz 1"); }
  bool IsKontenauswahlAufSeite(int) override { return true; }
  std::unique_ptr<ZMVBankAuswahlDlg> CreateBankAuswahlDlg(int art) override {
    m_log.push_back("Bankdialog " + std::to_string(art));
    return CreatePersonenFirmenBankDlg();
  }

  // The protected writers, for the tests of the prefill rule.
  using ZMVBerKlasseST00::GetFormularJaNein;
  using ZMVBerKlasseST00::LeereFeldLedig;
  using ZMVBerKlasseST00::SetDatumVorbelegung;
  using ZMVBerKlasseST00::SetNamenVorbelegung;
  using ZMVBerKlasseST00::SetVorbelegung;
  using ZMVBerKlasseST00::SetzeGegencheckbox;
  using ZMVBerKlasseST00::WaehleKonfession;

  bool m_bNurFirma = false;
  bool m_bNurAusKonto = false;
  std::vector<std::string> m_log;
};

// The test form of the prefill (59999) with every item of the test class on
// page 1 and a second page; the class is set on the view and page 1 shown
// again so that it gets the load events.
class Vorbelegungsfenster : public Steuerfenster {
 protected:
  Vorbelegungsfenster() {
    SchreibeLayout("TSTV_1.RRC", Layout(TestSteuerklasse::Items()));
    SchreibeLayout("TSTV_2.RRC", Layout({{3990, "edit"}}));
  }
  // The view of a new test form of the client with its test class; the
  // class in klasse.
  ZMVFormular* OeffneTest(TMandant* mandant, TestSteuerklasse*& klasse) {
    ZMVFormular* view = OeffneNeu(mandant, 59999);
    klasse = nullptr;
    if (!view) return nullptr;
    auto neu = std::make_unique<TestSteuerklasse>(view);
    klasse = neu.get();
    view->SetBerechnung(std::move(neu));
    view->ShowPage(1);
    return view;
  }
};
