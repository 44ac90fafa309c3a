#pragma once
class TMandant;

// Shows the field catalogue of an employment certificate of each form type
// (2121, 2222, 2323) of the client: its rows by block, in catalogue order.
// Nothing is stored.
void ZeigeArbeitsbescheinigungKatalog(TMandant* pMandant);
