#include "statistics/zmvreportkopf.h"

#include <memory>

#include "stammkern/mandantenprojekt.h"
#include "stammkern/stammdaten.h"
#include "trq/tmandant.h"

namespace {

// The company's name lines and the address of its location: the street line,
// postcode and town, and the country. False when the client has no company
// record or it cannot be read.
bool LeseFirma(const Mandant* satz, trListKopfFussInfo& info) {
  TMandant* pMandant = nullptr;
  if (GetMandantZuSatz(satz, pMandant) != 0 || !pMandant) return false;
  TRef<TMandant> mandant(pMandant);
  std::unique_ptr<MandantStamm> stamm;
  std::unique_ptr<FirmenMandant> firma;
  if (MandantStamm::Lese(mandant->GetBase(), mandant->GetMandantNr(), stamm) != 0 ||
      stamm->GetFirmenMandant(firma) != 0)
    return false;
  info.m_sFirma[0] = firma->getName1();
  info.m_sFirma[1] = firma->getName2();
  std::unique_ptr<AdressName> name;
  if (firma->GetAdressName(name) != 0) return true;
  for (const Anschrift& a : name->GetAnschriften()) {
    if (a.art != kAnschriftStandort) continue;
    info.m_sAdresse[0] = a.strasse;
    info.m_sAdresse[1] = a.plz;
    if (!a.plz.IsEmpty() && !a.ort.IsEmpty()) info.m_sAdresse[1] += " ";
    info.m_sAdresse[1] += a.ort;
    info.m_sAdresse[2] = a.staat[0];
    break;
  }
  return true;
}

}  // namespace

void FuelleKopfFuss(trListKopfFussInfo& info, const Mandant* satz, const PtString& titel) {
  info = trListKopfFussInfo();
  info.m_sTitel[0] = titel;
  info.m_sSeite = "Seite";
  info.m_sBlatt = "Blatt";
  info.m_sFrei[1] = "  ";
  // A company that cannot be read leaves its lines empty; the report prints.
  trListKopfFussInfo firma;
  if (LeseFirma(satz, firma)) {
    for (int i = 0; i < 2; ++i) info.m_sFirma[i] = firma.m_sFirma[i];
    for (int i = 0; i < 3; ++i) info.m_sAdresse[i] = firma.m_sAdresse[i];
  }
}
