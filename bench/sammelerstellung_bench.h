#pragma once
// Stage (s) of the benchmark, the collective creation's employee list: the
// cells of one shown page of the payroll's employees among n employees of
// the client, each row read from the payroll once.

#include "runden.h"

struct SammelErstellungMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long zeilen = 0;  // rows of a page
};

// `runden` rounds, each drawing the cells of a page at another place of the
// list, against, per shown row, one prepared indexed read of the employee
// with the values the row shows.
SammelErstellungMessung MesseSammelErstellung(long n, int runden);
