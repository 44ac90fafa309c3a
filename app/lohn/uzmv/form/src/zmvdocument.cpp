/*
 * Keeps one stored form open for a window or a print. Construction takes references to form and
 * client, reads the catalogue entry and holds the form for update unless it is read-only;
 * destruction commits and, for an abandoned form, deletes the record. In between, payroll data is
 * fetched on demand, handed to an evaluator together with a context from the form, and dropped
 * when the client changes. The page list filled at the start is marked in PrtSetupPage and decides
 * about the print date. The message status is cached, and a stale one reloads the active view.
 */
#include "form/src/zmvdocument.h"

#include <cctype>
#include <filesystem>
#include <utility>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "form/felddefinition/fielddefinitionevaluator.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformulardienste.h"
#include "formspeicher/zmvformular.h"
#include "objdb/pterr.h"
#include "prjzmvip/tzmvproject.h"
#include "rahmen32/rahmen32.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "vakit/strmfmt.h"
#include "zmventgelt/zmventgelt.h"
#include "zmvestat/zmvestatistic.h"
#include "zmvxml/zmvxml.h"
#include "basis/zmvbefehle.h"
#include "basis/zmvdienste.h"

IMPLEMENT_DYNCREATE(ZMVDocument, CTDocBasis)

ZMVDocument::ZMVDocument() = default;

ZMVDocument::ZMVDocument(unsigned long formularId, TZMVFormular* formular, TMandant* mandant, int readOnly)
    : m_FormularId(formularId), m_FormGroup(static_cast<int>(formularId / 100)), m_pFormular(RefAuf(formular)),
      m_pMandant(RefAuf(mandant)) {
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
  ZMVXMLDefinition::FormularProp prop;
  if (katalog && katalog->GetProperties(static_cast<long>(formularId), prop) == 0) {
    m_nJahr = prop.vj;
    m_strProjectID = prop.project;
    m_nKategorie = prop.kategorie;
    m_nSeitenAnzahl = static_cast<int>(prop.pageCount);
  }
  vakit::Verwirf(HoleZMVData(), "a client without payroll has no data: the values that need it stay empty");
  for (int i = 1; katalog && i <= m_nSeitenAnzahl; ++i) {
    PtString titel, datei;
    int daten = 0;
    vakit::Verwirf(katalog->GetProperty(static_cast<long>(formularId), i, titel, datei, daten),
                   "a page the catalogue lacks has daten 0");
    // The -1 is stored as the print mark of a new page; since SetzeDruckdatum counts only marks of
    // 1, such a page is not yet printed.
    SetzeSeitenInfo(i, -1, daten);
  }
  m_nReadOnly = readOnly;
  m_eNurLesen = readOnly != 0 ? NurLesen::Gewuenscht : NurLesen::Nein;
  // An editable document holds the stored form for update; a form someone
  // else holds is shown read-only. A copy for printing never touches the
  // lock.
  if (m_nReadOnly == 0 && m_pFormular) {
    // A lock this workstation holds already belongs to another window.
    const bool hierGesperrt = m_pFormular->IsLocked(m_pFormular->GetRecord());
    m_bUpdate = m_pFormular->BeginUpdate() == 0;
    if (!m_bUpdate) {
      // From here the document behaves as read-only: Sichere stores nothing, and the destructor
      // neither commits nor deletes.
      m_nReadOnly = 1;
      m_eNurLesen = hierGesperrt                                                ? NurLesen::AnderesFenster
                    : m_pFormular->IsLockedAnywhere(m_pFormular->GetRecord()) ? NurLesen::AndererArbeitsplatz
                                                                              : NurLesen::Sperrfehler;
    }
  }
}

