/*
 * Sets up forms and their windows for benchmark stages and times a refresh against a replay of its
 * own SQL. For the timing, Mitschrift records each statement of one untimed refresh through
 * SQLite's trace hook, and GebundeneWerte recovers the bound values by comparing the statement's
 * text with its expanded text. Nachlesen then drops repeats, prepares what is left and runs it as
 * a callable. MesseAuffrischen ties these together and alternates refresh and replay, both on the
 * same connection. Failed checks go through PruefeFenster.
 */
#include "formularfenster_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "boden.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "prjzmvip/tzmvproject.h"
#include "pruefe.h"
#include "src/zmvapp.h"
#include "trq/tmandant.h"
#include "zmvxml/zmvxml.h"

namespace {

const bench::Pruefer PruefeFenster("Formularfenster");

}  // namespace

// Changes process-wide state: the application's current client and resource path are set before
// the project is asked for its forms.
TRef<TZMVFormularSet> BenchFormularSet(testsupport::UzmvUmgebung& u) {
  u.App()->SetMandant(&u.Satz());
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  TZMVFormularSet* set = nullptr;
  PtString alle;
  PruefeFenster(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle) == 0 && set, "form set");
  return TRef<TZMVFormularSet>(set);
}

// Returns demoId without touching the disk if the catalogue in use maps it to klasse. Otherwise
// the layout files of the test form are written anew on each call. With seiten 3 and demoSeiten 2,
// pages 1 and 2 are copies and page 3 gets the single "maske" line.
long BenchFormularId(testsupport::UzmvUmgebung& u, long demoId, const char* klasse, long testId,
                     const std::string& demoLayout, const std::string& testLayout, int seiten, int demoSeiten) {
  PtString gefunden;
  if (ZMVXMLDefinition::Instance(PtString())->GetBerechnungsklasse(demoId, gefunden) == 0 &&
      gefunden == PtString(klasse))
    return demoId;
  const std::string res = u.Demo().Ordner() + "/res/ZMV/";
  for (int seite = 1; seite <= seiten; ++seite) {
    std::ofstream out(res + testLayout + std::to_string(seite) + ".RRC");
    if (seite <= demoSeiten) {
      std::ifstream in(res + demoLayout + std::to_string(seite) + ".RRC");
      out << std::string(std::istreambuf_iterator<char>(in), {});
    } else {
      out << "maske|Seite " << seite << "|600,400\n";
    }
    PruefeFenster(static_cast<bool>(out), "page layout");
  }
  return testId;
}

// Both pointers of the result are set on return, because a missing frame or a view of another
// class fails the check first.
BenchFenster OeffneBenchFenster(testsupport::UzmvUmgebung& u, TZMVFormular* form) {
  auto* doc = new ZMVDocument(form->GetFormularID(), form, u.Mandant(), 0);
  BenchFenster f;
  f.rahmen = GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  PruefeFenster(f.rahmen != nullptr, "no form window");
  f.ansicht = dynamic_cast<ZMVFormular*>(f.rahmen->GetActiveView());
  PruefeFenster(f.ansicht != nullptr, "no form view");
  return f;
}

TRef<TZMVFormular> NeuesBenchFormular(TZMVFormularSet& set, long formularId, unsigned long nr, unsigned short lfd,
                                      PtDate von, PtDate bis, const PtDate& beginn, const PtDate& letzterTag,
                                      const PtDate& ende) {
  TZMVFormular* neu = nullptr;
  PruefeFenster(set.CreateFormular(neu, formularId, "", beginn, PtDate::Null(), letzterTag, ende) == 0 && neu, "form");
  TRef<TZMVFormular> form(neu);
  // The && chain keeps the order and stops at the first setter that returns something other than
  // 0, so CommitUpdate is reached only when employee and period have been accepted.
  PruefeFenster(form->BeginUpdate() == 0 && form->SetANNr(0, nr) == 0 && form->SetANLfdNr(lfd, 0) == 0 &&
                    form->SetPeriode(von, bis) == 0 && form->CommitUpdate(0) == 0,
                "employee");
  return form;
}

