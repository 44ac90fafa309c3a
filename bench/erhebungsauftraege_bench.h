#pragma once
// Stage (x) of the benchmark: the order dialog of eSTATISTIK.core lists the
// survey orders of a year and quarter among the orders of many clients.

#include "runden.h"

struct ErhebungsauftragMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long zeilen = 0;
};

// n survey orders spread over `mandanten` clients (five survey years, four
// quarters each; a twentieth match the filter); `runden` refreshes of the
// dialog's open page filtered by year and quarter against one prepared
// indexed query per client returning the same orders with the attributes
// of their rows.
ErhebungsauftragMessung MesseErhebungsauftraege(long n, long mandanten, int runden);
