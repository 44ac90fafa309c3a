#pragma once
// The command-bar toolkit: a frame's command bars as data, built from a
// module's command-bar resources; their state comes from the module's
// command-state answers.
#include <map>
#include <memory>
#include <vector>

#include "datenkern/datenkern.h"

class CXTPPopupBar;
class CXTPCommandBars;

struct CXTPControl {
  // Control types: a button, and a popup that opens its own bar.
  static constexpr int kButton = 1;
  static constexpr int kPopup = 3;
  int typ = kButton;
  UINT id = 0;
  PtString caption, tooltip, description;
  UINT bitmap = 0;
  bool gruppe = false;
  bool enabled = true;
  // A custom control carries a window of its own (not owned), with the
  // toolkit's control flags and its borders (left, top, right, bottom).
  CWnd* fenster = nullptr;
  UINT flags = 0;
  CRect rand;
  // A popup's bar (shared by the copies of the control).
  std::shared_ptr<CXTPPopupBar> popup;
};

// The bar a popup control opens: its buttons, and the sizes of its buttons
// and their icons.
class CXTPPopupBar {
 public:
  static std::shared_ptr<CXTPPopupBar> CreatePopupBar(CXTPCommandBars* bars);
  std::vector<CXTPControl>& Controls() { return m_controls; }
  const std::vector<CXTPControl>& Controls() const { return m_controls; }
  CXTPControl& AddButton(UINT id, const PtString& caption);
  void SetButtonSize(CSize s) { m_button = s; }
  void SetIconSize(CSize s) { m_icon = s; }
  CSize GetButtonSize() const { return m_button; }
  CSize GetIconSize() const { return m_icon; }

 private:
  std::vector<CXTPControl> m_controls;
  CSize m_button, m_icon;
};

// A popup control over its bar.
struct CXTPControlPopup {
  static CXTPControl CreateControlPopup(int typ, std::shared_ptr<CXTPPopupBar> bar);
};

class CXTPToolBar {
 public:
  explicit CXTPToolBar(const PtString& titel) : m_sTitel(titel) {}
  const PtString& GetTitle() const { return m_sTitel; }
  std::vector<CXTPControl>& Controls() { return m_controls; }
  const std::vector<CXTPControl>& Controls() const { return m_controls; }
  // Inserts a control before the position (at the end past the last).
  void InsertControl(int pos, CXTPControl control);

 private:
  PtString m_sTitel;
  std::vector<CXTPControl> m_controls;
};

// Whether a command is enabled as it is routed: the view of the frame's
// active window when it handles the command, else the module (see
// CXTPCommandBars::UpdateState).
bool BefehlAktiv(TModulDll& modul, Mandant* satz, CMDIFrameWnd* frame, UINT id);

class CXTPCommandBars {
 public:
  // A command bar from a module's resources.
  CXTPToolBar& AddToolBar(const PtString& titel, const TResourceList& resourcen);
  const std::vector<CXTPToolBar>& ToolBars() const { return m_bars; }
  std::vector<CXTPToolBar>& ToolBars() { return m_bars; }
  // The image manager: the bitmap resource shown for a command (0: none).
  void SetIcon(UINT befehl, UINT bitmap) { m_icons[befehl] = bitmap; }
  UINT GetIcon(UINT befehl) const {
    auto it = m_icons.find(befehl);
    return it == m_icons.end() ? 0 : it->second;
  }
  // The state of every control, as a command is routed: the view of the
  // frame's active window when it handles the command (its state handler
  // decides; a command handler alone enables), else the module (an answer
  // of 0 takes the state it set, 1 enables: the module handles the command;
  // -1 leaves it to a window, so with none handling it it is disabled).
  void UpdateState(TModulDll& modul, Mandant* satz, CMDIFrameWnd* frame);

 private:
  std::vector<CXTPToolBar> m_bars;
  std::map<UINT, UINT> m_icons;
};

// Window sizes for the screen's scale (the headless screen is at 100 %).
struct ScaleHelper {
  static int Scale(int wert) { return wert; }
};
