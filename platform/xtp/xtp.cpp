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
  for (CXTPToolBar& bar : m_bars)
    for (CXTPControl& c : bar.Controls()) {
      CCmdUI ui(c.id);
      int rc = modul.OnUpdateCommand(satz, frame, c.id, &ui);
      c.enabled = rc == 0 && ui.m_enabled ? *ui.m_enabled : true;
    }
}

void CXTPToolBar::InsertControl(int pos, CXTPControl control) {
  if (pos < 0 || static_cast<size_t>(pos) > m_controls.size()) pos = static_cast<int>(m_controls.size());
  m_controls.insert(m_controls.begin() + pos, std::move(control));
}
