#pragma once
#include <string>

class TMandant;

// Shows the message status of the client's demo stored form, as the form
// window shows it.
void ZeigeMeldestatus(TMandant* pMandant);
// Cancels the client's latest sent message that has no cancellation yet, as
// the host's message centre does, and shows the status of its stored form
// before and after. The cancellation message goes into the next
// transmission file. Answers what was done, for the run's summary (empty
// when nothing was cancelled).
[[nodiscard]] std::string StorniereGesendeteMeldung(TMandant* pMandant);
