#pragma once
// The yes/no questions that the employment certificates answer from the
// payroll history of the period: a change of the tax data in the calendar
// year (1165/1166 with the date 1170), one-time payments (3308/3309),
// person group 102 (3325/3326) and partial retirement (3359-3361).
#include "objdb/ptdate.h"

class ZMVData;
class ZMVFormularBerechnung;

// The employee key and the period [von, bis] whose months are asked.
struct BescheinigungsZeitraum {
  ZMVData* data = nullptr;
  unsigned long key = 0;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
};

// 1165 ticked when "Steuerklasse" or "AnzKiFreibetr" changed between the
// first month of the period (the entry, when later) and its end within the
// end's calendar year, 1166 when not; 1170 the first day the new values
// hold. Answers 1.
int BeantworteSteuerwechsel(ZMVFormularBerechnung& b, const BescheinigungsZeitraum& z);
// 3308 ticked when some month of the period had one-time pay, 3309 when
// none had: "RVEBZverbeitr" (without the holiday compensation when
// ohneUrlaubsabgeltung) or "AVVerbVJ" above 0 as whole numbers. Answers 1.
int BeantworteEinmalzahlung(ZMVFormularBerechnung& b, const BescheinigungsZeitraum& z, bool ohneUrlaubsabgeltung);
// 3325 ticked when the employee was in person group 102 in some month of
// the period, 3326 when never. Answers 1.
int BeantwortePersonengruppe102(ZMVFormularBerechnung& b, const BescheinigungsZeitraum& z);
// 3359 for partial retirement begun by the end of the period; else 3361
// by "SVLuft", and 3360 unticked when "SVLuft" is set. Answers 1.
int BeantworteAltersteilzeit(ZMVFormularBerechnung& b, const BescheinigungsZeitraum& z);
