/*
 * Routes user messages to one process-wide current display: a plain pointer that SetDisplay swaps,
 * with a terminal display standing in while it is null. A capturing display installs itself when
 * constructed and puts back the one it found when destroyed. Nested ones must therefore end in
 * reverse order; otherwise the pointer would come back to a display already gone.
 */
#include "vakit/display.h"

#include <iostream>

namespace vakit {
namespace {
TerminalDisplay& Terminal() {
  static TerminalDisplay terminal;
  return terminal;
}
Display*& Current() {
  static Display* current = nullptr;
  return current;
}
const char* Prefix(Mark mark) {
  switch (mark) {
    case Mark::Error: return "F: ";
    case Mark::Warn: return "W: ";
    default: return "";
  }
}
}  // namespace

Display& GetDisplay() { return Current() ? *Current() : Terminal(); }

Display* SetDisplay(Display* display) {
  Display* previous = Current();
  Current() = display;
  return previous;
}

void TerminalDisplay::ShowMessages(const std::vector<MessageLine>& lines) {
  for (const auto& l : lines) std::cout << Prefix(l.mark) << l.text << "\n";
  std::cout.flush();
}

void TerminalDisplay::ShowMessagesCaption(const std::vector<MessageLine>& lines, const PtString& caption) {
  std::cout << "[" << caption << "]\n";
  ShowMessages(lines);
}

int TerminalDisplay::MessageBox(const PtString& text, const PtString& caption, int type) {
  std::cout << "[" << caption << "] " << text << "\n";
  // Nobody is asked, so the result follows from the buttons alone: MB_OKCANCEL gives IDOK,
  // MB_YESNOCANCEL gives IDYES.
  return (type == MB_YESNO || type == MB_YESNOCANCEL) ? IDYES : IDOK;
}

void TerminalDisplay::ShowProgress(const PtString& text, int percent) {
  if (m_bShowProgress && !text.IsEmpty()) std::cout << "... " << text << " (" << percent << "%)\n";
}

CapturingDisplay::CapturingDisplay() : m_previous(SetDisplay(this)) {}
CapturingDisplay::~CapturingDisplay() { SetDisplay(m_previous); }

void CapturingDisplay::ShowMessages(const std::vector<MessageLine>& lines) {
  m_shown.push_back(lines);
  // An empty caption is added with each block, so m_captions and m_shown keep matching indexes.
  m_captions.emplace_back();
}

void CapturingDisplay::ShowMessagesCaption(const std::vector<MessageLine>& lines, const PtString& caption) {
  ShowMessages(lines);
  // ShowMessages has just appended this block's empty caption, so back() exists and belongs to it.
  m_captions.back() = caption;
}

int CapturingDisplay::MessageBox(const PtString& text, const PtString&, int) {
  m_boxes.push_back(text);
  if (m_answers.empty()) return m_defaultAnswer;
  int a = m_answers.front();
  m_answers.pop_front();
  return a;
}

void CapturingDisplay::ShowProgress(const PtString& text, int percent) {
  // Returning before both pushes keeps texts and percentages paired.
  if (!m_keepProgress) return;
  m_progress.push_back(text);
  m_progressPercent.push_back(percent);
}

std::vector<std::string> CapturingDisplay::Lines() const {
  std::vector<std::string> out;
  for (const auto& shown : m_shown)
    for (const auto& l : shown) out.push_back(Prefix(l.mark) + l.text.Utf8());
  return out;
}

std::string CapturingDisplay::AllText() const {
  std::string s;
  for (const auto& l : Lines()) s += l + "\n";
  return s;
}

}  // namespace vakit
