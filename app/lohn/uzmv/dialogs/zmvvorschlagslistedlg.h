#pragma once
// The proposal list of the absences that the payroll marked for an income
// certificate, opened from the new-form dialog. What it holds from opening
// to closing is here; its list and its work come with the management
// dialogs.
#include <memory>

#include "bbase/zmvfunc.h"
#include "dialogs/zmvdialogobjekte.h"
#include "trq/tmonatjahr.h"
#include "vakit/tptrlist.h"

class TMandant;
class TProject;
class TZMVFormular;
class TWorkItemDictionaryItem20;
class ZMVData;
class ZMVXMLDefinition;
class RQXMLTree;
struct ZMVOptionenGlobal;

// Holds one reference of its client, its projects, the client's master-data
// form and its rights; the payroll data are the caller's.
class ZMVVorschlagslisteDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVVorschlagslisteDlg)
 public:
  static constexpr UINT kListe = 10217, kText = 10051;
  ZMVVorschlagslisteDlg(CWnd* parent, TMandant* mandant, ZMVData* daten);
  ~ZMVVorschlagslisteDlg() override;
  ZMVData* GetDaten() const { return m_pDaten; }
  MyBGridCtrl* GetGrid() const { return m_pGrid; }
  // Whether the list starts on the year (the client's option "1") rather
  // than the month.
  bool IsJahrVoreinstellung() const { return m_bJahr; }
  const TMonatJahr& GetMonat() const { return m_monat; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  PtString m_sText;
  std::unique_ptr<ZMVOptionenGlobal> m_pOptionen;
  TZMVFormular* m_pMandantDaten = nullptr;  // one reference
  ZMVData* m_pDaten;                        // borrowed
  TMandant* m_pMandant;                     // one reference
  ZMVFunc m_func;
  MyBGridCtrl* m_pGrid = nullptr;  // a child of the dialog
  std::unique_ptr<MyZMVDataLink> m_pDatenLink;
  ZMVXMLDefinition* m_pKatalog = nullptr;  // the process's catalogue
  bool m_bJahr = false;
  TProject* m_pLohnProjekt = nullptr;  // one reference
  TProject* m_pZMVProjekt = nullptr;   // one reference
  std::unique_ptr<RQXMLTree> m_pAbfrage;
  TMonatJahr m_monat;
  short m_nJahr = 0;
  TPtrList m_vorschlaege{10};  // RQXMLItem entries, owned
  TWorkItemDictionaryItem20* m_pRechte;
};
