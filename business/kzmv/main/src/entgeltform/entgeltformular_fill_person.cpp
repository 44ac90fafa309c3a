// The person blocks of a certificate: name (DBNA) and address (DBAN) of the
// employee from the payroll data, and their variants DBNAV and DBANV that
// read the values of the form's period.
#include <cstddef>

#include "bbase/zmvdata.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"

namespace {

struct PersonWert {
  int nFeldId;
  const char* sName;   // payroll value; null: the fixed text
  const char* sFest;
};

constexpr PersonWert kDBNA[] = {
    {1900, nullptr, "DBNA"}, {1910, "Name", nullptr},  {1920, "Vorname", nullptr}, {1930, "Vorsatz", nullptr},
    {1940, "Zusatz", nullptr}, {1950, "Titel", nullptr}, {1960, nullptr, " "},
};
constexpr PersonWert kDBAN[] = {
    {1970, nullptr, "DBAN"}, {1980, "Nation", nullptr},  {1990, "PLZ", nullptr}, {2000, "Ort", nullptr},
    {2010, "Strasse", nullptr}, {2020, nullptr, "         "}, {2030, "Anschriftzusatz", nullptr},
};
constexpr PersonWert kDBNAV[] = {
    {6340, nullptr, "DBNA"}, {6350, "Name", nullptr},  {6360, "Vorname", nullptr}, {6370, "Vorsatz", nullptr},
    {6380, "Zusatz", nullptr}, {6390, "Titel", nullptr}, {6400, nullptr, " "},
};
constexpr PersonWert kDBANV[] = {
    {6410, nullptr, "DBAN"}, {6420, "Nation", nullptr},  {6430, "PLZ", nullptr}, {6440, "Ort", nullptr},
    {6450, "Strasse", nullptr}, {6460, nullptr, "         "}, {6470, "Anschriftzusatz", nullptr},
};

// The entry of a field id in a block's table; null for an id the block
// does not fill.
template <size_t N>
const PersonWert* Finde(const PersonWert (&werte)[N], int nFeldId) {
  for (const auto& w : werte)
    if (w.nFeldId == nFeldId) return &w;
  return nullptr;
}

}  // namespace

// DBNA reads with the employee key, DBAN with the employee number when the
// employee chain is empty; the variants read the values of the form's period.
int EntgeltFormular::FillPerson(DUEVSatz* pFeld, const char* sName, const char* sFest, unsigned long nAN,
                                const PtDate& von, const PtDate& bis) {
  pFeld->Set(sName ? LohnText(ZMVData::eARBEITNEHMER, LookupANKey(nAN), sName, von, bis) : PtString(sFest));
  return 0;
}

int EntgeltFormular::FillDBNA(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld)) return -1;
  const unsigned long nKey = ANKey();
  if (nKey == 0) return -1;
  const PersonWert* w = Finde(kDBNA, pFeld->m_nFeldId);
  return w ? FillPerson(pFeld, w->sName, w->sFest, nKey, PtDate::Null(), PtDate::Null()) : 0;
}

int EntgeltFormular::FillDBAN(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld)) return -1;
  const unsigned long nAN = ANNummer();
  if (nAN == 0) return -1;
  const PersonWert* w = Finde(kDBAN, pFeld->m_nFeldId);
  return w ? FillPerson(pFeld, w->sName, w->sFest, nAN, PtDate::Null(), PtDate::Null()) : 0;
}

int EntgeltFormular::FillDBNAV(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld)) return -1;
  const unsigned long nKey = ANKey();
  if (nKey == 0) return -1;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  m_pFormular->GetPeriode(von, bis);
  const PersonWert* w = Finde(kDBNAV, pFeld->m_nFeldId);
  return w ? FillPerson(pFeld, w->sName, w->sFest, nKey, von, bis) : 0;
}

int EntgeltFormular::FillDBANV(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld)) return -1;
  const unsigned long nAN = ANNummer();
  if (nAN == 0) return -1;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  m_pFormular->GetPeriode(von, bis);
  const PersonWert* w = Finde(kDBANV, pFeld->m_nFeldId);
  return w ? FillPerson(pFeld, w->sName, w->sFest, nAN, von, bis) : 0;
}
