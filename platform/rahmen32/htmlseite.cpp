// The HTML page of a mask: every visible item at its place, one drawing
// function per kind of item (text items, tables, drawn sheets, the legend).
#include "rahmen32/htmlseite.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <utility>
#include <vector>

#include "objdb/codepage.h"
#include "rahmen32/propertysheet.h"

namespace {

constexpr COLORREF kSchwarz = RGB(0, 0, 0);
constexpr COLORREF kWeiss = RGB(255, 255, 255);
constexpr COLORREF kGrau = RGB(0x59, 0x59, 0x59);  // disabled text: 7:1 on white
constexpr COLORREF kMaske = RGB(0xf0, 0xf0, 0xf0);
constexpr COLORREF kKnopf = RGB(0xe0, 0xe0, 0xe0);
constexpr double kMindestKontrast = 4.5;
// The smallest font a line is drawn in to show it whole, in px.
constexpr long long kKleinsteSchrift = 10;

}  // namespace

void HtmlEscape(std::ostream& out, std::string_view text) {
  // The runs between the characters to escape go out whole, straight into
  // the stream's buffer behind one guard of the stream: a long text costs
  // a pass and a copy, not a write per character. The four characters lie
  // at or below '>', letters and the bytes of other characters above.
  const std::ostream::sentry wache(out);
  if (!wache) return;
  std::streambuf* puffer = out.rdbuf();
  bool ganz = true;
  auto schreibe = [&](const char* p, size_t n) {
    if (n > 0 && puffer->sputn(p, static_cast<std::streamsize>(n)) != static_cast<std::streamsize>(n)) ganz = false;
  };
  size_t von = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) > '>') continue;
    std::string_view ersatz;
    switch (text[i]) {
      case '<': ersatz = "&lt;"; break;
      case '>': ersatz = "&gt;"; break;
      case '&': ersatz = "&amp;"; break;
      case '"': ersatz = "&quot;"; break;
      default: continue;
    }
    schreibe(text.data() + von, i - von);
    schreibe(ersatz.data(), ersatz.size());
    von = i + 1;
  }
  schreibe(text.data() + von, text.size() - von);
  if (!ganz) out.setstate(std::ios::badbit);
}

namespace {

// The caption's parts without its key marker, in order, handed to
// `nimm`: "&&" is one ampersand, "&" before a letter or digit marks the
// key; any other "&" (as in "Kaiser & Partner") is the text's own. Walked
// on the stored bytes (a byte a character), without a conversion.
template <typename Nimm>
void KuerzelfreieTeile(const std::string& t, Nimm&& nimm) {
  size_t von = 0;  // what is not yet taken over
  for (size_t i = t.find('&'); i != std::string::npos && i + 1 < t.size(); i = t.find('&', von)) {
    const auto n = static_cast<unsigned char>(t[i + 1]);
    const bool kuerzel = n == '&' || std::isalnum(n) || n >= 0x80;
    nimm(std::string_view(t).substr(von, i - von + (kuerzel ? 0 : 1)));
    if (kuerzel) nimm(std::string_view(t).substr(i + 1, 1));
    von = i + (kuerzel ? 2 : 1);
  }
  nimm(std::string_view(t).substr(von));
}

}  // namespace

PtString OhneKuerzel(const PtString& text) {
  const std::string& t = text.Bytes();
  if (t.find('&') == std::string::npos) return text;
  PtString ohne;
  ohne.Bytes().reserve(t.size());
  KuerzelfreieTeile(t, [&](std::string_view teil) { ohne.Bytes().append(teil); });
  return ohne;
}

std::string OhneKuerzelUtf8(const PtString& text) {
  // Converted part by part as the marker is dropped: one pass over a long
  // caption, no copy of it in between.
  const std::string& t = text.Bytes();
  if (t.find('&') == std::string::npos) return text.Utf8();
  std::string out;
  out.reserve(t.size() + t.size() / 8);
  KuerzelfreieTeile(t, [&](std::string_view teil) { objdb::Cp1252ToUtf8Anhaengen(teil, out); });
  return out;
}

std::string HtmlFarbe(COLORREF c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return buf;
}

