#pragma once
class TMandant;

// Shows a client's stored-form list as the framework's lists read it (the
// data source of the module's project, interface 59) and the certificate
// status of the first employee's sick leave.
void ZeigeFormularliste(TMandant* pMandant);
