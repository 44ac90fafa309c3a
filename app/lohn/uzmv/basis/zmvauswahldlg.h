#pragma once
// The base of the pick lists: a dialog whose grids list entries to pick one
// from. It makes the grids on their layout items, links them to the
// dialog's cells, takes a double click as OK, keeps the sort state of lists
// sorted by their heads and, in dialogs with a search item (13741, Enter or
// command 10051), the search text; what the entries are and how a search
// narrows them is the dialog's own.
#include <memory>
#include <vector>

#include "modulkit/modulkit.h"
#include "basis/zmvbasisdialog.h"

// The grid of a pick list: a click on the heading row chooses nothing; a
// list that sorts by its heads keeps its column (from 1) and direction.
class ZMVAuswahlGrid : public BGridCtrl {
  DECLARE_DYNAMIC(ZMVAuswahlGrid)
 public:
  bool OnStartSelection(int row) override { return row != 0; }
  bool IsMehrfachwahl() const override { return m_bMehrfachwahl; }
  void SetMehrfachwahl(bool mehrfach) { m_bMehrfachwahl = mehrfach; }
  int m_nSortSpalte = 1;
  bool m_bAbsteigend = false;

 private:
  bool m_bMehrfachwahl = true;
};

class ZMVAuswahlDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVAuswahlDlg)
 public:
  static constexpr UINT kSuche = 13741, kSuchen = 10051;

  // One grid of the dialog: its item, whether it is made on a placeholder
  // item (a bordered child shifted by the dialog's scroll position), whether
  // one row is chosen at a time, whether a click on a head sorts it.
  struct Liste {
    UINT id = 0;
    bool platzhalter = false;
    bool einzeln = false;
    bool sortiert = false;
  };

  ~ZMVAuswahlDlg() override;
  const MessageMap* GetMessageMap() const override;
  // Enter in the search item takes its text (see OnSuchen).
  int OnItemNotification(UINT id, int code) override;
  // Takes the search item's text: when it differs from the last one, the
  // list is shown anew for it and the answer is true.
  bool OnSuchen();
  // Sets the search text and shows the list for it.
  void SetSuchtext(const PtString& text);
  const PtString& GetSuchtext() const { return m_sSuche; }
  // The grid of an item; none before the layout made it.
  ZMVAuswahlGrid* GetAuswahlGrid(UINT id) const { return dynamic_cast<ZMVAuswahlGrid*>(FindItem(id)); }

 protected:
  // The dialogs with a search item say so (`suche`).
  ZMVAuswahlDlg(const PtString& layout, CWnd* parent, std::vector<Liste> listen, bool suche = false);
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;
  // Sets up the grid of an item over the link (not owned; the dialog keeps
  // it): column widths from column 1, zebra rows, its events to
  // OnListenEreignis and, for a sorted list, the ascending mark on its
  // column. A dialog with a search item asks for its Enter here too.
  // Answers the grid; none when the layout has no such item.
  ZMVAuswahlGrid* Verbinde(UINT id, BGridLinkData* link, std::initializer_list<int> breiten);
  // The first chosen row (from 1) of the grid, or 0.
  int GewaehlteZeile(UINT id) const;
  // A grid's event (art, flag and column as the grid tells them): a double
  // click is OK; a click on a head of a sorted list sorts it (a second one
  // on the sorted column descending) and shows the list anew. 1 when taken.
  virtual int OnListenEreignis(UINT id, int art, int flag, int spalte);
  // Shows the entries again for the search text and the sort state.
  virtual void ZeigeListe() {}

 private:
  const Liste* FindeListe(UINT id) const;

  std::vector<Liste> m_listen;
  bool m_bSuche;
  PtString m_sSuche;
};
