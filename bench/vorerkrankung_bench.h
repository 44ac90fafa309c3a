#pragma once
// Stage (v) of the benchmark: the prior incapacity periods of a request
// collected for an employee with 30 absences in each of the 13 months the
// walk reads.

struct VorerkrankungMessung {
  double gesamt = 0;  // the best collection, seconds
  double boden = 0;   // the best floor, seconds
  long long lesungen = 0;
};

// The best of `runden` collections against the floor: as many indexed point
// reads of the absence lists with one prepared statement as the walk makes.
VorerkrankungMessung MesseVorerkrankungen(int runden);
