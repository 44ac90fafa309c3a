#pragma once
class TMandant;

// Makes a new stored income certificate of the demo employee, provides it
// and has the host's message centre write its transmission file; prints the
// path of the file.
void UebermittleEntgeltbescheinigung(TMandant* pMandant);
