/*
 * Models windows, frames, documents, views, dialogs and module resources as plain objects without
 * a screen. A message enters through SendMessage, passes the virtual WindowProc and ends in
 * OnCommand or in a handler found along the chain of message maps. Parents, children, documents
 * and views point at each other, and their destructors undo these links, so loops that may destroy
 * objects run over a copy of the list. Dialogs take their answers from mfc::Umgebung, which also
 * records boxes and dialogs and can replace waiting and event handling. The class registry, the
 * resources of each module and the application pointer are shared by the whole process.
 */
#include "mfc/afxwin.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>
#include <utility>

#include "vakit/display.h"

namespace {

// A static inside the function exists from the first call on. The run-time classes register
// themselves while static objects are built, in whatever order the source files come.
std::map<std::string, const CRuntimeClass*>& Registry() {
  static std::map<std::string, const CRuntimeClass*> registry;
  return registry;
}

struct Ressourcen {
  std::map<UINT, std::vector<MenuEintrag>> menues;
  std::map<UINT, Accelerator> accelerators;
  std::map<UINT, Icon> icons;
};
// Modules register and remove their resources when the process loads and
// ends them, also while static objects end: the registry never ends.
std::map<HINSTANCE, Ressourcen>& AlleRessourcen() {
  static auto* all = new std::map<HINSTANCE, Ressourcen>;
  return *all;
}
int g_menus = 0;
CWinApp* g_app = nullptr;
HINSTANCE g_resource = nullptr;

}  // namespace

CRuntimeClass::CRuntimeClass(const char* name, const CRuntimeClass* base, CObject* (*create)())
    : m_lpszClassName(name), m_pBaseClass(base), m_pfnCreateObject(create) {
  // A second class of the same name takes the place of the first in the registry.
  Registry()[name] = this;
}

// Follows the base pointers up to the null base of CObject. A class counts as derived from itself.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return true;
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

const CRuntimeClass CObject::classCObject("CObject", nullptr, nullptr);
// Each line takes only the address of its base's run-time class, so the base need not be
// constructed yet.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CStatusBar, CWnd)
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)
IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT id) const {
  // The map of the object's own class comes before those of its bases, so a derived handler hides
  // an inherited one for the same message and id. An entry with id 0 matches every id, and within
  // one map the first match wins.
  for (const MessageMap* map = GetMessageMap(); map; map = map->base)
    for (const MessageMapEntry& e : map->entries)
      if (e.message == message && (e.id == 0 || e.id == id)) return &e;
  return nullptr;
}

// An update handler decides alone about the state of the command. Without one, a command is
// enabled simply because a WM_COMMAND handler exists for it; false means that this target knows
// neither. Handlers take a CWnd, so a target that is no window goes straight to the second test.
bool CCmdTarget::AktualisiereBefehl(CCmdUI& ui) {
  if (const MessageMapEntry* e = FindMessageEntry(CN_UPDATE_COMMAND_UI, ui.m_nID)) {
    if (auto* wnd = dynamic_cast<CWnd*>(this)) {
      e->handler(*wnd, ui.m_nID, reinterpret_cast<LPARAM>(&ui));
      return true;
    }
  }
  if (FindMessageEntry(WM_COMMAND, ui.m_nID)) {
    ui.Enable(1);
    return true;
  }
  return false;
}

// Menus and resources

CMenu::CMenu(HINSTANCE owner, UINT resourceId, std::vector<MenuEintrag> items)
    : m_owner(owner), m_nResourceId(resourceId), m_items(std::move(items)) {
  ++g_menus;
}
CMenu::~CMenu() { --g_menus; }
// Each LoadMenu that finds its menu raises the count by one and each DestroyMenu of a menu lowers
// it, so a difference between two readings shows menus not yet destroyed.
int CMenu::LiveCount() { return g_menus; }

void mfc::RegistriereMenue(HINSTANCE inst, UINT id, std::vector<MenuEintrag> items) {
  AlleRessourcen()[inst].menues[id] = std::move(items);
}
void mfc::RegistriereAccelerator(HINSTANCE inst, UINT id, std::vector<std::pair<PtString, UINT>> keys) {
  AlleRessourcen()[inst].accelerators[id] = Accelerator{inst, id, std::move(keys)};
}
void mfc::RegistriereIcon(HINSTANCE inst, UINT id) { AlleRessourcen()[inst].icons[id] = Icon{inst, id}; }
// LoadAccelerators and LoadIcon hand out pointers into this registry; they are invalid once the
// module's resources are removed.
void mfc::EntferneRessourcen(HINSTANCE inst) { AlleRessourcen().erase(inst); }

