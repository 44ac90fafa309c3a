#pragma once
// The calculation of the EU employment certificate (group 2222): after
// loading it locks what only the payroll may fill and keeps 3350 checked;
// after a page is refreshed it fills that page from the payroll history,
// walking back month by month from the end of the period: the end of the
// employment and the benefits after it, the severance, the monthly tax
// gross pay, the absences and the place of employment, the working time,
// the tax data and the contribution groups.
#include <span>

#include "form/klassen/zmvberklassebea.h"

class ZMVBerKlasse222214 : public ZMVBerKlasseBEA {
 public:
  explicit ZMVBerKlasse222214(ZMVFormular* view);
  ~ZMVBerKlasse222214() override;

  int OnEvent(int nEvent, int nArg) override;
  int BerechneFeld(int nFlag, int nItemId) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  // The working-time rows of five from 6300 written from the month entries
  // "hours;reason;date;average" (slot 0 the newest month), the oldest first:
  // the first row the oldest hours with the average, then a row with hours,
  // reason and date wherever the hours (as written) change. At most 60 rows;
  // a change beyond puts "Das Formular konnte nicht vollständig ausgefüllt
  // werden." into the message queue.
  static void SchreibeArbeitszeiten(std::span<const PtString> eintraege, ZMVFormular* view);

 private:
  void NachLaden();
  void SperreKuendigungsfelder();
  void SetzeArbeitszeitSperren();

  void FuelleBeendigungsangaben();
  void FuelleBeendigungsangabenAlt();
  void FuelleAbfindung();
  void FuelleSteuerbruttoMonate();
  void FuelleFehlzeiten();
  void FuelleBeschaeftigungsort();
  void SammleArbeitszeiten();
  void SammleSteuermerkmale();
  void SammleBeitragsgruppen(bool alt);

  // The answers of the end of employment: 1 yes, 0 or 2 no, 3 uncertain.
  void Antworte(long antwort, int ja, int nein, int ungewiss);
  // The severance answer with its amounts.
  void SchreibeAbfindung(const Kontext& k);
  // The uncertain-reason boxes 2950-2953, then L.
  long LiesLeistung(const Kontext& k);
};
