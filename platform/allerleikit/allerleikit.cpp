/*
 * Shows queued messages in a dialog and prints a protocol's text as a report. The dialog takes its
 * lines, caption and button style from the queue when it is constructed, so messages queued later
 * don't appear in it. CreateDialogWindow makes the controls that OnInitDialog then fills, and
 * OnCommand leads to the answer. The report needs Init before printing, because both print methods
 * work from what Init stored.
 */
#include "allerleikit/allerleikit.h"

#include <sstream>

#include "trq/tmandant.h"

IMPLEMENT_DYNAMIC(CTMessageQueueDialog, CTDialog)

CTMessageQueueDialog::CTMessageQueueDialog(MessageQueue& queue, CWnd* parent, int art)
    : CTDialog(PtString(), parent),
      m_queue(queue),
      m_lines(queue.GetLines()),
      m_sHaupttext(queue.GetShowCaption()),
      m_nStil(queue.GetShowMode() & 0xF) {
  (void)art;
}

bool CTMessageQueueDialog::CreateDialogWindow() {
  if (!CTDialog::CreateDialogWindow()) return false;
  // The framework's own dialog: its items are made here, not from a layout.
  m_items.clear();
  m_nBreite = 580;
  m_nHoehe = 350;
  // Creates the item while the local pointer still owns it, then moves it into m_items. After the
  // move the pointer is null, so the two steps can't be swapped.
  auto add = [&](std::unique_ptr<CNItemBase> item, UINT id, ItemArt art, CRect r, const char* text) {
    LayoutEintrag e;
    e.id = id;
    e.art = art;
    e.rect = r;
    e.text = PtString(text);
    item->CreateItem(this, e);
    m_items.push_back(std::move(item));
  };
  add(std::make_unique<CNItemBase>(), kText, ItemArt::Static, CRect(10, 10, 570, 40), "");
  add(std::make_unique<CGXBrowserWnd>(), kGrid, ItemArt::Grid, CRect(10, 50, 570, 300), "");
  add(std::make_unique<CNItemBase>(), kWeiter, ItemArt::Button, CRect(10, 315, 110, 339), "OK");
  add(std::make_unique<CNItemBase>(), kAbbrechen, ItemArt::Button, CRect(120, 315, 220, 339), "Abbrechen");
  add(std::make_unique<CNItemBase>(), kDritte, ItemArt::Button, CRect(230, 315, 330, 339), "Hilfe");
  add(std::make_unique<CNItemBase>(), kDrucken, ItemArt::Button, CRect(470, 315, 570, 339), "Drucken");
  return true;
}

BOOL CTMessageQueueDialog::OnInitDialog() {
  SetWindowText(PtString("Hinweise"));
  SetItemText(kText, m_sHaupttext);
  if (auto* grid = DynamicDowncast<CGXBrowserWnd>(FindItem(kGrid))) {
    grid->SetKopf({PtString("Art"), PtString("Meldung")});
    // Lines that are neither errors nor warnings get an empty first column.
    for (const auto& line : m_lines)
      grid->AddRow({PtString(line.mark == vakit::Mark::Error ? "Fehler"
                             : line.mark == vakit::Mark::Warn ? "Hinweis"
                                                              : ""),
                    line.text});
  }
  m_bLayout = true;
  return 1;
}

BOOL CTMessageQueueDialog::OnCommand(WPARAM w, LPARAM l) {
  // The low word holds the control's id, the high word the notification code; unmasked, a nonzero
  // code would miss both cases.
  switch (static_cast<UINT>(w & 0xFFFF)) {
    case kWeiter:
      OnOK();
      return 1;
    case kAbbrechen:
      OnCancel();
      return 1;
    default:
      return CTDialog::OnCommand(w, l);
  }
}

// A display mode of 0x24 leaves 4 after the constructor's mask, so OK answers IDYES; 0x21 leaves 1
// and answers IDOK.
void CTMessageQueueDialog::OnOK() { EndDialog(m_nStil == 4 ? IDYES : IDOK); }
void CTMessageQueueDialog::OnCancel() { EndDialog(m_nStil == 4 ? IDNO : IDCANCEL); }

PtString CTMessageQueueDialog::GetMessageComplete() const {
  PtString text;
  // An error line "x" becomes "F: x" and a newline. The last line ends in a newline too, and an
  // empty queue gives empty text.
  for (const auto& line : m_lines) {
    if (line.mark == vakit::Mark::Error) text += PtString("F: ");
    if (line.mark == vakit::Mark::Warn) text += PtString("W: ");
    text += line.text;
    text += PtString("\n");
  }
  return text;
}

TProtoRep::TProtoRep(CWnd* parent, const PtString& titel, int art) : ToReport(titel) {
  (void)parent;
  (void)art;
}

int TProtoRep::Init(TProtokoll* protokoll, TMandant* mandant, int, const PtString& modul, unsigned long mandantNr, int,
                    const void*, int, const void*) {
  // Only the pointer is kept and the text is read in PrintDaten, so the protocol must outlive the
  // printing. The client is needed during this call only.
  m_pProtokoll = protokoll;
  m_sModul = modul;
  m_nMandantNr = mandantNr;
  m_sMandant = mandant ? mandant->GetName() : PtString();
  return protokoll ? 1 : 0;
}

void TProtoRep::PrintSpaltenUeberschrift() {
  Zeile(PtString("Programm: ") + m_sModul);
  // Client number 0 means no client, and the line is left out.
  if (m_nMandantNr != 0) Zeile(PtString("Mandant: ") + PtString(static_cast<long>(m_nMandantNr)) + " " + m_sMandant);
  Zeile(PtString());
}

void TProtoRep::PrintDaten() {
  if (!m_pProtokoll) return;
  std::istringstream in(m_pProtokoll->GetText());
  std::string line;
  while (std::getline(in, line)) Zeile(PtString(line));
}
