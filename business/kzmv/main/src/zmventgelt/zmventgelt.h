#pragma once
// ZMVEntgelt: the worker object of one message run of a client. It makes
// message and file orders of the electronic certificates, writes file orders
// as transmission files, answers the message status of stored forms, and
// builds the fixed-width records of the transmission file.
//
// Record writers (Fill...) take the output buffer, the message order and the
// file order (the trailer writer takes the file order and the record count).
// They replace the buffer's text with the record, which grows with the
// record, and answer:
//   n > 0  the record was written (its length; VOSZ answers 1)
//   0      the record is left out (no sending office in the message order)
//   -1     an order is missing
//   -2     the buffer is missing
//   -5     a number did not fit its field: an error line names record, field
//          and value; the buffer is empty and the message must not be
//          written
// Texts are Windows-1252 bytes; lengths and positions count bytes.
#include <vector>

#include "bbase/zmvfunc.h"
#include "bbase/zmvmeldetyp.h"
#include "entgeltform/entgeltformulardaten.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tauftrag.h"
#include "trq/tmonatjahr.h"

class PtBase;
class PtObject;
class TMandant;
class TAuftraege;
class TZMVProject;
class TZMVFormular;
class ZMVData;
class ZMVTAuftragReader;
class EntgeltFormular;
struct ZMVMandantenDaten;
struct ZMVOptionenGlobal;

class ZMVEntgelt {
 public:
  // Result of a record whose number did not fit its field.
  static constexpr int SATZ_FEHLERHAFT = -5;

  // A run of the client's project: keeps one reference of the project and
  // its payroll access, the period and the cancellation mode.
  ZMVEntgelt(TZMVProject* pProject, TMonatJahr periode, bool bStorno);
  // No project, no payroll access, the empty period, no cancellation mode.
  ZMVEntgelt();
  ~ZMVEntgelt();
  ZMVEntgelt(const ZMVEntgelt&) = delete;
  ZMVEntgelt& operator=(const ZMVEntgelt&) = delete;

  // Message runs and message orders.
  //
  // Fills and checks an income certificate or request and, when it may
  // become a message, makes its message order (form 2060, status 1) in the
  // client's project: the certificate's fields, order year and date of the
  // period, cancellation key 1025, the link to the stored form and a global
  // reference registered in the global database, all stored in one unit.
  // The order goes to the caller with one reference. Answers 0; -1 without
  // certificate; -2 without client, when messages are not active, without
  // the client's project or when the order cannot be stored (an error line
  // says why); -5 check errors, no employee or a notice excluded from
  // electronic transmission; -10 the message (in cancellation mode the
  // cancellation) exists already; -11 a transaction unit cannot begin. The
  // certificate's result record is listed for the run's summary for 0, -5
  // and -10.
  int CreateAuftrag(TMandant* pMandant, EntgeltFormular* pFormular, TAuftrag*& pAuftrag, const TMonatJahr& periode);
  // Registers a new global reference (a GUID text) for a stored order record
  // as archive entry of the global database, trying up to ten GUIDs while
  // the database refuses one as duplicate. Answers the store result; the
  // text is handed out only when the entry was stored.
  int ErzeugeID(PtObject* pRecord, PtString& sGlobalRef);
  bool ExistFormular(unsigned long nFormularId, const PtString& sName, unsigned long nKey);
  // The result records of the run in processing order (not owned).
  const std::vector<EntgeltFormularDaten*>& GetErgebnisse() const { return m_pErgebnisse; }
  int CountFormulare(EntgeltFormularDaten::FormularStatus eStatus) const;
  // Deletes every result record of the run and empties the list.
  void RemoveAllErrors();
  // The global transmission options of the shared master-data form: a new
  // object for the caller (the pointer must be null on entry). 0; -1 without
  // master-data form; -2 without project.
  int ReadOptionen(ZMVOptionenGlobal*& pOptionen);
  // Writes the options back: 0; -1 without master-data form; -2 without
  // project or options.
  int SetOptionen(ZMVOptionenGlobal* pOptionen);
  // The client master data of a client's own master-data form: a new object
  // for the caller, null when anything is missing.
  ZMVMandantenDaten* GetMandantenDaten(int nMandantNr);
  PtString GetFirmenName(TMandant* pMandant);
  // Quarter of the stored form's period start: the start month, quarter
  // number ("01" to "04"), quarter text ("1. Quartal " ...) and year.
  void GetQuartal(TMonatJahr& periode, PtString& sQuartalText, PtString& sQuartalNr, PtString& sJahr,
                  TZMVFormular* pFormular);
  // The melde type in attribute 4685 of an order; 0 for anything else.
  eZMVMeldeTyp GetMeldeTyp(TAuftrag* pAuftrag);
  // Value corrections of the record writers: reason "41" turns field 1700
  // into "N"; field 2210 "1" becomes "2"; fields 2320 and 2330 are emptied
  // when they equal the comparison value. At most one rule applies.
  void SetzeFeldwerteFix(const PtString& sGrund, int nFeld, PtString& sWert, int nUnbenutzt,
                         const PtString& sVergleich);

