#pragma once
// The steps of the host's run through the module, one file each in
// host/schritte/ (doc/run.md, "Adding a step to the run"):
// - the walkthrough (rundgang.h): for each client the registered steps in
//   their order, the client's project loaded;
// - the steps the business part of the run (main.cpp) takes at its
//   points: the road's providing, the cancellation, the survey, the check
//   of every stored form, the deletion of a file, declared here.
// Each is a Schritt (schritt.h) with its own answers to the dialogs it
// opens.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datenuebermittlung.h"
#include "objdb/ptstring.h"

class Modulsitzung;
class RQManager;
class TAuftrag;
class TMandant;

// What the business part of the run made for one client, for the
// walkthrough's steps.
struct Demoformulare {
  // The sick-pay certificate the road made in this run (0: none): the
  // walkthrough opens only this one, the newest of the client may be
  // another run's, which that run is about to provide.
  uint32_t eigenes = 0;
  // The forms with exclusive check boxes: each refreshed, its first pair's
  // box ticked and then the partner, page 1 drawn.
  std::vector<uint32_t> paare;
  // The certificate of the accident insurance (0: none): refreshed, its
  // overtime table chosen, every page drawn.
  uint32_t uv = 0;
  // The forms that fill themselves from the payroll: each refreshed, every
  // page drawn.
  std::vector<uint32_t> aufgefrischt;
  // The tax forms of a client without staff: each refreshed and drawn, a
  // bank notice's account chosen, a questionnaire's ELSTER order made, the
  // partnership's forms printed.
  std::optional<std::vector<uint32_t>> steuer;
  // Whether the client has staff: the payroll's steps (the providing run,
  // the message centre, the payroll's link, the proposals) run for it.
  bool lohn = true;
};
using Laufplan = std::map<unsigned long, Demoformulare>;

// The walkthrough: for each client its project loaded, the menu and work
// items listed, then every registered step (rundgang.h) in order. 0, else
// 1 (a project that did not load; the reason is printed).
int FuehreRundgangAus(Modulsitzung& sitzung, RQManager& arbeitsplatz, const Laufplan& plan);

// The road in the form window (bereitstellen.cpp): opens the client's
// stored form (its number in the pot) editable, refreshes it from the
// payroll, saves it, draws its first pages (seiten) and provides it. Its
// dialogs ask the operator's answers first; where the file says nothing
// the road continues and gives the current month. Abgebrochen when the
// operator cancelled one of them. A form provided before (or held by
// another run) opens read-only: its pages are drawn, nothing else is done,
// NurLesen. With zuordnen the window's employee-and-period command runs
// before providing: its choice dialog is drawn and answered.
Fensterergebnis StelleImFensterBereit(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant,
                                      uint32_t nummer, int seiten = 1, bool zuordnen = false);

// Cancels a sent message through the module's message centre
// (meldecenter.cpp): its submitted page on the month of the file, the file
// and the message chosen, button 10481, the month question answered with
// the message's month unless the answer file says otherwise; then draws the
// page of provided messages the window switches to.
void StorniereImMeldecenter(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant, TAuftrag* meldung,
                            TAuftrag* datei);
// Deletes a written file order through the submitted page (command 11933;
// the confirmation "DeleteMeldedatDlg" answered from the answer file, else
// cancelled); what the page told is printed. (meldecenter.cpp)
void LoescheDateiImMeldecenter(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant, TAuftrag* datei);

// A form that computes itself from the payroll, the earnings survey
// (erhebung.cpp): opened through its link, refreshed (its period dialog
// answered as a refresh), saved; its company and period choice (61021)
// drawn with the survey master-data dialog it opens, and answered with the
// form's own client and quarter unless the answer file says otherwise (the
// form is refreshed again); every page drawn; the master-data summary of
// the survey orders (61022) drawn, cancelled unless the answer file says
// otherwise; closed. Bearbeitet when it was refreshed; NurLesen when it
// opens read-only (another run holds it, or its order was made): its pages
// are drawn, nothing else is done. A protocol the refresh files in the list
// manager is named on the output and taken into the run's reports.
Fensterergebnis FrischeErhebungAuf(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant,
                                   uint32_t nummer);
// The eSTATISTIK.core protocol of the client's survey order (its id) filed
// in the list manager through the module, named on the output and taken
// into the run's reports; false (said) when it was not filed.
// (erhebung.cpp)
bool LegeEStatProtokollAb(Modulsitzung& sitzung, TMandant* mandant, int64_t auftragId);
// Sends the client's earnings-survey order of the demo quarter through the
// module's order dialog (command 61022) as a user does, after the account
// kept in the options dialog (command 61023; the demo password typed when
// none is stored, the pages drawn): the open page filtered by the demo
// year, the order chosen and sent, its check protocol fetched, the closed
// page shown with it, its protocol and its transmission data printed into
// the list manager; each page is drawn. False (said) when the order does
// not end with its protocol fetched. (erhebungsauftrag.cpp)
bool SendeErhebungsauftrag(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant, const PtString& jahr,
                           const PtString& zeitraum);

// Every stored form of every client (the catalogue's forms, not the
// dialogs' stored settings) opened through its link in its window, one
// line each: "Formular <n> „<name>“: Formularfenster: <title>", with
// " (nur lesen)" for one provided before. A certificate still open to
// providing (its window offers the command) is refreshed and put through
// the providing's checks in its window; the question whether to provide is
// answered "Abbrechen" (the run's files are written by then), and the line
// ends with " – Prüfung ohne Fehler" or " – Prüfung: <what the check
// found>". Closed without a change. (pruefung.cpp)
struct Formularpruefung {
  std::vector<std::string> vNichtGeoeffnet;  // a form that did not open or lacks a layout, one line each
  std::vector<std::string> vGeprueft;        // the certificates checked, "Mandant <n> Formular <n>"
  std::vector<std::string> vFehlerhaft;      // those of them whose check found faults
};
Formularpruefung PruefeJedesFormular(Modulsitzung& sitzung, RQManager& arbeitsplatz);
