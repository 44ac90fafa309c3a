// The catalogue of official error descriptions ("DSLW242", "DBAL040", ...):
// the error checks of the certificate blocks fill it in; until then no code
// has an entry and an error built from a code keeps an empty message.
#include "entgeltform/entgeltformulardaten.h"

void DUEVZMVError::GetFehlerbeschreibung(PtString /*sFehlerCode*/, PtString& /*sHinweis*/, PtString& /*sMeldung*/,
                                         eEntgeltErrorTyps& /*eTyp*/) {}

void DUEVZMVError::DeleteFehlerListe() {}
