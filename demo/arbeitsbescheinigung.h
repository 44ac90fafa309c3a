#pragma once
#include <string>

#include "datenuebermittlung.h"

class TMandant;

// Shows the field catalogue of an employment certificate of each form type
// (2121, 2222, 2323) of the client: its rows by block, in catalogue order.
// Nothing is stored.
void ZeigeArbeitsbescheinigungKatalog(TMandant* pMandant);
// Fills and checks a demo employment certificate of each form type for the
// client's former employees (stored forms made on the first run) and shows
// its message record, status and errors.
void ZeigeArbeitsbescheinigungFuellung(TMandant* pMandant);
// Provides the demo employment certificates as the module's providing run
// does, with the client's lock held throughout: the stored forms found (or
// made), the job overview of the run, each stored form locked while its
// message order is made (form 2080, status 1), and the run's summary. The
// certificate of form type 2121 fills itself from the payroll: after the
// lock is given up the form window opens it, refreshes, saves and provides
// it (fenster). A certificate whose message exists is not provided again.
// Empty, or the failure for the run's result naming the certificates not
// provided.
[[nodiscard]] std::string StelleArbeitsbescheinigungenBereit(TMandant* pMandant, const Formularfenster& fenster);
// Asks the module's project to cancel the client's latest sent
// employment-certificate message and shows its answer.
void StorniereArbeitsbescheinigung(TMandant* pMandant);
