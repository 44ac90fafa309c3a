#pragma once
// The economic sectors of the classification list "WZ2003-Gliederung.csv"
// (setup destination "allerleidata", below "import\zmv\"): a grid narrowed
// by a search text, one sector picked for the survey master data.
#include <memory>
#include <vector>

#include "basis/zmvdialogobjekte.h"

// The sectors' grid: a click on the heading row starts no selection; one
// sector is picked at a time.
class StatImpWiZwBGridCtrl : public BGridCtrl {
  DECLARE_DYNAMIC(StatImpWiZwBGridCtrl)
 public:
  bool OnStartSelection(int row) override { return row != 0; }
  bool IsMehrfachwahl() const override { return false; }
};

class ZMVStatImpWiDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVStatImpWiDlg)
 public:
  static constexpr UINT kListe = 1001, kSuche = 13741, kSuchen = 10051;
  // Answer of LoadWirtschaftszweige when the file is missing.
  static constexpr int kDateiFehlt = -3;

  explicit ZMVStatImpWiDlg(CWnd* parent);
  ~ZMVStatImpWiDlg() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  int OnItemNotification(UINT id, int code) override;

  // The sector of the grid's current row; empty without one.
  PtString GetWirtschaftszweig() const;
  // Reads the file anew: 0, -3 when it is missing (with a message naming
  // it), or the reader's failure (with a message; the list stays empty).
  [[nodiscard]] int LoadWirtschaftszweige();
  // Shows the sectors containing the search text (any case), first to last
  // or (absteigend) last to first; an entry equal to the one shown before
  // it is shown once.
  void ApplyFilter(bool absteigend, const PtString& suche);
  void OnSuchen();
  static std::string Dateipfad();

  const std::vector<PtString>& GetAlle() const { return m_alle; }
  const std::vector<const PtString*>& GetGezeigt() const { return m_gezeigt; }
  StatImpWiZwBGridCtrl* GetGrid() const { return m_pGrid; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  int GridEreignis(int code, int zeile, int spalte);
  PtString Zelle(int zeile, int spalte) const;

  StatImpWiZwBGridCtrl* m_pGrid = nullptr;  // a child of the dialog while it is shown
  std::unique_ptr<MyZMVDataLink> m_pDaten;
  std::vector<PtString> m_alle;
  std::vector<const PtString*> m_gezeigt;  // into m_alle
  PtString m_sSuche;
  int m_nSortSpalte = 1;
  bool m_bAbsteigend = false;
};
