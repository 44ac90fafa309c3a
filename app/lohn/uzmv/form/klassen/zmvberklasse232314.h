#pragma once
// The calculation of the side-income certificate (group 2323): after
// loading it locks what only the payroll may fill and opens the home-work
// dates for home workers; after a page is refreshed it fills the
// contribution group, person group and activity and the place of
// employment (page 1) and the monthly side-income rows (page 2) from the
// payroll. 1299, 1300 and 1350 exclude each other; 3350 (24 months before
// 2015) rebuilds the income rows at once.
#include "form/klassen/zmvberklassebea.h"

class ZMVBerKlasse232314 : public ZMVBerKlasseBEA {
 public:
  explicit ZMVBerKlasse232314(ZMVFormular* view);
  ~ZMVBerKlasse232314() override;

  int OnEvent(int nEvent, int nArg) override;
  int BerechneFeld(int nFlag, int nItemId) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

 private:
  void NachLaden();
  void SperreNamensfelder();
  void SetzeHeimarbeit();
  void SperreEinkommensmonate();
  void SperreArbeitgeberfelder();

  void FuelleBeitragsgruppen();
  void FuelleBeschaeftigungsort();
  void FuelleEinkommensmonate();
  void FuelleEinkommensmonateAlt(const Kontext& k);
  void FuelleEinkommensmonat(const Kontext& k);
  // The one-time net of a fictitious run (gross + one-time gross); empty
  // when the run gave no net.
  PtString FiktivesEinmalNetto(const PtDate& monat, double brutto, double einmal, double netto);
};
