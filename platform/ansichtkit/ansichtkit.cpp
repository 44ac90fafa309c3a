#include "ansichtkit/ansichtkit.h"

#include <filesystem>

IMPLEMENT_DYNAMIC(CNMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNAMIC(CNMultiDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CGXBrowserWnd, CNItemBase)

bool CGXBrowserWnd::GetTabelle(CNTabelle& tabelle) const {
  tabelle = CNTabelle{};
  tabelle.zeilen.push_back(m_kopf);
  tabelle.zeilen.insert(tabelle.zeilen.end(), m_rows.begin(), m_rows.end());
  if (m_nAuswahl >= 0 && m_nAuswahl < static_cast<int>(m_rows.size())) tabelle.markiert.push_back(m_nAuswahl + 1);
  return true;
}

namespace {
CNMultiDocTemplate* g_template = nullptr;
}

CNMDIFrameWnd::CNMDIFrameWnd() { CreateStatusBar(); }

CFrameWnd* CNMultiDocTemplate::CreateNewFrame(int art, CDocument* doc, const CRuntimeClass* viewClass,
                                              const CRuntimeClass* frameClass) {
  (void)art;
  if (!doc || !viewClass || !frameClass || !m_pMain) return nullptr;
  CObject* f = frameClass->CreateObject();
  auto* frame = DynamicDowncast<CMDIChildWnd>(f);
  if (!frame) {
    delete f;
    return nullptr;
  }
  CObject* v = viewClass->CreateObject();
  auto* view = DynamicDowncast<CView>(v);
  if (!view) {
    delete v;
    delete frame;
    return nullptr;
  }
  frame->CreateChild(m_pMain, doc->GetTitle());
  view->Create(frame, 0xE900, WS_VISIBLE, CRect());
  doc->AddView(view);
  frame->SetActiveView(view);
  if (TModulDll* modul = GetCurrentModul()) modul->AddFenster(frame);
  view->OnInitialUpdate();
  if (auto* leisten = dynamic_cast<CNToolbarView*>(view)) leisten->ErstelleLeisten();
  return frame;
}

void CNToolbarView::ErstelleLeisten() {
  TResourceList liste;
  int modus = 0;
  if (OnGetToolbarIds(liste, modus) == 0 && !liste.empty()) m_bars.AddToolBar(PtString("Standard"), liste);
  m_pMenu.reset();
  (void)OnGetMenuTree(m_pMenu, false);
  OnAfterToolbarCreated(&m_bars);
}

CNMultiDocTemplate* GetDefaultTemplate() { return g_template; }
void SetDefaultTemplate(CNMultiDocTemplate* tmpl) { g_template = tmpl; }

bool SECFileSystem::FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

IMPLEMENT_DYNAMIC(CTKanzleiDialog, CTDialog)

CTKanzleiDialog::CTKanzleiDialog(int modus, Mandant*, MandantenProjektVj*, CWnd* parent)
    : CTDialog(PtString("*KANZLEI.RRC"), parent), m_nModus(modus) {}