// Each call makes a new menu with its own copy of the items. The caller owns it and ends it with
// DestroyMenu.
HMENU LoadMenu(HINSTANCE inst, UINT id) {
  auto it = AlleRessourcen().find(inst);
  if (it == AlleRessourcen().end()) return nullptr;
  auto m = it->second.menues.find(id);
  return m == it->second.menues.end() ? nullptr : new CMenu(inst, id, m->second);
}
bool DestroyMenu(HMENU menu) {
  delete menu;
  return menu != nullptr;
}
// The result belongs to the registry and must not be deleted. Registering the same id again
// changes the table behind a pointer already handed out.
HACCEL LoadAccelerators(HINSTANCE inst, UINT id) {
  auto it = AlleRessourcen().find(inst);
  if (it == AlleRessourcen().end()) return nullptr;
  auto a = it->second.accelerators.find(id);
  return a == it->second.accelerators.end() ? nullptr : &a->second;
}
const Icon* LoadIcon(HINSTANCE inst, UINT id) {
  auto it = AlleRessourcen().find(inst);
  if (it == AlleRessourcen().end()) return nullptr;
  auto i = it->second.icons.find(id);
  return i == it->second.icons.end() ? nullptr : &i->second;
}

// Windows

CWnd::CWnd() = default;
// Children are only detached, not deleted: their owners end them.
CWnd::~CWnd() {
  if (m_pParent) m_pParent->RemoveChild(this);
  for (CWnd* c : m_children) c->m_pParent = nullptr;
}

// A window created again leaves its earlier parent first, so it is in one child list at most.
bool CWnd::Create(CWnd* parent, UINT id, DWORD style, const CRect& rect, const PtString& text) {
  if (m_pParent) m_pParent->RemoveChild(this);
  m_pParent = parent;
  if (parent) parent->AddChild(this);
  SetDlgCtrlID(id);
  m_dwStyle = style;
  m_rect = rect;
  m_sText = text;
  // A style of 0 counts as visible; any other style needs WS_VISIBLE.
  m_bVisible = (style & WS_VISIBLE) != 0 || style == 0;
  m_bEnabled = (style & WS_DISABLED) == 0;
  m_bCreated = true;
  return true;
}

bool CWnd::DestroyWindow() {
  if (!m_bCreated) return false;
  // A child may delete itself in DestroyWindow, as CMDIChildWnd does, and so leave m_children
  // during the loop; hence the copy. Children go before the window's own OnDestroy.
  std::vector<CWnd*> children = m_children;
  for (CWnd* c : children) c->DestroyWindow();
  OnDestroy();
  m_bCreated = false;
  return true;
}

// Searches direct children only; of several with the same id the first added answers.
CWnd* CWnd::GetDlgItem(UINT id) const {
  for (CWnd* c : m_children)
    if (c->m_nID == id) return c;
  return nullptr;
}

// Answers whether the window was disabled before, whereas ShowWindow answers whether it was
// visible.
bool CWnd::EnableWindow(bool enable) {
  bool was = !m_bEnabled;
  m_bEnabled = enable;
  return was;
}

bool CWnd::ShowWindow(bool show) {
  bool was = m_bVisible;
  m_bVisible = show;
  return was;
}

// The base() of a reverse iterator lies one place behind its element, so std::next(i).base() is
// the element found. A child that is not in the list changes nothing.
void CWnd::RemoveChild(CWnd* child) {
  // A child is in the list once; the one that goes is mostly the last made.
  if (const auto i = std::find(m_children.rbegin(), m_children.rend(), child); i != m_children.rend())
    m_children.erase(std::next(i).base());
}

LRESULT CWnd::SendMessage(UINT message, WPARAM w, LPARAM l) { return WindowProc(message, w, l); }

// WM_SETICON and WM_COMMAND are handled before the message map is asked, so map entries for
// WM_SETICON have no effect here. For other messages the low word of w serves as the id; an entry
// that should catch all values needs id 0.
LRESULT CWnd::WindowProc(UINT message, WPARAM w, LPARAM l) {
  if (message == WM_SETICON) {
    (w == ICON_SMALL ? m_pIconSmall : m_pIconBig) = reinterpret_cast<const Icon*>(l);
    return 0;
  }
  if (message == WM_COMMAND) return OnCommand(w, l);
  if (const MessageMapEntry* e = FindMessageEntry(message, static_cast<UINT>(w & 0xFFFF)))
    return e->handler(*this, w, l);
  return 0;
}

