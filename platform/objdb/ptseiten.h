#pragma once
// A long list read a page at a time by the sort key of a row already read
// (the last row of the page before, the first of the page after, or either
// end of the list), never by counting the rows before the page: any page
// costs what the first does.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "objdb/ptbase.h"

class PtSeitenLeser {
 public:
  // One sort key: an expression over the query's tables, the collation it
  // sorts by (empty: its own) and its direction.
  struct Schluessel {
    std::string ausdruck;
    std::string kollation;
    bool absteigend = false;
  };
  // The list: the columns read (result columns 0 on), the tables after
  // FROM, the condition ("1": every row) and what binds its parameters from
  // a given number on (answering how many it bound), and the sort keys.
  // No two rows have the same keys, two NULLs counting as equal (the last
  // key is the row key): a row's keys say where it stands. A key may be
  // NULL; it stands where ORDER BY puts it, before every value ascending
  // and after them descending.
  struct Abfrage {
    std::string spalten;
    std::string tabellen;
    std::string bedingung;
    std::function<int(PtStatement&, int erste)> binde;
    std::vector<Schluessel> schluessel;
  };

  explicit PtSeitenLeser(Abfrage abfrage);

  // The rows at positions erste to erste + anzahl - 1 (counted from 0) of
  // the list of gesamt rows: zeile is called for each row read, in list
  // order, or last row first when rueckwaerts says so (a page nearer the
  // end is read from there). The page starts from the nearest row whose
  // key is known, and rows are skipped by offset only from there. 0 or
  // the statement's error.
  [[nodiscard]] int Lies(PtBase& base, long erste, long anzahl, long gesamt,
                         const std::function<void(const PtStatement&)>& zeile, bool& rueckwaerts);
  // Forgets the rows read: the list changed.
  void Vergiss() { m_marken.clear(); }
  // The row at a position left the list: the rows after it move up.
  void Entfernt(long position);

 private:
  // A key value as read, so that it is bound again as the same value.
  struct Wert {
    int typ = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    long long zahl = 0;
    double kommazahl = 0;
    std::string bytes;
  };
  // A row read: its position in the list and its keys.
  struct Marke {
    long position = 0;
    std::vector<Wert> werte;
  };
  // The keys of the row the statement stands on, from its column spalte.
  static void Werte(const PtStatement& st, int spalte, std::vector<Wert>& werte);
  // One SELECT of the statement that reads on from a known row: the keys
  // before key `schluessel` equal to the row's (those that are not NULL
  // bound), and key `schluessel` compared with the row's when `bindet`.
  struct Teil {
    size_t schluessel = 0;
    bool bindet = false;
  };
  struct Text {
    std::string sql;
    std::vector<Teil> teile;  // none: read from the end
  };
  // The statement: read in the list's order or against it, from the end
  // (no marke) or on from a known row, whose NULL keys decide its parts.
  const Text& TextFuer(bool rueckwaerts, const Marke* marke);

  Abfrage m_abfrage;
  std::vector<Marke> m_marken;  // the first and last row of the page read last
  // By direction and, after a known row, which of its keys are NULL.
  std::map<std::string, Text> m_texte;
};
