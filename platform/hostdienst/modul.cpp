/*
 * Keeps one dlopen handle and brackets its use with the library's own init and deinit entry
 * points, which Symbol can find only while the handle is open. Two helpers locate libraries
 * relative to the running executable.
 */
#include "hostdienst/modul.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

namespace host {

ExtentDll::~ExtentDll() { Unload(); }

bool ExtentDll::Load(const std::string& path, std::string& fehler) {
  Unload();
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    const char* e = dlerror();
    fehler = e ? e : ("kann nicht geladen werden: " + path);
    return false;
  }
  auto init = reinterpret_cast<void (*)()>(Symbol("_InitRQExtentDll"));
  if (!init) {
    fehler = "Einsprungpunkt _InitRQExtentDll fehlt in " + path;
    // Closed directly and not through Unload, which would run _DeInitRQExtentDll although init
    // never ran.
    dlclose(m_handle);
    m_handle = nullptr;
    return false;
  }
  init();
  return true;
}

void ExtentDll::Unload() {
  if (!m_handle) return;
  if (auto deinit = reinterpret_cast<void (*)()>(Symbol("_DeInitRQExtentDll"))) deinit();
  dlclose(m_handle);
  m_handle = nullptr;
}

void* ExtentDll::Symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

std::string ProgrammOrdner() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

std::string ModulPfad(const std::string& name) {
  // The ".." is resolved as text: /opt/x/bin and a.so give /opt/x/lib/a.so.
  return (std::filesystem::path(ProgrammOrdner()) / ".." / "lib" / name).lexically_normal().string();
}

}  // namespace host