// The order matters: the commit comes first, while client and payroll data are still held, and the
// form's reference goes last because deleting and unlocking need it.
ZMVDocument::~ZMVDocument() {
  if (m_bUpdate && m_nReadOnly == 0)
    if (const int rc = m_pFormular->CommitUpdate(0); rc != 0)
      MeldeSpeicherfehler(PtString("Das Formular konnte nicht gespeichert werden."), rc);
  m_Seiten.clear();
  m_pMandant.Reset();
  ReleaseZMVData();
  m_pLohnProjekt.Reset();
  // An abandoned new form goes, when nobody else holds it; only the window
  // that edited it decides so, never a read-only copy (printing).
  if (m_bUpdate && m_pFormular->GetAbortStatus() && m_pFormular->LockObject() == 0) {
    if (ZmvFormular* satz = m_pFormular->GetRecord()) {
      const int rc = satz->Delete();
      if (rc != 0) AfxMessageBox(PtString("Das verworfene Formular konnte nicht gelöscht werden."), MB_OK);
    }
    vakit::Verwirf(m_pFormular->UnLockObject(), "a record lock not given back ends when the database closes");
  }
  m_pFormular.Reset();
}

void ZMVDocument::MeldeSpeicherfehler(const PtString& text, int rc) {
  // The window's title names the form as the person knows it; a document
  // without one (never shown) names it by its catalogue name.
  PtString name = GetTitle();
  if (name.IsEmpty() && m_pFormular)
    vakit::Verwirf(m_pFormular->GetFormularName(name),
                   "a form without its catalogue entry is named by the window's title only");
  ZmvFormular* satz = m_pFormular ? m_pFormular->GetRecord() : nullptr;
  const std::string datenbank = satz && satz->GetBase() ? satz->GetBase()->GetPath() : std::string();
  // A unit that could not begin has no database code of its own.
  const PErr grund(rc == -11 ? PtErrCode::UnitRefused : rc);
  const PtString zeile = PtString("Das Formular \"") + name + PtString("\" wurde nicht gespeichert (Datenbank \"") +
                         PtString(datenbank) + PtString("\": ") + PtString(grund.Bedeutung()) + PtString(").");
  AfxMessageBox(text + PtString("\n") + zeile, MB_OK | MB_ICONEXCLAMATION);
  // The same line is also noted with the application; without an application object only the
  // message box tells of the failure.
  if (CNWinApp* app = NFxGetApp()) app->MerkeFehlschlag(zeile.Utf8());
}

void ZMVDocument::ReleaseZMVData() { m_pZMVData.Reset(); }

// Asking can cause work: GetMeldeStatus may read the status again and even reload the active view.
// Categories without a message status answer 1 and are editable.
bool ZMVDocument::IsEditierbar() {
  if (m_nReadOnly != 0) return false;
  int status = 1;
  PtString text;
  GetMeldeStatus(status, text);
  return status == 1;
}

PtString ZMVDocument::GetNurLesenGrund() {
  switch (m_eNurLesen) {
    case NurLesen::Gewuenscht:
      return PtString("nur zum Lesen geöffnet");
    case NurLesen::AnderesFenster:
      return PtString("an diesem Arbeitsplatz in einem anderen Fenster geöffnet");
    case NurLesen::AndererArbeitsplatz:
      return PtString("an einem anderen Arbeitsplatz geöffnet");
    case NurLesen::Sperrfehler:
      return PtString("das Formular konnte nicht gesperrt werden");
    case NurLesen::Nein:
      break;
  }
  // Reached only when the lock gives no reason. A statistics form can then still be closed to
  // entries, because its status is 2 once the order exists.
  if (m_nKategorie != zmv::kKategorieStatistik || IsEditierbar()) return PtString();
  return PtString("ihr Erhebungsauftrag ist erstellt");
}

