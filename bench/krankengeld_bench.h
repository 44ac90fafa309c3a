#pragma once
// Stage (h) of the benchmark: a sick-pay certificate refreshed in its form
// window while its absence is in none of the payroll's monthly lists.

struct KrankengeldMessung {
  double gesamt = 0;  // the best refresh of all pages, seconds
  double boden = 0;   // the best floor, seconds
  long long lesungen = 0;
};

// The best of `runden` refreshes against the floor: as many indexed point
// reads of the absence lists with one prepared statement as the searches
// of the insurer make.
KrankengeldMessung MesseKrankengeld(int runden);
