#pragma once
class TMandant;

// Shows the message status of the client's demo stored form, as the form
// window shows it.
void ZeigeMeldestatus(TMandant* pMandant);
