#include "xtp/xtp.h"

CXTPToolBar& CXTPCommandBars::AddToolBar(const PtString& titel, const TResourceList& resourcen) {
  CXTPToolBar bar(titel);
  for (const auto& r : resourcen)
    bar.Controls().push_back(CXTPControl{r->m_nCommand, r->m_sCaption, r->m_sTooltip, r->m_nBitmap, r->m_bGruppe, true});
  m_bars.push_back(std::move(bar));
  return m_bars.back();
}

void CXTPCommandBars::UpdateState(TModulDll& modul, Mandant* satz, CMDIFrameWnd* frame) {
  for (CXTPToolBar& bar : m_bars)
    for (CXTPControl& c : bar.Controls()) {
      CCmdUI ui(c.id);
      int rc = modul.OnUpdateCommand(satz, frame, c.id, &ui);
      c.enabled = rc == 0 && ui.m_enabled ? *ui.m_enabled : true;
    }
}
