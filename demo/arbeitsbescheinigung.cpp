// The host program's view of the employment-certificate catalogue: which
// blocks, with how many rows, a certificate of each form type carries. The
// certificate is built over a stored-form record that is never stored.
#include "arbeitsbescheinigung.h"

#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"

namespace {

const char* BausteinName(int nBlock) {
  static const std::map<int, const char*> kNamen = {
      {0, "HEAD"},  {4, "DBNA"},  {5, "DBAN"},  {21, "DBSE"}, {34, "DSAB"}, {35, "DBAG"}, {36, "DBAB"},
      {38, "DBAZ"}, {39, "DBEN"}, {40, "DBHA"}, {41, "DBKE"}, {42, "DBFZ"}, {43, "DBNE"}, {44, "DBNB"},
      {45, "DBHN"}, {46, "DSNE"}, {47, "DBEZ"}, {48, "DBEE"}, {49, "DBKU"}, {50, "DSEU"}, {53, "DBSA"},
      {54, "DBSB"}};
  auto it = kNamen.find(nBlock);
  return it == kNamen.end() ? "?" : it->second;
}

}  // namespace

void ZeigeArbeitsbescheinigungKatalog(TMandant* pMandant) {
  TProject* pRoh = nullptr;
  if (!pMandant || pMandant->GetProject(20, 0, pRoh) != 0 || !pRoh) {
    std::cout << "  kein Projekt des Moduls\n";
    return;
  }
  TRef<TProject> pProjekt(pRoh);
  auto* pZMVProjekt = dynamic_cast<TZMVProject*>(pProjekt.Get());
  if (!pZMVProjekt) return;

  const DatUebTyp::eFORMULARE kTypen[] = {DatUebTyp::Arbbesch, DatUebTyp::ArbbeschDSEU, DatUebTyp::Nebeneinkbesch};
  for (DatUebTyp::eFORMULARE eTyp : kTypen) {
    auto pSatz = std::make_shared<ZmvFormular>(pMandant->GetBase());
    pSatz->m_ArbeitnehmerID = static_cast<unsigned long>(eTyp) * 100 + 21;  // the catalogue form id of 2021
    TRef<TZMVFormular> pFormular(new TZMVFormular(pSatz, pZMVProjekt->GetXMLDefinition()));
    EntgeltFormularDaten daten;
    BEAArbeitsbescheinigungFormular zert(pMandant, pFormular.Get(), &daten, eTyp);

    std::vector<int> vBloecke;
    std::map<int, int> anzahl;
    for (const auto& pFeld : zert.GetFelder()) {
      int nBlock = pFeld->m_eDatenbaustein;
      if (anzahl[nBlock]++ == 0) vBloecke.push_back(nBlock);
    }
    std::cout << "  " << DatUebTyp::GetDatUebTyp(eTyp) << " (" << static_cast<int>(eTyp) << ", "
              << daten.m_Name << "): " << zert.GetFelder().size() << " Felder\n    ";
    const char* sTrenner = "";
    for (int nBlock : vBloecke) {
      std::cout << sTrenner << BausteinName(nBlock) << " " << anzahl[nBlock];
      sTrenner = ", ";
    }
    std::cout << "\n";
  }
}
