/*
 * Opens documents in frames with their views, builds the command bars those views ask for, and
 * types into the bars' fields as a person would. CreateNewFrame runs the whole sequence, with the
 * bars built last, so Leistenfelder and TippeInLeiste find fields only after that. The office
 * stamp dialog stands apart: it loads a client's stamp when it opens and stores it on OK, both
 * under the same project type.
 */
#include "ansichtkit/ansichtkit.h"

#include <filesystem>

#include "rahmen32/bedienung.h"
#include "rahmen32/htmlseite.h"
#include "stammkern/mandantenprojekt.h"
#include "trq/tkanzleistempel.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(CNMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNAMIC(CNMultiDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CGXBrowserWnd, CNItemBase)

std::vector<std::pair<const CXTPControl*, CNItemBase*>> Leistenfelder(CView& ansicht) {
  std::vector<std::pair<const CXTPControl*, CNItemBase*>> out;
  // CNToolbarView is not derived from CView, so this casts across to the view's other base; a view
  // without it gives an empty list.
  if (auto* leisten = dynamic_cast<CNToolbarView*>(&ansicht))
    for (const CXTPToolBar& bar : leisten->GetFrameCommandBars().ToolBars())
      for (const CXTPControl& c : bar.Controls())
        if (auto* feld = dynamic_cast<CNItemBase*>(c.fenster); feld && IstEingabe(feld->m_art)) out.emplace_back(&c, feld);
  return out;
}

namespace {

// The bar's field of the id a person reaches; null when there is none.
CNItemBase* Leistenfeld(CView& ansicht, UINT id) {
  // The first field with the id decides: if it is disabled the answer is null, even if another bar
  // has an enabled one.
  for (const auto& [control, feld] : Leistenfelder(ansicht))
    if (control->id == id) return feld->IsWindowEnabled() ? feld : nullptr;
  return nullptr;
}

}  // namespace

bool TippeInLeiste(CView& ansicht, UINT id, const PtString& text) {
  CNItemBase* feld = Leistenfeld(ansicht, id);
  if (!feld) return false;
  feld->SetItemText(text);
  // Sent after the text is set, so that the view finds the new value when it hears that the field
  // was left.
  ansicht.SendMessage(bedienung::kFeldVerlassen, id);
  return true;
}

bool TippeInLeiste(CView& ansicht, UINT id, const PtDate& datum) {
  // The cast of a null pointer is null, so a missing, a disabled and a non-date field all end in
  // false.
  auto* feld = dynamic_cast<CTDate3Edit*>(Leistenfeld(ansicht, id));
  if (!feld) return false;
  feld->SetPtDate(datum);
  ansicht.SendMessage(bedienung::kFeldVerlassen, id);
  return true;
}

bool CGXBrowserWnd::GetTabelle(CNTabelle& tabelle) const {
  tabelle = CNTabelle{};
  // The head is pushed even when it is empty, so table row 0 is never data. That is why the mark
  // is one higher: chosen row 2 is marked as 3.
  tabelle.zeilen.push_back(m_kopf);
  tabelle.zeilen.insert(tabelle.zeilen.end(), m_rows.begin(), m_rows.end());
  if (m_nAuswahl >= 0 && m_nAuswahl < static_cast<int>(m_rows.size())) tabelle.markiert.push_back(m_nAuswahl + 1);
  return true;
}

namespace {
// Not owned: whoever sets the template keeps it alive while it is set here.
CNMultiDocTemplate* g_template = nullptr;
}

CNMDIFrameWnd::CNMDIFrameWnd() { CreateStatusBar(); }

// The steps build on each other: the view needs the frame as its parent, and OnInitialUpdate runs
// with document, active view and module list already in place. The bars come after it, so a view
// can't reach its bar controls in OnInitialUpdate, only from OnAfterToolbarCreated on.
CFrameWnd* CNMultiDocTemplate::CreateNewFrame(int art, CDocument* doc, const CRuntimeClass* viewClass,
                                              const CRuntimeClass* frameClass) {
  (void)art;
  if (!doc || !viewClass || !frameClass || !m_pMain) return nullptr;
  CObject* f = frameClass->CreateObject();
  auto* frame = DynamicDowncast<CMDIChildWnd>(f);
  if (!frame) {
    // The cast failed, so the object is deleted through its base pointer; if CreateObject gave
    // null, this does nothing.
    delete f;
    return nullptr;
  }
  CObject* v = viewClass->CreateObject();
  auto* view = DynamicDowncast<CView>(v);
  if (!view) {
    delete v;
    delete frame;
    return nullptr;
  }
  frame->CreateChild(m_pMain, doc->GetTitle());
  view->Create(frame, 0xE900, WS_VISIBLE, CRect());
  doc->AddView(view);
  frame->SetActiveView(view);
  if (TModulDll* modul = GetCurrentModul()) modul->AddFenster(frame);
  view->OnInitialUpdate();
  if (auto* leisten = dynamic_cast<CNToolbarView*>(view)) leisten->ErstelleLeisten();
  return frame;
}

