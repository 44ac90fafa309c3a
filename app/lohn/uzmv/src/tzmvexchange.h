#pragma once
// The module's handler of a client copy: after the generic copy it carries
// the stored forms the generic copy did not cover over to the destination
// client, re-keyed to the destination's pot.
#include <cstdint>

#include "datenkern/datenkern.h"

class TZMVExchange : public TExchangeHandler {
 public:
  TZMVExchange() : TExchangeHandler(nullptr) {}
  int EndExchange() override;
  int Prepare(TExchangeCopy* copy) override;
  uint32_t GetZielTopfId() const { return m_nZielTopfId; }

 private:
  uint32_t m_nZielTopfId = 0;
  TExchangeCopy* m_pCopy = nullptr;  // not owned
};
