#pragma once
// The parts of the HTML drawing of a mask (SchreibeHtml) that a test and
// other drawings use: the contrast of two colours, the text colour of an
// item, and fitting a text into an item's box.
#include <string>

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
