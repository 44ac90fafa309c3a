#pragma once
// The page "Bereitgestellte ZMV-Meldungen" of the message centre: the
// provided messages (status 1) of the shown month of every client the
// payroll module lets the user see, one line per person above and the
// chosen person's messages below; it deletes and prints the chosen ones.
#include <memory>
#include <vector>

#include "dialogs/dueentgbasispage.h"

class DUEEntgBereitgPage : public DUEEntgBasisPage {
  DECLARE_DYNAMIC(DUEEntgBereitgPage)
 public:
  static constexpr UINT kPersonen = 10411;
  static constexpr UINT kMeldungen = 10382;

  DUEEntgBereitgPage(const PtString& layout, CWnd* parent, const TMonatJahr* monat, TZMVProject* projekt);
  ~DUEEntgBereitgPage() override;

  // The framework's data exchange only reloads.
  void TauscheDaten(bool bSave) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnSize(int breite, int hoehe) override;
  const MessageMap* GetMessageMap() const override;

  // The provided messages of the month, the values of their rows for
  // LadeBereitgestellte: 0, -1 without a workstation, or the database's
  // code (the list is then empty).
  [[nodiscard]] int LadeMeldungen();
  void Aktualisiere();
  // The layer of the stored test-transmission flag (3 for "1", else 1).
  void SetzeEbene();
  // The chosen person's messages (person-grid row from 1); -1.
  int ZeigeMeldungen(int row);
  void DruckeMeldungen();
  void LoescheMeldungen();

  DUEEntgBGridCtrl* GetPersonenGrid() const { return dynamic_cast<DUEEntgBGridCtrl*>(FindItem(kPersonen)); }
  DUEEntgBGridCtrl* GetMeldungenGrid() const { return dynamic_cast<DUEEntgBGridCtrl*>(FindItem(kMeldungen)); }
  const TSortList& GetMeldungsListe() const { return m_Meldungen; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  int PersonenZelle(int row, int col, PtString& text) const;
  int MeldungsZelle(int row, int col, PtString& text) const;
  // The chosen rows of the message list (from 1), each with its entry.
  std::vector<MeldungZeile*> GewaehlteZeilen() const;

  std::unique_ptr<BGridLinkData> m_pPersonenLink, m_pMeldungenLink;
  TSortList m_Meldungen{20};  // the chosen person's rows, not owned
};
