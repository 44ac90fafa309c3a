#pragma once
// The working record of one person or address that the tax-form prefill
// collects from the client's master data before writing it into the form.
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

struct ZMVAdressDaten {
  ZMVAdressDaten() { Clear(); }
  // Every text empty, the country "Deutschland", the date null.
  void Clear() {
    *this = ZMVAdressDaten(Leer{});
    Staat = PtString("Deutschland");
  }

  PtString Anrede;  // the first line of the person's letter address
  PtString Name, Vorname;
  PtString Strassenzeile;  // as stored: street and house number
  PtString Strasse, Hausnummer, HausnummerZusatz;
  PtString Adressergaenzung;  // never filled from master data
  PtString Postfach;
  PtString Ort;
  PtString PostfachPlz;
  PtString WeitereAngabe1;  // the address text stored after the P.O.-box postcode
  PtString Plz;
  PtString WeitereAngabe2;  // the address text stored after the city
  PtString TelefonLand, TelefonVorwahl, TelefonNummer;
  PtString Kommunikation2, Kommunikation3;
  PtString Staat;
  PtString StaatName, StaatAngabe2, StaatAngabe3, StaatAngabe4;
  PtString Beruf;
  PtDate Geburtsdatum = PtDate::Null();
  PtString Geburtsname;  // the spouse's birth name from the marriage record
  PtString IdNr;

 private:
  struct Leer {};
  explicit ZMVAdressDaten(Leer) {}
};
