#pragma once
// The calculation of the maternity-pay certificate: "1303" computes the
// three months before the protection period only, "130310" the whole
// certificate (protection-period start, return message, health insurer,
// the months with their markers, weekly hours and, for an employment that
// ended before the protection period, pay type, months 2 and 3, hours
// table, one-off payments and absences without pay).
#include <vector>

#include "form/klassen/zmvberklassebasis.h"

class FieldDefinition;

class ZMVBerKlasse1303 : public ZMVBerKlasseBasis {
 public:
  using ZMVBerKlasseBasis::ZMVBerKlasseBasis;

  int OnEvent(int nEvent, int nArg) override;
  const ExklusivPaar* GetExklusivPaare() override;

  void BerechneNettoMonate();
  void SetzeMonatsbeginne();

  // The month number of a definition text: the whole number after
  // "MONAT=" (0 without digits); false when the text has no "CALC".
  static bool MonatsNummer(const PtString& definition, int& n);

 protected:
  // The start of the absence of reason 32 in the window before the form's
  // period, moved to the month the number selects; a = no date when the
  // search found none (a keeps what an earlier item of the run found).
  void SucheMutterschutzBeginn(ZMVData* data, int monat, PtDate& a, bool& gefunden);

 private:
  // Runs fuelle(item, month number) for each item of ids the mask holds (up
  // to the first it lacks) whose definition computes.
  template <class Fuelle>
  void FuerMonatsfelder(std::initializer_list<int> ids, Fuelle fuelle);
};

class ZMVBerKlasse130310 : public ZMVBerKlasse1303 {
 public:
  explicit ZMVBerKlasse130310(ZMVFormular* view);
  ~ZMVBerKlasse130310() override;

  int OnEvent(int nEvent, int nArg) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  // --- first page ------------------------------------------------------------------
  void PruefeRueckmeldung();
  void SetzeSchutzfristBeginn();
  void FuelleKrankenkasse();
  void EnableArbeitsstunden();
  void FuelleWochenarbeitszeit();
  void PruefeMonatsdaten();

  // --- employment ended before the protection period -------------------------------
  void PruefeVereinbartesEntgelt();
  void BerechneFiktivesBruttoMonate() override;
  void EnableMonate2und3(bool enable) override;
  void PruefeMonate2und3();
  void LeereMonate2und3() override;
  void SperreEntgeltangaben();
  void LeereEntgeltBeiTransferKug();
  void EnableTransferKug();
  void EnableStundenangaben();
  void EnableStundenzeitraeume();
  void FuelleBezahlteStunden(int nItemId);
  void FuelleMehrarbeitsstunden(int nItemId);
  void BerechneEinmalzahlungen();
  void PruefeEinmalzahlungen();
  void PruefeFehlzeitenOhneEntgelt();
  void FuelleAnsprechpartner();

  const PtDate& GetEntgeltzeitraumBeginn() const { return m_EntgeltBeginn; }

 private:
  void NachSeite(int seite);
  void NachLaden(int seite);
  // The stored values of 1191 and 1192 are both set.
  bool IstVorherBeendet() const;
  bool IstStundenlohn() const { return Gespeichert(1712) == PtString("1"); }
  // Paid hours of datum into 1393 and the weekly working time into 1394.
  void FuelleStunden(const PtDate& datum);

  PtDate m_EntgeltBeginn = PtDate::Null();
  TRef<ZMVData> m_Data;
  TRef<TZMVFormular> m_ANDaten;
};
