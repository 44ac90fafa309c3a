#include "stammkern/stammkern.h"

#include <string>
#include <variant>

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

namespace {

// A name prefix as a LIKE pattern with "\\" as escape: the prefix's own
// wildcard characters are literal.
PtString LikePraefix(PtString text) {
  PtString muster;
  for (int i = 0; i < text.Len(); ++i) {
    const char c = text[i];
    if (c == '%' || c == '_' || c == '\\') muster += '\\';
    muster += c;
  }
  return muster + "%";
}

}  // namespace

int MandantQuery::Run(PtBase* globalBase, std::vector<Zeile>& zeilen) const {
  zeilen.clear();
  if (!globalBase) return PtErrCode::NotOpen;
  std::string sql = "SELECT id, nr, name FROM mandant";
  std::vector<std::variant<long long, PtString>> werte;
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
        const bool praefix = !b.wert.IsEmpty() && b.wert[b.wert.Len() - 1] == '*';
        const PtString rest = praefix ? b.wert.Left(b.wert.Len() - 1) : b.wert;
        if (b.op == kMindestens) {
          teil = "CAST(name AS TEXT) >= CAST(? AS TEXT) COLLATE NOCASE";
          werte.emplace_back(rest);
        } else if (b.op == kHoechstens) {
          teil = praefix ? "(CAST(name AS TEXT) <= CAST(? AS TEXT) COLLATE NOCASE OR name LIKE ? ESCAPE '\\')" : "CAST(name AS TEXT) <= CAST(? AS TEXT) COLLATE NOCASE";
          werte.emplace_back(rest);
          if (praefix) werte.emplace_back(LikePraefix(rest));
        } else if (praefix) {
          teil = "name LIKE ? ESCAPE '\\'";
          werte.emplace_back(LikePraefix(rest));
        } else {
          teil = "CAST(name AS TEXT) = CAST(? AS TEXT) COLLATE NOCASE";
          werte.emplace_back(rest);
        }
      }
      und += (und.empty() ? "" : " AND ") + teil;
    }
    oder += (oder.empty() ? "" : " OR ") + ("(" + und + ")");
  }
  if (!oder.empty()) sql += " WHERE " + oder;
  const char* richtung = m_sortierung.second ? " DESC" : "";
  sql += m_sortierung.first ? std::string(" ORDER BY CAST(name AS TEXT) COLLATE NOCASE") + richtung + ", nr" + richtung
                            : std::string(" ORDER BY nr") + richtung;
  PtStatement st(*globalBase, sql);
  int i = 0;
  for (const auto& w : werte) std::visit([&](const auto& v) { st.Bind(++i, v); }, w);
  while (st.Step())
    zeilen.push_back({static_cast<unsigned long>(st.Int(0)), static_cast<unsigned long>(st.Int(1)), st.Text(2)});
  if (st.Error() != 0) zeilen.clear();
  return st.Error();
}

int MandantQuery::Run(PtBase* globalBase, std::vector<unsigned long>& ids) const {
  ids.clear();
  std::vector<Zeile> zeilen;
  const int rc = Run(globalBase, zeilen);
  for (const Zeile& z : zeilen) ids.push_back(z.id);
  return rc;
}
