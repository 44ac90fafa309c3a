#pragma once
// Steps shared by several calculation classes: the switch to an earlier
// employment when a payroll history is walked backwards, the order of dated
// row texts, and the employee key of the payroll's employee chain.
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"

class TZMVFormular;
class ZMVData;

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
