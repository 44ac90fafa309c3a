#pragma once
// The host's form framework: the application with its resource path, the
// masks (CNFormBase) with their items loaded from layout files, the German
// amount exchange and the drawing of a mask as an HTML page.
//
// Layout files (".RRC") are text files of our own, UTF-8, one item a line:
//   id|kind|left,top,width,height|style|text|definition|width text|layer
// kind is one of edit, number, amount, amountnull (an amount edit that can
// hold "no amount"), password (an edit shown masked), check, radio, static,
// button, grid, date, combo, table;
// style is a number (decimal or 0x hex); the last three columns may be
// empty or missing.
// A table line draws a repeated group of items as one table with one head:
//   id|table|left,top,width,height|style|head;head;…|row;row;…|kind;kind;…
// its text names the columns, its definition the items row by row (ids
// joined by ",", one per column; an empty one a cell without an item;
// "id:definition" gives the item its definition), its width text the kind
// of each column.
// The table makes its cell items (ids unique in the mask like any other);
// they are items of the mask, found by id, drawn only in their table. The optional layer puts the item on one item layer of
// the mask (CNFormBase::SetItemLayer); without it the item shows on every
// layer. Empty lines and lines starting with "#" are skipped. A
// line "maske|title|width,height" gives the mask's title and size; an
// optional fourth column holds the page's definition text, the rest of the
// line ("|" included), which the page's calculation reads (keyword sections
// such as "Report(verrep)" or "GlobalFilter(!Personengruppe:109,110)"). Numbers
// are decimal: ids 1 to 65535, positions and sizes 0 to 32767 (an item ends
// inside that too), styles up to 0xFFFFFFFF, layers 0 to 32767; a file
// without any entry is no layout.
// A name such as "*NFORM.RRC" is looked up as "res/<resource path>/NFORM.RRC"
// in the data folder.
#include <array>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mfc/afxwin.h"

using COLORREF = uint32_t;  // 0x00BBGGRR
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// The resource settings of the host application: the current resource path
// (a folder of layouts, one per module) and the owner of the resources.
class CNAppResource {
 public:
  void SetCurrentResPath(const PtString& path) { m_sPfad = path; }
  const PtString& GetCurrentResPath() const { return m_sPfad; }

 private:
  PtString m_sPfad;
};

struct Layout;

class CNWinApp : public CWinApp {
  DECLARE_DYNAMIC(CNWinApp)
 public:
  CNAppResource* GetAppResource() { return &m_resource; }
  // A layout file as read, kept while the file's text stays the same: a
  // window reads a page's layout every time the page is shown. Null and a
  // German reason when it cannot be read.
  std::shared_ptr<const Layout> GelesenesLayout(const std::string& pfad, std::string& fehler);
  // The layouts that could not be shown in this application's run, each
  // reason once in the order met: true when the reason is new (so it is
  // reported once however often the page is asked for).
  bool MerkeMaskenfehler(const std::string& fehler);
  const std::vector<std::string>& GetMaskenfehler() const { return m_maskenfehler; }
  // Steps of this application's run that failed while the person was only
  // told so in a message box (a form that could not be saved), in the order
  // met: the program that runs the application counts them as failures.
  void MerkeFehlschlag(const std::string& zeile) { m_fehlschlaege.push_back(zeile); }
  const std::vector<std::string>& GetFehlschlaege() const { return m_fehlschlaege; }

 private:
  CNAppResource m_resource;
  std::vector<std::string> m_maskenfehler;
  std::vector<std::string> m_fehlschlaege;
  struct GelesenesLayoutEintrag {
    std::string text;
    std::shared_ptr<const Layout> layout;
    // The file as it stood when read (device, inode, size, change and
    // modification times in ns); set only when those times lay clearly
    // before the read, so that a second write within the same tick of the
    // file system's clock cannot hide behind them.
    std::optional<std::array<long long, 5>> stand;
  };
  std::map<std::string, GelesenesLayoutEintrag> m_layouts;
};
// The host application; null when none runs.
CNWinApp* NFxGetApp();

// Password: an edit whose text is a secret; drawn and printed only masked
// (AnzeigeText), never sent to a browser.
enum class ItemArt { Edit, Number, Amount, Check, Radio, Static, Button, Grid, Date, AmountNull, Combo, Table, Password };
const char* ItemArtText(ItemArt art);
// The text of an item as it may be shown, drawn or printed: a password
// item's as a fixed mask (empty when it holds none), others' as they are.
class CNItemBase;
PtString AnzeigeText(const CNItemBase& item);
std::optional<ItemArt> ItemArtAusText(const std::string& text);

