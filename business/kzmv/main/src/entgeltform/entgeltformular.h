#pragma once
// The income certificate as far as the stored forms and the project use it:
// the kind of notice of a form id, the hook for the defaults of a new stored
// form, the per-certificate result record and the catalogue of official error
// descriptions. The full record model builds on this class.
#include "formzmv/zmvnachbarn.h"
#include "objdb/ptstring.h"

class TMandant;
class TZMVFormular;

// The kind of notice of a form.
enum eZMVMeldeTyp {
  eZMVMeldeTypAllgemein = 0,
  eZMVMeldeTypVerdiensterhebung = 1,
  eZMVMeldeTypEntgeltbescheinigung = 2,
  eZMVMeldeTypAnforderung = 4,
  eZMVMeldeTypArbeitsbescheinigung = 5,
};

// The result record of one certificate run.
class EntgeltFormularDaten {
 public:
  EntgeltFormularDaten() = default;
  PtString m_sName;  // form name, "|", form key
  int m_nStatus = 0;
  eZMVMeldeTyp m_eMeldeTyp = eZMVMeldeTypAllgemein;
};

class EntgeltFormular {
 public:
  EntgeltFormular(TMandant* mandant, TZMVFormular* formular, EntgeltFormularDaten* daten,
                  DatUebTyp::eFORMULARE formularTyp);
  EntgeltFormular(const EntgeltFormular&) = delete;
  EntgeltFormular& operator=(const EntgeltFormular&) = delete;

  static eZMVMeldeTyp GetMeldeTyp(int formularId);
  eZMVMeldeTyp GetMeldeTyp() const { return m_eMeldeTyp; }
  // Default values of a new stored form; there are none.
  void SetDefaultsForTZMVFormular() {}

 private:
  TMandant* m_pMandant;
  TZMVFormular* m_pFormular;
  EntgeltFormularDaten* m_pDaten;
  DatUebTyp::eFORMULARE m_eFormularTyp;
  eZMVMeldeTyp m_eMeldeTyp;
};

// One check error of a certificate, and the process-wide catalogue of the
// official error descriptions.
class DUEVZMVError {
 public:
  // Frees the catalogue; it is built again on its next use.
  static void DeleteFehlerListe();
};
