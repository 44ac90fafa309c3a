/*
 * Reads the layouts of masks from text files, builds the items of a mask from them and reaches
 * those items by id. LoadLayout gets the path from LayoutPfad, takes the parsed layout from the
 * application's cache, or parses it itself when there is no application, and makes an item for
 * each entry, table cells included. Reading and setting an item's text, check or selection then
 * goes through FindItem, whose index is rebuilt on a miss once CWnd::IdStand has moved on. The
 * amount functions at the end turn text with a decimal comma into a number and back.
 */
#include "rahmen32/rahmen32.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <ostream>
#include <sstream>
#include <string_view>

#include <sys/stat.h>
#include <time.h>

#include "instkonf/instkonf.h"
#include "vakit/strmfmt.h"

IMPLEMENT_DYNAMIC(CNWinApp, CWinApp)
IMPLEMENT_DYNAMIC(CNItemBase, CWnd)
IMPLEMENT_DYNAMIC(CNEdit, CNItemBase)
IMPLEMENT_DYNAMIC(CNTabellenItem, CNItemBase)
IMPLEMENT_DYNAMIC(CNDocument, CDocument)
IMPLEMENT_DYNAMIC(CNFormView, CView)

CNWinApp* NFxGetApp() { return DynamicDowncast<CNWinApp>(AfxGetApp()); }

// True only the first time a text is given; LoadLayout keeps the answer in m_bFehlerNeu, so a
// repeated error can be told from a new one.
bool CNWinApp::MerkeMaskenfehler(const std::string& fehler) {
  if (std::find(m_maskenfehler.begin(), m_maskenfehler.end(), fehler) != m_maskenfehler.end()) return false;
  m_maskenfehler.push_back(fehler);
  return true;
}

namespace {

// Indexed by the value of ItemArt, so the order here must stay that of the enum: ItemArtText reads
// by that index and ItemArtAusText casts the index found back.
constexpr const char* kArten[] = {"edit",   "number", "amount", "check",      "radio", "static",
                                   "button", "grid",   "date",   "amountnull", "combo", "table", "password"};
// One name for the whole process: the last one set counts, whoever set it.
PtString g_druckSeite;

// Empty fields are kept: "a||b" gives three parts and an empty text gives one empty part. The
// result therefore has at least one element, and t[0] can be read without a check.
std::vector<std::string> Teile(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// A number of a layout field: decimal digits (a style also "0x" and hex
// digits) and within min..max; anything else is no entry, so that no value
// wraps into another when it is narrowed to its field.
bool Zahl(const std::string& text, long long min, long long max, long long& value, bool hex = false) {
  int basis = 10;
  std::string_view ziffern = text;
  if (hex && ziffern.size() > 2 && ziffern[0] == '0' && (ziffern[1] == 'x' || ziffern[1] == 'X')) {
    ziffern.remove_prefix(2);
    basis = 16;
  }
  // from_chars would accept a leading minus, so the first character must be a digit. A letter
  // passes here even for base 10, but from_chars then refuses it.
  if (ziffern.empty() || !std::isxdigit(static_cast<unsigned char>(ziffern.front()))) return false;
  const auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), value, basis);
  // from_chars stops at the first character that does not belong to the number, so the end must be
  // reached too: "12a" is refused. A number too large for long long comes back as an error, not as
  // a wrapped value.
  return fehler == std::errc() && ende == ziffern.data() + ziffern.size() && value >= min && value <= max;
}

// Item ids are the framework's 16-bit control ids; positions and sizes its
// 16-bit mask units, never negative.
constexpr long long kMaxId = 0xFFFF;
constexpr long long kMaxMass = 0x7FFF;

}  // namespace

const char* ItemArtText(ItemArt art) { return kArten[static_cast<int>(art)]; }

std::optional<ItemArt> ItemArtAusText(const std::string& text) {
  for (int i = 0; i < static_cast<int>(std::size(kArten)); ++i)
    if (text == kArten[i]) return static_cast<ItemArt>(i);
  return std::nullopt;
}

