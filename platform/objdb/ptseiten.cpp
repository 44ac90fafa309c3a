#include "objdb/ptseiten.h"

#include <algorithm>
#include <utility>

#include "objdb/pterr.h"

PtSeitenLeser::PtSeitenLeser(Abfrage abfrage) : m_abfrage(std::move(abfrage)) {}

const PtSeitenLeser::Text& PtSeitenLeser::TextFuer(bool rueckwaerts, const Marke* marke) {
  const std::vector<Schluessel>& k = m_abfrage.schluessel;
  const auto null = [&](size_t i) { return marke->werte[i].typ == SQLITE_NULL; };
  std::string muster(1, rueckwaerts ? 'r' : 'v');
  if (marke)
    for (size_t i = 0; i < k.size(); ++i) muster += null(i) ? 'n' : 'w';
  const auto [it, neu] = m_texte.try_emplace(muster);
  Text& text = it->second;
  if (!neu) return text;
  const auto name = [](size_t i) { return "pt_seite_" + std::to_string(i); };
  const auto kollation = [](const Schluessel& s) { return s.kollation.empty() ? std::string() : " COLLATE " + s.kollation; };
  // Read against the list's order, each key runs the other way.
  const auto absteigend = [&](const Schluessel& s) { return s.absteigend != rueckwaerts; };
  std::string auswahl = "SELECT " + m_abfrage.spalten;
  for (size_t i = 0; i < k.size(); ++i) auswahl += ", " + k[i].ausdruck + " AS " + name(i);
  auswahl += " FROM " + m_abfrage.tabellen + " WHERE (" + m_abfrage.bedingung + ")";
  std::string& sql = text.sql;
  if (!marke) {
    sql = auswahl;
  } else {
    // The rows after the known row: for each key, those equal to it in the
    // keys before and after it in this one. Each part is a seek into the
    // index of its keys, however many rows share a key (a row-value
    // comparison would step through the rows equal in the leading keys),
    // and the parts are merged in the list's order. NULL stands before
    // every value: after a value descending come the smaller values and
    // then the NULLs, a part each; after NULL ascending come all values,
    // and after NULL descending none.
    const auto teil = [&](size_t j, const std::string& vergleich, bool bindet) {
      sql += (sql.empty() ? "" : " UNION ALL ") + auswahl;
      for (size_t i = 0; i < j; ++i)
        sql += " AND " + k[i].ausdruck + (null(i) ? " IS NULL" : " = ?" + kollation(k[i]));
      sql += " AND " + k[j].ausdruck + vergleich;
      text.teile.push_back({j, bindet});
    };
    for (size_t j = k.size(); j-- > 0;) {
      if (!null(j)) {
        teil(j, (absteigend(k[j]) ? " < ?" : " > ?") + kollation(k[j]), true);
        if (absteigend(k[j])) teil(j, " IS NULL", false);
      } else if (!absteigend(k[j])) {
        // Every value: numbers sort before texts and texts before blobs,
        // and no text before the empty one, so the values are those below
        // the empty text and those from it on, two ranges of the key's
        // index ("IS NOT NULL" seeks only where the index has no
        // collation of its own).
        teil(j, " < ''" + kollation(k[j]), false);
        teil(j, " >= ''" + kollation(k[j]), false);
      }
    }
    // The known row is the last in this direction: no row follows.
    if (sql.empty()) {
      sql = auswahl + " AND 0";
      text.teile.push_back({0, false});
    }
  }
  for (size_t i = 0; i < k.size(); ++i)
    sql += (i ? ", " : " ORDER BY ") + name(i) + kollation(k[i]) + (absteigend(k[i]) ? " DESC" : " ASC");
  sql += " LIMIT ? OFFSET ?";
  return text;
}

void PtSeitenLeser::Entfernt(long position) {
  // A known row that went still divides the list where it stood, but its
  // position is no longer that of a row.
  std::erase_if(m_marken, [&](const Marke& m) { return m.position == position; });
  for (Marke& m : m_marken)
    if (m.position > position) --m.position;
}

