#include "entgeltform/entgeltformular.h"

EntgeltFormular::EntgeltFormular(TMandant* mandant, TZMVFormular* formular, EntgeltFormularDaten* daten,
                                 DatUebTyp::eFORMULARE formularTyp)
    : m_pMandant(mandant),
      m_pFormular(formular),
      m_pDaten(daten),
      m_eFormularTyp(formularTyp),
      m_eMeldeTyp(GetMeldeTyp(static_cast<int>(formularTyp) * 100)) {
  if (m_pDaten) m_pDaten->m_eMeldeTyp = m_eMeldeTyp;
}

eZMVMeldeTyp EntgeltFormular::GetMeldeTyp(int formularId) {
  switch (formularId / 100) {
    case 46:
      return eZMVMeldeTypVerdiensterhebung;
    case 1101:
    case 1104:
    case 1121:
    case 1122:
    case 1151:
    case 1199:
    case 1202:
    case 1223:
    case 1303:
    case 1431:
    case 1611:
    case 1612:
      return eZMVMeldeTypEntgeltbescheinigung;
    case 1741:
    case 1742:
      return eZMVMeldeTypAnforderung;
    case 2121:
    case 2222:
    case 2323:
      return eZMVMeldeTypArbeitsbescheinigung;
    default:
      return eZMVMeldeTypAllgemein;
  }
}

void DUEVZMVError::DeleteFehlerListe() {
  // The catalogue of error descriptions is built by the certificate checks;
  // until then there is nothing to free.
}
