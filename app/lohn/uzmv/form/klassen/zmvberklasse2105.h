#pragma once
// The printed employment certificate "2105": 24 monthly amounts with their
// absences, four one-time payments and the sum of further ones, who gave
// notice, severance and years of service; and its edition "21051" for
// interim employments, whose page 3 lists the pay periods of the
// assessment frame (12 months, 24 when the first 12 hold too few months
// with pay), their one-time payments and the last two changes of the
// working time.
#include <string>
#include <vector>

#include "form/klassen/zmvberklasse2103.h"

class ZMVBerKlasse2105 : public ZMVBerKlasseArbeitsbescheinigung {
 public:
  using ZMVBerKlasseArbeitsbescheinigung::ZMVBerKlasseArbeitsbescheinigung;

  int OnEvent(int nEvent, int nArg) override;
  int BerechneFeld(int nFlag, int nItemId) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  void BerechneMonatsentgelte();
  void BerechneFehlzeiten();
  void BerechneEinmalzahlungen();
  void SetzeKuendigungDurch();

 private:
  // One one-time payment of the list: the settled period and the amount.
  struct Einmalzahlung {
    PtString von, bis, betrag;
  };
  void SetzeEinmalBetrag(int id, const PtString& betrag);
  void SetzeEinmalZeitraum(int id, const PtString& von, const PtString& bis);
  void SeiteDreiKette();
};

class ZMVBerKlasse21051 : public ZMVBerKlasse2105 {
 public:
  using ZMVBerKlasse2105::ZMVBerKlasse2105;

  int OnEvent(int nEvent, int nArg) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  void BerechneArbeitszeitAenderungen();
  // Rows "TT.MM.JJJJ;hours;average;reason", the newest first.
  void SetzeArbeitszeitAenderungen(const std::vector<PtString>& zeilen);
  void BerechneEntgeltzeitraeume();
  // Rows "TT.MM.JJJJ;one-time amount", the newest first.
  void SetzeEinmalzahlungen(const std::vector<PtString>& zeilen);
};