// One line of a layout file.
struct LayoutEintrag {
  UINT id = 0;
  ItemArt art = ItemArt::Static;
  CRect rect;
  DWORD style = 0;
  PtString text;
  PtString definition;
  PtString breite;
  int ebene = 0;  // item layer; 0 every layer
  UINT tabelle = 0;  // the table the item is a cell of; 0 none
  // A table's column heads and its rows of cell ids.
  std::vector<PtString> koepfe;
  std::vector<std::vector<UINT>> zeilen;
};

struct Layout {
  PtString titel;
  PtString definition;  // the page's definition text
  int breite = 0, hoehe = 0;
  std::vector<LayoutEintrag> eintraege;
};

// Reads a layout file; false and a German reason when it cannot be read or
// a line is not an item.
bool LeseLayout(const std::string& pfad, Layout& layout, std::string& fehler);
// The file of a layout name in the current resource path of the data folder.
std::string LayoutPfad(const PtString& name);

// Formats texts of an item (the meaning of a format is the framework's; no
// format leaves the text as it is).
class CNFormInput {
 public:
  explicit CNFormInput(const PtString& format = PtString()) : m_sFormat(format) {}
  PtString FormatText(const PtString& text) const { return text; }
  const PtString& GetFormat() const { return m_sFormat; }

 private:
  PtString m_sFormat;
};

class CNItemBase;

// What an item shows as a table (a grid): the rows of cells, row 0 the
// header; the chosen rows (counted from 1), the column widths and the sort
// marks (per column: 1 ascending, -1 descending, 0 none).
struct CNTabelle {
  std::vector<std::vector<PtString>> zeilen;
  // Where the cells are items of the mask (a layout's table): the item of
  // each cell, row by row as zeilen (row 0 empty); drawn as the item.
  std::vector<std::vector<const CNItemBase*>> felder;
  // Empty rows at the end of a layout's table, drawn as their count.
  long leer = 0;
  std::vector<long> markiert;
  std::vector<int> breiten;
  std::vector<int> sortierung;
  // The item's own column of each shown column, for a click on its head;
  // empty where the table does not sort by its heads.
  std::vector<int> kopfspalten;
  // Per column: how the head and the rows align their texts (0 left, 1
  // centred, 2 right); none given: left.
  std::vector<int> kopfAusrichtung;
  std::vector<int> ausrichtung;
  bool zebra = false;  // alternating row colours
  // Rows of a long list before and beyond those shown: a grid reads and
  // shows the rows of its window, as a person sees them, not every row of
  // its list; the person moves the window a page at a time
  // (CNItemBase::Blaettere).
  long erste = 0;
  long weitere = 0;
};

// One entry of a mask's colour legend: a sample with the background and
// frame colour (none: the item's own), the disabled look, and what it means.
struct Farblegende {
  std::optional<COLORREF> hintergrund;
  std::optional<COLORREF> rahmen;
  bool gesperrt = false;
  PtString text;
};

// One item of a mask.
class CNItemBase : public CWnd {
  DECLARE_DYNAMIC(CNItemBase)
 public:
  CNItemBase() = default;
  // Makes the item's window from its layout line.
  virtual bool CreateItem(CWnd* parent, const LayoutEintrag& e);
  // A copy of the item (not yet created).
  virtual CNItemBase* DuplicateItem() const;
  virtual void SerializeItem() {}
  // The item's text; answers the text it holds afterwards.
  virtual PtString SetItemText(const PtString& text);
  // Takes over the settings of another item (not its window).
  void UebernehmeEinstellungen(const CNItemBase& other);
  // The item's content as a table; false for items that are no table.
  virtual bool GetTabelle(CNTabelle& tabelle) const {
    (void)tabelle;
    return false;
  }
  // A person chooses a row of the table (counted from 1; zusaetzlich: added
  // to the rows chosen) as by a click, and the item tells its owner; its
  // answer. The item's own choice by default.
  virtual int WaehleZeile(int zeile, bool zusaetzlich) {
    (void)zusaetzlich;
    m_nAuswahl = zeile - 1;
    return 0;
  }
  // Whether the table keeps several rows chosen.
  virtual bool IsMehrfachwahl() const { return false; }
  // A person clicks the head of a column of the table (one of
  // CNTabelle::kopfspalten): the table sorts by it, descending when it was
  // sorted ascending by it, and the item tells its owner; its answer.
  // Nothing by default.
  virtual int KlickeSpaltenkopf(int spalte) {
    (void)spalte;
    return 0;
  }
  // A person moves the window of a long table (CNTabelle::erste and
  // weitere) to start after this many rows of its list; 0 when it moved.
  // A table without such a window does not move (-1).
  virtual int Blaettere(long erste) {
    (void)erste;
    return -1;
  }

