#pragma once
// The eSTATISTIK.core options: the account (id, password, test flag) and the
// sender of the earnings survey, kept once per installation in the property
// set "ZMV" of the global database. The password is stored encrypted under
// the installation key (instkonf/geheimwert.h) and never shown.
#include <memory>

#include "rahmen32/propertysheet.h"
#include "basis/zmvbasisdialog.h"

class Mandant;
class EStatOptionDlg;
class TDatabaseProperty;

// The registration page: account id, password and test flag.
class EStatOptPWDPage : public CNScrollPropertyPage {
  DECLARE_DYNAMIC(EStatOptPWDPage)
 public:
  static constexpr UINT kKennung = 10221;
  static constexpr UINT kPasswort = 10301;
  static constexpr UINT kTest = 10341;
  explicit EStatOptPWDPage(EStatOptionDlg* dlg);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void TauscheDaten(bool bSave) override;
  void OnOK() override;
  void OnCancel() override;

  PtString m_sKennung, m_sPasswort;
  bool m_bTest = false;

 private:
  EStatOptionDlg* m_pDlg;
};

// The sender page: four lines, postcode and town, and where they come from.
class EStatOptAbsenderPage : public CNScrollPropertyPage {
  DECLARE_DYNAMIC(EStatOptAbsenderPage)
 public:
  static constexpr UINT kZeile1 = 10161, kZeile2 = 10162, kZeile3 = 10163, kZeile4 = 10164;
  static constexpr UINT kPlz = 10146, kOrt = 10147;
  static constexpr UINT kMandant = 10353, kStempel = 10354, kUebernehmen = 10141;
  EStatOptAbsenderPage(EStatOptionDlg* dlg, Mandant* satz);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void TauscheDaten(bool bSave) override;
  BOOL OnCommand(WPARAM w, LPARAM l) override;
  void OnOK() override;
  void OnCancel() override;
  // Empties the six texts and their items.
  void LeereAbsender();

  PtString m_sZeile1, m_sZeile2, m_sZeile3, m_sZeile4, m_sPlz, m_sOrt;

 private:
  EStatOptionDlg* m_pDlg;
  Mandant* m_pSatz;
};

class EStatOptionDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(EStatOptionDlg)
 public:
  static constexpr UINT kSheet = 10331;
  EStatOptionDlg(Mandant* satz, CWnd* parent);
  ~EStatOptionDlg() override;
  // Reads the settings first: a set another workstation holds (or that
  // cannot be read) gives a message and no dialog (IDCANCEL).
  int DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // 6 (Yes) when the dialog may close, 7 (No) when it stays open.
  int ValidateEStatOptions();
  // Radio buttons 10353/10354 and button 10141 of the sender page.
  void OnAbsenderArtChanged();
  void OnUebernehmenAbsender();

  EStatOptPWDPage* GetPWDPage() const { return m_pPWD; }
  EStatOptAbsenderPage* GetAbsenderPage() const { return m_pAbsender; }
  CNPropertySheet* GetSheet() const;
  bool m_bAbsenderArt = false;  // 1 a chosen client, 0 the office stamp

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  // Reads the keys into the pages (the set locked); false and a message
  // when it cannot.
  bool LeseEinstellungen();
  // Writes the keys in one unit (the set locked): false and a message.
  bool SchreibeEinstellungen();
  Mandant* m_pSatz;
  // The values read before the window exists, given to the pages.
  PtString m_sKennung, m_sPasswort, m_sZeilen[6];
  bool m_bTest = false;
  // The stored password could not be read: kept unless one is typed.
  bool m_bPasswortUnlesbar = false;
  EStatOptPWDPage* m_pPWD = nullptr;
  EStatOptAbsenderPage* m_pAbsender = nullptr;
};