namespace {

bool LeseMaskendatei(const std::string& pfad, std::string& text, std::string& fehler) {
  std::ifstream in(pfad);
  if (!in) {
    // A person reads the line: the layout's name, not where the data
    // folder keeps it.
    fehler = "Die Maske \"" + std::filesystem::path(pfad).filename().string() + "\" wurde nicht gefunden.";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Two kinds of line are read, their fields parted by "|": "maske|titel|breite,hoehe|definition"
// for the mask and "id|art|x,y,breite,hoehe|style|text|definition|breite|ebene" for an item, where
// the fields after the style may be missing. The first bad line ends the reading; layout then
// holds only what came before it and must not be used.
bool LeseLayoutText(const std::string& pfad, const std::string& text, Layout& layout, std::string& fehler) {
  std::istringstream in(text);
  layout = Layout{};
  std::string line;
  int nr = 0;
  std::set<long long> ids;
  bool leer = true;
  while (std::getline(in, line)) {
    ++nr;
    // getline leaves the '\r' of a CRLF line end, which would stick to the last field and spoil a
    // number there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> t = Teile(line, '|');
    // Without a third field r stays empty, and the size checks below refuse the line before r is
    // indexed.
    std::vector<std::string> r = t.size() > 2 ? Teile(t[2], ',') : std::vector<std::string>{};
    auto falsch = [&] {
      fehler = "Die Maske \"" + pfad + "\" hat in Zeile " + std::to_string(nr) + " keinen gültigen Eintrag.";
      return false;
    };
    if (t[0] == "maske") {
      long long w = 0, h = 0;
      if (t.size() < 3 || r.size() != 2 || !Zahl(r[0], 0, kMaxMass, w) || !Zahl(r[1], 0, kMaxMass, h))
        return falsch();
      layout.titel = PtString(t[1]);
      // The definition runs to the end of the line: a filter may hold "|".
      if (t.size() > 3) layout.definition = PtString(line.substr(t[0].size() + t[1].size() + t[2].size() + 3));
      layout.breite = static_cast<int>(w);
      layout.hoehe = static_cast<int>(h);
      // The line of the mask alone is enough: a mask without items is a valid layout.
      leer = false;
      continue;
    }
    LayoutEintrag e;
    long long id = 0, style = 0, v[4];
    // With fewer than four fields art stays empty, and the next check stops there before it reads
    // t[3].
    std::optional<ItemArt> art = t.size() >= 4 ? ItemArtAusText(t[1]) : std::nullopt;
    if (!art || !Zahl(t[0], 1, kMaxId, id) || r.size() != 4 || !Zahl(t[3], 0, 0xFFFFFFFF, style, true))
      return falsch();
    for (int i = 0; i < 4; ++i)
      if (!Zahl(r[static_cast<size_t>(i)], 0, kMaxMass, v[i])) return falsch();
    // The item lies inside the units of a mask.
    if (v[0] + v[2] > kMaxMass || v[1] + v[3] > kMaxMass) return falsch();
    // Ids are unique over the whole file, table cells included, because FindItem looks them all up
    // in one index. A duplicate has its own error text, so the callers return false directly;
    // falsch() would overwrite that text.
    auto neueId = [&](long long feld) {
      if (ids.insert(feld).second) return true;
      fehler = "Die Maske \"" + pfad + "\" nennt in Zeile " + std::to_string(nr) + " das Feld " +
               std::to_string(feld) + " ein zweites Mal.";
      return false;
    };
    if (!neueId(id)) return false;
    e.id = static_cast<UINT>(id);
    e.art = *art;
    // The file gives width and height, CRect takes right and bottom: "10,20,100,15" becomes (10,
    // 20, 110, 35).
    e.rect = CRect(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[0] + v[2]),
                   static_cast<int>(v[1] + v[3]));
    e.style = static_cast<DWORD>(style);
    if (t.size() > 4) e.text = PtString(t[4]);
    if (t.size() > 5) e.definition = PtString(t[5]);
    if (t.size() > 6) e.breite = PtString(t[6]);
    // An empty field keeps the default layer of LayoutEintrag and is no error.
    if (t.size() > 7 && !t[7].empty()) {
      long long ebene = 0;
      if (!Zahl(t[7], 0, kMaxMass, ebene)) return falsch();
      e.ebene = static_cast<int>(ebene);
    }
    if (e.art == ItemArt::Table) {
      // Heads, rows of ids and the kinds of the columns: every row has an
      // id per column, each a new item of a kind that a cell can hold.
      const std::vector<std::string> koepfe = Teile(t.size() > 4 ? t[4] : "", ';');
      // For a table the text field holds the heads, the definition field the rows and the width
      // field the kinds. Heads "Name;Betrag", rows "101,102;103," and kinds "edit;amount" give two
      // columns and the id rows {101, 102} and {103, 0}, with three cell items.
      const std::vector<std::string> arten = Teile(t.size() > 6 ? t[6] : "", ';');
      std::vector<ItemArt> spalten;
      for (const std::string& a : arten) {
        const std::optional<ItemArt> k = ItemArtAusText(a);
        if (!k || *k == ItemArt::Table || *k == ItemArt::Grid) return falsch();
        spalten.push_back(*k);
      }
      if (spalten.empty() || koepfe.size() != spalten.size() || t.size() < 6 || t[5].empty()) return falsch();
      for (const std::string& k : koepfe) e.koepfe.emplace_back(k);
      std::vector<LayoutEintrag> zellen;
      for (const std::string& zeile : Teile(t[5], ';')) {
        const std::vector<std::string> felder = Teile(zeile, ',');
        // A ";" after the last row adds a row of one empty cell, which is refused here unless the
        // table has a single column.
        if (felder.size() != spalten.size()) return falsch();
        e.zeilen.emplace_back();
        for (size_t s = 0; s < felder.size(); ++s) {
          long long feld = 0;
          // A cell without an item of its own.
          if (felder[s].empty()) {
            // 0 can stand for "no item" because Zahl admits cell ids only from 1; GetTabelle tests
            // for it.
            e.zeilen.back().push_back(0);
            continue;
          }
          // "id:definition" gives the cell's item its definition.
          const size_t doppelpunkt = felder[s].find(':');
          if (!Zahl(felder[s].substr(0, doppelpunkt), 1, kMaxId, feld)) return falsch();
          if (!neueId(feld)) return false;
          LayoutEintrag zelle;
          if (doppelpunkt != std::string::npos) zelle.definition = PtString(felder[s].substr(doppelpunkt + 1));
          zelle.id = static_cast<UINT>(feld);
          zelle.art = spalten[s];
          // The cell takes the layer of its table, so SetItemLayer shows and hides both together.
          zelle.ebene = e.ebene;
          zelle.tabelle = e.id;
          zellen.push_back(std::move(zelle));
          e.zeilen.back().push_back(static_cast<UINT>(feld));
        }
      }
      // These fields are already taken apart into heads, rows and cells; left in place, the raw
      // heads would become the window text of the table item.
      e.text = PtString();
      e.definition = PtString();
      e.breite = PtString();
      // The table goes in before its cells, so LoadLayout makes it first. The cells waited in a
      // list of their own because e was still being filled.
      layout.eintraege.push_back(std::move(e));
      for (LayoutEintrag& z : zellen) layout.eintraege.push_back(std::move(z));
      leer = false;
      continue;
    }
    layout.eintraege.push_back(std::move(e));
    leer = false;
  }
  // Reached by a file that has nothing but blank lines and lines starting with "#".
  if (leer) {
    fehler = "Die Maske \"" + pfad + "\" enthält keinen Eintrag.";
    return false;
  }
  return true;
}

}  // namespace

bool LeseLayout(const std::string& pfad, Layout& layout, std::string& fehler) {
  std::string text;
  return LeseMaskendatei(pfad, text, fehler) && LeseLayoutText(pfad, text, layout, fehler);
}

std::shared_ptr<const Layout> CNWinApp::GelesenesLayout(const std::string& pfad, std::string& fehler) {
  // A changed layout is never missed: a file whose inode, size and times
  // are those of the read is the text read; any other is read again, and
  // only a changed text is parsed again. A page's command states ask for
  // the layouts of all pages on every drawing, so the unchanged file is
  // looked at, not read.
  std::optional<std::array<long long, 5>> stand;
  struct stat st {};
  timespec jetzt{};
  // If either call fails, stand stays empty and the file is read below, which also yields the
  // error text for a missing file.
  if (stat(pfad.c_str(), &st) == 0 && clock_gettime(CLOCK_REALTIME, &jetzt) == 0) {
    const auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; };
    // The change time of the inode counts as well, since a program can set the modification time
    // back but the change time moves on when it does.
    const long long geaendert = std::max(ns(st.st_mtim), ns(st.st_ctim));
    // Times within the last 100 ms may still be those of a write to come.
    if (ns(jetzt) - geaendert > 100000000LL)
      stand = std::array<long long, 5>{static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino),
                                       static_cast<long long>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
  }
  const auto i = m_layouts.find(pfad);
  // An empty stand never matches, so a file changed a moment ago is read on each call until its
  // times are more than 100 ms old.
  if (stand && i != m_layouts.end() && i->second.stand == stand) return i->second.layout;
  std::string text;
  if (!LeseMaskendatei(pfad, text, fehler)) return nullptr;
  // Touched but not changed: the parsed layout is kept, and a stand that is set lets the next call
  // do without reading.
  if (i != m_layouts.end() && i->second.text == text) {
    i->second.stand = stand;
    return i->second.layout;
  }
  auto layout = std::make_shared<Layout>();
  if (!LeseLayoutText(pfad, text, *layout, fehler)) {
    // A broken text must not leave the earlier layout behind as if it were current. Whoever still
    // holds that layout keeps it alive through the shared pointer.
    m_layouts.erase(pfad);
    return nullptr;
  }
  m_layouts[pfad] = {std::move(text), layout, stand};
  return layout;
}