void PtSeitenLeser::Werte(const PtStatement& st, int spalte, std::vector<Wert>& werte) {
  werte.resize(static_cast<size_t>(std::max(st.Spaltenzahl() - spalte, 0)));
  for (Wert& w : werte) {
    w.typ = st.Typ(spalte);
    switch (w.typ) {
      case SQLITE_INTEGER: w.zahl = st.Int(spalte); break;
      case SQLITE_FLOAT: w.kommazahl = st.Double(spalte); break;
      case SQLITE_TEXT: w.bytes.assign(st.Bytes(spalte)); break;
      case SQLITE_BLOB: w.bytes.assign(st.Blob(spalte)); break;
      default: break;
    }
    ++spalte;
  }
}

int PtSeitenLeser::Lies(PtBase& base, long erste, long anzahl, long gesamt,
                        const std::function<void(const PtStatement&)>& zeile, bool& rueckwaerts) {
  rueckwaerts = false;
  erste = std::max(erste, 0L);
  const long ende = std::min(erste + std::max(anzahl, 0L), gesamt);
  if (ende <= erste) return 0;
  // The nearest start: the list's start, its end, or a row read before.
  struct Start {
    long ueberspringen;
    bool rueckwaerts;
    const Marke* marke;
  };
  Start start{erste, false, nullptr};
  const auto nimm = [&](const Start& s) {
    if (s.ueberspringen < start.ueberspringen) start = s;
  };
  nimm({gesamt - ende, true, nullptr});
  for (const Marke& m : m_marken) {
    if (m.position < erste) nimm({erste - m.position - 1, false, &m});
    if (m.position >= ende) nimm({m.position - ende, true, &m});
  }
  const size_t n = m_abfrage.schluessel.size();
  const Text& text = TextFuer(start.rueckwaerts, start.marke);
  PtStatement st(base, text.sql);
  if (!st.IsValid()) return st.Error() ? st.Error() : PtErrCode::Error;
  int nr = 0;
  if (!start.marke) nr += m_abfrage.binde(st, nr + 1);
  const auto bindeWert = [&](const Wert& w) {
    ++nr;
    switch (w.typ) {
      case SQLITE_INTEGER: st.Bind(nr, w.zahl); break;
      case SQLITE_FLOAT: st.Bind(nr, w.kommazahl); break;
      case SQLITE_TEXT: st.Bind(nr, PtString::FromCp1252(w.bytes)); break;
      case SQLITE_BLOB: st.BindBlob(nr, w.bytes); break;
      default: st.BindNull(nr); break;
    }
  };
  for (const Teil& teil : text.teile) {
    nr += m_abfrage.binde(st, nr + 1);
    for (size_t i = 0; i < teil.schluessel; ++i)
      if (start.marke->werte[i].typ != SQLITE_NULL) bindeWert(start.marke->werte[i]);
    if (teil.bindet) bindeWert(start.marke->werte[teil.schluessel]);
  }
  st.Bind(nr + 1, static_cast<long long>(ende - erste)).Bind(nr + 2, static_cast<long long>(start.ueberspringen));
  // The keys of the first row read and of the last.
  Marke vorn, hinten;
  long gelesen = 0;
  while (st.Step()) {
    zeile(st);
    Werte(st, st.Spaltenzahl() - static_cast<int>(n), gelesen == 0 ? vorn.werte : hinten.werte);
    ++gelesen;
  }
  m_marken.clear();
  if (st.Error()) return st.Error();
  rueckwaerts = start.rueckwaerts;
  // A page shorter than the count says is of a list that changed: its
  // rows' positions are not known.
  if (gelesen != ende - erste) return 0;
  if (gelesen == 1) hinten = vorn;
  vorn.position = rueckwaerts ? ende - 1 : erste;
  hinten.position = rueckwaerts ? erste : ende - 1;
  for (Marke* m : {&vorn, &hinten})
    if (m->werte.size() == n) m_marken.push_back(std::move(*m));
  return 0;
}
