// Stage (h): the demo client's sick-pay certificate of Anna Schmidt whose
// absence ends on a day no monthly absence list names, refreshed in its
// form window. After each of its four pages the insurer is searched in the
// lists of 24 months, 30 entries each, and then read for the absence's
// start. Measured per statement the refresh runs on the client database;
// the floor runs each distinct one once (see MesseAuffrischen).
#include "krankengeld_bench.h"

#include <sqlite3.h>

#include <string>

#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "pruefe.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

const bench::Pruefer PruefeKrankengeld("Krankengeld");

constexpr int kKrankengeldMonate = 24, kKrankengeldIndizes = 30;

}  // namespace

KrankengeldMessung MesseKrankengeld(int runden) {
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  TZMVFormularSet* set = halter.Get();
  // The sick-pay certificate; the hidden form's fifth page is empty.
  const long formularId = BenchFormularId(u, 110121, "110510", 110199, "EEL110121_", "TEEL_", 5, 4);
  TZMVFormular* neu = nullptr;
  // The payroll lists the absence as ending on 14.04.2021.
  PruefeKrankengeld(set->CreateFormular(neu, formularId, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate(26, 2, 2021),
                                        PtDate(30, 6, 2021)) == 0 &&
                        neu,
                    "form");
  TRef<TZMVFormular> form(neu);
  PruefeKrankengeld(form->BeginUpdate() == 0, "update");
  PtDate von(1, 3, 2021), bis(31, 3, 2021);
  PruefeKrankengeld(form->SetANNr(0, 1) == 0 && form->SetPeriode(von, bis) == 0 && form->CommitUpdate(0) == 0, "employee");
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  CFrameWnd* rahmen = fenster.rahmen;
  ZMVFormular* view = fenster.ansicht;
  PruefeKrankengeld(view->GetBerechnung() != nullptr, "no calculation of the form");
  const auto auffrischen = [&] { view->RefreshAllPages(false, false); };
  auffrischen();  // warm, as an open window
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const AuffrischMessung a = MesseAuffrischen(db, runden, auffrischen);
  // The search of 24 months of 30 entries at least once (the four pages'
  // searches read the same).
  PruefeKrankengeld(a.verschieden >= kKrankengeldMonate * kKrankengeldIndizes,
                    "the searches ran " + std::to_string(a.verschieden) + " distinct statements");
  KrankengeldMessung m;
  m.runden = a.runden;
  m.lesungen = a.lesungen;
  rahmen->SendMessage(WM_CLOSE);
  return m;
}
