#pragma once
// The earnings-survey forms as the host drives them: a stored survey form
// of the demo client opened in the module's form window over page layouts
// the test writes ("TVER_1.RRC", "TVER_2.RRC" of the test catalogue's
// forms 4399 quarterly, 4599 annual, 4699 eSTATISTIK.core, 4799 no survey),
// refreshed as a whole, with a scripted payroll whose employee walk is the
// list of the form's period.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/lohnprojekt.h"
#include "mfc/afxwin.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "statistics/zmvberklasse4406.h"
#include "support/lohnattrappe.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

// One item line of a layout.
inline std::string Feld(int id, const char* art, const std::string& definition, int y) {
  return std::to_string(id) + "|" + art + "|10," + std::to_string(y) + ",200,20|0||" + definition + "|\n";
}

// Writes the values into the client's own master-data form (made when it is
// missing), which the survey forms read their master data from.
inline void SchreibeStammdaten(testsupport::UzmvUmgebung& u,
                               const std::vector<std::pair<unsigned int, std::string>>& werte) {
  TZMVFormularSet* set = nullptr;
  PtString alle;
  ASSERT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
  TRef<TZMVFormularSet> halter(set);
  TZMVFormular* stamm = nullptr;
  ASSERT_EQ(set->GetMandantDatenFormular(stamm, false), 0);
  TRef<TZMVFormular> stammform(stamm);
  ASSERT_EQ(stamm->BeginUpdate(), 0);
  for (const auto& [id, wert] : werte) ASSERT_EQ(stamm->SetID(id, PtString(wert)), 0);
  ASSERT_EQ(stamm->CommitUpdate(0), 0);
}

class Erhebung : public ::testing::Test {
 protected:
  explicit Erhebung(std::vector<PtString> rechte = {PtString("Lohn")})
      : u(std::move(rechte)), m_lohn(testsupport::LohnAttrappe::Installiere()) {
    u.App()->SetMandant(&u.Satz());
    u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  }
  ~Erhebung() override {
    Schliesse();
    m_form.Reset();
    host::LohnProjekt::Registriere();
  }

  // The two test pages: a "maske" line with the page definition, then the
  // items.
  void Seiten(const std::string& definition1, const std::string& felder1, const std::string& definition2 = "",
              const std::string& felder2 = Feld(9001, "edit", "", 10)) {
    Schreibe("TVER_1.RRC", "maske|Seite 1|600,900|" + definition1 + "\n" + felder1);
    Schreibe("TVER_2.RRC", "maske|Seite 2|600,900|" + definition2 + "\n" + felder2);
  }
  void Schreibe(const std::string& name, const std::string& text) {
    std::ofstream out(u.Demo().Ordner() + "/res/ZMV/" + name);
    out << text;
  }

  void Schliesse() {
    if (m_pRahmen) m_pRahmen->SendMessage(WM_CLOSE);
    m_pRahmen = nullptr;
    m_view = nullptr;
  }

  // Makes the client's survey form of the catalogue id and period (items
  // stored with it before it opens) and opens it editable.
  ZMVFormular* Oeffne(unsigned long id, const PtDate& von = PtDate(1, 4, 2021), const PtDate& bis = PtDate(30, 6, 2021),
                      const std::vector<std::pair<int, const char*>>& werte = {}) {
    Schliesse();
    TZMVFormularSet* set = nullptr;
    PtString alle;
    EXPECT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
    TRef<TZMVFormularSet> halter(set);
    TZMVFormular* neu = nullptr;
    EXPECT_EQ(set->CreateFormular(neu, static_cast<long>(id), "", PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                  PtDate::Null()),
              0);
    m_form.Reset(neu);
    if (!neu) return nullptr;
    EXPECT_EQ(neu->BeginUpdate(), 0);
    EXPECT_EQ(neu->SetANNr(0, 1001), 0);
    PtDate a = von, b = bis;
    EXPECT_EQ(neu->SetPeriode(a, b), 0);
    for (const auto& [item, wert] : werte) EXPECT_EQ(neu->SetID(static_cast<unsigned int>(item), PtString(wert)), 0);
    EXPECT_EQ(neu->CommitUpdate(0), 0);
    auto* doc = new ZMVDocument(neu->GetFormularID(), neu, u.Mandant(), 0);
    m_pRahmen = GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
    m_view = m_pRahmen ? static_cast<ZMVFormular*>(m_pRahmen->GetActiveView()) : nullptr;
    return m_view;
  }
  ZMVBerKlasse4406* Klasse() const {
    return m_view ? dynamic_cast<ZMVBerKlasse4406*>(m_view->GetBerechnung()) : nullptr;
  }
  // A complete refresh, back on page 1.
  void Auffrischen() {
    m_view->RefreshAllPages(false, false);
    m_view->ShowPage(1);
  }

  // An employee of the period's list: paid since 2020 and up to the end of
  // 2021, not cancelled.
  void Arbeitnehmer(unsigned long key, const char* name) {
    m_lohn->m_Walk.push_back(key);
    m_lohn->Setze(2, key, "NameVorname", 1, TVariant(PtString(name)));
    m_lohn->Setze(2, key, "AbrMonatFirst", 1, TVariant(PtString("01.01.2020")));
    m_lohn->Setze(2, key, "AbrMonatLast", 1, TVariant(PtString("01.12.2021")));
  }
  // A payroll value of the employee, for every month or from von to bis.
  void Wert(unsigned long key, const char* name, TVariant wert, const PtDate& von = PtDate::Null(),
            const PtDate& bis = PtDate::Null()) {
    m_lohn->SetzeZeitraum(2, key, name, 1, von, bis, std::move(wert));
  }

  std::string T(UINT id) const { return m_view->GetItemText(id).Utf8(); }
  // The exclusion list as "AN <nr> <field>=<value> M<month> +<repeats>".
  std::vector<std::string> Ausschluesse() const {
    std::vector<std::string> zeilen;
    const std::vector<ProtokollEintrag>* liste = nullptr;
    if (Klasse() && Klasse()->GetAusschlussListe(liste) == 0)
      for (const ProtokollEintrag& z : *liste)
        zeilen.push_back(std::to_string(z.m_nANNr) + " " + z.m_sFeld.Utf8() + "=" + z.m_sWert.Utf8() + " M" +
                         std::to_string(z.m_nMonat) + " +" + std::to_string(z.m_nWiederholungen));
    return zeilen;
  }
  // What the main window's status line says.
  std::string Statuszeile() { return u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(); }
  std::vector<std::string> Boxen() {
    std::vector<std::string> texte;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) texte.push_back(b.text.Utf8());
    mfc::Umgebung::Get().m_boxes.clear();
    return texte;
  }

  testsupport::UzmvUmgebung u;
  TRef<testsupport::LohnAttrappe> m_lohn;
  TRef<TZMVFormular> m_form;
  CFrameWnd* m_pRahmen = nullptr;
  ZMVFormular* m_view = nullptr;
};
