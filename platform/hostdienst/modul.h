#pragma once
// Loading an extension library of the business-object framework as the
// framework does: dlopen, then its entry point _InitRQExtentDll; on unload
// _DeInitRQExtentDll and dlclose.
#include <string>

namespace host {

class ExtentDll {
 public:
  ExtentDll() = default;
  ~ExtentDll();
  ExtentDll(const ExtentDll&) = delete;
  ExtentDll& operator=(const ExtentDll&) = delete;

  // Loads the library and calls its init entry point; false and a reason
  // when the library or the entry point is missing.
  bool Load(const std::string& path, std::string& fehler);
  void Unload();
  bool IsLoaded() const { return m_handle != nullptr; }
  // A symbol of the loaded library, or null.
  void* Symbol(const char* name) const;

 private:
  void* m_handle = nullptr;
};

// The folder of the running program, and the module library beside it
// (bin/../lib/<name>).
std::string ProgrammOrdner();
std::string ModulPfad(const std::string& name);

}  // namespace host