  // Status and cancellation.
  // The message status of a stored form from all its message orders (of
  // the periods the form recorded for its message and its cancellation):
  // 1 not created, 2 provided, 3 sent, 4 cancellation provided, 5
  // cancelled, with its text and the date-time of the latest cancellation
  // key. Orders of status 4, 8, 16, 32 and 128 count as processed.
  void GetFormularStatus(TZMVFormular* pFormular, PtDateTime& datum, PtString& sText,
                         ZMVFunc::FormularStatus& eStatus);
  // Whether the form has a message or a cancellation; bBereitgestellt:
  // provided and not yet sent.
  bool IsMeldungOderStornoErstellt(TZMVFormular* pFormular, bool& bBereitgestellt);
  // Turns the form's sent cancellation messages back into provided
  // messages (flag 1730 "N", status 1). The status is not evaluated.
  void SetFormularStatus(TZMVFormular* pFormular, ZMVFunc::FormularStatus eStatus);
  // The cancellation message of a first message (through its 1895) and the
  // first message of a cancellation message (through its 1896): 0 and one
  // reference for the caller, else -1.
  int GetStornoMeldung(TAuftrag* pMeldung, TAuftrag*& pStorno);
  int GetOrginalMeldung(TAuftrag* pStorno, TAuftrag*& pMeldung);
  // False while the reader's form has more sent messages than
  // cancellations; true otherwise, also when it has no message at all.
  bool IsStorniert(ZMVTAuftragReader* pReader);

  // The preview of a run: fills and checks a certificate and lists its
  // result record unless its message (or in cancellation mode its
  // cancellation) exists already. 0, or -1 without certificate.
  int ErstelleAuftragsUebersicht(EntgeltFormular* pFormular);
  // The summary of a run on the message queue: the header with the program
  // version and the sending office, then the result records grouped by
  // their status.
  void PrintHeader();
  int PrintAbsender();
  // 0 when the run holds a valid certificate (status 7), else -1.
  int PrintAllFormulare();
  void PrintFormular(EntgeltFormularDaten* pDaten, EntgeltFormularDaten::FormularStatus eStatus);
  void PrintStern(PtString& sText);
  // Composes a time-stamped line and discards it.
  void LogTime(const PtString& sText);
  // Tests list result records of a run directly.
  friend class ZMVEntgeltTestZugang;

  // File orders and transmission files.
  int CreateDatei(TAuftrag*& pDatei, TAuftrag* pMeldung);
  int GetDateien(TAuftraege*& pListe, PtDateTime& datum, int nFormular);
  long GetDatei(TAuftrag* pMeldung, TAuftrag*& pDatei);
  int WriteDatei(TAuftrag* pDatei, TMonatJahr& periode, bool bMorvik, bool bWiederholung, bool bKennzeichen);
  int WriteDateien(TAuftraege* pMeldungen);
  int KorrigiereDateiNr(TAuftrag* pDatei);

  // Frame records of the transmission file.
  int FillDEUEVVorlauf(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDEUEVKommunikation(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDEUEVNachlauf(PtString* pBuffer, TAuftrag* pDatei, long nAnzahlSaetze);

  // The income-certificate message record.
  int FillDEUEVLeistungswesen(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);

  // Data blocks of income certificates (DBNA and DBAN serve employment
  // certificates too).
  int FillDBNA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBAN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBNAV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBANV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBAL(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBAE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBZA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBZE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBEE_EEL(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBAW(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBFR(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBUN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBMU(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBVO(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBAV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBBE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBLT(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBSF(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBTK(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBAP(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  int FillDBID(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);

 private:
  // Message runs: the new message order of a certificate that may become
  // one, written together with its archive entry; 0 and the order, else the
  // result of CreateAuftrag.
  int ErstelleMeldeauftrag(TMandant* pMandant, TProject* pProjekt, EntgeltFormular* pFormular,
                           const TMonatJahr& periode, TAuftrag*& pAuftrag);

  // The sender's company number from the client's payroll settings, empty
  // when there is none.
  PtString GetAbsenderBetriebsnummer(TAuftrag* pMeldung);

  PtBase* m_pDatenbank = nullptr;
  TMonatJahr m_Periode;
  ZMVData* m_pData = nullptr;
  TZMVProject* m_pProject = nullptr;
  bool m_bBearbeitet = false;
  bool m_bStorno = false;
  ZMVFunc m_Func;
  // The result records of the run's certificates, in processing order; the
  // callers own them.
  std::vector<EntgeltFormularDaten*> m_pErgebnisse;
};
