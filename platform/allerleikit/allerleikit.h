#pragma once
// The host's assorted kit: the dialog that shows the message queue and the
// protocol report of the list manager.
#include "ansichtkit/ansichtkit.h"
#include "druckkern/druckkern.h"
#include "vakit/messagequeue.h"
#include "vakit/tprotokoll.h"

class TMandant;

// Shows the lines of a message queue: the caption of its display call as
// main text (10210), the lines in a grid (10211), the buttons continue or OK
// (10207), cancel (10088), a third one (13336) and protocol print (10009).
// The buttons answer by the button style of the display call (the low four
// bits of its mode): style 4 (continue / cancel) answers IDYES or IDNO, any
// other IDOK or IDCANCEL.
class CTMessageQueueDialog : public CTDialog {
  DECLARE_DYNAMIC(CTMessageQueueDialog)
 public:
  static constexpr UINT kWeiter = 10207, kAbbrechen = 10088, kDritte = 13336, kDrucken = 10009, kText = 10210,
                        kGrid = 10211;
  CTMessageQueueDialog(MessageQueue& queue, CWnd* parent, int art);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM w, LPARAM l) override;
  void OnOK() override;
  void OnCancel() override;

  int GetButtonStyle() const { return m_nStil; }
  PtString GetMainTextComplete() const { return m_sHaupttext; }
  // Every line, one a line, errors marked "F: " and notes "W: ".
  PtString GetMessageComplete() const;
  MessageQueue& GetQueue() { return m_queue; }
  // The queue's lines as the dialog took them.
  const std::vector<vakit::MessageLine>& GetLines() const { return m_lines; }

 protected:
  bool CreateDialogWindow() override;

 private:
  MessageQueue& m_queue;
  std::vector<vakit::MessageLine> m_lines;
  PtString m_sHaupttext;
  int m_nStil;
};

// The protocol report: a protocol's text under a title with client and
// module in its head, filed in the list manager.
class TProtoRep : public ToReport {
 public:
  TProtoRep(CWnd* parent, const PtString& titel, int art);
  // 1 when the report can be printed (a protocol is given).
  int Init(TProtokoll* protokoll, TMandant* mandant, int a, const PtString& modul, unsigned long mandantNr, int b,
           const void* kopfFuss, int c, const void* d);

 protected:
  void PrintSpaltenUeberschrift() override;
  void PrintDaten() override;

 private:
  TProtokoll* m_pProtokoll = nullptr;
  PtString m_sModul, m_sMandant;
  unsigned long m_nMandantNr = 0;
};