// Only the low word, the command id, selects the handler; the notification code in the high word
// does not. For w = 0x03000007 the id is 7 and the code 0x300 (EN_CHANGE), which the handler must
// read from w itself.
BOOL CWnd::OnCommand(WPARAM w, LPARAM l) {
  if (const MessageMapEntry* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(w & 0xFFFF))) {
    e->handler(*this, w, l);
    return 1;
  }
  return 0;
}

// Gives the default button counted from 0, or 0 when the box has no such button. MB_YESNOCANCEL
// with MB_DEFBUTTON2 is 0x103: three buttons, index 1, answer 1. MB_YESNO with MB_DEFBUTTON3 is
// 0x204: two buttons, index 2, answer 0.
int mfc::Vorgabeknopf(UINT type) {
  const int knoepfe = (type & 0xF) == MB_YESNOCANCEL ? 3 : (type & 0xF) == MB_OK ? 1 : 2;
  const int knopf = static_cast<int>((type & MB_DEFMASK) >> 8);
  return knopf < knoepfe ? knopf : 0;
}

namespace {
// A message box through the display, which takes its buttons; its whole
// style is the open box's while the display shows it, and is recorded.
int ZeigeMessageBox(const PtString& caption, const PtString& text, UINT type) {
  mfc::Umgebung& umgebung = mfc::Umgebung::Get();
  mfc::MessageBoxEintrag box{caption, text, type, 0};
  // Puts back the box that was open before, also when the display throws, so a box opened while
  // another is showing leaves the outer one as the open box.
  struct Offen {
    mfc::Umgebung& umgebung;
    const mfc::MessageBoxEintrag* vorher;
    ~Offen() { umgebung.m_pOffeneBox = vorher; }
  } offen{umgebung, std::exchange(umgebung.m_pOffeneBox, &box)};
  box.answer = vakit::GetDisplay().MessageBox(text, caption, static_cast<int>(type & 0xF));
  // The entry is made after the answer, so an inner box is recorded before the outer one.
  umgebung.m_boxes.push_back(box);
  return box.answer;
}
}  // namespace

int CWnd::MessageBox(const PtString& text, const PtString& caption, UINT type) {
  return ZeigeMessageBox(caption, text, type);
}

int AfxMessageBox(const PtString& text, UINT type, UINT) { return ZeigeMessageBox(PtString(), text, type); }

// Only texts for an existing pane enter the history.
bool CStatusBar::SetPaneText(int index, const PtString& text) {
  if (index < 0 || index >= static_cast<int>(m_panes.size())) return false;
  m_panes[static_cast<size_t>(index)] = text;
  m_history.emplace_back(index, text);
  return true;
}
PtString CStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= static_cast<int>(m_panes.size())) return PtString();
  return m_panes[static_cast<size_t>(index)];
}

// Documents and views

CDocument::~CDocument() {
  for (CView* v : m_views) v->m_pDocument = nullptr;
}
// A view belongs to one document at a time. If it was the last view of its earlier document, that
// document still stays, since only the view's destructor ends a document.
void CDocument::AddView(CView* view) {
  if (view->m_pDocument) view->m_pDocument->RemoveView(view);
  m_views.push_back(view);
  view->m_pDocument = this;
}
void CDocument::RemoveView(CView* view) {
  std::erase(m_views, view);
  if (view->m_pDocument == this) view->m_pDocument = nullptr;
}
// The closing mark must be set first: otherwise the destructor of the last view would delete the
// document within this loop, and it would be deleted again at the end. With m_bAutoDelete the
// object is gone after this call.
void CDocument::OnCloseDocument() {
  m_bClosing = true;
  std::vector<CView*> views = m_views;
  for (CView* v : views) {
    if (CWnd* frame = v->GetParent())
      frame->DestroyWindow();
    else
      RemoveView(v);
  }
  if (m_bAutoDelete) delete this;
}

CView::~CView() {
  // RemoveView clears m_pDocument, so the pointer is kept for the test that follows.
  CDocument* doc = m_pDocument;
  if (!doc) return;
  doc->RemoveView(this);
  // A document ends with its last view unless it is being closed.
  if (doc->GetViews().empty() && doc->m_bAutoDelete && !doc->IsClosing()) delete doc;
}

