#pragma once
// The result of one certificate run: the texts that name the certificate in
// the summary of a run, its status, its melde type and the errors its checks
// found.
#include <memory>
#include <vector>

#include "bbase/zmvmeldetyp.h"
#include "objdb/ptstring.h"

// Kind of a check error.
enum eEntgeltErrorTyps {
  eFehlerAllgemein = 0,    // built by the checks themselves
  eFehlerFeldbezug = 1,    // mandatory field, group or comparison
  eFehlerPruefung = 2,     // employer number, yes/no, insurance number, official error code
  eFehlerNumerisch = 3     // numeric format
};

// One error found by the checks of a certificate.
class DUEVZMVError {
 public:
  DUEVZMVError() = default;
  // An error under an official error code ("DSLW242"): message and kind from
  // the catalogue of error descriptions; the heading is the caller's.
  explicit DUEVZMVError(PtString sFehlerCode);

  // Looks a code up in the catalogue of error descriptions. When an entry
  // applies, the three outputs receive its first text, its message and its
  // kind; otherwise they stay as they are.
  void GetFehlerbeschreibung(PtString sFehlerCode, PtString& sHinweis, PtString& sMeldung,
                             eEntgeltErrorTyps& eTyp);
  // Frees the catalogue of error descriptions; the next lookup builds it again.
  static void DeleteFehlerListe();

  // One error line in the message queue: heading, blank, message.
  void Print() const;

  PtString m_sUeberschrift;                // heading: the field's caption and ": "
  PtString m_sMeldung;                     // message text
  int m_nFormFeld = 0;                     // form item to mark; 0 none
  int m_nSeite = 0;                        // page of that item
  eEntgeltErrorTyps m_eTyp = eFehlerAllgemein;
  std::vector<int> m_vWeitereFormFelder;   // further form items to mark
};

class EntgeltFormularDaten {
 public:
  // Status of a certificate run; the summary of a run groups by it.
  enum FormularStatus {
    eStatusOffen = 0,            // nothing decided yet
    eStatusFehler = 1,           // fields with incorrect data
    eStatusExistiert = 2,        // a message for the form exists already
    eStatusStornoExistiert = 3,  // a cancellation exists already
    eStatusErstellt = 4,         // the message was created
    eStatusStorniert = 5,        // the cancellation message was created
    eStatusKeinAN = 6,           // no employee assigned to the form
    eStatusGueltig = 7,          // no check found an error
    eStatusPapier = 8            // kind of notice excluded from electronic transmission
  };
  using FehlerListe = std::vector<std::unique_ptr<DUEVZMVError>>;

  EntgeltFormularDaten();
  ~EntgeltFormularDaten();
  EntgeltFormularDaten(const EntgeltFormularDaten&) = delete;
  EntgeltFormularDaten& operator=(const EntgeltFormularDaten&) = delete;

  // Takes over the error and sets the status to 1; -1 for a null error.
  int AddError(DUEVZMVError* pError);
  int GetErrorCount() const;
  // Frees every error; the status stays.
  void RemoveAllErrors();
  void SetFehlerStatus(FormularStatus eStatus) { m_FehlerStatus = eStatus; }
  FormularStatus GetFehlerStatus() const { return m_FehlerStatus; }
  const FehlerListe& GetFehlerListe() const { return *m_pFehlerListe; }

  // One error line per error in the message queue; answers their number.
  int PrintErrors() const;
  // The head of a run's summary: client, sending office, employer number.
  int PrintFormularHead() const;
  // The line of the statuses that have one (1, 2, 7).
  void PrintFormularStatus() const;

  PtString m_Mandant;          // client number and short name
  PtString m_AbgebendeStelle;  // sending office number and name
  PtString m_Betriebsnummer;   // employer number of the sending office
  PtString m_Name;             // form name, "|", form key
  PtString m_MeldeGrund;       // title of the notice
  PtString m_MeldeTypText;     // melde type as text
  PtString m_Personal;         // "Personal: " ...
  PtString m_VersNr;           // "Vers. Nr.: " ...
  PtString m_Zeitraum;         // "Zeitraum :" ...
  FormularStatus m_FehlerStatus = eStatusOffen;
  std::unique_ptr<FehlerListe> m_pFehlerListe;  // in the order found
  eZMVMeldeTyp m_eMeldeTyp = eZMVMeldeTypAllgemein;
};
