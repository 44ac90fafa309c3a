#pragma once
// The host program's look at the payroll through the business library: a
// demo employee's payroll values and absences read through ZMVData, the
// payroll contact person, and the client lock taken and given up.
class RQManager;

void ZeigeLohndaten(RQManager& arbeitsplatz);
