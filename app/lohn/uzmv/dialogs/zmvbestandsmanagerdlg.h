#pragma once
// The stock of stored forms of a client: what the dialog holds from opening
// to closing. Its list, filters and commands come with the management
// dialogs.
#include <memory>

#include "bbase/zmvfunc.h"
#include "dialogs/zmvdialogobjekte.h"
#include "zmvxml/zmvxml.h"

class TMandant;
class TZMVProject;
class TZMVFormularSet;
class TWorkItemDictionaryItem20;

// Holds one reference of its client, its form set and its rights.
class ZMVBestandsManagerDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVBestandsManagerDlg)
 public:
  static constexpr UINT kListe = 10217;
  ZMVBestandsManagerDlg(CWnd* parent, TMandant* mandant);
  ~ZMVBestandsManagerDlg() override;
  MyBGridCtrl* GetGrid() const { return m_pGrid; }
  TMandant* GetMandant() const { return m_pMandant; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  MyBGridCtrl* m_pGrid = nullptr;  // a child of the dialog
  std::unique_ptr<MyZMVDataLink> m_pDatenLink;
  TMandant* m_pMandant;
  TZMVProject* m_pProjekt = nullptr;  // set when the dialog opens; not released here
  int m_nJahr = 0;
  PtString m_sKategorie;
  TZMVFormularSet* m_pSet = nullptr;  // one reference
  bool m_bPersFilter = false;
  int m_nPersFilterNr = -1;
  PtString m_sPersFilterText;
  ZMV_Projects m_projekte;
  ZMVFunc m_func;
  TWorkItemDictionaryItem20* m_pRechte;
  bool m_bGridBereit = false;
  int m_nSpaltenLayout = 0;
};
