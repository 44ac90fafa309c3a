#pragma once
// The request for prior incapacity periods (group 1741): the begin of the
// incapacity and the reason of the request, the employee block and the
// contact person, the prior incapacity periods of the twelve months before
// the begin with the two six-month rules, and, before saving and printing,
// the begin and the period of the stored form for absence number 50.
#include <vector>

#include "bbase/zmvfunc.h"
#include "form/src/zmvformularberechnung.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class TZMVFormular;
class ZMVData;

class ZMVBerKlasse174110 : public ZMVFormularBerechnung {
 public:
  explicit ZMVBerKlasse174110(ZMVFormular* view);
  ~ZMVBerKlasse174110() override;

  int OnEvent(int nEvent, int nArg) override;
  const ExklusivPaar* GetExklusivPaare() override;

  void FuelleArbeitnehmer();
  void FillAnforderung();
  void SammleVorerkrankungen();
  // Rows "start;end" in any order: sorted, cut at a gap of more than six
  // months and written latest first into the 96 pairs 8400/8401 ...
  void SchreibeVorerkrankungen(std::vector<PtString> zeilen);
  // Before saving and printing: for absence number 50 the begin of item
  // 1309 goes into the stored form's date 31 and the form's period becomes
  // the months before it. 0, or the failure of storing them.
  int SetzeAUBeginn();

  const PtDate& GetAUBeginn() const { return m_AUBeginn; }

 private:
  TZMVFormular* Formular() const;
  unsigned long ANKey() const;

  ZMVFunc m_Func;
  TRef<ZMVData> m_Data;
  PtDate m_AUBeginn = PtDate::Null();
  bool m_bANGesucht = false;
  TRef<TZMVFormular> m_ANDaten;
};
