#pragma once
class TMandant;

// Checks three income certificates of the client's demo stored form whose
// file header VOSZ is set directly: a complete one, one with an empty
// mandatory item and one with a bad employer number, and shows the status
// and the error texts of each.
void ZeigeEntgeltpruefung(TMandant* pMandant);