// One leading "*" of the name is dropped. With the data folder "/d", the resource path "x" and the
// name "*a" the result is "/d/res/x/a"; without an application or with an empty resource path it
// is "/d/res/a".
std::string LayoutPfad(const PtString& name) {
  std::string n = name.Utf8();
  if (!n.empty() && n[0] == '*') n.erase(0, 1);
  std::string pfad = InstKonfGetDataFolder();
  if (!pfad.empty() && pfad.back() != '/') pfad += '/';
  pfad += "res/";
  if (CNWinApp* app = NFxGetApp())
    if (!app->GetAppResource()->GetCurrentResPath().IsEmpty())
      pfad += app->GetAppResource()->GetCurrentResPath().Utf8() + "/";
  return pfad + n;
}

// Items

bool CNItemBase::CreateItem(CWnd* parent, const LayoutEintrag& e) {
  m_art = e.art;
  m_nTabelle = e.tabelle;
  m_strDefinition = e.definition;
  m_strBreite = e.breite;
  m_nEbene = e.ebene;
  // The item is made visible whatever its layer; LoadLayout ends with SetItemLayer, which hides
  // the layers not shown.
  bool ok = Create(parent, e.id, e.style | WS_VISIBLE, e.rect, e.text);
  if (e.style & WS_DISABLED) EnableWindow(false);
  return ok;
}

