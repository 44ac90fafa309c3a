#pragma once
// The stored forms of the certificates module, shown on the demo clients.
#include <cstdint>
#include <functional>
#include <vector>

#include "objdb/ptdate.h"
#include "trq/tobject.h"

class RQManager;
class TMandant;
class TZMVFormular;
class TZMVProject;

// Lists the demo user of the workstation with the payroll rights on every
// client (user administration on).
void RichteDemoBenutzerEin(RQManager& arbeitsplatz);
void ZeigeFormulare(RQManager& arbeitsplatz);
// The demo client's first employee (Schmidt, Anna) in slot 0 of a stored
// form that is in its update.
[[nodiscard]] int OrdneDemoArbeitnehmerZu(TZMVFormular& form);
// An employee (number, running number, names) in slot 0 of a stored form
// that is in its update.
[[nodiscard]] int OrdneArbeitnehmerZu(TZMVFormular& form, unsigned long nr, unsigned short lfd, const char* name,
                                      const char* vorname);
// A new stored form of the form id with its absence, written by fuelle in
// the unit of its creation (a form is there complete or not at all);
// another run numbering a form just now is waited for. Null, said on
// stdout, when it could not be made.
TRef<TZMVFormular> LegeDemoFormularAn(TZMVProject* pProjekt, unsigned long nFormularId, const char* fehlzeitArt,
                                      const PtDate& beginn, const PtDate& letzterTag,
                                      const std::function<int(TZMVFormular&)>& fuelle);
// The items and the period of the demo sick-pay certificate, as the form
// window saves them, into a stored form that is in its update.
[[nodiscard]] int SchreibeDemoKrankengeld(TZMVFormular& form);
// The first of the client's stored forms of a form id; empty when there is
// none.
TRef<TZMVFormular> FindeFormular(TZMVProject* pProjekt, unsigned long nFormularId);

// A demo form a run shows: its form id, whose it is (for the output), its
// absence and what fills it when it is made.
struct DemoVorlage {
  unsigned long nFormularId;
  const char* wer;
  const char* fehlzeitArt;
  PtDate beginn, letzterTag;
  std::function<int(TZMVFormular&)> fuelle;
};
// Each form of the client found, or made (runs started together on a new
// data folder make each once: under the client lock); their numbers for the
// form window's link, empty when the client has no module project or is in
// use.
std::vector<uint32_t> DemoFormulareDesMandanten(TMandant* pMandant, const std::vector<DemoVorlage>& vorlagen);