// The frame owns its active view; deleting that view can end the document too, through the view's
// destructor.
CFrameWnd::~CFrameWnd() { delete m_pActiveView; }
void CFrameWnd::CreateStatusBar(int panes) {
  m_pStatusBar = std::make_unique<CStatusBar>(panes);
  m_pStatusBar->Create(this, 0xE801, WS_VISIBLE, CRect());
}
void CFrameWnd::OnUpdateFrameMenu(HMENU menu) {
  SetMenu(menu);
  DrawMenuBar();
}
void CFrameWnd::OnDestroy() {}
// The document may refuse the close, and then nothing has changed. The active document is fetched
// anew after the view's WM_CLOSE, because its handler may have changed it. DestroyWindow comes
// last, since an MDI child deletes itself there and no member may be used afterwards.
LRESULT CFrameWnd::WindowProc(UINT message, WPARAM w, LPARAM l) {
  if (message != WM_CLOSE) return CWnd::WindowProc(message, w, l);
  if (CDocument* doc = GetActiveDocument(); doc && !doc->CanCloseFrame(this)) return 0;
  if (m_pActiveView) m_pActiveView->SendMessage(WM_CLOSE);
  if (CDocument* doc = GetActiveDocument()) doc->PreCloseFrame(this);
  DestroyWindow();
  return 0;
}

namespace {
// The MDI client window: WM_MDISETMENU sets the frame's menu.
class MdiClient : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    if (message == WM_MDISETMENU && GetParent()) {
      GetParent()->SetMenu(reinterpret_cast<HMENU>(w));
      return 0;
    }
    return CWnd::WindowProc(message, w, l);
  }
};
}  // namespace

CMDIFrameWnd::CMDIFrameWnd() : m_pClient(std::make_unique<MdiClient>()) {
  m_pClient->Create(this, 0xE900, WS_VISIBLE, CRect());
}
CMDIFrameWnd::~CMDIFrameWnd() {
  // Children still open end with the frame.
  for (CMDIChildWnd* c : MDIChildren()) delete c;
}
CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const { return m_pActive; }
// Gives a new list in the order of creation, which callers may loop over while children are
// deleted.
std::vector<CMDIChildWnd*> CMDIFrameWnd::MDIChildren() const {
  std::vector<CMDIChildWnd*> out;
  for (CWnd* c : m_pClient->GetChildren())
    if (auto* child = DynamicDowncast<CMDIChildWnd>(c)) out.push_back(child);
  return out;
}
// Runs from the child's destructor, when the client still lists the child; it must be taken out of
// the copy or it could become active again. The newest remaining child follows: with A, B and C
// open and B active, closing B activates C.
void CMDIFrameWnd::ChildClosed(CMDIChildWnd* child) {
  if (m_pActive == child) {
    std::vector<CMDIChildWnd*> rest = MDIChildren();
    std::erase(rest, child);
    m_pActive = rest.empty() ? nullptr : rest.back();
  }
}

CMDIChildWnd::~CMDIChildWnd() {
  if (m_pMDIFrame) m_pMDIFrame->ChildClosed(this);
  // A copy, so that an observer can remove itself while it is called. The parts of classes derived
  // from CMDIChildWnd are already destroyed here, so the pointer serves observers mainly to
  // recognise the child.
  auto beobachter = mfc::Umgebung::Get().m_kindEnde;
  for (auto& [owner, f] : beobachter) f(this);
}
bool CMDIChildWnd::CreateChild(CMDIFrameWnd* frame, const PtString& title) {
  m_pMDIFrame = frame;
  if (!Create(frame->GetMDIClient(), 0, WS_VISIBLE, CRect(), title)) return false;
  frame->MDIActivate(this);
  return true;
}
// The menu belongs to the MDI frame, so the child hands it on and keeps none itself.
void CMDIChildWnd::OnUpdateFrameMenu(HMENU menu) {
  if (m_pMDIFrame) m_pMDIFrame->OnUpdateFrameMenu(menu);
}
// The child must have been made with new, and after an answer of true the caller may not use it
// any more. False means that it had no window, and the object stays.
bool CMDIChildWnd::DestroyWindow() {
  if (!CFrameWnd::DestroyWindow()) return false;
  // An MDI child ends with its window, and its view and document with it.
  delete this;
  return true;
}

// Dialogs

// A title given before the dialog opens stays.
bool CDialog::CreateDialogWindow() { return Create(m_pParentWnd, 0, WS_VISIBLE, CRect(), m_sText); }