namespace {

double Leuchtdichte(COLORREF c) {
  auto kanal = [](unsigned v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * kanal(c & 0xFF) + 0.7152 * kanal((c >> 8) & 0xFF) + 0.0722 * kanal((c >> 16) & 0xFF);
}

// The bytes of the UTF-8 code point at i (a stray byte counts alone).
size_t ZeichenLaenge(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  return std::min(n, text.size() - i);
}

// Width of one byte's character in hundredths of the font size, looked up:
// a long text is measured a character at a time.
struct EinzelBreiten {
  unsigned char breite[256];
  constexpr EinzelBreiten() : breite() {
    for (int c = 0; c < 256; ++c) breite[c] = 64;
    for (int c = 'A'; c <= 'Z'; ++c) breite[c] = 76;
    for (int c = '0'; c <= '9'; ++c) breite[c] = 66;
    for (char c : std::string_view("mwMW%@")) breite[static_cast<unsigned char>(c)] = 100;
    for (char c : std::string_view("frt()[]/-")) breite[static_cast<unsigned char>(c)] = 44;
    breite[static_cast<unsigned char>(' ')] = 34;
    for (char c : std::string_view("ijlI.,:;'|!")) breite[static_cast<unsigned char>(c)] = 32;
  }
};
constexpr EinzelBreiten kEinzelBreiten;

// Width of one character in hundredths of the font size.
int Zeichenbreite(std::string_view z) {
  if (z.size() == 1) return kEinzelBreiten.breite[static_cast<unsigned char>(z[0])];
  if (z == "ä" || z == "ö" || z == "ü" || z == "ß") return 64;
  if (z == "…") return 100;
  return 78;
}

// Pixels of a width in hundredths of the page's font size (12px), rounded
// up.
long long Pixel(long long hundertstel) { return (hundertstel * 12 + 99) / 100; }

// The width of a character of a line; a line break, shown as a blank,
// counts as one.
int Zeilenzeichenbreite(std::string_view z) { return Zeichenbreite(z == "\n" ? std::string_view(" ") : z); }

// The longest start of the line that, without the blanks at its end, fits
// the width with "…" after it. The widths are summed once, up to where the
// sum passes the width: a long text costs one walk over what fits.
std::string MitAuslassung(std::string_view zeile, int breite) {
  const int auslassung = Zeichenbreite("…");
  long long summe = 0;
  size_t passt = 0;  // bytes of the longest start that fits
  while (passt < zeile.size()) {
    const size_t n = ZeichenLaenge(zeile, passt);
    summe += Zeilenzeichenbreite(zeile.substr(passt, n));
    if (Pixel(summe + auslassung) > breite) break;
    passt += n;
  }
  while (passt > 0 && (zeile[passt - 1] == ' ' || zeile[passt - 1] == '\n')) --passt;
  return std::string(zeile.substr(0, passt)) + "…";
}

// The line's width in px (a line break as a blank), summed only up to where
// it passes `bis`: a long line costs a walk over what fits, and any answer
// above `bis` says only that it does not.
long long ZeilenbreiteBis(std::string_view zeile, long long bis) {
  long long summe = 0;
  for (size_t i = 0; i < zeile.size();) {
    const size_t n = ZeichenLaenge(zeile, i);
    summe += Zeilenzeichenbreite(zeile.substr(i, n));
    if (Pixel(summe) > bis) break;
    i += n;
  }
  return Pixel(summe);
}

// Whether the line is wider than the width.
bool BreiterAls(std::string_view zeile, int breite) { return ZeilenbreiteBis(zeile, breite) > breite; }

// Breaks a paragraph into lines of the width (a word too long for a line
// is broken where the line is full), up to the first line beyond `bis`:
// what follows would be cut anyway.
void Umbruch(std::string_view absatz, int breite, size_t bis, std::vector<std::string>& zeilen) {
  std::string zeile;
  size_t i = 0;
  while (i <= absatz.size() && zeilen.size() <= bis) {
    const size_t ende = std::min(absatz.find(' ', i), absatz.size());
    std::string wort(absatz.substr(i, ende - i));
    i = ende + 1;
    const std::string probe = zeile.empty() ? wort : zeile + " " + wort;
    if (Textbreite(probe) <= breite) {
      zeile = probe;
      continue;
    }
    if (!zeile.empty()) zeilen.push_back(zeile);
    zeile.clear();
    for (size_t k = 0; k < wort.size() && zeilen.size() <= bis;) {
      const std::string_view z = std::string_view(wort).substr(k, ZeichenLaenge(wort, k));
      k += z.size();
      if (!zeile.empty() && Textbreite(zeile + std::string(z)) > breite) {
        zeilen.push_back(zeile);
        zeile.clear();
      }
      zeile += z;
    }
  }
  if (zeilen.size() <= bis) zeilen.push_back(zeile);
}

}  // namespace

bool IstEingabe(ItemArt art) {
  return art == ItemArt::Edit || art == ItemArt::Number || art == ItemArt::Amount || art == ItemArt::Date ||
         art == ItemArt::AmountNull || art == ItemArt::Combo || art == ItemArt::Password;
}

COLORREF Grundfarbe(const CNItemBase& item) {
  if (item.m_farbe) return *item.m_farbe;
  if (IstEingabe(item.m_art) || item.m_art == ItemArt::Grid || item.m_art == ItemArt::Table) return kWeiss;
  if (item.m_art == ItemArt::Button) return kKnopf;
  return kMaske;
}

namespace {

// The element of an item with its place: at its rectangle on the mask
// moved up by dy (the room that tables above it gave back), a table's box
// as high as it is drawn; or filling the cell of a layout's table it
// belongs to.
void Lage(std::ostream& out, const CNItemBase& item, const char* element = "div", int dy = 0, int hoehe = -1) {
  const CRect r = item.GetWindowRect();
  out << "<" << element << " id=\"i" << item.GetDlgCtrlID() << "\" class=\"" << ItemArtText(item.m_art)
      << (item.IsWindowEnabled() ? "" : " aus") << "\" style=\"";
  if (item.m_nTabelle != 0)
    out << "width:100%";
  else
    out << "left:" << r.left << "px;top:" << r.top - dy << "px;width:" << r.Width()
        << "px;height:" << (hoehe < 0 ? r.Height() : hoehe) << "px";
}

void Farben(std::ostream& out, COLORREF hintergrund, bool gesperrt) {
  out << ";background:" << HtmlFarbe(hintergrund) << ";color:" << HtmlFarbe(Textfarbe(hintergrund, gesperrt));
}

// What an item shows: a caption (static, button, check box, radio button)
// without the key marker of its menu letter; a value as it is.
std::string Gezeigt(const CNItemBase& item) {
  const bool beschriftung = item.m_art == ItemArt::Static || item.m_art == ItemArt::Button ||
                            item.m_art == ItemArt::Check || item.m_art == ItemArt::Radio;
  return beschriftung ? OhneKuerzelUtf8(AnzeigeText(item)) : AnzeigeText(item).Utf8();
}

// The name a screen reader gives an input (its label on the mask).
void Bezeichnung(std::ostream& out, const std::string& name) {
  if (name.empty()) return;
  out << " aria-label=\"";
  HtmlEscape(out, name);
  out << "\"";
}

// A text item: edits, statics, buttons, checks, radios, combos. Statics of
// more than one line wrap; a line a little too long for its box is drawn
// whole in a smaller font; what still does not fit is cut with "…" and
// carries its whole text as title. An edit holds its whole value, as an
// edit does: one too long for its box scrolls within it (read, selected and
// copied whole), with its value as title too; an edit of several lines
// shows its whole text in lines.
void SchreibeTextfeld(std::ostream& out, const CNItemBase& item, int dy = 0) {
  const CRect r = item.GetWindowRect();
  const bool gesperrt = !item.IsWindowEnabled();
  // The mark of a check box or radio button: its width, and its entity.
  std::string zeichen, entitaet;
  if (item.m_art == ItemArt::Check) {
    zeichen = item.m_nCheck ? "☑ " : "☐ ";
    entitaet = item.m_nCheck ? "&#9745; " : "&#9744; ";
  }
  if (item.m_art == ItemArt::Radio) {
    zeichen = item.m_nCheck ? "◉ " : "○ ";
    entitaet = item.m_nCheck ? "&#9673; " : "&#9675; ";
  }
  const std::string text = Gezeigt(item);
  const bool feldInZeilen = IstMehrzeiligesFeld(item);
  // The inner box: the frame, and the border and padding of the kind.
  int rand = item.m_rahmen ? 2 : 0;
  int innen = r.Width() - 2 * rand;
  if (IstEingabe(item.m_art)) innen -= item.m_rahmen ? 4 : 6;
  if (item.m_art == ItemArt::Button) innen -= item.m_rahmen ? 4 : 6;
  innen -= Textbreite(zeichen);
  const int hoehe = r.Height() - 2 * (item.m_rahmen ? 2 : 1);
  const bool mehrzeilig =
      item.m_art == ItemArt::Static && (r.Height() >= 2 * kHtmlZeilenhoehe || text.find('\n') != std::string::npos);
  const int zeilen = mehrzeilig ? std::max(1, hoehe / kHtmlZeilenhoehe) : 1;
  std::string gezeigt;
  bool gekuerzt = !feldInZeilen && PasseText(text, std::max(innen, 1), zeilen, gezeigt);
  // The font that draws one line whole in the box: its size in px (the
  // widths are measured at 12px), 0 for the page's own.
  int schrift = 0;
  if (gekuerzt && zeilen == 1 && innen > 0) {
    // Measured only as far as the smallest font could still hold it: a
    // longer text is cut whatever its length.
    const long long noetig = std::max(1LL, ZeilenbreiteBis(text, innen * 12LL / kKleinsteSchrift));
    if (const long long px = innen * 12LL / noetig; px >= kKleinsteSchrift) {
      schrift = static_cast<int>(px);
      gekuerzt = false;
    }
  }
  const bool rollt = gekuerzt && IstEingabe(item.m_art) && item.m_art != ItemArt::Combo;
  if (!gekuerzt || rollt) gezeigt = text;

  Lage(out, item, "div", dy);
  Farben(out, Grundfarbe(item), gesperrt);
  if (item.m_rahmen) out << ";border:2px solid " << HtmlFarbe(*item.m_rahmen);
  if (schrift > 0) out << ";font-size:" << schrift << "px";
  if (mehrzeilig) out << ";white-space:pre-wrap";
  if (feldInZeilen) out << ";white-space:pre-wrap;overflow-y:auto";
  // No bar: the box is one line high, and a bar would hide that line.
  if (rollt) out << ";overflow-x:auto;text-overflow:clip;scrollbar-width:none";
  out << "\"";
  if (gekuerzt) {
    out << " title=\"";
    HtmlEscape(out, text);
    out << "\"";
  }
  out << ">" << entitaet;
  HtmlEscape(out, gezeigt);
  out << "</div>\n";
}

bool SchreibeBedienfeld(std::ostream& out, const CNItemBase& item, bool nurLesen, int dy = 0,
                        const std::string& name = std::string());

// A cell that is an item of the mask: what a person changes in a working
// form, else its text in its state colours.
void SchreibeZellfeld(std::ostream& out, const CNItemBase& item, bool bedienbar, bool nurLesen,
                      const std::string& name) {
  if (bedienbar && SchreibeBedienfeld(out, item, nurLesen, 0, name)) return;
  Lage(out, item);
  Farben(out, Grundfarbe(item), !item.IsWindowEnabled());
  if (item.m_rahmen) out << ";border:2px solid " << HtmlFarbe(*item.m_rahmen);
  out << "\">";
  if (item.m_art == ItemArt::Check || item.m_art == ItemArt::Radio)
    out << (item.m_nCheck ? "&#9745; ja" : "&#9744;");
  else
    HtmlEscape(out, AnzeigeText(item).Utf8());
  out << "</div>";
}

bool HatKopf(const CNTabelle& t) {
  return !t.zeilen.empty() &&
         std::any_of(t.zeilen[0].begin(), t.zeilen[0].end(), [](const PtString& k) { return !k.IsEmpty(); });
}

// A sideways scroll bar's height, generously.
constexpr int kRollbalken = 18;

// The height a table's rows take in the browser, generously: a row of
// texts as many lines as its longest text wraps into in its column, a row
// of items the height of an item; the count rows one line.
int Tabellenhoehe(const CNTabelle& t, int breite) {
  const size_t spalten = t.zeilen.empty() ? 1 : std::max<size_t>(1, t.zeilen[0].size());
  auto spaltenbreite = [&](size_t s) {
    const int b = s < t.breiten.size() ? t.breiten[s] : breite / static_cast<int>(spalten);
    return std::max(b - 8, 1);
  };
  auto textzeile = [&](const std::vector<PtString>& zeile) {
    int zeilen = 1;
    for (size_t s = 0; s < zeile.size(); ++s)
      zeilen = std::max(zeilen, (Textbreite(zeile[s].Utf8()) + 20) / spaltenbreite(s) + 1);
    return zeilen * kHtmlZeilenhoehe + 4;
  };
  int hoehe = 4 + (HatKopf(t) ? textzeile(t.zeilen[0]) : 0);
  for (size_t r = 1; r < t.zeilen.size(); ++r)
    hoehe += r < t.felder.size() && !t.felder[r].empty() ? 24 : textzeile(t.zeilen[r]);
  hoehe += ((t.erste > 0 || t.weitere > 0) + (t.leer > 0)) * (kHtmlZeilenhoehe + 4);
  // A layout's table whose columns are wider than its box scrolls sideways:
  // room for the bar, so that no row hides under it.
  if (!t.felder.empty() && std::accumulate(t.breiten.begin(), t.breiten.end(), 0) > breite) hoehe += kRollbalken;
  return hoehe;
}

// The columns of a layout's table whose cells are inputs: an input cannot
// wrap, so each column is as wide as its widest value (with the input's
// border and padding) and at least as the longest word of its head; none
// set when no cell is an input. Where the columns need more than the box,
// the box scrolls sideways.
void Eingabespalten(CNTabelle& t) {
  if (!t.breiten.empty() || t.zeilen.empty() || t.felder.size() < 2) return;
  const std::vector<PtString>& koepfe = t.zeilen[0];
  std::vector<int> breiten(koepfe.size(), 0);
  bool eingaben = false;
  for (size_t r = 1; r < t.felder.size(); ++r)
    for (size_t s = 0; s < std::min(breiten.size(), t.felder[r].size()); ++s) {
      const CNItemBase* feld = t.felder[r][s];
      if (!feld || !IstEingabe(feld->m_art) || feld->m_art == ItemArt::Combo) continue;
      eingaben = true;
      breiten[s] = std::max(breiten[s], Textbreite(feld->GetWindowText().Utf8()) + 8);
    }
  if (!eingaben) return;
  for (size_t s = 0; s < breiten.size(); ++s) {
    const std::string kopf = koepfe[s].Utf8();
    for (size_t i = 0; i <= kopf.size();) {
      const size_t ende = std::min(kopf.find(' ', i), kopf.size());
      breiten[s] = std::max(breiten[s], Textbreite(kopf.substr(i, ende - i)) + 8);
      i = ende + 1;
    }
    breiten[s] = std::max(breiten[s], 3 * kHtmlZeilenhoehe);
  }
  t.breiten = std::move(breiten);
}

// The opening tag of a cell aligned as its column says.
void Zelle(std::ostream& out, const char* tag, const std::vector<int>& ausrichtung, size_t spalte) {
  const int a = spalte < ausrichtung.size() ? ausrichtung[spalte] : 0;
  out << "<" << tag << (a == 1 ? " style=\"text-align:center\">" : a == 2 ? " style=\"text-align:right\">" : ">");
}

// A grid or list: its table with the head row, the rows and the chosen
// rows marked, the sort marks in the head; the item scrolls when the rows
// need more room. A layout's table draws its cells as the items they are
// and its empty rows at the end as their count.

void SchreibeTabelle(std::ostream& out, const CNItemBase& item, const CNTabelle& t, bool bedienbar, bool nurLesen,
                     int dy = 0, int hoehe = -1) {
  const bool waehlbar = bedienbar && item.IsWindowEnabled() && t.felder.empty();
  Lage(out, item, "div", dy, hoehe);
  Farben(out, Grundfarbe(item), !item.IsWindowEnabled());
  out << "\">\n<table class=\"tabelle\">\n";
  if (!t.breiten.empty()) {
    out << "<colgroup>";
    for (int b : t.breiten) out << "<col style=\"width:" << b << "px\">";
    out << "</colgroup>\n";
  }
  const bool kopf = HatKopf(t);
  if (kopf) {
    // A table that sorts by its heads has them as buttons "kopf=<id>:<column>"
    // with the sort state told as well as shown.
    const bool sortierbar = waehlbar && t.kopfspalten.size() == t.zeilen[0].size();
    out << "<thead><tr>";
    for (size_t s = 0; s < t.zeilen[0].size(); ++s) {
      const int richtung = s < t.sortierung.size() ? t.sortierung[s] : 0;
      if (!sortierbar) {
        Zelle(out, "th", t.kopfAusrichtung, s);
      } else {
        out << "<th aria-sort=\"" << (richtung > 0 ? "ascending" : richtung < 0 ? "descending" : "none")
            << "\"><button class=\"kopf\" name=\"kopf\" value=\"" << item.GetDlgCtrlID() << ":" << t.kopfspalten[s]
            << "\" title=\"" << (richtung > 0 ? "absteigend sortieren" : "aufsteigend sortieren") << "\">";
      }
      HtmlEscape(out, t.zeilen[0][s].Utf8());
      if (richtung != 0) out << (richtung > 0 ? " &#9650;" : " &#9660;");
      out << (sortierbar ? "</button></th>" : "</th>");
    }
    out << "</tr></thead>\n";
  }
  out << "<tbody>\n";
  for (size_t r = 1; r < t.zeilen.size(); ++r) {
    const bool gewaehlt = std::find(t.markiert.begin(), t.markiert.end(), static_cast<long>(r)) != t.markiert.end();
    out << (gewaehlt                     ? "<tr class=\"gewaehlt\" aria-selected=\"true\">"
            : t.zebra && r % 2 == 0 ? "<tr class=\"zebra\">"
                                         : "<tr>");
    for (size_t s = 0; s < t.zeilen[r].size(); ++s) {
      Zelle(out, "td", t.ausrichtung, s);
      if (r < t.felder.size() && s < t.felder[r].size() && t.felder[r][s]) {
        // A cell's input is named by its column's head.
        SchreibeZellfeld(out, *t.felder[r][s], bedienbar, nurLesen,
                         kopf && s < t.zeilen[0].size() ? OhneKuerzelUtf8(t.zeilen[0][s]) : std::string());
        out << "</td>";
        continue;
      }
      if (gewaehlt && s == 0) out << "&#9654; ";
      if (waehlbar && s == 0) {
        // The row's choice: a click on its first cell; "+" adds it to the
        // rows chosen where the grid keeps several.
        out << "<button class=\"zeile\" name=\"zeile\" value=\"" << item.GetDlgCtrlID() << ":" << r << "\">";
        HtmlEscape(out, t.zeilen[r][s].IsEmpty() ? std::string("…") : t.zeilen[r][s].Utf8());
        out << "</button>";
        if (item.IsMehrfachwahl())
          out << " <button class=\"zeile\" name=\"zusatz\" value=\"" << item.GetDlgCtrlID() << ":" << r
              << "\" title=\"zur Auswahl hinzufügen\">+</button>";
        out << "</td>";
        continue;
      }
      HtmlEscape(out, t.zeilen[r][s].Utf8());
      out << "</td>";
    }
    out << "</tr>\n";
  }
  if (waehlbar && (t.erste > 0 || t.weitere > 0)) {
    // The window of a long list: where it stands, and the person pages by
    // "blaettern=<id>:<rows before the page>" (the item finds the page).
    const size_t spalten = t.zeilen.empty() ? 1 : std::max<size_t>(1, t.zeilen[0].size());
    const long gezeigt = t.zeilen.empty() ? 0 : static_cast<long>(t.zeilen.size()) - 1;
    const long alle = t.erste + gezeigt + t.weitere;
    out << "<tr class=\"weitere\"><td colspan=\"" << spalten << "\">Zeilen " << t.erste + 1 << "–"
        << t.erste + gezeigt << " von " << alle;
    const auto knopf = [&](long erste, const char* text, const char* titel) {
      out << " <button class=\"blaettern\" name=\"blaettern\" value=\"" << item.GetDlgCtrlID() << ":" << erste
          << "\" title=\"" << titel << "\">" << text << "</button>";
    };
    if (t.erste > 0) {
      knopf(0, "&laquo;", "erste Seite");
      knopf(t.erste - 1, "&lsaquo; zurück", "vorige Seite");
    }
    if (t.weitere > 0) {
      knopf(t.erste + gezeigt, "weiter &rsaquo;", "nächste Seite");
      knopf(alle - 1, "&raquo;", "letzte Seite");
    }
    out << "</td></tr>\n";
  } else if (t.weitere > 0) {
    const size_t spalten = t.zeilen.empty() ? 1 : std::max<size_t>(1, t.zeilen[0].size());
    out << "<tr class=\"weitere\"><td colspan=\"" << spalten << "\">… " << t.weitere
        << (t.weitere == 1 ? " weitere Zeile" : " weitere Zeilen") << "</td></tr>\n";
  }
  if (t.leer > 0) {
    const size_t spalten = t.zeilen.empty() ? 1 : std::max<size_t>(1, t.zeilen[0].size());
    out << "<tr class=\"weitere\"><td colspan=\"" << spalten << "\">… " << t.leer
        << (t.leer == 1 ? " leere Zeile" : " leere Zeilen") << "</td></tr>\n";
  }
  out << "</tbody>\n</table>\n</div>\n";
}

// An item of the working form a person changes: edits are inputs, combo
// boxes selects, check boxes and radio buttons inputs in a label, buttons
// submit their command. A disabled item cannot be changed, nor any item of
// a read-only mask; a change is sent when the item is left.
bool SchreibeBedienfeld(std::ostream& out, const CNItemBase& item, bool nurLesen, int dy, const std::string& name) {
  const bool aus = !item.IsWindowEnabled();
  const UINT id = item.GetDlgCtrlID();
  const char* wechsel = kHtmlWechsel;
  auto stil = [&](const char* element) {
    Lage(out, item, element, dy);
    Farben(out, Grundfarbe(item), aus);
    if (item.m_rahmen) out << ";border:2px solid " << HtmlFarbe(*item.m_rahmen);
    out << "\"";
  };
  switch (item.m_art) {
    case ItemArt::Edit:
    case ItemArt::Number:
    case ItemArt::Amount:
    case ItemArt::AmountNull:
    case ItemArt::Date:
      if (IstMehrzeiligesFeld(item)) {
        // Lines in a text area; a disabled one is only read, and still
        // scrolls through its whole text.
        stil("textarea");
        out << " name=\"f" << id << "\"";
        Bezeichnung(out, name);
        out << (aus ? " readonly aria-disabled=\"true\"" : nurLesen ? " readonly" : wechsel) << ">";
        HtmlEscape(out, item.GetWindowText().Utf8());
        out << "</textarea>\n";
        return true;
      }
      stil("input");
      out << " name=\"f" << id << "\" value=\"";
      HtmlEscape(out, item.GetWindowText().Utf8());
      out << "\"";
      // A value wider than its input is read whole in its title too.
      if (Textbreite(item.GetWindowText().Utf8()) > item.GetWindowRect().Width() - 8) {
        out << " title=\"";
        HtmlEscape(out, item.GetWindowText().Utf8());
        out << "\"";
      }
      Bezeichnung(out, name);
      out << (aus ? " disabled" : nurLesen ? " readonly" : wechsel) << ">\n";
      return true;
    case ItemArt::Password:
      // The secret never goes to the browser: the input starts empty, and
      // an empty one sent back leaves the item as it is.
      stil("input");
      out << " type=\"password\" name=\"f" << id << "\" value=\"\" autocomplete=\"off\"";
      Bezeichnung(out, name);
      if (!item.GetWindowText().IsEmpty()) out << " placeholder=\"(gespeichert)\"";
      out << (aus ? " disabled" : nurLesen ? " readonly" : wechsel) << ">\n";
      return true;
    case ItemArt::Combo:
      stil("select");
      out << " name=\"s" << id << "\"";
      Bezeichnung(out, name);
      out << (aus || nurLesen ? " disabled" : wechsel) << ">";
      if (item.m_nAuswahl < 0) out << "<option value=\"-1\" selected></option>";
      for (size_t i = 0; i < item.m_eintraege.size(); ++i) {
        out << "<option value=\"" << i << "\"" << (static_cast<int>(i) == item.m_nAuswahl ? " selected" : "") << ">";
        HtmlEscape(out, item.m_eintraege[i].Utf8());
        out << "</option>";
      }
      out << "</select>\n";
      return true;
    case ItemArt::Check:
    case ItemArt::Radio:
      stil("label");
      out << "><input type=\"" << (item.m_art == ItemArt::Check ? "checkbox" : "radio") << "\" name=\"c" << id
          << "\" value=\"1\"" << (item.m_nCheck ? " checked" : "") << (aus || nurLesen ? " disabled" : wechsel) << "> ";
      HtmlEscape(out, Gezeigt(item));
      out << "</label>\n";
      return true;
    case ItemArt::Button:
      stil("button");
      out << " name=\"befehl\" value=\"" << id << "\"" << (aus ? " disabled" : "") << ">";
      HtmlEscape(out, Gezeigt(item));
      out << "</button>\n";
      return true;
    default:
      return false;
  }
}

// A sheet on a page that is only drawn: in the sheet's box the tabs of its
// pages, the active one marked, and under them the active page's mask; the
// box grows when the page needs more room.
void SchreibeBlatt(std::ostream& out, const CNPropertySheet& blatt, const CNScrollPropertyPage& seite, int dy) {
  const CRect r = blatt.GetWindowRect();
  out << "<div id=\"i" << blatt.GetDlgCtrlID() << "\" class=\"blatt\" style=\"left:" << r.left << "px;top:" << r.top - dy
      << "px;width:" << r.Width() << "px;min-height:" << r.Height() << "px\">\n<div class=\"reiter\" role=\"tablist\">";
  for (int i = 0; i < blatt.GetPageCount(); ++i) {
    out << "<span role=\"tab\" aria-selected=\"" << (i == blatt.GetActiveIndex() ? "true" : "false") << "\">";
    HtmlEscape(out, OhneKuerzelUtf8(blatt.GetPage(i)->GetCaption()));
    out << "</span>";
  }
  out << "</div>\n";
  SchreibeMaskeninhalt(seite, out, false);
  out << "</div>\n";
}

// The legend of the state colours, under the mask.
void SchreibeLegende(std::ostream& out, const std::vector<Farblegende>& legende) {
  out << "<h2>Farben der Felder</h2>\n<ul class=\"legende\">\n";
  for (const Farblegende& e : legende) {
    const COLORREF grund = e.hintergrund.value_or(kWeiss);
    out << "<li><span class=\"muster\" style=\"border:" << (e.rahmen ? "2px solid " + HtmlFarbe(*e.rahmen) : "1px solid #a0a0a0");
    Farben(out, grund, e.gesperrt);
    out << "\">1.234,50</span> ";
    HtmlEscape(out, e.text.Utf8());
    out << "</li>\n";
  }
  out << "</ul>\n";
}

}  // namespace

double Kontrast(COLORREF a, COLORREF b) {
  const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

COLORREF Textfarbe(COLORREF hintergrund, bool gesperrt) {
  if (gesperrt && Kontrast(kGrau, hintergrund) >= kMindestKontrast) return kGrau;
  return Kontrast(kSchwarz, hintergrund) >= kMindestKontrast ? kSchwarz : kWeiss;
}

int Textbreite(const std::string& text) {
  long long summe = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t n = ZeichenLaenge(text, i);
    summe += Zeichenbreite(std::string_view(text).substr(i, n));
    i += n;
  }
  return static_cast<int>(std::min<long long>(Pixel(summe), INT_MAX));
}

bool PasseText(const std::string& text, int breite, int zeilen, std::string& gezeigt) {
  std::vector<std::string> teile;
  if (zeilen <= 1) {
    // Only what fits is looked at: a line break there shows as a blank.
    if (!BreiterAls(text, breite)) return false;
    gezeigt = MitAuslassung(text, breite);
    std::replace(gezeigt.begin(), gezeigt.end(), '\n', ' ');
    return true;
  }
  for (size_t i = 0; i <= text.size() && teile.size() <= static_cast<size_t>(zeilen);) {
    const size_t ende = std::min(text.find('\n', i), text.size());
    Umbruch(std::string_view(text).substr(i, ende - i), breite, static_cast<size_t>(zeilen), teile);
    i = ende + 1;
  }
  if (static_cast<int>(teile.size()) <= zeilen) return false;
  teile.resize(static_cast<size_t>(zeilen));
  teile.back() = MitAuslassung(teile.back() + " ", breite);
  gezeigt.clear();
  for (const std::string& z : teile) gezeigt += (gezeigt.empty() ? "" : "\n") + z;
  return true;
}

const char* HtmlMaskenStil() {
  return "body{background:#ffffff;color:#000000;font:12px sans-serif}\n"
         ".maske{position:relative;border:1px solid #808080;background:#f0f0f0;color:#000000;line-height:15px}\n"
         // A mask wider than the window scrolls within it, under its own
         // head and above the legend.
         ".maskenrolle{max-width:calc(100vw - 40px);overflow-x:auto;overflow-y:hidden}\n"
         ".maske>*{position:absolute;box-sizing:border-box;margin:0;overflow:hidden;white-space:nowrap;"
         "text-overflow:ellipsis}\n"
         ".edit,.number,.amount,.date,.amountnull,.combo{border:1px solid #a0a0a0;padding:0 2px}\n"
         ".amount,.amountnull,.number{text-align:right}\n"
         ".button{border:1px solid #606060;padding:0 2px;text-align:center}\n"
         ".maske>.grid,.maske>.table{border:1px solid #606060;overflow:auto;white-space:normal}\n"
         ".tabelle td>*{display:block;box-sizing:border-box;min-height:16px;overflow:hidden;text-overflow:ellipsis}\n"
         ".tabelle td:has(>*){padding:0}\n"
         // A cell's input in the page's font, in which its column is measured.
         ".tabelle td>input,.tabelle td>select{font:12px sans-serif}\n"
         ".tabelle{border-collapse:collapse;width:100%}\n"
         ".tabelle th,.tabelle td{border:1px solid #a0a0a0;padding:1px 3px;text-align:left;vertical-align:top}\n"
         ".tabelle th{background:#e0e0e0;color:#000000}\n"
         ".tabelle tr.zebra td{background:#f4f4f4;color:#000000}\n"
         ".tabelle tr.gewaehlt td{background:#cce4ff;color:#000000;font-weight:bold}\n"
         // A drawn sheet: its tabs over its active page.
         ".maske>.blatt{overflow:visible;white-space:normal;background:#f0f0f0}\n"
         ".blatt>.maskenrolle{max-width:none;overflow:visible}\n"
         ".blatt>.reiter{height:22px;white-space:nowrap;overflow:hidden}\n"
         ".blatt>.reiter>span{display:inline-block;margin:2px 2px 0 0;padding:1px 6px;border:1px solid #a0a0a0;"
         "background:#e0e0e0;color:#000000}\n"
         ".blatt>.reiter>span[aria-selected=\"true\"]{background:#ffffff;font-weight:bold}\n"
         ".legende{list-style:none;padding:0}\n"
         ".legende li{margin:4px 0}\n"
         ".muster{display:inline-block;width:80px;padding:0 2px;text-align:right}\n";
}

void SchreibeMaskeninhalt(const CNFormBase& maske, std::ostream& out, bool bedienbar) {
  // The items drawn (a cell of a layout's table is drawn in its table), and
  // the tables with their rows.
  std::vector<const CNItemBase*> items;
  std::vector<std::optional<CNTabelle>> tabellen;
  for (const auto& item : maske.Items()) {
    if (!item->IsWindowVisible() || item->m_nTabelle != 0) continue;
    items.push_back(item.get());
    CNTabelle tabelle;
    const bool ist = item->GetTabelle(tabelle);
    // A working form's inputs show their values whole.
    if (ist && bedienbar) Eingabespalten(tabelle);
    tabellen.push_back(ist ? std::optional(std::move(tabelle)) : std::nullopt);
  }
  // A table is drawn as high as its rows; the room below them that its box
  // held goes back to the page when nothing else stands in that band of the
  // mask, across its whole width: the items under the box move up by it,
  // and so does the mask's end. (An item beside the band would not move
  // while those under the table do, and they would overlap.)
  std::vector<int> hoehen(items.size(), -1);
  std::vector<std::pair<int, int>> frei;  // bottom of a table's box, room given back
  for (size_t i = 0; i < items.size(); ++i) {
    if (!tabellen[i]) continue;
    const CRect r = items[i]->GetWindowRect();
    const int hoehe = Tabellenhoehe(*tabellen[i], r.Width());
    if (hoehe > r.Height() && items[i]->m_art == ItemArt::Table) {
      // A layout's table whose rows need more than its box grows (only a
      // list scrolls): what stands under the box moves down.
      hoehen[i] = hoehe;
      frei.emplace_back(r.bottom, r.Height() - hoehe);
      continue;
    }
    if (hoehe >= r.Height()) continue;
    const int oben = r.top + hoehe;
    const bool belegt = std::any_of(items.begin(), items.end(), [&](const CNItemBase* anderes) {
      const CRect a = anderes->GetWindowRect();
      return anderes != items[i] && a.top < r.bottom && oben < a.bottom;
    });
    if (belegt) continue;
    hoehen[i] = hoehe;
    frei.emplace_back(r.bottom, r.Height() - hoehe);
  }
  auto versatz = [&](int oben) {
    int dy = 0;
    for (const auto& [unten, raum] : frei)
      if (oben >= unten) dy += raum;
    return dy;
  };
  // The label of each input, as a screen reader names it.
  auto bezeichnung = [&](const CNItemBase& feld) {
    const CNItemBase* s = Beschriftung(maske, feld);
    return s ? OhneKuerzelUtf8(AnzeigeText(*s)) : std::string();
  };
  out << "<div class=\"maskenrolle\"><div class=\"maske\" style=\"width:" << maske.GetFormWidth()
      << "px;height:" << maske.GetFormHeight() - versatz(maske.GetFormHeight()) << "px\">\n";
  for (size_t i = 0; i < items.size(); ++i) {
    const CNItemBase& item = *items[i];
    const int dy = versatz(item.GetWindowRect().top);
    // A working form's window shows the active page of its sheet itself.
    const auto* blatt = bedienbar ? nullptr : dynamic_cast<const CNPropertySheet*>(&item);
    if (const CNScrollPropertyPage* seite = blatt ? blatt->GetActivePage() : nullptr)
      SchreibeBlatt(out, *blatt, *seite, dy);
    else if (tabellen[i])
      SchreibeTabelle(out, item, *tabellen[i], bedienbar, maske.IsNurLesen(), dy, hoehen[i]);
    else if (!bedienbar ||
             !SchreibeBedienfeld(out, item, maske.IsNurLesen(), dy, IstEingabe(item.m_art) ? bezeichnung(item) : std::string()))
      SchreibeTextfeld(out, item, dy);
  }
  out << "</div></div>\n";
  if (const std::vector<Farblegende> legende = maske.GetFarblegende(); !legende.empty()) SchreibeLegende(out, legende);
}

bool IstMehrzeiligesFeld(const CNItemBase& item) {
  return item.m_art == ItemArt::Edit && (item.GetWindowRect().Height() >= 2 * kHtmlZeilenhoehe ||
                                         item.GetWindowText().Utf8().find('\n') != std::string::npos);
}

const CNItemBase* Beschriftung(const CNFormBase& maske, const CNItemBase& feld) {
  const CRect f = feld.GetWindowRect();
  const CNItemBase* links = nullptr;
  const CNItemBase* oben = nullptr;
  for (const auto& item : maske.Items()) {
    const CNItemBase* s = item.get();
    // A static with a definition shows a value, it labels nothing.
    if (s == &feld || s->m_art != ItemArt::Static || !s->m_strDefinition.IsEmpty() || !s->IsWindowVisible() ||
        s->m_nTabelle != 0)
      continue;
    const CRect a = s->GetWindowRect();
    const int mitte = (a.top + a.bottom) / 2;
    const bool alsLinks = mitte >= f.top - 2 && mitte <= f.bottom + 2 && a.right <= f.left + 4 &&
                          (!links || a.right > links->GetWindowRect().right);
    const bool alsOben = a.bottom <= f.top + 2 && a.bottom >= f.top - 24 && a.left < f.right && f.left < a.right &&
                         (!oben || a.bottom > oben->GetWindowRect().bottom);
    // The text (a copy) is looked at only for a static in place: every item
    // of a page asks for its label.
    if ((!alsLinks && !alsOben) || AnzeigeText(*s).IsEmpty()) continue;
    if (alsLinks) links = s;
    if (alsOben) oben = s;
  }
  return links ? links : oben;
}

void SchreibeHtml(const CNFormBase& maske, const PtString& titel, std::ostream& out) {
  out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  HtmlEscape(out, titel.Utf8());
  out << "</title>\n<style>\n" << HtmlMaskenStil() << "</style>\n</head>\n<body>\n<h1>";
  HtmlEscape(out, titel.Utf8());
  out << "</h1>\n";
  SchreibeMaskeninhalt(maske, out, false);
  out << "</body>\n</html>\n";
}
