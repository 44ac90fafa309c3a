#include "fiskalkit/fiskalkit.h"

IMPLEMENT_DYNAMIC(DlgFrmDruck, CDialog)

namespace {

// The lines of a printed mask page: every visible item with a text or a tick.
std::vector<PtString> SeitenZeilen(const PtString& kopf, const CNFormBase& maske) {
  std::vector<PtString> zeilen{kopf};
  for (const auto& item : maske.Items()) {
    if (!item->IsWindowVisible()) continue;
    const bool knopf = item->m_art == ItemArt::Check || item->m_art == ItemArt::Radio;
    const PtString text = item->GetWindowText();
    if (!knopf && text.IsEmpty()) continue;
    zeilen.push_back(knopf ? PtString(item->m_nCheck ? "[x] " : "[ ] ") + text : text);
  }
  return zeilen;
}

// A framework document with a form view prints page by page: the document
// is asked to set up "Seite 1", "Seite 2", ... (one per page of its info)
// in a view of the print entry's class, which shows the page.
bool DruckeSeiten(const FormularPrintInfo& info, std::vector<std::vector<PtString>>& seiten) {
  auto* doc = DynamicDowncast<CNDocument>(info.m_pDocument);
  if (!doc || !info.m_pViewClass) return false;
  CNDocInfo docInfo;
  doc->GetDocInfo(docInfo);
  if (docInfo.seiten.empty()) return false;
  CObject* objekt = info.m_pViewClass->CreateObject();
  auto* view = DynamicDowncast<CView>(objekt);
  if (!view) {
    delete objekt;
    return false;
  }
  view->Create(nullptr, 0xE900, WS_VISIBLE, CRect());
  doc->AddView(view);
  view->OnInitialUpdate();
  for (size_t i = 1; i <= docInfo.seiten.size(); ++i) {
    const PtString name = PtString("Seite ") + PtString(static_cast<unsigned long>(i));
    NFxSetPrintPageName(name);
    if (doc->PrtSetupPage() == 0) continue;
    if (auto* maske = dynamic_cast<CNFormBase*>(view))
      seiten.push_back(SeitenZeilen(docInfo.titel + PtString(" – ") + name, *maske));
  }
  NFxSetPrintPageName(PtString());
  doc->RemoveView(view);
  delete view;
  return true;
}

}  // namespace

int CTFormularHandler::Drucke(std::string& ablage) {
  std::vector<std::vector<PtString>> seiten;
  for (const FormularPrintInfo& info : m_infos)
    if (!DruckeSeiten(info, seiten))
      seiten.push_back({info.m_pDocument ? info.m_pDocument->GetTitle() : PtString()});
  std::string fehler;
  ablage = druckkern::LegeAb(m_sTitel, seiten, fehler);
  return ablage.empty() ? -1 : 0;
}

DlgFrmDruck::DlgFrmDruck(const PtString& titel, CTFormularHandler* job, CWnd* parent, const ProjektVj* projektVj)
    : CDialog(parent), m_pJob(job) {
  SetWindowText(titel);
  if (projektVj) m_projektVj = *projektVj;
}

void DlgFrmDruck::OnOK() {
  if (m_pJob) {
    (void)m_pJob->Drucke(m_sAblage);
    fiskalkit::DruckEintrag e;
    e.titel = GetWindowText();
    e.jobTitel = m_pJob->GetTitel();
    for (const FormularPrintInfo& info : m_pJob->Infos())
      if (auto* doc = DynamicDowncast<CNDocument>(info.m_pDocument)) e.zusatz.push_back(doc->GetZusatzInfo());
    if (m_projektVj) {
      e.projekt = m_projektVj->m_nProjekt;
      e.vj = m_projektVj->m_nVj;
    }
    e.ablage = m_sAblage;
    fiskalkit::Druckauftraege().push_back(std::move(e));
  }
  EndDialog(IDOK);
}

std::vector<fiskalkit::DruckEintrag>& fiskalkit::Druckauftraege() {
  static std::vector<DruckEintrag> auftraege;
  return auftraege;
}

int GetReligionCodeElster(const PtString& code) {
  // Every code of the denomination table, each once.
  static constexpr struct {
    const char* code;
    int nummer;
  } kCodes[] = {{"ev", 2},  {"rk", 3},  {"ak", 4},  {"rf", 5},  {"fr", 6},  {"fa", 7},
                {"fm", 8},  {"fs", 9},  {"fb", 10}, {"vd", 11}, {"fg", 12}, {"ib", 13},
                {"iw", 14}, {"is", 15}, {"jh", 16}, {"il", 17}, {"jd", 18}, {"so", 19}};
  PtString c = code;
  c.Trim();
  c.ToLower();
  for (const auto& k : kCodes)
    if (c == k.code) return k.nummer;
  return 0;
}