void CNToolbarView::ErstelleLeisten() {
  TResourceList liste;
  int modus = 0;
  // A nonzero answer or an empty list adds no bar, yet OnAfterToolbarCreated is still called, so
  // the view must cope with having none.
  if (OnGetToolbarIds(liste, modus) == 0 && !liste.empty()) m_bars.AddToolBar(PtString("Standard"), liste);
  m_pMenu.reset();
  vakit::Verwirf(OnGetMenuTree(m_pMenu, false), "a view that gives no menu has none");
  OnAfterToolbarCreated(&m_bars);
}

CNMultiDocTemplate* GetDefaultTemplate() { return g_template; }
void SetDefaultTemplate(CNMultiDocTemplate* tmpl) { g_template = tmpl; }

bool SECFileSystem::FileExists(const std::string& path) {
  std::error_code ec;
  // The overload with an error code answers false instead of throwing when the path is missing or
  // can't be read. Folders count as false too.
  return std::filesystem::is_regular_file(path, ec);
}

IMPLEMENT_DYNAMIC(CTKanzleiDialog, CTDialog)

CTKanzleiDialog::CTKanzleiDialog(int modus, Mandant* satz, MandantenProjektVj*, CWnd* parent)
    : CTDialog(PtString("*KANZLEI.RRC"), parent), m_nModus(modus), m_nMandantNr(satz ? satz->GetMandantNr() : 0) {}

namespace {
constexpr int kStempelProjekt = 20;
}  // namespace

BOOL CTKanzleiDialog::OnInitDialog() {
  const BOOL antwort = CTDialog::OnInitDialog();
  TKanzleiStempel s;
  // Without a client, or when no stamp can be got, the fields stay as the base class left them.
  if (m_nMandantNr != 0 && TKanzleiStempelKoordinator().GetStempel(kStempelProjekt, m_nMandantNr, s) == 0) {
    SetItemText(kName1, s.m_sName1);
    SetItemText(kName2, s.m_sName2);
    SetItemText(kStrasse, s.m_sStrasse);
    SetItemText(kPlz, s.m_sPlz);
    SetItemText(kOrt, s.m_sOrt);
    SetItemText(kTelefon, s.m_sTelefon);
    SetItemText(kFax, s.m_sFax);
    SetItemText(kEmail, s.m_sEmail);
    // A number of 0 or below shows as an empty field.
    SetItemText(kKanzleiNr, s.m_nKanzleiNr > 0 ? PtString(s.m_nKanzleiNr) : PtString());
  }
  return antwort;
}

void CTKanzleiDialog::OnOK() {
  // With no client there is nothing to store under, so OK just closes the dialog.
  if (m_nMandantNr == 0) {
    CTDialog::OnOK();
    return;
  }
  TKanzleiStempel s;
  s.m_sName1 = GetItemText(kName1);
  s.m_sName2 = GetItemText(kName2);
  s.m_sStrasse = GetItemText(kStrasse);
  s.m_sPlz = GetItemText(kPlz);
  s.m_sOrt = GetItemText(kOrt);
  s.m_sTelefon = GetItemText(kTelefon);
  s.m_sFax = GetItemText(kFax);
  s.m_sEmail = GetItemText(kEmail);
  PtString nr = GetItemText(kKanzleiNr);
  nr.Trim();
  // An empty number is accepted, "12a" is refused. Returning before the base OnOK keeps the dialog
  // open with what was typed.
  if (!nr.IsEmpty() && !nr.IsNumber()) {
    AfxMessageBox(PtString("Die Kanzleinummer besteht nur aus Ziffern."), MB_OK | MB_ICONSTOP);
    return;
  }
  s.m_nKanzleiNr = nr.ToLong();
  if (TKanzleiStempelKoordinator().SetStempel(kStempelProjekt, m_nMandantNr, s) != 0) {
    AfxMessageBox(PtString("Der Kanzleistempel konnte nicht gespeichert werden."), MB_OK | MB_ICONSTOP);
    return;
  }
  CTDialog::OnOK();
}
