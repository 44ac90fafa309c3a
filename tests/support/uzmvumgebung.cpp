#include "support/uzmvumgebung.h"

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
  if (formular && formularId == 0) formularId = formular->GetFormularID();
  return OeffneFenster(new ZMVDocument(formularId, formular, Mandant(), 0));
}

CMDIChildWnd* UzmvUmgebung::OeffneFenster(CDocument* dokument) {
  return static_cast<CMDIChildWnd*>(
      m_pVorlage->CreateNewFrame(2, dokument, RUNTIME_CLASS(TestAnsicht), RUNTIME_CLASS(CTMDIChildWnd)));
}

}  // namespace testsupport