  ItemArt m_art = ItemArt::Static;
  PtString m_strDefinition;
  PtString m_strBreite;  // the width text of the layout
  int m_nCheck = 0;
  std::optional<COLORREF> m_farbe;   // background colour
  std::optional<COLORREF> m_rahmen;  // frame colour
  // The entries of a combo box, and the chosen entry (of a combo box) or
  // row (of a grid); -1 none.
  std::vector<PtString> m_eintraege;
  int m_nAuswahl = -1;
  int m_nEbene = 0;  // item layer of the layout; 0 every layer
  UINT m_nTabelle = 0;  // the layout table the item is a cell of; 0 none
};

// A layout's table: a repeated group of the mask's items (months, absences,
// changes) under one head, a row per entry. The rows at its end whose items
// are all empty are counted, not shown; one of them stays where the table
// can be filled in.
class CNTabellenItem : public CNItemBase {
  DECLARE_DYNAMIC(CNTabellenItem)
 public:
  bool CreateItem(CWnd* parent, const LayoutEintrag& e) override;
  CNItemBase* DuplicateItem() const override;
  bool GetTabelle(CNTabelle& tabelle) const override;
  const std::vector<std::vector<UINT>>& GetZeilenIds() const { return m_zeilen; }

 private:
  std::vector<PtString> m_koepfe;
  std::vector<std::vector<UINT>> m_zeilen;
};

class CNEdit : public CNItemBase {
  DECLARE_DYNAMIC(CNEdit)
 public:
  CNItemBase* DuplicateItem() const override;
  // A message before the edit handles it; nonzero swallows it.
  virtual BOOL PreTranslateMessage(MSG* msg) {
    (void)msg;
    return 0;
  }
  // The focus leaves the item.
  virtual void OnKillFocus(CWnd* newFocus) { (void)newFocus; }
};

// A mask: items by id. The items are windows under the mask's window.
class CNFormBase {
 public:
  virtual ~CNFormBase();
  CNFormBase() = default;
  CNFormBase(const CNFormBase&) = delete;
  CNFormBase& operator=(const CNFormBase&) = delete;

  // Loads the layout file of the name under the window; false when it is
  // missing or broken (the reason in GetLayoutFehler; the application keeps
  // it, and IsLayoutFehlerNeu tells whether it was met before).
  bool LoadLayout(const PtString& name, CWnd* parent);
  const PtString& GetLayoutName() const { return m_sLayout; }
  const std::string& GetLayoutFehler() const { return m_sFehler; }
  bool IsLayoutFehlerNeu() const { return m_bFehlerNeu; }
  const PtString& GetFormTitle() const { return m_sTitel; }
  // The page's definition text (the fourth column of the "maske" line).
  const PtString& GetFormDefinition() const { return m_sDefinition; }
  int GetFormWidth() const { return m_nBreite; }
  int GetFormHeight() const { return m_nHoehe; }

  CNItemBase* FindItem(UINT id) const;
  const std::vector<std::unique_ptr<CNItemBase>>& Items() const { return m_items; }
  // Replaces the item of the same id (or adds it); the old one is deleted.
  void ReplaceItem(std::unique_ptr<CNItemBase> item);

  PtString GetItemText(UINT id) const;
  bool SetItemText(UINT id, const PtString& text);
  int GetCheck(UINT id) const;
  bool SetCheck(UINT id, int check);
  bool EnableItem(UINT id, bool enable);
  bool ShowItem(UINT id, bool show);
  bool MoveItem(UINT id, const CRect& rect);
  // Shows the items of one item layer (and those on every layer), hides the
  // items of the other layers. A mask starts on layer 1.
  void SetItemLayer(int layer);
  int GetItemLayer() const { return m_nEbene; }
  // Amounts in the German form "1.234,50".
  bool GetBetrag(UINT id, double& value) const;
  bool SetBetrag(UINT id, double value);
  bool SetFarbe(UINT id, std::optional<COLORREF> farbe);
  bool SetRahmen(UINT id, std::optional<COLORREF> rahmen);
  // Combo boxes: the entries in order and the chosen one, whose text is the
  // item's text.
  bool ResetContent(UINT id);
  int AddString(UINT id, const PtString& text);
  int GetCount(UINT id) const;
  PtString GetLBText(UINT id, int index) const;
  int GetCurSel(UINT id) const;
  bool SetCurSel(UINT id, int index);

