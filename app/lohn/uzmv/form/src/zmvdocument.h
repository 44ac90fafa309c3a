#pragma once
// The document of one open stored form: the stored form (held for update
// while editable) with its catalogue entry, client and payroll data, the
// cached notice status, the page records and the compiled field definitions
// of its items. Destruction commits the update, or deletes a new form the
// user abandoned.
#include <vector>

#include "fiskalkit/fiskalkit.h"
#include "form/felddefinition/fielddefinition.h"
#include "formzmv/tzmvformular.h"
#include "modulkit/modulkit.h"

class TMandant;
class TProject;
class ZMVData;
class ZMVFormular;

class ZMVDocument : public CTDocBasis {
  DECLARE_DYNCREATE(ZMVDocument)
 public:
  // One page: its number, whether this document printed it (-1 initial, 1
  // printed) and its catalogue "daten" value (1: a page of the form proper).
  struct SeitenInfo {
    int seite;
    int gedruckt;
    int daten;
  };

  // An empty, read-only document (dynamic creation).
  ZMVDocument();
  ZMVDocument(unsigned long formularId, TZMVFormular* formular, TMandant* mandant, int readOnly);
  ~ZMVDocument() override;

  unsigned long GetFormularId() const { return m_FormularId; }
  int GetFormGroup() const { return m_FormGroup; }
  TZMVFormular* GetFormular() const { return m_pFormular.Get(); }
  TMandant* GetMandantObjekt() const { return m_pMandant.Get(); }
  bool IsReadOnly() const { return m_nReadOnly != 0; }
  int GetKategorie() const { return m_nKategorie; }
  int GetJahr() const { return m_nJahr; }
  const PtString& GetProjectID() const { return m_strProjectID; }
  int GetSeitenAnzahl() const { return m_nSeitenAnzahl; }
  const std::vector<SeitenInfo>& GetSeitenInfos() const { return m_Seiten; }
  bool IsNeuesFormular() const { return m_bNeuesFormular; }
  void SetNeuesFormular() { m_bNeuesFormular = true; }

  // Why a document is read-only: asked so by its opener (a copy for
  // printing), or the stored form's lock could not be taken because another
  // window of this workstation holds it, another workstation holds it, or
  // the lock failed.
  enum class NurLesen { Nein, Gewuenscht, AnderesFenster, AndererArbeitsplatz, Sperrfehler };
  NurLesen GetNurLesenArt() const { return m_eNurLesen; }

  bool IsEditierbar();
  // Why the window shows the form read-only, as its title names it: the
  // reason the document is read-only, or for an editable survey that its
  // eSTATISTIK.core order is made. Empty otherwise (a certificate whose
  // notice left names its status instead).
  PtString GetNurLesenGrund();
  int GetMeldeStatus(int& status, PtString& text);
  int GetCachedMeldeStatus() const { return m_nMeldeStatus; }
  void SetCachedMeldeStatus(int status) { m_nMeldeStatus = status; }
  void ClearMeldeStatus() {
    m_nMeldeStatus = 0;
    m_sMeldeStatus = PtString();
  }

  // --- field definitions ---------------------------------------------------
  FieldDefinition* GetFieldDefinition(int id, const PtString& text, int tag);
  FieldDefinition* FindFieldDefinition(int id) const;
  int GetFeldWert(CNItemBase* item, PtString& ergebnis);
  [[nodiscard]] int EvaluateFieldDefinition(FieldDefinition* def, PtString& ergebnis);
  FieldDefinition* FindKanzleistempel() const;
  FieldDefinition* FindKanzleiFeld(const PtString& keyword) const;
  // The next definition (after the position, in the cache's order) whose
  // item condition tests the item; the position moves past it.
  FieldDefinition* NextDefinitionMitBedingung(int id, int& position) const;
  // The definitions in the cache's iteration order.
  std::vector<FieldDefinition*> GetDefinitionen() const;
  bool IsGeaendert();
  // Every mark of a value changed by hand is given up, also the stored
  // marks of items on pages not shown since the form was opened.
  void ResetManuelleAenderungen();
  // Whether the stored marks were given up and not stored since.
  bool IsManuelleVerworfen() const { return m_bManuelleVerworfen; }
  void SetManuelleVerworfen(bool verworfen) { m_bManuelleVerworfen = verworfen; }

