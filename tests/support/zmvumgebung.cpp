#include "support/zmvumgebung.h"

#include "formzmv/zmvnachbarn.h"
#include "prjzmvip/kzmvdll.h"
#include "prjzmvip/tzmvproject.h"
#include "vakit/messagequeue.h"

namespace testsupport {

ZMVXMLDefinition* TestKatalog() {
  return ZMVXMLDefinition::Instance(PtString((FixturesDir() / "formzmv" / "zmv.xml").string()));
}

void SetzeRechte(TMandant* mandant, const std::vector<PtString>* rechte) {
  if (mandant) ZmvSetzeProjektRechte(mandant->GetBase(), rechte);
}

ZmvUmgebung::ZmvUmgebung(std::vector<PtString> rechte) {
  TestKatalog();
  ZMVFunc::Use2012(2021);
  m_demo = std::make_unique<DemoDaten>();
  _InitRQExtentDll();
  SetzeRechte(Mandant(), &rechte);
  m_mitRechten.push_back(Mandant());
  GetMessageQueue().Clear();
}

ZmvUmgebung::~ZmvUmgebung() {
  if (m_pProjekt) m_pProjekt->Forget();
  for (TMandant* m : m_mitRechten) SetzeRechte(m, nullptr);
  m_demo.reset();
  _DeInitRQExtentDll();
  GetMessageQueue().Clear();
}

TZMVProject* ZmvUmgebung::Projekt() {
  if (!m_pProjekt) {
    TProject* p = nullptr;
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
