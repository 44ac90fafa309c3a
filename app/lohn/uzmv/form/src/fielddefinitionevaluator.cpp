// The evaluator of compiled definitions.
#include "form/src/fielddefinitionevaluator.h"

#include "bbase/zmvdata.h"
#include "formzmv/tzmvformular.h"

// Gathers from the form what an evaluation depends on: period, employee keys and absence data. The
// document builds a new context for an evaluation, so changes to the form take effect the next
// time.
FeldKontext FeldKontext::AusFormular(TZMVFormular& formular, ZMVData* data, int vj) {
  FeldKontext k;
  k.m_pData = data;
  k.m_nVj = vj;
  formular.GetPeriode(k.m_Von, k.m_Bis);
  for (long slot = 0; slot < 10; ++slot) {
    unsigned long key = 0;
    // A slot that GetANKey refuses keeps its initial value, so the index still matches the form's
    // slot.
    if (formular.GetANKey(key, slot) == 0) k.m_ANKeys[static_cast<size_t>(slot)] = key;
  }
  // These four dates only receive outputs the context does not keep.
  PtDate weiteres, letzterArbTag, ende, lohnBeginn;
  formular.GetFehlzeitDaten(k.m_strFehlzeitArt, k.m_FehlzeitBeginn, weiteres, letzterArbTag, ende, k.m_strFehlzeitNr,
                            k.m_strFehlzeitKennzeichen, lohnBeginn);
  return k;
}

int FieldDefinitionEvaluator::GetFeldWert(FieldDefinition* def, PtString& result) {
  (void)result;
  if (!def || def->GetStatus() == 0) return -1;
  return 1;
}

int FieldDefinitionEvaluator::EvaluateFieldDefinition(FieldDefinition& def, PtString& result) {
  (void)def, (void)result;
  return 0;
}

int FieldDefinitionEvaluator::ZaehleWerte(FieldDefinition& def, PtString& result) {
  (void)def;
  result = "0";
  return -1;
}
