#pragma once
#include <functional>
// TZMVProject: the module's project object of one client (project type 20):
// the client, its project index record, the user's project rights, the
// payroll-data access, the form catalogue and the form manager.
#include <vector>

#include "objdb/ptstring.h"
#include "trq/tmandant.h"
#include "trq/tzmvprojectinterface.h"

class TZMVFormularManager;
class TWorkItemDictionaryItem20;
class ZMVData;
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
  // Deletes one provided message order of the project's client, named by
  // its object id, in one unit on every database it touches: the order is
  // read again inside the unit, leaves its file order, a cancellation frees
  // the message it cancelled, the order goes with its archive entry, and
  // the caller's protocol entry (protokoll, given the order) is written in
  // the same unit. 0 deleted; -3 when the order is gone, no longer provided
  // (status 1) or no message order (nothing changed); -1 when a step failed
  // (nothing changed, the German line in fehler).
  [[nodiscard]] int LoescheBereitgestellteMeldung(int64_t oid, const std::function<int(TAuftrag&)>& protokoll,
                                                  PtString& fehler);
  [[nodiscard]] int StorniereEELMeldung(TAuftrag* meldung) override;

  virtual ZMVProjectRights GetProjects();
  virtual int GetZMVData(ZMVData*& out);
  virtual TZMVFormularManager* GetManager();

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
};
