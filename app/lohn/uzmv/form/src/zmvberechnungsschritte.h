#pragma once
// Steps shared by several calculation classes: the switch to an earlier
// employment when a payroll history is walked backwards, the order of dated
// row texts, and the employee key of the payroll's employee chain.
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"

class TMandant;
class TZMVFormular;
class ZMVData;
class ZMVFormular;

// One step of a backward walk over the employee's payroll months: true when
// the walk has reached an employment that does not continue seamlessly
// (then monat and zaehler stand on the month left). Stays in the current
// employment (false, nothing changed) while "Eintritt" at monat is eintritt;
// otherwise follows a seamless re-entry ("WiedereintrittNahtlos" of the
// month after) into the previous running number of the form's employee, or
// at running number 0 into the former personnel number ("PersNrAlt"), and
// answers false. False without data, form or key, or when monat or
// eintritt is no date.
bool WechsleVorbeschaeftigung(ZMVData* data, unsigned long& key, unsigned short& lfdNr, PtDate& monat,
                              PtDate& eintritt, TMonatJahr& zaehler, TZMVFormular* formular);

// Orders two row texts by the date before their first ";" ("TT.MM.JJJJ");
// a text that is no date counts as the empty date. -1, 0 or 1.
int VergleicheDatumsZeilen(const PtString& a, const PtString& b);

// The employee key a calculation works with: the last key of the payroll's
// employee chain when that key belongs to the same employee number as
// eigenerKey (the chain is shared by every form of the client, so one left
// by another person's form never counts), else eigenerKey.
unsigned long KetteANKey(const ZMVData* data, unsigned long eigenerKey);

// The receiver of an accident-insurance certificate in 1100 and 1101: the
// German statutory accident insurance, or the agricultural social insurance
// for the BG numbers of the agricultural associations.
void SetzeUnfallversicherungstraeger(ZMVFormular* view, const TVariant& bgNummer);

// The salutation of a contact person's code: "Herr" (m, M), "Frau" (w, W),
// "Sonstiges" (s, S), else the empty text.
PtString GetAnredeText(const TVariant& code);

// The sender's contact person of the client's transmission data in
// 8010-8014 (salutation, name, telephone, fax, e-mail), as texts.
void FuelleAnsprechpartner(ZMVFormular* view, ZMVData* data, TMandant* mandant);

// The sending company's block after loading: 1425-1428, 1430 and the
// contact person 8010-8014 locked, 1429 open.
void SperreAbsenderangaben(ZMVFormular* view);

// The employee block of the requests to a benefit provider from the
// payroll, read for the key in the period (null dates: without one): 1297
// first name and name, 1701-1703 street, postcode, place, 1298 pension
// insurance number, 1513 the employee number of the key.
void FuelleArbeitnehmerblock(ZMVFormular* view, ZMVData* data, unsigned long key, const PtDate& von,
                             const PtDate& bis);
