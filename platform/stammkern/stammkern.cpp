/*
 * Answers lookups and client queries against the database of the workstation in use.
 * StammkernStDbTools finds the open databases and reads banks and finance offices from the global
 * one. The setters of MandantQuery only collect conditions; nothing is read until Run, Count or
 * Position asks Auswahl to turn them into one SQL condition and a list of values. Text and values
 * are built side by side, so the values must be bound in the order of their placeholders. The
 * paged Run also keeps its reader in the query object from one call to the next.
 */
#include "stammkern/stammkern.h"

#include <algorithm>
#include <string>
#include <variant>

#include "stammkern/mandantenprojekt.h"
#include "stammkern/mandantkopie.h"
#include "stammkern/stammdaten.h"
#include "trq/tmandant.h"

PtBase* StammkernStDbTools::GetGlobalbase() const {
  RQManager* ws = GetCurrentRQManager();
  return ws ? ws->GetGlobalBase() : nullptr;
}

// Null can mean no workstation, no client of that number, or a client whose own GetBase gives
// null; the caller can't tell them apart.
PtBase* StammkernStDbTools::GetMandantbase(unsigned long mandantNr) const {
  RQManager* ws = GetCurrentRQManager();
  TMandant* mandant = ws ? ws->GetMandantByNr(mandantNr) : nullptr;
  return mandant ? mandant->GetBase() : nullptr;
}

int StammkernStDbTools::GetBank(PtBase* mandantBase, const BankKonto& konto, int modus,
                                std::unique_ptr<Kreditinstitut>& out) const {
  (void)mandantBase;
  (void)modus;
  return Kreditinstitut::Lese(GetGlobalbase(), konto.GetBankleitzahl(), out);
}

int StammkernStDbTools::Getm_objHauptfinanzamt(const MandantStamm& mandant, std::unique_ptr<Finanzamt>& out) const {
  return Finanzamt::Lese(GetGlobalbase(), mandant.GetHauptfinanzamt(), out);
}

int StammkernStDbTools::Getm_objAbweichendesFirmenfinanzamt(const MandantStamm& mandant,
                                                            std::unique_ptr<Finanzamt>& out) const {
  return Finanzamt::Lese(GetGlobalbase(), mandant.GetAbwFirmenfinanzamt(), out);
}

int StammkernStDbTools::GetFinanzamt(PtBase* globalBase, const PtString& nummer,
                                     std::unique_ptr<Finanzamt>& out) const {
  out.reset();
  PtString nr = nummer;
  nr.Trim();
  // At most nine characters after trimming, so the largest value, 999999999, fits a 32-bit long.
  // Leading zeros count too: "0000000123" has ten characters and is NotFound.
  if (!nr.IsNumber() || nr.Len() > 9) return PtErrCode::NotFound;
  return Finanzamt::Lese(globalBase, nr.ToLong(), out);
}

// One object for the whole process, made at the first call. The caller gets a plain pointer and
// must not delete it.
StammkernStDbTools* GetStammkernStDbTools() {
  static StammkernStDbTools tools;
  return &tools;
}

void MandantQuery::Setm_KurzBezeichnung(const PtString& kurz, int op) {
  m_gruppen.back().push_back({false, op, kurz});
}

void MandantQuery::Setm_Name(const PtString& name, int op) { m_gruppen.back().push_back({true, op, name}); }

// An empty group is not closed, so calling this twice in a row, or before the first condition,
// adds no further alternative. The list starts with one group, which keeps back() valid in the
// setters.
void MandantQuery::Oder() {
  if (!m_gruppen.back().empty()) m_gruppen.emplace_back();
}

