#pragma once
// The calculation of the income certificates for a wage-replacement benefit
// of the sick-pay family (groups 1101, 1104, 1121, 1122, 1431, 1611, 1612):
// what runs after a page is refreshed or loaded and after an item event,
// the rules of the first page, the pay type and the settlement months 2 and
// 3, the transfer short-time allowance, the paid hours, the one-off
// payments, the health insurer with the receiver and the accident data, the
// insurance attributes, the collective agreement and the contact person.
#include <initializer_list>
#include <string>
#include <vector>

#include "bbase/zmvfunc.h"
#include "form/klassen/zmvberklassebasis.h"
#include "objdb/ptdate.h"
#include "trq/tmonatjahr.h"
#include "trq/tobject.h"
#include "trq/tvariant.h"

class FieldDefinition;
class TZMVFormular;
class ZMVData;

class ZMVBerKlasse110510 : public ZMVBerKlasseBasis {
 public:
  explicit ZMVBerKlasse110510(ZMVFormular* view);
  ~ZMVBerKlasse110510() override;

  int OnEvent(int nEvent, int nArg) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  // Records the name of every operation the dispatch runs, in order (for
  // a look at the order; null: none).
  void SetSpur(std::vector<std::string>* spur) { m_pSpur = spur; }

  // --- first page -----------------------------------------------------------------
  void SetzeFehlzeitDaten();
  void PruefeArbeitszeitkonto();
  void PruefeRueckmeldung();
  void PruefeTeilweiseWeiterzahlung();
  void SperrePflegezuschlag();
  void SperreAbsenderangaben();

  // --- pay type and settlement months 2 and 3 -------------------------------------
  void SetzeEntgeltart();
  // The settled pay period of section 2.1 (1349, 1350): the payroll's
  // settlement period of the certificate month, else that calendar month;
  // dates already there stay.
  void FuelleEntgeltzeitraum();
  void PruefeVereinbartesEntgelt();
  void PruefeMonate2und3();
  void BerechneFiktivesBruttoMonate();
  // The key of the running number valid in the month when the employee
  // left in or after it; -1 when the given key stays.
  long GetANKeyFuerMonat(unsigned long key, const TMonatJahr& monat);
  void LeereMonate2und3();
  void EnableMonate2und3(bool enable);
  void SperreEntgeltBeiTransferKug();
  void LeereEntgeltBeiTransferKug();
  void EnableTransferKug();

  // --- paid hours, one-off payments, insurer, accident, attributes, contact -----
  void FuelleKrankenkasse();
  void FuelleUnfalldaten();
  void FuelleSVMerkmale();
  void FuelleAnsprechpartner();
  void FuelleBezahlteStunden(int nItemId);
  void FuelleMehrarbeitsstunden(int nItemId);
  void BerechneEinmalzahlungen();
  void PruefeEinmalzahlungen();
  void EnableStundenangaben();
  void EnableStundenzeitraeume();
  void EnableVerguetungsgruppe();
  void PruefeGleitzoneVerzicht();
  void PruefeTarifangaben();
  void EnableUnfalldaten();

 protected:
  // An employee value of the key for a period (null dates: without one).
  [[nodiscard]] bool LiesAN(unsigned long key, const char* name, const PtDate& von, const PtDate& bis, TVariant& wert);
  void Spur(const char* name);
  // A client value (the document's client), without a period.
  [[nodiscard]] bool LiesMandant(const char* name, const PtDate& von, const PtDate& bis, TVariant& wert);
  // The key of the employee's current running number (the payroll's answer
  // to index -5), kept in m_nANKeyLfd; the form's key when it has none.
  unsigned long BestimmeLfdANKey(unsigned long key);
  // Paid hours of the month of datum into 1393 and the weekly working time
  // into 1394.
  void FuelleStunden(unsigned long key, const PtDate& datum);

  ZMVFunc m_Func;
  // The employee key of the current running number (the insurer rules set
  // it).
  unsigned long m_nANKeyLfd = 0;
  TRef<ZMVData> m_Data;
  bool m_bEinmalzahlung1800 = false;

 private:
  void NachSeite(int seite);
  void NachLaden(int seite);
  // The field definitions of the month items 1361, 1362, 1364, 1365 that
  // exist.
  std::vector<FieldDefinition*> MonatsDefinitionen();

  std::vector<std::string>* m_pSpur = nullptr;
};
