#pragma once
// The stored-forms environment of a test: a workstation on the demo data,
// the business library's entry points run, the test form catalogue
// (tests/fixtures/formzmv/zmv.xml) as the process's catalogue, a listed
// user with the project rights of the demo client, and a capturing display.
#include <memory>
#include <string>
#include <vector>

#include "support/demodaten.h"
#include "vakit/display.h"

class TZMVProject;
class ZMVXMLDefinition;

namespace testsupport {

// The user of the test workstations.
constexpr const char* kZmvBenutzer = "ZMVTEST";

// The test catalogue; the first call in a process makes it the catalogue of
// every project.
ZMVXMLDefinition* TestKatalog();

// Lists the test user on the current workstation and gives him exactly the
// project rights named ("Lohn", "GST", ...) on the client.
void SetzeRechte(TMandant* mandant, const std::vector<PtString>& rechte);
// Breaks the rights store of the global database: no right can be read any
// more (the demo data is a fresh copy per test).
void ZerstoereRechteSpeicher(RQManager& arbeitsplatz);

// A workstation made the current one for a scope: each workstation stands
// for a process of its own, which asks the rights of its own user.
class AktuellerArbeitsplatz {
 public:
  explicit AktuellerArbeitsplatz(RQManager& arbeitsplatz);
  ~AktuellerArbeitsplatz();
  AktuellerArbeitsplatz(const AktuellerArbeitsplatz&) = delete;
  AktuellerArbeitsplatz& operator=(const AktuellerArbeitsplatz&) = delete;

 private:
  RQManager* m_pVorher;
};

class ZmvUmgebung {
 public:
  explicit ZmvUmgebung(std::vector<PtString> rechte = {"Lohn"});
  ~ZmvUmgebung();
  ZmvUmgebung(const ZmvUmgebung&) = delete;
  ZmvUmgebung& operator=(const ZmvUmgebung&) = delete;

  DemoDaten& Demo() { return *m_demo; }
  TMandant* Mandant() { return m_demo->Mandant(); }
  // A second workstation on the same data, with the same user.
  std::unique_ptr<RQManager> ZweiterArbeitsplatz() const;
  // The demo client's project of type 20 on this workstation (the
  // environment holds one reference).
  TZMVProject* Projekt();
  // The message queue's lines as UTF-8 ("F: " for errors); emptied after.
  std::vector<std::string> Meldungen();

  vakit::CapturingDisplay m_display;

 private:
  std::unique_ptr<DemoDaten> m_demo;
  TZMVProject* m_pProjekt = nullptr;
};

}  // namespace testsupport
