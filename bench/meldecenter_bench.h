#pragma once
// Stage (f) of the benchmark: the message centre lists the provided messages
// of a month among the stored orders of the client.

#include "runden.h"

struct MeldecenterMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long zeilen = 0;
};

// n stored message orders of the demo client, a tenth of them provided in
// the shown month; `runden` rounds of reloads of the page against one
// indexed query returning the same orders with their attributes, each
// listed row's values taken from them, sorted and grouped as the page does.
MeldecenterMessung MesseMeldecenter(long n, int runden);

// Stage (i): the submitted page lists the month's transmission files among
// n file orders (a tenth of them written in the shown month); the floor is
// one indexed query returning those orders with their attributes, each
// row's values taken from them, filtered and sorted as the page does.
MeldecenterMessung MesseAufgegebeneDateien(long n, int runden);
// Stage (i) with messages: the page shows the messages of one file of n
// messages; the floor reads the file's messages with their attributes in
// one query and sorts their rows as the page does.
MeldecenterMessung MesseDateiMeldungen(long n, int runden);
