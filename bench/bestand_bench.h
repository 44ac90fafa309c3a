#pragma once
// Stage (e) of the benchmark, the stock manager's page: the cells of one
// visible page of the stock manager's list, column 9 (the message status)
// included, among n stored forms that each have a message.

#include "runden.h"

namespace testsupport {
class UzmvUmgebung;
}

struct BestandsSeitenMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long zeilen = 0;
};

// `runden` rounds of drawings of the first page against, per shown row,
// one prepared indexed read of the form with its values and one of its
// message orders with their attributes.
BestandsSeitenMessung MesseBestandsSeite(long n, int runden);

// n stored sick-pay certificates (the form id) of the demo client's first
// employee: one made as the module makes it, the others copies of its rows
// with numbers of their own; with meldungen each gets a sent message.
void LegeBestandAn(testsupport::UzmvUmgebung& u, long n, long formularId = 110121, bool meldungen = true);
