// The providing and cancelling of messages answered as the run's message
// centre needs them: continued, in the month of the message.
#include <cstdio>

#include "antworten.h"

std::optional<Antwortvorgabe> Meldeweg::Vorgabe(const std::string& klasse, CDialog& /*dialog*/) {
  if (klasse != "ZMVMessDialog" && klasse != "AskMonatDlg") return std::nullopt;
  Antwortvorgabe v;
  v.antwort.result = IDOK;
  v.wer = m_wer;
  v.was = klasse == "AskMonatDlg" ? "OK" : "Fortsetzen";
  return v;
}

void Meldeweg::Ergaenze(const std::string& klasse, CDialog& /*dialog*/, mfc::DialogAntwort& antwort) {
  if (klasse != "AskMonatDlg" || antwort.result != IDOK) return;
  // Typed into the dialog's first input field.
  char monat[16];
  std::snprintf(monat, sizeof monat, "%02d.%04d", m_monat.Month(), m_monat.Year());
  antwort.aktion = [text = PtString(monat)](CDialog& dialog) {
    auto* maske = dynamic_cast<CNFormBase*>(&dialog);
    if (!maske) return;
    for (const auto& item : maske->Items())
      if (item->IsWindowVisible() && item->IsWindowEnabled() &&
          (item->m_art == ItemArt::Edit || item->m_art == ItemArt::Date)) {
        item->SetWindowText(text);
        return;
      }
  };
}

// The month of the message is the current one, as the run's message centre
// writes it.
Bereitstellen::Bereitstellen() : Meldeweg(PtDate(), "des Wegs") {}

void Bereitstellen::Ergaenze(const std::string& klasse, CDialog& dialog, mfc::DialogAntwort& antwort) {
  if ((antwort.result == IDCANCEL || antwort.result == IDNO) && m_abbruch.empty()) m_abbruch = klasse;
  Meldeweg::Ergaenze(klasse, dialog, antwort);
}
