/*
 * Loads an XML tree of projects, categories and forms, checks it as a whole and answers lookups on
 * it. Loading from a path drops the tree at the first wrong value; ScanFormulare then builds two
 * indexes by form id, one of copied properties and one of pointers into the tree. Queries by id
 * use these indexes, while queries by category walk the tree again through SearchHK. The sorted
 * form list is separate state: it starts empty and has to be filled by FillFormularList before it
 * is read. Without a tree the indexes stay empty and the walks find nothing.
 */
#include "zmvxml/zmvxml.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "instkonf/instkonf.h"
#include "trq/fvassert.h"
#include "trq/tmandant.h"
#include "vakit/embedded.h"
#include "vakit/messagequeue.h"

namespace {

// The position of a text is its Kategorie value, so the order must match the enum:
// "Lohn-Finanzamt" stands at 6, which is eLohnFinanzamt. The texts are compared whole with the
// catalogue's "name" attributes; entries 2 and 5 differ by one letter and are two categories, so
// correcting the spelling of entry 2 would make catalogues that use it invalid.
constexpr std::array<const char*, 13> kKategorien = {
    "unbekannt",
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
    "BEA (Datenaustausch Bundesagentur für Arbeit)",
};

// Shared by PruefeKatalog and ScanFormulare, so the projects that are indexed by form id are the
// same ones that were checked.
bool IsProjekt(const RQXMLItem* item) { return item->GetName() == "lohn" || item->GetName() == "steuer"; }

long ZahlXml(const PtString& text) { return text.ToLong(); }

void ZeigeFortschritt(const PtString& text) {
  if (RQManager* manager = GetCurrentRQManager()) manager->ShowProgress(text, 0);
}

// The children of an item with a name, in document order.
template <typename F>
void FuerAlle(const RQXMLItem* item, const char* name, F&& f) {
  // Converted once, before the loop. The walk cannot be ended from the callback: a return there
  // only moves on to the next child.
  PtString wanted(name);
  for (int i = 0; i < item->GetCount(); ++i) {
    RQXMLItem* child = item->GetItem(i);
    if (child->GetName() == wanted) f(child);
  }
}

// The element as the message names it: its name and the attributes that
// tell it apart.
std::string Element(const RQXMLItem& item) {
  std::string text = "<" + item.GetName().Utf8();
  for (const auto& [name, wert] : item.GetParams())
    if (name == PtString("name") || name == PtString("id") || name == PtString("filename"))
      text += " " + name.Utf8() + "=\"" + wert.Utf8() + "\"";
  return text + ">";
}

// Digits only (an empty text when allowed) and at most max.
bool Ganzzahl(const PtString& text, long long max, bool leerErlaubt) {
  if (text.IsEmpty()) return leerErlaubt;
  // The length is tested before the conversion: 18 digits always fit into 64 signed bits, whose
  // largest value has 19, so ToInt64 cannot overflow in the comparison below.
  if (!text.IsNumber() || text.Len() > 18) return false;
  return text.ToInt64() <= max;
}

// What an attribute of an element must hold; empty when it does.
std::string PruefeZahl(const RQXMLItem& item, const char* name, long long min, long long max, bool leerErlaubt) {
  const PtString text = item.GetParam(name);
  // Ganzzahl has already settled the upper bound and whether empty text is allowed; the lower
  // bound is applied to non-empty text only. With min 1, "0" passes Ganzzahl and is refused here.
  if (Ganzzahl(text, max, leerErlaubt) && (text.IsEmpty() || text.ToInt64() >= min)) return {};
  return Element(item) + ": \"" + name + "\" ist keine Zahl von " + std::to_string(min) + " bis " +
         std::to_string(max) + ".";
}

// Forms are handed on as signed 32-bit numbers; 0 is no form.
constexpr long long kMaxFormularId = INT_MAX;

// Why the catalogue cannot be used, or empty: the root holds at least one
// category of a payroll or tax project; every category, form and page that
// the catalogue reads holds a value of its type and range; every form id is
// there once; a page's file is a plain name inside the layout folder.
std::string PruefeKatalog(const RQXMLItem& root) {
  // One set for the whole catalogue: an id used in "lohn" may not appear again in "steuer", nor in
  // another category or year.
  std::set<long long> ids;
  bool kategorien = false;
  for (int p = 0; p < root.GetCount(); ++p) {
    const RQXMLItem& projekt = *root.GetItem(p);
    if (!IsProjekt(&projekt)) continue;
    for (int k = 0; k < projekt.GetCount(); ++k) {
      const RQXMLItem& kategorie = *projekt.GetItem(k);
      if (kategorie.GetName() != PtString("kategorie")) continue;
      kategorien = true;
      const PtString kname = kategorie.GetParam("name");
      bool bekannt = false;
      // The same comparison as in Text2Kategorie, so a catalogue that passes here raises no
      // assertion when ScanFormulare translates its category texts.
      for (const char* text : kKategorien) bekannt = bekannt || kname == PtString(text);
      if (!bekannt) return Element(kategorie) + ": \"name\" ist keine Kategorie.";
      if (std::string f = PruefeZahl(kategorie, "vj", 0, 9999, true); !f.empty()) return f;
      for (int n = 0; n < kategorie.GetCount(); ++n) {
        const RQXMLItem& formular = *kategorie.GetItem(n);
        if (formular.GetName() != PtString("formular")) continue;
        // Must come before the insert below, which converts the id without looking at its format.
        if (std::string f = PruefeZahl(formular, "id", 1, kMaxFormularId, false); !f.empty()) return f;
        // The numbers are compared, not the texts, so "7" and "07" count as the same form.
        if (!ids.insert(formular.GetParam("id").ToInt64()).second)
          return Element(formular) + ": die Formularnummer steht ein zweites Mal im Katalog.";
        if (std::string f = PruefeZahl(formular, "zeitraum", 0, INT_MAX, true); !f.empty()) return f;
        for (const char* schalter : {"visible", "akte_visible"}) {
          const PtString wert = formular.GetParam(schalter);
          // Only an attribute that is present is judged: leaving it out is allowed, but an empty
          // value is refused.
          if (formular.HasParam(schalter) && wert != PtString("true") && wert != PtString("false"))
            return Element(formular) + ": \"" + schalter + "\" ist weder \"true\" noch \"false\".";
        }
        // Every child counts as a page whatever its name, as in GetPageCount and GetProperty,
        // which also go by the bare position.
        for (int s = 0; s < formular.GetCount(); ++s) {
          const RQXMLItem& seite = *formular.GetItem(s);
          // The form is put in front of the message because the page's own element does not tell
          // which form it belongs to.
          if (std::string f = PruefeZahl(seite, "daten", 0, INT_MAX, true); !f.empty())
            return Element(formular) + " " + f;
          const std::string datei = seite.GetParam("filename").Utf8();
          // Both kinds of slash are refused on every platform. An empty file name passes, as does
          // a name that merely begins with dots, such as "..x".
          if (datei.find_first_of("/\\") != std::string::npos || datei == "." || datei == "..")
            return Element(formular) + " " + Element(seite) +
                   ": \"filename\" ist kein einfacher Dateiname im Ordner der Masken.";
        }
      }
    }
  }
  // One category is enough, even one without forms. This catches a readable XML file that is not a
  // form catalogue at all.
  if (!kategorien) return Element(root) + ": keine Kategorie in einem Projekt \"lohn\" oder \"steuer\".";
  return {};
}

}  // namespace

