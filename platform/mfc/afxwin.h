#pragma once
// Windows, frames, documents, views, dialogs and the command-state recorder
// of the headless window model. Everything a window shows is state: its id,
// parent, children, text, enabled and visible flags, style and rectangle.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mfc/afx.h"

class CWnd;
class CDocument;
class CView;
class CFrameWnd;
class CCmdUI;

// The message of a command-state handler in a message map: the command id
// as entry id, the CCmdUI* as LPARAM.
constexpr UINT CN_UPDATE_COMMAND_UI = 0x0363;

// A message map as a table: the entries of a class, then its base's. An
// entry answers one message (and, for WM_COMMAND, one command id).
struct MessageMapEntry {
  UINT message;
  UINT id;  // 0: any
  std::function<LRESULT(CWnd& self, WPARAM, LPARAM)> handler;
};
struct MessageMap {
  const MessageMap* base;
  std::vector<MessageMapEntry> entries;
};

// The entry of a control's notification: WM_COMMAND of the control id with
// the notification code in the high word of the first parameter, answered by
// a member function of the window class or a callable taking the window.
template <class Fenster, class Handler>
MessageMapEntry BeiMeldung(UINT id, UINT code, Handler handler) {
  return {WM_COMMAND, id, [code, handler](CWnd& self, WPARAM w, LPARAM) -> LRESULT {
            if ((w >> 16) == code) std::invoke(handler, static_cast<Fenster&>(self));
            return 0;
          }};
}

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  virtual const MessageMap* GetMessageMap() const { return nullptr; }
  // The first entry of the map (or its bases) for the message, or null.
  const MessageMapEntry* FindMessageEntry(UINT message, UINT id) const;
  // The state of a command, when this target handles it: a state handler
  // (CN_UPDATE_COMMAND_UI) sets it; a command handler alone enables it.
  // False when the target handles the command not at all.
  virtual bool AktualisiereBefehl(CCmdUI& ui);
};

// The state of one menu item of a loaded menu (resources are data).
struct MenuEintrag {
  UINT id = 0;  // 0: a separator or a popup
  PtString text;
  std::vector<MenuEintrag> popup;
};

// A loaded menu: a copy of a menu resource, alive until destroyed.
class CMenu {
 public:
  CMenu(HINSTANCE owner, UINT resourceId, std::vector<MenuEintrag> items);
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  HINSTANCE GetOwner() const { return m_owner; }
  UINT GetResourceId() const { return m_nResourceId; }
  const std::vector<MenuEintrag>& GetItems() const { return m_items; }
  // Menus loaded and not yet destroyed, in the whole process.
  static int LiveCount();

 private:
  HINSTANCE m_owner;
  UINT m_nResourceId;
  std::vector<MenuEintrag> m_items;
};

// An accelerator table of a module: command ids by key text.
struct Accelerator {
  HINSTANCE owner = nullptr;
  UINT resourceId = 0;
  std::vector<std::pair<PtString, UINT>> keys;
};
using HACCEL = const Accelerator*;

