// Kinds of notice, reason keys and titles of the forms of the module.
#include "entgeltform/entgeltformular.h"
#include "trq/tvariant.h"

namespace {

struct Meldung {
  int nFormTyp;
  eZMVMeldeTyp eMeldeTyp;
  int nSchluessel;    // reason key as written into the records; 0 none
  const char* sGrund; // title of the notice
};

constexpr Meldung kMeldungen[] = {
    {0, eMeldeAllgemein, 0, "None"},
    {46, eMeldeVerdiensterhebung, 0, "Vierteljährliche Verdiensterhebung"},
    {1101, eMeldeEntgelt, 1, "Entgeltbescheinigung KV bei Krankengeld"},
    {1104, eMeldeEntgelt, 4, "Entgeltbescheinigung KV bei Versorgungskrankengeld"},
    {1121, eMeldeEntgelt, 21, "Entgeltbescheinigung UV bei Verletztengeld"},
    {1122, eMeldeEntgelt, 22, "Entgeltbescheinigung UV bei Übergangsgeld"},
    {1151, eMeldeEntgelt, 0, ""},
    {1199, eMeldeEntgelt, 0, ""},
    {1202, eMeldeEntgelt, 2, "Entgeltbescheinigung KV bei Kinderpflege-Krankengeld"},
    {1223, eMeldeEntgelt, 23, "Entgeltbescheinigung UV bei Kinderpflege-Verletztengeld"},
    {1303, eMeldeEntgelt, 3, "Entgeltbescheinigung KV bei Mutterschaftsgeld"},
    {1431, eMeldeEntgelt, 31, "Entgeltbescheinigung BA Übergangsgeld"},
    {1611, eMeldeEntgelt, 11, "Entgeltbescheinigung RV bei Übergangsgeld Leistungen med. Reha"},
    {1612, eMeldeEntgelt, 12, "Entgeltbescheinigung RV bei Übergangsgeld Leistungen zur Teilhabe"},
    {1741, eMeldeAnforderung, 41, "Anforderung Vorerkrankungszeiten"},
    {1742, eMeldeAnforderung, 42, "Anforderung Ende Entgeltersatzleistung"},
    {2121, eMeldeArbeitsbescheinigung, 0, "Arbeitsbescheinigung (DSAB)"},
    {2222, eMeldeArbeitsbescheinigung, 0, "Arbeitsbescheinigung (DSEU)"},
    {2323, eMeldeArbeitsbescheinigung, 0, "Bescheinigung über Nebeneinkommen"},
};

const Meldung* FindeMeldung(int nFormTyp) {
  for (const auto& m : kMeldungen)
    if (m.nFormTyp == nFormTyp) return &m;
  return nullptr;
}

}  // namespace

eZMVMeldeTyp EntgeltFormular::GetMeldeTyp(int nFormularId) {
  const Meldung* m = FindeMeldung(nFormularId / 100);
  return m ? m->eMeldeTyp : eMeldeAllgemein;
}

int EntgeltFormular::GetMeldeSchluessel() const {
  if (m_eMeldeTyp != eMeldeEntgelt && m_eMeldeTyp != eMeldeAnforderung) return 0;
  const Meldung* m = FindeMeldung(m_eFormularTyp);
  return m && m->eMeldeTyp == m_eMeldeTyp ? m->nSchluessel : 0;
}

PtString EntgeltFormular::GetMeldeGrund(DatUebTyp::eFORMULARE eFormularTyp) {
  const Meldung* m = FindeMeldung(eFormularTyp);
  return m ? PtString(m->sGrund) : PtString();
}

PtString EntgeltFormular::GetMeldeTypASString() const {
  switch (m_eMeldeTyp) {
    case eMeldeAllgemein:
    case eMeldeVerdiensterhebung:
    case eMeldeEntgelt:
    case eMeldeAnforderung:
      return PtString(static_cast<int>(m_eMeldeTyp));
    default:
      return PtString();
  }
}

PtDate EntgeltFormular::GetLetztesAbrDatum(unsigned long nAN) {
  if (!m_pZMVData) return PtDate::Null();
  const auto& vANListe = m_pZMVData->GetANListe();
  unsigned long nKey = vANListe.empty() ? nAN : vANListe.back();
  TVariant wert;
  m_pZMVData->GetWert(ZMVData::eArbeitnehmer, nKey, "AbrMonatLast", PtDate::Null(), PtDate::Null(), wert, 1);
  PtDate datum = wert.AsDate();
  return datum.IsDate() ? datum : PtDate::Null();
}
