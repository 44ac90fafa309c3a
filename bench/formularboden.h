#pragma once
// The floor of creating stored forms (stage a): the rows one new form is,
// written with bare SQLite into tables of the client database's own schema
// (the same tables, keys and indexes), one transaction per form at the
// connection's durability, every statement prepared once. A floor of other
// tables would write fewer pages per commit than the form's rows must fill.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boden.h"

namespace bench {

class FormularBoden {
 public:
  // A floor database in ordner beside the client's.
  FormularBoden(const std::filesystem::path& ordner, long long synchronous);
  ~FormularBoden();
  FormularBoden(const FormularBoden&) = delete;
  FormularBoden& operator=(const FormularBoden&) = delete;

  // Makes the client's tables of a form (its record, object ids, note and
  // note values) and takes the stored form of the key (typ 0) as the model
  // of every floor form: its record's columns, the owner of its object ids
  // and its note's values. The rows a floor form writes.
  long Vorlage(sqlite3* mandant, unsigned long key);
  // n new forms like the model, each in its own transaction.
  void Schreibe(long n);

 private:
  using Wert = std::vector<unsigned char>;
  struct Spalte {
    int typ = SQLITE_NULL;
    long long zahl = 0;
    double kommazahl = 0;
    Wert bytes;
  };
  static Spalte Lies(sqlite3_stmt* st, int i);
  static void Binde(sqlite3_stmt* st, int i, const Spalte& s);
  long long NeueOid();
  void Run(sqlite3_stmt* st) { Sql(m_db).Schritt(st); }

  sqlite3* m_db = nullptr;
  Anweisung m_oid, m_formular, m_notiz, m_wert, m_begin, m_commit;
  std::string m_owner;
  std::vector<Spalte> m_record;  // the model's record, by column
  int m_spalteOid = -1, m_spalteId = -1, m_spalteNotiz = -1;
  std::vector<std::pair<long long, Spalte>> m_werte;  // the model's note values
  long long m_id = 1000000000LL;                      // numbers of the floor's forms
};

}  // namespace bench
