#pragma once
// The stored forms of the certificates module, shown on the demo clients.
class RQManager;

void ZeigeFormulare(RQManager& arbeitsplatz);