// Builds the condition in two parts: fest, which holds for every client found, and oder, the
// alternatives. The values of fest come first because its text stands first in the result; a new
// condition must append its text and its value at the same point.
int MandantQuery::Auswahl(PtBase* globalBase, std::string& sql, std::vector<Wert>& werte) const {
  sql.clear();
  werte.clear();
  std::string fest;
  if (m_typ || !m_projekte.Projekte().empty()) {
    RQManager* platz = GetCurrentRQManager();
    // The copies are completed through the workstation, so only when the database asked is that
    // workstation's own global one.
    if (platz && platz->GetGlobalBase() == globalBase)
      if (int rc = MandantKopie::Ergaenze(platz)) return rc;
    // Leaves out clients without copies. It is also needed for a pure project query, and it makes
    // fest non-empty so that the project conditions can start with AND.
    fest = "typ IS NOT NULL";
    if (m_typ) {
      fest += m_typ->second == kUngleich ? " AND typ <> ?" : " AND typ = ?";
      werte.emplace_back(static_cast<long long>(m_typ->first));
    }
    for (int projekt : m_projekte.Projekte()) {
      // The payroll program keeps no project record here: the host's program.
      if (projekt == 7 && platz && platz->FindProjectFactory(7)) continue;
      fest += " AND EXISTS(SELECT 1 FROM mandant_projekt p WHERE p.projekt = ? AND p.nr = mandant.nr)";
      werte.emplace_back(static_cast<long long>(projekt));
    }
  }
  if (!m_bedingung.empty()) {
    // The brackets keep an OR inside the given SQL from reaching past it.
    fest += (fest.empty() ? "" : " AND ") + ("(" + m_bedingung + ")");
    for (const PtString& w : m_bedingungWerte) werte.emplace_back(w);
  }
  std::string oder;
  for (const auto& gruppe : m_gruppen) {
    if (gruppe.empty()) continue;
    std::string und;
    for (const Bedingung& b : gruppe) {
      std::string teil;
      if (!b.name) {
        if (b.op == kGleich) {
          // Compared as text, so "7" finds client 7 but "007" does not.
          teil = "CAST(nr AS TEXT) = CAST(? AS TEXT)";
          werte.emplace_back(b.wert);
        } else {
          teil = b.op == kMindestens ? "nr >= ?" : "nr <= ?";
          werte.emplace_back(static_cast<long long>(b.wert.ToInt64()));
        }
      } else {
        // Names compare without regard to case (PTNOCASE, pt_beginnt: the
        // database's own, umlauts included); the typed text is a bound
        // value, its wildcard characters plain.
        const bool praefix = !b.wert.IsEmpty() && b.wert[b.wert.Len() - 1] == '*';
        // Only a last "*" counts: "Mei*" gives the prefix "Mei", while "M*i" is compared as it
        // stands.
        const PtString rest = praefix ? b.wert.Left(b.wert.Len() - 1) : b.wert;
        if (b.op == kMindestens) {
          teil = "name >= ? COLLATE PTNOCASE";
          werte.emplace_back(rest);
        } else if (b.op == kHoechstens) {
          // With "M*" the name "Meier" sorts after "M" and fails the first half; pt_beginnt lets
          // it in. The rest is bound twice, once for each placeholder.
          teil = praefix ? "(name <= ? COLLATE PTNOCASE OR pt_beginnt(name, ?))" : "name <= ? COLLATE PTNOCASE";
          werte.emplace_back(rest);
          if (praefix) werte.emplace_back(rest);
        } else if (praefix) {
          teil = "pt_beginnt(name, ?)";
          werte.emplace_back(rest);
        } else {
          teil = "name = ? COLLATE PTNOCASE";
          werte.emplace_back(rest);
        }
      }
      und += (und.empty() ? "" : " AND ") + teil;
    }
    oder += (oder.empty() ? "" : " OR ") + ("(" + und + ")");
  }
  // AND binds tighter than OR, so next to fest the alternatives need a bracket of their own: typ
  // IS NOT NULL AND typ = ? AND ((a) OR (b)). Standing alone they go out without one, and whoever
  // adds to them must bracket them.
  if (!fest.empty()) sql = fest + (oder.empty() ? "" : " AND (" + oder + ")");
  else if (!oder.empty()) sql = oder;
  return 0;
}

namespace {
// The WHERE clause of a condition (none without one).
std::string Wo(const std::string& bedingung) { return bedingung.empty() ? std::string() : " WHERE " + bedingung; }
}  // namespace

// Both keys take the same direction. Position relies on this when it counts the rows before a
// client.
std::string MandantQuery::Reihenfolge() const {
  const char* richtung = m_sortierung.second ? " DESC" : "";
  return m_sortierung.first ? std::string(" ORDER BY name COLLATE DEUTSCH") + richtung + ", nr" + richtung
                            : std::string(" ORDER BY nr") + richtung;
}

namespace {
void BindeMandantWerte(PtStatement& st, const std::vector<std::variant<long long, PtString>>& werte, int erste = 1) {
  // The counter starts one below erste because it is raised before each Bind: three values from
  // erste = 2 go to parameters 2, 3 and 4.
  int i = erste - 1;
  for (const auto& w : werte) std::visit([&](const auto& v) { st.Bind(++i, v); }, w);
}
}  // namespace

int MandantQuery::Run(PtBase* globalBase, std::vector<Zeile>& zeilen) const {
  zeilen.clear();
  if (!globalBase) return PtErrCode::NotOpen;
  std::string bedingung;
  std::vector<Wert> werte;
  if (int rc = Auswahl(globalBase, bedingung, werte)) return rc;
  PtStatement st(*globalBase, "SELECT id, nr, name FROM mandant" + Wo(bedingung) + Reihenfolge());
  BindeMandantWerte(st, werte);
  while (st.Step())
    zeilen.push_back({static_cast<unsigned long>(st.Int(0)), static_cast<unsigned long>(st.Int(1)), st.Text(2)});
  // An error part way through drops the rows already read, so the caller never gets a partial
  // list.
  if (st.Error() != 0) {
    zeilen.clear();
    return st.Error();
  }
  return 0;
}

