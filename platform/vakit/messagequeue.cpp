/*
 * Collects streamed text in one pending line, which EndLine moves to the finished lines before
 * starting a fresh one marked Info. Both Show forms go through ShowLines, which ends an unfinished
 * line, hands the lines to the dialog starter or the display, and empties the queue.
 * GetMessageQueue gives its callers the same queue, so their lines mix in the order they end.
 */
#include "vakit/messagequeue.h"

MessageQueue& GetMessageQueue() {
  static MessageQueue queue;
  return queue;
}

MessageQueue& error(MessageQueue& q) {
  q.MarkError();
  return q;
}

MessageQueue& warn(MessageQueue& q) {
  q.MarkWarn();
  return q;
}

MessageQueue& endl(MessageQueue& q) {
  q.EndLine();
  return q;
}

MessageQueue& MessageQueue::operator<<(const PtString& text) {
  m_pending.text += text;
  return *this;
}

MessageQueue& MessageQueue::operator<<(double d) {
  // Six decimals are asked for, then cut back: 2.5 goes from "2.500000" to "2.5", and 3 from
  // "3.000000" over "3." to "3".
  PtString s = PtString::FromDouble(d, 6);
  // Plain number text without trailing zeros.
  while (s.Len() > 1 && s[s.Len() - 1] == '0') s.Cut(s.Len() - 1);
  if (s.Len() > 0 && s[s.Len() - 1] == '.') s.Cut(s.Len() - 1);
  return *this << s;
}

void MessageQueue::EndLine() {
  m_lines.push_back(m_pending);
  m_pending = vakit::MessageLine{vakit::Mark::Info, PtString()};
}

void MessageQueue::Start() {
  Clear();
  m_bStarted = true;
}

bool MessageQueue::IsError() const {
  // An error mark counts even before its line has text or an end.
  if (m_pending.mark == vakit::Mark::Error) return true;
  for (const auto& l : m_lines)
    if (l.mark == vakit::Mark::Error) return true;
  return false;
}

int MessageQueue::Show() { return ShowLines(nullptr); }

int MessageQueue::Show(const PtString& caption, int, void*, int mode, bool) {
  m_showCaption = caption;
  m_nShowMode = mode;
  int answer = ShowLines(&caption);
  m_showCaption = PtString();
  m_nShowMode = 0;
  return answer;
}

int MessageQueue::ShowLines(const PtString* caption) {
  if (!m_pending.text.IsEmpty()) EndLine();
  int answer = 0;
  if (!m_nQuiet && !m_lines.empty()) {
    if (m_start) {
      answer = m_start(*this);
    } else if (caption) {
      vakit::GetDisplay().ShowMessagesCaption(m_lines, *caption);
    } else {
      vakit::GetDisplay().ShowMessages(m_lines);
    }
  }
  // Also reached when the queue is quiet, so unshown lines are dropped; a mark without text goes
  // too.
  Clear();
  return answer;
}

void MessageQueue::Clear() {
  m_lines.clear();
  m_pending = vakit::MessageLine{vakit::Mark::Info, PtString()};
}

MessageQueue::StartGUI MessageQueue::SetStartMessageQueueGUI(StartGUI start) {
  StartGUI previous = std::move(m_start);
  m_start = std::move(start);
  return previous;
}

std::vector<std::string> MessageQueue::LinesUtf8() const {
  std::vector<std::string> out;
  for (const auto& l : m_lines) {
    const char* prefix = l.mark == vakit::Mark::Error ? "F: " : (l.mark == vakit::Mark::Warn ? "W: " : "");
    out.push_back(prefix + l.text.Utf8());
  }
  return out;
}
