// The checks of a certificate: value types, mandatory fields, groups,
// comparisons and the individual rules of the procedure. Built with the
// validation; until then no check reports an error.
#include "entgeltform/entgeltformular.h"

int EntgeltFormular::ValidateAll() { return 0; }

int EntgeltFormular::ValidateTyp(DUEVSatz* pFeld) { return pFeld ? 0 : -2; }

int EntgeltFormular::ValidateFeldArt(DUEVSatz* pFeld) { return pFeld ? 0 : -2; }

int EntgeltFormular::ValidateAbhaengigeFelder(DUEVSatz* /*pFeld*/) { return 0; }

int EntgeltFormular::ValidateBedingteFelder(DUEVSatz* /*pFeld*/, bool /*bZweiterDurchlauf*/) { return 0; }

int EntgeltFormular::ValidateIndividuel(DUEVSatz* pFeld) { return pFeld ? 0 : -2; }

void EntgeltFormular::Sum1741erTage(int& /*nTage*/) {}

int EntgeltFormular::ValidateBetrNr(PtString /*sBetrNr*/) { return 0; }

int EntgeltFormular::ValidateRVNr(PtString /*sRVNr*/) { return 0; }
