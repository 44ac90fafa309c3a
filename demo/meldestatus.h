#pragma once
#include <functional>
#include <string>

class TAuftrag;
class TMandant;

// Shows the message status of the client's demo stored form, as the form
// window shows it.
void ZeigeMeldestatus(TMandant* pMandant);
// How a cancellation is made: given the sent message and the file order
// that holds it (none when it is not found).
using Stornierung = std::function<void(TAuftrag* meldung, TAuftrag* datei)>;
// Cancels the client's latest sent message that has no cancellation yet
// (through storniere, else as the host's message centre does) and shows
// the status of its stored form before and after. The cancellation message
// goes into the next transmission file. Answers what was done, for the
// run's summary (empty when nothing was cancelled).
[[nodiscard]] std::string StorniereGesendeteMeldung(TMandant* pMandant, const Stornierung& storniere = {});
