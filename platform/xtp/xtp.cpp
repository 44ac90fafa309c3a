#include "xtp/xtp.h"

CXTPToolBar& CXTPCommandBars::AddToolBar(const PtString& titel, const TResourceList& resourcen) {
  CXTPToolBar bar(titel);
  for (const auto& r : resourcen)
    bar.Controls().push_back(CXTPControl{r->m_nCommand, r->m_sCaption, r->m_sTooltip, r->m_nBitmap, r->m_bGruppe, true});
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
