// The HTML page of a mask, read back as HTML: cut texts carry their whole
// text, grids are tables, every text/background pair reaches 4.5:1, the
// legend stands under a mask that has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "instkonf/instkonf.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "support/htmlkontrast.h"
#include "support/testsupport.h"

namespace {

// Every text/background pair of a page reaches 4.5:1.
void PruefeKontraste(const std::string& html) {
  const auto paare = testsupport::HtmlFarbpaare(html);
  EXPECT_FALSE(paare.empty());
  for (const auto& p : paare) EXPECT_GE(p.kontrast, 4.5) << p.text;
}

TEST(HtmlSeite, ContrastIsComputedAndEveryTextColourReachesItOnItsBackground) {
  EXPECT_NEAR(Kontrast(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 1e-9);
  EXPECT_NEAR(Kontrast(RGB(255, 255, 255), RGB(0, 0, 0)), 21.0, 1e-9);
  EXPECT_NEAR(Kontrast(RGB(10, 20, 30), RGB(10, 20, 30)), 1.0, 1e-9);
  // The grey of disabled items once drawn on the cyan state colour.
  EXPECT_LT(Kontrast(RGB(0x80, 0x80, 0x80), RGB(0, 255, 255)), 3.2);
  // The mask's grounds, the state colours of the form window, the grid's
  // rows, and dark colours a module may give.
  const COLORREF gruende[] = {RGB(255, 255, 255), RGB(0xf0, 0xf0, 0xf0), RGB(0xe0, 0xe0, 0xe0), RGB(255, 255, 192),
                              RGB(0, 255, 255),   RGB(255, 125, 125),    RGB(255, 0, 0),        RGB(0xcc, 0xe4, 0xff),
                              RGB(0, 0, 128),     RGB(0x40, 0x40, 0x40), RGB(0x80, 0x80, 0x80), RGB(0, 128, 0)};
  for (COLORREF grund : gruende)
    for (bool gesperrt : {false, true})
      EXPECT_GE(Kontrast(Textfarbe(grund, gesperrt), grund), 4.5) << std::hex << grund << " " << gesperrt;
  // A disabled item stays grey where grey is readable.
  EXPECT_EQ(Textfarbe(RGB(255, 255, 255), true), RGB(0x59, 0x59, 0x59));
  EXPECT_EQ(Textfarbe(RGB(255, 255, 255), false), RGB(0, 0, 0));
}

TEST(HtmlSeite, TextIsCutOnlyWhenItDoesNotFitAndThenEndsWithAnEllipsis) {
  std::string gezeigt;
  EXPECT_FALSE(PasseText("Seite 1", 100, 1, gezeigt));
  const std::string lang = "Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)";
  ASSERT_TRUE(PasseText(lang, 200, 1, gezeigt));
  EXPECT_EQ(gezeigt.substr(gezeigt.size() - 3), "…");
  EXPECT_LE(Textbreite(gezeigt), 200);
  EXPECT_EQ(lang.rfind(gezeigt.substr(0, gezeigt.size() - 3), 0), 0u);
  // Two lines take what one cannot; the words are not broken.
  EXPECT_FALSE(PasseText(lang, Textbreite(lang) * 2 / 3, 2, gezeigt));
  // Three lines of room for a text of five: the third line ends with "…".
  const std::string frage =
      "Bitte geben Sie den Monat an, in dem die Meldung bereitgestellt werden soll. Dies ist i.d.R. der aktuelle "
      "Monat.";
  ASSERT_TRUE(PasseText(frage, 120, 3, gezeigt));
  EXPECT_EQ(std::count(gezeigt.begin(), gezeigt.end(), '\n'), 2);
  EXPECT_EQ(gezeigt.substr(gezeigt.size() - 3), "…");
  for (size_t von = 0, bis = 0; bis != std::string::npos; von = bis + 1) {
    bis = gezeigt.find('\n', von);
    EXPECT_LE(Textbreite(gezeigt.substr(von, bis - von)), 120) << gezeigt;
  }
  // A word longer than the line is broken where the line is full.
  EXPECT_TRUE(PasseText(std::string(60, 'W'), 100, 2, gezeigt));
  // Umlauts count as characters, not as bytes.
  EXPECT_LT(Textbreite("Größe"), Textbreite("GrXXXXXXe"));
}

TEST(HtmlSeite, ACutKeepsTheLongestStartThatFitsWithItsEllipsis) {
  // The start kept, less its blanks at the end, fits with "…"; the next
  // longer start that ends in no blank would not.
  struct Fall {
    const char* name;
    std::string text;
    int breite;
  };
  const Fall faelle[] = {
      {"words", "Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)", 200},
      {"blanks before the cut", "Kurz     und dann sehr viel mehr Text, der nicht mehr passt", 40},
      {"umlauts and an ellipsis", "Größenänderung … überprüfen, äußerst wichtig für Übergänge", 90},
      {"a stray byte", std::string("Ab\xff\xfe") + std::string(50, 'x'), 30},
      {"nothing fits", "Mmmmmm", 10},
      {"a name of 100,000 characters", std::string(100000, 'N'), 150},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string gezeigt;
    ASSERT_TRUE(PasseText(f.text, f.breite, 1, gezeigt));
    ASSERT_GE(gezeigt.size(), 3u);
    EXPECT_EQ(gezeigt.substr(gezeigt.size() - 3), "…");
    const std::string start = gezeigt.substr(0, gezeigt.size() - 3);
    EXPECT_EQ(f.text.rfind(start, 0), 0u);
    EXPECT_TRUE(start.empty() || start.back() != ' ');
    if (!start.empty()) {
      EXPECT_LE(Textbreite(gezeigt), f.breite);
    }
    size_t weiter = start.size();
    while (weiter < f.text.size() && f.text[weiter] == ' ') ++weiter;
    if (weiter < f.text.size()) {
      ++weiter;
      while (weiter < f.text.size() && (static_cast<unsigned char>(f.text[weiter]) & 0xC0) == 0x80) ++weiter;
      EXPECT_GT(Textbreite(f.text.substr(0, weiter) + "…"), f.breite);
    }
  }
  std::string gezeigt;
  ASSERT_TRUE(PasseText("Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)", 200, 1, gezeigt));
  EXPECT_EQ(gezeigt, "Bruttoarbeitsentgelt im Entg…");
}

TEST(HtmlSeite, OneLineCutShowsLineBreaksAsBlanksAndMarkersAndEscapesAreExact) {
  // A line break counts and shows as a blank: the same cut as of the text
  // with blanks, breaks before the cut dropped like blanks.
  for (const char* text : {"Erste Zeile\nzweite Zeile, die nicht mehr passt", "Kurz\n\n\nund dann viel mehr Text",
                           "Ende mit Umbruch\n"}) {
    SCOPED_TRACE(text);
    std::string mitBlanks = text;
    std::replace(mitBlanks.begin(), mitBlanks.end(), '\n', ' ');
    for (int breite : {20, 40, 60, 90, 200}) {
      std::string a, b;
      const bool gekuerzt = PasseText(text, breite, 1, a);
      EXPECT_EQ(gekuerzt, PasseText(mitBlanks, breite, 1, b)) << breite;
      if (gekuerzt) {
        EXPECT_EQ(a, b) << breite;
      }
    }
  }
  struct Fall {
    const char* text;
    const char* ohne;
  };
  const Fall kuerzel[] = {{"&Speichern", "Speichern"}, {"Kaiser & Partner", "Kaiser & Partner"},
                          {"A&&B", "A&B"},           {"&&&x", "&x"},
                          {"Ende&", "Ende&"},        {"&Übernehmen & &1", "Übernehmen & 1"},
                          {"", ""},                  {"ohne Marke", "ohne Marke"}};
  for (const Fall& f : kuerzel) {
    EXPECT_EQ(OhneKuerzel(PtString(f.text)).Utf8(), f.ohne) << f.text;
    EXPECT_EQ(OhneKuerzelUtf8(PtString(f.text)), f.ohne) << f.text;
  }
  std::ostringstream out;
  HtmlEscape(out, "a<b>&\"c\"&amp;");
  HtmlEscape(out, "");
  HtmlEscape(out, "<");
  EXPECT_EQ(out.str(), "a&lt;b&gt;&amp;&quot;c&quot;&amp;amp;&lt;");
}

// A grid of the test: a head, three rows, the second chosen, a sort mark.
class TestGrid : public CNItemBase {
 public:
  bool GetTabelle(CNTabelle& t) const override {
    t = CNTabelle{};
    t.zeilen = {{PtString("Art"), PtString("Meldung")},
                {PtString("Fehler"), PtString("Betriebsnummer <falsch>")},
                {PtString(""), PtString("Personal: 1 Schmidt, Anna")},
                {PtString("Hinweis"), PtString("Vers. Nr.: 12150385S010")}};
    t.markiert = {2};
    t.sortierung = {0, 1};
    t.weitere = m_nWeitere;
    return true;
  }
  long m_nWeitere = 0;
};

// A mask with items made in the test and, optionally, a legend.
class TestMaske : public CNFormBase {
 public:
  explicit TestMaske(bool legende) : m_bLegende(legende) {
    m_nBreite = 400;
    m_nHoehe = 300;
  }
  CNItemBase& Neu(std::unique_ptr<CNItemBase> item, UINT id, ItemArt art, CRect r, const char* text) {
    LayoutEintrag e;
    e.id = id;
    e.art = art;
    e.rect = r;
    e.text = PtString(text);
    item->CreateItem(&m_wnd, e);
    m_items.push_back(std::move(item));
    return *m_items.back();
  }
  std::vector<Farblegende> GetFarblegende() const override {
    if (!m_bLegende) return {};
    return {{RGB(0, 255, 255), std::nullopt, false, PtString("aus der Felddefinition")},
            {std::nullopt, std::nullopt, true, PtString("gesperrt")}};
  }

 private:
  bool m_bLegende;
  CWnd m_wnd;
};

TEST(HtmlSeite, PageShowsGridsAsTablesCutTextWithItsTitleAndTheLegend) {
  TestMaske maske(true);
  maske.Neu(std::make_unique<CNItemBase>(), 1, ItemArt::Static, CRect(10, 10, 110, 28),
            "Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)");
  maske.Neu(std::make_unique<CNItemBase>(), 2, ItemArt::Static, CRect(10, 30, 390, 90),
            "Bitte geben Sie den Monat an, in dem die Meldung bereitgestellt werden soll.");
  maske.Neu(std::make_unique<TestGrid>(), 3, ItemArt::Grid, CRect(10, 100, 390, 200), "");
  CNItemBase& grau = maske.Neu(std::make_unique<CNItemBase>(), 4, ItemArt::Edit, CRect(10, 210, 130, 230), "3.250,00");
  grau.m_farbe = RGB(0, 255, 255);
  grau.EnableWindow(false);
  maske.Neu(std::make_unique<CNItemBase>(), 5, ItemArt::Edit, CRect(140, 210, 260, 230), "kurz");
  std::ostringstream out;
  SchreibeHtml(maske, PtString("Probe"), out);
  const std::string html = out.str();

  // The label cut in one line: "…" and its whole text as title.
  EXPECT_NE(html.find("title=\"Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)\">Brutto"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("…</div>"), std::string::npos);
  // A static of several lines wraps and keeps its whole text.
  EXPECT_NE(html.find("white-space:pre-wrap\">Bitte geben Sie den Monat an, in dem die Meldung bereitgestellt werden "
                      "soll.</div>"),
            std::string::npos)
      << html;
  // A text that fits has no title.
  EXPECT_NE(html.find(">kurz</div>"), std::string::npos);
  EXPECT_EQ(html.find("title=\"kurz\""), std::string::npos);
  // The grid: head with the sort mark, every row, the chosen one marked.
  EXPECT_NE(html.find("<thead><tr><th>Art</th><th>Meldung &#9650;</th></tr></thead>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr><td>Fehler</td><td>Betriebsnummer &lt;falsch&gt;</td></tr>"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"gewaehlt\" aria-selected=\"true\"><td>&#9654; </td><td>Personal: 1 Schmidt, "
                      "Anna</td></tr>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr><td>Hinweis</td><td>Vers. Nr.: 12150385S010</td></tr>"), std::string::npos);
  EXPECT_EQ(html.find("weitere"), std::string::npos);
  // The legend under the mask.
  EXPECT_NE(html.find("</div>\n<h2>Farben der Felder</h2>"), std::string::npos);
  EXPECT_NE(html.find("> aus der Felddefinition</li>"), std::string::npos);
  EXPECT_NE(html.find("> gesperrt</li>"), std::string::npos);
  PruefeKontraste(html);

  // A mask without a legend draws none.
  TestMaske ohne(false);
  ohne.Neu(std::make_unique<CNItemBase>(), 1, ItemArt::Static, CRect(10, 10, 110, 28), "Text");
  std::ostringstream out2;
  SchreibeHtml(ohne, PtString("Ohne"), out2);
  EXPECT_EQ(out2.str().find("legende\">"), std::string::npos);
  PruefeKontraste(out2.str());

  // A grid that shows the rows of its window of a longer list says how
  // many follow.
  TestMaske lang(false);
  auto grid = std::make_unique<TestGrid>();
  grid->m_nWeitere = 150;
  lang.Neu(std::move(grid), 3, ItemArt::Grid, CRect(10, 100, 390, 200), "");
  std::ostringstream out3;
  SchreibeHtml(lang, PtString("Lang"), out3);
  EXPECT_NE(out3.str().find("<tr class=\"weitere\"><td colspan=\"2\">… 150 weitere Zeilen</td></tr>\n</tbody>"),
            std::string::npos)
      << out3.str();
}

// A table with few rows in a high box is drawn as high as its rows; the
// items under the box move up by the room it gives back, and the mask ends
// that much earlier. Beside another item the box keeps its height.
TEST(HtmlSeite, ATableIsAsHighAsItsRowsAndTheItemsBelowMoveUp) {
  TestMaske maske(false);
  maske.Neu(std::make_unique<TestGrid>(), 3, ItemArt::Grid, CRect(10, 10, 390, 250), "");
  maske.Neu(std::make_unique<CNItemBase>(), 4, ItemArt::Edit, CRect(10, 260, 130, 280), "darunter");
  maske.Neu(std::make_unique<CNItemBase>(), 5, ItemArt::Edit, CRect(10, 5, 130, 8), "darüber");
  std::ostringstream out;
  SchreibeHtml(maske, PtString("Kurz"), out);
  const std::string html = out.str();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(html, m, std::regex("id=\"i3\" class=\"grid\" style=\"left:10px;top:10px;width:380px;"
                                                    "height:(\\d+)px")))
      << html;
  const int hoehe = std::stoi(m[1]);
  EXPECT_LT(hoehe, 150);
  EXPECT_GE(hoehe, 4 * kHtmlZeilenhoehe);
  const int raum = 240 - hoehe;
  EXPECT_NE(html.find("id=\"i4\" class=\"edit\" style=\"left:10px;top:" + std::to_string(260 - raum) + "px;"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("id=\"i5\" class=\"edit\" style=\"left:10px;top:5px;"), std::string::npos) << html;
  EXPECT_NE(html.find("<div class=\"maske\" style=\"width:400px;height:" + std::to_string(300 - raum) + "px\">"),
            std::string::npos)
      << html;

  TestMaske daneben(false);
  daneben.Neu(std::make_unique<TestGrid>(), 3, ItemArt::Grid, CRect(10, 10, 200, 250), "");
  daneben.Neu(std::make_unique<CNItemBase>(), 4, ItemArt::Static, CRect(150, 200, 390, 220), "steht im Raum");
  std::ostringstream out2;
  SchreibeHtml(daneben, PtString("Daneben"), out2);
  EXPECT_NE(out2.str().find("left:10px;top:10px;width:190px;height:240px"), std::string::npos) << out2.str();
  EXPECT_NE(out2.str().find("<div class=\"maske\" style=\"width:400px;height:300px\">"), std::string::npos);
}

// A line a little too long for its box is drawn whole in a smaller font,
// without a title; one far too long is still cut and keeps its whole text
// in its title.
TEST(HtmlSeite, ALineALittleTooLongIsDrawnWholeInASmallerFont) {
  TestMaske maske(false);
  maske.Neu(std::make_unique<CNItemBase>(), 1, ItemArt::Static, CRect(10, 10, 120, 26), "Wirtschaftszweig");
  maske.Neu(std::make_unique<CNItemBase>(), 2, ItemArt::Button, CRect(10, 40, 180, 64), "Übertragungsdaten drucken");
  maske.Neu(std::make_unique<CNItemBase>(), 3, ItemArt::Static, CRect(10, 70, 110, 86),
            "Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)");
  std::ostringstream out;
  SchreibeHtml(maske, PtString("Probe"), out);
  const std::string html = out.str();
  EXPECT_NE(html.find(";font-size:11px\">Wirtschaftszweig</div>"), std::string::npos) << html;
  EXPECT_NE(html.find(";font-size:10px\">Übertragungsdaten drucken</div>"), std::string::npos) << html;
  EXPECT_EQ(html.find("title=\"Wirtschaftszweig\""), std::string::npos);
  EXPECT_NE(html.find("title=\"Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)\">Brutto"),
            std::string::npos);
}

// The smallest font holds a line up to the last pixel of its box, measured
// over the whole line (a line break as a blank); one pixel less and the
// line is cut and titled.
TEST(HtmlSeite, TheSmallestFontHoldsALineUpToTheLastPixel) {
  for (const std::string text : {"Wirtschaftszweig", "Wirtschafts\nzweig", "Übertragungsdaten drucken"}) {
    std::string eine = text;
    std::replace(eine.begin(), eine.end(), '\n', ' ');
    const int knapp = (Textbreite(eine) * 10 + 11) / 12;  // the narrowest box of the 10px font
    for (const int breite : {knapp - 1, knapp}) {
      SCOPED_TRACE(text + " in " + std::to_string(breite) + "px");
      TestMaske maske(false);
      maske.Neu(std::make_unique<CNItemBase>(), 1, ItemArt::Static, CRect(10, 10, 10 + breite, 26), text.c_str());
      std::ostringstream out;
      SchreibeMaskeninhalt(maske, out, false);
      EXPECT_EQ(out.str().find(";font-size:10px") != std::string::npos, breite == knapp) << out.str();
      EXPECT_EQ(out.str().find(" title=\"") != std::string::npos, breite < knapp) << out.str();
    }
  }
}

// An edit holds its whole value, as an edit does: a path far too long for
// its box is drawn whole and scrolls within the box (no bar over its one
// line), with the value as title too. A label, a button or a combo box's
// entry too long for its box is still cut with "…".
TEST(HtmlSeite, AnEditHoldsItsWholeValueWhereALabelIsCut) {
  const std::string pfad = "/daten/" + std::string(200, 'x') + "/dfue";
  const std::string rollt = ";overflow-x:auto;text-overflow:clip;scrollbar-width:none\" title=\"" + pfad + "\">" +
                            pfad + "</div>";
  struct Fall {
    ItemArt art;
    bool ganz;
  };
  for (const Fall& fall : {Fall{ItemArt::Edit, true}, Fall{ItemArt::Number, true}, Fall{ItemArt::Date, true},
                           Fall{ItemArt::Amount, true}, Fall{ItemArt::Static, false}, Fall{ItemArt::Button, false},
                           Fall{ItemArt::Combo, false}}) {
    SCOPED_TRACE(ItemArtText(fall.art));
    TestMaske maske(false);
    maske.Neu(std::make_unique<CNItemBase>(), 12912, fall.art, CRect(140, 10, 640, 30), pfad.c_str());
    std::ostringstream out;
    SchreibeMaskeninhalt(maske, out, false);
    const std::string html = out.str();
    EXPECT_EQ(html.find(rollt) != std::string::npos, fall.ganz) << html;
    EXPECT_EQ(html.find("…</div>") != std::string::npos, !fall.ganz) << html;
    EXPECT_NE(html.find(" title=\"" + pfad + "\""), std::string::npos) << html;
  }
  // A value that fits is drawn as it is, without scrolling or title.
  TestMaske kurz(false);
  kurz.Neu(std::make_unique<CNItemBase>(), 12912, ItemArt::Edit, CRect(140, 10, 640, 30), "dfue");
  std::ostringstream out;
  SchreibeMaskeninhalt(kurz, out, false);
  EXPECT_NE(out.str().find(";color:#000000\">dfue</div>"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("overflow-x"), std::string::npos);
}

// A sheet on a drawn page shows the tabs of its pages, the active one
// marked, and the active page's items in the sheet's box, which grows with
// the page; the page not shown is not drawn. A working form leaves the box
// to its window, which shows the active page itself.
TEST(HtmlSeite, ADrawnSheetShowsItsTabsAndItsActivePageInItsBox) {
  testsupport::TempDir dir;
  const std::string vorher = InstKonfGetDataFolder();
  testsupport::WriteFile(dir.Path() / "res" / "OFFEN.RRC", "maske|offen|380,100\n601|static|10,10,200,18|0|Liste offen||\n");
  testsupport::WriteFile(dir.Path() / "res" / "ZU.RRC", "maske|zu|380,100\n602|static|10,10,200,18|0|Liste zu||\n");
  InstKonfSetDataFolder(dir.Path().string() + "/");
  {
    TestMaske maske(false);
    auto& blatt = static_cast<CNPropertySheet&>(
        maske.Neu(std::make_unique<CNPropertySheet>(), 500, ItemArt::Static, CRect(10, 40, 410, 240), ""));
    for (const char* layout : {"OFFEN.RRC", "ZU.RRC"}) {
      auto seite = std::make_unique<CNScrollPropertyPage>(PtString(layout), nullptr);
      seite->SetCaption(PtString(layout[0] == 'O' ? "&offen" : "&abgeschlossen"));
      blatt.AddPage(std::move(seite));
    }
    ASSERT_TRUE(blatt.SetActivePage(1));
    std::ostringstream out;
    SchreibeHtml(maske, PtString("Aufträge"), out);
    const std::string html = out.str();
    EXPECT_NE(html.find("<div id=\"i500\" class=\"blatt\" style=\"left:10px;top:40px;width:400px;min-height:200px\">\n"
                        "<div class=\"reiter\" role=\"tablist\"><span role=\"tab\" aria-selected=\"false\">offen</span>"
                        "<span role=\"tab\" aria-selected=\"true\">abgeschlossen</span></div>\n"
                        "<div class=\"maskenrolle\"><div class=\"maske\" style=\"width:380px;height:100px\">\n"
                        "<div id=\"i602\" class=\"static\""),
              std::string::npos)
        << html;
    EXPECT_NE(html.find(">Liste zu</div>"), std::string::npos);
    EXPECT_EQ(html.find("Liste offen"), std::string::npos);
    PruefeKontraste(html);
    std::ostringstream bedienbar;
    SchreibeMaskeninhalt(maske, bedienbar, true);
    EXPECT_EQ(bedienbar.str().find("Liste zu"), std::string::npos) << bedienbar.str();
    EXPECT_EQ(bedienbar.str().find("class=\"blatt\""), std::string::npos);
    blatt.EntfernePages();
  }
  InstKonfSetDataFolder(vorher);
}

// A mask read from a layout file, its own window.
class Layoutmaske : public CWnd, public CNFormBase {};

// A layout's table of inputs in a working form: an input cannot wrap, so
// each column is as wide as its widest value and the box scrolls sideways
// (with room for the bar); drawn only, its cells wrap and keep the box's
// columns.
TEST(HtmlSeite, ATablesInputColumnsAreAsWideAsTheirValuesInAWorkingForm) {
  testsupport::TempDir dir;
  const std::string vorher = InstKonfGetDataFolder();
  testsupport::WriteFile(dir.Path() / "res" / "TABELLE.RRC",
                         "maske|Tabelle|400,200\n5|table|10,10,200,120|0|Nr;ID|1,2;3,4|"
                         "edit;edit\n");
  InstKonfSetDataFolder(dir.Path().string() + "/");
  {
    Layoutmaske maske;
    ASSERT_TRUE(maske.LoadLayout(PtString("TABELLE.RRC"), &maske)) << maske.GetLayoutFehler();
    const std::string lang = "Kaiser Beteiligungs- und Verwaltungsgesellschaft mbH";
    ASSERT_TRUE(maske.SetItemText(1, PtString("1")));
    ASSERT_TRUE(maske.SetItemText(3, PtString("2")));
    ASSERT_TRUE(maske.SetItemText(4, PtString("Lorenz")));
    // The box's height, drawn as a working form.
    const auto hoehe = [&maske] {
      std::ostringstream out;
      SchreibeMaskeninhalt(maske, out, true);
      std::smatch m;
      const std::string html = out.str();
      return std::regex_search(html, m,
                               std::regex("id=\"i5\" class=\"table\" style=\"left:10px;top:10px;width:200px;"
                                          "height:(\\d+)px"))
                 ? std::stoi(m[1])
                 : -1;
    };
    ASSERT_TRUE(maske.SetItemText(2, PtString("Kaiser")));
    const int passt = hoehe();
    ASSERT_GT(passt, 0);
    ASSERT_TRUE(maske.SetItemText(2, PtString(lang)));
    std::ostringstream out;
    SchreibeMaskeninhalt(maske, out, true);
    const std::string html = out.str();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(html, m,
                                  std::regex("<colgroup><col style=\"width:(\\d+)px\"><col style=\"width:(\\d+)px\">"
                                             "</colgroup>")))
        << html;
    EXPECT_GE(std::stoi(m[1]), 3 * kHtmlZeilenhoehe);
    EXPECT_GE(std::stoi(m[2]), Textbreite(lang) + 6);  // the input's border and padding
    EXPECT_GT(std::stoi(m[1]) + std::stoi(m[2]), 200);
    // The box holds the rows and the sideways bar under them (the heads
    // are one line either way).
    EXPECT_GE(hoehe(), passt + 15) << html;
    // The cells' inputs in the page's font, in which they were measured.
    EXPECT_NE(std::string(HtmlMaskenStil()).find(".tabelle td>input,.tabelle td>select{font:12px sans-serif}"),
              std::string::npos);

    std::ostringstream gezeichnet;
    SchreibeMaskeninhalt(maske, gezeichnet, false);
    EXPECT_EQ(gezeichnet.str().find("<colgroup>"), std::string::npos) << gezeichnet.str();
    EXPECT_NE(gezeichnet.str().find(">" + lang + "</div>"), std::string::npos) << gezeichnet.str();
  }
  InstKonfSetDataFolder(vorher);
}

}  // namespace