int ZMVDocument::GetMeldeStatus(int& status, PtString& text) {
  // The early returns below leave this 1 in place, so a form without client, project or message
  // status counts as open to entries.
  status = 1;
  if (m_nKategorie == zmv::kKategorieStatistik) {
    // Nothing is cached for statistics; the order is looked up again at each call.
    m_nMeldeStatus = 0;
    if (!m_pFormular || !m_pMandant) return 0;
    TRef<TZMVProject> projekt = TZMVProject::VonMandant(m_pMandant.Get());
    if (!projekt) return 0;
    ZMVEStatistic statistik(projekt.Get(), TMonatJahr());
    statistik.SetMandant(m_pMandant.Get());
    if (statistik.IsAuftragErstellt(m_pFormular.Get())) status = m_nMeldeStatus = 2;
    return 0;
  }
  if (m_nKategorie != zmv::kKategorieEntgelt && m_nKategorie != zmv::kKategorieEEL &&
      m_nKategorie != zmv::kKategorieBEA) return 0;
  if (!m_pFormular || !m_pMandant) return 0;
  TRef<TZMVProject> projekt;
  // Uses projekt by reference and without a check, so projekt must be set and tested before the
  // call.
  const auto liesStatus = [&] {
    ZMVEntgelt entgelt(projekt.Get(), TMonatJahr(), false);
    PtDateTime datum = PtDateTime::Null();
    ZMVFunc::FormularStatus s = ZMVFunc::eUnbekannt;
    m_sMeldeStatus = PtString();
    // The window only reads its record's status: opening, drawing or
    // refreshing a form records no time in it.
    if (const ZmvFormular* satz = m_pFormular->GetRecord())
      entgelt.GetFormularStatus(*satz, datum, m_sMeldeStatus, s);
    else
      entgelt.GetFormularStatus(m_pFormular.Get(), datum, m_sMeldeStatus, s);
    m_nMeldeStatus = static_cast<int>(s);
    // Kept together with the status; a later call compares it with the project's current value to
    // see whether the cached status still holds.
    m_nMeldestand = projekt->GetMeldestand();
  };
  // 0 means not read yet. Any other value below eErstellt is answered from the cache without
  // asking the project.
  if (m_nMeldeStatus == 0) {
    projekt = TZMVProject::VonMandant(m_pMandant.Get());
    if (!projekt) return 0;
    liesStatus();
  } else if (m_nMeldeStatus >= ZMVFunc::eErstellt) {
    // A status the message road changed since it was read is read again,
    // and the window shows it. A form still open to entries (status 1) is
    // never reloaded under the user's hands: it is read again when the
    // application clears its status.
    projekt = TZMVProject::VonMandant(m_pMandant.Get());
    if (projekt && projekt->GetMeldestand() != m_nMeldestand) {
      // The status item's definition is in the cache before the reload.
      GetFieldDefinition(kMeldestatusFeld, PtString("MELDESTATUS"), 1);
      // Runs before the reload, so that the view finds the new status, and a call of this method
      // during the reload sees the stored Meldestand up to date and starts no further one.
      liesStatus();
      if (ZMVFormular* view = AktiveAnsicht()) view->LoadFormular(1);
    }
  }
  status = m_nMeldeStatus;
  text = m_sMeldeStatus;
  return 0;
}

// --- Field definitions -------------------------------------------------------

FieldDefinition* ZMVDocument::GetFieldDefinition(int id, const PtString& text, int tag) {
  // Negative ids must stop here, since the cast below would turn them into very large keys.
  if (id <= 0) return nullptr;
  return m_Definitionen.GetFieldDefinition(static_cast<unsigned long>(id), text, tag);
}

FieldDefinition* ZMVDocument::FindFieldDefinition(int id) const {
  if (id <= 0) return nullptr;
  return m_Definitionen.FindFieldDefinition(static_cast<unsigned long>(id));
}

// Builds a new list at each call, in the order of the map and without empty entries. The pointers
// still belong to the document's definitions, so the receiver must not delete them.
std::vector<FieldDefinition*> ZMVDocument::GetDefinitionen() const {
  std::vector<FieldDefinition*> liste;
  const FieldDefinitionMap& map = m_Definitionen.GetMap();
  FieldDefinitionMap::Position pos = map.GetStartPosition();
  while (pos != 0) {
    unsigned long id = 0;
    FieldDefinition* def = nullptr;
    map.GetNextAssoc(pos, id, def);
    if (def) liste.push_back(def);
  }
  return liste;
}

namespace {
// Without a form the context holds just the payroll data and the year; period, keys and absence
// data keep their initial values.
FeldKontext Kontext(ZMVDocument& doc, ZMVData* daten) {
  if (TZMVFormular* f = doc.GetFormular()) return FeldKontext::AusFormular(*f, daten, doc.GetJahr());
  FeldKontext k;
  k.m_pData = daten;
  k.m_nVj = doc.GetJahr();
  return k;
}
}  // namespace

