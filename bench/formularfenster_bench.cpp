#include "formularfenster_bench.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "trq/tmandant.h"
#include "zmvxml/zmvxml.h"

namespace {

void Pruefe(bool ok, const std::string& was) {
  if (!ok) throw std::runtime_error("Formularfenster: " + was);
}

}  // namespace

TRef<TZMVFormularSet> BenchFormularSet(testsupport::UzmvUmgebung& u) {
  u.App()->SetMandant(&u.Satz());
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  TZMVFormularSet* set = nullptr;
  PtString alle;
  Pruefe(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle) == 0 && set, "form set");
  return TRef<TZMVFormularSet>(set);
}

long BenchFormularId(testsupport::UzmvUmgebung& u, long demoId, const char* klasse, long testId,
                     const std::string& demoLayout, const std::string& testLayout, int seiten, int demoSeiten) {
  PtString gefunden;
  if (ZMVXMLDefinition::Instance(PtString())->GetBerechnungsklasse(demoId, gefunden) == 0 &&
      gefunden == PtString(klasse))
    return demoId;
  const std::string res = u.Demo().Ordner() + "/res/ZMV/";
  for (int seite = 1; seite <= seiten; ++seite) {
    std::ofstream out(res + testLayout + std::to_string(seite) + ".RRC");
    if (seite <= demoSeiten) {
      std::ifstream in(res + demoLayout + std::to_string(seite) + ".RRC");
      out << std::string(std::istreambuf_iterator<char>(in), {});
    } else {
      out << "maske|Seite " << seite << "|600,400\n";
    }
    Pruefe(static_cast<bool>(out), "page layout");
  }
  return testId;
}

BenchFenster OeffneBenchFenster(testsupport::UzmvUmgebung& u, TZMVFormular* form) {
  auto* doc = new ZMVDocument(form->GetFormularID(), form, u.Mandant(), 0);
  BenchFenster f;
  f.rahmen = GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  Pruefe(f.rahmen != nullptr, "no form window");
  f.ansicht = dynamic_cast<ZMVFormular*>(f.rahmen->GetActiveView());
  Pruefe(f.ansicht != nullptr, "no form view");
  return f;
}
