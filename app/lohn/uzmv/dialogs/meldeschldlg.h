#pragma once
// The two pick lists of the submitted page's filters: MeldeSchlDlg chooses
// a message reason of the income certificates, DateiSchlDlg a file type.
// Both show their entries in a two-column grid (custom item 10007) that a
// search text (item 13741, Enter or command 10051) narrows; a key search
// ("1", "01") looks at the keys, any other text at the descriptions. Each
// dialog keeps its own sort direction: a new list opens ascending.
#include <memory>
#include <vector>

#include "modulkit/modulkit.h"
#include "basis/zmvbasisdialog.h"
#include "vakit/tsortlist.h"

// One entry: key, description and message kind ("2" certificate, "4"
// request).
struct SchlEintrag {
  PtString schluessel, bezeichnung, art;
};

// The grid of the pick lists: sorted column and direction; a click on the
// header chooses no row.
class MeldeGrundSchlBGridCtrl : public BGridCtrl {
  DECLARE_DYNAMIC(MeldeGrundSchlBGridCtrl)
 public:
  bool OnStartSelection(int row) override { return row != 0; }
  int m_nSortSpalte = 1;
  bool m_bAbsteigend = false;
};

// The display list: sorted in its dialog's direction.
class SchlAnzeigeListe : public TSortList {
 public:
  SchlAnzeigeListe() : TSortList(20) {}
  bool m_bAbsteigend = false;
};

// Orderings of a display list (1 after, -1 before, 0 equal), in its
// direction.
int VergleicheBezeichnung(void* a, void* b, TSortList* liste);
int VergleicheNr(void* a, void* b, TSortList* liste);
// Whether a search text looks at the keys: one leading "0" and the first
// "-" removed, the rest is the decimal text of a number.
bool IstNummernSuche(const PtString& text);

class SchlAuswahlDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(SchlAuswahlDlg)
 public:
  static constexpr UINT kGrid = 10007, kSuche = 13741, kSuchen = 10051;

  SchlAuswahlDlg(const PtString& layout, const PtString& titel, CWnd* parent);
  ~SchlAuswahlDlg() override;
  BOOL OnInitDialog() override;
  const MessageMap* GetMessageMap() const override;
  int OnItemNotification(UINT id, int code) override;

  // The grid's events: 9/10 sort requests (answer 1), 1 a double choice.
  int OnGridEreignis(int art, int flag, int spalte);
  // Enter in the search item: 1 when the text changed and the list was
  // rebuilt, else 0.
  int OnSuchfeldTaste(UINT id, int code);
  void OnSuchen();
  void SetSuchtext(const PtString& text);
  void FuelleGrid(const PtString& suche);

  // The choice (the grid's chosen row): the key as a number, the entry's
  // three texts, its kind; 0 or empty without a choice.
  long GetAuswahlNr() const;
  SchlEintrag GetAuswahl() const;
  PtString GetAuswahlTyp() const;

  MeldeGrundSchlBGridCtrl* GetGrid() const { return dynamic_cast<MeldeGrundSchlBGridCtrl*>(FindItem(kGrid)); }
  const SchlAnzeigeListe& GetAnzeige() const { return m_Anzeige; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;
  virtual void FuelleListe() = 0;
  void Fuege(const char* schluessel, const char* bezeichnung, const char* art);
  PtString Zelle(int row, int col) const;
  const SchlEintrag* Gewaehlt() const;

  std::vector<std::unique_ptr<SchlEintrag>> m_Liste;
  SchlAnzeigeListe m_Anzeige;
  PtString m_sSuchtext;
  PtString m_sTitel;
  std::unique_ptr<MyZMVDataLink> m_pLink;
};

class MeldeSchlDlg : public SchlAuswahlDlg {
  DECLARE_DYNAMIC(MeldeSchlDlg)
 public:
  // File type 0 or 1 lists the reasons; any other only "Kein Filter".
  MeldeSchlDlg(CWnd* parent, long dateiTyp);

 protected:
  void FuelleListe() override;

 private:
  long m_nDateiTyp;
};

class DateiSchlDlg : public SchlAuswahlDlg {
  DECLARE_DYNAMIC(DateiSchlDlg)
 public:
  explicit DateiSchlDlg(CWnd* parent);

 protected:
  void FuelleListe() override;
};
