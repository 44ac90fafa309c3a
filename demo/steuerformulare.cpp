#include "steuerformulare.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "demohilfe.h"
#include "formulare.h"
#include "instkonf/instkonf.h"
#include "objdb/pterr.h"
#include "stammkern/mandantenprojekt.h"
#include "stammkern/mandantkopie.h"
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

// The transmission order's form, and its attributes as a person reads them.
constexpr int kElsterAuftragsformular = 1001;
const std::map<int, std::string> kElsterAngaben = {
    {1026, "Art des Fragebogens"},   {1030, "Absender"},          {1032, "Empfänger (F: Finanzamt)"},
    {1033, "Finanzamtsnummer"},      {1034, "Modul"},             {1035, "Modulversion"},
    {10007, "Kennung der Installation"}, {11008, "Straße des Absenders"}, {11009, "Postleitzahl des Absenders"},
    {11010, "Ort des Absenders"},    {11017, "Steuernummer"},     {11018, "Mandant"},
    {11024, "Telefon des Absenders"}, {11025, "Kanzleinummer"}};

// The client's year record of the module's project, which the link of the
// host's ELSTER order viewer names: made once, in one unit, so that runs
// started together make one.
void RichteJahresprojektEin(TMandant* pMandant, int jahr) {
  PtBase* base = pMandant->GetBase();
  std::unique_ptr<MandantenProjekt> projekt;
  int rc = MandantenProjekt::Finde(base, 20, projekt);  // also makes the tables
  if (rc == 0) return;
  PtStoreUnit einheit(base);
  if (rc == PtErrCode::NotFound && (rc = einheit.Begun()) == 0) {
    rc = MandantenProjekt::Finde(base, 20, projekt);
    if (rc == 0) return;
    if (rc == PtErrCode::NotFound) {
      projekt = std::make_unique<MandantenProjekt>(base, pMandant->GetMandantNr(), 20);
      const std::string text = std::to_string(jahr);
      if ((rc = projekt->Store()) == 0) {
        MandantenProjektVj vj(base, projekt->GetOid(), pMandant->GetMandantNr(), PtString("ZMV-" + text),
                              PtString("Bescheinigungen und Formulare " + text));
        if ((rc = vj.Store()) == 0 && (rc = einheit.Commit()) == 0) MandantKopie::Uebertrage(base);
      }
    }
  }
  if (rc != 0) std::cout << "  Jahresprojekt des Mandanten " << pMandant->GetMandantNr() << ": nicht angelegt (" << rc << ")\n";
}

// The file name of an order's document in the data folder's "elster".
std::string ElsterDokumentName(unsigned long mandantNr, int64_t auftrag) {
  return "FsE_EUn-" + std::to_string(mandantNr) + "-Auftrag" + std::to_string(auftrag) + ".xml";
}

// The documents of the client's orders that are no more (a new order
// replaced them) go once the newest is in place. The folder is listed before
// the orders are read: a document is filed only after its order was stored,
// so a listed document whose order is not read belongs to a removed order,
// even while another run files its own. A document left by a run that ended
// in between goes with the next filing. Answers the documents removed.
std::vector<std::string> EntferneErsetzteDokumente(TMandant* pMandant, const std::filesystem::path& ordner) {
  namespace fs = std::filesystem;
  const std::string anfang = "FsE_EUn-" + std::to_string(pMandant->GetMandantNr()) + "-Auftrag";
  std::map<int64_t, fs::path> dokumente;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= anfang.size() + 4 || name.compare(0, anfang.size(), anfang) != 0 ||
        name.compare(name.size() - 4, 4, ".xml") != 0)
      continue;
    const std::string nummer = name.substr(anfang.size(), name.size() - anfang.size() - 4);
    if (nummer.find_first_not_of("0123456789") != std::string::npos || nummer.size() > 18) continue;
    dokumente.emplace(std::stoll(nummer), it->path());
  }
  std::vector<std::string> entfernt;
  if (ec || dokumente.empty()) return entfernt;
  VerarbAuftragQuery query;
  query.SetProjekt(20);
  query.SetFormular(kElsterAuftragsformular);
  query.SetMandantNr(pMandant->GetMandantNr());
  std::vector<int64_t> auftraege;
  // Unread orders: nothing is known to be replaced.
  if (query.Run(pMandant->GetBase(), auftraege) != 0) return entfernt;
  for (int64_t a : auftraege) dokumente.erase(a);
  for (const auto& [auftrag, datei] : dokumente) {
    if (fs::remove(datei, ec)) {
      std::cout << "  ELSTER-Dokument des ersetzten Auftrags " << auftrag << " entfernt\n";
      entfernt.push_back(datei.string());
    } else if (ec) {
      std::cout << "  ELSTER-Dokument des ersetzten Auftrags " << auftrag << ": nicht entfernt (" << ec.message()
                << ")\n";
    }
  }
  return entfernt;
}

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
  // Her questionnaire of the catalogue year 2017 becomes an ELSTER order.
  RichteJahresprojektEin(pMandant, 2017);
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