// Runs a whole dialog without waiting for a user: the next answer for its class name supplies
// texts, an action and the closing button. A class without a run-time class of its own is looked
// up under the name of its base. If the window cannot be created the result is -1 and nothing is
// recorded.
int CDialog::DoModal() {
  m_bEnded = false;
  m_nResult = IDCANCEL;
  if (!CreateDialogWindow()) return -1;
  OnInitDialog();
  const char* name = GetRuntimeClass()->m_lpszClassName;
  mfc::DialogAntwort antwort = mfc::Umgebung::Get().NaechsteAntwort(name, *this);
  // Texts are entered after OnInitDialog, so they replace what it filled in. An id without a
  // control is skipped.
  for (const auto& [id, text] : antwort.eingaben)
    if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
  if (antwort.aktion) antwort.aktion(*this);
  // An action that already ended the dialog has decided the result. If OnOK does not end the
  // dialog, for instance because an input is refused, the result stays the IDCANCEL set at the
  // start.
  if (!m_bEnded) {
    // The user's button goes through the dialog's own command handling.
    if (antwort.result == IDOK)
      OnOK();
    else if (antwort.result == IDCANCEL)
      OnCancel();
    else
      EndDialog(antwort.result);
  }
  // Recorded before the window is destroyed, with the title it has at the end.
  mfc::Umgebung::Get().m_dialoge.push_back({name, GetWindowText(), m_nResult});
  DestroyWindow();
  return m_nResult;
}

BOOL CDialog::UpdateData(BOOL save) {
  CDataExchange dx{save, this};
  DoDataExchange(&dx);
  return 1;
}

// IDOK and IDCANCEL go directly to the virtual methods; message map entries for these two ids are
// not asked here.
BOOL CDialog::OnCommand(WPARAM w, LPARAM l) {
  switch (static_cast<int>(w & 0xFFFF)) {
    case IDOK:
      OnOK();
      return 1;
    case IDCANCEL:
      OnCancel();
      return 1;
    default:
      return CWnd::OnCommand(w, l);
  }
}

// Only notes the result; DoModal destroys the window afterwards.
void CDialog::EndDialog(int result) {
  m_bEnded = true;
  m_nResult = result;
}

// Application and module state

CWaitCursor::CWaitCursor() {
  // The first counter is the number of wait cursors alive now, the second counts all made since
  // the last reset.
  auto& u = mfc::Umgebung::Get();
  ++u.m_nWarteCursor;
  ++u.m_nWarteCursorGesamt;
}
CWaitCursor::~CWaitCursor() { --mfc::Umgebung::Get().m_nWarteCursor; }

// The first application object stays the current one; a later one neither replaces it nor clears
// it when it ends.
CWinApp::CWinApp() {
  if (!g_app) g_app = this;
}
CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}
CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

HINSTANCE AfxGetResourceHandle() { return g_resource; }
void AfxSetResourceHandle(HINSTANCE inst) { g_resource = inst; }

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE inst) {
  if (!inst) return false;
  state.bInitialized = true;
  state.hModule = inst;
  return true;
}
// The module handle stays in the state; only the mark is taken back.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state) { state.bInitialized = false; }

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : m_hModule(state.hModule) {}
CDynLinkLibrary::~CDynLinkLibrary() = default;

namespace mfc {

Umgebung& Umgebung::Get() {
  static Umgebung u;
  return u;
}

// The observers of closing children in m_kindEnde stay registered.
void Umgebung::Zuruecksetzen() {
  m_boxes.clear();
  m_dialoge.clear();
  m_nWarteCursor = 0;
  m_nWarteCursorGesamt = 0;
  m_pause = nullptr;
  m_ereignisse = nullptr;
  m_antworten.clear();
  m_quelle = nullptr;
}

void Umgebung::SetzeAntwort(const std::string& klasse, DialogAntwort antwort) {
  m_antworten[klasse].push_back(std::move(antwort));
}

// Answers set for the class come first, each used once and in the order they were set. Then the
// source is asked, and if it has none either, a default answer closes the dialog.
DialogAntwort Umgebung::NaechsteAntwort(const std::string& klasse, CDialog& dialog) {
  auto it = m_antworten.find(klasse);
  if (it != m_antworten.end() && !it->second.empty()) {
    DialogAntwort a = std::move(it->second.front());
    it->second.erase(it->second.begin());
    return a;
  }
  if (m_quelle)
    if (auto a = m_quelle(klasse, dialog)) return *a;
  return DialogAntwort{};
}

}  // namespace mfc

// With m_pause set no real time passes here unless that function waits itself.
void Sleep(int ms) {
  auto& u = mfc::Umgebung::Get();
  if (u.m_pause)
    u.m_pause(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void NFxDoEvents() {
  auto& u = mfc::Umgebung::Get();
  if (u.m_ereignisse) u.m_ereignisse();
}
