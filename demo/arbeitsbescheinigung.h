#pragma once
class TMandant;

// Shows the field catalogue of an employment certificate of each form type
// (2121, 2222, 2323) of the client: its rows by block, in catalogue order.
// Nothing is stored.
void ZeigeArbeitsbescheinigungKatalog(TMandant* pMandant);
// Fills and checks a demo employment certificate of each form type for the
// client's former employees (stored forms made on the first run) and shows
// its message record, status and errors.
void ZeigeArbeitsbescheinigungFuellung(TMandant* pMandant);
