/*
 * Base behaviour of a module and the process-wide objects around it. One module at a time is the
 * current one, held as a plain pointer that the module's destructor clears. A module registers a
 * callback under its own address in the mfc environment, which keeps its window list in step as
 * child windows end. The module's command and project hooks do nothing here except return fixed
 * results.
 */
#include "datenkern/datenkern.h"

#include <algorithm>

namespace {
TModulDll* g_modul = nullptr;
}

TMenuItem::TMenuItem(UINT id, const PtString& kurz, UINT bitmap, bool flag, const PtString& lang)
    : m_nID(id), m_sKurz(kurz), m_sLang(lang), m_nBitmap(bitmap), m_bFlag(flag) {}

TResource::TResource(UINT bitmap, HINSTANCE bitmaps, UINT command, const PtString& caption, const PtString& tooltip,
                     bool gruppe, int flag)
    : m_nBitmap(bitmap),
      m_hBitmaps(bitmaps),
      m_nCommand(command),
      m_sCaption(caption),
      m_sTooltip(tooltip),
      m_bGruppe(gruppe),
      m_nFlag(flag) {}

HINSTANCE GetGlobalBitmapInstanceHandle() {
  // Static, so every call returns the same address and it stays valid after the return.
  static HINSTANCE__ bitmaps{"bitmaps"};
  return &bitmaps;
}

HTREEITEM TPrjTreeInterface::InsertItem(HTREEITEM parent, HTREEITEM after, UINT command, int image,
                                        const PtString& text, int a, int b) {
  (void)after;
  // Without a parent nothing is inserted; otherwise the node becomes the parent's last child, and
  // the parent owns it.
  if (!parent) return nullptr;
  auto node = std::make_unique<TPrjTreeItem>();
  node->text = text;
  node->command = command;
  node->image = image;
  node->a = a;
  node->b = b;
  parent->children.push_back(std::move(node));
  return parent->children.back().get();
}

// The clients are copied, so later changes to the caller's objects don't show here, and null
// clears an earlier copy. The bases are kept as passed.
int TExchangeHandler::BeginExchange(PtBase* quelle, const Mandant* quellMandant, int, PtBase* ziel,
                                    const Mandant* zielMandant, int) {
  m_pQuelle = quelle;
  m_pZiel = ziel;
  m_pQuellMandant = quellMandant ? std::make_unique<Mandant>(*quellMandant) : nullptr;
  m_pZielMandant = zielMandant ? std::make_unique<Mandant>(*zielMandant) : nullptr;
  return 0;
}

TModulDll::TModulDll(HINSTANCE task, const TVersionInfo& info) : m_hTask(task), m_version(info) {
  mfc::Umgebung::Get().m_kindEnde[this] = [this](CMDIChildWnd* w) { std::erase(m_fenster, w); };
}

TModulDll::~TModulDll() {
  // The callback captures this object and must not outlive it.
  mfc::Umgebung::Get().m_kindEnde.erase(this);
  // Destroying a module that is no longer current leaves its successor set.
  if (g_modul == this) g_modul = nullptr;
}

int TModulDll::CreateProjekt(Mandant*, MandantenProjekt*& projekt, MandantenProjektVj*& vj) {
  projekt = nullptr;
  vj = nullptr;
  return 0;
}
int TModulDll::LoadProjekt(Mandant*, CMDIFrameWnd*) { return 0; }
int TModulDll::CloseProjekt(int, int, int) { return 0; }
int TModulDll::OnTreeCommand(Mandant*, CMDIFrameWnd*, int, PtStringCSet&) { return -1; }
int TModulDll::OnCommand(Mandant*, CMDIFrameWnd*, UINT) { return -1; }
int TModulDll::OnUpdateCommand(Mandant*, CMDIFrameWnd*, UINT, CCmdUI*) { return 1; }
int TModulDll::GetModulInfo(TModulInfo&) { return 0; }
int TModulDll::DeleteMandantDaten(int, Mandant*) { return 0; }
int TModulDll::HandleLink(Mandant*, CMDIFrameWnd*, PtStringCSet&) { return 0; }

void TModulDll::CloseAllDocuments() {
  while (!m_fenster.empty()) {
    CMDIChildWnd* w = m_fenster.front();
    // Taken out before the window is destroyed, so the loop ends even if no callback comes, and
    // one that does finds nothing left to remove.
    m_fenster.erase(m_fenster.begin());
    w->DestroyWindow();
  }
}

TModulDll* GetCurrentModul() { return g_modul; }
void SetCurrentModul(TModulDll* modul) { g_modul = modul; }

BHelpManager* GetCurrentHelpManager() {
  static BHelpManager hilfe;
  return &hilfe;
}

void TApplication::SetModulVorhanden(int projekt, bool vorhanden) {
  if (vorhanden)
    m_module.insert(projekt);
  else
    m_module.erase(projekt);
}

TApplication* GetApplication() {
  static TApplication anwendung;
  return &anwendung;
}
