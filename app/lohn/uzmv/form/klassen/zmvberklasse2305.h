#pragma once
// The single-month pay forms "2305" and "2905": the net running pay of the
// form's month, its one-time payment and that payment's net, which with
// holiday compensation comes from a fictitious payroll run; and the yes/no
// form "3904", whose boxes follow whether two text items are filled.
#include "form/klassen/zmvberklassebasis.h"
#include "objdb/ptdate.h"

// The computation both pay forms share.
class ZMVBerKlasseEinzelmonat : public ZMVBerKlasseBasis {
 public:
  using ZMVBerKlasseBasis::ZMVBerKlasseBasis;

 protected:
  struct Felder {
    int monat;           // "MM.JJJJ"
    int netto;           // net running pay (0: not shown)
    int einmal;          // one-time payment
    int einmalNetto;     // its net
    bool mitAbzuegen;    // the taxes and contributions on it are known
  };
  // The entered amount's pay of the month: one-time payment and its net.
  void BerechneEinmalNetto(const Felder& felder, double betrag);
};

class ZMVBerKlasse2305 : public ZMVBerKlasseEinzelmonat {
 public:
  using ZMVBerKlasseEinzelmonat::ZMVBerKlasseEinzelmonat;

  int OnEvent(int nEvent, int nArg) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  void BerechneEinmalNetto();
};

class ZMVBerKlasse2905 : public ZMVBerKlasseEinzelmonat {
 public:
  using ZMVBerKlasseEinzelmonat::ZMVBerKlasseEinzelmonat;

  int OnEvent(int nEvent, int nArg) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  void BerechneEinmalNetto();
  // 2953 when 2926 holds a payment, else 2952.
  void SetzeJaNein(int nItemId);

 private:
  double m_dBetrag2800 = 0;
};

class ZMVBerKlasse3904 : public ZMVBerKlasseBasis {
 public:
  using ZMVBerKlasseBasis::ZMVBerKlasseBasis;

  int OnEvent(int nEvent, int nArg) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  // A "-" in 1120 stands for nothing.
  void BereinigeText(int nItemId);
  // 1304 / 1303 by whether 1112 is filled, 1306 / 1305 by 1116.
  void SetzeJaNein(int nItemId);
};
