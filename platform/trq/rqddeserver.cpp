/*
 * Passes each question to one source function shared by the whole process, along with the client
 * this server holds. AllerleiInit must have set a client and the host a source before GetData can
 * answer.
 */
#include "trq/rqddeserver.h"

#include "trq/tmandant.h"

namespace {
RQDDEServer::Quelle& SourceOfProcess() {
  static RQDDEServer::Quelle source;
  return source;
}
}  // namespace

AllerleiInitParam::~AllerleiInitParam() { SetMandant(nullptr); }

void AllerleiInitParam::SetMandant(TMandant* mandant) {
  // Remember comes before Forget: setting the client already held must not drop its last reference
  // in between.
  if (mandant) mandant->Remember();
  if (m_pMandant) m_pMandant->Forget();
  m_pMandant = mandant;
}

RQDDEServer::~RQDDEServer() {
  if (m_pMandant) m_pMandant->Forget();
}

int RQDDEServer::AllerleiInit(AllerleiInitParam& param) {
  TMandant* mandant = param.GetMandant();
  if (mandant) mandant->Remember();
  if (m_pMandant) m_pMandant->Forget();
  m_pMandant = mandant;
  return m_pMandant ? 0 : -1;
}

int RQDDEServer::GetData(PtString name, StrmFmt& out) {
  const Quelle& source = SourceOfProcess();
  if (!source || !m_pMandant) return -1;
  return source(m_pMandant, name, out);
}

RQDDEServer::Quelle RQDDEServer::SetQuelle(Quelle quelle) {
  Quelle previous = std::move(SourceOfProcess());
  SourceOfProcess() = std::move(quelle);
  return previous;
}
