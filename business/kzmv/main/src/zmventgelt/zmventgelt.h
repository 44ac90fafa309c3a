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
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "bbase/zmvfunc.h"
#include "bbase/zmvmeldetyp.h"
#include "entgeltform/entgeltformular.h"
#include "entgeltform/entgeltformulardaten.h"
#include "messagegateway/messagegateway.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tauftrag.h"
#include "trq/tmonatjahr.h"
#include "zmventgelt/meldedatei.h"

class Auslagerung;
class BEAArbeitsbescheinigungFormular;
class PtBase;
class PtObject;
class RQManager;
class RQXMLItem;
class RQXMLTree;
class TMandant;
class TAuftraege;
class TZMVProject;
class TZMVFormular;
class ZMVData;
class ZMVTAuftragReader;
class ZmvFormular;
class ZMVLock;
struct ZMVMandantenDaten;
struct ZMVOptionenGlobal;

class ZMVEntgelt {
 public:
  // The characters a field of the income certificate's data blocks holds
  // in its record (order attribute = field id; the smallest where several
  // blocks carry it), of a field written from its text as it stands: text,
  // names, whole numbers and codes. 0 for an amount, a constant, or an id
  // no data block carries.
  static int SatzfeldLaenge(int nFeldId);
  // The same for the employment certificate's records; a field of a repeat
  // group counts in every repetition (field id = its attribute plus the
  // repetition).
  static int BEASatzfeldLaenge(int nFeldId);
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
  [[nodiscard]] int CreateAuftrag(TMandant* pMandant, EntgeltFormular* pFormular, TAuftrag*& pAuftrag, const TMonatJahr& periode);
  // The same for an employment certificate (melde type 5): message order
  // 2080 without global reference. Its message exists already when the
  // stored form's message is provided or sent, in either mode (-10, result
  // status 2); a new order gives result status 4 in normal mode and leaves
  // the status of the checks in cancellation mode.
  [[nodiscard]] int CreateAuftragBEA(TMandant* pMandant, BEAArbeitsbescheinigungFormular* pFormular,
                                     TAuftrag*& pAuftrag, const TMonatJahr& periode);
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
  [[nodiscard]] int SetOptionen(ZMVOptionenGlobal* pOptionen);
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
  void GetFormularStatus(const ZmvFormular& satz, PtDateTime& datum, PtString& sText,
                         ZMVFunc::FormularStatus& eStatus);
  // The same, silent: 0, else the error that kept the orders from being
  // read (the status then says "not created", which must not be believed).
  [[nodiscard]] int LiesFormularStatus(TZMVFormular* pFormular, PtDateTime& datum, PtString& sText,
                                       ZMVFunc::FormularStatus& eStatus);
  // The same from the stored record alone (its name, number and recorded
  // months): a list reads no note for it. pGesendet: the latest key's
  // date-time of a sent message (what a held form records of it).
  [[nodiscard]] int LiesFormularStatus(const ZmvFormular& satz, PtDateTime& datum, PtString& sText,
                                       ZMVFunc::FormularStatus& eStatus, PtDateTime* pGesendet = nullptr);
  // The status of each of several stored records, as the one above gives
  // it from a null date-time and an empty text, read together: a list's
  // window reads the orders of all its rows by one statement, not one query
  // per row. A null record is not created. 0, else the error (every status
  // then "not created", which must not be believed).
  struct StatusStand {
    PtDateTime datum = PtDateTime::Null();
    PtString sText;
    ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
  };
  [[nodiscard]] int LiesFormularStatus(const std::vector<const ZmvFormular*>& saetze, std::vector<StatusStand>& stati);
  // The same, an error said (once for all of them).
  void GetFormularStatus(const std::vector<const ZmvFormular*>& saetze, std::vector<StatusStand>& stati);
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
  // The same for an employment certificate; its header is never left out.
  int ErstelleAuftragsUebersichtBEA(BEAArbeitsbescheinigungFormular* pFormular);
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

