#include "formularfenster_bench.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "boden.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "prjzmvip/tzmvproject.h"
#include "pruefe.h"
#include "src/zmvapp.h"
#include "trq/tmandant.h"
#include "zmvxml/zmvxml.h"

namespace {

const bench::Pruefer PruefeFenster("Formularfenster");

}  // namespace

TRef<TZMVFormularSet> BenchFormularSet(testsupport::UzmvUmgebung& u) {
  u.App()->SetMandant(&u.Satz());
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  TZMVFormularSet* set = nullptr;
  PtString alle;
  PruefeFenster(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle) == 0 && set, "form set");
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
    PruefeFenster(static_cast<bool>(out), "page layout");
  }
  return testId;
}

BenchFenster OeffneBenchFenster(testsupport::UzmvUmgebung& u, TZMVFormular* form) {
  auto* doc = new ZMVDocument(form->GetFormularID(), form, u.Mandant(), 0);
  BenchFenster f;
  f.rahmen = GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  PruefeFenster(f.rahmen != nullptr, "no form window");
  f.ansicht = dynamic_cast<ZMVFormular*>(f.rahmen->GetActiveView());
  PruefeFenster(f.ansicht != nullptr, "no form view");
  return f;
}

TRef<TZMVFormular> NeuesBenchFormular(TZMVFormularSet& set, long formularId, unsigned long nr, unsigned short lfd,
                                      PtDate von, PtDate bis, const PtDate& beginn, const PtDate& letzterTag,
                                      const PtDate& ende) {
  TZMVFormular* neu = nullptr;
  PruefeFenster(set.CreateFormular(neu, formularId, "", beginn, PtDate::Null(), letzterTag, ende) == 0 && neu, "form");
  TRef<TZMVFormular> form(neu);
  PruefeFenster(form->BeginUpdate() == 0 && form->SetANNr(0, nr) == 0 && form->SetANLfdNr(lfd, 0) == 0 &&
                    form->SetPeriode(von, bis) == 0 && form->CommitUpdate(0) == 0,
                "employee");
  return form;
}

AuffrischMessung MesseAuffrischen(sqlite3* db, int runden, const std::function<void()>& auffrischen,
                                  const std::function<void(long long)>& boden) {
  AuffrischMessung m;
  {
    bench::Zaehler zaehler({db});
    auffrischen();
    m.lesungen = zaehler.OhneTransaktionen();
  }
  for (int runde = 0; runde < runden; ++runde) {
    const double w = bench::Zeit(auffrischen);
    const double b = bench::Zeit([&] { boden(m.lesungen); });
    m.runden.Neu(w, b);
  }
  return m;
}
