/*
 * Releases and replaces the staff record whose one reference the contact person owns.
 */
#include "trq/tansprechpartner.h"

TAnsprechPartner::~TAnsprechPartner() {
  if (m_pMitarbeiter) m_pMitarbeiter->Forget();
}

void TAnsprechPartner::SetMitarbeiter(TMitarbeiter* mitarbeiter) {
  if (m_pMitarbeiter) m_pMitarbeiter->Forget();
  m_pMitarbeiter = mitarbeiter;
}
