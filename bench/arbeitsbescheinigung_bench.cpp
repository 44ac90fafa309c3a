// Stage (w): a demo employment certificate refreshed in its form window
// (all its pages, as the window's refresh does). Thomas Becker's (employee
// 4, running number 1 after a seamless re-entry) for February 2021, whose
// pages 3 to 5 walk twelve pay months, the absences of 60 months and the
// histories of tax data, contribution groups (60 months) and working time
// (42 months). Sophie Keller's EU certificate (employee 5) for March 2021,
// whose pages 2 to 5 walk 24 tax gross months, then absences, working time,
// tax data and contribution groups back to her entry in May 2016. Measured
// per statement the refresh runs on the client database; the floor runs
// each distinct one once (see MesseAuffrischen).
#include "arbeitsbescheinigung_bench.h"

#include <sqlite3.h>

#include <array>

#include "form/klassen/zmvberklasse212114.h"
#include "form/klassen/zmvberklasse222214.h"
#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "pruefe.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

const bench::Pruefer PruefeBescheinigung("Arbeitsbescheinigung");

// What a case measures: the catalogue's form (and the hidden test form of
// its class), the employee, the period, and two items that show the
// refresh walked far back.
struct Fall {
  long demoId;
  const char* klasse;
  bool (*istKlasse)(ZMVFormularBerechnung*);
  long testId;
  const char* demoLayout;
  const char* testLayout;
  unsigned long an;
  unsigned short lfdNr;
  PtDate von, bis;
  struct Probe {
    int seite, item;
    const char* text;
  };
  std::array<Probe, 2> proben;
  const char* probenText;
};

ArbeitsbescheinigungMessung Messe(const Fall& fall, int runden) {
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const long formularId =
      BenchFormularId(u, fall.demoId, fall.klasse, fall.testId, fall.demoLayout, fall.testLayout, 5, 5);
  TRef<TZMVFormular> form = NeuesBenchFormular(*halter.Get(), formularId, fall.an, fall.lfdNr, fall.von, fall.bis);
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  ZMVFormular* view = fenster.ansicht;
  ZMVFormularBerechnung* klasse = view->GetBerechnung();
  PruefeBescheinigung(klasse != nullptr && fall.istKlasse(klasse), "no calculation of the certificate");
  const auto auffrischen = [&] { view->RefreshAllPages(false, false); };
  auffrischen();  // warm, as an open window
  bool gefuellt = true;
  for (const Fall::Probe& p : fall.proben) {
    view->ShowPage(p.seite);
    gefuellt = gefuellt && view->GetItemText(p.item) == PtString(p.text);
  }
  PruefeBescheinigung(gefuellt, fall.probenText);
  const AuffrischMessung m = MesseAuffrischen(db, runden, auffrischen);
  fenster.rahmen->SendMessage(WM_CLOSE);
  return {m.runden, m.lesungen};
}

}  // namespace

ArbeitsbescheinigungMessung MesseArbeitsbescheinigung(int runden) {
  static const Fall kBecker = {212121,
                               "212114",
                               [](ZMVFormularBerechnung* k) { return dynamic_cast<ZMVBerKlasse212114*>(k) != nullptr; },
                               212199,
                               "BEA212121_",
                               "TBEA_",
                               4,
                               1,
                               PtDate(1, 2, 2021),
                               PtDate(28, 2, 2021),
                               {{{3, 3420, "3250,00"}, {4, 4303, "10.07.2017"}}},
                               "twelve pay months and the absence of the earlier employment"};
  return Messe(kBecker, runden);
}

ArbeitsbescheinigungMessung MesseEUArbeitsbescheinigung(int runden) {
  static const Fall kKeller = {222221,
                               "222214",
                               [](ZMVFormularBerechnung* k) { return dynamic_cast<ZMVBerKlasse222214*>(k) != nullptr; },
                               222299,
                               "BEA222221_",
                               "TDSEU_",
                               5,
                               0,
                               PtDate(1, 3, 2021),
                               PtDate(31, 3, 2021),
                               {{{2, 3389, "1200,00"}, {3, 4306, "22.03.2021"}}},
                               "the one-time payment of December 2020 and the third absence of March 2021"};
  return Messe(kKeller, runden);
}
