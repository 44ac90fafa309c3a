// The comparison rules between the fields of a certificate: ordering of
// amounts and dates, values that exclude each other, and the "DEL" rules
// that clear a field when the field they belong to stays empty.
#include <cstdint>

#include "entgeltform/entgeltformular.h"

namespace {

using DUEVSatz = EntgeltFormular::DUEVSatz;

// Checks a field against the comparison rules in its own list and reports those that are broken.
// ValidateBedingteFelder brings both values into record form, lets the type of the checked field
// decide whether they are read as numbers or as dates, and asks the matching operator function
// whether the rule is broken. It is meant to be called in two passes: the first records messages,
// the second records none but carries out the "DEL" rules. Both passes return -1 for a broken
// rule.
enum class Art { Zahl, Datum, Unvergleichbar };

Art ArtVon(EntgeltFormular::eTYP eTyp) {
  switch (eTyp) {
    case EntgeltFormular::eTypBetrag:
    case EntgeltFormular::eTypSchluessel:
    case EntgeltFormular::eTypZahl:
      return Art::Zahl;
    case EntgeltFormular::eTypDatum:
    case EntgeltFormular::eTypMonatJahr:
    case EntgeltFormular::eTypBeginnDatum:
    case EntgeltFormular::eTypEndeDatum:
      return Art::Datum;
    // A field of any other type breaks each of its rules except "DEL", whatever the values are.
    default:
      return Art::Unvergleichbar;
  }
}

// Record forms compare as signed 32-bit numbers.
int32_t Ganzzahl32(const PtString& sText) { return static_cast<int32_t>(sText.ToLong()); }

// A rule that the table of the operators does not know breaks nothing: it
// could not be explained to the user.
bool ZahlGebrochen(const PtString& sOp, bool f, int32_t a, int32_t b, bool bOGleichW) {
  // f says that the checked field is filled, so an empty field passes the ordering rules. The test
  // is the opposite of the operator: 5 against 5 breaks "<" but not "<=".
  if (sOp == "<") return f && a >= b;
  if (sOp == "<=") return f && a > b;
  if (sOp == ">") return f && a <= b;
  if (sOp == ">=") return f && a < b;
  if (sOp == "=") return f && a != b;
  // The field is mandatory while the other field holds the rule's value: with rule value "1" and
  // the other field at "1", a zero here is an error.
  if (sOp == "!0") return bOGleichW && a == 0;
  if (sOp == "=0") return bOGleichW ? a != 0 : f;
  if (sOp == "0=0") return a == 0 && b != 0;
  // The field may be filled only while the other field holds the rule's value.
  if (sOp == ">0") return a != 0 && !bOGleichW;
  return false;
}

bool DatumGebrochen(const PtString& sOp, bool f, const PtDate& A, const PtDate& B, bool bOGleichW) {
  // Here f also requires both dates to be valid, so an unreadable date never breaks an ordering
  // rule.
  if (sOp == "<") return f && !(A < B);
  if (sOp == "<=") return f && !(A <= B);
  if (sOp == ">") return f && !(A > B);
  if (sOp == ">=") return f && !(A >= B);
  if (sOp == "=") return f && A != B;
  // Ignores the day: 1 March 2024 and 31 March 2024 agree, March 2023 and March 2024 do not.
  if (sOp == "JAHRMONGLEICH") return f && (A.Year() != B.Year() || A.Month() != B.Month());
  if (sOp == "JAHRGLEICH") return f && A.Year() != B.Year();
  if (sOp == "!0") return bOGleichW && A.IsNull();
  if (sOp == "=0") return bOGleichW ? !A.IsNull() : f;
  if (sOp == "0=0") return A.IsNull() ? !B.IsNull() : f;
  if (sOp == ">0") return !A.IsNull() && !bOGleichW;
  return false;
}

PtString Meldung(const PtString& sOp, Art art, const PtString& sAnderes) {
  // Tested before the operators, because an incomparable field fails for its type and not for the
  // relation the rule names.
  if (art == Art::Unvergleichbar) return PtString("ist nicht vergleichbar mit ") + sAnderes;
  auto vergleich = [&](const char* sWort) { return PtString("Wert muß ") + sWort + " sein als " + sAnderes; };
  if (sOp == "<") return vergleich("kleiner");
  if (sOp == "<=") return vergleich("kleiner gleich");
  if (sOp == ">") return vergleich("größer");
  if (sOp == ">=") return vergleich("größer oder gleich");
  if (sOp == "=") return PtString("Wert muß übereinstimmen mit ") + sAnderes;
  if (sOp == "!0") return "Pflichtfeld nicht gefüllt.";
  if (sOp == "=0") return PtString("Feld ist unvereinbar mit Feld ") + sAnderes;
  if (sOp == "0=0") return PtString("Feld ") + "darf nur Grundstellung enthalten.";
  if (sOp == ">0") return "Feld muß leer sein.";
  if (sOp == "JAHRMONGLEICH") return PtString(": Jahr und Monat müsser übereinstimmen mit ") + sAnderes;
  if (sOp == "JAHRGLEICH") return PtString(": Jahr muss übereinstimmen mit ") + sAnderes;
  return PtString();
}

}  // namespace

