#pragma once
// The bases of the module's dialogs: the dialog base that switches resource
// path and resource handle to the module before its layout loads, the guard
// that does the same switch for form-window commands, the module's message
// dialog, the zero-filling edit and the grid data link of the dialogs.
#include <functional>
#include <memory>

#include "allerleikit/allerleikit.h"
#include "modulkit/modulkit.h"

class TMandant;
class TPtrList;

// Switches the host's resource path and handle to the module's, before a
// window of the module loads its layout.
void WechsleZumModul();

class ZMVBasisDialog : public CTDialog {
  DECLARE_DYNAMIC(ZMVBasisDialog)
 public:
  ZMVBasisDialog(const PtString& layout, CWnd* parent);
  BOOL OnInitDialog() override;
  // -1 without client; 0 when the client has no module project or no
  // payroll data; otherwise the payroll data's answer.
  static int IsANGeprueft(TMandant* mandant, unsigned long an, unsigned short lfdNr, TPtrList* liste);
  // Reports the employees that IsANGeprueft listed (one error line each,
  // then the queue with its heading) and empties the list.
  static void MeldeUngepruefte(TPtrList& liste);
};

// Switches the host's resource path to "ZMV" and the resource handle to the
// module; the previous ones are not restored.
class ZMVResourcenWechsel {
 public:
  ZMVResourcenWechsel();
};

// The module's dialog for the message queue, with module-wide settings that
// the next dialog reads and that every closing dialog resets.
class ZMVMessDialog : public CTMessageQueueDialog {
  DECLARE_DYNAMIC(ZMVMessDialog)
 public:
  ZMVMessDialog(MessageQueue& queue, CWnd* parent);
  ~ZMVMessDialog() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM w, LPARAM l) override;
  void DruckeProtokoll();
  // The overview of a message run: a row per certificate with employee,
  // form and period, the errors of its check below it.
  void ZeigeUebersicht();

  // The dialog starter the module installs in the message queue.
  static int ZeigeDialog(MessageQueue& queue, HWND parent, int nichtBenutzt);
  static void SetModus(int modus);
  static void SetGridAnpassen();
  static void SetTastenZustand(int zustand);
  static int GetModus();
  static bool GetGridAnpassen();
  static int GetTastenZustand();
  // Mode 0, no grid adjustment, no disabled button.
  static void Zuruecksetzen();
};

// An edit that fills a number with leading zeros up to its width text.
class CTEditNull : public CTEdit {
  DECLARE_DYNCREATE(CTEditNull)
 public:
  CTEditNull() = default;
  const MessageMap* GetMessageMap() const override;
  CNItemBase* DuplicateItem() const override;
  PtString SetItemText(const PtString& text) override;
  void OnKillFocus(CWnd* newFocus) override;
  // Takes the place of an existing edit: its settings, rectangle, style and
  // id, under its parent.
  void UebernehmeEdit(const CNItemBase& edit);
  // Fills the window text; answers the filled text (before formatting).
  PtString FuelleNullen();

 private:
  CNFormInput m_format;
};

// The grid data link of the module's dialogs: it forwards its notification
// to a function of the owning dialog and, with a cell function, asks the
// dialog for its cells (row 0 the header, row r the entry r - 1).
class MyZMVDataLink : public BGridLinkData {
 public:
  using Benachrichtigung = void (*)(void* owner, int kind, int row);
  using Zellfunktion = PtString (*)(const void* owner, int row, int col);
  MyZMVDataLink(int rows, int cols) : BGridLinkData(rows, cols) {}
  int Notify(int kind, int row) override {
    if (m_pfnNotify) m_pfnNotify(m_pOwner, kind, row);
    return 1;
  }
  // The number of entries (rows below the header) of a cell function.
  void StoreRowCount(int rows) { m_nZeilen = rows; }
  int GetRowCount() const override { return m_pfnZelle ? m_nZeilen + 1 : BGridLinkData::GetRowCount(); }
  PtString GetValue(int row, int col) const override {
    if (!m_pfnZelle) return BGridLinkData::GetValue(row, col);
    return row >= 0 && row <= m_nZeilen ? m_pfnZelle(m_pOwner, row, col) : PtString();
  }
  // A link of `spalten` columns whose cells are the owner's own cell
  // function (row 0 the header, row r its entry r - 1).
  template <auto Zelle, class Owner>
  static std::unique_ptr<MyZMVDataLink> MitZellen(Owner* owner, int spalten) {
    auto link = std::make_unique<MyZMVDataLink>(0, spalten);
    link->m_pOwner = owner;
    link->m_pfnZelle = [](const void* o, int zeile, int spalte) {
      return PtString((static_cast<Owner*>(const_cast<void*>(o))->*Zelle)(zeile, spalte));
    };
    return link;
  }

  void* m_pOwner = nullptr;
  Benachrichtigung m_pfnNotify = nullptr;
  Zellfunktion m_pfnZelle = nullptr;

 private:
  int m_nZeilen = 0;
};
