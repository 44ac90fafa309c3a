#include "objdb/ptseiten.h"

#include <algorithm>
#include <utility>

#include "objdb/pterr.h"

PtSeitenLeser::PtSeitenLeser(Abfrage abfrage) : m_abfrage(std::move(abfrage)) {}

const std::string& PtSeitenLeser::Text(bool rueckwaerts, bool nachMarke) {
  std::optional<std::string>& text = m_texte[rueckwaerts ? 1 : 0][nachMarke ? 1 : 0];
  if (text) return *text;
  const std::vector<Schluessel>& k = m_abfrage.schluessel;
  const auto name = [](size_t i) { return "pt_seite_" + std::to_string(i); };
  const auto kollation = [](const Schluessel& s) { return s.kollation.empty() ? std::string() : " COLLATE " + s.kollation; };
  // Read against the list's order, each key runs the other way.
  const auto absteigend = [&](const Schluessel& s) { return s.absteigend != rueckwaerts; };
  std::string auswahl = "SELECT " + m_abfrage.spalten;
  for (size_t i = 0; i < k.size(); ++i) auswahl += ", " + k[i].ausdruck + " AS " + name(i);
  auswahl += " FROM " + m_abfrage.tabellen + " WHERE (" + m_abfrage.bedingung + ")";
  std::string sql;
  if (!nachMarke) {
    sql = auswahl;
  } else {
    // The rows after the known row: for each key, those equal to it in the
    // keys before and after it in this one. Each part is a seek into the
    // index of its keys, however many rows share a key (a row-value
    // comparison would step through the rows equal in the leading keys),
    // and the parts are merged in the list's order.
    for (size_t j = k.size(); j-- > 0;) {
      sql += (sql.empty() ? "" : " UNION ALL ") + auswahl;
      for (size_t i = 0; i < j; ++i) sql += " AND " + k[i].ausdruck + " = ?" + kollation(k[i]);
      sql += " AND " + k[j].ausdruck + (absteigend(k[j]) ? " < ?" : " > ?") + kollation(k[j]);
    }
  }
  for (size_t i = 0; i < k.size(); ++i)
    sql += (i ? ", " : " ORDER BY ") + name(i) + kollation(k[i]) + (absteigend(k[i]) ? " DESC" : " ASC");
  sql += " LIMIT ? OFFSET ?";
  text = std::move(sql);
  return *text;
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
  PtStatement st(base, Text(start.rueckwaerts, start.marke != nullptr));
  if (!st.IsValid()) return st.Error() ? st.Error() : PtErrCode::Error;
  int nr = 0;
  if (!start.marke) nr += m_abfrage.binde(st, nr + 1);
  for (size_t j = start.marke ? n : 0; j-- > 0;) {
    nr += m_abfrage.binde(st, nr + 1);
    for (size_t i = 0; i <= j; ++i) {
      const Wert& w = start.marke->werte[i];
      ++nr;
      switch (w.typ) {
        case SQLITE_INTEGER: st.Bind(nr, w.zahl); break;
        case SQLITE_FLOAT: st.Bind(nr, w.kommazahl); break;
        case SQLITE_TEXT: st.Bind(nr, PtString::FromCp1252(w.bytes)); break;
        case SQLITE_BLOB: st.BindBlob(nr, w.bytes); break;
        default: st.BindNull(nr); break;
      }
    }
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
  for (Marke* m : {&vorn, &hinten}) {
    const bool null = std::any_of(m->werte.begin(), m->werte.end(), [](const Wert& w) { return w.typ == SQLITE_NULL; });
    if (!null && m->werte.size() == n) m_marken.push_back(std::move(*m));
  }
  return 0;
}