int ZMVDocument::GetFeldWert(CNItemBase* item, PtString& ergebnis) {
  if (!item) return -1;
  FieldDefinition* def = GetFieldDefinition(static_cast<int>(item->GetDlgCtrlID()), item->m_strDefinition, 0);
  if (!def) return -1;
  // Must come before the context is built, because the context receives the data pointer as it is
  // at that moment.
  vakit::Verwirf(HoleZMVData(), "a client without payroll has no data: the values that need it stay empty");
  FieldDefinitionEvaluator auswerter(Kontext(*this, m_pZMVData.Get()));
  return auswerter.GetFeldWert(def, ergebnis);
}

int ZMVDocument::EvaluateFieldDefinition(FieldDefinition* def, PtString& ergebnis) {
  // A missing definition answers 0 here, while GetFeldWert answers -1.
  if (!def) return 0;
  vakit::Verwirf(HoleZMVData(), "a client without payroll has no data: the values that need it stay empty");
  FieldDefinitionEvaluator auswerter(Kontext(*this, m_pZMVData.Get()));
  return auswerter.EvaluateFieldDefinition(*def, ergebnis);
}

FieldDefinition* ZMVDocument::FindKanzleistempel() const {
  for (FieldDefinition* def : GetDefinitionen())
    if (def->IsKanzleistempel()) return def;
  return nullptr;
}

FieldDefinition* ZMVDocument::FindKanzleiFeld(const PtString& keyword) const {
  // Definitions with an empty part are passed over, so an empty keyword finds nothing.
  for (FieldDefinition* def : GetDefinitionen())
    if (def->IsKanzleiFeld() && !def->GetTeil().IsEmpty() && def->GetTeil() == keyword) return def;
  return nullptr;
}

// Continues a search from call to call. A caller starts with position -1; with matches at 0 and 2
// of three definitions, position becomes 0, then 2, then 3 with a null answer. The position counts
// in a list built anew each time, so no definition may be added during the search.
FieldDefinition* ZMVDocument::NextDefinitionMitBedingung(int id, int& position) const {
  const std::vector<FieldDefinition*> liste = GetDefinitionen();
  for (int i = position + 1; i < static_cast<int>(liste.size()); ++i)
    if (liste[static_cast<size_t>(i)]->m_nBedingungsFeld == id) {
      position = i;
      return liste[static_cast<size_t>(i)];
    }
  position = static_cast<int>(liste.size());
  return nullptr;
}

bool ZMVDocument::IsGeaendert() {
  for (FieldDefinition* def : GetDefinitionen())
    if (def->IsManuellGeaendert()) return true;
  // Without a marked definition, the ids the form itself reports as modified decide; if they can't
  // be read, the document counts as unchanged.
  PtString ids;
  return m_pFormular && m_pFormular->GetModifiedIds(ids) == 0 && !ids.IsEmpty();
}

void ZMVDocument::ResetManuelleAenderungen() {
  // Clears the marks of the definitions only. Ids reported by the form stay, so IsGeaendert can
  // still answer true afterwards.
  for (FieldDefinition* def : GetDefinitionen()) def->SetManuellGeaendert(false);
  m_bManuelleVerworfen = true;
}

// --- Client and payroll data ----------------------------------------------------

int ZMVDocument::HoleZMVData() {
  // Loads at most once per client: data already held is kept. A failed attempt is not remembered,
  // so the next call tries again.
  if (m_pZMVData || !m_pMandant) return -1;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(m_pMandant.Get());
  if (!projekt) return -1;
  TRef<ZMVData> daten;
  const int rc = projekt->GetZMVData(daten.Out());
  // Taken over only on success, so a non-null m_pZMVData stands for data that was really loaded.
  if (rc == 0) m_pZMVData = std::move(daten);
  return rc;
}

namespace {
// Hands out one reference to an object through an in-out parameter of the
// framework: what the parameter held is given back.
template <typename T>
void GibAus(T*& ziel, T* objekt) {
  // Takes over the reference the parameter held, so the caller must pass null or a counted
  // pointer, not an uninitialised one. It is given back only at the end of the function, after the
  // new reference exists, so passing the same object again doesn't destroy it.
  const TRef<T> alt(ziel);
  ziel = RefAuf(objekt).Release();
}
}  // namespace

