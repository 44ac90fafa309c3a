#pragma once
// The document of one open stored form: the stored form with its catalogue
// entry and client, and the cached notice status. It holds one reference of
// the stored form and one of the client; while it is editable it holds the
// stored form for update.
#include "formzmv/tzmvformular.h"
#include "modulkit/modulkit.h"

class TMandant;

class ZMVDocument : public CTDocBasis {
  DECLARE_DYNCREATE(ZMVDocument)
 public:
  // An empty, read-only document (dynamic creation).
  ZMVDocument();
  ZMVDocument(unsigned long formularId, TZMVFormular* formular, TMandant* mandant, int readOnly);
  ~ZMVDocument() override;

  unsigned long GetFormularId() const { return m_FormularId; }
  int GetFormGroup() const { return m_FormGroup; }
  TZMVFormular* GetFormular() const { return m_pFormular; }
  TMandant* GetMandantObjekt() const { return m_pMandant; }
  bool IsReadOnly() const { return m_nReadOnly != 0; }
  // The catalogue category of the form (0 when the catalogue does not know
  // it).
  int GetKategorie() const { return m_nKategorie; }

  // The cached notice status (0: not yet read) and its text.
  int GetCachedMeldeStatus() const { return m_nMeldeStatus; }
  void SetCachedMeldeStatus(int status) { m_nMeldeStatus = status; }
  void ClearMeldeStatus() {
    m_nMeldeStatus = 0;
    m_sMeldeStatus = PtString();
  }

 private:
  unsigned long m_FormularId = 0;
  int m_FormGroup = 0;
  TZMVFormular* m_pFormular = nullptr;
  TMandant* m_pMandant = nullptr;
  int m_nReadOnly = 1;
  bool m_bUpdate = false;  // this document holds the form's update
  int m_nKategorie = 0;
  int m_nMeldeStatus = 0;
  PtString m_sMeldeStatus;
};