  // File orders
  // A file order (form 2070, or 2085 for employment certificates) for the
  // sender, receiver and order date of the message order, stored with
  // status 1; the message is not attached. 0; -1 without message, for a
  // melde type other than "2", "4" and "5" or when the order cannot be
  // stored; -2 when the message has no project.
  [[nodiscard]] int CreateDatei(TAuftrag*& pDatei, TAuftrag* pMeldung);
  // The open file orders (status 1) of the message's year, order date,
  // sender and receiver: their number, the first of them (one reference)
  // or null; -1 without message.
  long GetDatei(TAuftrag* pMeldung, TAuftrag*& pDatei);
  // The open income-certificate file orders of a month as a new list; 0
  // when there is one, else -1.
  int GetDatei(TAuftraege*& pListe, TMonatJahr& monat);
  // The orders of a form whose order date lies on the first of the date's
  // month, as a new list; 0 when there is one, else -1. With a child's
  // object id only the orders that hold that child.
  int GetDateien(TAuftraege*& pListe, PtDateTime& datum, int nFormular, int64_t nKind = 0);
  // Attaches the message to its open file order, making one (with the
  // certificate's file-level values) when there is none.
  [[nodiscard]] int OrdneDateiZu(TAuftrag* pMeldung, EntgeltFormular* pFormular);
  // Writes the file order as a transmission file under the client's lock and
  // through SchreibeMeldedatei, or with bMorvik posts it to the data service
  // (ErstelleMorvikDatei; bKennzeichen marks a test posting). Messages are
  // marked written (128), the file order sent (16) and the running number
  // counted only once the target file is complete or the posting was
  // accepted. A file order that is stored as sent already is not written
  // again (unless repeated).
  [[nodiscard]] int WriteDatei(TAuftrag* pDatei, TMonatJahr& periode, bool bMorvik, bool bWiederholung, bool bKennzeichen);
  // Crash-safe writing of a transmission file (meldedatei.h), for every
  // route and file kind. Before it, a writer calls BeginneSchreiben: it
  // takes the client's lock into sperre (left empty when this workstation
  // holds it already; waits a few seconds for another workstation) and
  // finishes or undoes interrupted writes, so the running number read
  // afterwards is current; pDatei (may be null), the file order about to be
  // written, loses intent values it may carry from before. 0, else -1
  // (reported). SchreibeMeldedatei then
  // answers 0 (written and marked, the final names in datei), -1 (reported;
  // the file order stays provided), -2 (no free target name) or
  // meldedatei::kAngehalten (test hook).
  [[nodiscard]] int BeginneSchreiben(std::unique_ptr<ZMVLock>& sperre, TAuftrag* pDatei);
  [[nodiscard]] int SchreibeMeldedatei(TAuftrag* pDatei, meldedatei::Datei& datei);
  // Finishes the marking of a file that an interrupted write left complete,
  // or removes its unfinished files so that its file order is written
  // again; for every interrupted write of the client. 0 or -1 (reported).
  [[nodiscard]] int SchliesseUnterbrocheneAb();
  // Groups the message orders by order date, sender and receiver under new
  // file orders of the project and has them written.
  [[nodiscard]] int WriteDateien(TAuftraege* pMeldungen);
  // Writes the records of one message and CR LF into the stream: 0; -1
  // without an order; -2 without stream; -5 when a record is faulty
  // (nothing of the message is written then).
  int WriteMeldung(TAuftrag* pMeldung, TAuftrag* pDatei, std::ostream* pStrom);
  bool HasDatenbaustein(TAuftrag* pMeldung, EntgeltFormular::eDATENBAUSTEIN eBaustein);
  bool HasMeldungen(TAuftrag* pAuftrag);
  // Mode 0: the backup file "<folder>/<sender %08ld>/<receiver %08ld>.<nr %03ld>"
  // (for employment certificates the first number from nNr on that is free,
  // handed back in nNr);
  // mode 1: the first free target file "<folder>/EEEL0nnn" (TEEL0, EALG0,
  // TALG0). Folders are made when missing. 0; -1 when a folder cannot be
  // made; -2 with an empty folder, an unknown kind or no free name.
  int DoGenerateName(PtString& sPfad, long& nNr, eZMVMeldeTyp eMeldeTyp, unsigned long nAbsender,
                     unsigned long nEmpfaenger, int nModus, int nTest);
  // Copies source to a new target file; -1 when a file cannot be opened or
  // written (a target made here is removed again).
  int DoCopyFile(PtString& sQuelle, PtString& sZiel);
  // Before a written income-certificate file order is deleted: its number
  // becomes the next one again when it was the last one counted. 0, or the
  // error of writing the counter.
  [[nodiscard]] int KorrigiereDateiNr(TAuftrag* pDatei);
  // "NOANSI" = 1 in "todebug.ini": records in code page 850. Read once per
  // process; ResetAusgabeOEM makes the next question read it again.
  static bool IsAusgabeOEM();
  static void ResetAusgabeOEM();
  // The core check of one message of a file order: 0 passes; anything else
  // fails (also when the check cannot run). -1 without an order. With
  // pSaetze the message's records in the check's order, built already.
  int Validate(const PtString& sKopf, TAuftrag* pMeldung, TAuftrag* pDatei, const PtString* pSaetze = nullptr);
  // The two checkers of Validate for a record text already built: the
  // .NET checker (kind "EEL" or "BEA") and the payroll project of the
  // message's client with the exchange files of setup destination 5. The
  // info text names client, employee and reason for the user.
  int ValidateNet(const PtString& sArt, const PtString& sKopf, const PtString& sSaetze, const PtString& sInfo);
  // The same with the info text made only when a line shows it.
  int ValidateNet(const PtString& sArt, const PtString& sKopf, const PtString& sSaetze,
                  const std::function<PtString()>& info);
  int ValidateLohn(TAuftrag* pMeldung, const PtString& sKopf, const PtString& sSaetze, const PtString& sInfo);
  // The check through the payroll project's exchange files in the folder, its
  // steps into log.
  int PruefeUeberLohn(TAuftrag* pMeldung, const PtString& sKopf, const PtString& sSaetze, const PtString& sInfo,
                      const PtString& sZiel, std::ostream& log);
  // The order that an archive entry of the global database stands for (one
  // reference), or null.
  static TAuftrag* LadeAusgelagertenAuftrag(const PtString& sGlobalRef);
  // The client whose database holds the record of an archive entry, or
  // null.
  static TMandant* MandantDesArchiveintrags(const RQManager& manager, const Auslagerung& eintrag);