// --- construction ---------------------------------------------------------------

ZMVXMLDefinition::ZMVXMLDefinition(const PtString& path) {
  ZeigeFortschritt("Lesen der ZMV-Konfiguration...");
  Load(path.Utf8());
  if (!GetRoot()) {
    // Without its catalogue the module offers no forms; say which file.
    MessageQueue& queue = GetMessageQueue();
    queue << error << "Die Formularkonfiguration \"" << path << "\" kann nicht gelesen werden";
    // The reader's own reason is added only when there is a tree that carries one; otherwise the
    // message ends after the path.
    if (GetTree() && !GetTree()->GetError().empty()) queue << ": " << PtString(GetTree()->GetError());
    queue << "." << endl;
  } else if (std::string fehler = PruefeKatalog(*GetRoot()); !fehler.empty()) {
    // A catalogue with a wrong value is not used at all: the run stops
    // before anything is made from it.
    GetMessageQueue() << error << "Die Formularkonfiguration \"" << path << "\" ist ungültig: " << PtString(fehler)
                      << endl;
    // Has to happen before ScanFormulare, or the forms of the refused tree would still get into
    // the indexes.
    SetTree(nullptr);
  }
  // Runs after a failure as well; without a root it leaves both indexes empty, and the queries by
  // id then treat every form as unknown.
  ScanFormulare();
  ZeigeFortschritt(PtString());
}

