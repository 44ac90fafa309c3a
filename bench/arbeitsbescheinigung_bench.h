#pragma once
// Stage (w) of the benchmark: Thomas Becker's employment certificate
// refreshed in its form window, pages 3 to 5 (the pay months, the absences
// of five years and the change histories, walked back over his seamless
// re-entry).

#include "runden.h"

struct ArbeitsbescheinigungMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long lesungen = 0;
};

// `runden` rounds of refreshes against the floor: as many indexed point
// reads of his payroll values with one prepared statement as the refresh
// runs statements on the client database.
ArbeitsbescheinigungMessung MesseArbeitsbescheinigung(int runden);
