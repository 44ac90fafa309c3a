/*
 * Binds a user-interface module's entry points once, in Load, and routes the later calls through
 * the stored pointers. Start and Ende bracket the module's running time with m_gestartet, and
 * Unload ends a started module before it closes the handle. Without a loaded module the calls
 * answer null, 0, 1 or an empty name.
 */
#include "hostdienst/uimodul.h"

#include <dlfcn.h>

namespace host {

OberflaechenModul::~OberflaechenModul() { Unload(); }

bool OberflaechenModul::Load(const std::string& path, std::string& fehler) {
  Unload();
  // The framework manager keeps the module's link locator past the end of
  // the module: its code stays in memory after dlclose.
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!m_handle) {
    const char* e = dlerror();
    fehler = e ? e : ("kann nicht geladen werden: " + path);
    return false;
  }
  m_init = reinterpret_cast<TModulDll* (*)()>(dlsym(m_handle, "_InitModul"));
  m_deinit = reinterpret_cast<int (*)()>(dlsym(m_handle, "_DeInitModul"));
  m_name = reinterpret_cast<const char* (*)()>(dlsym(m_handle, "GetProjektName"));
  m_anzahl = reinterpret_cast<int (*)()>(dlsym(m_handle, "GetNumAttributes"));
  m_estat = reinterpret_cast<int (*)(TMandant*, long long, std::string*, std::string*)>(
      dlsym(m_handle, "ZMVEStatProtokoll"));
  // m_estat is not tested, so a module without it still loads. Unload calls no deinit here,
  // because Start has not run yet.
  if (!m_init || !m_deinit || !m_name || !m_anzahl) {
    fehler = "Das Modulprotokoll fehlt in " + path;
    Unload();
    return false;
  }
  return true;
}

int OberflaechenModul::EStatProtokoll(TMandant* mandant, long long auftragId, std::string& datei,
                                      std::string& fehler) const {
  datei.clear();
  if (!m_estat) return 1;
  return m_estat(mandant, auftragId, &datei, &fehler);
}

TModulDll* OberflaechenModul::Start() {
  if (!m_init) return nullptr;
  // One flag for any number of starts: Ende calls _DeInitModul once, and a second Ende does
  // nothing.
  m_gestartet = true;
  return m_init();
}

void OberflaechenModul::Ende() {
  if (m_gestartet && m_deinit) m_deinit();
  m_gestartet = false;
}

void OberflaechenModul::Unload() {
  if (!m_handle) return;
  Ende();
  dlclose(m_handle);
  m_handle = nullptr;
  // RTLD_NODELETE keeps the code mapped, so only null pointers stop calls into a closed module.
  m_init = nullptr;
  m_deinit = nullptr;
  m_name = nullptr;
  m_anzahl = nullptr;
  m_estat = nullptr;
}

std::string OberflaechenModul::GetProjektName() const { return m_name ? m_name() : std::string(); }
int OberflaechenModul::GetNumAttributes() const { return m_anzahl ? m_anzahl() : 0; }

}  // namespace host
