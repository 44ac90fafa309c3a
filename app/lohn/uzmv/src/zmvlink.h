#pragma once
// Links to the module: the parameters of a link ("key=value" texts) and
// the link workers that open or print a stored form; the certificates of
// an absence are made by dialogs/zmvfehlzeitbescheinigung.h.
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "objdb/ptstringcset.h"

class Mandant;
class TMandant;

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

// Opening and printing a stored form tell the person themselves what failed.
void OeffneGespeichertesFormular(Mandant* satz, long nummer);
void DruckeAusgelagertesFormular(TMandant* mandant, const PtString& referenz);