// Copies what an item keeps besides its window. The window's id, text and place are not among it,
// so whoever duplicates an item has to supply these.
void CNItemBase::UebernehmeEinstellungen(const CNItemBase& other) {
  m_art = other.m_art;
  m_strDefinition = other.m_strDefinition;
  m_strBreite = other.m_strBreite;
  m_nCheck = other.m_nCheck;
  m_farbe = other.m_farbe;
  m_rahmen = other.m_rahmen;
  m_eintraege = other.m_eintraege;
  m_nAuswahl = other.m_nAuswahl;
  m_nEbene = other.m_nEbene;
  m_nTabelle = other.m_nTabelle;
}

// The copy comes from new and belongs to the caller.
CNItemBase* CNItemBase::DuplicateItem() const {
  auto* copy = new CNItemBase;
  copy->UebernehmeEinstellungen(*this);
  return copy;
}

PtString CNItemBase::SetItemText(const PtString& text) {
  SetWindowText(text);
  return text;
}

bool CNTabellenItem::CreateItem(CWnd* parent, const LayoutEintrag& e) {
  m_koepfe = e.koepfe;
  m_zeilen = e.zeilen;
  return CNItemBase::CreateItem(parent, e);
}

// The base version would make a plain CNItemBase and lose heads and rows. The copied rows hold ids
// only, so the copy refers to cells by id and does not duplicate their items.
CNItemBase* CNTabellenItem::DuplicateItem() const {
  auto* copy = new CNTabellenItem;
  copy->UebernehmeEinstellungen(*this);
  copy->m_koepfe = m_koepfe;
  copy->m_zeilen = m_zeilen;
  return copy;
}

