#pragma once
// The printed employment certificates for the employment agency. What
// the editions share: the period and payroll access, the yes/no questions
// the payroll answers, severance and years of service of page 4. "2103"
// fills the table of 14 monthly amounts with its total and keeps the
// three deduction amounts 3312, 3316 and 3321 and their boxes consistent.
#include "form/klassen/zmvberklassebasis.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"
#include "trq/tvariant.h"

class ZMVData;

class ZMVBerKlasseArbeitsbescheinigung : public ZMVBerKlasseBasis {
 public:
  explicit ZMVBerKlasseArbeitsbescheinigung(ZMVFormular* view);
  ~ZMVBerKlasseArbeitsbescheinigung() override;

  // Severance ("AbfindStpfl" of the period) into 4156-4170.
  void BerechneAbfindung();
  // Full years of service from joining ("Betriebzugeh", else "Eintritt")
  // to "Austritt" into 4171.
  void BerechneBetriebszugehoerigkeit();

 protected:
  // What every step needs: the stored form, the employee key and running
  // number, the period. False (nothing to do) without view, document,
  // stored form, payroll access or key, or without the period's dates.
  struct Lage {
    TZMVFormular* formular = nullptr;
    unsigned long key = 0;
    unsigned short lfdNr = 0;
    PtDate von = PtDate::Null(), bis = PtDate::Null();
  };
  [[nodiscard]] bool Bereit(Lage& lage) const;
  // An employee value for [von, bis]; an empty value when the payroll has
  // none.
  TVariant Wert(unsigned long key, const char* name, const PtDate& von, const PtDate& bis, int index = 1) const;
  TVariant Wert(unsigned long key, const char* name, const PtDate& datum) const { return Wert(key, name, datum, datum); }
  // The items the payroll answers (1165/1166/1170, 3308/3309, 3325/3326,
  // 3359-3361); 0 for every other item. The one-time question leaves the
  // holiday compensation out when ohneUrlaubsabgeltung.
  int BeantworteFragen(int nFlag, int nItemId, bool ohneUrlaubsabgeltung);
  void Verstecke(int id);

  TRef<ZMVData> m_Data;
};

class ZMVBerKlasse2103 : public ZMVBerKlasseArbeitsbescheinigung {
 public:
  using ZMVBerKlasseArbeitsbescheinigung::ZMVBerKlasseArbeitsbescheinigung;

  int OnEvent(int nEvent, int nArg) override;
  int BerechneFeld(int nFlag, int nItemId) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  void BerechneMonatsentgelte();
  void SummiereMonatsentgelte();
  void LeseBetraege();
  void SchreibeBetraege();

 private:
  void SetzeKaestchen();

  int m_bGeladen = 0;
  double m_dBetrag3321 = 0;
  double m_dBetrag3312 = 0;
  double m_dBetrag3316 = 0;
};
