#include "steuerformulare.h"

#include <filesystem>
#include <iostream>

#include "demohilfe.h"
#include "formulare.h"
#include "instkonf/instkonf.h"
#include "trq/rqxmlparser.h"
#include "formzmv/tzmvformular.h"
#include "trq/tmandant.h"

namespace {

// What Sabine Berger answered in her registration questionnaire beyond what
// the master data prefill: filing through ELSTER, her trade, the founding of
// the office, profit by receipts over expenses, her expected income and
// turnover, the payroll, and the debit mandate to follow.
constexpr std::pair<unsigned, const char*> kFragebogen[] = {
    {1020, "1"},          {1510, "Architekturbüro"}, {1520, "für Wohn- und Gewerbebauten"},
    {4010, "01.04.2010"}, {4310, "1"},               {4320, "01.04.2010"},
    {4250, "1"},          {5010, "1"},               {5140, "45.000"},
    {5160, "60.000"},     {5460, "1"},               {5510, "1"},
    {5550, "2"},          {5570, "1"},               {5580, "01.05.2010"},
    {5590, "1"},          {6080, "80.000"},          {6090, "120.000"},
    {6100, "1"},          {6130, "1"},               {7010, "1"},
    {8010, "1"},
};

}  // namespace

std::vector<uint32_t> DemoSteuerformulare(TMandant* pMandant) {
  if (pMandant && pMandant->GetMandantNr() == 1003) {
    // The partnership's two declarations of 2017; the 502 form shows the
    // first three partners of its shareholder register on page 4.
    const PtDate jahr(1, 1, 2017);
    return DemoFormulareDesMandanten(pMandant, {{50217ul, "Kaiser & Partner GbR", "", jahr, PtDate::Null(), {}},
                                                {52617ul, "Kaiser & Partner GbR", "", jahr, PtDate::Null(), {}}});
  }
  if (!pMandant || pMandant->GetMandantNr() != 1002) return {};
  // The tax year 2021; a tax form has no employee, absence or period of
  // its own.
  const PtDate jahr(1, 1, 2021);
  std::vector<DemoVorlage> vorlagen;
  for (unsigned long id : {51017ul, 51117ul, 51317ul, 51217ul, 51817ul})
    vorlagen.push_back({id, "Berger, Sabine", "", jahr, PtDate::Null(), {}});
  vorlagen.push_back({52817ul, "Berger, Sabine", "", jahr, PtDate::Null(), [](TZMVFormular& f) {
                        for (const auto& [id, wert] : kFragebogen)
                          if (int rc = f.SetID(id, PtString(wert)); rc != 0) return rc;
                        return 0;
                      }});
  return DemoFormulareDesMandanten(pMandant, vorlagen);
}

bool ZeigeElsterDokument(TMandant* pMandant, uint32_t nummer, const std::string& xml,
                         const std::vector<host::DatenordnerDatei>& eingebaut) {
  namespace fs = std::filesystem;
  const fs::path ordner = fs::path(InstKonfGetDataFolder()) / "elster";
  std::error_code ec;
  fs::create_directories(ordner, ec);
  const fs::path datei =
      ordner / ("FsE_EUn-" + std::to_string(pMandant ? pMandant->GetMandantNr() : 0) + "-" + std::to_string(nummer) + ".xml");
  if (!SchreibeDatei(datei, xml)) {
    std::cout << "  ELSTER-Dokument: nicht geschrieben (" << datei.string() << ")\n";
    return false;
  }
  std::cout << "  ELSTER-Dokument: " << datei.string() << " (" << xml.size() << " Bytes)\n";
  InstalliereDatei(kElsterSchema, eingebaut);
  std::vector<std::string> meldungen;
  const bool gueltig =
      rqxml::PruefeGegenSchema(xml, (fs::path(InstKonfGetDataFolder()) / kElsterSchema).string(), meldungen);
  std::cout << "  Schemaprüfung (" << kElsterSchema << "): " << (gueltig ? "gültig" : "ungültig") << "\n";
  for (const std::string& m : meldungen) std::cout << "    " << m << "\n";
  return gueltig;
}
