// One record field of a certificate: its row values and its value.
#include <utility>

#include "entgeltform/entgeltformular.h"
#include "vakit/strmfmt.h"

using DUEVSatz = EntgeltFormular::DUEVSatz;

// Both lists are created here and not replaced by the methods below, so LegeFeldVergleichAn and
// RemoveAllVergleiche use m_pVergleiche without a null check. The full id name is not kept, only
// its tail as the short name.
DUEVSatz::DUEVSatz(eDATENBAUSTEIN eDatenbaustein, int nFormFeld, int nSeite, int nFormFeldNein, int nFeldId,
                   PtString sIdName, PtString sBeschreibung, int nZusatz, DatUebTyp::eFORMULARE eFormularTyp,
                   eTYP eTyp, eFELDART eFeldArt, std::vector<int> vWeitereFormFelder)
    : m_eDatenbaustein(eDatenbaustein),
      m_nFormFeld(nFormFeld),
      m_nFormFeldNein(nFormFeldNein),
      m_nSeite(nSeite),
      m_sBeschreibung(std::move(sBeschreibung)),
      m_nFeldId(nFeldId),
      m_nZusatz(nZusatz),
      m_vWeitereFormFelder(std::move(vWeitereFormFelder)),
      m_eFormularTyp(eFormularTyp),
      m_eTyp(eTyp),
      m_eFeldArt(eFeldArt),
      m_pGruppe(std::make_unique<GruppenListe>()),
      m_pVergleiche(std::make_unique<VergleichsListe>()) {
  // The short name is the id name's last part: "ZRVON" of
  // "ID_ENTG_HEAD_ZRVON". A name without "_" is kept whole.
  int nLetzter = sIdName.ReverseFind('_');
  // In "ID_ENTG_HEAD_ZRVON" the last "_" stands at index 12, so the copy starts at 13 and gives
  // "ZRVON".
  m_sKurzName = sIdName.Copy(nLetzter + 1);
}

DUEVSatz::~DUEVSatz() = default;

DUEVSatz& DUEVSatz::Set(int nWert) { return Set(static_cast<long>(nWert)); }

DUEVSatz& DUEVSatz::Set(long nWert) {
  m_lWert = nWert;
  return *this;
}

// A number beyond the range of long comes back negative from GetLong.
DUEVSatz& DUEVSatz::Set(unsigned long nWert) { return Set(static_cast<long>(nWert)); }

// The number lands in the value text, not in m_lWert, so GetLong does not see it, and a zero
// counts as filled once its text is not empty.
DUEVSatz& DUEVSatz::Set(double dWert) {
  m_sWert = StrmFmt(dWert).GetText();
  return *this;
}

DUEVSatz& DUEVSatz::Set(const PtDate& dWert) {
  m_dWert = dWert;
  return *this;
}

DUEVSatz& DUEVSatz::Set(const PtDateTime& dtWert) {
  m_dtWert = dtWert;
  return *this;
}

DUEVSatz& DUEVSatz::Set(const PtString& sWert) {
  m_sWert = sWert;
  return *this;
}

DUEVSatz& DUEVSatz::SetNeinFeld(const PtString& sWert) {
  m_sNeinWert = sWert;
  return *this;
}

// Resets exactly the four members that HasValue tests.
void DUEVSatz::SetEmpty() {
  m_lWert = 0;
  m_sWert.Empty();
  m_dtWert = PtDateTime::Null();
  m_dWert = PtDate::Null();
}

// A whole number of 0 is the same as no value: after Set(0) on an empty field this still answers
// false.
bool DUEVSatz::HasValue() const {
  return m_lWert != 0 || !m_sWert.IsEmpty() || m_dtWert.IsDateTime() || m_dWert.IsDate();
}

void DUEVSatz::GetFeldDesc(PtString& sText, bool bDoppelpunkt) const {
  sText = m_sBeschreibung.IsEmpty() ? m_sKurzName : m_sBeschreibung;
  if (bDoppelpunkt) sText += ": ";
}

// Operator and value change places on the way to the constructor. Both are PtString, so a mix-up
// would compile unnoticed.
void DUEVSatz::LegeFeldVergleichAn(DUEVSatz* pFeld, const PtString& sOperator, const PtString& sWert) {
  m_pVergleiche->push_back(std::make_unique<DEUVVergleich>(pFeld, sWert, sOperator));
}

// Destroys the rules but not the fields they point to; m_bHatVergleiche keeps its setting.
void DUEVSatz::RemoveAllVergleiche() { m_pVergleiche->clear(); }
