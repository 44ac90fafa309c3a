#include "formzmv/zmvnachbarn.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/fvassert.h"
#include "trq/rqxml.h"
#include "trq/tauftrag.h"
#include "vakit/strmfmt.h"

// --- PtStringCSet -------------------------------------------------------------

bool PtStringCSet::Add(const PtString& s) {
  if (Contains(s)) return false;
  m_items.push_back(s);
  return true;
}

bool PtStringCSet::Contains(const PtString& s) const {
  for (const auto& i : m_items)
    if (i == s) return true;
  return false;
}

// --- ZMVXMLDefinition ---------------------------------------------------------

namespace {
const char* const kKategorien[] = {"unbekannt",
                                   "Sozialversicherungsträger",
                                   "Bundesargentur für Arbeit",
                                   "Gemeinden, Amtsgerichte etc.",
                                   "Arbeitgeber, Versicherungen, Statistische Ämter",
                                   "Bundesagentur für Arbeit",
                                   "Lohn-Finanzamt",
                                   "Arbeitgeber, Versicherungen",
                                   "Statistische Ämter",
                                   "Elektronischer Datenaustausch Entgeltbescheinigung",
                                   "EEL (Datenaustausch Entgeltersatzleistung)",
                                   "Finanzamt",
                                   "BEA (Datenaustausch Bundesagentur für Arbeit)"};

bool Selected(const PtString& project, const ZMV_Projects* p) {
  if (!p) return project == "lohn" || project == "steuer";
  return (p->lohn && project == "lohn") || (p->steuer && project == "steuer");
}
}  // namespace

ZMVXMLDefinition* ZMVXMLDefinition::Instance(const PtString& path) {
  static std::unique_ptr<ZMVXMLDefinition> instance(new ZMVXMLDefinition(path));
  return instance.get();
}

ZMVXMLDefinition::ZMVXMLDefinition(const PtString& path) {
  RQXMLInterface xml;
  xml.Load(path.Utf8());
  RQXMLItem* root = xml.GetRoot();
  if (!root) return;
  for (int p = 0; p < root->GetCount(); ++p) {
    RQXMLItem* proj = root->GetItem(p);
    if (proj->GetName() != "lohn" && proj->GetName() != "steuer") continue;
    for (int k = 0; k < proj->GetCount(); ++k) {
      RQXMLItem* kat = proj->GetItem(k);
      if (kat->GetName() != "kategorie") continue;
      Kat entry{proj->GetName(), kat->GetParam("name"), kat->GetParam("vj"), {}};
      for (int f = 0; f < kat->GetCount(); ++f) {
        RQXMLItem* form = kat->GetItem(f);
        if (form->GetName() != "formular") continue;
        Form fo{form->GetParam("id").ToLong(), form->GetParam("name"), form->GetParam("zeitraum"),
                form->GetParam("visible") != "false"};
        entry.forms.push_back(fo);
        FormularProp prop;
        prop.id = fo.id;
        prop.vj = static_cast<int>(entry.vj.ToLong());
        prop.project = proj->GetName();
        prop.name = fo.name;
        prop.kategorie = Text2Kategorie(entry.name);
        prop.pageCount = form->GetCount();
        m_props[fo.id] = prop;
      }
      m_kats.push_back(std::move(entry));
    }
  }
}

int ZMVXMLDefinition::GetProperties(long id, FormularProp& prop) const {
  auto it = m_props.find(id);
  if (it == m_props.end()) return -1;
  prop = it->second;
  return 0;
}

int ZMVXMLDefinition::GetFormBezeichnung(long id, PtString& name) const {
  for (const auto& k : m_kats)
    for (const auto& f : k.forms)
      if (f.id == id) {
        name = f.name;
        return 0;
      }
  name = "unbekannt";
  return 0;
}

int ZMVXMLDefinition::GetFormZeitraum(long id, int& zeitraum) const {
  zeitraum = 0;
  for (const auto& k : m_kats)
    for (const auto& f : k.forms)
      if (f.id == id) {
        if (f.zeitraum.IsNumber()) zeitraum = static_cast<int>(f.zeitraum.ToLong());
        return 0;
      }
  return 0;
}

void ZMVXMLDefinition::EnumHauptKategorien(long vj, PtStringCSet& set, ZMV_Projects* projects) const {
  set.RemoveAll();
  for (const auto& k : m_kats)
    if (Selected(k.project, projects) && (vj == 0 || k.vj.ToLong() == vj)) set.Add(k.name);
}

void ZMVXMLDefinition::EnumVJ(PtStringCSet& set, ZMV_Projects* projects) const {
  set.RemoveAll();
  for (const auto& k : m_kats)
    if (Selected(k.project, projects)) set.Add(k.vj);
}

int ZMVXMLDefinition::GetFormularAt(long vj, const PtString& kategorie, long n, long& id, PtString& name,
                                    bool onlyVisible) const {
  id = 0;
  name.Empty();
  long count = 0;
  PtString lastProject;
  bool seenInProject = false;
  for (const auto& k : m_kats) {
    if (k.project != lastProject) {
      lastProject = k.project;
      seenInProject = false;
    }
    if (seenInProject || k.name != kategorie || (vj != 0 && k.vj.ToLong() != vj)) continue;
    seenInProject = true;
    for (const auto& f : k.forms) {
      if (onlyVisible && !f.visible) continue;
      if (count++ == n) {
        id = f.id;
        name = f.name;
        return 0;
      }
    }
  }
  return -1;
}

const char* ZMVXMLDefinition::Kategorie2Text(Kategorie k) {
  return k >= 0 && k <= 12 ? kKategorien[k] : nullptr;
}

