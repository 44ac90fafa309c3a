/*
 * Turns a person's actions on a window into item changes and the messages that follow them. Where
 * an action carries a value, the item takes it first and the window hears of it afterwards, so a
 * handler that reads the item finds the new state. The table functions send no message themselves
 * and hand back the item's own answer.
 */
#include "rahmen32/bedienung.h"

#include "vakit/ergebnis.h"

namespace bedienung {

// The id keeps its low 16 bits, the code goes above them: id 1001 with code 0x0300 gives
// 0x030003E9.
WPARAM Befehlswort(UINT id, UINT code) { return static_cast<WPARAM>((code << 16) | (id & 0xFFFF)); }

bool IstFrei(const CWnd& fenster, UINT id) {
  const CWnd* item = fenster.GetDlgItem(id);
  return item && item->IsWindowVisible() && item->IsWindowEnabled();
}

bool Klicke(CWnd& fenster, UINT id) {
  if (!IstFrei(fenster, id)) return false;
  fenster.SendMessage(WM_COMMAND, Befehlswort(id, BN_CLICKED));
  return true;
}

bool Hake(CWnd& fenster, CNFormBase& maske, UINT id, bool an) {
  if (!maske.SetCheck(id, an ? 1 : 0)) return false;
  fenster.SendMessage(WM_COMMAND, Befehlswort(id, BN_CLICKED));
  return true;
}

bool Tippe(CWnd& fenster, CNFormBase& maske, UINT id, const PtString& text) {
  CNItemBase* item = maske.FindItem(id);
  if (!item || !item->IsWindowVisible() || !item->IsWindowEnabled()) return false;
  item->SetItemText(text);
  fenster.SendMessage(WM_COMMAND, Befehlswort(id, EN_CHANGE));
  // Only a CNEdit gets this direct call, ahead of the notification to the window; other kinds skip
  // it.
  if (auto* edit = dynamic_cast<CNEdit*>(item)) edit->OnKillFocus(nullptr);
  fenster.SendMessage(WM_COMMAND, Befehlswort(id, EN_KILLFOCUS));
  fenster.SendMessage(kFeldVerlassen, id);
  // The mask's answer to the key is its own business.
  vakit::Verwirf(maske.MeldeItem(id, kTab), "its own business");
  return true;
}

bool WaehleEintrag(CWnd& fenster, CNFormBase& maske, UINT id, const PtString& eintrag) {
  const CNItemBase* item = maske.FindItem(id);
  if (!item || !item->IsWindowVisible() || !item->IsWindowEnabled()) return false;
  for (int i = 0; i < maske.GetCount(id); ++i) {
    // With equal entries the first one is chosen.
    if (!(maske.GetLBText(id, i) == eintrag)) continue;
    if (!maske.SetCurSel(id, i)) return false;
    fenster.SendMessage(WM_COMMAND, Befehlswort(id, CBN_SELCHANGE));
    fenster.SendMessage(kFeldVerlassen, id);
    return true;
  }
  return false;
}

int WaehleZeile(CNFormBase& maske, UINT id, int zeile, bool zusaetzlich) {
  CNItemBase* item = maske.FindItem(id);
  CNTabelle t;
  // The table is fetched only to learn whether the item is one.
  if (!item || !item->GetTabelle(t)) return -1;
  return item->WaehleZeile(zeile, zusaetzlich);
}

int Zeilenzahl(const CNFormBase& maske, UINT id) {
  const CNItemBase* item = maske.FindItem(id);
  CNTabelle t;
  if (!item || !item->GetTabelle(t) || t.zeilen.empty()) return -1;
  // Row 0 is the head: 21 rows held and 79 in weitere give 99, a head alone 0.
  return static_cast<int>(t.zeilen.size()) - 1 + static_cast<int>(t.weitere);
}

int KlickeKopf(CNFormBase& maske, UINT id, int spalte) {
  CNItemBase* item = maske.FindItem(id);
  CNTabelle t;
  if (!item || !item->GetTabelle(t)) return -1;
  return item->KlickeSpaltenkopf(spalte);
}

}  // namespace bedienung