// Takes over a tree that is already built. PruefeKatalog does not run here, so repeated ids and
// unknown category texts reach ScanFormulare. A null tree gives an empty catalogue.
ZMVXMLDefinition::ZMVXMLDefinition(RQXMLTree* tree) {
  if (tree) tree->Remember();
  SetTree(tree);
  ScanFormulare();
}

ZMVXMLDefinition::~ZMVXMLDefinition() { EmptyFormularListAll(); }

ZMVXMLDefinition* ZMVXMLDefinition::Instance(const PtString& path) {
  // Built on the first call and kept until the process ends. A failed load is therefore not tried
  // again, not even with another path. Callers must not delete the pointer they get.
  static ZMVXMLDefinition instance(path);
  return &instance;
}

std::unique_ptr<ZMVXMLDefinition> ZMVXMLDefinition::Lade(const PtString& path) {
  // Plain new, because std::make_unique cannot reach the private constructor.
  return std::unique_ptr<ZMVXMLDefinition>(new ZMVXMLDefinition(path));
}

// The two texts are joined without a separator, so the configured destination has to end with one.
PtString GetPfadZMVXML() { return GetDestinationManager()->Get(33, PtString()) + "zmv.xml"; }

void GetPfadZMVXML(PtString& path) { path = GetPfadZMVXML(); }

// --- walking the tree -----------------------------------------------------------------

void ZMVXMLDefinition::ScanFormulare() {
  // Cleared before the root is tested, so that no entry, and above all no element pointer,
  // outlives the tree it came from.
  m_Properties.clear();
  m_FormularElemente.clear();
  RQXMLItem* root = GetRoot();
  if (!root) return;
  for (int p = 0; p < root->GetCount(); ++p) {
    RQXMLItem* projekt = root->GetItem(p);
    if (!IsProjekt(projekt)) continue;
    FuerAlle(projekt, "kategorie", [&](RQXMLItem* kategorie) {
      FuerAlle(kategorie, "formular", [&](RQXMLItem* formular) {
        FormularProp prop;
        prop.id = ZahlXml(formular->GetParam("id"));
        // The year and the category text stand on the category element, so all its forms share
        // them.
        prop.vj = static_cast<int>(ZahlXml(kategorie->GetParam("vj")));
        prop.project = projekt->GetName();
        prop.name = formular->GetParam("name");
        prop.kategorie = Text2Kategorie(kategorie->GetParam("name"));
        prop.pageCount = formular->GetCount();
        // A later form with the same id replaces the earlier entry.
        m_Properties[static_cast<uint32_t>(prop.id)] = prop;
        // Unlike the assignment above, try_emplace keeps an existing entry: for a repeated id the
        // element is that of the first form, the properties are those of the last. The pointers
        // are not owned and hold only as long as the tree does.
        m_FormularElemente.try_emplace(prop.id, formular);
      });
    });
  }
}

