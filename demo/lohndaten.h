#pragma once
// The host program's look at the payroll through the business library: a
// demo employee's payroll values and absences read through ZMVData, the
// payroll contact person, and the client lock taken and given up.
class RQManager;
class TMandant;

void ZeigeLohndaten(RQManager& arbeitsplatz);

// Whether the client's payroll holds employees (the clients of the tax
// forms have none): 1 yes, 0 no, -1 when the payroll cannot be read.
[[nodiscard]] int HatArbeitnehmer(TMandant* pMandant);
