#pragma once
// Stage (L) of the benchmark: the ELSTER order of Sabine Berger's
// registration questionnaire (demo client 1002) generated through its form
// window's command among many stored orders of the client.

#include "runden.h"

struct ElsterAuftragMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long zeilen = 0;  // rows the floor writes for one order
};

// n stored orders of the client (other order forms, other years, sent
// ones), then `runden` rounds: the window's command "Elsterauftrag
// generieren" builds the order and stores it in place of the open one,
// against the document built from the form in memory, the sender's data
// read by prepared queries, one prepared indexed query of the open order,
// its deletion and the insert of the order's rows in one transaction.
ElsterAuftragMessung MesseElsterAuftrag(long n, int runden);
