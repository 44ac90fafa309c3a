#pragma once
// The calculation of the electronic employment certificate (group 2121):
// after loading it locks what only the payroll may fill; after a page is
// refreshed it fills that page from the payroll history, walking back month
// by month from the end of the period (over a seamless re-entry into the
// earlier employment record): entry and last pay run, benefits after the
// end, the pay months, the absences and the place of employment, the change
// histories of tax data, contribution groups and working time.
#include <span>

#include "bbase/zmvfunc.h"
#include "form/src/zmvformularberechnung.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"
#include "trq/tvariant.h"

class TZMVFormular;
class ZMVData;

class ZMVBerKlasse212114 : public ZMVFormularBerechnung {
 public:
  explicit ZMVBerKlasse212114(ZMVFormular* view);
  ~ZMVBerKlasse212114() override;

  int OnEvent(int nEvent, int nArg) override;
  int BerechneFeld(int nFlag, int nItemId) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  // Whether the employee counts as employed in the month of datum: false
  // for the person groups 993 to 999.
  static bool IstBeschaeftigungsmonat(ZMVData* data, unsigned long key, const PtDate& datum);

  // Locks after loading the other electronic certificates share: the
  // employee's name and address (1105-1112, 1150-1156), the employer and the
  // place of employment (4201, 4203-4215, 4644).
  static void SperreNamensfelder(ZMVFormular* view);
  static void SperreArbeitgeberfelder(ZMVFormular* view);
  // The place of employment (4208-4210) of the key in the period.
  static void FuelleBeschaeftigungsort(ZMVFormular* view, ZMVData* data, unsigned long key, const PtDate& von,
                                       const PtDate& bis);

  // The tax-data collector (the calendar year of bis, from the entry) and
  // its writer; eintrittsmonat: entry and exit in one month start the walk
  // at the entry.
  static void SammleSteuermerkmale(ZMVFormular* view, ZMVData* data, TZMVFormular* formular, unsigned long key,
                                   unsigned short lfdNr, const PtDate& bis, bool eintrittsmonat);
  // The contribution-group collector (60 months back from the period's
  // begin, the newest month's activity) and its writer. alleMonate: every
  // month up to the window start's date, none passed over by its person
  // group (else every month of the start's month that counts); abEintritt:
  // the window starts no earlier than the entry.
  struct BeitragsgruppenArt {
    bool alleMonate = false;
    bool abEintritt = true;
    bool mitTaetigkeit = true;
  };
  static void SammleBeitragsgruppen(ZMVFormular* view, ZMVData* data, TZMVFormular* formular, unsigned long key,
                                    unsigned short lfdNr, const PtDate& von, const PtDate& bis,
                                    BeitragsgruppenArt art);

  // The change histories written from their month entries (slot 0 the
  // newest month): a row whenever the compared values differ from the row
  // before, the oldest first. Tax entries "date;class;factor;allowances"
  // (at most 12 rows), contribution entries date (10), contribution group
  // (4) and person group (3) without separators (the first state with the
  // activity into 6250-6254, then at most 60 change rows), working-time
  // entries "date;hours;comparison;reason" (at most 42 rows). Changes beyond
  // the last row put the line "Das Formular konnte nicht vollständig
  // ausgefüllt werden." into the message queue.
  static void SchreibeSteuermerkmale(std::span<const PtString> eintraege, ZMVFormular* view);
  static void SchreibeBeitragsgruppen(std::span<const PtString> eintraege, ZMVFormular* view,
                                      const PtString& taetigkeit, const PtString& taetigkeitText);
  static void SchreibeArbeitszeiten(std::span<const PtString> eintraege, ZMVFormular* view);

  // The pay-month table widened itself to 24 months.
  bool Ist24Monate() const { return m_b24Monate; }

 private:
  // What every filler needs: the stored form, the employee key and
  // running number, the period. False (nothing to do) without view,
  // document, stored form, payroll access or key, or when a date of the
  // period is none and bDaten asks for them.
  struct Lage {
    TZMVFormular* formular = nullptr;
    unsigned long key = 0;
    unsigned short lfdNr = 0;
    PtDate von = PtDate::Null(), bis = PtDate::Null();
  };
  bool Bereit(Lage& lage, bool bDaten = true) const;
  // An employee value of the key for [von, bis]; an empty value when the
  // payroll has none.
  TVariant Wert(unsigned long key, const char* name, const PtDate& von, const PtDate& bis, bool* gelesen = nullptr,
                int index = 1) const;
  TVariant Wert(unsigned long key, const char* name, const PtDate& datum) const {
    return Wert(key, name, datum, datum);
  }
  bool IstAngehakt(int id) const;
  void SetHaken(int id, bool haken);
  void Leere(int vonId, int bisId);
  void Sperre(int vonId, int bisId, bool enable = false);

  void NachLaden();
  void SperreKuendigungsfelder();
  void FuelleUrlaubsanspruch();
  void SetzeArbeitszeitSperren();
  void SetzeEntgeltSperren();

  void FuelleEintrittUndAbrechnung();
  void FuelleLeistungenNachEnde();
  void FuelleEntgeltmonate();
  void FuelleFehlzeiten();
  void FuelleBeschaeftigungsort();
  void SammleSteuermerkmale();
  void SammleBeitragsgruppen();
  void SammleArbeitszeiten();

  ZMVFunc m_Func;
  TRef<ZMVData> m_Data;
  bool m_b24Monate = false;
};