  // The data-service route: the file order as one "Schnittstelle" document
  // posted through the message gateway.
  //
  // Builds and posts the document. Only once the gateway has accepted it do
  // the messages get status 128 and a new cancellation key, the file order
  // status 16 with its number (4620), message id and date-time, and the
  // counter "DEUEVMorvikDateiNr" move, all in one unit; a posting that
  // fails, or a crash before that unit, leaves all of them as they were.
  // A file order posted again before it was marked keeps its message id, so
  // the gateway replaces the earlier posting instead of adding one. Messages
  // without employee number or failing the core check leave the file order.
  // 0 posted (or, with "keinKDS", not posted on purpose); -1 no file order,
  // no message left, posting failed or the marking could not be stored.
  [[nodiscard]] int ErstelleMorvikDatei(TAuftrag* pDatei, bool bWiederholung, bool bKennzeichen);
  // The skeleton of the document (prolog, "Schnittstelle", "Version",
  // "Erzeugungsdatum", "Anwendung", "Kunde"), held by the caller's
  // reference. Sets the file order's processing date-time to now.
  TRef<RQXMLTree> FillMorvikKundendaten(TAuftrag* pDatei);
  // The description of the posting; kind "EEL" or "BEA".
  Korvane::Service::MessageGateway::KorvaneMessageDescription FillMorvikHeader(const PtString& sArt, TAuftrag* pDatei);
  // The new "Mandant" element of a message's client, appended to the
  // customer element; null when an argument is missing.
  RQXMLItem* FillMorvikMandantendaten(RQXMLItem*& pKunde, TAuftrag* pMeldung);
  // The new "Arbeitnehmer" element, appended to the client element; null
  // without client element.
  RQXMLItem* FillMorvikArbeitnehmerdaten(RQXMLItem*& pMandant, unsigned long nANNr, TAuftrag* pMeldung);
  // What building the document leaves for the marking after the posting.
  struct MorvikLauf {
    struct Meldung {
      TRef<TAuftrag> auftrag;
      bool bStorno;  // written as a cancellation: frees its absence
    };
    std::vector<Meldung> vMeldungen;  // every message the document carries
    long nDateiNr = 0;
    int nElemente = 0;
    bool bEntfernt = false;  // messages left the file order
  };
  // Appends the client, employee and message elements of all messages of
  // the file order to the customer element; gives the file order its number
  // when it has none. 0.
  int WriteForMorvik(TAuftrag* pDatei, MorvikLauf& lauf, RQXMLItem* pKunde, bool bWiederholung, bool bKennzeichen);
  // The record text of one message (the records of the file route without
  // CR LF); empty when an order is missing or a record is faulty.
  PtString WriteForMorvik(TAuftrag* pMeldung, TAuftrag* pDatei);

