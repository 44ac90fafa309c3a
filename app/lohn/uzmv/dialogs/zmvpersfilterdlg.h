#pragma once
// The employee filter of the stock manager: the employees for whom the
// client has stored forms, narrowed by a search text, sorted by number or
// name; the chosen one's number and "Name, Vorname" go back to the caller.
#include <memory>

#include "basis/zmvdialogobjekte.h"
#include "trq/tobject.h"

class TMandant;
class TZMVFormularSet;

// The employee grid: its sort column (0 none) and direction; a click on the
// header row starts no selection.
class PersGridCtrl : public BGridCtrl {
  DECLARE_DYNAMIC(PersGridCtrl)
 public:
  bool OnStartSelection(int row) override { return row != 0; }
  int m_nSortSpalte = 0;
  bool m_bAufsteigend = true;
};

// Holds one reference of its client and of its form set.
class ZMVPersFilterDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVPersFilterDlg)
 public:
  static constexpr UINT kListe = 1001, kSuche = 13741, kSuchen = 10051, kFreigabe = 10335;
  ZMVPersFilterDlg(CWnd* parent, TMandant* mandant);
  ~ZMVPersFilterDlg() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  int OnItemNotification(UINT id, int code) override;
  // The chosen employee number (-1 none) and its text.
  void GetAuswahl(int* nr, PtString* text) const;
  // Applies the search text of item 13741 when it is new.
  void OnSuchen();
  // The grid's events: 9/10 with the flag clear sort (1), 1 with the flag
  // set confirms (1); others 0.
  int GridEreignis(int code, int flag, int spalte);
  PtString Zelle(int zeile, int spalte) const;
  PersGridCtrl* GetGrid() const { return m_pGrid; }
  TZMVFormularSet* GetFormularSet() const { return m_pSet.Get(); }
  // How often the list was built (opening and each new search text).
  int GetAufbauten() const { return m_nAufbauten; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  // The client's forms, one per employee, in the remembered order.
  void LadeListe();
  void Sortiere();
  void Zaehle();

  PersGridCtrl* m_pGrid = nullptr;  // a child of the dialog
  std::unique_ptr<MyZMVDataLink> m_pDaten;
  int m_nNr = -1;
  PtString m_sText, m_sSuche;
  TRef<TMandant> m_pMandant;
  TRef<TZMVFormularSet> m_pSet;
  int m_nAufbauten = 0;
};