// Builds the table's present content from the mask's items that its cells name. Row 0 of zeilen
// holds the heads, and felder gets an empty row 0 so that both have the same row numbers. Empty
// rows after the last filled one are cut and counted in leer, while those between filled rows
// stay. When the parent is no CNFormBase it returns false and leaves tabelle as it was.
bool CNTabellenItem::GetTabelle(CNTabelle& tabelle) const {
  const auto* maske = dynamic_cast<const CNFormBase*>(GetParent());
  if (!maske) return false;
  tabelle = CNTabelle{};
  tabelle.zeilen.emplace_back(m_koepfe);
  tabelle.felder.emplace_back();
  auto leerIst = [](const CNItemBase* item) {
    if (!item) return true;
    // A check box or radio button is judged by its state, because its text would make an unchecked
    // one look filled.
    if (item->m_art == ItemArt::Check || item->m_art == ItemArt::Radio) return item->m_nCheck == 0;
    std::string text = item->GetWindowText().Utf8();
    return text.find_first_not_of(' ') == std::string::npos;
  };
  bool bearbeitbar = false;
  size_t gefuellt = 0;
  for (size_t r = 0; r < m_zeilen.size(); ++r) {
    std::vector<PtString> zellen;
    std::vector<const CNItemBase*> felder;
    bool leer = true;
    for (UINT id : m_zeilen[r]) {
      // An id of 0 and an id the mask does not know both end as a null item, shown as an empty
      // cell that nobody can edit.
      const CNItemBase* item = id != 0 ? maske->FindItem(id) : nullptr;
      felder.push_back(item);
      if (item && item->IsWindowEnabled()) bearbeitbar = true;
      if (!leerIst(item)) leer = false;
      if (!item)
        zellen.emplace_back();
      else if (item->m_art == ItemArt::Check || item->m_art == ItemArt::Radio)
        zellen.emplace_back(item->m_nCheck ? "ja" : "");
      else
        zellen.push_back(item->GetWindowText());
    }
    // The number of rows up to the last filled one: with five rows of which the first and third
    // are filled it ends at 3.
    if (!leer) gefuellt = r + 1;
    tabelle.zeilen.push_back(std::move(zellen));
    tabelle.felder.push_back(std::move(felder));
  }
  // One empty row stays where a person can fill it in.
  const size_t gezeigt = std::min(m_zeilen.size(), gefuellt + (bearbeitbar && !maske->IsNurLesen() ? 1 : 0));
  // In that example, with an enabled cell in a mask that is not read-only, gezeigt is 4 and leer
  // is 1. The resizes add 1 for the row of heads.
  tabelle.leer = static_cast<long>(m_zeilen.size() - gezeigt);
  tabelle.zeilen.resize(gezeigt + 1);
  tabelle.felder.resize(gezeigt + 1);
  return true;
}

