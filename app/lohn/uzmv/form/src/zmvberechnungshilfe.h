#pragma once
// Small computations shared by the form view, the field-definition language
// and the calculation classes: numbers in texts, amount arithmetic, the
// comparison of a text or value with a typed value, and the employee key of
// the payroll's employee chain.
#include <optional>
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tvariant.h"

class ZMVData;

// The text read as a floating-point number with "." as decimal point,
// whatever locale the process runs in; 0 when it does not begin with one.
double TextZuZahlC(const PtString& text);

// Whether the text equals the value: a number (type 1) or whole number (5)
// as the number the text denotes ("1.234,50" too), a text exactly; false for
// any other type.
bool VergleicheTextMitVariant(const PtString& text, const TVariant& wert);
// The number a text denotes for that comparison with a number: "1.234,50"
// as 1234.5, an empty text as 0.
double VergleichsZahl(const PtString& text);

// Cuts the text at the first occurrence of the character (which belongs to
// neither side); answers its position (-1: none, before is the whole text).
int SplitAnZeichen(const PtString& text, PtString& vor, PtString& nach, char zeichen);
// All parts of the text between the separators ("a;;b" gives three).
std::vector<PtString> TeileAnZeichen(const PtString& text, char zeichen);

// Whether a text is a number for the amount arithmetic: only digits remain
// once ".", "," and "-" are removed.
bool IstZahlText(const PtString& text);

// An amount text as a number: with "," a German amount ("1.234,50"),
// otherwise a plain number.
double BetragAusText(const PtString& text);

// A number as the amount arithmetic writes it: at most 12 significant
// digits ("%.12g"), "." as decimal point, 0 without a sign.
PtString ZwoelfStellen(double zahl);

// a = a <o> b for amount texts, written with 12 significant digits; -1 (a
// unchanged) for an empty operator or an operand that is no number.
// Division by 0 and an unknown operator give 0.
int RechneBetraege(PtString& a, const PtString& b, const PtString& o);

// The result of a <op> b of the four operators ('/' by 0 gives 0); false
// for any other operator.
bool Rechne(double a, char op, double b, double& ergebnis);

// Compares two values as the form's conditions do: dates as dates, a
// number with a text as numbers, texts as texts. <0, 0 or >0.
int VergleicheWerte(const TVariant& a, const TVariant& b);

// Whether the value is a date (a date-time, or a text "TT.MM.JJJJ"; the
// empty date "00.00.0000" too); then datum holds it.
bool IstDatumWert(const TVariant& wert, PtDate& datum);

// Two amounts are equal when they differ by less than 0.001; the first is
// greater when it exceeds the second by more than that.
bool IstGleich(double a, double b);
bool IstGroesser(double a, double b);

// The one text form of the amounts the calculations write: decimal comma,
// two decimals, no thousands points ("1625,00", zero "0,00").
PtString BetragAlsText(double betrag);
// A date as the calculations write it, "TT.MM.JJJJ"; the empty text for a
// value that is no date.
PtString DatumAlsText(const PtDate& datum);

// The month of a period that a month number selects. basis moves: for n of
// 1 to 12 to the latest month n not after it, for n of 0 or less back by -n
// months; n above 12 changes nothing. The day stays, a day the target month
// lacks becomes its last (a day of 0 first becomes 1). Then, when ergebnis
// lies after the moved basis, the answer is -1 and ergebnis stays;
// otherwise ergebnis becomes basis and the answer is 0.
int MonatZurueck(PtDate& ergebnis, PtDate& basis, int n);

// The employee key a calculation works with: the last key of the payroll's
// employee chain when that key belongs to the same employee number as
// eigenerKey (the chain is shared by every form of the client, so one left
// by another person's form never counts), else eigenerKey.
unsigned long KetteANKey(const ZMVData* data, unsigned long eigenerKey);

// A payroll date of an employee (employee data, index 1, from von to bis):
// the date, no date when the payroll holds none (or none that is a date),
// and nothing when the payroll could not be read: an unread payroll is no
// answer, not an employee without the date.
[[nodiscard]] std::optional<PtDate> LiesLohndatum(ZMVData& data, unsigned long key, const char* name,
                                                  const PtDate& von = PtDate::Null(),
                                                  const PtDate& bis = PtDate::Null());
// The one line that says a payroll date of the employee could not be read,
// naming the value as the payroll names it, and what became of the step.
PtString LohndatumUnlesbarText(const char* name, const char* folge);