namespace {

// A value bound to a statement, as SQLite writes it into the statement's
// expanded text.
struct Wert {
  // typ decides which of the other fields counts: zahl for integers, kommazahl for floats, bytes
  // for texts and blobs, none for NULL.
  int typ = SQLITE_NULL;
  long long zahl = 0;
  double kommazahl = 0;
  std::string bytes;
};

// The literal of a value at pos of an expanded text; pos after it.
Wert LiesLiteral(const std::string& text, size_t& pos) {
  Wert w;
  if (text.compare(pos, 4, "NULL") == 0) {
    pos += 4;
    return w;
  }
  // Texts and blobs share the scan for the closing quote and differ only in the prefix skipped,
  // one character or two.
  if (text[pos] == '\'' || text.compare(pos, 2, "x'") == 0) {
    const bool blob = text[pos] == 'x';
    pos += blob ? 2 : 1;
    std::string roh;
    for (; pos < text.size(); ++pos) {
      if (text[pos] != '\'') {
        // A doubled quote stands for one quote within the text, so 'it''s' is read as it's; a
        // single one ends the literal.
        roh += text[pos];
      } else if (pos + 1 < text.size() && text[pos + 1] == '\'') {
        roh += '\'';
        ++pos;
      } else {
        break;
      }
    }
    PruefeFenster(pos < text.size(), "an unended literal in " + text);
    ++pos;
    w.typ = blob ? SQLITE_BLOB : SQLITE_TEXT;
    if (!blob) {
      w.bytes = std::move(roh);
      return w;
    }
    // Two hex digits make one byte: x'4a4b' becomes the bytes JK.
    for (size_t i = 0; i + 1 < roh.size(); i += 2)
      w.bytes += static_cast<char>(std::stoi(roh.substr(i, 2), nullptr, 16));
    return w;
  }
  // The number ends at the first character that cannot belong to one, such as a comma or bracket.
  // If it reaches the end of the text, find_first_not_of returns npos and substr takes the rest.
  const size_t ende = text.find_first_not_of("+-0123456789.eE", pos);
  const std::string zahl = text.substr(pos, ende - pos);
  PruefeFenster(!zahl.empty(), "no literal at " + std::to_string(pos) + " of " + text);
  pos = ende == std::string::npos ? text.size() : ende;
  // SQLite writes a real with a decimal point, so 5 is an integer and 5.0 a float. Keeping them
  // apart lets the replay bind the same type.
  if (zahl.find_first_of(".eE") == std::string::npos) {
    w.typ = SQLITE_INTEGER;
    w.zahl = std::stoll(zahl);
  } else {
    w.typ = SQLITE_FLOAT;
    w.kommazahl = std::stod(zahl);
  }
  return w;
}

// The values bound to a statement of the text (parameters "?" and "?N"),
// read from its expanded text: both texts are the same but for each
// parameter, which the expanded one holds as its value's literal.
std::vector<std::pair<int, Wert>> GebundeneWerte(const std::string& text, const std::string& erweitert) {
  // i walks the original text and j the expanded one. They part only at a parameter, where i skips
  // the mark and LiesLiteral moves j past the value. From "a = ? AND b = ?" and "a = 7 AND b =
  // 'x'" come (1, 7) and (2, x).
  std::vector<std::pair<int, Wert>> werte;
  size_t i = 0, j = 0;
  int letzter = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      // A quoted part is copied as it is ('' within it continues it).
      size_t ende = i + 1;
      // Stops on the closing quote, stepping over doubled ones in pairs. A question mark inside
      // quotes is thus never taken for a parameter.
      while (ende < text.size() && (text[ende] != c || (ende + 1 < text.size() && text[ende + 1] == c)))
        ende += text[ende] == c ? 2 : 1;
      const size_t n = ende + 1 - i;
      PruefeFenster(erweitert.compare(j, n, text, i, n) == 0, "the expanded text of " + text);
      i += n;
      j += n;
    } else if (c == '?') {
      size_t ende = i + 1;
      while (ende < text.size() && text[ende] >= '0' && text[ende] <= '9') ++ende;
      // Follows SQLite's numbering: a bare "?" is one higher than the largest number so far, so
      // "?5, ?" means 5 and 6. A number used twice appears twice in the result, with the same
      // value.
      const int nr = ende > i + 1 ? std::stoi(text.substr(i + 1, ende - i - 1)) : letzter + 1;
      letzter = std::max(letzter, nr);
      werte.emplace_back(nr, LiesLiteral(erweitert, j));
      i = ende;
    } else {
      // Named parameters are rejected, as only numbered ones are handled; any other character must
      // be the same in both texts.
      PruefeFenster(c != ':' && c != '@' && c != '$' && j < erweitert.size() && erweitert[j] == c,
                    "the expanded text of " + text);
      ++i;
      ++j;
    }
  }
  PruefeFenster(j == erweitert.size(), "the expanded text of " + text);
  return werte;
}

