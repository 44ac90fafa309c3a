#pragma once
class TMandant;

// Provides the demo income certificate of a client as a message order (once;
// a later run finds the order again) and shows the order and the records of
// its message.
void ZeigeMeldeauftrag(TMandant* pMandant);