  // Frame records of the transmission file.
  [[nodiscard]] int FillDEUEVVorlauf(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDEUEVKommunikation(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDEUEVNachlauf(PtString* pBuffer, TAuftrag* pDatei, long nAnzahlSaetze);

  // The income-certificate message record.
  [[nodiscard]] int FillDEUEVLeistungswesen(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);

  // Data blocks of income certificates (DBNA and DBAN serve employment
  // certificates too).
  [[nodiscard]] int FillDBNA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBAN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBNAV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBANV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBAL(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBAE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBZA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBZE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBEE_EEL(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBAW(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBFR(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBUN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBMU(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBVO(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBAV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBBE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBLT(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBSF(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBTK(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBAP(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBID(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);

  // The message records of employment certificates: DSAB (form type 2121),
  // DSEU (2222) and DSNE (the secondary-income certificate). Their layout
  // follows the BEA procedure version of the day.
  [[nodiscard]] int FillDSAB(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDSEU(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDSNE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);

  // Data blocks of employment certificates. The repeat groups (DBSE, DBSB,
  // DBSV, DBAZ, DBEZ, DBEN, DBEE, DBNE from version 12015 on and the
  // absences of FillBEADBFZ) write as many blocks as their count attribute
  // says, each with its own block identifier; 0 for none, -5 for a count
  // above the repetitions the certificate fills.
  [[nodiscard]] int FillDBAG(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBAB(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBSE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBSA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBSB(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBSV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBAZ(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBEZ(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBEN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBEE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBNE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBNB(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBHN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBHA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillBEADBFZ(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBKE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);
  [[nodiscard]] int FillDBKU(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);

 private:
  // Settings that hold for all messages of one file: read once while
  // WriteDatei runs, else at each use.
  struct PruefSchalter {
    bool bAus = false;  // "KernPruefAusJVM": no check
    bool bJni = false;  // "JNI": the payroll project checks
  };
  struct Dateistand {
    PruefSchalter schalter;
    std::map<unsigned long, PtString> absender;  // the sender's company number by client
  };
  std::optional<Dateistand> m_dateistand;
  static PruefSchalter LiesPruefSchalter();
  PruefSchalter GetPruefSchalter() const { return m_dateistand ? m_dateistand->schalter : LiesPruefSchalter(); }

  // The head and the tail of one employment-certificate message record.
  [[nodiscard]] int FillBEAMeldesatz(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei, int nSatz);

  // Message runs of both certificates (EntgeltFormular or
  // BEAArbeitsbescheinigungFormular): CreateAuftrag and CreateAuftragBEA,
  // and the new message order of a certificate that may become one, written
  // in one unit (an income certificate's together with its archive entry);
  // 0 and the order, else the result of CreateAuftrag.
  template <class Formular>
  [[nodiscard]] int ErstelleAuftrag(TMandant* pMandant, Formular* pFormular, TAuftrag*& pAuftrag,
                                    const TMonatJahr& periode);
  template <class Formular>
  [[nodiscard]] int ErstelleMeldeauftrag(TMandant* pMandant, TProject* pProjekt, Formular* pFormular,
                                         const TMonatJahr& periode, TAuftrag*& pAuftrag);
  // The preview of both certificates.
  template <class Formular>
  int ErstelleUebersicht(Formular* pFormular);

  // The sender's company number from the client's payroll settings, empty
  // when there is none.
  PtString GetAbsenderBetriebsnummer(TAuftrag* pMeldung);

  // File orders
  // The records of one message: in the order of the file, or in the order
  // the core check reads them (the same for employment certificates). 0, or
  // -5 for a faulty record. In the order of the file with pPruefung: when
  // the core check reads the same records, they are put together in its
  // order from the same blocks into *pPruefung (else it stays empty).
  int BaueMeldung(TAuftrag* pMeldung, TAuftrag* pDatei, bool bKernpruefung, PtString& sText,
                  std::optional<PtString>* pPruefung = nullptr);
  // The running number of the receiver's files ("DEUEVEBEAnnDateiNr").
  long LiesDateiNr(TAuftrag* pDatei, unsigned long nEmpfaenger);
  int SchreibeDateiNr(TAuftrag* pDatei, unsigned long nEmpfaenger, long nNr);
  // An empty backup folder of the options becomes its default, the payroll
  // setting "DataPathLohn" (of the client key) with "ZMV.sav", and is saved.
  void SetzeStandardSicherung(ZMVOptionenGlobal& optionen, unsigned long nSchluessel);
  // Posts the document; false (and the queue's lines) when the gateway
  // refused it.
  [[nodiscard]] bool PosteMorvik(const Korvane::Service::MessageGateway::KorvaneMessageDescription& beschreibung,
                   const std::string& sInhalt);
  // The marking after the posting, in one unit; 0 or the failure.
  [[nodiscard]] int MarkiereMorvik(TAuftrag* pDatei, MorvikLauf& lauf);
  // Status 128 and a new cancellation key for written messages, each
  // updated in place without storing it whole; a written cancellation frees
  // its absence. 0 or the first failure.
  [[nodiscard]] int MarkiereGeschrieben(const std::vector<meldedatei::Datei::Meldung>& vMeldungen);
  // In one unit: the counter (nNaechsteNr > 0), the file order sent (16)
  // without intent, each message written. 0, an error code, or kAngehalten.
  [[nodiscard]] int MarkiereDatei(TAuftrag* pDatei, const std::vector<meldedatei::Datei::Meldung>& vMeldungen, long nNaechsteNr,
                    unsigned long nEmpfaenger);
  // The steps of WriteDatei. PosteDatei: the posting to the data service.
  // BereiteDateiVor: the head of the file order, the client's lock, the
  // running number, the options and the backup's name; WriteDatei's answer
  // when it ends there (reported), nothing when the file is to be built.
  // BaueKopf: the header records; 0 or the answer. NimmMeldungenAuf: the
  // records of each message that passes its core check; one that fails
  // leaves the file order. SchreibeDateiAb: the trailer, the target's name,
  // the write and the marking (SchreibeMeldedatei); the answer.
  struct DateiLauf;
  [[nodiscard]] int PosteDatei(TAuftrag* pDatei, bool bWiederholung, bool bKennzeichen);
  [[nodiscard]] std::optional<int> BereiteDateiVor(TAuftrag* pDatei, TMonatJahr& periode, bool bWiederholung,
                                                   DateiLauf& lauf);
  [[nodiscard]] int BaueKopf(TAuftrag* pDatei, DateiLauf& lauf);
  void NimmMeldungenAuf(TAuftrag* pDatei, DateiLauf& lauf);
  [[nodiscard]] int SchreibeDateiAb(TAuftrag* pDatei, bool bWiederholung, DateiLauf& lauf);
  // Stores the file order when messages have left it; 0 or the failure
  // (reported).
  [[nodiscard]] int SpeichereEntfernte(TAuftrag* pDatei, const DateiLauf& lauf);
  bool IsSilent() const;
  // Shows the message queue unless the project keeps it silent.
  void ZeigeMeldungen(bool bMitTitel);
  // Writes a message's record text and CR LF (in code page 850 when asked
  // for); false when the stream failed. HaengeSaetzeAn: the same at the end
  // of a file being built.
  static bool SchreibeSaetze(std::ostream& strom, const PtString& sText, bool bZeilenende);
  static void HaengeSaetzeAn(std::string& inhalt, const PtString& sText, bool bZeilenende);
  // An employer number of an order header: 1 to 8 digits, else 0.
  static unsigned long Betriebsnummer(const PtString& sText);
  // The client whose database holds the lists of this run.
  TMandant* ListenMandant() const;

  PtBase* m_pDatenbank = nullptr;
  TMonatJahr m_Periode;
  TRef<ZMVData> m_pData;
  TRef<TZMVProject> m_pProject;
  bool m_bBearbeitet = false;
  bool m_bStorno = false;
  ZMVFunc m_Func;
  // The result records of the run's certificates, in processing order; the
  // callers own them.
  std::vector<EntgeltFormularDaten*> m_pErgebnisse;
};

class VerarbAuftragQuery;
// The ids of the orders a query finds in a client's database; a database
// error is put into the message queue and answered with an empty list.
[[nodiscard]] int LiesAuftraege(const VerarbAuftragQuery& q, TMandant* pMandant, std::vector<int64_t>& ids);
// Removes the child order at position i of a file order; were it to stay, i
// moves on, so a walk over the children cannot loop. True when it went.
bool EntferneKindAuftrag(TAuftrag* pDatei, int& i);
