#pragma once
// Where the base tools show things to the user. The host stand-in prints to
// the terminal; tests install a capturing display with scripted answers.
#include <deque>
#include <string>
#include <vector>

#include "objdb/ptstring.h"

namespace vakit {

enum class Mark { Info, Warn, Error };

struct MessageLine {
  Mark mark;
  PtString text;
};

// Buttons and answers of a message box, as the host's dialogs know them.
enum MessageBoxType { MB_OK = 0, MB_OKCANCEL = 1, MB_YESNOCANCEL = 3, MB_YESNO = 4 };
enum MessageBoxAnswer { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class Display {
 public:
  virtual ~Display() = default;
  // The collected lines of the message queue.
  virtual void ShowMessages(const std::vector<MessageLine>& lines) = 0;
  // The collected lines under a caption (the host's message dialog).
  virtual void ShowMessagesCaption(const std::vector<MessageLine>& lines, const PtString& caption) {
    (void)caption;
    ShowMessages(lines);
  }
  // A question or note; answers one of MessageBoxAnswer.
  virtual int MessageBox(const PtString& text, const PtString& caption, int type) = 0;
  // The progress line; an empty text ends it.
  virtual void ShowProgress(const PtString& text, int percent) = 0;
};

// The display in use; never null (the terminal display by default).
Display& GetDisplay();
// Installs a display (not owned); null goes back to the terminal display.
// Answers the previous one.
Display* SetDisplay(Display* display);

// Prints to standard output in UTF-8; questions get their first answer
// (IDOK or IDYES) unless answers were queued.
class TerminalDisplay : public Display {
 public:
  void ShowMessages(const std::vector<MessageLine>& lines) override;
  void ShowMessagesCaption(const std::vector<MessageLine>& lines, const PtString& caption) override;
  int MessageBox(const PtString& text, const PtString& caption, int type) override;
  void ShowProgress(const PtString& text, int percent) override;
  bool m_bShowProgress = false;
};

// Keeps everything shown, for tests; questions take the queued answers in
// order, then the default answer.
class CapturingDisplay : public Display {
 public:
  CapturingDisplay();
  ~CapturingDisplay() override;  // restores the previous display
  void ShowMessages(const std::vector<MessageLine>& lines) override;
  void ShowMessagesCaption(const std::vector<MessageLine>& lines, const PtString& caption) override;
  int MessageBox(const PtString& text, const PtString& caption, int type) override;
  void ShowProgress(const PtString& text, int percent) override;

  void QueueAnswer(int answer) { m_answers.push_back(answer); }
  // Every shown message line as UTF-8 text, with "F: " for errors and "W: "
  // for warnings in front.
  std::vector<std::string> Lines() const;
  std::string AllText() const;

  std::vector<std::vector<MessageLine>> m_shown;
  std::vector<PtString> m_captions;  // caption of each shown block (empty without one)
  std::vector<PtString> m_boxes;     // texts of the message boxes
  std::vector<PtString> m_progress;  // progress texts
  std::vector<int> m_progressPercent;  // the percentage shown with each
  // False: progress lines are shown and not kept, as the host's own
  // displays do (a run's line per employee-month kept would cost more than
  // what it shows).
  bool m_keepProgress = true;
  std::deque<int> m_answers;
  int m_defaultAnswer = IDOK;

 private:
  Display* m_previous;
};

}  // namespace vakit