  // --- client and payroll data ---------------------------------------------------
  [[nodiscard]] int HoleZMVData();
  int GetZMVData(ZMVData*& daten);
  int GetLohnProjekt(TProject*& projekt);
  void GetMandant(TMandant*& mandant);
  void SetMandant(TMandant* mandant);

  // --- pages and printing ------------------------------------------------------------
  void SetzeSeitenInfo(int seite, int gedruckt, int daten);
  void SetzeDruckdatum();
  void GetDocInfo(CNDocInfo& info) override;
  // Every printed page's head names whom and what period the form is for.
  void GetDocPageInfo(PtString& info) override;
  int PrtSetupPage() override;
  // The print job's entry of this document: shown by a form view in the
  // module's frame.
  FormularPrintInfo DruckInfo();
  // Annexes of tax forms with partners; false: none added.
  [[nodiscard]] virtual bool AddAnlagen(CTFormularHandler* handler, int jahr);

  // Stores the current page and asks the save question: 1, or 0 when the
  // page could not be stored (its message said so) and the changes would
  // be lost with the window.
  [[nodiscard]] BOOL SaveModified() override;
  // A window whose page could not be stored stays open. Its page is stored
  // once on closing: the view's close and PreCloseFrame leave a page stored
  // by CanCloseFrame as it is.
  BOOL CanCloseFrame(CFrameWnd* frame) override;
  void PreCloseFrame(CFrameWnd* frame) override;
  bool IsZumSchliessenGesichert() const { return m_bZumSchliessenGesichert; }

  // A save of the form that failed with rc (a database code): the person is
  // told which form and database and why ("Datenträger voll" where the
  // disk is full), after the text that says what is lost; the application
  // keeps it as a failed step of its run.
  void MeldeSpeicherfehler(const PtString& text, int rc);

 private:
  // SaveModified with the sentence that tells what became of the changes
  // when the page could not be stored (null: the page's usual one).
  [[nodiscard]] BOOL Sichere(const char* folge);
  // The item that shows the notice status.
  static constexpr int kMeldestatusFeld = 1999;

  ZMVFormular* ErsteAnsicht() const;
  // The active view of the document's frame window, when it is a form view.
  ZMVFormular* AktiveAnsicht() const;
  void ReleaseZMVData();

  int m_nJahr = 0;
  unsigned long m_FormularId = 0;
  int m_FormGroup = 0;
  TRef<TZMVFormular> m_pFormular;
  TRef<TMandant> m_pMandant;
  TRef<ZMVData> m_pZMVData;
  TRef<TProject> m_pLohnProjekt;
  int m_nReadOnly = 1;
  NurLesen m_eNurLesen = NurLesen::Gewuenscht;
  bool m_bUpdate = false;  // this document holds the form's update
  PtString m_strProjectID;
  int m_nKategorie = 0;
  int m_nMeldeStatus = 0;
  PtString m_sMeldeStatus;
  unsigned long m_nMeldestand = 0;  // the project's count of status changes the cache was read at
  std::vector<SeitenInfo> m_Seiten;
  int m_nSeitenAnzahl = 0;
  bool m_bNeuesFormular = false;
  FieldDefinitionCache m_Definitionen;
  bool m_bManuelleVerworfen = false;
  bool m_bZumSchliessenGesichert = false;  // CanCloseFrame stored the page; the window closes
};

// The one print path of a stored form: the document's form goes through the
// form print dialog as the job "ZMV " + the form's name with the additional
// information and the project year (20, the catalogue year); afterwards the
// print date is recorded and the working directory restored. Answers the
// dialog's result.
[[nodiscard]] int DruckeZMVDokument(ZMVDocument& druck, const PtString& zusatz, CWnd* parent);
// The print information of a stored form: "ZMV", the employee number of
// slot 0, "&", surname and first name URL-coded and separated by "&", "&ZMV".
PtString DruckZusatz(TZMVFormular& formular);
// URL coding of the print information: letters, digits, ".", "-" and "_"
// stay, every other byte is "%" and two hex digits.
PtString UrlCode(const PtString& text);
