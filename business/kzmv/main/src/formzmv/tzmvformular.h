#pragma once
// TZMVFormular: one stored form of a client: the stored record and its note,
// whose numbered parameters hold the form's values (numbers below 1000 are
// the module's internal data, form items start at 1000), with the update
// protocol through which every change reaches the database.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "formspeicher/zmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "stammkern/notiz.h"
#include "trq/tmonatjahr.h"
#include "trq/tobject.h"

class ZMVXMLDefinition;

class TZMVFormular : public TObject {
 public:
  // The callback of DoInTransaction: Execute runs inside one transaction unit.
  class DoIt {
   public:
    virtual int Execute() = 0;

   protected:
    ~DoIt() = default;
  };

  TZMVFormular(std::shared_ptr<ZmvFormular> record, ZMVXMLDefinition* definition);
  // A new record with its new note, which the record already refers to and
  // which is stored with the form's first value.
  TZMVFormular(std::shared_ptr<ZmvFormular> record, ZMVXMLDefinition* definition, std::unique_ptr<Notiz> notiz);
  ~TZMVFormular() override;

  // The note's numbers of what a list shows of a form (a list reads these
  // alone, see Notiz::LiesWerte): surname, first name, the creation year
  // and the employee numbers of the slots 0 to 9 (from kNotizAN on).
  static constexpr int kNotizName = 1, kNotizVorname = 2, kNotizErstellungsJahr = 70, kNotizAN = 100;

  ZmvFormular* GetRecord() const { return m_pFormular.get(); }
  const std::shared_ptr<ZmvFormular>& GetRecordRef() const { return m_pFormular; }
  ZMVXMLDefinition* GetDefinition() const { return m_pDefinition; }

  // --- Update protocol ---
  [[nodiscard]] int LockObject() override;
  [[nodiscard]] int UnLockObject() override;
  [[nodiscard]] int BeginUpdate();
  [[nodiscard]] int CommitUpdate(int discard);
  [[nodiscard]] int DoInTransaction(DoIt& callback);
  // Writes the record and its note while this workstation holds the form,
  // inside a unit the caller has open or in one of its own; the form stays
  // held. 0, -11 when the form is not held (or no unit began), or the
  // store's code. Reports nothing.
  [[nodiscard]] int Speichere();
  // The caller has just written this object's record (and note) as it
  // holds them, inside a unit it keeps open: until another row changes in
  // that unit, the next BeginUpdate need not read them again.
  void MerkeSchreibstand();

  // A change made across a person's choices and stored as one: while a
  // Vorhaben of this form lives, the form's writes change only what this
  // object holds, and nothing reaches the database until Speichere stores
  // record and note inside the caller's unit. A Vorhaben that ends without
  // Bestaetige puts record and note back as they were: a cancelled choice
  // or a failed unit leaves the form as it was. One at a time per form.
  class Vorhaben {
   public:
    explicit Vorhaben(TZMVFormular& formular);
    ~Vorhaben();
    Vorhaben(const Vorhaben&) = delete;
    Vorhaben& operator=(const Vorhaben&) = delete;
    // Stores record and note in the unit the caller has open; from here on
    // the form's writes go to the database again. 0, -11 without a unit or
    // when the form is not held, or the store's code.
    [[nodiscard]] int Speichere();
    // The unit that stored the change was committed: nothing goes back.
    void Bestaetige() { m_bBestaetigt = true; }

   private:
    // The record's fields the form's writes change.
    struct Felder {
      uint32_t dwKey = 0;
      uint16_t wKey = 0;
      PtString name, vorname;
      PtDate von, bis, geaendert, gedruckt;
      int status = 0, typ = 0;
      CMapWordToString texte;
      CMapWordToDWord zahlen;
      CMapWordToDate daten;
    };
    TZMVFormular& m_formular;
    Felder m_vorher;
    bool m_bAktiv = false;  // this one holds the form's writes back
    bool m_bBestaetigt = false;
  };
  // Whether a Vorhaben holds the form's writes back.
  bool IsZurueckgehalten() const { return m_pVorhaben != nullptr; }
  // The writes of schreibe as one change of the held form: kept in memory
  // and stored together in one unit afterwards, so that a change of many
  // values reaches the disk once and a failure leaves the form as it was.
  // Inside a Vorhaben that holds the writes back already they go with it.
  // 0, the first failure of schreibe, or the code of the unit.
  [[nodiscard]] int SchreibeAufEinmal(const std::function<int()>& schreibe);

