#pragma once
// The working state of one individual check of a certificate field, shared
// by the rule sources of the blocks: the field, the reason and the
// cancellation mark of the notice, the procedure version, the values of
// other fields and items of the stored form, and the one error the call
// records (each rule that fires replaces the error of an earlier one).
#include <initializer_list>
#include <memory>

#include "entgeltform/entgeltformular.h"

class EntgeltPruefung {
 public:
  using DUEVSatz = EntgeltFormular::DUEVSatz;

  EntgeltPruefung(EntgeltFormular& zert, DUEVSatz& feld);

  int Id() const { return m_Feld.m_nFeldId; }
  // The field's own value.
  const PtString& Wert() const { return m_Feld.m_sWert; }
  // Whether the certificate has field n, and its value (empty without it).
  bool Hat(int nId) const { return m_Zert.GetDUEVSatzById(nId) != nullptr; }
  PtString V(int nId) const;
  // Item n of the stored form when the certificate's form type is in the
  // ';'-separated list; else the empty text.
  PtString Item(unsigned nItem, const char* sFormTypen);
  // Whether the reason is one of the texts.
  bool RIn(std::initializer_list<const char*> vGruende) const { return In(m_R, vGruende); }
  static bool In(const PtString& sText, std::initializer_list<const char*> vTexte);

  // Errors; each replaces the one made earlier in the same call.
  DUEVZMVError& Fehler(const PtString& sUeberschrift, const PtString& sMeldung);
  // Message and kind of the official error code, the field's description as
  // heading.
  DUEVZMVError& Code(const char* sCode);
  // The field's id as heading.
  DUEVZMVError& NummerFehler(const PtString& sMeldung);
  // An error that goes to the result record at once, without form item.
  void SofortFehler(const PtString& sUeberschrift, const PtString& sMeldung);
  // Records the call's error; 0 when no rule fired, else -1.
  int Abschluss();

  // The certificate's begin of the incapacity and its counted days.
  PtDate& AUBeginn() { return m_Zert.m_AUBeginn; }
  int& AUTage() { return m_Zert.m_nAUTage; }

  EntgeltFormular& m_Zert;
  DUEVSatz& m_Feld;
  PtString m_R;  // reason of the notice (field 1720)
  PtString m_S;  // cancellation mark (field 1730), empty without the field
  unsigned long m_nVersion;
  // "(" + the field's description + ")", for the few messages that quote it.
  PtString KlammerText() const { return PtString("(") + m_Feld.m_sBeschreibung + ")"; }

 private:
  std::unique_ptr<DUEVZMVError> m_pFehler;
  bool m_bSofort = false;
};

namespace entgeltpruefung {

// The ways the rules read texts as dates and numbers.
PtDate DatumVon(const PtString& sText);       // the certificate's own conversion
PtDate PunktDatum(const PtString& sText);     // "TT.MM.JJJJ" with '.'
PtDate MonatsDatum(const PtString& sText);    // "MM.JJJJ" as its first day
double Zahl(const PtString& sText);           // "1.234,56"
// An amount text worth nothing ("0", "0,00", "0.000,0"): the form keeps
// amounts as typed, so a zero is not always the text "0".
bool BetragNull(const PtString& sText);
long Ganzzahl(const PtString& sText);         // empty gives 0
bool Gueltig(const PtDate& datum);
// Whether the date's month lies more than 60 months before or after today's.
bool AusserhalbVon60Monaten(const PtDate& datum);

// The rules of the blocks; a field id a source does not know is left alone.
void PruefeMeldesatz(EntgeltPruefung& p);      // DSLW, DBEE, DBVO
void PruefeDBAL(EntgeltPruefung& p);
void PruefeDBAE(EntgeltPruefung& p);
void PruefeZeitBausteine(EntgeltPruefung& p);  // DBZA, DBAW, DBFR, DBUN
void PruefeDBMU(EntgeltPruefung& p);
void PruefeDBLT(EntgeltPruefung& p);           // DBLT, DBTK

}  // namespace entgeltpruefung