// The statements a refresh runs that read or write rows (those that only
// begin or end a transaction left out), each with the values bound to it.
class Mitschrift {
 public:
  struct Anweisung {
    std::string text;
    std::vector<std::pair<int, Wert>> werte;
  };
  // A connection has one trace callback, so this replaces an earlier one and the destructor leaves
  // none. SQLite keeps the address of this object, which is why it may be neither copied nor
  // moved.
  explicit Mitschrift(sqlite3* db) : m_db(db) { sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &Mitschrift::Rueckruf, this); }
  ~Mitschrift() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
  Mitschrift(const Mitschrift&) = delete;
  Mitschrift& operator=(const Mitschrift&) = delete;
  // Callable only on an rvalue, since it hands the list over and leaves the recorder spent. A
  // failure kept by the callback surfaces here.
  std::vector<Anweisung> Anweisungen() && {
    PruefeFenster(m_fehler.empty(), m_fehler);
    return std::move(m_anweisungen);
  }

 private:
  // Called by SQLite: a failure is kept for Anweisungen, never thrown
  // through the library's frames.
  static int Rueckruf(unsigned, void* ctx, void* p, void*) {
    auto* m = static_cast<Mitschrift*>(ctx);
    try {
      m->Nimm(static_cast<sqlite3_stmt*>(p));
    } catch (const std::exception& e) {
      // The first failure is kept; later ones would only hide it.
      if (m->m_fehler.empty()) m->m_fehler = e.what();
    }
    return 0;
  }
  void Nimm(sqlite3_stmt* st) {
    const std::string text = sqlite3_sql(st);
    for (const char* art : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
      if (text.rfind(art, 0) == 0) return;
    char* erweitert = sqlite3_expanded_sql(st);
    PruefeFenster(erweitert != nullptr, "the expanded text of " + text);
    // Copied and freed before GebundeneWerte runs, because that may throw and the buffer from
    // SQLite must go back through sqlite3_free.
    const std::string e = erweitert;
    sqlite3_free(erweitert);
    m_anweisungen.push_back({text, GebundeneWerte(text, e)});
  }
  sqlite3* m_db;
  std::vector<Anweisung> m_anweisungen;
  std::string m_fehler;
};

// A statement with its values as one text: the same read twice is one.
std::string Kennung(const Mitschrift::Anweisung& a) {
  std::string k = a.text;
  for (const auto& [nr, w] : a.werte) {
    // The zero byte sets each value off from what precedes it, and the type keeps the integer 1
    // apart from the text "1". Parameter 1 with integer 7 adds "1:1:7" after that byte.
    k += '\0' + std::to_string(nr) + ':' + std::to_string(w.typ) + ':';
    switch (w.typ) {
      case SQLITE_INTEGER: k += std::to_string(w.zahl); break;
      case SQLITE_FLOAT: k += std::to_string(w.kommazahl); break;
      default: k += w.bytes; break;
    }
  }
  return k;
}

// Each distinct read once, in the order first run.
std::vector<Mitschrift::Anweisung> Verschiedene(std::vector<Mitschrift::Anweisung> anweisungen) {
  std::set<std::string> gesehen;
  std::vector<Mitschrift::Anweisung> verschieden;
  for (Mitschrift::Anweisung& a : anweisungen)
    if (gesehen.insert(Kennung(a)).second) verschieden.push_back(std::move(a));
  return verschieden;
}

