#pragma once
// The document and view of the module's message centre as the shell opens
// them: the document knows its project and start page. The message
// centre's own work comes with the management dialogs.
#include "mfc/afxwin.h"

class TZMVProject;

class ZMVBaseDoc : public CDocument {
  DECLARE_DYNAMIC(ZMVBaseDoc)
 public:
  void SetStartSeite(int seite) { m_nStartSeite = seite; }
  int GetStartSeite() const { return m_nStartSeite; }

 private:
  int m_nStartSeite = 1;
};

class ZMVDueMeldDoc : public ZMVBaseDoc {
  DECLARE_DYNCREATE(ZMVDueMeldDoc)
 public:
  ZMVDueMeldDoc() = default;
  explicit ZMVDueMeldDoc(TZMVProject* projekt);
  TZMVProject* GetProjekt() const { return m_pProjekt; }

 private:
  TZMVProject* m_pProjekt = nullptr;  // the application object holds it
};

class DUEEntgMeldView : public CView {
  DECLARE_DYNCREATE(DUEEntgMeldView)
};
