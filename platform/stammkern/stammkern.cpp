#include "stammkern/stammkern.h"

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
  if (!nr.IsNumber() || nr.Len() > 9) return PtErrCode::NotFound;
  return Finanzamt::Lese(globalBase, nr.ToLong(), out);
}

StammkernStDbTools* GetStammkernStDbTools() {
  static StammkernStDbTools tools;
  return &tools;
}

void MandantQuery::Setm_KurzBezeichnung(const PtString& kurz, int op) {
  m_gruppen.back().push_back({false, op, kurz});
}

void MandantQuery::Setm_Name(const PtString& name, int op) { m_gruppen.back().push_back({true, op, name}); }

void MandantQuery::Oder() {
  if (!m_gruppen.back().empty()) m_gruppen.emplace_back();
}

int MandantQuery::Run(PtBase* globalBase, std::vector<Zeile>& zeilen) const {
  zeilen.clear();
  if (!globalBase) return PtErrCode::NotOpen;
  std::string sql = "SELECT id, nr, name FROM mandant";
  std::vector<std::variant<long long, PtString>> werte;
  std::string fest;
  if (m_typ || !m_projekte.Projekte().empty()) {
    RQManager* platz = GetCurrentRQManager();
    if (platz && platz->GetGlobalBase() == globalBase)
      if (int rc = MandantKopie::Ergaenze(platz)) return rc;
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
  std::string oder;
  for (const auto& gruppe : m_gruppen) {
    if (gruppe.empty()) continue;
    std::string und;
    for (const Bedingung& b : gruppe) {
      std::string teil;
      if (!b.name) {
        if (b.op == kGleich) {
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
        const PtString rest = praefix ? b.wert.Left(b.wert.Len() - 1) : b.wert;
        if (b.op == kMindestens) {
          teil = "name >= ? COLLATE PTNOCASE";
          werte.emplace_back(rest);
        } else if (b.op == kHoechstens) {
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
  if (!fest.empty()) sql += " WHERE " + fest + (oder.empty() ? "" : " AND (" + oder + ")");
  else if (!oder.empty()) sql += " WHERE " + oder;
  const char* richtung = m_sortierung.second ? " DESC" : "";
  sql += m_sortierung.first ? std::string(" ORDER BY name COLLATE PTNOCASE") + richtung + ", nr" + richtung
                            : std::string(" ORDER BY nr") + richtung;
  PtStatement st(*globalBase, sql);
  int i = 0;
  for (const auto& w : werte) std::visit([&](const auto& v) { st.Bind(++i, v); }, w);
  while (st.Step())
    zeilen.push_back({static_cast<unsigned long>(st.Int(0)), static_cast<unsigned long>(st.Int(1)), st.Text(2)});
  if (st.Error() != 0) {
    zeilen.clear();
    return st.Error();
  }
  return 0;
}

int MandantQuery::Run(PtBase* globalBase, std::vector<unsigned long>& ids) const {
  ids.clear();
  std::vector<Zeile> zeilen;
  const int rc = Run(globalBase, zeilen);
  for (const Zeile& z : zeilen) ids.push_back(z.id);
  return rc;
}