int MandantQuery::Run(PtBase* globalBase, std::vector<Zeile>& zeilen, long erste, long anzahl, long gesamt) const {
  zeilen.clear();
  if (!globalBase) return PtErrCode::NotOpen;
  std::string bedingung;
  std::vector<Wert> werte;
  if (int rc = Auswahl(globalBase, bedingung, werte)) return rc;
  // The reader knows rows of the list it read last: another list, or
  // another order, starts anew.
  const auto& [nachName, absteigend] = m_sortierung;
  if (!m_seiten || m_seiten->bedingung != bedingung || m_seiten->werte != werte ||
      m_seiten->sortierung != m_sortierung) {
    PtSeitenLeser::Abfrage a;
    a.spalten = "id, nr, name";
    a.tabellen = "mandant";
    a.bedingung = bedingung.empty() ? "1" : bedingung;
    // Captures its own copy of the values, since the reader outlives this call and binds them
    // again for later pages. It returns how many parameters it used.
    a.binde = [werte](PtStatement& st, int erste) {
      BindeMandantWerte(st, werte, erste);
      return static_cast<int>(werte.size());
    };
    // A client without a name (NULL) stands before every name, as the
    // number 0 does; the key is never NULL.
    if (nachName) a.schluessel.push_back({"coalesce(name, 0)", "DEUTSCH", absteigend});
    a.schluessel.push_back({"nr", "", absteigend});
    m_seiten.emplace(Seiten{bedingung, werte, m_sortierung, PtSeitenLeser(std::move(a))});
  }
  bool rueckwaerts = false;
  const int rc = m_seiten->leser.Lies(
      *globalBase, erste, anzahl, gesamt,
      [&](const PtStatement& st) {
        zeilen.push_back({static_cast<unsigned long>(st.Int(0)), static_cast<unsigned long>(st.Int(1)), st.Text(2)});
      },
      rueckwaerts);
  if (rc != 0) {
    zeilen.clear();
    return rc;
  }
  // A page read from its far end arrives last row first; the caller always gets the query's order.
  if (rueckwaerts) std::reverse(zeilen.begin(), zeilen.end());
  return 0;
}

int MandantQuery::Count(PtBase* globalBase, long& anzahl) const {
  anzahl = 0;
  if (!globalBase) return PtErrCode::NotOpen;
  std::string bedingung;
  std::vector<Wert> werte;
  if (int rc = Auswahl(globalBase, bedingung, werte)) return rc;
  PtStatement st(*globalBase, "SELECT count(*) FROM mandant" + Wo(bedingung));
  BindeMandantWerte(st, werte);
  // A count always yields one row, so a step without one is a failure even when no error code is
  // set.
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::Error;
  anzahl = static_cast<long>(st.Int(0));
  return 0;
}

// Works in two steps: the first statement checks that the client matches and fetches its name, the
// second counts the matching rows before it. With clients 10, 20 and 30 by number, client 10 is at
// position 0 ascending and 2 descending.
int MandantQuery::Position(PtBase* globalBase, unsigned long nr, long& position) const {
  position = -1;
  if (!globalBase) return PtErrCode::NotOpen;
  std::string bedingung;
  std::vector<Wert> werte;
  if (int rc = Auswahl(globalBase, bedingung, werte)) return rc;
  // The condition can be a bare chain of alternatives. Without the bracket, (a) OR (b) AND nr = ?
  // would tie the number to the last alternative only.
  const std::string und = bedingung.empty() ? " WHERE " : " WHERE (" + bedingung + ") AND ";
  PtString name;
  {
    PtStatement st(*globalBase, "SELECT name FROM mandant" + und + "nr = ?");
    BindeMandantWerte(st, werte);
    // The number's placeholder follows those of the condition, hence the index after the last
    // value.
    st.Bind(static_cast<int>(werte.size()) + 1, static_cast<long long>(nr));
    if (!st.Step()) return st.Error();  // 0 when it does not match
    name = st.Text(0);
  }
  // The rows before it in the order: a smaller number, or by name a
  // smaller name or the same name and a smaller number (reversed when
  // descending).
  const char* vor = m_sortierung.second ? ">" : "<";
  const std::string davor =
      m_sortierung.first ? std::string("(name COLLATE DEUTSCH ") + vor + " ? OR (name = ? AND nr " + vor + " ?))"
                         : std::string("nr ") + vor + " ?";
  PtStatement st(*globalBase, "SELECT count(*) FROM mandant" + und + davor);
  BindeMandantWerte(st, werte);
  int i = static_cast<int>(werte.size());
  if (m_sortierung.first) {
    // The name fills two placeholders, the comparison and the tie; the number then takes the next
    // one in either order.
    st.Bind(i + 1, name).Bind(i + 2, name);
    i += 2;
  }
  st.Bind(++i, static_cast<long long>(nr));
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::Error;
  position = static_cast<long>(st.Int(0));
  return 0;
}

int MandantQuery::Run(PtBase* globalBase, std::vector<unsigned long>& ids) const {
  ids.clear();
  std::vector<Zeile> zeilen;
  // The rows are empty after an error, so ids is too.
  const int rc = Run(globalBase, zeilen);
  for (const Zeile& z : zeilen) ids.push_back(z.id);
  return rc;
}
