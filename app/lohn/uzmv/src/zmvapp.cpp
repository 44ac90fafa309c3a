// The application object: construction, client switch, module information
// and the walks over the module's open windows.
#include "src/zmvapp.h"

#include <unistd.h>

#include "bbase/zmvsplitstring.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"

namespace {
// The constructor hands the address of this object to the shell base as instance handle, so it
// needs static lifetime.
HINSTANCE__ g_prozess{"prozess"};
}

ZMVApp::ZMVApp() : ZMVSchale(&g_prozess, TVersionInfo{}) {
  m_sProjektName = PtString("ZMV");
  m_sZweitText = PtString();
  m_nProjektTyp = 20;
}

// Project and client go first, then the menu and the tree manager. The pointers are nulled because
// the base class destructor runs after this one.
ZMVApp::~ZMVApp() {
  ReleaseMandant();
  if (m_hMenu) ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  delete m_pTreeManager;
  m_pTreeManager = nullptr;
}

// The project is released before the client it was fetched from.
void ZMVApp::ReleaseMandant() {
  m_pProjekt.Reset();
  m_pMandant.Reset();
}

// Null stands for two cases: no project is held, or the held one is of another class.
TZMVProject* ZMVApp::GetZMVProjekt() const { return dynamic_cast<TZMVProject*>(m_pProjekt.Get()); }

// Answers 0 in every case, so a caller learns from GetMandant and GetProjekt whether the switch
// worked. For the client already held, nothing happens if its project is there; if not, only the
// project is fetched again.
int ZMVApp::SetMandant(Mandant* satz) {
  if (!satz) {
    ReleaseMandant();
    return 0;
  }
  if (m_pMandant && Mandant::Von(*m_pMandant.Get()) == *satz) {
    if (m_pProjekt) return 0;
  } else {
    ReleaseMandant();
    if (GetMandantZuSatz(satz, m_pMandant.Out()) != 0) {
      m_pMandant.Reset();
      return 0;
    }
  }
  // Fetched into a local reference first: on failure m_pProjekt stays empty, the client is kept,
  // and the next call with the same record tries again.
  TRef<TProject> projekt;
  if (m_pMandant->GetProject(20, 0, projekt.Out()) == 0) m_pProjekt = std::move(projekt);
  return 0;
}

int ZMVApp::GetModulInfo(TModulInfo& info) {
  const int flags[9] = {1, 1, 1, 1, 1, 1, 0, 0, 1};
  for (int i = 0; i < 9; ++i) info.m_flags[i] = flags[i];
  info.m_texte = PtStringCSet();
  info.m_nNummer = 0;
  info.m_sKurzName = PtString("ZMV ");
  info.m_sName = PtString("ZMV");
  info.m_nProjektTyp = 20;
  return 0;
}

// Returns a copy of the window list, so a walk stays valid if m_fenster changes meanwhile. The
// pointers are not owned, and a document may be null.
std::vector<std::pair<CMDIChildWnd*, CDocument*>> ZMVApp::OffeneFenster() const {
  std::vector<std::pair<CMDIChildWnd*, CDocument*>> out;
  for (CMDIChildWnd* w : m_fenster) out.emplace_back(w, w->GetActiveDocument());
  return out;
}

// The group is the form id without its last two digits: id 4612 counts for group 46.
int ZMVApp::ZaehleOffeneFormulare(int gruppe) {
  int n = 0;
  for (auto& [w, doc] : OffeneFenster())
    if (auto* d = DynamicDowncast<ZMVDocument>(doc))
      if (static_cast<int>(d->GetFormularId() / 100) == gruppe) ++n;
  return n;
}

// The first match in window order wins; documents of derived classes match too.
CDocument* ZMVApp::FindeOffenesDokument(const CRuntimeClass* klasse) {
  for (auto& [w, doc] : OffeneFenster())
    if (doc && doc->IsKindOf(klasse)) return doc;
  return nullptr;
}

// Answers 0 with the document, or 1 with a null document. Fields 1001 to 1004 of the order must
// all agree with the form's type, pot, id and key.
int ZMVApp::FindDocumentZuAuftrag(TAuftrag* auftrag, ZMVDocument*& dokument) {
  dokument = nullptr;
  if (!auftrag) return 1;
  auto zahl = [&](int nr) {
    PtString wert;
    auftrag->GetAuftrag(nr, wert);
    return static_cast<unsigned long>(wert.ToLong());
  };
  const unsigned long typ = zahl(1001), topf = zahl(1002), id = zahl(1003), key = zahl(1004);
  for (auto& [w, doc] : OffeneFenster()) {
    auto* d = DynamicDowncast<ZMVDocument>(doc);
    TZMVFormular* f = d ? d->GetFormular() : nullptr;
    if (f && f->GetFormularType() == typ && f->GetFormularTopfID() == topf && f->GetFormularID() == id &&
        f->GetFormularKey() == key) {
      dokument = d;
      return 0;
    }
  }
  return 1;
}

std::vector<TZMVFormular*> ZMVApp::OffeneFormulare() {
  std::vector<TZMVFormular*> out;
  for (auto& [w, doc] : OffeneFenster())
    if (auto* d = DynamicDowncast<ZMVDocument>(doc); d && d->GetFormular()) out.push_back(d->GetFormular());
  return out;
}

int ZMVApp::SaveModifiedAll() {
  // Every document is saved even after one failed; each says so itself.
  int ergebnis = 1;
  for (auto& [w, doc] : OffeneFenster())
    if (doc && !doc->SaveModified()) ergebnis = 0;
  return ergebnis;
}

// Where the status cannot be read, the cached one stays.
void ZMVApp::AktualisiereMeldeStatus() {
  for (auto& [w, doc] : OffeneFenster())
    if (auto* d = DynamicDowncast<ZMVDocument>(doc)) {
      int status = 0;
      PtString text;
      if (d->GetMeldeStatus(status, text) == 0) d->SetCachedMeldeStatus(status);
    }
}

void ZMVApp::AktualisiereOffeneFormulare() {
  for (auto& [w, doc] : OffeneFenster()) {
    auto* ansicht = DynamicDowncast<ZMVFormular>(w->GetActiveView());
    auto* d = DynamicDowncast<ZMVDocument>(doc);
    if (!ansicht || !d) continue;
    // Read again when next asked; showing page 1 stores the current page first.
    d->ClearMeldeStatus();
    ansicht->ShowPage(1);
  }
}

// Expects day, month and year: "15.03.2024" becomes PtDate(15, 3, 2024). The loop stops at the
// first missing part and leaves the rest at 0, so "1.2" becomes PtDate(1, 2, 0).
PtDate ZMVApp::TextZuDatum(const PtString& text) {
  if (text.IsEmpty()) return PtDate::Null();
  ZMVSplitString teile(text, PtString("."));
  int werte[3] = {0, 0, 0};
  PtString token;
  for (int& w : werte) {
    if (teile.GetNextToken(token) != 0) break;
    w = token.ToInt();
  }
  return PtDate(werte[0], werte[1], werte[2]);
}
