#pragma once
// What the calculations of the EU employment certificate and of the
// side-income certificate share: the context every filler starts from (the
// stored form, the employee key and running number of slot 0, the payroll
// access and the period) and access to payroll values and item ranges.
#include "bbase/zmvfunc.h"
#include "form/klassen/zmvberklassebasis.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"
#include "trq/tvariant.h"

class TZMVFormular;
class ZMVData;

class ZMVBerKlasseBEA : public ZMVBerKlasseBasis {
 public:
  explicit ZMVBerKlasseBEA(ZMVFormular* view) : ZMVBerKlasseBasis(view) {}

 protected:
  struct Kontext {
    TZMVFormular* formular = nullptr;
    TRef<ZMVData> data;
    unsigned long key = 0;
    unsigned short lfdNr = 0;
    PtDate von = PtDate::Null(), bis = PtDate::Null();
  };
  // False (the filler does nothing) without view, document, stored form,
  // key or payroll access, or when a date of the period is none.
  bool Bereit(Kontext& k) const;
  // An employee value (source 2) of the key; empty when the payroll has
  // none (gelesen tells).
  static TVariant Wert(const Kontext& k, unsigned long key, const char* name, const PtDate& von, const PtDate& bis,
                       bool* gelesen = nullptr, int index = 1);
  static TVariant Wert(const Kontext& k, const char* name, const PtDate& von, const PtDate& bis) {
    return Wert(k, k.key, name, von, bis);
  }
  static double Betrag(const Kontext& k, unsigned long key, const char* name, const PtDate& datum) {
    return Wert(k, key, name, datum, datum).AsDouble();
  }
  // Weekly hours of the payroll in the mask's form ("38,50"), a text read
  // with a decimal point; empty when the payroll has none.
  static PtString StundenText(const TVariant& wert);
  void LeereBereich(int vonId, int bisId);
  void SperreBereich(int vonId, int bisId);

  ZMVFunc m_Func;
};
