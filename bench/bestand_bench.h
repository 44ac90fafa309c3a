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

struct BestandsLadungMessung {
  bench::Runden oeffnen;     // the opening: seconds of each round, road and floor
  bench::Runden sortieren;   // a click on the name's heading
  long long zeilen = 0;      // rows of the list
};

// `runden` rounds, each: the stock manager opened on all n forms (from the
// call to the dialog until it waits for the person) and its list sorted by
// name, alternately ascending and descending; against the query the road
// loads its list by (indexed, prepared once), returning the same forms with
// their map rows, unsorted and sorted.
BestandsLadungMessung MesseBestandsLadung(long n, int runden);

// n stored sick-pay certificates (the form id) of the demo client's first
// employee: one made as the module makes it, the others copies of its rows
// with numbers of their own; with meldungen each gets a sent message.
void LegeBestandAn(testsupport::UzmvUmgebung& u, long n, long formularId = 110121, bool meldungen = true);
