#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"
#include "vakit/tsortlist.h"

TEST(MessageQueue, CollectsMarkedLinesAndShowsThemOnce) {
  vakit::CapturingDisplay display;
  MessageQueue& q = GetMessageQueue();
  q.Start();
  EXPECT_TRUE(q.IsEmpty());
  q << "Hinweis " << 3L << endl;
  q << warn << "Achtung" << endl;
  EXPECT_FALSE(q.IsError());
  q << error << "Pflichtfeld nicht gefüllt!" << endl;
  EXPECT_TRUE(q.IsError());
  q.Show();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(display.Lines(),
            (std::vector<std::string>{"Hinweis 3", "W: Achtung", "F: Pflichtfeld nicht gefüllt!"}));
  q.Show();  // nothing left: nothing shown
  EXPECT_EQ(display.m_shown.size(), 1u);
}

TEST(MessageQueue, DialogStarterAndQuietMode) {
  vakit::CapturingDisplay display;
  MessageQueue& q = GetMessageQueue();
  q.Clear();
  int started = 0;
  auto previous = q.SetStartMessageQueueGUI([&](MessageQueue& queue) {
    started = static_cast<int>(queue.GetLines().size());
    return 7;
  });
  q << "eins" << endl << "zwei" << endl;
  EXPECT_EQ(q.Show(), 7);
  EXPECT_EQ(started, 2);
  q.SetStartMessageQueueGUI(previous);
  q.SetQuiet(1);
  q << "still" << endl;
  q.Show();
  q.SetQuiet(0);
  EXPECT_TRUE(display.m_shown.empty());
}

TEST(StrmFmt, NumbersAndDates) {
  struct Case {
    double value;
    int style, decimals;
    const char* expected;
  } cases[] = {{1234.5, 0, 2, "1234,50"},   {1234.5, 1, 2, "1.234,50"}, {-0.001, 0, 2, "0,00"},
               {1234567.891, 1, 2, "1.234.567,89"}, {12, 0, 0, "12"}};
  for (const auto& c : cases) EXPECT_EQ(StrmFmt(c.value, c.style, c.decimals).GetText(), c.expected) << c.value;
  EXPECT_EQ(StrmFmt(0.0).GetText(), "0.00");
  EXPECT_EQ(StrmFmt(PtDate(5, 3, 2021), DATE_STYLE_TTMMJJJJ).GetText(), "05.03.2021");
  EXPECT_EQ(StrmFmt(PtDate::Null(), DATE_STYLE_TTMMJJJJ).GetText(), "00.00.0000");
  EXPECT_EQ(StrmFmt(PtDate(5, 3, 2021), DATE_STYLE_MMMJJJJ).GetText(), "Mär 2021");
  EXPECT_EQ(StrmFmt(PtDate(5, 3, 2021), DATE_STYLE_MMJJJJ).GetText(), "03.2021");
}

TEST(StrmFmt, DateTextsConvertBothWays) {
  PtDate d = PtDate::Null();
  EXPECT_EQ(ConvertStringToDate("15.03.2021", d), 1);
  EXPECT_EQ(d, PtDate(15, 3, 2021));
  EXPECT_EQ(ConvertDateToString(d), "15.03.2021");
  EXPECT_EQ(ConvertStringToDate("31.02.2021", d), 0);
  EXPECT_EQ(d, PtDate(15, 3, 2021));
  EXPECT_EQ(ConvertStringToDate("1/4/2021", d, '/'), 1);
  EXPECT_EQ(d, PtDate(1, 4, 2021));
}

namespace {
// An element with a key; key 0 is the key whose equal elements compare
// greater than each other (as the message lists' personnel numbers do).
struct Eintrag {
  int schluessel;
  char name;
};
int NachSchluessel(void* a, void* b, TSortList*) {
  const int x = static_cast<Eintrag*>(a)->schluessel, y = static_cast<Eintrag*>(b)->schluessel;
  if (x != y) return x > y ? 1 : -1;
  return x == 0 ? 1 : 0;
}
std::string Namen(const TSortList& liste) {
  std::string namen;
  for (void* p : liste.Items()) namen += static_cast<Eintrag*>(p)->name;
  return namen;
}
}  // namespace

// Equal keys keep the order of adding, those that compare greater than each
// other the reverse order; adding many at once gives the order of adding
// them one by one, also to a list that holds elements already.
TEST(TSortList, AddedElementsTakeThePlaceOfTheirKey) {
  std::vector<Eintrag> e = {{1, 'a'}, {0, 'b'}, {1, 'c'}, {0, 'd'}, {2, 'e'}, {1, 'f'},
                            {3, 'g'}, {0, 'h'}, {2, 'i'}, {-1, 'j'}, {3, 'k'}, {0, 'l'}};
  TSortList einzeln;
  einzeln.SetCompare(&NachSchluessel);
  for (auto& x : e) einzeln.AddSorted(&x);
  EXPECT_EQ(Namen(einzeln), "jlhdbacfeigk");

  for (size_t vorher : {size_t{0}, size_t{1}, size_t{5}, e.size()}) {
    TSortList zusammen;
    zusammen.SetCompare(&NachSchluessel);
    for (size_t i = 0; i < vorher; ++i) zusammen.AddSorted(&e[i]);
    std::vector<void*> rest;
    for (size_t i = vorher; i < e.size(); ++i) rest.push_back(&e[i]);
    zusammen.AddAllSorted(rest);
    EXPECT_EQ(Namen(zusammen), "jlhdbacfeigk") << vorher << " one by one before";
  }

  TSortList ohne;  // without a comparison: in the order of adding
  ohne.AddSorted(&e[2]);
  ohne.AddAllSorted({&e[0], &e[1]});
  EXPECT_EQ(Namen(ohne), "cab");
}
