#pragma once
// A workstation on a fresh copy of the demo data folder (demo/datenordner
// with the module's layouts and catalogue from app/lohn/uzmv/res): the
// global database with client 1001 and its payroll data, the profiles
// and the setup destinations; the payroll project (type 7) is registered and
// the payroll module's user-interface object (host::LohnGUI) installed.
#include <memory>
#include <string>
#include <vector>

#include "hostdienst/datenordner.h"
#include "support/testsupport.h"
#include "trq/tmandant.h"

class PtBase;

namespace testsupport {

// The files of the demo data folder, as the host program embeds them.
std::vector<host::DatenordnerDatei> DemoDatenordnerDateien();

class DemoDaten {
 public:
  DemoDaten();
  ~DemoDaten();
  DemoDaten(const DemoDaten&) = delete;
  DemoDaten& operator=(const DemoDaten&) = delete;

  const std::string& Ordner() const { return m_ordner; }
  RQManager& Arbeitsplatz() { return *m_ws; }
  // The demo client 1001 of this workstation.
  TMandant* Mandant() { return m_ws->GetMandantByNr(1001); }
  // A demo client of the data folder's files ("mandanten/m<nr>.sql"): the
  // workstation's, made from its file when the folder does not list it.
  TMandant* Mandant(unsigned long nr);
  // A second workstation on the same data folder.
  std::unique_ptr<RQManager> ZweiterArbeitsplatz() const;

 private:
  TempDir m_dir;
  std::string m_ordner;
  std::unique_ptr<RQManager> m_ws;
  RQManager* m_previous = nullptr;
};

// While it lives, the client's payroll refuses every write of an
// absence's certificate reference ("EELFormularID"), as a database refuses
// a write; every other value is read and written as before.
class VerweisVerweigert {
 public:
  explicit VerweisVerweigert(TMandant* mandant);
  ~VerweisVerweigert();
  VerweisVerweigert(const VerweisVerweigert&) = delete;
  VerweisVerweigert& operator=(const VerweisVerweigert&) = delete;

 private:
  PtBase* m_base;
};

// While it lives, every read of the client's payroll that meets a value of
// the name at the employee key fails as a database read fails (the
// statement ends with an error); the other values are read as before.
// Nothing is written meanwhile.
class LohnLesenScheitert {
 public:
  LohnLesenScheitert(TMandant* mandant, const char* name, unsigned long key);
  ~LohnLesenScheitert();
  LohnLesenScheitert(const LohnLesenScheitert&) = delete;
  LohnLesenScheitert& operator=(const LohnLesenScheitert&) = delete;

 private:
  PtBase* m_base;
};

}  // namespace testsupport
