#pragma once
// The stored forms of the certificates module, shown on the demo clients.
class RQManager;

// Lists the demo user of the workstation with the payroll rights on every
// client (user administration on).
void RichteDemoBenutzerEin(RQManager& arbeitsplatz);
void ZeigeFormulare(RQManager& arbeitsplatz);
