// Filling the fields of a certificate from the stored form and the payroll
// values, and the presence rules of the data blocks. The filling of each
// block is built here step by step; until a block's filling is in, its
// fields keep their empty values.
#include "entgeltform/entgeltformular.h"

void EntgeltFormular::FillAll() {}

int EntgeltFormular::FillFromFormular(DUEVSatz* pFeld) { return pFeld ? 0 : -1; }

int EntgeltFormular::FillIndividual(DUEVSatz* pFeld) { return pFeld ? 0 : -1; }

void EntgeltFormular::AddDatenbaustein(DUEVSatz* /*pFeld*/) {}

bool EntgeltFormular::AddDatenbausteinIndividuell(DUEVSatz* /*pFeld*/) { return false; }

int EntgeltFormular::SetDefaultValues(DUEVSatz* /*pFeld*/) { return 0; }

int EntgeltFormular::GetId(unsigned /*nItem*/, PtString& sText, DUEVSatz* /*pFeld*/) {
  sText.Empty();
  return 0;
}

int EntgeltFormular::GetId(unsigned nItem, PtString& sText, DUEVSatz* pFeld, PtString /*sFormTypen*/) {
  return GetId(nItem, sText, pFeld);
}

// A new stored form gets no default values from the certificate.
void EntgeltFormular::SetDefaultsForTZMVFormular() {}

bool EntgeltFormular::HasDatenBaustein(eDATENBAUSTEIN eDatenbaustein, DatUebTyp::eFORMULARE /*eFormularTyp*/,
                                       PtString& sText) {
  bool bVorhanden = HasDatenbaustein(eDatenbaustein);
  sText = bVorhanden ? "J" : "N";
  return bVorhanden;
}

void EntgeltFormular::SonderPruefungen(PtString /*sDatenbaustein*/, bool& /*bVorhanden*/, PtString /*sRegel*/) {}

bool EntgeltFormular::IsFormularValid() const {
  return m_pMandant && (m_pFormular || m_pAuftragReader) && m_pZMVData;
}

int EntgeltFormular::FillHEAD(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillVOSZ(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDSKO(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillNCSZ(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDSLW(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBNA(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBAN(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBNAV(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBANV(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBAL(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBAE(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBFR(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBMU(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBLT(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBTK(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBVO(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBAP(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBID(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBZE(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBAV(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBZA(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBAW(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBFZ(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBUN(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBBE(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBSF(DUEVSatz* /*pFeld*/) { return 0; }
int EntgeltFormular::FillDBEE_EEL(DUEVSatz* /*pFeld*/) { return 0; }
