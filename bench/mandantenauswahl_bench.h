#pragma once
// Stage (c) of the benchmark, the survey's company choice: the list of
// clients a search text finds among n clients of the installation.

#include "runden.h"

struct MandantenauswahlMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long zeilen = 0;  // rows listed by a search
};

// `runden` rounds, each applying the search text anew and reading the
// listed rows' cells, against one indexed query returning the same rows.
MandantenauswahlMessung MesseMandantenauswahl(long n, int runden);
