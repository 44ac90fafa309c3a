#pragma once
class TMandant;

// Shows the income certificates of a client: one built from a demo stored
// form with the catalogue of the procedure version in force, and one rebuilt
// from a stored message order.
void ZeigeEntgeltzertifikate(TMandant* pMandant);
