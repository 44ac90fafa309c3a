#pragma once
// Stage (h) of the benchmark: a sick-pay certificate refreshed in its form
// window while its absence is in none of the payroll's monthly lists.

#include "runden.h"

struct KrankengeldMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long lesungen = 0;
};

// `runden` rounds of refreshes against the floor: the statements the
// refresh runs, by the least means.
KrankengeldMessung MesseKrankengeld(int runden);
