#include "zmventgelt/zmventgelt.h"

#include "trq/tmandant.h"

ZMVEntgelt::ZMVEntgelt() {
  if (RQManager* pManager = RQManager::GetCurrentRQManager()) m_pDatenbank = pManager->GetBase();
}

ZMVEntgelt::~ZMVEntgelt() = default;

void ZMVEntgelt::SetzeFeldwerteFix(const PtString& sGrund, int nFeld, PtString& sWert, int /*nUnbenutzt*/,
                                   const PtString& sVergleich) {
  if (sGrund == "41" && nFeld == 1700) {
    sWert = "N";
  } else if (nFeld == 2210 && sWert == "1") {
    sWert = "2";
  } else if (nFeld == 2320 && sWert == sVergleich) {
    sWert.Empty();
  } else if (nFeld == 2330 && sWert == sVergleich) {
    sWert.Empty();
  }
}

int ZMVEntgelt::CreateAuftrag(TMandant*, EntgeltFormular*, TAuftrag*&, const TMonatJahr&) { return -1; }

int ZMVEntgelt::ErzeugeID(PtObject*, PtString& sGlobalRef) {
  sGlobalRef.Empty();
  return -1;
}

bool ZMVEntgelt::ExistFormular(unsigned long, const PtString&, unsigned long) { return false; }

void ZMVEntgelt::GetFormularStatus(TZMVFormular*, PtDateTime&, PtString& sText, ZMVFunc::FormularStatus& eStatus) {
  sText = "Elektronische Meldung wurde noch nicht bereitgestellt!";
  eStatus = ZMVFunc::eNichtErstellt;
}

bool ZMVEntgelt::IsMeldungOderStornoErstellt(TZMVFormular*, bool& bBereitgestellt) {
  bBereitgestellt = false;
  return false;
}

int ZMVEntgelt::GetStornoMeldung(TAuftrag*, TAuftrag*&) { return -1; }

int ZMVEntgelt::GetOrginalMeldung(TAuftrag*, TAuftrag*&) { return -1; }

int ZMVEntgelt::CreateDatei(TAuftrag*&, TAuftrag*) { return -1; }

int ZMVEntgelt::GetDateien(TAuftraege*&, PtDateTime&, int) { return -1; }

long ZMVEntgelt::GetDatei(TAuftrag* pMeldung, TAuftrag*& pDatei) {
  if (!pMeldung) return -1;
  pDatei = nullptr;
  return 0;
}

int ZMVEntgelt::WriteDatei(TAuftrag*, TMonatJahr&, bool, bool, bool) { return -1; }

int ZMVEntgelt::WriteDateien(TAuftraege*) { return 0; }

int ZMVEntgelt::KorrigiereDateiNr(TAuftrag*) { return -1; }