CNItemBase* CNEdit::DuplicateItem() const {
  auto* copy = new CNEdit;
  copy->UebernehmeEinstellungen(*this);
  return copy;
}

// Masks

CNFormBase::~CNFormBase() = default;

// Nothing of the old mask is touched until the new layout has been read: on failure the items,
// title and size stay, and only the layout name and the error state change.
bool CNFormBase::LoadLayout(const PtString& name, CWnd* parent) {
  m_sLayout = name;
  CNWinApp* app = NFxGetApp();
  // Held for the whole method, so the entries stay valid even if the cache replaces its layout
  // meanwhile.
  std::shared_ptr<const Layout> gelesen;
  if (app) {
    gelesen = app->GelesenesLayout(LayoutPfad(name), m_sFehler);
  } else if (auto eigenes = std::make_shared<Layout>(); LeseLayout(LayoutPfad(name), *eigenes, m_sFehler)) {
    gelesen = std::move(eigenes);
  }
  if (!gelesen) {
    // Without an application there is no memory of earlier errors, so each failure counts as new.
    m_bFehlerNeu = !app || app->MerkeMaskenfehler(m_sFehler);
    return false;
  }
  const Layout& layout = *gelesen;
  // The last made first: each leaves its parent's list of children at
  // its end.
  while (!m_items.empty()) m_items.pop_back();
  // The index holds plain pointers to the items just destroyed.
  m_nachId.clear();
  m_sTitel = layout.titel;
  m_sDefinition = layout.definition;
  m_nBreite = layout.breite;
  m_nHoehe = layout.hoehe;
  for (const LayoutEintrag& e : layout.eintraege) {
    // A table is the framework's own item; its cells are the mask's.
    std::unique_ptr<CNItemBase> item =
        e.art == ItemArt::Table ? std::make_unique<CNTabellenItem>() : CreateItem(e);
    item->CreateItem(parent, e);
    // Only now does the item have its id from the layout, so the entry cannot be made before
    // CreateItem.
    m_nachId.emplace(item->GetDlgCtrlID(), item.get());
    m_items.push_back(std::move(item));
  }
  // Taken after the loop, since making the items may itself move IdStand. The index is complete at
  // this point, so a miss in FindItem needs no rebuild until IdStand changes.
  m_nachIdGanz = CWnd::IdStand();
  SetItemLayer(1);
  return true;
}

// Items of layer 0 belong to all layers and keep the visibility they have. For the others the
// layer decides anew, which overrides an earlier ShowItem.
void CNFormBase::SetItemLayer(int layer) {
  m_nEbene = layer;
  for (const auto& i : m_items)
    if (i->m_nEbene != 0) i->ShowWindow(i->m_nEbene == layer);
}

// A password yields a fixed number of dots, so not even its length shows; an empty one stays
// empty, so one can see whether something was entered.
PtString AnzeigeText(const CNItemBase& item) {
  if (item.m_art != ItemArt::Password) return item.GetWindowText();
  return item.GetWindowText().IsEmpty() ? PtString() : PtString("••••••••");
}

// Makes the object only; its window comes from the item's own CreateItem, which LoadLayout calls
// next. Combo boxes get the plain item, not CNEdit.
std::unique_ptr<CNItemBase> CNFormBase::CreateItem(const LayoutEintrag& e) {
  if (e.art == ItemArt::Edit || e.art == ItemArt::Number || e.art == ItemArt::Amount || e.art == ItemArt::Date ||
      e.art == ItemArt::AmountNull || e.art == ItemArt::Password)
    return std::make_unique<CNEdit>();
  return std::make_unique<CNItemBase>();
}

