// Entry points of the business library for the business-object framework.
#include "prjzmvip/kzmvdll.h"

#include <dlfcn.h>

#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"

using HINSTANCE = void*;
using DWORD = unsigned long;

namespace {
HINSTANCE g_hInstance = nullptr;
TWorkItemDictionaryItem20* s_pWorkItemDictionary = nullptr;
}  // namespace

#define KZMV_EXPORT __attribute__((visibility("default")))

extern "C" {

KZMV_EXPORT int DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == 1) g_hInstance = instance;
  return 1;
}

KZMV_EXPORT HINSTANCE GetRQInstance() { return g_hInstance; }

KZMV_EXPORT int CreateZMV(TProject*& out, TMandant* mandant, MandantenProjektIndex* index) {
  out = new TZMVProject(mandant, index);
  return 0;
}

}  // extern "C"

// The interface factory of project type 20: interface 70 is the module's
// work-item dictionary, one for the process.
int CreateZMVInterface(TObject*& out, const TInterface& request) {
  if (request.m_nInterfaceId == 70) {
    if (!s_pWorkItemDictionary) s_pWorkItemDictionary = new TWorkItemDictionaryItem20();
    if (out != s_pWorkItemDictionary) {
      if (out) out->Forget();
      out = s_pWorkItemDictionary;
      out->Remember();
    }
  }
  return out ? 0 : -1;
}

extern "C" {

KZMV_EXPORT void _InitRQExtentDll() {
  if (!GetCurrentRQManager()) return;
  RQManager::SetNewHandler(20, 0, RQManager::ProjectFactory(CreateZMV));
  RQManager::SetNewHandler(20, 0, RQManager::InterfaceFactory(CreateZMVInterface));
}

KZMV_EXPORT void _DeInitRQExtentDll() {
  if (s_pWorkItemDictionary) s_pWorkItemDictionary->Forget();
  s_pWorkItemDictionary = nullptr;
}

}  // extern "C"

namespace {
// The loader's counterpart of the process attach: keeps the module handle.
__attribute__((constructor)) void ModulGeladen() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModulGeladen), &info) != 0) {
    HINSTANCE handle = dlopen(info.dli_fname, RTLD_NOLOAD | RTLD_LAZY);
    DllMain(handle, 1, nullptr);
    if (handle) dlclose(handle);
  }
}
}  // namespace

#undef KZMV_EXPORT
