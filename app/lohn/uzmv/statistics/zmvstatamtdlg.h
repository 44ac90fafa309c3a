#pragma once
// The statistical offices of the federal states, read from the
// installation's "Statadr.csv" (setup destination "allerleidata", below
// "import\zmv\"): shown as a grid to pick one office from, or used without a
// window to name an office by its ID.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "basis/zmvdialogobjekte.h"

// The offices' grid: a click on the heading row starts no selection; one
// office is picked at a time.
class StatAmtBGridCtrl : public BGridCtrl {
  DECLARE_DYNAMIC(StatAmtBGridCtrl)
 public:
  bool OnStartSelection(int row) override { return row != 0; }
  bool IsMehrfachwahl() const override { return false; }
};

class ZMVStatAmtDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVStatAmtDlg)
 public:
  static constexpr UINT kListe = 1001;
  // Answers of ImportStatAdr when the office file is missing, or larger
  // than kMaxDatei (the installation's file has a few kB; a larger one is
  // no office list and would fill the memory).
  static constexpr int kDateiFehlt = -3;
  static constexpr int kDateiZuGross = -4;
  static constexpr uintmax_t kMaxDatei = uintmax_t{1} << 20;
  // One office: name lines 1 and 2, third address line, postcode, town,
  // federal state, office ID.
  using StatAmt = std::array<PtString, 7>;
  enum Feld { kName1 = 0, kName2 = 1, kZeile3 = 2, kPlz = 3, kOrt = 4, kBundesland = 5, kId = 6 };

  explicit ZMVStatAmtDlg(CWnd* parent);
  ~ZMVStatAmtDlg() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // The seven fields of the office chosen in the grid (all empty when none
  // is chosen); answers the first.
  PtString GetStatAmtAuswahl(PtString& name1, PtString& name2, PtString& zeile3, PtString& plz, PtString& ort,
                             PtString& bundesland, PtString& id) const;
  // Appends the offices of the file to the list, in file order: 0, -3 when
  // the file is missing, -4 when it is too large (each with a message
  // naming it), or the reader's failure (with a message naming file and
  // line; the list stays as it was).
  [[nodiscard]] int ImportStatAdr();
  // The office of an ID: 0, or -1 when no office has it (address and state
  // untouched then). Every office of the ID is taken: its names are appended
  // to the address, and the state is that of the last one.
  int GetStatAmtAdresse(const PtString& id, PtString& adresse, PtString& bundesland) const;
  // The path of the office file.
  static std::string Dateipfad();

  const std::vector<StatAmt>& GetListe() const { return m_liste; }
  StatAmtBGridCtrl* GetGrid() const { return m_pGrid; }
  PtString Zelle(int zeile, int spalte) const;

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  int GridEreignis(int code);

  StatAmtBGridCtrl* m_pGrid = nullptr;  // a child of the dialog while it is shown
  std::unique_ptr<MyZMVDataLink> m_pDaten;
  std::vector<StatAmt> m_liste;
};