// A hit needs one lookup. A miss rebuilds the index at most once for each state of IdStand, so
// asking repeatedly for an id the mask lacks stays cheap.
CNItemBase* CNFormBase::FindItem(UINT id) const {
  // An item may get its id after it was added (made, then created): an
  // entry counts only while its item still has that id.
  if (const auto i = m_nachId.find(id); i != m_nachId.end() && i->second->GetDlgCtrlID() == id) return i->second;
  const uint64_t stand = CWnd::IdStand();
  if (m_nachIdGanz == stand) return nullptr;
  // Made whole again; of items with the same id the first counts.
  m_nachId.clear();
  for (const auto& i : m_items) m_nachId.emplace(i->GetDlgCtrlID(), i.get());
  m_nachIdGanz = stand;
  const auto i = m_nachId.find(id);
  return i != m_nachId.end() ? i->second : nullptr;
}

// The new item must already have its id, because the item to replace is found by it. The
// replacement takes the same place in m_items, so the order stays, and the old item is destroyed;
// without a match the new one is appended.
void CNFormBase::ReplaceItem(std::unique_ptr<CNItemBase> item) {
  const UINT id = item->GetDlgCtrlID();
  for (auto& i : m_items)
    if (i->GetDlgCtrlID() == id) {
      // No entry may outlive the item it names.
      std::erase_if(m_nachId, [&i](const auto& eintrag) { return eintrag.second == i.get(); });
      m_nachId[id] = item.get();
      i = std::move(item);
      return;
    }
  m_nachId.insert_or_assign(id, item.get());
  m_items.push_back(std::move(item));
}

PtString CNFormBase::GetItemText(UINT id) const {
  CNItemBase* i = FindItem(id);
  return i ? i->GetWindowText() : PtString();
}
// A missing item is reported through SchreibzielFehlt only when there was something to write; an
// empty text merely returns false.
bool CNFormBase::SetItemText(UINT id, const PtString& text) {
  CNItemBase* i = FindItem(id);
  if (i)
    i->SetItemText(text);
  else if (!text.IsEmpty())
    SchreibzielFehlt(id);
  return i != nullptr;
}
int CNFormBase::GetCheck(UINT id) const {
  CNItemBase* i = FindItem(id);
  return i ? i->m_nCheck : 0;
}
// As with a text, a missing item is reported only for a value other than the empty one, here 0.
bool CNFormBase::SetCheck(UINT id, int check) {
  CNItemBase* i = FindItem(id);
  if (i)
    i->m_nCheck = check;
  else if (check != 0)
    SchreibzielFehlt(id);
  return i != nullptr;
}
bool CNFormBase::HatNotification(UINT id) const {
  return std::find(m_benachrichtigt.begin(), m_benachrichtigt.end(), id) != m_benachrichtigt.end();
}

bool CNFormBase::EnableItem(UINT id, bool enable) {
  CNItemBase* i = FindItem(id);
  if (i) i->EnableWindow(enable);
  return i != nullptr;
}
bool CNFormBase::ShowItem(UINT id, bool show) {
  CNItemBase* i = FindItem(id);
  if (i) i->ShowWindow(show);
  return i != nullptr;
}
bool CNFormBase::MoveItem(UINT id, const CRect& rect) {
  CNItemBase* i = FindItem(id);
  if (i) i->MoveWindow(rect);
  return i != nullptr;
}
// False for a missing item as well as for a text that is no amount; value is then unchanged.
bool CNFormBase::GetBetrag(UINT id, double& value) const {
  CNItemBase* i = FindItem(id);
  return i && TextZuBetrag(i->GetWindowText(), value);
}
// Going through SetItemText means a missing item is reported here too.
bool CNFormBase::SetBetrag(UINT id, double value) { return SetItemText(id, BetragZuText(value)); }
bool CNFormBase::SetFarbe(UINT id, std::optional<COLORREF> farbe) {
  CNItemBase* i = FindItem(id);
  if (i) i->m_farbe = farbe;
  return i != nullptr;
}
bool CNFormBase::SetRahmen(UINT id, std::optional<COLORREF> rahmen) {
  CNItemBase* i = FindItem(id);
  if (i) i->m_rahmen = rahmen;
  return i != nullptr;
}

