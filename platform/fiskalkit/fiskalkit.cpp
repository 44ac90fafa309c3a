#include "fiskalkit/fiskalkit.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <vector>

#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(DlgFrmDruck, CDialog)
IMPLEMENT_DYNAMIC(CTFormParams, CObject)
IMPLEMENT_DYNAMIC(CTSteuerDocument, CTDocument)
IMPLEMENT_DYNAMIC(CTSteuerAccelFormView, CTFormView)

namespace {

// The lines of a printed mask page: every visible item with a text or a
// tick, a value on one line with its label ("Label: value"); a label whose
// item is empty, and that item, print nothing. A static with a definition
// (a value the form computes, as the message state) is a value too.
std::vector<PtString> SeitenZeilen(const PtString& kopf, const CNFormBase& maske) {
  std::vector<PtString> zeilen{kopf};
  auto istWert = [](const CNItemBase& i) {
    if (i.m_art == ItemArt::Static) return !i.m_strDefinition.IsEmpty();
    return i.m_art != ItemArt::Button && i.m_art != ItemArt::Check && i.m_art != ItemArt::Radio;
  };
  // The labels of the values, each printed with its value only; each
  // value's label is looked for once.
  const auto& items = maske.Items();
  std::vector<const CNItemBase*> beschriftungVon(items.size(), nullptr);
  std::set<const CNItemBase*> beschriftungen;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->IsWindowVisible() && istWert(*items[i]))
      if ((beschriftungVon[i] = Beschriftung(maske, *items[i]))) beschriftungen.insert(beschriftungVon[i]);
  for (size_t i = 0; i < items.size(); ++i) {
    const CNItemBase* item = items[i].get();
    if (!item->IsWindowVisible() || item->m_art == ItemArt::Button || beschriftungen.count(item)) continue;
    const bool knopf = item->m_art == ItemArt::Check || item->m_art == ItemArt::Radio;
    const PtString text = AnzeigeText(*item);
    if (!knopf && text.IsEmpty()) continue;
    if (knopf) {
      zeilen.push_back(PtString(item->m_nCheck ? "[x] " : "[ ] ") + text);
    } else if (const CNItemBase* b = beschriftungVon[i]) {
      zeilen.push_back(AnzeigeText(*b) + PtString(": ") + text);
    } else {
      zeilen.push_back(text);
    }
  }
  return zeilen;
}

// A framework document with a form view prints page by page: the document
// is asked to set up "Seite 1", "Seite 2", ... (one per page of its info)
// in a view of the print entry's class, which shows the page. A tax
// document's print-page counter counts the pages printed.
bool DruckeSeiten(CNDocument* doc, const FormularPrintInfo& info, std::vector<std::vector<PtString>>& seiten,
                  const CTFormularHandler::SeitenBeobachter& beobachter) {
  if (!doc || !info.m_pViewClass) return false;
  CNDocInfo docInfo;
  doc->GetDocInfo(docInfo);
  if (docInfo.seiten.empty()) return false;
  std::unique_ptr<CObject> objekt(info.m_pViewClass->CreateObject());
  auto* view = DynamicDowncast<CView>(objekt.get());
  if (!view) return false;
  view->Create(nullptr, 0xE900, WS_VISIBLE, CRect());
  doc->AddView(view);
  view->OnInitialUpdate();
  auto* steuer = DynamicDowncast<CTSteuerDocument>(doc);
  if (steuer) steuer->SetPrintPageCounter(0);
  for (size_t i = 1; i <= docInfo.seiten.size(); ++i) {
    const PtString name = PtString("Seite ") + PtString(static_cast<unsigned long>(i));
    NFxSetPrintPageName(name);
    if (doc->PrtSetupPage() == 0) continue;
    // A tax view shows its document's data on the page it now has.
    if (auto* steuerView = DynamicDowncast<CTSteuerAccelFormView>(view))
      vakit::Unfehlbar(steuerView->UpdateData(0) != 0);
    if (steuer) steuer->SetPrintPageCounter(steuer->GetPrintPageCounter() + 1);
    PtString kopf = docInfo.titel + PtString(" – ") + name;
    PtString seitenInfo;
    doc->GetDocPageInfo(seitenInfo);
    if (!seitenInfo.Trim().IsEmpty()) kopf += PtString(" – ") + seitenInfo;
    if (auto* maske = dynamic_cast<CNFormBase*>(view)) {
      seiten.push_back(SeitenZeilen(kopf, *maske));
      if (beobachter) beobachter(info, *maske, kopf);
    }
  }
  NFxSetPrintPageName(PtString());
  doc->RemoveView(view);
  return true;
}

// The document of an entry without one, made from its class: the
// parameters go to a tax document, then OnNewDocument; null when the class
// makes no framework document or the document refuses.
std::unique_ptr<CNDocument> MacheDokument(const FormularPrintInfo& info) {
  if (!info.m_pDocClass) return nullptr;
  std::unique_ptr<CObject> objekt(info.m_pDocClass->CreateObject());
  if (!DynamicDowncast<CNDocument>(objekt.get())) return nullptr;
  std::unique_ptr<CNDocument> doc(static_cast<CNDocument*>(objekt.release()));
  doc->m_bAutoDelete = false;
  if (auto* steuer = DynamicDowncast<CTSteuerDocument>(doc.get())) {
    if (info.m_pParams) steuer->SetFormParams(info.m_pParams.get());
    if (!steuer->OnNewDocument()) return nullptr;
  }
  return doc;
}

}  // namespace

