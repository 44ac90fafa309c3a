#pragma once
// The message centre: one window with the document ZMVDueMeldDoc and the
// view DUEEntgMeldView, a form view whose sheet holds the page of provided
// messages (10441) and the page of submitted messages (10461). The view owns the month its pages show, the toolbar, menu and
// commands of the window, and the time stamps of the client locks with
// which its pages see that another workstation changed a client's
// messages.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ansichtkit/ansichtkit.h"
#include "dialogs/zmvbaseview.h"
#include "trq/tmonatjahr.h"
#include "trq/tobject.h"

class TZMVProject;
class TWorkItemDictionaryItem20;
class ZMVLock;
class DUEEntgBereitgPage;
class DUEEntgAufgPage;

class ZMVDueMeldDoc : public ZMVBaseDoc {
  DECLARE_DYNAMIC(ZMVDueMeldDoc)
 public:
  // The client's current payroll month is the first month shown.
  explicit ZMVDueMeldDoc(TZMVProject* projekt);
  TZMVProject* GetProject() const { return m_pProject; }
  TZMVProject* GetProjekt() const { return m_pProject; }
  TMonatJahr GetAbrMonat() const { return m_Monat; }
  void SetAbrMonat(const TMonatJahr& monat) { m_Monat = monat; }

 private:
  TZMVProject* m_pProject;  // the application object holds it
  TMonatJahr m_Monat;
};

class DUEEntgMeldView : public ZMVBaseView, public CNToolbarView {
  DECLARE_DYNCREATE(DUEEntgMeldView)
 public:
  static constexpr UINT kPlatzhalter = 10331;
  static constexpr UINT kSeiteBereitgestellt = 10441;
  static constexpr UINT kSeiteAufgegeben = 10461;
  static constexpr UINT kMonatsfeld = 10241;

  DUEEntgMeldView();
  ~DUEEntgMeldView() override;

  ZMVDueMeldDoc* GetDueMeldDoc() const;
  const TMonatJahr& GetMonat() const { return m_Monat; }
  ToolBarMonatSelectionCtrl* GetMonatCtrl() const { return m_pMonatCtrl.get(); }
  DUEEntgBereitgPage* GetBereitgPage() const;
  DUEEntgAufgPage* GetAufgPage() const;

  // The client lock of an action: 0 locked, -1 locked by another
  // workstation, -2 error or no lock (without a lock nothing may change).
  [[nodiscard]] int LockMandant(unsigned long mandantNr);
  [[nodiscard]] int UnlockMandant(unsigned long mandantNr);
  // Whether no workstation released the client's lock since the view noted
  // its stamp (a client without a stamp is compared with 0).
  bool IsMandantAktuell(unsigned long mandantNr);
  bool SindMandantenAktuell();
  void MerkeLockStempel();
  void UnlockAlleMandanten();
  const std::vector<uint32_t>& GetMandanten() const { return m_Mandanten; }
  // Replaces the lock object (null: the view works without one).
  void SetLock(std::unique_ptr<ZMVLock> lock);

  int AddSheetPages(CNPropertySheet* sheet) override;
  void OnInitialUpdate() override;
  // The document's month is shown and the active page reloads.
  void OnUpdate(CView* sender = nullptr, LPARAM hint = 0);

  // Commands.
  void OnMeldecenter();
  void OnDrucken();
  void OnVorigerMonat();
  void OnNaechsterMonat();
  void SetMonat(const TMonatJahr& monat);
  void OnMonatEdit();
  void OnOptionen();
  void OnLoeschen();
  // The state of a command of the window; false for commands it does not
  // know.
  bool OnUpdateBefehl(CCmdUI* cmd);
  bool AktualisiereBefehl(CCmdUI& ui) override { return OnUpdateBefehl(&ui) || ZMVBaseView::AktualisiereBefehl(ui); }

  int OnGetToolbarIds(TResourceList& liste, int& modus) override;
  int OnGetMenuTree(std::unique_ptr<TMenuItem>& menu, bool flag) override;
  void OnAfterToolbarCreated(CXTPCommandBars* bars) override;
  const MessageMap* GetMessageMap() const override;

 private:
  void NachMonatswechsel();

  TMonatJahr m_Monat;
  std::unique_ptr<ToolBarMonatSelectionCtrl> m_pMonatCtrl;
  TRef<TWorkItemDictionaryItem20> m_pRechte;
  std::map<uint32_t, int32_t> m_LockStempel;
  std::unique_ptr<ZMVLock> m_pLock;
  std::vector<uint32_t> m_Mandanten;
};
