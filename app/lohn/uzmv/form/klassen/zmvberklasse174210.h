#pragma once
// The request concerning the end of the wage-replacement benefit (group
// 1742) and the release-from-work form: both fill themselves from the
// payroll after every page refresh.
#include "bbase/zmvfunc.h"
#include "form/src/zmvformularberechnung.h"
#include "objdb/ptdate.h"
#include "trq/tobject.h"

class TZMVFormular;
class ZMVData;

// The begin of the benefit in 1309, the employee block and the contact
// person; the sender block locked after loading.
class ZMVBerKlasse174210 : public ZMVFormularBerechnung {
 public:
  explicit ZMVBerKlasse174210(ZMVFormular* view);
  ~ZMVBerKlasse174210() override;

  int OnEvent(int nEvent, int nArg) override;
  void FuelleAnforderung();

  const PtDate& GetBeginn() const { return m_Beginn; }

 private:
  ZMVFunc m_Func;
  PtDate m_Beginn = PtDate::Null();
};

// Whether paid release from work is excluded (1514 with the reason
// 1400-1402) or limited to a number of days (1403, 1515).
class ZMVBerKlasse141610 : public ZMVFormularBerechnung {
 public:
  using ZMVFormularBerechnung::ZMVFormularBerechnung;

  int OnEvent(int nEvent, int nArg) override;
  const ExklusivPaar* GetExklusivPaare() override;
  void FuelleFreistellung();

 private:
  ZMVFunc m_Func;
};
