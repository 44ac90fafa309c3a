#pragma once
// What the steps share: the module's form windows opened through their
// links, their pages drawn, the stored forms named as a person reads them,
// the command bars printed, the list manager's reports.
#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "objdb/ptstringcset.h"
#include "rahmen32/rahmen32.h"

class CMDIChildWnd;
class CNMDIFrameWnd;
class Mandant;
class Seitenbuch;
class TMandant;
class TModulDll;
struct GespeichertesFormular;
struct Mandantenlauf;

// What a stored form is to a person: its name and number, the employee
// and the period ("MM.JJJJ" or "MM.JJJJ–MM.JJJJ").
std::string FormularText(const GespeichertesFormular& formular);
// The text of the client's stored form of the number; empty when it is not
// found.
std::string FormularTextVon(TMandant* mandant, uint32_t nummer);

// The name of a page of the stored form: "ZMV1105_1" of form 7 is
// "ZMV1105-7_1", so two forms of one type never share a page's file.
std::string Seitenname(const std::string& layout, uint32_t nummer);

// Draws the pages of an open form window (the first ones) into the HTML
// folder: the window shows each page through its page command, with the
// values and state colours the module gives its items. A read-only
// window's pages are named with "-lesen", so they do not take the place of
// an editable one's; zusatz ends each page's line of the index.
void ZeichneFormular(TMandant* mandant, uint32_t nummer, CFrameWnd* fenster, Seitenbuch& seiten, int anzahl = 10,
                     const std::string& zusatz = "");

// The window the module opens for a stored form through its link (its view
// a mask); null when it opened none (another workstation holds the form).
CFrameWnd* OeffneLink(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, uint32_t nummer);
// As OeffneLink, said on the output: "Formularfenster: <title>", or that it
// did not open.
CFrameWnd* OeffneFormular(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, uint32_t nummer);

// A stored form of the client opened through its link for a step of the
// walkthrough, the step named in the index after the form: its window,
// refreshed from the payroll when auffrischen (said as OeffneFormular), or
// null.
CFrameWnd* OeffneFuerSchritt(Mandantenlauf& lauf, uint32_t nummer, bool auffrischen);

// What the payroll's link asking certificates of an absence made: the new
// stored forms of the absence (fehlzeit, its id), by number, and the
// windows opened meanwhile, in the order opened.
struct Fehlzeitlink {
  std::vector<uint32_t> formulare;
  std::vector<CMDIChildWnd*> fenster;
};
// The payroll's link asking the certificates of an absence: its fields
// ("Name=Wert") and the absence's id, which it carries as "sID".
struct Fehlzeitanfrage {
  std::vector<const char*> felder;
  const char* fehlzeit;
};
// The link's parameters as the payroll sends them.
PtStringCSet Linkparameter(const Fehlzeitanfrage& anfrage);
// Elif Öztürk's care of her sick child from 28.01. to 03.02.2021 (absence
// 100003), which reaches into a second month: the walkthrough's step and
// the browser's link send it alike (kinderkrank.cpp).
const Fehlzeitanfrage& KinderkrankAnfrage();
// Sends the link to the module as the payroll does.
Fehlzeitlink FolgeFehlzeitlink(Mandantenlauf& lauf, const Fehlzeitanfrage& anfrage);

// The state of the module's command bar in the main frame, printed.
void ZeigeLeiste(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, const char* titel);
// A form window's own command bar as the window offers it: each control
// by its caption and state as the command is routed, a popup open with its
// commands; printed and drawn (into out, when given).
void ZeigeFensterleiste(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, CFrameWnd& fenster, std::ostream* out);

// The reports of the list manager ("listen" in the data folder), by the
// paths of their text files.
std::set<std::string> Listenberichte();

// The last row (from 1) of the mask's grid whose cells in the columns given
// hold the texts (rows of equal cells keep the order of their orders, the
// newest last); 0 when none does.
int FindeZeile(CNFormBase& seite, UINT grid, const std::vector<std::pair<size_t, PtString>>& werte);