// The floor of a refresh: each distinct statement it ran once (a repeat of
// a read in one read transaction can only read the same rows), the same
// values bound, each text prepared once, all in one read transaction, each
// row's columns read.
class Nachlesen {
 public:
  Nachlesen(sqlite3* db, std::vector<Mitschrift::Anweisung> anweisungen)
      : m_db(db), m_anweisungen(Verschiedene(std::move(anweisungen))) {
    for (const auto& a : m_anweisungen) {
      // Entries with equal text but other values share one statement: a text read with three keys
      // is prepared once and stands three times in m_folge. The map owns the statements, and
      // m_folge holds plain pointers that live as long as it does.
      bench::Anweisung& st = m_vorbereitet[a.text];
      if (!static_cast<sqlite3_stmt*>(st)) st = bench::Sql(m_db).Prepare(a.text);
      // Replaying a write in every round would change the data being measured, so such a refresh
      // is refused before any timing.
      PruefeFenster(sqlite3_stmt_readonly(st) != 0, "the refresh wrote: " + a.text);
      m_folge.push_back(st);
    }
  }
  Nachlesen(const Nachlesen&) = delete;
  Nachlesen& operator=(const Nachlesen&) = delete;

  void operator()() {
    bench::InEinerLesung(m_db, [&] {
      for (size_t i = 0; i < m_folge.size(); ++i) {
        sqlite3_stmt* st = m_folge[i];
        // Equal texts have the same parameters, so binding overwrites all that an earlier entry
        // left in the shared statement. The values are bound without a copy and live in
        // m_anweisungen.
        for (const auto& [nr, w] : m_anweisungen[i].werte) Binde(st, nr, w);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
          for (int s = 0, n = sqlite3_column_count(st); s < n; ++s) Spalte(st, s);
        // Reset comes before the check and on each pass, since SQLite does not accept new bindings
        // on a statement that is still running. rc still holds the result of the last step.
        sqlite3_reset(st);
        PruefeFenster(rc == SQLITE_DONE, "floor: " + m_anweisungen[i].text);
      }
    });
  }
  long long Anzahl() const { return static_cast<long long>(m_folge.size()); }

 private:
  static void Binde(sqlite3_stmt* st, int nr, const Wert& w) {
    switch (w.typ) {
      case SQLITE_INTEGER: sqlite3_bind_int64(st, nr, w.zahl); break;
      case SQLITE_FLOAT: sqlite3_bind_double(st, nr, w.kommazahl); break;
      case SQLITE_TEXT: sqlite3_bind_text(st, nr, w.bytes.data(), static_cast<int>(w.bytes.size()), SQLITE_STATIC); break;
      case SQLITE_BLOB: sqlite3_bind_blob(st, nr, w.bytes.data(), static_cast<int>(w.bytes.size()), SQLITE_STATIC); break;
      default: sqlite3_bind_null(st, nr); break;
    }
  }
  // A column taken as what it is, as the road takes it.
  static void Spalte(sqlite3_stmt* st, int s) {
    // DoNotOptimize keeps the compiler from dropping reads whose results nobody uses. Asking for
    // the stored type first avoids conversions that SQLite would otherwise make.
    switch (sqlite3_column_type(st, s)) {
      case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, s)); break;
      case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, s)); break;
      case SQLITE_NULL: break;
      default:
        benchmark::DoNotOptimize(sqlite3_column_blob(st, s));
        benchmark::DoNotOptimize(sqlite3_column_bytes(st, s));
    }
  }
  sqlite3* m_db;
  std::vector<Mitschrift::Anweisung> m_anweisungen;
  std::map<std::string, bench::Anweisung> m_vorbereitet;
  std::vector<sqlite3_stmt*> m_folge;  // the prepared statement of each
};

}  // namespace

AuffrischMessung MesseAuffrischen(sqlite3* db, int runden, const std::function<void()>& auffrischen) {
  std::vector<Mitschrift::Anweisung> anweisungen;
  {
    // The inner block ends the trace before the rounds, so recording adds nothing to the timed
    // refreshes. This first refresh is untimed and also brings pages into the cache.
    Mitschrift mitschrift(db);
    auffrischen();
    anweisungen = std::move(mitschrift).Anweisungen();
  }
  AuffrischMessung m;
  // Counted before the list is moved into the floor. If a refresh runs ten statements and three
  // repeat earlier ones with the same values, lesungen is 10 and verschieden 7.
  m.lesungen = static_cast<long long>(anweisungen.size());
  Nachlesen boden(db, std::move(anweisungen));
  m.verschieden = boden.Anzahl();
  // Refresh and floor take turns, so both times of a round arise under similar conditions. With
  // runden at 0 only the two counts are filled.
  for (int runde = 0; runde < runden; ++runde) {
    const double w = bench::Zeit(auffrischen);
    const double b = bench::Zeit(boden);
    m.runden.Neu(w, b);
  }
  return m;
}
