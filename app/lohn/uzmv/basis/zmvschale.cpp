#include "basis/zmvschale.h"

#include "mfc/afxwin.h"

namespace {

// The module's one application object and resource handle: set by the
// module's start and process entry, read by every folder of the module.
ZMVSchale* g_pSchale = nullptr;
HINSTANCE g_hModul = nullptr;

}  // namespace

ZMVSchale* GetZMVSchale() { return g_pSchale; }
void SetzeZMVSchale(ZMVSchale* schale) { g_pSchale = schale; }
HINSTANCE GetModulInstance() { return g_hModul; }
void SetzeModulInstanz(HINSTANCE instanz) { g_hModul = instanz; }
CWnd* ZMVHauptfenster() { return AfxGetMainWnd(); }
