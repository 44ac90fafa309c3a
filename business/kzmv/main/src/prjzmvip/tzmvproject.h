#pragma once
// TZMVProject: the module's project object of one client (project type 20):
// the client, its project index record, the user's project rights, the
// payroll-data access, the form catalogue and the form manager.
#include <functional>
#include <vector>

#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"
#include "trq/tmandant.h"
#include "trq/tzmvprojectinterface.h"

class TZMVFormularManager;
class TWorkItemDictionaryItem20;
class ZMVData;
class ZMVEntgelt;
class ZMVXMLDefinition;

// The two-byte rights word: byte 0 any tax right, byte 1 the payroll right.
struct ZMVProjectRights {
  unsigned char steuer = 0;
  unsigned char lohn = 0;
};

class TZMVProject : public TZMVProjectInterface {
 public:
  TZMVProject(TMandant* mandant, MandantenProjektIndex* index);
  ~TZMVProject() override;
  // The module's project of a client (project type 20); empty when the
  // client has none.
  static TRef<TZMVProject> VonMandant(TMandant* pMandant);

  int GetInterface(const TInterface& request, TObject*& out) override;
  [[nodiscard]] int LockObject() override;
  [[nodiscard]] int UnLockObject() override;
  [[nodiscard]] int LockProject(int) override;
  [[nodiscard]] int UnLockProject(int, int) override;

  // Message and file operations of the host's message centre.
  [[nodiscard]] int MeldungenStarten(std::vector<TAuftrag*> dateien, bool wiederholung, bool silent, bool kennzeichen) override;
  [[nodiscard]] int MoveZMVMeldungen(unsigned long auftragMandantNr, unsigned long an, unsigned long lfdNr,
                       unsigned long zielMandantNr, unsigned long neuAN) override;
  long GetDatei(TAuftrag* meldung, TAuftrag*& datei) override;
  [[nodiscard]] int CreateDatei(TAuftrag* meldung, TAuftrag*& datei, bool flag) override;
  [[nodiscard]] int DeleteMeldung(TAuftrag* meldung, TBaseContext* context) override;
  [[nodiscard]] int DeleteDatei(TAuftrag* datei, TBaseContext* context) override;
  // The protocol entries of the three changes below are written by the
  // caller's function (protokoll) into the unit of the changed order's
  // database (ProtokollHelper::WriteProtokollEntry with the order's base):
  // they go into the global database after the commit, with the archive
  // entries the change registers or removes (GlobalNachtrag).
  //
  // Deletes one provided message order of the project's client, named by
  // its object id, in one unit on every client database it touches: the
  // order is read again inside the unit, leaves its file order, a
  // cancellation frees the message it cancelled, the order goes with its
  // archive entry, and the caller's protocol entry (protokoll, given the
  // order) is written in the same unit. 0 deleted; -3 when the order is gone, no longer provided
  // (status 1) or no message order (nothing changed); -1 when a step failed
  // (nothing changed, the German line in fehler).
  [[nodiscard]] int LoescheBereitgestellteMeldung(int64_t oid, const std::function<int(TAuftrag&)>& protokoll,
                                                  PtString& fehler);
  // Deletes a written file order with its messages in one unit on every
  // client database it touches: the client's running file number set back when
  // this file was the last one counted, the links of its cancellations to
  // the messages they cancel emptied, the marks of swapped-out referents
  // emptied, the messages with their archive entries deleted (each with the
  // caller's protocol entry, given the message) and the file order last.
  // With a context the records of the messages go to it after the unit
  // (the host's contract); without one they are deleted inside the unit,
  // unless bMeldungen is false (the host's call without a context, which
  // leaves the message records to its caller).
  // 0 deleted; -2 refused because a message has a cancellation or is
  // referenced by a swapped-out record (nothing changed); -1 when a step
  // failed (nothing changed, the German line in fehler).
  struct DateiLoeschung {
    TBaseContext* kontext = nullptr;
    bool bMeldungen = true;
    std::function<int(TAuftrag&)> protokoll;
  };
  [[nodiscard]] int LoescheDatei(TAuftrag* datei, const DateiLoeschung& wie, PtString& fehler);
  // Cancels the message in the message's own month; answers 0 whatever
  // happened (the user was told).
  [[nodiscard]] int StorniereEELMeldung(TAuftrag* meldung) override;
  // A cancellation as the message centre asks for it: provided in monat
  // (empty: the message's own month), the caller's protocol entry (given
  // the new cancellation order) written in the cancellation's unit, and
  // once it is stored the run's summary (given the run). 0 when the
  // cancellation is stored; -1 otherwise (the reason was shown, nothing
  // changed).
  struct Stornierung {
    TMonatJahr monat;
    std::function<int(TAuftrag&)> protokoll;
    std::function<void(ZMVEntgelt&)> zusammenfassung;
  };
  [[nodiscard]] int StorniereEELMeldung(TAuftrag* meldung, const Stornierung& wie);

  virtual ZMVProjectRights GetProjects();
  virtual int GetZMVData(ZMVData*& out);
  virtual TZMVFormularManager* GetManager();

  // Changed notice statuses: every step of the message road that changes
  // one of the client's forms (providing, writing or posting, cancelling,
  // deleting) counts a change here. An open form window that cached a
  // status reads it again once the count moved past the one it read at, so
  // every open window learns of a change, not only the first that asks.
  void MeldestatusGeaendert() { ++m_nMeldestand; }
  unsigned long GetMeldestand() const { return m_nMeldestand; }

  PtString GetProgramVersion() const;
  int ProjectDelete();
  void SetZMVRights(TMandant* mandant);

  ZMVXMLDefinition* GetXMLDefinition() const { return m_pXMLDefinition; }
  MandantenProjektIndex* GetProjektIndex() const { return m_pIndex; }

  bool m_bSilent = false;

 private:
  void DeInitZMVGlobal();

  MandantenProjektIndex* m_pIndex;
  TZMVFormularManager* m_pManager = nullptr;
  ZMVXMLDefinition* m_pXMLDefinition = nullptr;
  unsigned char m_bSteuer = 0;
  unsigned char m_bLohn = 0;
  ZMVData* m_pZMVData = nullptr;
  TMandant* m_pMandant;
  TWorkItemDictionaryItem20* m_pWorkItems = nullptr;
  unsigned long m_nMeldestand = 0;
};
