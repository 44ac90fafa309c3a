#include "support/demodaten.h"

#include <stdexcept>

#include "host/datenordner.h"
#include "host/lohngui.h"
#include "host/lohnprojekt.h"
#include "instkonf/instkonf.h"

namespace testsupport {

DemoDaten::DemoDaten() : m_ordner((m_dir.Path() / "data").string()) {
  std::string fehler;
  if (!host::ErzeugeDatenordner(m_ordner, host::LeseDateien((FixturesDir() / "demo").string()), fehler))
    throw std::runtime_error("demo data folder: " + fehler);
  InstKonfSetDataFolder(m_ordner);
  host::LohnProjekt::Registriere();
  m_ws = std::make_unique<RQManager>(m_ordner);
  host::LohnGUI::Registriere(*m_ws);
  m_previous = RQManager::SetCurrentRQManager(m_ws.get());
  m_ws->SetCurrentMandant(Mandant());
}

DemoDaten::~DemoDaten() {
  RQManager::SetCurrentRQManager(m_previous == m_ws.get() ? nullptr : m_previous);
  m_ws.reset();
}

std::unique_ptr<RQManager> DemoDaten::ZweiterArbeitsplatz() const {
  auto ws = std::make_unique<RQManager>(m_ordner);
  ws->SetCurrentMandant(ws->GetMandantByNr(1001));
  return ws;
}

}  // namespace testsupport
