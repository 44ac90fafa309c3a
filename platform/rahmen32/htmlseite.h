#pragma once
// The parts of the HTML drawing of a mask (SchreibeHtml) that a test and
// other drawings use: the contrast of two colours, the text colour of an
// item, and fitting a text into an item's box.
#include <iosfwd>
#include <string>
#include <string_view>

#include "rahmen32/rahmen32.h"

// The line height of the page's font (12px sans-serif) in pixels.
constexpr int kHtmlZeilenhoehe = 15;

// The contrast ratio of two colours (relative luminance), 1 to 21.
double Kontrast(COLORREF a, COLORREF b);
// The text colour on a background: black, for a disabled item a dark grey;
// white where that does not reach 4.5:1.
COLORREF Textfarbe(COLORREF hintergrund, bool gesperrt);
// The width in pixels a UTF-8 text takes in the page's font, estimated on
// the wide side, so a text said to fit does fit.
int Textbreite(const std::string& text);
// Fits a UTF-8 text into a box of the width (pixels) and number of lines
// (words wrap onto further lines): false when it fits as it is; true when
// it had to be cut, the shown text (its lines joined by "\n") then ending
// with "…".
bool PasseText(const std::string& text, int breite, int zeilen, std::string& gezeigt);

// The change handler of an input of a working form: its name is added to
// the form's field "aenderung" (the names of the inputs in the order the
// person changed them, separated by blanks), then the form is sent. The
// receiver takes the values of those inputs only, in that order, so a value
// the page showed before another change rebuilt its list is never taken.
inline constexpr const char* kHtmlWechsel =
    " onchange=\"var a=this.form.elements.aenderung;if(a)a.value+=' '+this.name;this.form.requestSubmit()\"";

// A caption as shown: without the keyboard marker of a menu or page
// ("&Seite" is "Seite", "&&" one ampersand).
PtString OhneKuerzel(const PtString& text);
// The same in UTF-8, as a page shows it.
std::string OhneKuerzelUtf8(const PtString& text);

// Text with the markup characters < > & " as entities.
void HtmlEscape(std::ostream& out, std::string_view text);
// A colour as "#rrggbb".
std::string HtmlFarbe(COLORREF c);
// Whether items of the kind take typed input (edits and combo boxes).
bool IstEingabe(ItemArt art);
// An edit of several lines (a box two lines high, or a text with line
// breaks): drawn as lines, whole, scrolling where they need more room; it
// takes tabs and line ends typed.
bool IstMehrzeiligesFeld(const CNItemBase& item);
// The background of an item: its state colour, else that of its kind.
COLORREF Grundfarbe(const CNItemBase& item);
// The style sheet of a mask's page.
const char* HtmlMaskenStil();
// The mask (its items at their places and the legend of its colours),
// without the page around it. Bedienbar draws it as a working form for a
// person (to be put into an HTML form): edits are inputs named "f<id>"
// that send the form when changed, combo boxes selects "s<id>" (the index
// of the entry), check boxes and radio buttons inputs "c<id>", buttons
// submit "befehl=<id>", a table's rows "zeile=<id>:<row>" (and, where the
// grid keeps several, "zusatz=<id>:<row>"), the heads of a table that sorts
// by them "kopf=<id>:<column>"; disabled items and every item of a
// read-only mask cannot be changed. A changed input sends the form (see
// kHtmlWechsel). Drawn only, a property sheet shows the tabs of its pages
// and its active page in its box; a working form's window shows that page
// itself.
void SchreibeMaskeninhalt(const CNFormBase& maske, std::ostream& out, bool bedienbar);
