// The host program's view of the employment-certificate catalogue: which
// blocks, with how many rows, a certificate of each form type carries. The
// certificate is built over a stored-form record that is never stored.
#include "arbeitsbescheinigung.h"

#include <iostream>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "formspeicher/zmvformular.h"
#include "formulare.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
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

// A demo employment certificate: the former employee it certifies and the
// items the form window saved for it.
struct DemoBescheinigung {
  DatUebTyp::eFORMULARE eTyp;
  unsigned long nAN;
  unsigned short nLfdNr;
  const char* sName;
  const char* sVorname;
  PtDate von, bis;
  std::vector<std::pair<unsigned, const char*>> eintraege;
};

const std::vector<DemoBescheinigung>& DemoBescheinigungen() {
  static const std::vector<DemoBescheinigung> kDemo = {
      {DatUebTyp::Arbbesch, 4, 1, "Becker", "Thomas", PtDate(1, 2, 2021), PtDate(28, 2, 2021),
       {{1111, "12150385S010"}, {1106, "Becker"}, {1105, "Thomas"}, {1107, "Lindenweg 3"}, {1108, "44137"},
        {1109, "Dortmund"}, {2911, "1"}, {4204, "Muster Metallbau GmbH"}, {4205, "Hafenstraße"},
        {4201, "Petra Lohmann"}, {4203, "0231 123456-12"}, {6250, "1111"}, {9222, "0"}, {6253, "Schlosser"},
        {6005, "1"}, {6300, "40"}, {3351, "01.02.2021"}, {3352, "28.02.2021"}, {3353, "W"}, {3354, "3.250,00"},
        {2176, "28.02.2021"}, {2115, "28.02.2021"}, {2175, "15.01.2021"}, {2910, "02.2021"}, {2177, "1"},
        {4177, "4"}, {2350, "per Post"}}},
      {DatUebTyp::ArbbeschDSEU, 5, 0, "Keller", "Sophie", PtDate(1, 3, 2021), PtDate(31, 3, 2021),
       {{1111, "12150385S010"}, {1106, "Keller"}, {1105, "Sophie"}, {2911, "1"}, {4204, "Muster Metallbau GmbH"},
        {4201, "Petra Lohmann"}, {4203, "0231 123456-12"}, {6250, "1111"}, {6253, "Bürokauffrau"}, {6300, "38,5"},
        {3351, "01.03.2021"}, {3352, "31.03.2021"}, {2115, "31.03.2021"}, {2175, "26.02.2021"}, {2178, "1"},
        {4178, "1"}}},
      {DatUebTyp::Nebeneinkbesch, 6, 0, "Wolf", "Markus", PtDate(1, 3, 2021), PtDate(31, 3, 2021),
       {{1111, "12150385S010"}, {1106, "Wolf"}, {1105, "Markus"}, {2911, "1"}, {4204, "Muster Metallbau GmbH"},
        {4201, "Petra Lohmann"}, {4203, "0231 123456-12"}, {6250, "1111"}, {6253, "Lagerhelfer"}, {3351, "01.03.2021"}, {3352, "31.03.2021"}, {3353, "450,00"}, {3359, "10"}, {3591, "N"}, {3592, "N"}, {3593, "N"}}}};
  return kDemo;
}

// The stored form of a demo certificate: found, or made and written as the
// form window saves it.
TRef<TZMVFormular> DemoFormular(TZMVProject* pProjekt, const DemoBescheinigung& demo) {
  const unsigned long nFormularId = static_cast<unsigned long>(demo.eTyp) * 100 + 21;
  TRef<TZMVFormular> pFormular = FindeFormular(pProjekt, nFormularId);
  if (pFormular) return pFormular;
  TRef<TZMVFormularSet> set;
  PtString alle;
  if (pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return pFormular;
  TZMVFormular* pNeu = nullptr;
  if (set->CreateFormular(pNeu, static_cast<long>(nFormularId), "", PtDate::Null(), PtDate::Null(), PtDate::Null(),
                          PtDate::Null()) != 0)
    return pFormular;
  pFormular.Reset(pNeu);
  if (pFormular->BeginUpdate() != 0) return TRef<TZMVFormular>();
  PtString sName(demo.sName), sVorname(demo.sVorname);
  PtDate von = demo.von, bis = demo.bis;
  int rc = pFormular->SetANNr(0, demo.nAN);
  if (rc == 0) rc = pFormular->SetANLfdNr(demo.nLfdNr, 0);
  if (rc == 0) rc = pFormular->SetName(sName);
  if (rc == 0) rc = pFormular->SetVorname(sVorname);
  if (rc == 0) rc = pFormular->SetPeriode(von, bis);
  for (const auto& [nItem, sWert] : demo.eintraege)
    if (rc == 0) rc = pFormular->SetID(nItem, PtString(sWert));
  if (rc == 0) rc = pFormular->CommitUpdate(0);
  if (rc != 0) {
    (void)pFormular->CommitUpdate(1);  // the update is taken back; nothing half-written stays
    return TRef<TZMVFormular>();
  }
  return pFormular;
}

}  // namespace

void ZeigeArbeitsbescheinigungFuellung(TMandant* pMandant) {
  TProject* pRoh = nullptr;
  if (!pMandant || pMandant->GetProject(20, 0, pRoh) != 0 || !pRoh) return;
  TRef<TProject> pProjekt(pRoh);
  auto* pZMVProjekt = dynamic_cast<TZMVProject*>(pProjekt.Get());
  if (!pZMVProjekt) return;
  for (const DemoBescheinigung& demo : DemoBescheinigungen()) {
    TRef<TZMVFormular> pFormular = DemoFormular(pZMVProjekt, demo);
    if (!pFormular) {
      std::cout << "  " << DatUebTyp::GetDatUebTyp(demo.eTyp) << ": kein gespeichertes Formular\n";
      continue;
    }
    EntgeltFormularDaten daten;
    BEAArbeitsbescheinigungFormular zert(pMandant, pFormular.Get(), &daten, demo.eTyp);
    zert.FillAll();
    std::cout << "  " << DatUebTyp::GetDatUebTyp(demo.eTyp) << " (" << static_cast<int>(demo.eTyp) << ") "
              << daten.m_Personal << ": Status " << daten.GetFehlerStatus() << ", " << daten.GetErrorCount()
              << " Fehler\n";
    std::cout << "    Meldesatz";
    for (const auto& pFeld : zert.GetFelder()) {
      const int nId = pFeld->m_nFeldId;
      if (nId == 1500 || nId == 1540 || nId == 1630 || nId == 8100 || nId == 84106)
        std::cout << " " << nId << "=\"" << pFeld->GetPtString() << "\"";
    }
    std::cout << "\n";
    for (const auto& pFehler : daten.GetFehlerListe())
      std::cout << "    Fehler: " << pFehler->m_sUeberschrift << " " << pFehler->m_sMeldung << "\n";
  }
}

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
