#pragma once
// Stage (w) of the benchmark: the demo employment certificates refreshed in
// their form windows, walked back month by month over the payroll history:
// Thomas Becker's (on pages 3 to 5 the pay months, the absences of five
// years and the change histories, over his seamless re-entry) and Sophie
// Keller's EU certificate (on pages 2 to 5 over her whole employment of 59
// months: the tax gross months, the absences, working time, tax data and
// contribution groups).

#include "runden.h"

struct ArbeitsbescheinigungMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long lesungen = 0;
};

// `runden` rounds of refreshes against the floor: the statements the
// refresh runs on the client database, by the least means.
ArbeitsbescheinigungMessung MesseArbeitsbescheinigung(int runden);
ArbeitsbescheinigungMessung MesseEUArbeitsbescheinigung(int runden);
