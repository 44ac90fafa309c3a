#pragma once
// Stage (e) of the benchmark, the stock manager's page: the cells of one
// visible page of the stock manager's list, column 9 (the message status)
// included, among n stored forms that each have a message.

struct BestandsSeitenMessung {
  double gesamt = 0;  // the best drawing of the page's cells, seconds
  double boden = 0;   // the best floor, seconds
  long long zeilen = 0;
};

// The best of `runden` drawings of the first page against, per shown row,
// one prepared indexed read of the form with its values and one of its
// message orders with their attributes.
BestandsSeitenMessung MesseBestandsSeite(long n, int runden);
