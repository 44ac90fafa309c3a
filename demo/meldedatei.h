#pragma once
// The client's written transmission files as the run reports on them: the
// newest written income-certificate file order and the running number its
// receiver's next file gets.
class TAuftrag;
class TMandant;

// The newest written income-certificate file order of the client (one
// reference for the caller), or null.
[[nodiscard]] TAuftrag* NeuesteMeldedatei(TMandant* pMandant);
// The running number the next file to the file order's receiver gets, as
// the client's payroll data keeps it (0 when none is kept).
long Dateizaehler(TMandant* pMandant, TAuftrag* pDatei);
