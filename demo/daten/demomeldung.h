#pragma once
// A complete income-certificate message order of a demo employee as the
// module provides one (form 2060, status 1): the header attributes the file
// orders read, the message record DSLW with the blocks DBNA and DBAN, and
// the file-level values (VOSZ, DSKO, NCSZ) that the certificate gives its
// file order. Tests use it where a message order is needed without running
// a certificate.
#include "trq/tauftrag.h"
#include "trq/tmonatjahr.h"

namespace host {

struct DemoMeldung {
  PtString sPersNr = "1";
  PtString sName = "Schmidt";
  PtString sVorname = "Anna";
  PtString sVersNr = "12150380S123";
  PtString sAbsender = "87654322";  // the demo client's company number
  PtString sAbsenderName = "Muster Metallbau GmbH";
  PtString sEmpfaenger = "12345678";  // company number of the receiving office
  PtString sEmpfaengerName = "Krankenkasse Demo";
  TMonatJahr monat{3, 2021};
  PtString sStorno = "N";  // 1730
  PtDateTime termin{15, 3, 2021, 10, 11, 12};
};

// Makes and stores the message order in the project's client; one reference
// for the caller, null when it cannot be stored.
TAuftrag* ErzeugeDemoMeldung(TProject* projekt, const DemoMeldung& werte = {});
// Writes the file-level values of such messages into a file order (not
// stored).
void SetzeDemoDateiwerte(TAuftrag* datei, const DemoMeldung& werte = {});

}  // namespace host
