// Stage (m): a maternity-pay certificate of Jürgen Weber (employee 2, no
// protection period; his only absence is a transition benefit in March and
// April 2021) for April to June 2021, refreshed in the form window (all its
// pages, as the window's refresh does): on page 1 the begins and nets of its
// three months each search the absence lists of the fifteen months from
// April 2020 to June 2021, 30 entries each, to their end. Measured per
// statement the refresh runs on the client database; the floor runs each
// distinct one once (see MesseAuffrischen).
#include "mutterschaft_bench.h"

#include <sqlite3.h>

#include <string>

#include "form/klassen/zmvberklasse1303.h"
#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "pruefe.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

const bench::Pruefer PruefeMutterschaft("Mutterschaftsgeld");

constexpr int kMutterschaftsMonate = 15, kMutterschaftsIndizes = 30;

}  // namespace

MutterschaftMessung MesseMutterschaft(int runden) {
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const long formularId = BenchFormularId(u, 130321, "130310", 130399, "EEL130321_", "TMUTTER_", 3, 3);
  TRef<TZMVFormular> form = NeuesBenchFormular(*halter.Get(), formularId, 2, 0, PtDate(1, 4, 2021),
                                                PtDate(30, 6, 2021), PtDate(6, 4, 2021), PtDate(5, 4, 2021),
                                                PtDate(13, 7, 2021));
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  ZMVFormular* view = fenster.ansicht;
  PruefeMutterschaft(dynamic_cast<ZMVBerKlasse130310*>(view->GetBerechnung()) != nullptr,
                     "no calculation of the maternity-pay certificate");
  const auto auffrischen = [&] { view->RefreshAllPages(false, false); };
  auffrischen();  // warm, as an open window
  view->ShowPage(1);
  PruefeMutterschaft(view->FindItem(1214) && view->FindItem(1231) && view->GetItemText(1214).IsEmpty() &&
                         view->GetItemText(1219).IsEmpty(),
                     "no protection period: the month items stay empty");
  const AuffrischMessung m = MesseAuffrischen(db, runden, auffrischen);
  // The search of 15 months of 30 entries at least once (the six items'
  // searches read the same).
  PruefeMutterschaft(m.verschieden >= kMutterschaftsMonate * kMutterschaftsIndizes,
                     "the searches ran " + std::to_string(m.verschieden) + " distinct statements");
  fenster.rahmen->SendMessage(WM_CLOSE);
  return {m.runden, m.lesungen};
}