int ZMVDocument::GetZMVData(ZMVData*& daten) {
  vakit::Verwirf(HoleZMVData(), "-1 also when the data is held already; m_pZMVData tells");
  if (!m_pZMVData) return -1;
  // The caller gets a reference of its own and has to release it.
  GibAus(daten, m_pZMVData.Get());
  return 0;
}

int ZMVDocument::GetLohnProjekt(TProject*& projekt) {
  if (!m_pLohnProjekt && m_pMandant) {
    TRef<TProject> p;
    // Only a successful answer is cached; after a failure the next call asks the client again.
    if (m_pMandant->GetProject(zmv::kLohnProjekt, 0, p.Out()) == 0) m_pLohnProjekt = std::move(p);
  }
  if (!m_pLohnProjekt) return -1;
  GibAus(projekt, m_pLohnProjekt.Get());
  return 0;
}

void ZMVDocument::GetMandant(TMandant*& mandant) {
  // Without a client the parameter is left untouched, so the caller should set it to null
  // beforehand.
  if (m_pMandant) GibAus(mandant, m_pMandant.Get());
}

void ZMVDocument::SetMandant(TMandant* mandant) {
  // Null is ignored: the document keeps its client and can't be left without one this way.
  if (!mandant) return;
  m_pMandant = RefAuf(mandant);
  // The payroll data and project belong to the client.
  ReleaseZMVData();
  // Both are fetched again for the new client when next asked for.
  m_pLohnProjekt.Reset();
}

// --- Pages and printing ------------------------------------------------------------

void ZMVDocument::SetzeSeitenInfo(int seite, int gedruckt, int daten) {
  for (SeitenInfo& s : m_Seiten)
    if (s.seite == seite) {
      // A negative argument means "leave as it is", so one call can change the print mark without
      // touching daten, and the reverse.
      if (gedruckt >= 0) s.gedruckt = gedruckt;
      if (daten >= 0) s.daten = daten;
      return;
    }
  // Inserting before the first higher page keeps the list in page order.
  auto pos = m_Seiten.begin();
  while (pos != m_Seiten.end() && pos->seite <= seite) ++pos;
  m_Seiten.insert(pos, SeitenInfo{seite, gedruckt, daten});
}

void ZMVDocument::SetzeDruckdatum() {
  if (!m_pFormular) return;
  int datenSeiten = 0, gedruckt = 0;
  for (const SeitenInfo& s : m_Seiten)
    if (s.daten == 1) {
      ++datenSeiten;
      if (s.gedruckt == 1) ++gedruckt;
    }
  // The date is written only when all pages with daten 1 have been marked as printed; one missing
  // page leaves the form without it.
  if (datenSeiten != gedruckt) return;
  PtDate zuletzt = PtDate::Null();
  // A date already stored stays, so a later print doesn't replace the first one.
  if (m_pFormular->GetLastPrintDate(zuletzt) == 0 && zuletzt.IsDate()) return;
  PtDate heute;
  if (m_pFormular->SetLastPrintDate(heute) != 0)
    AfxMessageBox(PtString("Das Druckdatum konnte nicht gespeichert werden."), MB_OK);
}

void ZMVDocument::GetDocInfo(CNDocInfo& info) {
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
  if (!katalog) return;
  vakit::Unfehlbar(katalog->GetFormBezeichnung(static_cast<long>(m_FormularId), info.titel));
  // Counts up until the catalogue refuses a page, so the list doesn't depend on m_nSeitenAnzahl.
  for (int i = 1;; ++i) {
    PtString titel, datei;
    int daten = 0;
    if (katalog->GetProperty(static_cast<long>(m_FormularId), i, titel, datei, daten) != 0) break;
    info.seiten.push_back(datei);
  }
}

