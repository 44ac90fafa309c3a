/*
 * Sets up the application, main frame, document template and module that form windows need, opens
 * such windows, and simulates a second workstation. The constructor registers the template before
 * it starts the module, and the destructor takes everything down in reverse. The lock helper holds
 * a project lock from the other workstation and hooks into the shared environment's pauses to
 * release it.
 */
#include "support/uzmvumgebung.h"

#include <gtest/gtest.h>

#include <string>

#include "form/src/zmvdocument.h"
#include "src/zmvapp.h"

namespace testsupport {

IMPLEMENT_DYNCREATE(TestAnsicht, CView)

UzmvUmgebung::UzmvUmgebung(std::vector<PtString> rechte) : ZmvUmgebung(std::move(rechte)) {
  mfc::Umgebung::Get().Zuruecksetzen();
  m_pAnwendung = std::make_unique<CNWinApp>();
  m_pHaupt = std::make_unique<CNMDIFrameWnd>();
  m_pHaupt->Create(nullptr, 0, WS_VISIBLE, CRect(0, 0, 1024, 768), PtString("Korvane"));
  m_pAnwendung->m_pMainWnd = m_pHaupt.get();
  m_pVorlage = std::make_unique<CNMultiDocTemplate>(m_pHaupt.get());
  SetDefaultTemplate(m_pVorlage.get());
  m_pApp = static_cast<ZMVApp*>(_InitModul());
  SetCurrentModul(m_pApp);
}

UzmvUmgebung::~UzmvUmgebung() {
  // Documents close first, while the module, template and main frame they were opened with still
  // exist.
  m_pApp->CloseAllDocuments();
  _DeInitModul();
  SetCurrentModul(nullptr);
  SetDefaultTemplate(nullptr);
  m_pVorlage.reset();
  m_pHaupt.reset();
  m_pAnwendung.reset();
  mfc::Umgebung::Get().Zuruecksetzen();
  AfxSetResourceHandle(nullptr);
}

CMDIChildWnd* UzmvUmgebung::OeffneFenster(TZMVFormular* formular, unsigned long formularId) {
  // An id given by the caller wins; without a form, 0 stays 0.
  if (formular && formularId == 0) formularId = formular->GetFormularID();
  return OeffneFenster(new ZMVDocument(formularId, formular, Mandant(), 0));
}

CMDIChildWnd* UzmvUmgebung::OeffneFenster(CDocument* dokument) {
  return static_cast<CMDIChildWnd*>(
      m_pVorlage->CreateNewFrame(2, dokument, RUNTIME_CLASS(TestAnsicht), RUNTIME_CLASS(CTMDIChildWnd)));
}

int LoescheAuftrag(RQManager& platz, int64_t oid) {
  const std::string o = std::to_string(oid);
  // Rows that refer to the order go first, the order row last, all in one Exec call.
  const std::string sql = "DELETE FROM verarb_auftrag_kind WHERE kind = " + o +
                          "; DELETE FROM verarb_auftrag_attr WHERE auftrag = " + o +
                          "; DELETE FROM verarb_auftrag WHERE oid = " + o;
  return platz.GetMandantByNr(1001)->GetBase()->Exec(sql.c_str());
}

NummernSperreAnderswo::NummernSperreAnderswo(UzmvUmgebung& u, int freiNach) : m_platz(u.ZweiterArbeitsplatz()) {
  TProject* projekt = nullptr;
  {
    // The other workstation is current only within this block, for fetching the project.
    AktuellerArbeitsplatz dort(*m_platz);
    EXPECT_EQ(m_platz->GetMandantByNr(1001)->GetProject(20, 0, projekt), 0);
  }
  m_projekt = TRef<TProject>(projekt);
  if (!m_projekt) return;
  m_bGesperrt = m_projekt->LockObject() == 0;
  EXPECT_TRUE(m_bGesperrt);
  // Adds up the requested time without sleeping and expects no open unit during a pause. The lock
  // goes when the counter reaches freiNach: with 3, the step from 2 to 3 unlocks.
  mfc::Umgebung::Get().m_pause = [this, &u, freiNach](int pause) {
    m_nMs += pause;
    EXPECT_FALSE(u.Mandant()->GetBase()->InUnit());
    if (++m_nPausen == freiNach && m_bGesperrt) {
      EXPECT_EQ(m_projekt->UnLockObject(), 0);
      m_bGesperrt = false;
    }
  };
}

NummernSperreAnderswo::~NummernSperreAnderswo() {
  // The hook captures this object, so it must be gone before the object is. The flag prevents a
  // second unlock.
  mfc::Umgebung::Get().m_pause = nullptr;
  if (m_bGesperrt) {
    EXPECT_EQ(m_projekt->UnLockObject(), 0);
  }
}

}  // namespace testsupport