// Selection and text go together with the entries, as both would otherwise refer to a list that no
// longer exists.
bool CNFormBase::ResetContent(UINT id) {
  CNItemBase* i = FindItem(id);
  if (!i) return false;
  i->m_eintraege.clear();
  i->m_nAuswahl = -1;
  i->SetWindowText(PtString());
  return true;
}
// Gives the index of the new entry, or -1 without the item; selection and shown text stay as they
// are.
int CNFormBase::AddString(UINT id, const PtString& text) {
  CNItemBase* i = FindItem(id);
  if (!i) return -1;
  i->m_eintraege.push_back(text);
  return static_cast<int>(i->m_eintraege.size()) - 1;
}
int CNFormBase::GetCount(UINT id) const {
  CNItemBase* i = FindItem(id);
  return i ? static_cast<int>(i->m_eintraege.size()) : 0;
}
PtString CNFormBase::GetLBText(UINT id, int index) const {
  CNItemBase* i = FindItem(id);
  if (!i || index < 0 || index >= static_cast<int>(i->m_eintraege.size())) return PtString();
  return i->m_eintraege[static_cast<size_t>(index)];
}
int CNFormBase::GetCurSel(UINT id) const {
  CNItemBase* i = FindItem(id);
  return i ? i->m_nAuswahl : -1;
}
// -1 is allowed and clears selection and text. A refused index changes nothing, and a valid one
// also puts its entry into the window text, so GetItemText gives the chosen entry.
bool CNFormBase::SetCurSel(UINT id, int index) {
  CNItemBase* i = FindItem(id);
  if (!i || index < -1 || index >= static_cast<int>(i->m_eintraege.size())) return false;
  i->m_nAuswahl = index;
  i->SetWindowText(index < 0 ? PtString() : i->m_eintraege[static_cast<size_t>(index)]);
  return true;
}

// Amounts

bool TextZuBetrag(const PtString& text, double& value) {
  PtString kopie = text;
  std::string t = kopie.Trim().Utf8();
  // Only a minus directly before the number is taken off; a plus sign stays and fails the digit
  // check.
  bool negativ = !t.empty() && t[0] == '-';
  if (negativ) t.erase(0, 1);
  size_t komma = t.find(',');
  std::string ganz = t.substr(0, komma);
  std::string rest = komma == std::string::npos ? std::string() : t.substr(komma + 1);
  // Digits are needed before the comma, and after it if there is one: ",5" and "12," are refused,
  // "12" is accepted.
  if (ganz.empty() || (komma != std::string::npos && rest.empty())) return false;
  // Thousands dots must stand between groups of three digits.
  std::string ziffern;
  bool punkte = ganz.find('.') != std::string::npos;
  std::vector<std::string> gruppen = Teile(ganz, '.');
  for (size_t i = 0; i < gruppen.size(); ++i) {
    const std::string& g = gruppen[i];
    // With dots the first group has one to three digits and the later ones exactly three: "1.234"
    // passes, "12.34" and "1234.567" do not. Without dots there is a single group of any length.
    if (g.empty() || (punkte && i > 0 && g.size() != 3) || (punkte && i == 0 && g.size() > 3)) return false;
    for (char c : g)
      if (c < '0' || c > '9') return false;
    ziffern += g;
  }
  for (char c : rest)
    if (c < '0' || c > '9') return false;
  // "-1.234,56" arrives here as "1234.56", and the sign is put back afterwards, giving -1234.56.
  double v = std::strtod((ziffern + (rest.empty() ? "" : "." + rest)).c_str(), nullptr);
  value = negativ ? -v : v;
  return true;
}

PtString BetragZuText(double value) { return StrmFmt::FormatNumber(value, NUMBER_STYLE_THOUSANDS, 2); }

const PtString& NFxGetPrintPageName() { return g_druckSeite; }
void NFxSetPrintPageName(const PtString& name) { g_druckSeite = name; }
