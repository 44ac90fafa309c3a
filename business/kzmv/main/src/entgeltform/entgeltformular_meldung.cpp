// Kinds of notice, reason keys and titles of the forms of the module.
#include "entgeltform/entgeltformular.h"
#include "bbase/zmvdata.h"
#include "trq/tvariant.h"

namespace {

// sGrund must not be null, because GetMeldeGrund builds a text from it directly; a notice without
// title holds "".
struct Meldung {
  int nFormTyp;
  eZMVMeldeTyp eMeldeTyp;
  int nSchluessel;    // reason key as written into the records; 0 none
  const char* sGrund; // title of the notice
};

// The key has a column of its own because it cannot be derived from the form type: 1121 carries
// 21, but 1151 and 2121 carry 0. The first matching row wins, so a form type should appear once.
constexpr Meldung kMeldungen[] = {
    {0, eZMVMeldeTypAllgemein, 0, "None"},
    {46, eZMVMeldeTypVerdiensterhebung, 0, "Vierteljährliche Verdiensterhebung"},
    {1101, eZMVMeldeTypEntgelt, 1, "Entgeltbescheinigung KV bei Krankengeld"},
    {1104, eZMVMeldeTypEntgelt, 4, "Entgeltbescheinigung KV bei Versorgungskrankengeld"},
    {1121, eZMVMeldeTypEntgelt, 21, "Entgeltbescheinigung UV bei Verletztengeld"},
    {1122, eZMVMeldeTypEntgelt, 22, "Entgeltbescheinigung UV bei Übergangsgeld"},
    {1151, eZMVMeldeTypEntgelt, 0, ""},
    {1199, eZMVMeldeTypEntgelt, 0, ""},
    {1202, eZMVMeldeTypEntgelt, 2, "Entgeltbescheinigung KV bei Kinderpflege-Krankengeld"},
    {1223, eZMVMeldeTypEntgelt, 23, "Entgeltbescheinigung UV bei Kinderpflege-Verletztengeld"},
    {1303, eZMVMeldeTypEntgelt, 3, "Entgeltbescheinigung KV bei Mutterschaftsgeld"},
    {1431, eZMVMeldeTypEntgelt, 31, "Entgeltbescheinigung BA Übergangsgeld"},
    {1611, eZMVMeldeTypEntgelt, 11, "Entgeltbescheinigung RV bei Übergangsgeld Leistungen med. Reha"},
    {1612, eZMVMeldeTypEntgelt, 12, "Entgeltbescheinigung RV bei Übergangsgeld Leistungen zur Teilhabe"},
    {1741, eZMVMeldeTypAnforderung, 41, "Anforderung Vorerkrankungszeiten"},
    {1742, eZMVMeldeTypAnforderung, 42, "Anforderung Ende Entgeltersatzleistung"},
    {2121, eZMVMeldeTypArbeitsbescheinigung, 0, "Arbeitsbescheinigung (DSAB)"},
    {2222, eZMVMeldeTypArbeitsbescheinigung, 0, "Arbeitsbescheinigung (DSEU)"},
    {2323, eZMVMeldeTypArbeitsbescheinigung, 0, "Bescheinigung über Nebeneinkommen"},
};

// Returns a pointer into the constant table, which nobody may free, or nullptr for an unknown
// type, which each caller has to handle.
const Meldung* FindeMeldung(int nFormTyp) {
  for (const auto& m : kMeldungen)
    if (m.nFormTyp == nFormTyp) return &m;
  return nullptr;
}

}  // namespace

// The last two digits of the form id are cut off: 110102 / 100 gives 1101, a wage certificate. Ids
// below 100 reach the row of type 0, and unknown types also end as eZMVMeldeTypAllgemein.
eZMVMeldeTyp EntgeltFormular::GetMeldeTyp(int nFormularId) {
  const Meldung* m = FindeMeldung(nFormularId / 100);
  return m ? m->eMeldeTyp : eZMVMeldeTypAllgemein;
}

// The kind in the table must agree with the kind of this certificate. Form type 1741 in a
// certificate of kind eZMVMeldeTypEntgelt gives 0, not 41.
int EntgeltFormular::GetMeldeSchluessel() const {
  if (m_eMeldeTyp != eZMVMeldeTypEntgelt && m_eMeldeTyp != eZMVMeldeTypAnforderung) return 0;
  const Meldung* m = FindeMeldung(m_eFormularTyp);
  return m && m->eMeldeTyp == m_eMeldeTyp ? m->nSchluessel : 0;
}

PtString EntgeltFormular::GetMeldeGrund(DatUebTyp::eFORMULARE eFormularTyp) {
  const Meldung* m = FindeMeldung(eFormularTyp);
  return m ? PtString(m->sGrund) : PtString();
}

// The number of the enum value is the text. Other kinds, such as eZMVMeldeTypArbeitsbescheinigung,
// give an empty text.
PtString EntgeltFormular::GetMeldeTypASString() const {
  switch (m_eMeldeTyp) {
    case eZMVMeldeTypAllgemein:
    case eZMVMeldeTypVerdiensterhebung:
    case eZMVMeldeTypEntgelt:
    case eZMVMeldeTypAnforderung:
      return PtString(static_cast<int>(m_eMeldeTyp));
    default:
      return PtString();
  }
}

// nAN counts only while the employee list is empty; otherwise its last entry is the key. Without
// data, or if the value is no date, the result is the null date, so callers must test it.
PtDate EntgeltFormular::GetLetztesAbrDatum(unsigned long nAN) {
  if (!m_pZMVData) return PtDate::Null();
  const auto& vANListe = m_pZMVData->m_ANVector;
  unsigned long nKey = vANListe.empty() ? nAN : vANListe.back();
  TVariant wert;
  m_pZMVData->GetWert(ZMVData::eARBEITNEHMER, nKey, "AbrMonatLast", PtDate::Null(), PtDate::Null(), wert, 1);
  PtDate datum = wert.AsDate();
  return datum.IsDate() ? datum : PtDate::Null();
}
