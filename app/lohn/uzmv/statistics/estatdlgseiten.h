#pragma once
// The pages of the survey-order dialog: the open orders (not yet sent, or
// sent and waiting for their check protocol) and the closed ones (protocol
// fetched), each a grid of the earnings-survey orders (form 2030 of
// project 20) of every client the user may see for the module, filtered
// by survey year and quarter.
#include <memory>
#include <string>
#include <vector>

#include "basis/zmvdialogobjekte.h"
#include "rahmen32/propertysheet.h"
#include "trq/tauftrag.h"

class VerarbAuftragQuery;

// The orders' grid: a click on the heading row starts no selection.
class EStatBGridCtrl : public BGridCtrl {
  DECLARE_DYNAMIC(EStatBGridCtrl)
 public:
  bool OnStartSelection(int row) override { return row != 0; }
};

// The number at the start of a text (0 without): the year and quarter of
// the filter and of an order's attributes.
int EStatFuehrendeZahl(const PtString& text);
// Writes the bytes whole into a file readable by the owner only (an exchange
// file, a developer's dump), in place of an earlier one: false when it
// cannot.
bool EStatSchreibeEigeneDatei(const std::string& pfad, const std::string& bytes);

// The texts of a status: "Status" and "Protokoll" of the list. An order
// sent (16) shows "überfällig" once its date plus 5 days lies before
// today.
PtString EStatStatusText(int status);
PtString EStatProtokollText(int status, const PtDateTime& termin, const PtDate& heute);

// An order as a status line names it: "Auftrag 3 (1001, 1. Quartal 2021)".
PtString EStatAuftragsname(const TAuftrag& auftrag);

// A sending writes its intent before the exchange is called: the order
// keeps status 1 ("nicht gesendet" for every reader of the status) and its
// sending's status text (-106) becomes this text, with the document as the
// order's data. An order found so was handed to eSTATISTIK.core without its
// outcome stored: its sending is unclear until the answer its exchange left
// gives the office's receipt stamp, or the person, asked about a second
// delivery, sends it again.
inline constexpr const char* kEStatWirdUebermittelt = "wird übermittelt";
bool EStatUebermittlungUnklar(const TAuftrag& auftrag);

// One row of the grid: the order (one reference) and its eight texts.
class EStatOrderRow {
 public:
  static constexpr int kSpalten = 8;
  EStatOrderRow(TAuftrag* auftrag, const PtDate& heute);  // adds a reference
  TAuftrag* GetAuftrag() const { return m_pAuftrag.Get(); }
  // Column 1 to 8; the empty text for any other.
  PtString GetText(int spalte) const;
  // The header of a column.
  static PtString Kopf(int spalte);

 private:
  TRef<TAuftrag> m_pAuftrag;
  PtString m_texte[kSpalten];
};

class EStatBasisPage : public CNScrollPropertyPage {
  DECLARE_DYNAMIC(EStatBasisPage)
 public:
  static constexpr UINT kGrid = 10055;
  EStatBasisPage(CWnd* parent, const PtString& caption, int jahr, int quartal);
  ~EStatBasisPage() override;
  BOOL OnInitDialog() override;

  // Lists the orders of year and quarter (0: any) of the page's kind: 0,
  // or the database's code (the list is then empty and the queue says
  // which client could not be read).
  [[nodiscard]] int Refresh(int jahr, int quartal);
  EStatBGridCtrl* GetGrid() const { return m_pGrid; }
  MyZMVDataLink* GetDataLink() const { return m_pLink.get(); }
  // The listed orders (no added reference).
  TAuftraege* GetOrders() const { return m_pOrders.get(); }
  const std::vector<std::unique_ptr<EStatOrderRow>>& GetRows() const { return m_rows; }
  int GetJahr() const { return m_nJahr; }
  int GetQuartal() const { return m_nQuartal; }
  // The orders of the grid's chosen rows (no added reference), in row
  // order.
  std::vector<TAuftrag*> GetSelectedOrders() const;

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;
  // The page's statuses in the query.
  virtual void SetzeStatus(VerarbAuftragQuery& query) const = 0;
  // A grid event (1 a row activated); 0 when the page does nothing.
  virtual int GridEreignis(int /*code*/) { return 0; }

 private:
  PtString Zelle(int zeile, int spalte) const;

  EStatBGridCtrl* m_pGrid = nullptr;  // a child of the page while it is shown
  std::unique_ptr<MyZMVDataLink> m_pLink;
  std::unique_ptr<TAuftraege> m_pOrders;
  std::vector<std::unique_ptr<EStatOrderRow>> m_rows;
  int m_nJahr, m_nQuartal;
};

// Orders of every status but 4, 8 and 32.
class EStatOpenPage : public EStatBasisPage {
  DECLARE_DYNAMIC(EStatOpenPage)
 public:
  EStatOpenPage(CWnd* parent, int jahr, int quartal);

 protected:
  void SetzeStatus(VerarbAuftragQuery& query) const override;
};

// Orders of status 4 and 32; a row activated is the page's OK.
class EStatClosePage : public EStatBasisPage {
  DECLARE_DYNAMIC(EStatClosePage)
 public:
  EStatClosePage(CWnd* parent, int jahr, int quartal);

 protected:
  void SetzeStatus(VerarbAuftragQuery& query) const override;
  int GridEreignis(int code) override;
};
