#include "fiskalkit/fiskalkit.h"

IMPLEMENT_DYNAMIC(DlgFrmDruck, CDialog)

int CTFormularHandler::Drucke(std::string& ablage) {
  std::vector<std::vector<PtString>> seiten;
  for (const FormularPrintInfo& info : m_infos)
    seiten.push_back({info.m_pDocument ? info.m_pDocument->GetTitle() : PtString()});
  std::string fehler;
  ablage = druckkern::LegeAb(m_sTitel, seiten, fehler);
  return ablage.empty() ? -1 : 0;
}

DlgFrmDruck::DlgFrmDruck(const PtString& titel, CTFormularHandler* job, CWnd* parent) : CDialog(parent), m_pJob(job) {
  SetWindowText(titel);
}

void DlgFrmDruck::OnOK() {
  if (m_pJob) m_pJob->Drucke(m_sAblage);
  EndDialog(IDOK);
}
