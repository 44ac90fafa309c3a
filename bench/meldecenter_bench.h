#pragma once
// Stage (f) of the benchmark: the message centre lists the provided messages
// of a month among the stored orders of the client.

struct MeldecenterMessung {
  double gesamt = 0;  // the best opening of the page, seconds
  double boden = 0;   // the best floor, seconds
  long long zeilen = 0;
};

// n stored message orders of the demo client, a tenth of them provided in
// the shown month; the best of `runden` reloads of the page against one
// indexed query returning the same orders with their attributes.
MeldecenterMessung MesseMeldecenter(long n, int runden);
