#pragma once
// The stored forms of the certificates module, shown on the demo clients.
#include "trq/tobject.h"

class RQManager;
class TZMVFormular;
class TZMVProject;

// Lists the demo user of the workstation with the payroll rights on every
// client (user administration on).
void RichteDemoBenutzerEin(RQManager& arbeitsplatz);
void ZeigeFormulare(RQManager& arbeitsplatz);
// The demo client's first employee (Schmidt, Anna) in slot 0 of a stored
// form that is in its update.
[[nodiscard]] int OrdneDemoArbeitnehmerZu(TZMVFormular& form);
// The items and the period of the demo sick-pay certificate, as the form
// window saves them, into a stored form that is in its update.
[[nodiscard]] int SchreibeDemoKrankengeld(TZMVFormular& form);
// The first of the client's stored forms of a form id; empty when there is
// none.
TRef<TZMVFormular> FindeFormular(TZMVProject* pProjekt, unsigned long nFormularId);
