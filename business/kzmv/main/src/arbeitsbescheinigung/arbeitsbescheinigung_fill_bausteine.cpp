// The data blocks of an employment certificate whose rows no single form
// item holds: identifiers and fixed texts, the employer's postcode and town,
// and the coded answers of the termination blocks DBKE ("Arbbesch") and DBKU
// ("ArbbeschDSEU"), whose form pages offer each answer as tick boxes.
#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "bbase/sprintfclocale.h"
#include "bbase/zmvdata.h"
#include "meldungbase/meldungbase.h"
#include "vakit/ergebnis.h"

namespace {

constexpr const char* kArbbesch = "Arbbesch";
constexpr const char* kArbbeschDSEU = "ArbbeschDSEU";
constexpr const char* kNebeneinkbesch = "Nebeneinkbesch";

// A choice group: the row's start value, then the boxes in reading order;
// every ticked box sets its code, so the last ticked one wins.
struct Kreuz {
  unsigned nBox;
  const char* sCode;
};
struct Auswahl {
  int nFeldId;
  const char* sStart;
  Kreuz kreuze[7];
};

constexpr Auswahl kAuswahl[] = {
    // DBKE
    {7660, "N", {{2197, "J"}, {2916, "N"}, {2917, "Z"}}},
    {7750, "0", {{2177, "1"}, {2178, "4"}, {2179, "2"}, {2915, "3"}, {2913, "5"}, {2914, "6"}}},
    {7780, "N", {{2252, "J"}, {2253, "N"}, {2912, "U"}}},
    {7840, "N", {{2184, "J"}, {2185, "N"}, {2186, "E"}}},
    {7900, "0", {{4180, "1"}, {4181, "2"}, {4182, "3"}, {4183, "4"}, {4187, "5"}, {4188, "6"}, {4184, "7"}}},
    {7960, "N", {{4156, "J"}, {4157, "N"}, {4158, "U"}}},
    {7970, "", {{2950, "01"}, {2951, "02"}, {2952, "03"}, {2953, "04"}}},
    {7980, "N", {{4166, "J"}, {4167, "N"}, {2956, "U"}}},
    {8010, "N", {{4160, "J"}, {4161, "N"}, {2954, "U"}}},
    {8030, "N", {{4163, "J"}, {4164, "N"}, {2955, "U"}}},
    {8050, "N", {{4172, "J"}, {4173, "N"}, {2957, "U"}}},
    // DBKU
    {8705, "N", {{2197, "J"}, {2916, "N"}, {2917, "Z"}}},
    {8708, "0", {{2177, "1"}, {2178, "4"}, {2179, "2"}, {2915, "3"}, {2913, "5"}, {2914, "6"}}},
    {8710, "N", {{2252, "J"}, {2253, "N"}, {2912, "U"}}},
    {8712, "N", {{4156, "J"}, {4157, "N"}, {4158, "U"}}},
    {8713, "", {{2950, "01"}, {2951, "02"}, {2952, "03"}, {2953, "04"}}},
    {8714, "N", {{4166, "J"}, {4167, "N"}, {2956, "U"}}},
    {8716, "N", {{4160, "J"}, {4161, "N"}, {2954, "U"}}},
    {8718, "N", {{4163, "J"}, {4164, "N"}, {2955, "U"}}},
    {8720, "0", {{4172, "1"}, {4173, "2"}, {4174, "3"}, {4185, "4"}, {4186, "5"}, {4187, "6"}, {4188, "7"}}},
    {8725, "", {{4180, "1"}, {4181, "2"}, {4182, "3"}, {4183, "4"}, {4187, "5"}, {4188, "6"}, {4184, "7"}}}};

}  // namespace

void BEAArbeitsbescheinigungFormular::FillAuswahl(DUEVSatz* pFeld, const char* sFormTypen) {
  for (const Auswahl& a : kAuswahl) {
    if (a.nFeldId != pFeld->m_nFeldId) continue;
    pFeld->Set(a.sStart);
    for (const Kreuz& k : a.kreuze) {
      if (k.nBox == 0) break;
      PtString sBox;
      vakit::Verwirf(GetId(k.nBox, sBox, pFeld, sFormTypen), "without a row the box stays empty: not ticked");
      if (sBox == "1") pFeld->Set(k.sCode);
    }
    return;
  }
}

