#pragma once
// Stage (c) of the benchmark, the survey's company choice: the list of
// clients a search text finds among n clients of the installation.

#include "runden.h"

struct MandantenauswahlMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long zeilen = 0;  // rows listed by a search
  // Among all n clients listed: page 2 of the grid's window shown after
  // page 1, and the last page; the rows each shows.
  bench::Runden seite2, letzte;
  long long zeilenSeite2 = 0, zeilenLetzte = 0;
};

// `runden` rounds, each applying the search text anew and reading the
// listed rows' cells, against one indexed query returning the same rows;
// then, with a search that lists all n clients, `runden` rounds of page 2
// and of the last page shown, against one prepared query reading the same
// page by the key of the row before it (or from the end).
MandantenauswahlMessung MesseMandantenauswahl(long n, int runden);
