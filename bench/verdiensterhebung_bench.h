#pragma once
// Stage (q) of the benchmark: the demo client's earnings survey of the
// second quarter of 2021 (form 4621) refreshed in its form window with n
// employees more, each in one of its groups in every month.

#include "runden.h"

struct VerdiensterhebungMessung {
  bench::Runden runden;     // seconds of each round, road and floor
  long long monate = 0;     // employee-months of a refresh
  long long werte = 0;      // payroll values a refresh reads
};

// `runden` rounds of complete refreshes against the floor: as many indexed
// reads of the added employees' values, one prepared statement, as the
// refresh reads values (each employee's value of a name and month once).
VerdiensterhebungMessung MesseVerdiensterhebung(long n, int runden);