// The notice period: the number entered in the last filled of the boxes for
// days, weeks, months and years, and that unit ("1" to "4") in its unit row.
void BEAArbeitsbescheinigungFormular::FillKuendigungsfrist(DUEVSatz* pFeld, int nEinheitId, const char* sStart,
                                                           const char* sFormTypen) {
  pFeld->Set(sStart);
  DUEVSatz* pEinheit = Feld(nEinheitId);
  if (!pEinheit) return;
  if (nEinheitId == 7890) pEinheit->Set("0");
  static constexpr Kreuz kEinheiten[] = {{4176, "1"}, {4177, "2"}, {4178, "3"}, {4179, "4"}};
  for (const Kreuz& k : kEinheiten) {
    PtString sZahl;
    vakit::Verwirf(GetId(k.nBox, sZahl, pFeld, sFormTypen), "without a row the number stays empty: skipped");
    if (sZahl.IsEmpty()) continue;
    pEinheit->Set(k.sCode);
    pFeld->Set(sZahl);
  }
}

int BEAArbeitsbescheinigungFormular::FillDBAG(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld)) return -1;
  const auto nMandant = static_cast<unsigned long>(m_nMandantNr);
  switch (pFeld->m_nFeldId) {
    case 7000: pFeld->Set("DBAG"); break;
    case 7020: pFeld->Set("D  "); break;
    case 7030:
      pFeld->Set(Lohnwert(ZMVData::eMANDANT, nMandant, "PLZ", PtDate::Null(), PtDate::Null()).AsString());
      break;
    case 7040:
      pFeld->Set(Lohnwert(ZMVData::eMANDANT, nMandant, "Ort", PtDate::Null(), PtDate::Null()).AsString());
      break;
    default: break;
  }
  return 0;
}

int BEAArbeitsbescheinigungFormular::FillDBNA(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANKey() == 0) return -1;
  if (pFeld->m_nFeldId == 1900) pFeld->Set("DBNA");
  if (pFeld->m_nFeldId == 1960) pFeld->Set(" ");
  return 0;
}

int BEAArbeitsbescheinigungFormular::FillDBAN(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANNummer() == 0) return -1;
  if (pFeld->m_nFeldId == 1970) pFeld->Set("DBAN");
  if (pFeld->m_nFeldId == 2020) pFeld->Set("         ");
  return 0;
}

int BEAArbeitsbescheinigungFormular::FillDBNE(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld)) return -1;
  if (pFeld->m_nFeldId == 8300) pFeld->Set("DBNE");
  if (pFeld->m_nFeldId == 10160) {
    PtString sWert;
    vakit::Verwirf(GetId(3593, sWert, pFeld, kNebeneinkbesch), "without a row the value stays empty");
    pFeld->Set("");
    if (sWert == "J" || sWert == "j") pFeld->Set("1");
    if (sWert == "N" || sWert == "n") pFeld->Set("0");
  }
  return 0;
}

int BEAArbeitsbescheinigungFormular::FillDBKE(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANKey() == 0) return -1;
  switch (pFeld->m_nFeldId) {
    case 7630:
      pFeld->Set("DBKE");
      break;
    case 7790: {
      PtString sZustellung;
      vakit::Verwirf(GetId(2350, sZustellung, pFeld, kArbbesch), "without a row the delivery reads as unknown (0)");
      pFeld->Set(sZustellung == "persönlich" ? "1" : sZustellung == "per Post" ? "2" : "0");
      break;
    }
    case 7880:
      FillKuendigungsfrist(pFeld, 7890, "0", kArbbesch);
      break;
    default:
      FillAuswahl(pFeld, kArbbesch);
      break;
  }
  return 0;
}

int BEAArbeitsbescheinigungFormular::FillDBKU(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld) || ANKey() == 0) return -1;
  switch (pFeld->m_nFeldId) {
    case 8700:
      pFeld->Set("DBKU");
      break;
    case 8721:
      pFeld->Set(EntgeltFormular::PtDateToPtString(
          Lohnwert(ZMVData::eARBEITNEHMER, LohnKey(), "ElenaKuendigungUrlaubBis", m_dtVon, m_dtBis).AsDate()));
      break;
    case 8722: {
      // Always two decimals, with the comma of the form's amounts, so that
      // the record form in cents does not depend on how a double prints.
      const double dAbgeltung =
          Lohnwert(ZMVData::eARBEITNEHMER, LohnKey(), "ElenaKuendigungUrlaubsabgeltung", m_dtVon, m_dtBis)
              .AsDouble();
      PtString sBetrag = FormatCLocale("%.2f", dAbgeltung);
      const int nPunkt = sBetrag.Find('.');
      if (nPunkt >= 0) sBetrag.SetAt(nPunkt, ',');
      pFeld->Set(sBetrag);
      break;
    }
    case 8723:
      FillKuendigungsfrist(pFeld, 8724, "", kArbbeschDSEU);
      break;
    default:
      FillAuswahl(pFeld, kArbbeschDSEU);
      break;
  }
  return 0;
}
