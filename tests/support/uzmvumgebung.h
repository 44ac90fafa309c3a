#pragma once
// The user-interface module as the host drives it: the stored-forms
// environment of the demo data, a host application with its main MDI frame
// (status bar) and default document template, the window platform's record
// emptied, and the module started with _InitModul and made the host's
// current module.
#include <cstdint>
#include <memory>
#include <vector>

#include "ansichtkit/ansichtkit.h"
#include "rahmen32/rahmen32.h"
#include "support/zmvumgebung.h"
#include "trq/tmandant.h"

class ZMVApp;
class ZMVDocument;
class TZMVFormular;

namespace testsupport {

// A view for form documents in tests (the form view is not needed to drive
// the module's windows).
class TestAnsicht : public CView {
  DECLARE_DYNCREATE(TestAnsicht)
};

class UzmvUmgebung : public ZmvUmgebung {
 public:
  explicit UzmvUmgebung(std::vector<PtString> rechte = {"Lohn"});
  ~UzmvUmgebung();

  ZMVApp* App() { return m_pApp; }
  CNMDIFrameWnd& Hauptfenster() { return *m_pHaupt; }
  CNWinApp& Anwendung() { return *m_pAnwendung; }
  // The master-data record of the demo client 1001.
  ::Mandant& Satz() { return m_satz; }
  // A window of the module over a new document of the stored form.
  CMDIChildWnd* OeffneFenster(TZMVFormular* formular, unsigned long formularId = 0);
  // A window of the module over a plain document.
  CMDIChildWnd* OeffneFenster(CDocument* dokument);

 private:
  std::unique_ptr<CNWinApp> m_pAnwendung;
  std::unique_ptr<CNMDIFrameWnd> m_pHaupt;
  std::unique_ptr<CNMultiDocTemplate> m_pVorlage;
  ZMVApp* m_pApp = nullptr;
  ::Mandant m_satz{1001};
};

// Deletes the demo client's order with its attribute rows and links on the
// workstation, straight in its database, as another workstation's deletion
// leaves it: 0 or the database's code.
[[nodiscard]] int LoescheAuftrag(RQManager& platz, int64_t oid);

// The demo client's project lock held on a second workstation, as while it
// numbers a form: a creation here waits for it. The pauses of waiting loops
// are counted with their time, each checking that this workstation holds no
// unit meanwhile; the lock is freed at the pause freiNach (0: never, until
// the end of the object).
class NummernSperreAnderswo {
 public:
  NummernSperreAnderswo(UzmvUmgebung& u, int freiNach);
  ~NummernSperreAnderswo();
  NummernSperreAnderswo(const NummernSperreAnderswo&) = delete;
  NummernSperreAnderswo& operator=(const NummernSperreAnderswo&) = delete;

  int m_nPausen = 0;
  int m_nMs = 0;

 private:
  std::unique_ptr<RQManager> m_platz;
  TRef<TProject> m_projekt;
  bool m_bGesperrt = false;
};

}  // namespace testsupport
