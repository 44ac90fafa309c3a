#pragma once
// The economic sectors of the classification list "WZ2003-Gliederung.csv"
// (setup destination "allerleidata", below "import\zmv\"): a grid narrowed
// by a search text, one sector picked for the survey master data.
#include <memory>
#include <vector>

#include "basis/zmvauswahldlg.h"

// The sectors' grid (1001) picks one sector at a time and sorts by its head.
class ZMVStatImpWiDlg : public ZMVAuswahlDlg {
  DECLARE_DYNAMIC(ZMVStatImpWiDlg)
 public:
  static constexpr UINT kListe = 1001;
  // Answer of LoadWirtschaftszweige when the file is missing.
  static constexpr int kDateiFehlt = -3;

  explicit ZMVStatImpWiDlg(CWnd* parent);
  BOOL OnInitDialog() override;

  // The sector of the grid's current row; empty without one.
  PtString GetWirtschaftszweig() const;
  // Reads the file anew: 0, -3 when it is missing (with a message naming
  // it), or the reader's failure (with a message; the list stays empty).
  [[nodiscard]] int LoadWirtschaftszweige();
  // Shows the sectors containing the search text (any case), first to last
  // or (absteigend) last to first; an entry equal to the one shown before
  // it is shown once.
  void ApplyFilter(bool absteigend, const PtString& suche);
  static std::string Dateipfad();

  const std::vector<PtString>& GetAlle() const { return m_alle; }
  const std::vector<const PtString*>& GetGezeigt() const { return m_gezeigt; }
  ZMVAuswahlGrid* GetGrid() const { return GetAuswahlGrid(kListe); }

 protected:
  void ZeigeListe() override;

 private:
  PtString Zelle(int zeile, int spalte) const;

  std::unique_ptr<MyZMVDataLink> m_pDaten;
  std::vector<PtString> m_alle;
  std::vector<const PtString*> m_gezeigt;  // into m_alle
};
