#pragma once
// Links to the module: the parameters of a link ("key=value" texts), the
// split of an absence into the months of its certificates, the form id a
// link asks for, and the link workers.
#include <string>
#include <vector>

#include "objdb/ptstring.h"

#include "objdb/ptdate.h"
#include "objdb/ptstringcset.h"

class CStatusBar;
class Mandant;
class TZMVFormular;
class TMandant;
class TZMVProject;
struct ZMV_Projects;
class ZMVXMLDefinition;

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
// A path relative to the folder when it lies in it ("." for the folder
// itself); else, and for a relative or empty path, the path as it is.
PtString PfadIn(const std::string& ordner, const PtString& pfad);
// A list filed by the list manager as a line names it: its number and its
// text and PDF, relative to the data folder ("Liste 0003 (listen/0003.txt,
// listen/0003.pdf)").
PtString ListeImDatenordner(const std::string& ablage);
// Ends the message queue's collection and shows what a creation reported
// in it (a failed creation says why).
void ZeigeGesammelteMeldungen();

// What a link says.
struct LinkDaten {
  // The stored forms to open ("TopfId" before the first "Action"), in order.
  std::vector<long> topfIds;
  bool mitAktion = false;
  PtString aktion, formNr, name, vorname, sID;
  PtDate beschMonat = PtDate::Null(), lArbTag = PtDate::Null(), fehlzBeginn = PtDate::Null(),
         fehlzEnde = PtDate::Null(), abrMonat = PtDate::Null();
  int perNr = 0, lfdNr = 0;
};
LinkDaten LeseLink(const PtStringCSet& parameter);

// One certificate run of an absence: its period and the month settings the
// certificate form reads while it is made.
struct FehlzeitTeil {
  PtDate beginn, ende;
  int anzMonate = 1;
};
struct FehlzeitAufteilung {
  bool einstellungen = false;  // the month settings are set for the runs
  bool zweigeteilt = false;
  PtString vonBisErsterMonat, vonBisZweiterMonat;
  std::vector<FehlzeitTeil> teile;
};
// Whether an absence runs into another month (or year): the certificates of
// the forms 1202 and 1223 then cover one month each.
bool FehlzeitUeberZweiMonate(const PtDate& beginn, const PtDate& ende);
// Forms 1202 and 1223 certify an absence per month: one that runs into
// another month (or year) is split at the end of its first month.
FehlzeitAufteilung TeileFehlzeit(const PtString& formNr, const PtDate& beginn, const PtDate& ende);

// The catalogue form id of a link's form number; sonderdatum tells whether
// the month of employment becomes the special date (forms 1202 and 1223 of
// the procedure versions 700 to 799 are the form 1215).
long LinkFormularId(const PtString& formNr, int katalogjahr, unsigned long eelVersion, bool& sonderdatum);

[[nodiscard]] bool ErstelleEntgeltbescheinigungAusFehlzeit(Mandant* satz, const PtString& formNr, const PtDate& beschMonat,
                                             const PtDate& lArbTag, const PtDate& fehlzBeginn, int perNr, int lfdNr,
                                             const PtString& name, const PtString& vorname, const PtString& referenz,
                                             const PtDate& abrMonat, const PtDate& fehlzEnde);
// The certificates of one absence, split as TeileFehlzeit says, each made
// only after the one before it was; ZMVFunc's month settings come back as
// they were. Whether every certificate was made.
[[nodiscard]] bool ErstelleEntgeltbescheinigungenAusFehlzeit(Mandant* satz, const PtString& formNr,
                                                             const PtDate& beschMonat, const PtDate& lArbTag,
                                                             const PtDate& fehlzBeginn, int perNr, int lfdNr,
                                                             const PtString& name, const PtString& vorname,
                                                             const PtString& referenz, const PtDate& abrMonat,
                                                             const PtDate& fehlzEnde);
[[nodiscard]] int SucheFormularImKatalog(long formularId, int katalogjahr, TMandant* mandant, PtString& kategorie, PtString& name);
// Opening and printing a stored form tell the person themselves what failed.
void OeffneGespeichertesFormular(Mandant* satz, long nummer);
void DruckeAusgelagertesFormular(TMandant* mandant, const PtString& referenz);
