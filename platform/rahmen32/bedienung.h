#pragma once
// What a person does in the platform's windows, delivered as the platform
// delivers a person's input: a click, a box ticked, a text typed and left,
// a row or a column head of a table clicked. The host's walkthrough plays
// the user through these; the operator station delivers a browser's input
// through them.
#include "rahmen32/rahmen32.h"

namespace bedienung {

// The message a mask sends its window when the focus left an item (its id
// in the first parameter).
inline constexpr UINT kFeldVerlassen = 7286;
// The key a field is left with, as a mask that asked for its items' keys
// hears it (CNFormBase::MeldeItem).
inline constexpr int kTab = 9;

// The first parameter of WM_COMMAND: the item's id and the notification.
WPARAM Befehlswort(UINT id, UINT code);
// Whether a person reaches the window's item: shown and enabled.
bool IstFrei(const CWnd& fenster, UINT id);
// A click on the window's button of the id; false, and nothing done, where
// a person cannot reach it.
[[nodiscard]] bool Klicke(CWnd& fenster, UINT id);
// The mask's box ticked (or cleared) by a click, which its window hears;
// false, and nothing done, where the mask has no such item.
[[nodiscard]] bool Hake(CWnd& fenster, CNFormBase& maske, UINT id, bool an = true);
// The text typed into the mask's item, which is then left: the change and
// the focus leaving go to its window, the Tab to the mask. False, and
// nothing done, where a person cannot reach the item.
[[nodiscard]] bool Tippe(CWnd& fenster, CNFormBase& maske, UINT id, const PtString& text);
// The entry of the mask's combo box chosen, which its window hears; false,
// and nothing done, where a person cannot reach the box or it has no such
// entry.
[[nodiscard]] bool WaehleEintrag(CWnd& fenster, CNFormBase& maske, UINT id, const PtString& eintrag);
// A row of the mask's table (counted from 1; zusaetzlich: beside the rows
// chosen) chosen by a click, a column head clicked (one of its
// CNTabelle::kopfspalten): the item's answer; -1, and nothing done, where
// the mask has no such table.
[[nodiscard]] int WaehleZeile(CNFormBase& maske, UINT id, int zeile, bool zusaetzlich = false);
// The rows of the mask's table below its head, those beyond the shown ones
// counted; -1 where the mask has no such table.
int Zeilenzahl(const CNFormBase& maske, UINT id);
[[nodiscard]] int KlickeKopf(CNFormBase& maske, UINT id, int spalte);

}  // namespace bedienung