int CTFormularHandler::Drucke(std::string& ablage, std::string* grund) {
  std::vector<std::vector<PtString>> seiten;
  for (const FormularPrintInfo& info : m_infos) {
    std::unique_ptr<CNDocument> gemacht = info.m_pDocument ? nullptr : MacheDokument(info);
    CDocument* doc = info.m_pDocument ? info.m_pDocument : gemacht.get();
    if (!DruckeSeiten(DynamicDowncast<CNDocument>(doc), info, seiten, m_beobachter))
      seiten.push_back({doc ? doc->GetTitle() : PtString()});
  }
  std::string fehler;
  ablage = druckkern::LegeAb(m_sTitel, seiten, fehler);
  if (grund) *grund = ablage.empty() ? fehler : std::string();
  return ablage.empty() ? -1 : 0;
}

DlgFrmDruck::DlgFrmDruck(const PtString& titel, CTFormularHandler* job, CWnd* parent, const ProjektVj* projektVj)
    : CDialog(parent), m_pJob(job) {
  SetWindowText(titel);
  if (projektVj) m_projektVj = *projektVj;
}

void DlgFrmDruck::OnOK() {
  if (m_pJob) {
    // A list not filed is recorded with its reason (empty ablage).
    std::string fehler;
    vakit::Verwirf(m_pJob->Drucke(m_sAblage, &fehler), "a list not filed is recorded below with its reason");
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
    e.fehler = std::move(fehler);
    fiskalkit::Druckauftraege().push_back(std::move(e));
  }
  EndDialog(IDOK);
}

BOOL CTSteuerDocument::OnNewDocument() {
  m_nDruckSeiten = 0;
  return 1;
}

int CTSteuerDocument::ShowPage(const PtString& name, int seite, bool mitSuffix) {
  PtString text = name;
  if (mitSuffix) text += PtString("_") + PtString(seite);
  return ChangePage(text + PtString(" ,") + PtString(seite), 1);
}

int CTSteuerDocument::PrtSetupPage() {
  const int n = GetPrintPageCounter() + 1;
  return ChangePage(GetFormName() + PtString("_") + PtString(n) + PtString(",") + PtString(n), 0);
}

CTSteuerAccelFormView* CTSteuerDocument::GetSteuerView() const {
  for (CView* v : m_views)
    if (auto* view = DynamicDowncast<CTSteuerAccelFormView>(v)) return view;
  return nullptr;
}

namespace {

bool GleichOhneGross(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

int CTSteuerDocument::ChangePage(const PtString& text, int modus) {
  const std::string t = text.Utf8();
  const size_t komma = t.rfind(',');
  if (komma == std::string::npos) return 0;
  std::string name = t.substr(0, komma);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const std::string zahl = t.substr(komma + 1);
  if (zahl.empty() || zahl.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int seite = std::atoi(zahl.c_str());
  const std::string suffix = "_" + zahl;
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.erase(name.size() - suffix.size());
  if (name.empty() || seite < 1) return 0;
  if (modus == 0) return ShowPage(PtString::FromUtf8(name), seite, false);
  CTSteuerAccelFormView* view = GetSteuerView();
  if (!view) return 0;
  // The form's layouts are spelt as the view's start layout spells them
  // ("*AnlageFB2016_1.RRC"); a page name may come in capitals.
  std::string form = name;
  std::string start = view->GetStartLayout().Utf8();
  if (!start.empty() && start[0] == '*') start.erase(0, 1);
  if (const size_t strich = start.rfind('_'); strich != std::string::npos) {
    start.erase(strich);
    if (GleichOhneGross(start, name)) form = start;
  }
  return view->LoadPage(PtString::FromUtf8("*" + form + suffix + ".RRC")) ? 1 : 0;
}

bool CTSteuerDocument::SetNewFormParams(const CTFormParams* params) {
  if (!params) return false;
  std::unique_ptr<CObject> objekt(params->GetRuntimeClass()->CreateObject());
  auto* kopie = DynamicDowncast<CTFormParams>(objekt.get());
  if (!kopie) return false;
  objekt.release();
  m_pParams.reset(kopie);
  m_pParams->init();
  m_pParams->copy(*params);
  return true;
}

void CTSteuerAccelFormView::OnInitialUpdate() {
  if (!m_sStartLayout.IsEmpty())
    vakit::Verwirf(LoadPage(m_sStartLayout), "a missing layout keeps its reason, which the page shows");
  if (CTSteuerDocument* doc = GetSteuerDocument()) doc->OnInitialUpdate();
  vakit::Unfehlbar(UpdateData(0) != 0);
}

BOOL CTSteuerAccelFormView::UpdateData(BOOL save) {
  CDataExchange dx;
  dx.m_bSaveAndValidate = save;
  dx.m_pDlgWnd = this;
  DoDataExchange(&dx);
  return 1;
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
