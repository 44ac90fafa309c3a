/*
 * Turns an account into its bank's two names, emptying both first so that every error return
 * leaves them empty.
 */
#include "stammkern/bankverbindung.h"

#include "stammkern/stammkern.h"

int TBankVerbindung::GetBankName(PtString& kurzname, PtString& name) const {
  kurzname = name = PtString();
  if (!m_pKonto) return PtErrCode::NotFound;
  std::unique_ptr<Kreditinstitut> bank;
  if (int rc = GetStammkernStDbTools()->GetBank(m_pBase, *m_pKonto, 1, bank)) return rc;
  bank->getNamen(name, kurzname);
  return 0;
}
