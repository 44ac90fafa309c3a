#pragma once
// Stage (m) of the benchmark: a maternity-pay certificate refreshed in its
// form window whose employee has no protection period in the payroll, so
// that the search for its start runs through all fifteen months for each
// of the six month items.

#include "runden.h"

struct MutterschaftMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long lesungen = 0;
};

// `runden` rounds of refreshes against the floor: the statements the
// refresh runs on the client database, by the least means.
MutterschaftMessung MesseMutterschaft(int runden);
