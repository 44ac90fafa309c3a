#pragma once
// Evaluation of compiled field definitions for one form: the values come
// from ZMVData (and, for addresses and the default period, from the payroll
// project behind it) for the form's employee slots, period and absence,
// which the caller hands over in a FeldKontext.
#include <array>

#include "form/felddefinition/fielddefinition.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class ZMVData;
class TZMVFormular;

// What the evaluator needs of a form. Not owning; the caller keeps the
// objects alive while it evaluates.
struct FeldKontext {
  // The client's payroll values; null: nothing can be read.
  ZMVData* m_pData = nullptr;
  // The form's period; a 'to' date of year 0 asks the payroll project for
  // the period of the catalogue year m_nVj.
  PtDate m_Von = PtDate::Null();
  PtDate m_Bis = PtDate::Null();
  int m_nVj = 0;
  // Form keys of the employee slots 1 to 10 (index 0 to 9); 0: empty.
  std::array<unsigned long, 10> m_ANKeys{};
  // The absence recorded in the form.
  PtString m_strFehlzeitArt;
  PtDate m_FehlzeitBeginn = PtDate::Null();
  PtString m_strFehlzeitNr;
  PtString m_strFehlzeitKennzeichen;  // "true" or "false"

  // The context of a stored form: period, slots and absence.
  static FeldKontext AusFormular(TZMVFormular& formular, ZMVData* data, int vj);
};

class FieldDefinitionEvaluator {
 public:
  explicit FieldDefinitionEvaluator(const FeldKontext& kontext) : m_k(kontext) {}

  // One item: -1 no definition or not compiled; 1 nothing to evaluate
  // (empty part, "$" sum, office stamp; result untouched); else 0 with the
  // value (value map applied) in result, kept as the last known value
  // unless the definition says not to.
  int GetFeldWert(FieldDefinition* def, PtString& result);
  // The normal mode; answers 0.
  int EvaluateFieldDefinition(FieldDefinition& def, PtString& result);
  // The count mode: the count as text; -1 when no name was counted over.
  int ZaehleWerte(FieldDefinition& def, PtString& result);

 private:
  FeldKontext m_k;
};
