#pragma once
// The module as the host drives it for the calculation classes: a stored
// form (by default of Anna Schmidt, employee 1, March 2021, absence from
// 01.03.2021, last working day 26.02.2021) opened in the module's form
// window over page layouts the test writes, with a scripted payroll.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/lohnprojekt.h"
#include "mfc/afxwin.h"
#include "prjzmvip/tzmvproject.h"
#include "support/lohnattrappe.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

// Layout lines of items of one kind ("check", "date", "edit", "amount"),
// one under the other.
inline std::string Zeilen(std::initializer_list<int> ids, const char* art) {
  std::string text;
  int y = 10;
  for (int id : ids) {
    text += std::to_string(id) + "|" + art + "|10," + std::to_string(y) + ",200,20|0|||\n";
    y += 22;
  }
  return text;
}

class Berechnungsfenster : public ::testing::Test {
 protected:
  Berechnungsfenster() : m_lohn(testsupport::LohnAttrappe::Installiere()) {
    u.App()->SetMandant(&u.Satz());
    u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  }
  ~Berechnungsfenster() override {
    Schliesse();
    m_form.Reset();
    host::LohnProjekt::Registriere();
  }

  // A layout of the module's resources ("TFENSTER_1.RRC", ...).
  void SchreibeLayout(const std::string& name, const std::string& text) {
    std::ofstream out(u.Demo().Ordner() + "/res/ZMV/" + name);
    out << text;
  }

  void Schliesse() {
    if (m_pRahmen) m_pRahmen->SendMessage(WM_CLOSE);
    m_pRahmen = nullptr;
  }

  // Makes the stored form of the catalogue id and opens it editable in the
  // form window (the window open before is closed); the view, or null.
  ZMVFormular* Oeffne(unsigned long id) {
    Schliesse();
    TZMVFormularSet* set = nullptr;
    PtString alle;
    EXPECT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
    TRef<TZMVFormularSet> halter(set);
    TZMVFormular* neu = nullptr;
    EXPECT_EQ(set->CreateFormular(neu, static_cast<long>(id), "Krankheit", m_Fehlzeit.beginn, m_Fehlzeit.weiteres,
                                  m_Fehlzeit.letzterTag, m_Fehlzeit.ende),
              0);
    m_form.Reset(neu);
    if (!neu) return nullptr;
    EXPECT_EQ(neu->BeginUpdate(), 0);
    EXPECT_EQ(neu->SetANNr(0, m_nAN), 0);
    if (m_nLfd != 0) {
      EXPECT_EQ(neu->SetANLfdNr(m_nLfd, 0), 0);
    }
    PtDate von = m_Periode[0], bis = m_Periode[1];
    EXPECT_EQ(neu->SetPeriode(von, bis), 0);
    if (!m_FehlzeitNr.IsEmpty()) {
      PtDate lohnBeginn = PtDate::Null();
      EXPECT_EQ(neu->SetFehlzeitDaten("Krankheit", m_Fehlzeit.beginn, m_Fehlzeit.weiteres, m_Fehlzeit.letzterTag,
                                      m_Fehlzeit.ende, m_FehlzeitNr, true, lohnBeginn),
                0);
    }
    EXPECT_EQ(neu->CommitUpdate(0), 0);
    auto* doc = new ZMVDocument(neu->GetFormularID(), neu, u.Mandant(), 0);
    m_pRahmen = GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
    return m_pRahmen ? static_cast<ZMVFormular*>(m_pRahmen->GetActiveView()) : nullptr;
  }

  // A click on a check box: the box takes the state, then the command.
  static void Klicke(ZMVFormular* view, UINT id, int haken) {
    (void)view->SetCheck(id, haken);
    view->SendMessage(WM_COMMAND, id);
  }
  static bool Aktiv(ZMVFormular* view, UINT id) { return view->FindItem(id)->IsWindowEnabled(); }
  static std::string Text(ZMVFormular* view, UINT id) { return view->GetItemText(id).Utf8(); }
  std::vector<std::string> Boxen() {
    std::vector<std::string> texte;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) texte.push_back(b.text.Utf8());
    mfc::Umgebung::Get().m_boxes.clear();
    return texte;
  }

  // The absence and the employee of the next form Oeffne makes.
  struct Fehlzeit {
    PtDate beginn, weiteres, letzterTag, ende;
  };
  Fehlzeit m_Fehlzeit{PtDate(1, 3, 2021), PtDate(31, 3, 2021), PtDate(26, 2, 2021), PtDate::Null()};
  PtDate m_Periode[2] = {PtDate(1, 3, 2021), PtDate(31, 3, 2021)};
  unsigned long m_nAN = 1;
  unsigned short m_nLfd = 0;
  // The absence number of the next form (empty: none stored).
  PtString m_FehlzeitNr;

  testsupport::UzmvUmgebung u;
  TRef<testsupport::LohnAttrappe> m_lohn;
  TRef<TZMVFormular> m_form;
  CFrameWnd* m_pRahmen = nullptr;
};
