#pragma once
// The calculation of the income certificates for child-care sick pay (group
// 1202) and child-care injury benefit (group 1223): on every page the
// release period, the exclusion or limit of paid release, the child, the
// lost pay, the accident data, the contact person and the receiver.
#include "form/klassen/zmvberklassebasis.h"

class ZMVBerKlasse120310 : public ZMVBerKlasseBasis {
 public:
  explicit ZMVBerKlasse120310(ZMVFormular* view);
  ~ZMVBerKlasse120310() override;

  int OnEvent(int nEvent, int nArg) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  void HoleANDaten();
  void FuelleFreistellung();
  void FuelleUnfalldatenKind();
  void FuelleEmpfaengerBetriebsnummer();
  void EnableUnfalldatenKind();
  void FuelleAnsprechpartner();

  // The employee key of the current running number (0 until known).
  unsigned long GetLfdANKey() const { return m_nANKeyLfd; }

 private:
  // The class's key of the current running number from its payroll data.
  void BestimmeLfdANKey();
  // The first entry 1..30 of the absence list at datum whose reason is the
  // group's and that passt accepts; 31 without one.
  template <class Passt>
  int SucheFehlzeit(unsigned long key, const PtDate& datum, Passt passt);

  TRef<ZMVData> m_Data;
  unsigned long m_nANKeyLfd = 0;
  TRef<TZMVFormular> m_ANDaten;
};
