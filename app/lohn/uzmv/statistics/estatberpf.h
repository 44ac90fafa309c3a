#pragma once
// The reporting company of the earnings survey, picked from the clients
// that take part in the payroll program and this module and that the user
// may see for both; a search text narrows the list by names and numbers.
#include <memory>
#include <vector>

#include "basis/zmvdialogobjekte.h"
#include "stammkern/stammkern.h"
#include "trq/tobject.h"

class TMandant;

// The clients' grid: a click on the heading row starts no selection; one
// client is picked at a time.
class BerpflichtBGridCtrl : public BGridCtrl {
  DECLARE_DYNAMIC(BerpflichtBGridCtrl)
 public:
  bool OnStartSelection(int row) override { return row != 0; }
  bool IsMehrfachwahl() const override { return false; }
  int m_nSortSpalte = 1;
  bool m_bAbsteigend = false;  // the direction flag
};

class ESTATBerPfDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ESTATBerPfDlg)
 public:
  static constexpr UINT kListe = 1001, kSuche = 13741, kSuchen = 10051;
  // Keeps a reference of the client it is opened for.
  ESTATBerPfDlg(CWnd* parent, TMandant* mandant);
  ~ESTATBerPfDlg() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  int OnItemNotification(UINT id, int code) override;
  const MessageMap* GetMessageMap() const override;

  // The number of the client chosen with OK; 0 when no row was chosen.
  unsigned long GetSelectedMandantNr() const { return m_nSelected; }

  // Fills the list for a search text: 0, -3 without grid, or the query's
  // error (the list is empty then, and a message says so).
  int SelectMandanten(const PtString& suche);
  // The search text's conditions: tokens split at ";" and ",", each a
  // number, a name beginning or a range "from-to".
  static void AddFilterConditions(const PtString& suche, MandantQuery& query);
  // The survey's companies: clients that are no person, with the payroll
  // program (7) and this module (20); the company and period choice lists
  // them too.
  static void NurErhebungsFirmen(MandantQuery& query);
  // A number that reads back as the same text (no leading zeros, no sign)
  // once the first "-" is taken out; an empty text is none.
  static bool IsPlainNumber(const PtString& text);
  void SortMandanten();

  const std::vector<MandantQuery::Zeile>& GetMandanten() const { return m_mandanten; }
  BerpflichtBGridCtrl* GetGrid() const { return m_pGrid; }
  PtString Zelle(int zeile, int spalte) const;

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  int GridEreignis(int code, int zeile, int spalte);
  void OnSuchen();
  unsigned long NrDerZeile(int zeile) const;

  TRef<TMandant> m_mandant;
  std::vector<MandantQuery::Zeile> m_mandanten;
  unsigned long m_nSelected = 0;
  PtString m_sSuche;
  BerpflichtBGridCtrl* m_pGrid = nullptr;  // a child of the dialog while it is shown
  std::unique_ptr<MyZMVDataLink> m_pDaten;
};