void ZMVDocument::GetDocPageInfo(PtString& info) {
  info += PtString(" ");
  if (!m_pFormular) return;
  PtString name, vorname;
  vakit::Verwirf(m_pFormular->GetName(name), "a form without its note names no one");
  vakit::Verwirf(m_pFormular->GetVorname(vorname), "a form without its note names no one");
  // With both names the text is "name, vorname"; a single one stands alone without the comma.
  const PtString wer = vorname.IsEmpty() ? name : name.IsEmpty() ? vorname : name + PtString(", ") + vorname;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  vakit::Unfehlbar(m_pFormular->GetPeriode(von, bis));
  // An end date is extended to its month's last day, so 15.03. is shown as 31.03.; without one the
  // period ends on the day it begins.
  const PtDate ende = bis.IsDate() ? bis.LastOfMonth() : von;
  PtString zeitraum;
  if (von.IsDate() && ende.IsDate())
    zeitraum = PtString("Zeitraum ") + StrmFmt::FormatDate(von, DATE_STYLE_TTMMJJJJ) + PtString(" bis ") +
               StrmFmt::FormatDate(ende, DATE_STYLE_TTMMJJJJ);
  info += wer;
  // The dash stands only between two parts, so a form without names begins with the period.
  if (!zeitraum.IsEmpty()) info += (wer.IsEmpty() ? PtString() : PtString(" – ")) + zeitraum;
}

int ZMVDocument::PrtSetupPage() {
  // Works on the last view of the document, whereas ErsteAnsicht takes the first.
  ZMVFormular* view = m_views.empty() ? nullptr : DynamicDowncast<ZMVFormular>(m_views.back());
  if (!view) return 0;
  const PtString& name = NFxGetPrintPageName();
  // Only the names "Seite 1" to "Seite 10" select a page; for any other name nothing is shown or
  // marked, and the answer is still 1.
  for (int n = 1; n <= 10; ++n)
    if (name == PtString("Seite ") + PtString(n)) {
      ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
      PtString titel, datei;
      int daten = 0;
      if (katalog)
        vakit::Verwirf(katalog->GetProperty(static_cast<long>(m_FormularId), n, titel, datei, daten),
                       "a page the catalogue lacks has daten 0");
      // Sets the print mark that SetzeDruckdatum counts later.
      SetzeSeitenInfo(n, 1, daten);
      view->ShowPage(n);
      break;
    }
  return 1;
}

FormularPrintInfo ZMVDocument::DruckInfo() {
  FormularPrintInfo info;
  info.m_pDocument = this;
  info.m_pDocClass = RUNTIME_CLASS(ZMVDocument);
  info.m_pViewClass = RUNTIME_CLASS(ZMVFormular);
  info.m_pFrameClass = RUNTIME_CLASS(CTMDIChildWnd);
  info.m_a = 1;
  info.m_c = 1;
  return info;
}

bool ZMVDocument::AddAnlagen(CTFormularHandler* handler, int jahr) {
  // The first year with attachments is 2016. False also comes back when the form services are not
  // available.
  if (!m_pMandant || !handler || m_strProjectID != PtString("steuer") || jahr <= 2015) return false;
  ZMVFormularDienste* dienste = FormularDienste();
  return dienste && dienste->AddSteuerAnlagen(*this, handler, jahr);
}

ZMVFormular* ZMVDocument::ErsteAnsicht() const {
  return m_views.empty() ? nullptr : DynamicDowncast<ZMVFormular>(m_views.front());
}

ZMVFormular* ZMVDocument::AktiveAnsicht() const {
  // The first view whose parent is a frame decides, but the answer is that frame's active view,
  // which can be another one, or null when it is no ZMVFormular.
  for (CView* view : m_views)
    if (auto* rahmen = DynamicDowncast<CFrameWnd>(view->GetParent()))
      return DynamicDowncast<ZMVFormular>(rahmen->GetActiveView());
  return nullptr;
}

BOOL ZMVDocument::SaveModified() { return Sichere(nullptr); }

BOOL ZMVDocument::Sichere(const char* folge) {
  ++m_nSaveModified;
  // A read-only document has nothing to store and answers 1, so it never blocks closing.
  if (m_nReadOnly != 0) return 1;
  if (ZMVFormular* view = ErsteAnsicht(); view && !view->IsVerworfen()) {
    // Manual changes are checked before the page is stored. If storing fails the answer is 0, and
    // the question that follows is not asked.
    view->PruefeAlleManuellenAenderungen();
    if (view->SpeichereSeite(folge) != 0) return 0;
    view->FrageSpeichern();
  }
  return 1;
}