  // What the state colours of the mask's items mean (drawn under its page);
  // none by default.
  virtual std::vector<Farblegende> GetFarblegende() const { return {}; }
  // Whether the mask only shows its values (a read-only window).
  virtual bool IsNurLesen() const { return false; }

  // Items whose notifications the mask asks for (keys such as Enter 13 or
  // F2 113): the framework passes them to OnItemNotification.
  void SetNotification(UINT id) { m_benachrichtigt.push_back(id); }
  bool HatNotification(UINT id) const;
  // What the user does in an item (a notification code): the mask's answer,
  // 0 for an item it did not ask for.
  int MeldeItem(UINT id, int code) { return HatNotification(id) ? OnItemNotification(id, code) : 0; }
  virtual int OnItemNotification(UINT id, int code) {
    (void)id;
    (void)code;
    return 0;
  }

 protected:
  // The item object of a layout line (before its window is made); masks
  // with items of their own classes override it.
  virtual std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e);
  // A text, tick or amount written to an id the mask does not hold (an
  // emptied text or a removed tick loses nothing and is not reported): it is
  // lost. A mask that knows where its items belong may say so.
  virtual void SchreibzielFehlt(UINT id) { (void)id; }

 protected:
  std::vector<std::unique_ptr<CNItemBase>> m_items;
  // Items by id, as found: a refresh looks items up by id thousands of
  // times.
  mutable std::unordered_map<UINT, CNItemBase*> m_nachId;
  // The id stand (CWnd::IdStand) at which m_nachId held every item: while
  // no window got an id since, an id not in it is on no item. A calculation
  // asks for the items of other pages too, hundreds a page.
  mutable uint64_t m_nachIdGanz = kNieGanz;
  static constexpr uint64_t kNieGanz = ~uint64_t{0};
  PtString m_sLayout, m_sTitel, m_sDefinition;
  int m_nBreite = 0, m_nHoehe = 0;
  int m_nEbene = 1;
  std::string m_sFehler;
  bool m_bFehlerNeu = false;
  std::vector<UINT> m_benachrichtigt;
};

// The static that labels an item of the mask (both visible, neither a cell
// of a table): the one left of it on its line, else the one just above it;
// null when none.
const CNItemBase* Beschriftung(const CNFormBase& maske, const CNItemBase& feld);

// What a document tells the printing: its title and the layouts of its
// pages.
struct CNDocInfo {
  PtString titel;
  std::vector<PtString> seiten;
};

// The framework's document, and the view that shows one mask page at a
// time (its items are children of the view).
class CNDocument : public CDocument {
  DECLARE_DYNAMIC(CNDocument)
 public:
  virtual void GetDocInfo(CNDocInfo& info) { info.titel = GetTitle(); }
  virtual void GetDocPageInfo(PtString& info) { (void)info; }
  // During printing: the page named by NFxGetPrintPageName is set up; 1
  // when the document could show it.
  virtual int PrtSetupPage() { return 0; }
  void SetZusatzInfo(const PtString& info) { m_sZusatzInfo = info; }
  const PtString& GetZusatzInfo() const { return m_sZusatzInfo; }

 private:
  PtString m_sZusatzInfo;
};
// The name of the page being printed ("Seite 1", ...); empty while nothing
// prints.
const PtString& NFxGetPrintPageName();
void NFxSetPrintPageName(const PtString& name);
class CNFormView : public CView, public CNFormBase {
  DECLARE_DYNAMIC(CNFormView)
 public:
  // Shows the page of the layout; false when it is missing or broken.
  bool LoadPage(const PtString& layout) { return LoadLayout(layout, this); }
};

// Amount exchange of the masks: "1.234,50" and "1234,50" read as 1234.5
// (also with a leading "-"); false for any other text. Amounts are written
// with thousands dots and two decimals.
bool TextZuBetrag(const PtString& text, double& value);
PtString BetragZuText(double value);

// Draws a mask as an HTML page: every visible item at its rectangle with its
// text, check state, colour and frame, grids and lists as tables; text that
// does not fit ends with "…" and carries its whole text as title; the
// mask's colour legend under it (see rahmen32/htmlseite.h).
void SchreibeHtml(const CNFormBase& maske, const PtString& titel, std::ostream& out);