// A module's resources as data, registered under its instance.
namespace mfc {
void RegistriereMenue(HINSTANCE inst, UINT id, std::vector<MenuEintrag> items);
void RegistriereAccelerator(HINSTANCE inst, UINT id, std::vector<std::pair<PtString, UINT>> keys);
void RegistriereIcon(HINSTANCE inst, UINT id);
void EntferneRessourcen(HINSTANCE inst);
}  // namespace mfc
HMENU LoadMenu(HINSTANCE inst, UINT id);
bool DestroyMenu(HMENU menu);
HACCEL LoadAccelerators(HINSTANCE inst, UINT id);
// An icon handle names its owner and resource id; null when not registered.
struct Icon {
  HINSTANCE owner;
  UINT id;
};
const Icon* LoadIcon(HINSTANCE inst, UINT id);

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_bCreated ? const_cast<CWnd*>(this) : nullptr; }
  static CWnd* FromHandle(HWND h) { return h; }
  // Makes the window: it gets its parent, id, style and rectangle and shows
  // in its parent's children.
  virtual bool Create(CWnd* parent, UINT id, DWORD style, const CRect& rect, const PtString& text = PtString());
  // Ends the window and its children; the object stays.
  virtual bool DestroyWindow();
  bool IsCreated() const { return m_bCreated; }

  UINT GetDlgCtrlID() const { return m_nID; }
  void SetDlgCtrlID(UINT id) {
    m_nID = id;
    s_idStand.fetch_add(1, std::memory_order_relaxed);
  }
  // Changes whenever a window gets an id (made or given one): an id looked
  // up in vain before may name a window since.
  static uint64_t IdStand() { return s_idStand.load(std::memory_order_relaxed); }
  CWnd* GetParent() const { return m_pParent; }
  CWnd* GetDlgItem(UINT id) const;
  const std::vector<CWnd*>& GetChildren() const { return m_children; }

  void SetWindowText(const PtString& text) { m_sText = text; }
  PtString GetWindowText() const { return m_sText; }
  bool EnableWindow(bool enable = true);
  bool IsWindowEnabled() const { return m_bEnabled; }
  bool ShowWindow(bool show);
  bool IsWindowVisible() const { return m_bVisible; }
  DWORD GetStyle() const { return m_dwStyle; }
  void SetStyle(DWORD style) { m_dwStyle = style; }
  CRect GetWindowRect() const { return m_rect; }
  void MoveWindow(const CRect& rect) { m_rect = rect; }
  // The scroll position of a scrolling window (SB_HORZ, SB_VERT).
  int GetScrollPos(int bar) const { return bar == SB_HORZ ? m_nScrollX : m_nScrollY; }
  void SetScrollPos(int bar, int pos) { (bar == SB_HORZ ? m_nScrollX : m_nScrollY) = pos; }

  // Dispatches through the message map; messages nobody answers give 0.
  LRESULT SendMessage(UINT message, WPARAM w = 0, LPARAM l = 0);
  LRESULT PostMessage(UINT message, WPARAM w = 0, LPARAM l = 0) { return SendMessage(message, w, l); }
  virtual LRESULT WindowProc(UINT message, WPARAM w, LPARAM l);
  // Commands of child controls and menus; 1 handled.
  virtual BOOL OnCommand(WPARAM w, LPARAM l);

  // A message box of this window, recorded by the model.
  int MessageBox(const PtString& text, const PtString& caption = PtString(), UINT type = MB_OK);

  // The small and large icons set with WM_SETICON.
  const Icon* GetIcon(bool big) const { return big ? m_pIconBig : m_pIconSmall; }
  // The menu of a window (frames).
  HMENU GetMenu() const { return m_hMenu; }
  void SetMenu(HMENU menu) { m_hMenu = menu; }
  void DrawMenuBar() { ++m_nMenuBarDrawn; }
  int MenuBarDrawCount() const { return m_nMenuBarDrawn; }

 protected:
  virtual void OnDestroy() {}
  void AddChild(CWnd* child) { m_children.push_back(child); }
  void RemoveChild(CWnd* child);

  UINT m_nID = 0;
  static inline std::atomic<uint64_t> s_idStand{0};
  CWnd* m_pParent = nullptr;
  std::vector<CWnd*> m_children;  // not owned
  PtString m_sText;
  bool m_bEnabled = true;
  bool m_bVisible = true;
  bool m_bCreated = false;
  DWORD m_dwStyle = 0;
  CRect m_rect;
  int m_nScrollX = 0, m_nScrollY = 0;
  const Icon* m_pIconSmall = nullptr;
  const Icon* m_pIconBig = nullptr;
  HMENU m_hMenu = nullptr;
  int m_nMenuBarDrawn = 0;
};

class CStatusBar : public CWnd {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  explicit CStatusBar(int panes = 4) : m_panes(panes) {}
  bool SetPaneText(int index, const PtString& text);
  PtString GetPaneText(int index) const;
  // Every text set into a pane, in order (also the empty ones).
  const std::vector<std::pair<int, PtString>>& History() const { return m_history; }

