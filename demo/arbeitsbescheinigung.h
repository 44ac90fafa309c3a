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
// Provides the demo employment certificates: the stored forms found (or
// made) under the client's lock; then, the lock given up, the form window
// opens each, refreshes it from the payroll, saves and provides it
// (fenster). A certificate whose message exists opens read-only and is not
// provided again. Empty, or the failure for the run's result naming the
// certificates not provided.
[[nodiscard]] std::string StelleArbeitsbescheinigungenBereit(TMandant* pMandant, const Formularfenster& fenster);
// Asks the module's project to cancel the client's latest sent
// employment-certificate message and shows its answer.
void StorniereArbeitsbescheinigung(TMandant* pMandant);
