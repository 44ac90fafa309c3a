#pragma once
// The module's small services every folder uses: a client's project and
// its selection, the user's rights, the catalogue's years and forms, and
// the main window's status line where the module says what a command did.
#include <vector>

#include "objdb/ptstring.h"

class CStatusBar;
class TMandant;
class TWorkItemDictionaryItem20;
class TZMVFormular;
class TZMVProject;
struct ZMV_Projects;
class ZMVXMLDefinition;

// Whether the module's work-item dictionary grants the right it checks
// (false without one).
bool HatRecht(bool (TWorkItemDictionaryItem20::*pruefe)());

// The module's project of a client, with one reference for the caller.
TZMVProject* ProjektVon(TMandant* mandant);
// The client's project selection (payroll, tax) of the module's project;
// none without a project.
ZMV_Projects ProjektAuswahl(TZMVProject* projekt);
// Whether the client has the payroll project.
bool HatLohnProjekt(TMandant* mandant);
// The catalogue's years of the selection as a year list shows them: newest
// first, a year without a number last ("kein VJ").
std::vector<PtString> KatalogJahre(const ZMVXMLDefinition& katalog, const ZMV_Projects& auswahl);
// Whether the catalogue has a visible form of the category in the year (of
// any main category of the selection when it is empty).
bool HatFormulare(const ZMVXMLDefinition& katalog, const ZMV_Projects& auswahl, long jahr, const PtString& kategorie);
// The newest year whose catalogue has a visible form of the category (of
// any main category of the selection when it is empty); 0 when none has.
long NeuestesJahrMitFormularen(const ZMVXMLDefinition& katalog, const ZMV_Projects& auswahl,
                               const PtString& kategorie);
// Whether the user may create forms of a catalogue category: income
// certificates (9, 10) and employment certificates (12) need their create
// right, other forms none.
bool HatKategorieRecht(int kategorie);
// "Keine ausreichenden Rechte vorhanden.", shown at once.
void KeineRechte();
// The main window's status line (its first pane), where the module says in
// one line what a command did; null without a main window.
CStatusBar* HauptStatusleiste();
void ZeigeStatuszeile(const PtString& zeile);
// The status line after things were deleted, each named as "was": "<Einzahl>
// <was> gelöscht." for one, "<n> <Mehrzahl> gelöscht: <was>; <was>." for
// more; nothing for none.
void ZeigeGeloescht(const char* einzahl, const char* mehrzahl, const std::vector<PtString>& was);
// A stored form as a line names it: "„form name“ (Name, Vorname)", the
// names left out when the form has none.
PtString FormularImSatz(TZMVFormular& formular);
// Ends the message queue's collection and shows what a creation reported
// in it (a failed creation says why).
void ZeigeGesammelteMeldungen();
// The catalogue's category and name of a form id in the catalogue year,
// over the main categories of the client's project selection: 0, or -1
// when the form is not there.
[[nodiscard]] int SucheFormularImKatalog(long formularId, int katalogjahr, TMandant* mandant, PtString& kategorie, PtString& name);
