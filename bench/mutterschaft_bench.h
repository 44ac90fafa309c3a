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

// `runden` rounds of refreshes against the floor: as many indexed reads of
// the absence lists with one prepared statement, in one read transaction,
// as the refresh runs statements on the client database.
MutterschaftMessung MesseMutterschaft(int runden);