 private:
  std::vector<PtString> m_panes;
  std::vector<std::pair<int, PtString>> m_history;
};

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  ~CDocument() override;
  // Asks to save a changed document; true when it may be closed.
  virtual BOOL SaveModified() {
    ++m_nSaveModified;
    return 1;
  }
  virtual void OnCloseDocument();
  // Whether a frame of the document may close (WM_CLOSE of the frame); 0
  // keeps it open. The stand-in's documents that save on closing do so in
  // PreCloseFrame, so the default lets every frame close.
  virtual BOOL CanCloseFrame(CFrameWnd* frame) {
    (void)frame;
    return 1;
  }
  // Before a frame of the document closes (WM_CLOSE of the frame).
  virtual void PreCloseFrame(CFrameWnd* frame) { (void)frame; }
  void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
  bool IsModified() const { return m_bModified; }
  void SetTitle(const PtString& title) { m_sTitle = title; }
  const PtString& GetTitle() const { return m_sTitle; }
  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_views; }
  int SaveModifiedCount() const { return m_nSaveModified; }
  bool IsClosing() const { return m_bClosing; }
  bool m_bAutoDelete = true;

 protected:
  bool m_bClosing = false;
  PtString m_sTitle;
  std::vector<CView*> m_views;
  int m_nSaveModified = 0;
  bool m_bModified = false;
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  ~CView() override;
  CDocument* GetDocument() const { return m_pDocument; }
  virtual void OnInitialUpdate() {}

 protected:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)
 public:
  ~CFrameWnd() override;
  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* view) { m_pActiveView = view; }
  virtual CDocument* GetActiveDocument() const { return m_pActiveView ? m_pActiveView->GetDocument() : nullptr; }
  CStatusBar* GetStatusBar() const { return m_pStatusBar.get(); }
  void CreateStatusBar(int panes = 4);
  // The frame's accelerator table.
  HACCEL m_hAccelTable = nullptr;
  // The frame's own menu (the menu it shows while active).
  HMENU m_hMenuShared = nullptr;
  virtual void OnUpdateFrameMenu(HMENU menu);
  // WM_CLOSE (the user closes the window): when the document lets the frame
  // close, the active view is told first, then the document's pre-close
  // step runs, then the window ends.
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;

 protected:
  void OnDestroy() override;
  CView* m_pActiveView = nullptr;  // owned
  std::unique_ptr<CStatusBar> m_pStatusBar;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMDIFrameWnd)
 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;
  // The MDI client window (children are the MDI children).
  CWnd* GetMDIClient() const { return m_pClient.get(); }
  CMDIChildWnd* MDIGetActive() const;
  void MDIActivate(CMDIChildWnd* child) { m_pActive = child; }
  // The window-menu popup handed along with WM_MDISETMENU.
  HMENU GetWindowMenuPopup() const { return m_hWindowMenu; }
  std::vector<CMDIChildWnd*> MDIChildren() const;
  void ChildClosed(CMDIChildWnd* child);

 private:
  std::unique_ptr<CWnd> m_pClient;
  CMDIChildWnd* m_pActive = nullptr;
  HMENU m_hWindowMenu = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  ~CMDIChildWnd() override;
  CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
  // Opens the child in the frame's MDI client.
  bool CreateChild(CMDIFrameWnd* frame, const PtString& title);
  void OnUpdateFrameMenu(HMENU menu) override;
  // The window ends and the object with it.
  bool DestroyWindow() override;

 protected:
  CMDIFrameWnd* m_pMDIFrame = nullptr;
};

// The state of one command for the host's menus and command bars, recorded.
class CCmdUI {
 public:
  explicit CCmdUI(UINT id) : m_nID(id) {}
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = 1) { m_enabled = on != 0; }
  virtual void SetCheck(int check = 1) { m_check = check; }
  virtual void SetText(const PtString& text) { m_text = text; }
  UINT m_nID;
  std::optional<bool> m_enabled;
  std::optional<int> m_check;
  std::optional<PtString> m_text;
};

// The direction of a dialog's data exchange: saving reads the items into
// the program, loading writes them.
struct CDataExchange {
  BOOL m_bSaveAndValidate = 0;
  CWnd* m_pDlgWnd = nullptr;
};

