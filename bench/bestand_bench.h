#pragma once
// Stage (e) of the benchmark, the stock manager's page: the cells of one
// visible page of the stock manager's list, column 9 (the message status)
// included, among n stored forms that each have a message.

#include <sqlite3.h>

#include <array>
#include <vector>

#include "boden.h"
#include "objdb/ptstring.h"

#include "runden.h"

class ZMVXMLDefinition;
namespace testsupport {
class UzmvUmgebung;
}

struct BestandsSeitenMessung {
  bench::Runden runden;  // seconds of each round, road and floor
  long long zeilen = 0;
};

// `runden` rounds of drawings of the grid's window against the window's
// records held (as the list holds its page) and, in one read transaction,
// the values of their notes by one prepared query and their message
// orders' status and attributes by one prepared statement, and the same
// cells made from them (compared with the drawn ones every round).
BestandsSeitenMessung MesseBestandsSeite(long n, int runden);

struct BestandsLadungMessung {
  bench::Runden oeffnen;     // the opening: seconds of each round, road and floor
  bench::Runden sortieren;   // a click on the name's heading
  long long zeilen = 0;      // rows of the grid's window
};

// `runden` rounds, each: the stock manager opened on all n forms (from the
// call to the dialog until it waits for the person, and the table of its
// grid's window drawn: its list counted, the window's rows read) and its
// list sorted by name, alternately ascending and descending, and drawn
// again; against the count, one prepared query of the window's rows in
// that order with the columns of their cells (records, their notes' values,
// their messages' states) and the cells made from them, which must be the
// table's.
BestandsLadungMessung MesseBestandsLadung(long n, int runden);

// The floor of the stock manager's window, in one read transaction: the
// count of its list (from the numbers the client's database keeps per form
// number), one prepared query of the window's rows in the list's order with
// the record's columns its cells show and of each of its messages (found by
// the message name's index) the status with the cancellation flag and key,
// one prepared query of the values its cells show of the rows' notes (name,
// first name, the slots' employee numbers; each note once), and the nine
// cells made from them (the catalogue's name of a form number looked up
// once).
class FensterBoden {
 public:
  // The client's forms of the form id (its pot and its number).
  FensterBoden(sqlite3* db, long long topf, long long mandantNr, long formularId, ZMVXMLDefinition* katalog);
  FensterBoden(const FensterBoden&) = delete;
  FensterBoden& operator=(const FensterBoden&) = delete;
  // The window's object ids in order and the list's count; ordnung: 0 the
  // storing order, 1 by name ascending, 2 descending. Its cells: Zellen.
  std::vector<long long> Lies(int ordnung, long long& anzahl);
  // A later window of the storing order, read by its key: the page after
  // the form nachOid, or with nachOid 0 the last zeilen forms by the
  // reversed order (shown in the list's order).
  std::vector<long long> LiesSeite(long long nachOid, long zeilen, long long& anzahl);
  // The cells of the rows read last, as the grid shows them.
  const std::vector<std::array<PtString, 9>>& Zellen() const { return m_zellen; }

 private:
  ZMVXMLDefinition* m_katalog;
  bench::Anweisung m_begin, m_commit, m_zahl, m_notizen;
  // The rows of a window from the statement, in its order.
  std::vector<long long> LiesZeilen(sqlite3_stmt* st, long long& anzahl);
  std::vector<bench::Anweisung> m_seite;  // by the order Lies is asked
  bench::Anweisung m_nach;  // after a known form, in storing order
  bench::Anweisung m_ende;  // from the last form back
  std::vector<std::array<PtString, 9>> m_zellen;
};

// n stored sick-pay certificates (the form id) of the demo client's first
// employee: one made as the module makes it, the others copies of its rows
// with numbers of their own; with meldungen each gets a sent message, with
// eigeneNotizen each copy a copy of the model's note (else all share it).
void LegeBestandAn(testsupport::UzmvUmgebung& u, long n, long formularId = 110121, bool meldungen = true,
                   bool eigeneNotizen = false);
