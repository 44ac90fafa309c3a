#include "stammkern/stammkern.h"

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

int MandantQuery::Run(PtBase* globalBase, std::vector<unsigned long>& ids) const {
  ids.clear();
  if (!globalBase) return PtErrCode::NotOpen;
  PtStatement st(*globalBase, m_bKurz ? "SELECT id FROM mandant WHERE CAST(nr AS TEXT) = CAST(? AS TEXT) ORDER BY nr"
                                      : "SELECT id FROM mandant ORDER BY nr");
  if (m_bKurz) st.Bind(1, m_kurz);
  while (st.Step()) ids.push_back(static_cast<unsigned long>(st.Int(0)));
  return st.Error();
}