// A modal dialog. DoModal makes the window, runs OnInitDialog and asks the
// model's answer source (by the dialog's run-time class) what the user does.
class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  explicit CDialog(CWnd* parent = nullptr) : m_pParentWnd(parent) {}
  virtual int DoModal();
  virtual BOOL OnInitDialog() { return 1; }
  // OK saves the items first; a failed exchange keeps the dialog open.
  virtual void OnOK() {
    if (UpdateData(1)) EndDialog(IDOK);
  }
  // Runs DoDataExchange in the direction given; false when it failed.
  BOOL UpdateData(BOOL save = 1);
  virtual void DoDataExchange(CDataExchange* dx) { (void)dx; }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // The buttons IDOK and IDCANCEL end the dialog through OnOK and OnCancel.
  BOOL OnCommand(WPARAM w, LPARAM l) override;
  void EndDialog(int result);
  bool IsEnded() const { return m_bEnded; }
  int GetResult() const { return m_nResult; }
  CWnd* GetParentWnd() const { return m_pParentWnd; }

 protected:
  // Makes the dialog's windows before OnInitDialog; CDialog makes only its
  // own.
  virtual bool CreateDialogWindow();
  CWnd* m_pParentWnd;
  bool m_bEnded = false;
  int m_nResult = 0;
};

// The wait cursor for a scope.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  CWinApp();
  ~CWinApp() override;
  CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// A message box of the application, recorded by the model; answers the
// button the user chose.
int AfxMessageBox(const PtString& text, UINT type = MB_OK, UINT helpId = 0);

// The resource handle in use and the extension modules of the process.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE inst);
struct AFX_EXTENSION_MODULE {
  bool bInitialized = false;
  HINSTANCE hModule = nullptr;
};
bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE inst);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);
// A link of an extension module into the resource search, kept by the
// process until the module ends.
class CDynLinkLibrary : public CCmdTarget {
  DECLARE_DYNAMIC(CDynLinkLibrary)
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  ~CDynLinkLibrary() override;
  HINSTANCE m_hModule;
};

namespace mfc {

// One recorded message box: its whole style (buttons, default button,
// icon) and the answer.
struct MessageBoxEintrag {
  PtString caption;
  PtString text;
  UINT type;
  int answer;
};

// The default button of a message box's style, counted from 0 (MB_DEFBUTTON2
// names the second): the button Enter presses. A box without as many
// buttons has its first as the default.
int Vorgabeknopf(UINT type);

// What a user does in one modal dialog: the result code, the texts typed
// into items (by id) and, optionally, an action run while the dialog is open
// (it sees the dialog as the user does).
struct DialogAntwort {
  int result = IDCANCEL;
  std::map<UINT, PtString> eingaben;
  std::function<void(CDialog&)> aktion;
};

// A record of one modal dialog that ran.
struct DialogEintrag {
  std::string klasse;
  PtString titel;
  int result;
};

// The window platform's process state: the record of message boxes and
// dialogs, the answer source of dialogs, the wait cursor and the pause used
// by waiting loops. Tests reset it with Zuruecksetzen.
class Umgebung {
 public:
  static Umgebung& Get();
  void Zuruecksetzen();

  // Scripts the next answer of the dialog class (answers of one class are
  // taken in order).
  void SetzeAntwort(const std::string& klasse, DialogAntwort antwort);
  // Answers for dialogs without a scripted answer (the host: the operator's
  // answers or defaults); none: IDCANCEL.
  using Quelle = std::function<std::optional<DialogAntwort>(const std::string& klasse, CDialog& dialog)>;
  void SetzeQuelle(Quelle quelle) { m_quelle = std::move(quelle); }
  DialogAntwort NaechsteAntwort(const std::string& klasse, CDialog& dialog);

  std::vector<MessageBoxEintrag> m_boxes;
  // The message box being shown, null when none: the display is told only
  // its buttons, and a display that draws the box reads its default button
  // here (the entry of the text it was given).
  const MessageBoxEintrag* m_pOffeneBox = nullptr;
  std::vector<DialogEintrag> m_dialoge;
  int m_nWarteCursor = 0;        // depth now
  int m_nWarteCursorGesamt = 0;  // wait cursors shown so far
  // The pause of waiting loops (default: the thread sleeps); tests count.
  std::function<void(int ms)> m_pause;
  // Processing pending user-interface messages between tries.
  std::function<void()> m_ereignisse;
  // Told when an MDI child window ends (module window lists), by owner.
  std::map<const void*, std::function<void(CMDIChildWnd*)>> m_kindEnde;

 private:
  std::map<std::string, std::vector<DialogAntwort>> m_antworten;
  Quelle m_quelle;
};

}  // namespace mfc

// The pause and message processing of waiting loops.
void Sleep(int ms);
void NFxDoEvents();