ZMVXMLDefinition::Kategorie ZMVXMLDefinition::Text2Kategorie(const PtString& text) {
  for (int i = 0; i <= 12; ++i)
    if (text == kKategorien[i]) return static_cast<Kategorie>(i);
  return eUnbekannt;
}

// --- ZMVData ------------------------------------------------------------------

ZMVData::ZMVData(TMandant* mandant, ZMVAccess access) : m_pMandant(mandant), m_access(access) {
  if (m_pMandant) m_pMandant->Remember();
}

ZMVData::~ZMVData() {
  if (m_pMandant) m_pMandant->Forget();
}

// --- ZMVFunc ------------------------------------------------------------------

namespace {
int& Use2012Switch() {
  static int s = -1;
  return s;
}
}  // namespace

void ZMVFunc::Use2012(int year) { Use2012Switch() = year > 2011 ? 1 : 0; }

bool ZMVFunc::GetUse2012() {
  int s = Use2012Switch();
  if (s != 0 && s != 1) FV_Assert(__FILE__, __LINE__, "0 == m_iUse2012 || 1 == m_iUse2012", "ZMVFunc::GetUse2012()");
  return s == 1;
}

int ZMVFunc::ConvertDateTimeToString(const PtDateTime& dt, PtString& out) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "  %2d:%02d:%02d\n", dt.Time().Hour(), dt.Time().Minute(), dt.Time().Second());
  out = StrmFmt::FormatDate(dt.Date(), DATE_STYLE_TTMMJJJJ) + buf;
  return out.Left(2) == "00" ? 0 : 1;
}

int ZMVFunc::ConvertStringToDateTime(PtString& text, PtDateTime& out) {
  text.Trim();
  PtDate d = out.Date();
  ConvertStringToDate(text.Left(10), d, '.');
  out.Date() = d;
  PtString t = text.Right(8);
  if (t.Len() == 8)
    out.Time() = PtTime(static_cast<int>(t.Copy(0, 2).ToLong()), static_cast<int>(t.Copy(3, 2).ToLong()),
                        static_cast<int>(t.Copy(6, 2).ToLong()));
  return 0;
}

// --- ZMVSplitString -----------------------------------------------------------

int ZMVSplitString::GetNextToken(PtString& token) {
  if (m_done || m_pos >= m_text.Len()) return -1;
  int p = m_text.Find(m_sep, m_pos);
  if (p < 0 || m_sep.IsEmpty()) {
    token = m_text.Copy(m_pos);
    m_done = true;
    return 0;
  }
  token = m_text.Copy(m_pos, p - m_pos);
  m_pos = p + m_sep.Len();
  return 0;
}

// --- ZMVEntgelt ---------------------------------------------------------------

ZMVEntgelt::ZMVEntgelt(TZMVProject* project, TMonatJahr, bool) : m_pProject(project) {
  if (m_pProject) m_pProject->Remember();
}

ZMVEntgelt::~ZMVEntgelt() {
  if (m_pProject) m_pProject->Forget();
}

bool ZMVEntgelt::ExistFormular(unsigned long formularId, const PtString& name, unsigned long nr) {
  if (!m_pProject || !m_pProject->GetMandant()) return false;
  TMandant* m = m_pProject->GetMandant();
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(EntgeltFormular::GetMeldeTyp(static_cast<int>(formularId)) == 5 ? 2080 : 2060);
  q.SetName(name + "|" + PtString(nr));
  q.SetMandantNr(m->GetMandantNr());
  return !q.Run(m->GetBase()).empty();
}

void ZMVEntgelt::GetFormularStatus(TZMVFormular* formular, PtDateTime& datum, PtString& text,
                                   ZMVFunc::FormularStatus& status) {
  if (!formular || !m_pProject || !m_pProject->GetMandant()) return;
  TMandant* m = m_pProject->GetMandant();
  PtString name;
  formular->GetFormularName(name);
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(EntgeltFormular::GetMeldeTyp(static_cast<int>(formular->GetFormularID())) == 5 ? 2080 : 2060);
  q.SetName(name + "|" + PtString(formular->GetFormularKey()));
  q.SetMandantNr(m->GetMandantNr());
  auto oids = q.Run(m->GetBase());
  if (oids.empty()) {
    status = ZMVFunc::eNichtErstellt;
    text = "Elektronische Meldung wurde noch nicht bereitgestellt!";
    return;
  }
  auto rec = VerarbAuftrag::Load(m->GetBase(), oids.back());
  if (!rec) return;
  datum = rec->m_dtDatum;
  switch (rec->m_nStatus) {
    case 8:
      status = ZMVFunc::eStorniert;
      break;
    case 16:
    case 128:
      status = ZMVFunc::eGesendet;
      break;
    default:
      status = ZMVFunc::eErstellt;
      break;
  }
}

bool ZMVEntgelt::IsMeldungOderStornoErstellt(TZMVFormular* formular, bool& bereitgestellt) {
  ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
  PtDateTime datum = PtDateTime::Null();
  PtString text;
  GetFormularStatus(formular, datum, text, status);
  bereitgestellt = status == ZMVFunc::eErstellt;
  return status != ZMVFunc::eNichtErstellt;
}

// --- Project rights -----------------------------------------------------------

namespace {
std::map<PtBase*, std::vector<PtString>>& Rechte() {
  static std::map<PtBase*, std::vector<PtString>> r;
  return r;
}
}  // namespace

void ZmvSetzeProjektRechte(PtBase* base, const std::vector<PtString>* rights) {
  if (rights)
    Rechte()[base] = *rights;
  else
    Rechte().erase(base);
}

int VuroGetProjektRight(PtBase* base, const PtString& right, int) {
  auto it = Rechte().find(base);
  if (it == Rechte().end()) return -1;
  for (const auto& r : it->second)
    if (r == right) return 1;
  return 0;
}
