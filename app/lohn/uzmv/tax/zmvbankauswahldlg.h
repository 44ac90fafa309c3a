#pragma once
// The bank-account pickers of the tax forms: the person's accounts, the
// company's accounts, or both in two lists; a clear mark (10101) asks to
// empty the form's bank block instead. A further small dialog asks whose
// accounts a form should use (person and company, person, company).
//
// The lists are grids over the client's accounts (row 0 the heading, row r
// account r - 1: account number, bank code, bank name); a row is read by
// its position alone when the grid shows it.
#include <memory>

#include "modulkit/modulkit.h"
#include "basis/zmvbasisdialog.h"
#include "stammkern/mandantenprojekt.h"
#include "stammkern/stammdaten.h"

// The accounts of a person or a company record for a list.
class ZMVKontenBasis {
 public:
  virtual ~ZMVKontenBasis() = default;
  // Account i (from 0) as the current one; false when there is none (a
  // failed read too). Asking for the current one again reads nothing.
  bool HoleKonto(int i, std::shared_ptr<BankKonto>& out);
  // The current account's bank; false without one.
  bool HoleBank(const Kreditinstitut*& out);
  int GetAnzahl() const { return m_nAnzahl; }
  // The list's cell (row 0 the heading, columns 1 to 3).
  PtString Zelle(int row, int col);

 protected:
  void Setze(PtBase* base, const BankKontoSet& konten);

 private:
  PtBase* m_pBase = nullptr;
  std::unique_ptr<BankKontoSet> m_pKonten;
  int m_nAnzahl = 0;
  int m_nAktuell = -1;
  std::shared_ptr<BankKonto> m_pKonto;
  std::unique_ptr<Kreditinstitut> m_pBank;
  bool m_bBankGelesen = false;
};

class ZMVPersonenBankBase : public ZMVKontenBasis {
 public:
  // The accounts of the client's person record (none without one).
  void Init(const Mandant& mandant, PtBase* base);
};

class ZMVFirmenBankBase : public ZMVKontenBasis {
 public:
  // The accounts of the client's company record (none without one).
  void Init(const Mandant& mandant, PtBase* base);
};

class ZMVBankAuswahlDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVBankAuswahlDlg)
 public:
  static constexpr UINT kLoeschen = 10101, kListe = 10625, kListe2 = 10626;
  ZMVBankAuswahlDlg(const PtString& layout, CWnd* parent);
  ~ZMVBankAuswahlDlg() override;
  BOOL OnInitDialog() override;
  bool IsLoeschen() const { return m_bLoeschen; }
  // The chosen account; none before OK or without a choice. The caller
  // keeps its own reference while it uses it.
  virtual std::shared_ptr<BankKonto> GetKonto() const { return m_pKonto; }
  BGridCtrl* GetListe(UINT id) const { return dynamic_cast<BGridCtrl*>(FindItem(id)); }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;
  void DoDataExchange(CDataExchange* dx) override;
  // The clear mark and the item 10101.
  virtual void TauscheLoeschen(CDataExchange* dx);
  // The lists' fill (loading only).
  virtual void FuelleListen() {}
  // Sets a list over an account part (a double click in it is OK).
  void VerbindeListe(UINT id, ZMVKontenBasis& konten, std::unique_ptr<BGridLinkData>& link);
  // The list's chosen row (from 1), or 0.
  static int GewaehlteZeile(BGridCtrl* liste);

  bool m_bLoeschen = false;
  std::shared_ptr<BankKonto> m_pKonto;

 private:
  bool m_bImAustausch = false;
};

class ZMVPersonBankAuswahlDlg : public ZMVBankAuswahlDlg {
  DECLARE_DYNAMIC(ZMVPersonBankAuswahlDlg)
 public:
  ZMVPersonBankAuswahlDlg(CWnd* parent, const Mandant& mandant, PtBase* base);
  // The layout's clear mark is hidden: this dialog has none.
  BOOL OnInitDialog() override;
  int GetAnzahlKonten() const { return m_person.GetAnzahl(); }
  // A selection whose account can be read closes with it; none closes
  // with no account; a failed read keeps the dialog open.
  void OnOK() override;

 protected:
  void TauscheLoeschen(CDataExchange*) override {}  // no clear mark
  void FuelleListen() override;

 private:
  ZMVPersonenBankBase m_person;
  std::unique_ptr<BGridLinkData> m_pLink;
};

class ZMVFirmenBankAuswahlDlg : public ZMVBankAuswahlDlg {
  DECLARE_DYNAMIC(ZMVFirmenBankAuswahlDlg)
 public:
  ZMVFirmenBankAuswahlDlg(CWnd* parent, const Mandant& mandant, PtBase* base);
  int GetAnzahlKonten() const { return m_firma.GetAnzahl(); }
  // The clear mark closes; else only a selection whose account can be read.
  void OnOK() override;

 protected:
  void FuelleListen() override;

 private:
  ZMVFirmenBankBase m_firma;
  std::unique_ptr<BGridLinkData> m_pLink;
};

class ZMVPersonenFirmenBankAuswahlDlg : public ZMVBankAuswahlDlg {
  DECLARE_DYNAMIC(ZMVPersonenFirmenBankAuswahlDlg)
 public:
  ZMVPersonenFirmenBankAuswahlDlg(CWnd* parent, const Mandant& mandant, PtBase* base);
  // The clear mark closes; else the person list's selection, then the
  // company list's; none keeps the dialog open.
  void OnOK() override;

 protected:
  void FuelleListen() override;

 private:
  ZMVPersonenBankBase m_person;
  ZMVFirmenBankBase m_firma;
  std::unique_ptr<BGridLinkData> m_pLinkPerson, m_pLinkFirma;
};

// Whose accounts a form uses: 1 person and company, 2 the person, 3 the
// company (marks 10101, 10102, 10103).
class ZMVBankAuswahlAuswahlDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVBankAuswahlAuswahlDlg)
 public:
  static constexpr UINT kBeide = 10101, kPerson = 10102, kFirma = 10103;
  explicit ZMVBankAuswahlAuswahlDlg(CWnd* parent);
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  // Clears the marks and sets mark n (1 to 3; any other: none).
  void SetAuswahl(int n);
  // 1, 2 or 3 by the first set mark; 0 for none.
  int GetAuswahl() const;
  // A mark clicked: it is the one choice, the other two are cleared.
  void OnMarke(UINT id);

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  bool m_bMarke[3] = {false, false, false};
  bool m_bImAustausch = false;
};
