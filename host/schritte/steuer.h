#pragma once
// What the tax step (steuerformulare.cpp) takes from the files beside it.
#include <cstdint>

#include "rahmen32/rahmen32.h"

struct CXTPControl;
struct Mandantenlauf;

// The "Elster" popup of a form window's own bar (the first bar of its
// frame); null when the window has none. (elsterauftrag.cpp)
const CXTPControl* ElsterPopup(CFrameWnd* fenster);
// The questionnaire's ELSTER order, made as a clerk makes it: the window's
// bar with its "Elster" popup drawn over page 1, the popup's command
// "Elsterauftrag generieren" sent to the window; then the order stored for
// the host's ELSTER service (its attributes, its document filed and
// checked against the schema) and the link the host received are printed
// and drawn as a page of their own. (elsterauftrag.cpp)
void ErstelleElsterAuftrag(Mandantenlauf& lauf, uint32_t nummer, CFrameWnd& fenster);
