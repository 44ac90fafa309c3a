#pragma once
// The stored-forms environment of a test: a workstation on the demo data,
// the business library's entry points run, the test form catalogue
// (tests/fixtures/formzmv/zmv.xml) as the process's catalogue, the user's
// project rights of the demo client, and a capturing display.
#include <memory>
#include <string>
#include <vector>

#include "support/demodaten.h"
#include "vakit/display.h"

class TZMVProject;
class ZMVXMLDefinition;

namespace testsupport {

// The test catalogue; the first call in a process makes it the catalogue of
// every project.
ZMVXMLDefinition* TestKatalog();

// Grants the rights on the client database of a client (null: the rights
// source is not available).
void SetzeRechte(TMandant* mandant, const std::vector<PtString>* rechte);

class ZmvUmgebung {
 public:
  explicit ZmvUmgebung(std::vector<PtString> rechte = {"Lohn"});
  ~ZmvUmgebung();
  ZmvUmgebung(const ZmvUmgebung&) = delete;
  ZmvUmgebung& operator=(const ZmvUmgebung&) = delete;

  DemoDaten& Demo() { return *m_demo; }
  TMandant* Mandant() { return m_demo->Mandant(); }
  // The demo client's project of type 20 on this workstation (the
  // environment holds one reference).
  TZMVProject* Projekt();
  // The message queue's lines as UTF-8 ("F: " for errors); emptied after.
  std::vector<std::string> Meldungen();

  vakit::CapturingDisplay m_display;

 private:
  std::unique_ptr<DemoDaten> m_demo;
  TZMVProject* m_pProjekt = nullptr;
  std::vector<TMandant*> m_mitRechten;
};

}  // namespace testsupport
