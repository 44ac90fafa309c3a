/*
 * Builds command bars as plain data and sets which of their controls are enabled. UpdateState puts
 * every control of every toolbar, and the controls of its popup one level down, through
 * BefehlAktiv, which asks the active view first and the module only when no view takes the
 * command.
 */
#include "xtp/xtp.h"

CXTPToolBar& CXTPCommandBars::AddToolBar(const PtString& titel, const TResourceList& resourcen) {
  CXTPToolBar bar(titel);
  for (const auto& r : resourcen) {
    CXTPControl c;
    c.id = r->m_nCommand;
    c.caption = r->m_sCaption;
    c.tooltip = r->m_sTooltip;
    c.bitmap = r->m_nBitmap;
    c.gruppe = r->m_bGruppe;
    bar.Controls().push_back(std::move(c));
  }
  m_bars.push_back(std::move(bar));
  // The reference holds only until the next AddToolBar, which may move the bars; the same goes for
  // AddButton and its controls.
  return m_bars.back();
}

bool BefehlAktiv(TModulDll& modul, Mandant* satz, CMDIFrameWnd* frame, UINT id) {
  // As a command is routed: the view of the active window first, then the
  // module.
  CMDIChildWnd* aktiv = frame ? frame->MDIGetActive() : nullptr;
  CView* ansicht = aktiv ? aktiv->GetActiveView() : nullptr;
  CCmdUI ui(id);
  // A view that takes the command without setting a state leaves it enabled.
  if (ansicht && ansicht->AktualisiereBefehl(ui)) return ui.m_enabled.value_or(true);
  const int rc = modul.OnUpdateCommand(satz, frame, id, &ui);
  // 0: the module set the state; 1: it handles the command without
  // deciding its state; -1: left open to a window, and none handles it.
  return rc == 0 ? ui.m_enabled.value_or(true) : rc > 0;
}

void CXTPCommandBars::UpdateState(TModulDll& modul, Mandant* satz, CMDIFrameWnd* frame) {
  for (CXTPToolBar& bar : m_bars)
    for (CXTPControl& c : bar.Controls()) {
      c.enabled = BefehlAktiv(modul, satz, frame, c.id);
      if (c.popup)
        for (CXTPControl& k : c.popup->Controls()) k.enabled = BefehlAktiv(modul, satz, frame, k.id);
    }
}

std::shared_ptr<CXTPPopupBar> CXTPPopupBar::CreatePopupBar(CXTPCommandBars*) {
  return std::make_shared<CXTPPopupBar>();
}

CXTPControl& CXTPPopupBar::AddButton(UINT id, const PtString& caption) {
  CXTPControl c;
  c.id = id;
  c.caption = caption;
  m_controls.push_back(std::move(c));
  return m_controls.back();
}

CXTPControl CXTPControlPopup::CreateControlPopup(int typ, std::shared_ptr<CXTPPopupBar> bar) {
  CXTPControl c;
  c.typ = typ;
  c.popup = std::move(bar);
  return c;
}

void CXTPToolBar::InsertControl(int pos, CXTPControl control) {
  // A negative position appends too, like one past the end.
  if (pos < 0 || static_cast<size_t>(pos) > m_controls.size()) pos = static_cast<int>(m_controls.size());
  m_controls.insert(m_controls.begin() + pos, std::move(control));
}
