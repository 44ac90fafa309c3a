#pragma once
// Loading a user-interface module as the host does: dlopen, then its module
// protocol (_InitModul hands out the application object, _DeInitModul ends
// it, GetProjektName, GetNumAttributes, GetAttribut).
#include <string>

#include "datenkern/datenkern.h"

class TMandant;

namespace host {

class OberflaechenModul {
 public:
  OberflaechenModul() = default;
  ~OberflaechenModul();
  OberflaechenModul(const OberflaechenModul&) = delete;
  OberflaechenModul& operator=(const OberflaechenModul&) = delete;

  // Loads the library and finds its protocol; false and a reason when the
  // library or an entry point is missing.
  bool Load(const std::string& path, std::string& fehler);
  // The module's application object (the same one on every call).
  TModulDll* Start();
  // Ends the application object; the library stays loaded.
  void Ende();
  void Unload();
  std::string GetProjektName() const;
  int GetNumAttributes() const;
  // The eSTATISTIK.core protocol of the client's order filed in the list
  // manager, when the module offers it (ZMVEStatProtokoll): 0 and the text
  // file's path, 1 when the module has none, else its answer and why not.
  int EStatProtokoll(TMandant* mandant, long long auftragId, std::string& datei, std::string& fehler) const;

 private:
  void* m_handle = nullptr;
  TModulDll* (*m_init)() = nullptr;
  int (*m_deinit)() = nullptr;
  const char* (*m_name)() = nullptr;
  int (*m_anzahl)() = nullptr;
  int (*m_estat)(TMandant*, long long, std::string*, std::string*) = nullptr;  // optional
  bool m_gestartet = false;
};

}  // namespace host
