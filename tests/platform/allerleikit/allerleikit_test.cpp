/*
 * Runs the message queue and the protocol report through their calls, with the user's side
 * scripted. In the first test Show hands the queue to a callback, which opens the dialog, and the
 * dialog's answer comes back as Show's result. In the second, two reports print one protocol into
 * a temporary data folder and the filed text is read back. Callback and data folder are shared
 * settings, so each test puts the earlier value back at its end.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "allerleikit/allerleikit.h"
#include "instkonf/instkonf.h"
#include "support/testsupport.h"
#include "vakit/display.h"

namespace {

TEST(MeldungsDialog, ShowsTheQueueAndAnswersByTheButtonStyle) {
  mfc::Umgebung::Get().Zuruecksetzen();
  vakit::CapturingDisplay display;
  MessageQueue& q = GetMessageQueue();
  std::vector<int> antworten;
  // Both are written anew at each showing, so after the two calls they hold what the second dialog
  // showed.
  PtString haupttext, meldungen;
  auto alt = q.SetStartMessageQueueGUI([&](MessageQueue& queue) {
    CTMessageQueueDialog dlg(queue, nullptr, 1);
    mfc::Umgebung::Get().SetzeAntwort("CTMessageQueueDialog", {IDOK, {}, [&](CDialog& d) {
                                                                 auto& m = static_cast<CTMessageQueueDialog&>(d);
                                                                 haupttext = m.GetItemText(CTMessageQueueDialog::kText);
                                                                 meldungen = m.GetMessageComplete();
                                                               }});
    // The script answers IDOK both times; style 4 turns it into IDYES, style 0 leaves it IDOK.
    int r = dlg.DoModal();
    antworten.push_back(r);
    return r;
  });
  q.Start();
  q << error << "Falsch" << endl << warn << "Achtung" << endl;
  EXPECT_EQ(q.Show(PtString("Lauf"), 0, nullptr, 4, true), IDYES);  // continue / cancel
  q << "Nur ein Hinweis" << endl;
  EXPECT_EQ(q.Show(PtString("Lauf"), 0, nullptr, 0, true), IDOK);
  // The callback refers to this test's locals and must not outlive them.
  q.SetStartMessageQueueGUI(alt);
  EXPECT_EQ(antworten, (std::vector<int>{IDYES, IDOK}));
  EXPECT_EQ(haupttext.Utf8(), "Lauf");
  EXPECT_EQ(meldungen.Utf8(), "Nur ein Hinweis\n");
  mfc::Umgebung::Get().Zuruecksetzen();
}

TEST(ProtokollBericht, IsFiledInTheListManagerAsText) {
  testsupport::TempDir dir;
  std::string vorher = InstKonfGetDataFolder();
  InstKonfSetDataFolder(dir.Path().string() + "/");
  std::istringstream in("Kopf\nZeile 1\nZeile 2\n");
  TProtokoll protokoll(in, PtString("/tmp/log1"));
  TProtoRep bericht(nullptr, PtString("ZMV-Meldewesen"), 0);
  ASSERT_EQ(bericht.Init(&protokoll, nullptr, 0, PtString("ZMV"), 0, 0, nullptr, 1, nullptr), 1);
  ASSERT_EQ(bericht.Go(0, 0), 0);
  EXPECT_EQ(bericht.GetAblage(), dir.File("listen/0001.txt"));
  EXPECT_EQ(testsupport::ReadFile(bericht.GetAblage()),
            "ZMV-Meldewesen\n--- Seite 1 ---\nProgramm: ZMV\n\nKopf\nZeile 1\nZeile 2\n");
  TProtoRep zweiter(nullptr, PtString("Zweiter"), 0);
  ASSERT_EQ(zweiter.Init(&protokoll, nullptr, 0, PtString("ZMV"), 0, 0, nullptr, 1, nullptr), 1);
  ASSERT_EQ(zweiter.Go(0, 0), 0);
  EXPECT_EQ(zweiter.GetAblage(), dir.File("listen/0002.txt"));  // the first stays
  InstKonfSetDataFolder(vorher);
}

}  // namespace
