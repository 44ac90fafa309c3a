#pragma once
// Stage (v) of the benchmark: the prior incapacity periods of a request
// collected for an employee with 30 absences in each of the 13 months the
// walk reads.

#include "runden.h"

struct VorerkrankungMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long lesungen = 0;
};

// `runden` rounds of collections against the floor: as many indexed point
// reads of the absence lists with one prepared statement as the walk makes.
VorerkrankungMessung MesseVorerkrankungen(int runden);
