#pragma once
// Stage (F) of the benchmark, the Anlage FB of a partnership form 526: one
// two-page attachment per partner of a register of n partners, printed.

#include "runden.h"

struct AnlageFBMessung {
  bench::Runden runden;    // seconds of each round, road and floor
  long long partner = 0;   // attachments of a round
  long long seiten = 0;    // printed pages per partner
};

// `runden` rounds, each printing the attachments of all n partners, against
// one prepared query of every partner's rows that its pages show and the
// same pages filed from memory.
AnlageFBMessung MesseAnlageFB(long n, int runden);