RQXMLItem* ZMVXMLDefinition::SearchFormular(long id) const {
  auto it = m_FormularElemente.find(id);
  return it == m_FormularElemente.end() ? nullptr : it->second;
}

// Finds the first category of that name in document order. A vj of 0 accepts any year; position is
// the index of a child of the root, whatever its name, and -1 accepts all of them. If one project
// holds "Finanzamt" for 2020 and then for 2021, vj 0 gives the 2020 element and 2021 the second.
RQXMLItem* ZMVXMLDefinition::SearchHK(long vj, const PtString& kategorie, long position) const {
  RQXMLItem* root = GetRoot();
  if (!root) return nullptr;
  for (int p = 0; p < root->GetCount(); ++p) {
    RQXMLItem* projekt = root->GetItem(p);
    for (int k = 0; k < projekt->GetCount(); ++k) {
      RQXMLItem* item = projekt->GetItem(k);
      if (item->GetName() != PtString("kategorie")) continue;
      if ((vj == 0 || vj == ZahlXml(item->GetParam("vj"))) && item->GetParam("name") == kategorie &&
          (position == -1 || position == p))
        return item;
    }
  }
  return nullptr;
}

// Null and empty text count as numeric, since no character speaks against them; a sign, a blank or
// a decimal point does not pass.
bool ZMVXMLDefinition::isNumeric(const char* text) {
  if (!text) return true;
  for (const char* c = text; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  return true;
}

// --- queries by form id --------------------------------------------------------------

int ZMVXMLDefinition::GetProperties(long id, FormularProp& prop) const {
  // The key is narrowed exactly as in ScanFormulare; the two casts must stay the same for an id to
  // be found. On a miss prop keeps its old content.
  auto it = m_Properties.find(static_cast<uint32_t>(id));
  if (it == m_Properties.end()) return -1;
  prop = it->second;
  return 0;
}

int ZMVXMLDefinition::GetProperty(long id, int page, PtString& value, PtString& filename, int& daten) const {
  filename.Empty();
  daten = 0;
  RQXMLItem* formular = SearchFormular(id);
  // Pages count from 1, the children from 0: page 1 is item 0, and page 3 of a form with two pages
  // gives -1. On failure value is left as it was, while filename and daten are already reset.
  if (!formular || page < 1 || page > formular->GetCount()) return -1;
  RQXMLItem* seite = formular->GetItem(page - 1);
  filename = seite->GetParam("filename");
  PtString datenText = seite->GetParam("daten");
  if (!datenText.IsEmpty()) daten = datenText.ToInt();
  value = seite->GetText();
  return 0;
}

long ZMVXMLDefinition::GetPageCount(long id) const {
  RQXMLItem* formular = SearchFormular(id);
  return formular ? formular->GetCount() : 0;
}

int ZMVXMLDefinition::GetBerechnungsklasse(long id, PtString& klasse) const {
  RQXMLItem* formular = SearchFormular(id);
  if (!formular) return -1;
  // An unknown form leaves klasse untouched; a known form without a key empties it. Both give -1.
  klasse = formular->GetParam("klasse");
  return klasse.IsEmpty() ? -1 : 0;
}

int ZMVXMLDefinition::GetFormBezeichnung(long id, PtString& name) const {
  RQXMLItem* formular = SearchFormular(id);
  name = formular ? formular->GetParam("name") : PtString("unbekannt");
  return 0;
}

int ZMVXMLDefinition::GetFormZeitraum(long id, int& zeitraum) const {
  zeitraum = 0;
  RQXMLItem* formular = SearchFormular(id);
  if (formular) {
    PtString text = formular->GetParam("zeitraum");
    // Text such as "-3" or "3 Monate" keeps the 0 set above instead of being converted in part.
    if (isNumeric(text.StrGet())) zeitraum = text.ToInt();
  }
  return 0;
}

// --- categories and projects -------------------------------------------------------------

bool ZMVXMLDefinition::SelectProjects(const RQXMLItem* projectElement, const ZMV_Projects* projects) const {
  // Null selects nothing here. EnumHauptKategorien and EnumVJ, where null means both projects,
  // therefore replace it before they call this.
  if (!projects || !projectElement) return false;
  return (projects->lohn && projectElement->GetName() == "lohn") ||
         (projects->steuer && projectElement->GetName() == "steuer");
}

void ZMVXMLDefinition::EnumHauptKategorien(long vj, PtStringCSet& set, const ZMV_Projects* projects) const {
  set.Empty();
  RQXMLItem* root = GetRoot();
  if (!root) return;
  // Declared at function level because projects may point to it during the whole walk.
  ZMV_Projects alle{1, 1};
  if (!projects) projects = &alle;
  std::set<PtString> gesehen;
  for (int p = 0; p < root->GetCount(); ++p) {
    RQXMLItem* projekt = root->GetItem(p);
    if (!SelectProjects(projekt, projects)) continue;
    FuerAlle(projekt, "kategorie", [&](RQXMLItem* kategorie) {
      if (vj != 0 && vj != ZahlXml(kategorie->GetParam("vj"))) return;
      PtString name = kategorie->GetParam("name");
      // With vj 0 the same category usually turns up once per year; insert reports whether the
      // name is new, so "Finanzamt" of 2020 and of 2021 is added once.
      if (gesehen.insert(name).second) set.Add(name);
    });
  }
}

void ZMVXMLDefinition::EnumVJ(PtStringCSet& set, const ZMV_Projects* projects) const {
  set.Empty();
  RQXMLItem* root = GetRoot();
  if (!root) return;
  ZMV_Projects alle{1, 1};
  if (!projects) projects = &alle;
  for (int p = 0; p < root->GetCount(); ++p) {
    RQXMLItem* projekt = root->GetItem(p);
    if (!SelectProjects(projekt, projects)) continue;
    FuerAlle(projekt, "kategorie", [&](RQXMLItem* kategorie) {
      // Years are collected as the texts in the file and not converted to numbers.
      PtString vjText = kategorie->GetParam("vj");
      if (!set.Contains(vjText)) set.Add(vjText);
    });
  }
}

int ZMVXMLDefinition::GetProjectName(const PtString& kategorie, PtString& project) const {
  RQXMLItem* root = GetRoot();
  if (!root) return -1;
  const RQXMLItem* gefunden = nullptr;
  for (int p = 0; p < root->GetCount(); ++p) {
    RQXMLItem* projekt = root->GetItem(p);
    FuerAlle(projekt, "kategorie", [&](RQXMLItem* item) {
      // A later match overwrites an earlier one, whereas SearchHK stops at the first. The year
      // plays no part.
      if (item->GetParam("name") == kategorie) gefunden = projekt;
    });
  }
  if (!gefunden) return -1;
  project = gefunden->GetName();
  return 0;
}

// Counts all children of the root, not only "lohn" and "steuer"; this is also the range of
// SearchHK's position.
int ZMVXMLDefinition::GetProjectCount() const { return GetRoot() ? GetRoot()->GetCount() : 0; }

// --- forms of a category ---------------------------------------------------------------------

void ZMVXMLDefinition::FuerFormulareDerKategorie(long vj, const PtString& kategorie, bool onlyVisible,
                                                 const std::function<bool(RQXMLItem*)>& weiter) const {
  RQXMLItem* root = GetRoot();
  if (!root) return;
  // Asked once per walk. When embedded, "akte_visible" hides forms even if the caller wants the
  // invisible ones too.
  const bool eingebettet = KORVANE::VAKIT::IsEmbedded() || KORVANE::VAKIT::IsEmbeddedTestMode();
  for (int p = 0; p < root->GetCount(); ++p) {
    // At most one category per project contributes: further ones of the same name that also fit vj
    // are not visited.
    RQXMLItem* item = SearchHK(vj, kategorie, p);
    if (!item) continue;
    for (int f = 0; f < item->GetCount(); ++f) {
      RQXMLItem* formular = item->GetItem(f);
      if (formular->GetName() != PtString("formular")) continue;
      // Only the text "false" hides a form; one without the attribute is listed.
      if (onlyVisible && formular->GetParam("visible") == "false") continue;
      if (eingebettet && formular->GetParam("akte_visible") == "false") continue;
      // Ends the walk over all projects, not just over this category.
      if (!weiter(formular)) return;
    }
  }
}

int ZMVXMLDefinition::GetFormularAt2(long vj, const PtString& kategorie, long n, long& id, PtString& name,
                                     unsigned char& kind, bool onlyVisible) const {
  kind = 0;
  id = 0;
  name.Empty();
  long gezaehlt = 0;
  RQXMLItem* gefunden = nullptr;
  FuerFormulareDerKategorie(vj, kategorie, onlyVisible, [&](RQXMLItem* formular) {
    // Compares first and counts afterwards: for n = 2 two forms are passed over and the third is
    // taken. A negative n matches nothing, so the result is -1.
    if (gezaehlt++ != n) return true;
    gefunden = formular;
    return false;
  });
  if (!gefunden) return -1;
  id = ZahlXml(gefunden->GetParam("id"));
  name = gefunden->GetParam("name");
  // The words are searched anywhere in the text and their bits add up: "firma,person" gives 1 + 2
  // = 3. The value 255 tells an attribute without a known word from a missing one, which leaves
  // kind at 0.
  if (gefunden->HasParam("mandantentyp")) {
    PtString typ = gefunden->GetParam("mandantentyp");
    if (typ.Find("firma") >= 0) kind |= 1;
    if (typ.Find("person") >= 0) kind |= 2;
    if (typ.Find("einzel") >= 0) kind |= 4;
    if (kind == 0) kind = 255;
  }
  return 0;
}

std::vector<long> ZMVXMLDefinition::GetFormularIds(long vj, const PtString& kategorie, bool onlyVisible) const {
  std::vector<long> ids;
  FuerFormulareDerKategorie(vj, kategorie, onlyVisible, [&](RQXMLItem* formular) {
    ids.push_back(ZahlXml(formular->GetParam("id")));
    return true;
  });
  return ids;
}

int ZMVXMLDefinition::GetFormularAt(long vj, const PtString& kategorie, long n, long& id, PtString& name,
                                    bool onlyVisible) const {
  unsigned char kind = 0;
  return GetFormularAt2(vj, kategorie, n, id, name, kind, onlyVisible);
}

long ZMVXMLDefinition::GetFormularCount(long vj, const PtString& kategorie) const {
  RQXMLItem* root = GetRoot();
  if (!root) return 0;
  long anzahl = 0;
  for (int p = 0; p < root->GetCount(); ++p) {
    RQXMLItem* item = SearchHK(vj, kategorie, p);
    if (!item) continue;
    FuerAlle(item, "formular", [&](RQXMLItem* formular) {
      // Goes by "visible" alone; "akte_visible" is not looked at here.
      if (formular->GetParam("visible") != PtString("false")) ++anzahl;
    });
  }
  return anzahl;
}

int ZMVXMLDefinition::GetFormularListCount(long vj, PtString kategorie) const {
  if (!kategorie.IsEmpty()) return static_cast<int>(GetFormularCount(vj, kategorie));
  return static_cast<int>(m_FormularListe.size());
}

int ZMVXMLDefinition::GetFormularAll(long vj, PtString kategorie, long n, long& id, PtString& name,
                                     bool onlyVisible) const {
  if (!kategorie.IsEmpty()) {
    unsigned char kind = 0;
    return GetFormularAt2(vj, kategorie, n, id, name, kind, onlyVisible);
  }
  // The sign is tested before the cast, which would turn a negative n into a huge index. On -1 id
  // and name stay as they were, whereas the path by category resets them. Neither vj nor
  // onlyVisible affects the list.
  if (n < 0 || static_cast<size_t>(n) >= m_FormularListe.size()) return -1;
  const FormularProp& prop = *m_FormularListe[static_cast<size_t>(n)];
  id = prop.id;
  name = prop.name;
  return 0;
}

// --- the form list -----------------------------------------------------------------------------

void ZMVXMLDefinition::InsertSorted(std::unique_ptr<FormularProp> prop) {
  for (auto it = m_FormularListe.begin(); it != m_FormularListe.end(); ++it) {
    // The list is strictly ascending by name, so an equal name is met before any greater one. Into
    // A, C a new B goes before C; a second C is dropped and its record freed on return.
    if ((*it)->name == prop->name) return;
    if (prop->name < (*it)->name) {
      // The insertion invalidates the iterator, so the loop must be left at once.
      m_FormularListe.insert(it, std::move(prop));
      return;
    }
  }
  m_FormularListe.push_back(std::move(prop));
}

// Gives -1 only for an empty name; 0 also comes back when InsertSorted dropped the record because
// the name was already listed.
int ZMVXMLDefinition::AddFormular(long id, int vj, const PtString& name, Kategorie kategorie) {
  if (name.IsEmpty()) return -1;
  auto prop = std::make_unique<FormularProp>();
  prop->id = id;
  prop->vj = vj;
  prop->name = name;
  prop->kategorie = kategorie;
  InsertSorted(std::move(prop));
  return 0;
}

int ZMVXMLDefinition::FillFormularList(long vj, const ZMV_Projects* projects) {
  // Emptied first, so a -1 leaves an empty list and not that of the previous year.
  EmptyFormularListAll();
  PtStringCSet kategorien;
  EnumHauptKategorien(vj, kategorien, projects);
  if (kategorien.IsEmpty()) return -1;
  for (const PtString& kategorie : kategorien) {
    long id = 0;
    PtString name;
    unsigned char kind = 0;
    // Runs until n passes the last form. Passing false lists forms with "visible" set to "false"
    // as well.
    for (long n = 0; GetFormularAt2(vj, kategorie, n, id, name, kind, false) == 0; ++n) {
      if (name.IsEmpty()) continue;
      auto prop = std::make_unique<FormularProp>();
      prop->id = id;
      // Stores the year that was asked for, not that of the category: after a call with vj 0 every
      // record holds 0.
      prop->vj = static_cast<int>(vj);
      prop->name = name;
      prop->kategorie = Text2Kategorie(kategorie);
      InsertSorted(std::move(prop));
    }
  }
  return 0;
}

void ZMVXMLDefinition::EmptyFormularListAll() { m_FormularListe.clear(); }

// --- category texts -------------------------------------------------------------------------------

const char* ZMVXMLDefinition::Kategorie2Text(Kategorie kategorie) {
  int k = static_cast<int>(kategorie);
  // The enum can carry any int, so both ends are tested before the value becomes an index; callers
  // have to expect null.
  if (k < 0 || k >= static_cast<int>(kKategorien.size())) return nullptr;
  return kKategorien[static_cast<size_t>(k)];
}

ZMVXMLDefinition::Kategorie ZMVXMLDefinition::Text2Kategorie(const PtString& text) {
  for (size_t k = 0; k < kKategorien.size(); ++k)
    if (text == PtString(kKategorien[k])) return static_cast<Kategorie>(k);
  PtString meldung = PtString("Nicht verarbeitete Kategorie '") + text + "'.";
  FV_Assert("zmvxml", __LINE__, "false", meldung.Utf8().c_str());
  // The same value as for the text "unbekannt", which is found in the table and raises no
  // assertion; the result alone does not tell the two apart.
  return eUnbekannt;
}
