#pragma once
// The host's view kit: the main MDI frame, the document templates that open
// a document with its view in a new frame, the browser grid and the file
// system helpers.
#include <string>

#include "datenkern/datenkern.h"
#include "modulkit/modulkit.h"
#include "xtp/xtp.h"

// The host's main window: an MDI frame with a status bar and command bars.
class CNMDIFrameWnd : public CMDIFrameWnd {
  DECLARE_DYNAMIC(CNMDIFrameWnd)
 public:
  CNMDIFrameWnd();
  CXTPCommandBars& GetCommandBars() { return m_commandBars; }

 private:
  CXTPCommandBars m_commandBars;
};

// A view that brings the command bar and menu of its frame: the frame asks
// it for its toolbar resources and menu when it opens and tells it once the
// bar exists, so that it can add controls of its own.
class CNToolbarView {
 public:
  virtual ~CNToolbarView() = default;
  // The toolbar's resources and its create mode; 0.
  virtual int OnGetToolbarIds(TResourceList& liste, int& modus) = 0;
  // The frame's menu (the root item, owned by the caller); 0.
  virtual int OnGetMenuTree(std::unique_ptr<TMenuItem>& menu, bool flag) = 0;
  virtual void OnAfterToolbarCreated(CXTPCommandBars* bars) = 0;
  // The command bars and the menu of the frame, as the view made them.
  CXTPCommandBars& GetFrameCommandBars() { return m_bars; }
  TMenuItem* GetFrameMenu() const { return m_pMenu.get(); }
  // Builds the frame's bar and menu from the view.
  void ErstelleLeisten();

 private:
  CXTPCommandBars m_bars;
  std::unique_ptr<TMenuItem> m_pMenu;
};

// The input fields of a view's command bar (its month edit), by control;
// none when the view brings no bar.
std::vector<std::pair<const CXTPControl*, CNItemBase*>> Leistenfelder(CView& ansicht);
// What a person types into a field of the view's command bar: the text (a
// date edit's date, as it shows it), then the field left, which the view
// hears. False, and nothing done, where the bar has no such field or it is
// disabled.
[[nodiscard]] bool TippeInLeiste(CView& ansicht, UINT id, const PtString& text);
[[nodiscard]] bool TippeInLeiste(CView& ansicht, UINT id, const PtDate& datum);

// Opens documents in frames of the main window.
class CNMultiDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CNMultiDocTemplate)
 public:
  explicit CNMultiDocTemplate(CMDIFrameWnd* main) : m_pMain(main) {}
  // Opens the document in a new frame of the frame class with a new view of
  // the view class, under the main window; the frame joins the window list
  // of the current module. The new frame, or null when a class cannot be
  // made (the document is then not taken over).
  CFrameWnd* CreateNewFrame(int art, CDocument* doc, const CRuntimeClass* view, const CRuntimeClass* frame);
  CMDIFrameWnd* GetMainFrame() const { return m_pMain; }

 private:
  CMDIFrameWnd* m_pMain;
};
// The host's default template; null when the host has none.
CNMultiDocTemplate* GetDefaultTemplate();
void SetDefaultTemplate(CNMultiDocTemplate* tmpl);

// A grid that shows a table; it can fit its rows to their contents.
class CGXBrowserWnd : public CNItemBase {
  DECLARE_DYNAMIC(CGXBrowserWnd)
 public:
  void AddRow(std::vector<PtString> row) { m_rows.push_back(std::move(row)); }
  void ClearRows() { m_rows.clear(); }
  const std::vector<std::vector<PtString>>& Rows() const { return m_rows; }
  // The column heads (none: no head row).
  void SetKopf(std::vector<PtString> kopf) { m_kopf = std::move(kopf); }
  const std::vector<PtString>& GetKopf() const { return m_kopf; }
  // The head and the rows as a table, the chosen row (m_nAuswahl, counted
  // from 0) marked.
  bool GetTabelle(CNTabelle& tabelle) const override;
  void ResizeRowHeightsToFit() { m_bAngepasst = true; }
  bool IsAngepasst() const { return m_bAngepasst; }

 private:
  std::vector<std::vector<PtString>> m_rows;
  std::vector<PtString> m_kopf;
  bool m_bAngepasst = false;
};

namespace SECFileSystem {
bool FileExists(const std::string& path);
}

// The host's dialog of the office stamp of a client's project year: it
// shows the stamp the client's forms get (the client's own, else the
// office's) and, on OK, stores what it shows as the client's own stamp of
// the project type (mode 1: the module's project, 20). A failed store is
// said and keeps the dialog open.
class CTKanzleiDialog : public CTDialog {
  DECLARE_DYNAMIC(CTKanzleiDialog)
 public:
  // Items: name 1 and 2, street, postcode, town, telephone, fax, e-mail,
  // the office's number.
  static constexpr UINT kName1 = 1000, kName2 = 1001, kStrasse = 1002, kPlz = 1003, kOrt = 1004, kTelefon = 1005,
                        kFax = 1006, kEmail = 1007, kKanzleiNr = 1008;
  CTKanzleiDialog(int modus, Mandant* satz, MandantenProjektVj* vj, CWnd* parent);
  int GetModus() const { return m_nModus; }
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nModus;
  unsigned long m_nMandantNr;
};
