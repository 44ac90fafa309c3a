#pragma once
// Stage (F) of the benchmark, the Anlage FB of a partnership form 526: one
// two-page attachment per partner of a register of n partners, printed.

#include "runden.h"

struct AnlageFBMessung {
  bench::Runden runden;    // seconds of each round, road and floor
  long long partner = 0;   // attachments of a round
  long long abfragen = 0;  // register queries of the floor per partner
};

// `runden` rounds, each printing the attachments of all n partners, against,
// per partner, the prepared indexed queries of the register that its two
// pages need.
AnlageFBMessung MesseAnlageFB(long n, int runden);
