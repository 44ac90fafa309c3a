#pragma once
// TBankVerbindung: the framework's view of one bank account of a client,
// with the bank's names from the global database.
#include <memory>

#include "stammkern/stammdaten.h"

class TBankVerbindung {
 public:
  // typ 0: an account of the client's own records.
  TBankVerbindung(std::shared_ptr<BankKonto> konto, PtBase* mandantBase, int typ = 0)
      : m_pKonto(std::move(konto)), m_pBase(mandantBase), m_nTyp(typ) {}
  const std::shared_ptr<BankKonto>& GetBankKonto() const { return m_pKonto; }
  int GetTyp() const { return m_nTyp; }
  // The bank's short name and name: 0, PtErrCode::NotFound when the account
  // has no bank (both empty), or an error code.
  int GetBankName(PtString& kurzname, PtString& name) const;

 private:
  std::shared_ptr<BankKonto> m_pKonto;
  PtBase* m_pBase;
  int m_nTyp;
};
