/*
 * Builds and tears down a test's forms environment on demo data and holds the helpers that change
 * rights or switch workstations. The constructor loads the catalogue, resets process-wide
 * settings, creates the demo data and only then grants rights, since these need the client.
 * Settings, message queue and current workstation are process-wide, so the destructors put them
 * back for whatever runs next.
 */
#include "support/zmvumgebung.h"

#include <gtest/gtest.h>

#include "bbase/zmvfunc.h"
#include "prjzmvip/kzmvdll.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"
#include "zmvxml/zmvxml.h"

namespace testsupport {

namespace {
// Every project right the module asks for.
const char* const kProjektRechte[] = {"Lohn", "EGF", "ERB",      "EST", "EZ",  "KapSt",
                                      "KST",  "LST", "SchenkSt", "UST", "GST"};
}  // namespace

ZMVXMLDefinition* TestKatalog() {
  return ZMVXMLDefinition::Instance(PtString((FixturesDir() / "formzmv" / "zmv.xml").string()));
}

// Without a current workstation or a client it returns silently and changes no rights.
void SetzeRechte(TMandant* mandant, const std::vector<PtString>& rechte) {
  RQManager* ws = GetCurrentRQManager();
  if (!ws || !mandant) return;
  PtBase* global = ws->GetGlobalBase();
  ws->SetUserName(kZmvBenutzer);
  protokern::SetzeBenutzer(global, kZmvBenutzer, false);
  // Revoking first makes a repeated call replace the rights: {"Lohn"} followed by {"GST"} leaves
  // only GST.
  for (const char* recht : kProjektRechte)
    protokern::EntzieheRecht(global, kZmvBenutzer, mandant->GetMandantNr(), protokern::kProjekt, recht);
  for (const PtString& recht : rechte)
    protokern::SetzeRecht(global, kZmvBenutzer, mandant->GetMandantNr(), protokern::kProjekt, recht, 0);
}

// The table still exists afterwards but has only the column anders, so queries naming its former
// columns fail.
void ZerstoereRechteSpeicher(RQManager& arbeitsplatz) {
  EXPECT_EQ(arbeitsplatz.GetGlobalBase()->Exec(
                "DROP TABLE IF EXISTS vuro_benutzer; CREATE TABLE vuro_benutzer(anders INTEGER)"),
            0);
}

AktuellerArbeitsplatz::AktuellerArbeitsplatz(RQManager& arbeitsplatz)
    : m_pVorher(RQManager::SetCurrentRQManager(&arbeitsplatz)) {}

// Nested scopes must end in reverse order, or an outer workstation is not restored correctly.
AktuellerArbeitsplatz::~AktuellerArbeitsplatz() { RQManager::SetCurrentRQManager(m_pVorher); }

ZmvUmgebung::ZmvUmgebung(std::vector<PtString> rechte) {
  TestKatalog();
  // The process's settings as a fresh process has them, whatever ran before.
  ZMVFunc::ResetEinstellungen();
  ZMVEntgelt::ResetAusgabeOEM();
  ZMVFunc::Use2012(2021);
  m_demo = std::make_unique<DemoDaten>();
  _InitRQExtentDll();
  SetzeRechte(Mandant(), rechte);
  // Drops messages from the setup, so Meldungen starts with the test's own.
  GetMessageQueue().Clear();
}

ZmvUmgebung::~ZmvUmgebung() {
  // The project reference is given up while the demo data still exists.
  if (m_pProjekt) m_pProjekt->Forget();
  m_demo.reset();
  _DeInitRQExtentDll();
  GetMessageQueue().Clear();
  ZMVFunc::ResetEinstellungen();
  ZMVEntgelt::ResetAusgabeOEM();
}

std::unique_ptr<RQManager> ZmvUmgebung::ZweiterArbeitsplatz() const {
  auto ws = m_demo->ZweiterArbeitsplatz();
  ws->SetUserName(kZmvBenutzer);
  return ws;
}

TZMVProject* ZmvUmgebung::Projekt() {
  if (!m_pProjekt) {
    TProject* p = nullptr;
    // On failure the pointer stays null, so the caller gets null and the next call tries again.
    if (Mandant()->GetProject(20, 0, p) == 0) m_pProjekt = static_cast<TZMVProject*>(p);
  }
  return m_pProjekt;
}

std::vector<std::string> ZmvUmgebung::Meldungen() {
  auto lines = GetMessageQueue().LinesUtf8();
  GetMessageQueue().Clear();
  return lines;
}

}  // namespace testsupport
