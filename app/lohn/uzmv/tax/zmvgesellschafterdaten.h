#pragma once
// One partner of the shareholder register as the partnership forms show
// it: the record that the partner blocks of the 502 form and of its insert
// sheets share, and how it is filled from the register's selected partner.
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class GesellschafterImp;

class ZMVGesellschafterDaten {
 public:
  ZMVGesellschafterDaten() { Clear(); }
  ~ZMVGesellschafterDaten() = default;
  void Clear();

  // The rows of a partner block: 0 the running number, 1 the name of a
  // partner that is no person, 2 and 3 the name parts, 4 to 11 the address,
  // 12 the birth date, 13 to 15 office, tax number and identification
  // number, 16 the share-entry mark, 17 the share percentage.
  static constexpr int kBlockZeilen = 18;
  // Whether a block writes the row (the name rows by the person mark).
  bool IsZeileImBlock(int zeile) const;
  // The row's text; row 0 is the running number given.
  PtString GetZeile(int zeile, int laufendeNr) const;

  PtDate m_datum0;
  // The share's valid-from date when it lies in the assessment year, else
  // the null date (the form's variant; see ZMVGesellschafterFuellung).
  PtDate m_stichtag;
  PtString m_texte[52];
  double m_dEinlage = 0;
  double m_dKapitalgesellschaftProzent = 0;
  bool m_bDrittKennung1 = false;
  bool m_bPerson = false;
};

// How a record is filled: the 502 form's way by default; its insert sheets
// start the reference date at 1 January, show the country's name, take
// the share's texts from the register's formatting and take a partner with
// a birth date for a person.
struct ZMVGesellschafterFuellung {
  bool bStichtagJahresanfang = false;
  bool bAnteilFormatiert = false;
  bool bPersonMitGeburtsdatum = false;
  // The country's name for its code; none: the code as stored.
  PtString (*landName)(const PtString& kuerzel) = nullptr;
};

// A partner's date as the forms show it: "TT.MM.JJJJ", empty for the null
// date or no date.
PtString ZMVGesellschafterDatumText(const PtDate& datum);

// Fills the record from the register's selected partner (nothing without
// one) with the running number; a failed query leaves its field as it was.
void FillPartnerData(GesellschafterImp& verzeichnis, int laufendeNr, ZMVGesellschafterDaten& daten,
                     const ZMVGesellschafterFuellung& art = {});