int EntgeltFormular::ValidateBedingteFelder(DUEVSatz* pFeld, bool bZweiterDurchlauf) {
  if (!pFeld || !pFeld->m_bHatVergleiche || !pFeld->m_pVergleiche) return 0;
  if (pFeld->m_eFeldArt != ePflicht && pFeld->m_eFeldArt != eOptional) return 0;

  int nErgebnis = 0;
  const Art art = ArtVon(pFeld->m_eTyp);
  for (const auto& pRegel : *pFeld->m_pVergleiche) {
    if (!pRegel || !pRegel->m_pFeld) continue;
    DUEVSatz* pAnderes = pRegel->m_pFeld;
    const PtString& sOp = pRegel->m_sOperator;

    // Both values in record form; the fields themselves stay as they are.
    const PtString T = pFeld->m_sWert;
    // V is reformatted while T keeps the text as entered; T later decides whether the field counts
    // as filled.
    PtString V = T, sLeer;
    FormatValues(pFeld->m_eTyp, V, sLeer);
    CopyDatenFelder(pFeld, V);
    PtString O = pAnderes->m_sWert, sLeer2;
    FormatValues(pAnderes->m_eTyp, O, sLeer2);
    CopyDatenFelder(pAnderes, O);
    const PtString& W = pRegel->m_sWert;
    // A plain text comparison against the record form, so the rule's value has to be written in
    // that form as well.
    const bool bOGleichW = O == W;

    bool bGebrochen = false;
    if (sOp == "DEL") {
      // Clears the other field when this one stays empty; only amounts and
      // numbers know this rule.
      if (bZweiterDurchlauf && art == Art::Zahl && (V.IsEmpty() || V == "0") && pAnderes->HasValue()) {
        // The values are saved before SetEmpty wipes them. Later rules in this loop already see
        // the other field as empty.
        m_vGeloeschteWerte.push_back(
            {pAnderes, pAnderes->m_lWert, pAnderes->m_sWert, pAnderes->m_dtWert, pAnderes->m_dWert});
        pAnderes->SetEmpty();
      }
    } else if (art == Art::Zahl) {
      int32_t a = Ganzzahl32(V);
      // A fixed value in the rule takes precedence over the other field's content, here and for
      // dates below.
      int32_t b = W.IsEmpty() ? Ganzzahl32(O) : Ganzzahl32(W);
      bGebrochen = ZahlGebrochen(sOp, !T.IsEmpty(), a, b, bOGleichW);
    } else if (art == Art::Datum) {
      PtDate A = StringToPtDate(V);
      PtDate B = pAnderes->m_sWert.IsEmpty() ? PtDate::Null() : StringToPtDate(O);
      if (!W.IsEmpty()) B = StringToPtDate(W);
      bool f = !T.IsEmpty() && A.IsDate() && B.IsDate();
      bGebrochen = DatumGebrochen(sOp, f, A, B, bOGleichW);
    } else {
      bGebrochen = true;
    }
    if (!bGebrochen) continue;

    nErgebnis = -1;
    // Only the first pass records messages, so a rule still broken in the second is not reported
    // twice. The loop goes on after a broken rule, so one field can collect several messages.
    if (!bZweiterDurchlauf) {
      PtString sAnderes;
      pAnderes->GetFeldDesc(sAnderes, false);
      PruefFehler(pFeld, Meldung(sOp, art, sAnderes), eFehlerFeldbezug);
    }
  }
  return nErgebnis;
}
