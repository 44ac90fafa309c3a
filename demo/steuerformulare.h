#pragma once
// The tax forms of the demo: Sabine Berger (client 1002, a person with an
// architect's office) has her income-tax return, her application for a
// wage-tax reduction, her church-tax declaration, the two notices of a
// bank account (private and business) and the questionnaire for the tax
// registration of her office, each prefilled from her master data when its
// window opens. The partnership Kaiser & Partner GbR (client 1003) has its
// two declarations of 2017 (forms 502 and 526).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hostdienst/datenordner.h"

class TMandant;

// Found, or made on the first run of the data folder (under the client
// lock); their numbers for the form window's link, the questionnaire last.
// Empty for a client without tax forms in the demo, without a module
// project, or in use.
std::vector<uint32_t> DemoSteuerformulare(TMandant* pMandant);

// The schema of the questionnaire's ELSTER document in the data folder.
inline constexpr const char* kElsterSchema = "elster/schemata/FsE_EUn_201601.xsd";

// The client's ELSTER transmission order as the form window's
// command stored it for the host's ELSTER service: its head, its
// attributes as a person reads them and its document filed in the data
// folder.
struct ElsterAuftragsbild {
  int64_t id = 0;
  std::string verfahren, auftraggeber, datum;
  int status = 0, jahr = 0;
  // Label and value of each attribute, by attribute number.
  std::vector<std::pair<std::string, std::string>> angaben;
  std::string datei;  // the document's file, empty when it was not written
  size_t bytes = 0;
  bool gueltig = false;  // the document passed the schema
  // The documents of orders no more (the new order replaced them), removed
  // as this one was filed.
  std::vector<std::string> entfernt;
};
// The client's newest open order of form 1001 (project 20, status 1, the
// one the command made last): printed (head and every attribute by number), its document filed as
// "elster/FsE_EUn-<client>-Auftrag<id>.xml" of the data folder and checked
// against the schema (installed from the built-in data folder when an
// older one lacks it). False (said) when there is no such order or it
// cannot be read; the picture's gueltig tells whether the document passed.
bool ZeigeElsterAuftrag(TMandant* pMandant, const std::vector<host::DatenordnerDatei>& eingebaut,
                        ElsterAuftragsbild& bild);
