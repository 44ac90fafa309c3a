#pragma once
// The small tax forms: each names its items for the prefill base and, for
// a single taxpayer, the items it empties. ST01 and ST03 take the married,
// widowed and divorced-since dates; ST04 has the bank block and opens the
// account dialog of its form group.
#include "tax/zmvberklassest00.h"

class ZMVBerKlasseST01 : public ZMVBerKlasseST00 {
 public:
  using ZMVBerKlasseST00::ZMVBerKlasseST00;
  int GetIdGeschiedenSeit() override { return 1220; }
  int GetIdVerheiratetSeit() override { return 1200; }
  int GetIdVerwitwetSeit() override { return 1210; }
  void OnLedig() override;
};

class ZMVBerKlasseST02 : public ZMVBerKlasseST00 {
 public:
  using ZMVBerKlasseST00::ZMVBerKlasseST00;
  // The form has no items for the dates.
  int GetIdGeschiedenSeit() override { return 0; }
  int GetIdVerheiratetSeit() override { return 0; }
  int GetIdVerwitwetSeit() override { return 0; }
  void OnLedig() override;
};

class ZMVBerKlasseST03 : public ZMVBerKlasseST00 {
 public:
  using ZMVBerKlasseST00::ZMVBerKlasseST00;
  int GetIdGeschiedenSeit() override { return 1310; }
  int GetIdVerheiratetSeit() override { return 1290; }
  int GetIdVerwitwetSeit() override { return 1300; }
  void OnLedig() override;
};

class ZMVBerKlasseST04 : public ZMVBerKlasseST00 {
 public:
  using ZMVBerKlasseST00::ZMVBerKlasseST00;
  bool HasBankverbindung() override { return true; }
  int GetIdAbwKontoinhaberName() override { return 2260; }
  int GetIdAbwKontoinhaberVorname() override { return 2260; }
  int GetIdKontoinhaberName() override { return 2160; }
  int GetIdKontoinhaberVorname() override { return 2160; }
  int GetIdKontoinhaberStrasse() override { return 2170; }
  int GetIdKontoinhaberPlz() override { return 2175; }
  int GetIdKontoinhaberOrt() override { return 2180; }
  int GetIdKontoinhaberStaat() override { return 2190; }
  int GetIdIban() override { return 2200; }
  int GetIdBic() override { return 2210; }
  int GetIdKreditinstitut() override { return 2220; }
  void MarkiereVorbelegungen() override;
  bool IsKontenauswahlAufSeite(int) override { return true; }
  // The person's accounts on group 512, the company's on 518, both on 528;
  // none on any other group. The account kind is not used.
  std::unique_ptr<ZMVBankAuswahlDlg> CreateBankAuswahlDlg(int art) override;
};
