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
  return m_bars.back();
}

void CXTPCommandBars::UpdateState(TModulDll& modul, Mandant* satz, CMDIFrameWnd* frame) {
  // As a command is routed: the view of the active window first, then the
  // module.
  CMDIChildWnd* aktiv = frame ? frame->MDIGetActive() : nullptr;
  CView* ansicht = aktiv ? aktiv->GetActiveView() : nullptr;
  for (CXTPToolBar& bar : m_bars)
    for (CXTPControl& c : bar.Controls()) {
      CCmdUI ui(c.id);
      if (ansicht && ansicht->AktualisiereBefehl(ui)) {
        c.enabled = ui.m_enabled.value_or(true);
        continue;
      }
      const int rc = modul.OnUpdateCommand(satz, frame, c.id, &ui);
      // 0: the module set the state; 1: it handles the command without
      // deciding its state; -1: left open to a window, and none handles it.
      c.enabled = rc == 0 ? ui.m_enabled.value_or(true) : rc > 0;
    }
}

void CXTPToolBar::InsertControl(int pos, CXTPControl control) {
  if (pos < 0 || static_cast<size_t>(pos) > m_controls.size()) pos = static_cast<int>(m_controls.size());
  m_controls.insert(m_controls.begin() + pos, std::move(control));
}
