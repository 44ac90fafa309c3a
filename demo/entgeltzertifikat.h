#pragma once
class TAuftrag;
class TMandant;
class TZMVFormular;
class TZMVProject;

// Shows the income certificate of a client built from a demo stored form
// with the catalogue of the procedure version in force.
void ZeigeEntgeltzertifikate(TMandant* pMandant);
// The demo stored form of the client (form 110121 of the first employee),
// found among the client's stored forms or made once; one reference for the
// caller, null when it cannot be had.
TZMVFormular* DemoFormular(TZMVProject* pProjekt, bool& bNeu);
// Shows the income certificate rebuilt from a message order and the stored
// form it leads back to.
void ZeigeZertifikatAusMeldung(TMandant* pMandant, TZMVProject* pProjekt, TAuftrag* pMeldung, bool bNeu);
