#pragma once
// A step of the host's walkthrough of the module: what it does, and how it
// answers the dialogs the module opens while it is the active step.
//
// The session (Modulsitzung) answers every dialog by asking the active
// step, in this order:
//   1. Vorbereite: what the step sets in the dialog first (a month, a sort);
//   2. the dialog is printed and, where ZeichnetDialoge, drawn as a page;
//   3. Arbeite: the step works the open dialog as a clerk would; an answer
//      it returns is the dialog's, nothing else is asked;
//   4. the operator's answer file (where FragtAntwortdatei), else the
//      step's Vorgabe, else "Abbrechen";
//   5. Ergaenze: what the step adds to the answer taken (a row chosen with
//      an OK, a month typed) or notes of it.
// Every hook does nothing by default: a step answers only the dialogs it
// names, the others get the answer file's answer or are cancelled.
#include <optional>
#include <string>

#include "rahmen32/rahmen32.h"

class Mandant;
class Modulsitzung;
class RQManager;
class TMandant;
struct Demoformulare;

// The answer a step gives where the answer file says nothing, printed as
// "  Antwort (Vorgabe <wer>): <was>".
struct Antwortvorgabe {
  mfc::DialogAntwort antwort;
  std::string wer;  // "des Wegs", "der Aktualisierung", …
  std::string was;  // "Fortsetzen", "OK", …
};

// What a step of the walkthrough has for one client: the session, the
// workstation, the client (its project loaded in the module) and the forms
// the business part of the run made for it.
struct Mandantenlauf {
  Modulsitzung& sitzung;
  RQManager& arbeitsplatz;
  TMandant* mandant;
  Mandant& satz;
  const Demoformulare& formulare;
};

class Schritt {
 public:
  Schritt() = default;
  virtual ~Schritt() = default;
  Schritt(const Schritt&) = delete;
  Schritt& operator=(const Schritt&) = delete;

  // A step of the walkthrough (host/schritte/rundgang.h): its part for one
  // client; it is the active step meanwhile.
  virtual void FuehreAus(Mandantenlauf& /*lauf*/) {}

  // How the dialogs are answered while the step is active (see above).
  virtual void Vorbereite(const std::string& /*klasse*/, CDialog& /*dialog*/) {}
  virtual bool ZeichnetDialoge() const { return true; }
  virtual std::optional<mfc::DialogAntwort> Arbeite(const std::string& /*klasse*/, CDialog& /*dialog*/) {
    return std::nullopt;
  }
  virtual bool FragtAntwortdatei() const { return true; }
  virtual std::optional<Antwortvorgabe> Vorgabe(const std::string& /*klasse*/, CDialog& /*dialog*/) {
    return std::nullopt;
  }
  virtual void Ergaenze(const std::string& /*klasse*/, CDialog& /*dialog*/, mfc::DialogAntwort& /*antwort*/) {}
};