// Leaves its outcome in m_bZumSchliessenGesichert for PreCloseFrame, which then doesn't store a
// second time. The flag is used up there, so one successful check covers one closing.
BOOL ZMVDocument::CanCloseFrame(CFrameWnd* /*frame*/) {
  m_bZumSchliessenGesichert =
      Sichere("Die Änderungen dieser Seite sind nicht gespeichert; das Fenster bleibt geöffnet.") != 0;
  return m_bZumSchliessenGesichert ? 1 : 0;
}

void ZMVDocument::PreCloseFrame(CFrameWnd* /*frame*/) {
  // Nothing changed the page since CanCloseFrame stored it; the next
  // closing stores anew.
  if (std::exchange(m_bZumSchliessenGesichert, false)) return;
  vakit::Verwirf(SaveModified(), "a failure says so itself; the window closes");
}

int DruckeZMVDokument(ZMVDocument& druck, const PtString& zusatz, CWnd* parent) {
  std::error_code ec;
  // Remembered because the working directory is set back after the dialog. If it can't be read the
  // path stays empty and nothing is set back.
  const std::filesystem::path arbeitsordner = std::filesystem::current_path(ec);
  PtString formName;
  if (TZMVFormular* f = druck.GetFormular())
    vakit::Verwirf(f->GetFormularName(formName), "a form without its catalogue entry prints without its name");
  CTFormularHandler job(PtString("ZMV ") + formName);
  job.SetMehrseitig(druck.GetSeitenAnzahl() > 7);
  druck.SetZusatzInfo(zusatz);
  job.Add(druck.DruckInfo());
  // The attachments must be in the job before the dialog opens, which gets the job by pointer.
  vakit::Verwirf(druck.AddAnlagen(&job, druck.GetJahr()), "true only says attachments were added");
  const ProjektVj projektVj(20, druck.GetJahr());
  DlgFrmDruck dialog(PtString("ZMV"), &job, parent, &projektVj);
  const int antwort = dialog.DoModal();
  if (antwort == IDOK) {
    // One line names what was printed and where the list lies.
    TZMVFormular* f = druck.GetFormular();
    const PtString was = f ? FormularImSatz(*f) : PtString("Formular");
    const std::string& ablage = dialog.GetAblage();
    // OK alone doesn't prove a print: an empty storage path means that no list was stored, and the
    // status line says so.
    if (ablage.empty())
      ZeigeStatuszeile(was + PtString(" wurde nicht gedruckt: die Liste konnte nicht abgelegt werden."));
    else
      ZeigeStatuszeile(PtString("Gedruckt: Liste ") + PtString(std::filesystem::path(ablage).stem().string()) +
                       PtString(" – ") + was + PtString(" (Text und PDF im Listenmanager)."));
  }
  // Comes after the dialog, because it depends on the page marks set by PrtSetupPage.
  druck.SetzeDruckdatum();
  if (!arbeitsordner.empty()) std::filesystem::current_path(arbeitsordner, ec);
  return antwort;
}

PtString DruckZusatz(TZMVFormular& formular) {
  PtString name, vorname;
  vakit::Verwirf(formular.GetName(name), "a form without its note names no one");
  vakit::Verwirf(formular.GetVorname(vorname), "a form without its note names no one");
  unsigned long an = 0;
  // An employee number that can't be read is written as 0, so the number of parts stays the same.
  if (formular.GetAN(0, an) != 0) an = 0;
  // "&" separates the parts, which is why the names are coded: an "&" within a name would
  // otherwise split it.
  return PtString("ZMV") + PtString(an) + PtString("&") + UrlCode(name) + PtString("&") + UrlCode(vorname) +
         PtString("&") + PtString("ZMV");
}

// URL coding of the print information: letters and digits stay, every
// other byte is "%" and two hex digits.
PtString UrlCode(const PtString& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string aus;
  const std::string bytes = text.StrGet();
  // unsigned char is needed here: a negative value would be undefined for isalnum and would give a
  // wrong index into hex.
  for (unsigned char c : bytes) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      aus += static_cast<char>(c);
    } else {
      aus += '%';
      // The upper four bits come first, then the lower four: "&" is 0x26 and becomes "%26".
      aus += hex[c >> 4];
      aus += hex[c & 15];
    }
  }
  return PtString::FromCp1252(aus);
}
