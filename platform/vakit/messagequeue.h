#pragma once
// MessageQueue: the framework's collector of user messages. Every subsystem
// streams lines into the one queue (GetMessageQueue); a line ends with endl
// and is marked by the manipulators error or warn streamed before it. Show
// hands the collected lines to the display (or to the dialog starter a module
// installed) and empties the queue.
#include <functional>
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "vakit/display.h"

class MessageQueue {
 public:
  using Manipulator = MessageQueue& (*)(MessageQueue&);
  // A dialog starter shows the lines itself; it answers what Show answers.
  using StartGUI = std::function<int(MessageQueue&)>;

  MessageQueue& operator<<(Manipulator m) { return m(*this); }
  MessageQueue& operator<<(const PtString& text);
  MessageQueue& operator<<(const char* utf8) { return *this << PtString(utf8); }
  MessageQueue& operator<<(char c) { return *this << PtString(c); }
  MessageQueue& operator<<(int n) { return *this << PtString(n); }
  MessageQueue& operator<<(long n) { return *this << PtString(n); }
  MessageQueue& operator<<(long long n) { return *this << PtString(n); }
  MessageQueue& operator<<(unsigned int n) { return *this << PtString(n); }
  MessageQueue& operator<<(unsigned long n) { return *this << PtString(n); }
  MessageQueue& operator<<(double d);
  MessageQueue& operator<<(const PtDate& d) { return *this << d.ToString(); }

  // Marks the line being written.
  void MarkError() { m_pending.mark = vakit::Mark::Error; }
  void MarkWarn() {
    if (m_pending.mark != vakit::Mark::Error) m_pending.mark = vakit::Mark::Warn;
  }
  // Ends the line being written (also an empty one).
  void EndLine();

  // Begins a new collection: empties the queue.
  void Start();
  // Ends the collection; the lines stay until Show or Clear.
  void Stop() { m_bStarted = false; }
  bool IsStarted() const { return m_bStarted; }
  bool IsEmpty() const { return m_lines.empty() && m_pending.text.IsEmpty(); }
  bool IsError() const;
  // Shows the lines (through the dialog starter when one is installed, unless
  // the queue is quiet) and empties the queue. Answers the starter's answer,
  // else 0.
  int Show();
  // Shows the lines in the host's message dialog under a caption, with its
  // help id, owner window, mode and modality; the stand-in hands the caption
  // to the display and ignores the rest. A dialog starter reads caption and
  // mode (its low four bits: the button style) while it runs.
  int Show(const PtString& caption, int helpId, void* owner, int mode, bool modal);
  const PtString& GetShowCaption() const { return m_showCaption; }
  int GetShowMode() const { return m_nShowMode; }
  void Clear();

  // Installs a dialog starter; answers the previous one.
  StartGUI SetStartMessageQueueGUI(StartGUI start);
  // A quiet queue collects but shows nothing.
  void SetQuiet(int quiet) { m_nQuiet = quiet; }
  int IsQuiet() const { return m_nQuiet; }

  const std::vector<vakit::MessageLine>& GetLines() const { return m_lines; }
  // All lines as UTF-8 text (with "F: "/"W: " marks), for diagnostics.
  std::vector<std::string> LinesUtf8() const;

 private:
  int ShowLines(const PtString* caption);

  std::vector<vakit::MessageLine> m_lines;
  vakit::MessageLine m_pending{vakit::Mark::Info, PtString()};
  bool m_bStarted = false;
  int m_nQuiet = 0;
  StartGUI m_start;
  PtString m_showCaption;
  int m_nShowMode = 0;
};

MessageQueue& GetMessageQueue();

MessageQueue& error(MessageQueue& q);
MessageQueue& warn(MessageQueue& q);
MessageQueue& endl(MessageQueue& q);
