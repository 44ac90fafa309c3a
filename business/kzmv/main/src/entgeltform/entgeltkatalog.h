#pragma once
// The field catalogue of the electronic income certificate (EEL): one row
// per registration of a record field. A certificate walks the rows of its
// procedure version in order and makes a field of every row that names its
// melde type and form type (or 0 / "None" for all of them). The order is
// part of the catalogue: fields are filled, checked and written in it, and
// the message record DSLW comes last because its block indicators ask which
// blocks the fields before them found.
#include <vector>

// One registration of the income-certificate field catalogue.
struct EntgeltKatalogZeile {
  int nMeldeTyp;             // eZMVMeldeTyp: 0 every certificate, 2 income certificates, 4 requests
  int nDatenbaustein;        // EntgeltFormular::eDATENBAUSTEIN
  const char* sFormTypen;    // "None" or the form-type names joined by ";" (e.g. "EntgKVGeld;EntgUV")
  const char* sFormFelder;   // "0", "n" or "n;m"; empty or "????" also mean no form item
  int nSeite;                // page
  int nFeldId;               // field id = order attribute number
  const char* sIdName;       // e.g. "ID_ENTG_HEAD_FORMKEY"
  const char* sBeschreibung; // caption, UTF-8, exactly as the certificate shows it
  int nZahl;                 // the ninth value (0 in every row)
  int nTyp;                  // eTYP
  int nFeldArt;              // eFELDART: 0 mandatory, 1 optional
  std::vector<int> vWeitere; // further form fields, in list order
};

// The rows registered for one EEL procedure version, in registration order:
// below 900 the old table, from 900 the current one, which from 901 also
// registers the rows added with that version. The rows live as long as the
// process.
std::vector<const EntgeltKatalogZeile*> GetEntgeltKatalog(long nVersion);
