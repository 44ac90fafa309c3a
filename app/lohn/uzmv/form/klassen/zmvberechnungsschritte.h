#pragma once
// Steps shared by several calculation classes: the switch to an earlier
// employment when a payroll history is walked backwards, the order of dated
// row texts, and the employee key of the payroll's employee chain.
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"

class FieldDefinition;
class TZMVFormular;
class ZMVData;
class ZMVFormular;

// The value a payroll read leaves (ZMVData::GetWert of the source quelle),
// empty when the payroll has none: for the reads whose failure means an
// empty value by design (a name, month or entry the payroll does not know
// reads as empty). Without data or key the value is empty, unread.
TVariant WertOderLeer(ZMVData* data, int quelle, unsigned long key, const char* name, const PtDate& von,
                      const PtDate& bis, int index = 1);

// One step of a backward walk over the employee's payroll months: true when
// the walk has reached an employment that does not continue seamlessly
// (then monat and zaehler stand on the month left). Stays in the current
// employment (false, nothing changed) while "Eintritt" at monat is eintritt;
// otherwise follows a seamless re-entry ("WiedereintrittNahtlos" of the
// month after) into the previous running number of the form's employee, or
// at running number 0 into the former personnel number ("PersNrAlt"), and
// answers false. False without data, form or key, or when monat or
// eintritt is no date. True also when an entry cannot be read (the message
// queue says so): an unread payroll ends the walk, it is no entry date.
bool WechsleVorbeschaeftigung(ZMVData* data, unsigned long& key, unsigned short& lfdNr, PtDate& monat,
                              PtDate& eintritt, TMonatJahr& zaehler, TZMVFormular* formular);

// Whether the person of the form key has an employment record before it in
// the payroll. Unbekannt when the payroll could not be read: the message
// queue then says so and that the assessment frame was not widened.
enum class Vorbeschaeftigung { Keine, Vorhanden, Unbekannt };
[[nodiscard]] Vorbeschaeftigung FrageVorbeschaeftigung(ZMVData& data, unsigned long key);

// Orders two row texts by the date before their first ";" ("TT.MM.JJJJ");
// a text that is no date counts as the empty date. -1, 0 or 1.
int VergleicheDatumsZeilen(const PtString& a, const PtString& b);

// The receiver of an accident-insurance certificate in 1100 and 1101: the
// German statutory accident insurance, or the agricultural social insurance
// for the BG numbers of the agricultural associations.
void SetzeUnfallversicherungstraeger(ZMVFormular* view, const TVariant& bgNummer);

// The salutation of a contact person's code: "Herr" (m, M), "Frau" (w, W),
// "Sonstiges" (s, S), else the empty text.
PtString GetAnredeText(const TVariant& code);

// The sender's contact person of the client (source 1, the client number)
// into 8010 to 8014.
void SchreibeAnsprechpartner(ZMVFormular* view, ZMVData* data, unsigned long mandantNr);

// Whether the accident insurance receives the certificate: for the
// payroll's current key of the employee (see KetteANKey), person group 109,
// 110 or 190, or neither health nor care insurance ("KVSchl" and "PVSchl"
// 0), or box 1102 (occupational disease) ticked on the view.
bool IstEmpfaengerUnfallversicherung(ZMVFormular* view, ZMVData* data, unsigned long key);

// The field definitions of the month amounts 1361, 1362, 1364 and 1365 that
// the view's mask defines (only an item's own text is compiled, so an item
// without one has no mark to keep).
std::vector<FieldDefinition*> MonatsbetragDefinitionen(ZMVFormular* view);
// Months 2 and 3 of the pay block emptied, their amounts free to be
// computed again.
void LeereMonate2und3(ZMVFormular* view);
// With the transfer short-time allowance (1661 ticked) the stored pay of the
// last settled period and of months 2 and 3 is emptied (while the document
// may be changed; a failure is reported in the message queue) and locked.
void LeereEntgeltBeiTransferKug(ZMVFormular* view);
// The transfer short-time items 1664 to 1669 open only with 1661 ticked;
// closing empties them.
void EnableTransferKug(ZMVFormular* view);

// The date the health insurer of an absence is read for: the start of the
// payroll's entry whose end is the absence's end, searched in the lists of
// the end's month and the 23 months before it (the day kept), else the
// absence's start; an exit before it takes its place, and a date in a month
// the payroll has not settled yet gives no date (the current values).
PtDate KassenStichtag(ZMVData* data, unsigned long lfdKey, const PtDate& beginn, const PtDate& ende);
// The health insurer of the employee key at the date into 1291 to 1294 and
// its company number into 1704 (answered too).
TVariant SchreibeKrankenkasse(ZMVFormular* view, ZMVData* data, unsigned long key, const PtDate& stichtag);

// Hours as the certificates show them: rounded to two decimals, nothing for
// 0 or less.
PtString StundenAlsText(double stunden);
// The paid hours of the month of datum for the employee key into 1393
// ("BezahlteStd" and "BezUebStd", and "URLAUBSSTD" where a collective
// agreement binds the client) and the weekly working time ("EchteWoechAz")
// into 1394.
void SchreibeStunden(ZMVFormular* view, ZMVData* data, unsigned long mandantNr, unsigned long key,
                     const PtDate& datum);

// The contribution-liable one-off payments of health, pension, unemployment
// and accident insurance of the twelve calendar months before the month of
// beginn, latest first, for the employee number: a record that began within
// a month sums that month again from the record before (unless it began on
// the 1st); the first record ends the sum.
struct Einmalzahlungen {
  double kv = 0, rv = 0, av = 0, bg = 0;
};
Einmalzahlungen SummiereEinmalzahlungen(ZMVData* data, unsigned long nr, const PtDate& beginn);

// The sending company's block after loading: 1425-1428, 1430 and the
// contact person 8010-8014 locked, 1429 open.
void SperreAbsenderangaben(ZMVFormular* view);

// The employee block of the requests to a benefit provider from the
// payroll, read for the key in the period (null dates: without one): 1297
// first name and name, 1701-1703 street, postcode, place, 1298 pension
// insurance number, 1513 the employee number of the key.
void FuelleArbeitnehmerblock(ZMVFormular* view, ZMVData* data, unsigned long key, const PtDate& von,
                             const PtDate& bis);
