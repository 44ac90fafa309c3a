#pragma once
// The operator's answer file: the answers to the module's dialogs, by
// dialog class, that a run takes before a step's own default.
#include <deque>
#include <map>
#include <string>

#include "rahmen32/rahmen32.h"

// The answer "Drucken" presses this button of the module's dialogs that
// list stored forms (on the chosen row) and closes the dialog.
inline constexpr int kDruckKnopf = 10335;

// The operator's answers by dialog class, taken in order: the button and
// the texts typed into items first.
using DialogAntworten = std::map<std::string, std::deque<mfc::DialogAntwort>>;
// Reads an answer file: one line "<dialog class> <answer> [<item>=<text>
// ...]" each (OK, Abbrechen, Ja, Nein, Fortsetzen, Drucken or a whole number
// within int; a text runs to the next " <item>=" or the line's end), "#"
// lines are comments. False and one printed line naming the file and,
// where there is one, the line when the file cannot be read, is a folder or
// no answer file (a line longer than 1000 characters, more than 1 MiB), or
// a line holds no answer, a number outside int or words after its answer
// that are no item texts.
bool LeseAntworten(const std::string& datei, DialogAntworten& antworten);
// An answer as the run prints it: its word (OK, Abbrechen, Ja, Nein) or
// its number.
std::string AntwortText(int antwort);