bool ZeigeElsterAuftrag(TMandant* pMandant, const std::vector<host::DatenordnerDatei>& eingebaut,
                        ElsterAuftragsbild& bild) {
  namespace fs = std::filesystem;
  if (!pMandant) return false;
  VerarbAuftragQuery query;
  query.SetProjekt(20);
  query.SetFormular(kElsterAuftragsformular);
  query.SetMandantNr(pMandant->GetMandantNr());
  query.SetStatus(1);
  std::vector<std::unique_ptr<VerarbAuftrag>> auftraege;
  if (query.Lade(pMandant->GetBase(), auftraege) != 0) {
    std::cout << "  ELSTER-Auftrag: die Aufträge des Mandanten können nicht gelesen werden\n";
    return false;
  }
  if (auftraege.empty()) {
    std::cout << "  ELSTER-Auftrag: keiner gespeichert\n";
    return false;
  }
  // The newest: the command leaves one open order of a client and year.
  const VerarbAuftrag& a = *auftraege.back();
  bild = ElsterAuftragsbild();
  bild.id = a.GetOid();
  bild.verfahren = a.m_sName.Utf8();
  bild.auftraggeber = a.m_sGeber.Utf8();
  bild.datum = a.m_dtDatum.IsNull() ? std::string() : a.m_dtDatum.ToString().Utf8();
  bild.status = a.m_nStatus;
  bild.jahr = a.m_nJahr;
  std::cout << "  ELSTER-Auftrag " << bild.id << " „" << bild.verfahren << "“: Auftragsformular " << a.m_nFormular
            << ", Projekt " << a.m_nProjekt << ", Jahr " << bild.jahr << ", Status " << bild.status
            << ", Auftraggeber " << bild.auftraggeber << ", Auftragsdatum " << bild.datum << "\n";
  for (const auto& [id, wert] : a.Attribute()) {
    const auto name = kElsterAngaben.find(id);
    const std::string bezeichnung = name == kElsterAngaben.end() ? "Attribut " + std::to_string(id) : name->second;
    std::cout << "    " << id << " " << bezeichnung << ": " << wert << "\n";
    bild.angaben.emplace_back(bezeichnung, wert.Utf8());
  }
  std::optional<VerarbDaten> verarb;
  if (a.GetVerarb(verarb) != 0 || !verarb) {
    std::cout << "  ELSTER-Dokument des Auftrags: keines\n";
    return true;
  }
  const fs::path ordner = fs::path(InstKonfGetDataFolder()) / "elster";
  std::error_code ec;
  fs::create_directories(ordner, ec);
  const fs::path datei = ordner / ElsterDokumentName(pMandant->GetMandantNr(), bild.id);
  if (!SchreibeDatei(datei, verarb->dokument)) {
    std::cout << "  ELSTER-Dokument des Auftrags: nicht geschrieben (" << instkonf::ImDatenordner(datei.string())
              << ")\n";
    return true;
  }
  bild.entfernt = EntferneErsetzteDokumente(pMandant, ordner);
  bild.datei = datei.string();
  bild.bytes = verarb->dokument.size();
  std::cout << "  ELSTER-Dokument des Auftrags: " << instkonf::ImDatenordner(bild.datei) << " (" << bild.bytes
            << " Bytes)\n";
  InstalliereDatei(kElsterSchema, eingebaut);
  std::vector<std::string> meldungen;
  bild.gueltig = rqxml::PruefeGegenSchema(verarb->dokument, (fs::path(InstKonfGetDataFolder()) / kElsterSchema).string(),
                                          meldungen);
  std::cout << "  Schemaprüfung (" << kElsterSchema << "): " << (bild.gueltig ? "gültig" : "ungültig") << "\n";
  for (const std::string& m : meldungen) std::cout << "    " << m << "\n";
  return true;
}
