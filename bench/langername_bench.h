#pragma once
// Stage (N) of the benchmark: a mask drawn whose items hold a partner name
// of many characters.
#include "runden.h"

struct LangerNameMessung {
  bench::Runden runden;   // seconds of each round, road and floor
  long long zeichen = 0;  // characters of the name
};

// `runden` rounds, each drawing the mask once, against measuring the name
// once and writing it once per item.
LangerNameMessung MesseLangenNamen(long zeichen, int runden);
