#pragma once
// Stage (k) of the benchmark, the tax forms' account picker of person and
// company: the cells of one shown page of each of its two lists among n
// accounts of each, each row read once.

#include "runden.h"

struct KontenauswahlMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long zeilen = 0;  // rows of both pages
};

// `runden` rounds, each drawing a page of both lists at another place,
// against, per shown row, one prepared indexed read of the account and one
// of its bank.
KontenauswahlMessung MesseKontenauswahl(long n, int runden);
