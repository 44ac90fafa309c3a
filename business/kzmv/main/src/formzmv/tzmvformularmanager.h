#pragma once
// TZMVFormularManager: all stored forms of one client. Hands out form sets
// and new stored-form numbers, deletes all forms of the client and moves the
// forms and income-certificate messages of an employee.
#include <cstdint>
#include <memory>

#include "formspeicher/zmvformular.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class TZMVProject;
class TZMVFormularSet;

class TZMVFormularManager : public TObject {
  friend class TZMVProject;

 public:
  ~TZMVFormularManager() override;

  unsigned long GetNewFormularID(unsigned long formularId, const PtString& name);
  // The highest number of the client's stored forms (the dialogs' stored
  // settings included); 0 when it has none. rc: 0, else the error of the
  // read (the number is 0 then).
  uint32_t GetHoechsteFormularID(int* rc = nullptr) const;
  int GetFormularSet(TZMVFormularSet*& set, int vj, PtString& kategorie);
  int GetFormularSetMultiCategories(TZMVFormularSet*& set, int vj, PtString& kategorie);
  int GetFormularSetMeldungen(TZMVFormularSet*& set);
  [[nodiscard]] int DeleteAllFormulare();
  [[nodiscard]] int MoveMeldungen(unsigned long auftragMandantNr, unsigned long an, unsigned long lfdNr,
                    unsigned long zielMandantNr, unsigned long neuAN);
  [[nodiscard]] int GetEELMeldungen(unsigned long auftragMandantNr, unsigned long an, unsigned long neuMandantNr,
                                      unsigned long neuAN);

  // Removes the forms whose creation a run left unfinished when it ended
  // (marked, and held for update by nobody), each with its employee-data
  // form, in one unit; a form whose creator still asks the person stays.
  // Run when the client's stored forms are first used in a process.
  void RaeumeAngefangeneAuf();

  TZMVProject* GetProject() const { return m_pProject; }
  ZmvFormularAllSet* GetAllSet() const { return m_pAllSet.get(); }
  // The pot id of the project's client; 0 without one.
  unsigned long GetMandantID() const;

 protected:
  explicit TZMVFormularManager(TZMVProject* project);
  void DeInit();

 private:
  std::unique_ptr<ZmvFormularAllSet> m_pAllSet;
  TZMVProject* m_pProject;
};