  // --- Numbered values ---
  int GetID(unsigned int nr, PtString& text);
  [[nodiscard]] int SetID(unsigned int nr, const PtString& text);
  bool IsIDVorhanden(unsigned int nr) const;
  int GetModifiedIds(PtString& text);
  [[nodiscard]] int StoreModifiedIds(PtString text);
  bool IsModified() const { return m_bModified; }
  void StartRecordModification() { m_bRecordModification = true; }
  void SetDataStatus(unsigned int nr, PtString neu);
  bool HasData() const;
  void DoAbort(bool abort) { m_bAbort = abort; }
  bool GetAbortStatus() const { return m_bAbort; }
  void SetSaveMessage(bool save) { m_bSaveMessage = save; }
  bool HasToPrintSaveMessage() const { return m_bSaveMessage; }

  // --- Employee and health-insurer slots ---
  int GetAN(long slot, unsigned long& nr);
  [[nodiscard]] int SetANNr(long slot, unsigned long nr);
  int GetANLfdNr(unsigned short& lfdNr, long slot);
  [[nodiscard]] int SetANLfdNr(unsigned short lfdNr, long slot);
  int GetANKey(unsigned long& key, long slot);
  int ClearANs();
  bool HasANLfdNr();
  bool HasLohnANZugeordnet();
  int GetKK(long slot, unsigned long& nr);
  [[nodiscard]] int SetKKNr(long slot, unsigned long nr);
  int ClearKKs();

  // --- Absence data and names ---
  // The absence kept with the form; a value it does not hold reads as the
  // empty text or no date (also on a form without its note).
  void GetFehlzeitDaten(PtString& art, PtDate& beginn, PtDate& weiteres, PtDate& letzterArbTag, PtDate& ende,
                        PtString& fehlzeitNr, PtString& kennzeichen, PtDate& lohnFehlzeitBeginn);
  // Answers 0, or the error of the first value that could not be stored.
  [[nodiscard]] int SetFehlzeitDaten(const PtString& art, const PtDate& beginn, const PtDate& weiteres, const PtDate& letzterArbTag,
                        const PtDate& ende, const PtString& fehlzeitNr, const bool& kennzeichen,
                        PtDate& lohnFehlzeitBeginn);
  int GetFehlzeitBeginn(PtString& text);
  int GetFehlzeitEnde(PtString& text);
  int GetFehlzeitLetzterArbTag(PtString& text);
  int GetFEHLZEITNRBeiAnforderungVorerkrankung(PtString& text);
  int GetName(PtString& text);
  int GetVorname(PtString& text);
  [[nodiscard]] int SetName(PtString& text);
  [[nodiscard]] int SetVorname(PtString& text);
  int GetNameVorname(PtString& text);

  // --- Other values and record fields ---
  int GetErstellungsJahr(PtString& text);
  [[nodiscard]] int SetErstellungsJahr(PtString& text);
  int GetMandantFilter(PtString& text);
  [[nodiscard]] int SetMandantFilter(PtString& text);
  int GetZeitraum(unsigned long& zeitraum);
  [[nodiscard]] int SetZeitraum(unsigned long zeitraum);
  int GetLastModifiedDate(PtDate& date);
  [[nodiscard]] int SetLastModifiedDate(PtDate& date);
  int GetLastPrintDate(PtDate& date);
  [[nodiscard]] int SetLastPrintDate(PtDate& date);
  int GetPeriode(PtDate& von, PtDate& bis);
  [[nodiscard]] int SetPeriode(PtDate& von, PtDate& bis);
  int GetStatus();
  [[nodiscard]] int SetStatus(int& status);
  int GetFormularTyp(int& typ);
  [[nodiscard]] int SetFormularTyp(int typ);
  unsigned long GetFormularID() const;
  unsigned long GetFormularKey() const;
  unsigned long GetUniqueID() const { return GetFormularKey(); }
  unsigned long GetFormularTopfID() const;
  unsigned long GetFormularType() const;
  int GetFormularName(PtString& name);
  int GetFormNameOhnePunkte(PtString& name);
  int GetGespeicherterFormularName(PtString& name);
  unsigned long GetDialogTopfID() const;
  void SetDialogTopfID(unsigned long nr);
  unsigned long GetSourceFormularKey() const;
  void SetSourceFormularKey(unsigned long nr);
  int GetGesendetAmInFormular(PtDateTime& dt);
  [[nodiscard]] int SetGesendetAmInFormular(const PtDateTime& dt);
  void Get(unsigned short nr, PtDate& date);
  void Get(unsigned short nr, TMonatJahr& mj);
  // Puts the date into the record's date map (stored with the record): 0,
  // or -1 (reported) when the form is not held.
  [[nodiscard]] int Set(unsigned short nr, const PtDate& date);
  void Set(unsigned short nr, const TMonatJahr& mj);

  // --- Dialog data ---
  void SetTZMVFormDialogDaten(int nr, int value);
  void SetTZMVFormDialogDaten(int nr, double value);
  void SetTZMVFormDialogDaten(int nr, PtDate value);
  void SetTZMVFormDialogDaten(int nr, PtString value);
  void SetTZMVFormDialogDaten(int nr, const char* value) { SetTZMVFormDialogDaten(nr, PtString(value)); }
  void SetTZMVFormDialogDaten(int nr, TMonatJahr value);
  void SetTZMVFormDialogDaten(int nr, bool value);
  void GetTZMVFormDialogDaten(int nr, int& value);
  void GetTZMVFormDialogDaten(int nr, double& value);
  void GetTZMVFormDialogDaten(int nr, PtDate& value);
  void GetTZMVFormDialogDaten(int nr, PtString& value);
  void GetTZMVFormDialogDaten(int nr, TMonatJahr& value);
  void GetTZMVFormDialogDaten(int nr, bool& value);
  // Writes the dialog data into the form's items and stores the form: 0, or
  // the first failure (-1 when the form cannot be locked).
  [[nodiscard]] int WriteTZMVFormDialogDaten();
  void RemoveAllTZMVFormularDialogDaten() { m_DialogDaten.clear(); }

  // --- Client master data and global options ---
  // The writers answer 0, -1 for a null record or a form that cannot be
  // locked, or the first failure of writing and storing.
  int GetMandantenDaten(ZMVMandantenDaten* daten);
  [[nodiscard]] int WriteMandantenDaten(ZMVMandantenDaten* daten);
  int GetGlobalOptionen(ZMVOptionenGlobal* optionen);
  [[nodiscard]] int WriteGlobalOptionen(ZMVOptionenGlobal* optionen);

  // --- Conversions ---
  static int ConvertStringToDate(const PtString& text, PtDate& date, char separator);
  static PtString AddNullToPtString(PtString text);
  static int GetPtDateTimeAsString(PtDateTime dt, PtString& datum, PtString& zeit);
  static int SpalteFilter(PtString text, PtString& result);

 private:
  int GetIDIntern(unsigned int nr, PtString& text);
  [[nodiscard]] int SetIDIntern(unsigned int nr, const PtString& text);
  // eineAnweisung: the unit holds one writing statement (no savepoint).
  int beginTransaction(bool eineAnweisung = false);
  [[nodiscard]] int endTransaction(bool commit);
  int storeNotiz();
  // Stores record and note in one unit and unlocks; the form stays locked
  // when the unit cannot begin or a store fails.
  [[nodiscard]] int StoreAndUnlock();
  // The frame of the operations that write several values at once: the
  // update is opened (a form that cannot be locked is reported, -1), and at
  // the end record and note are stored and the form unlocked; the answer is
  // the first failure of the writes or of the store.
  [[nodiscard]] int BeginSchreiben();
  int EndeSchreiben(int rc);
  bool IsRecordLocked() const;
  bool CheckLock();  // reports "Formular ist nicht gesperrt."
  PtString NoteText(int nr) const;
  void ReadTZMVFormularDialogDaten();

  std::unique_ptr<Notiz> m_pNotiz;
  // The connection's stand right after this object last wrote its record
  // and note inside a unit (MerkeSchreibstand).
  std::optional<PtBase::Schreibstand> m_geschrieben;
  bool m_bModified = false;
  bool m_bAbort = false;
  bool m_bSaveMessage = true;
  bool m_bRecordModification = false;
  ZMVXMLDefinition* m_pDefinition;
  std::shared_ptr<ZmvFormular> m_pFormular;
  std::vector<std::pair<int, PtString>> m_DialogDaten;
  bool m_bInTransaction = false;
  Vorhaben* m_pVorhaben = nullptr;  // the one holding the writes back
  // Stores the record, or nothing while a Vorhaben holds the writes back.
  int StoreRecord();
};
