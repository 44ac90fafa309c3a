// Stage (N), a long name drawn: a mask with a partner name of n characters
// in a one-line item and in an item of three lines, drawn as every page
// and the browser front draw a mask. A text that does not fit is cut with
// "…" and carries its whole text as title; the cut must cost one walk over
// the text, not one measurement per character dropped. The floor is the
// least a drawing of the same result does: per item, its text as the item
// holds it (Windows-1252) made UTF-8, its start measured as far as the box
// reaches (its width tells that it must be cut) and the text written as
// the item's title.
#include "langername_bench.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "objdb/ptstring.h"
#include "pruefe.h"
#include "rahmen32/htmlseite.h"

namespace {

using bench::Zeit;

const bench::Pruefer PruefeLangerName("Langer Name");

// A mask with the name in a one-line item and in one of three lines.
class LangerNameMaske : public CNFormBase {
 public:
  explicit LangerNameMaske(const std::string& name) {
    m_nBreite = 400;
    m_nHoehe = 120;
    Neu(1, CRect(10, 10, 310, 28), name);
    Neu(2, CRect(10, 40, 310, 86), name);
  }

 private:
  void Neu(UINT id, CRect r, const std::string& text) {
    LayoutEintrag e;
    e.id = id;
    e.art = ItemArt::Static;
    e.rect = r;
    e.text = PtString(text);
    m_items.push_back(std::make_unique<CNItemBase>());
    m_items.back()->CreateItem(&m_wnd, e);
  }
  CWnd m_wnd;
};

// A partner's name of n characters: words of a name, without end.
std::string NameVonZeichen(long n) {
  static const std::string kWorte = "Müller Schmidt & Söhne Grundstücksverwaltung GmbH & Co. KG ";
  const long jeWorte = PtString(kWorte).Len();
  std::string name;
  for (long zeichen = 0; zeichen < n; zeichen += jeWorte) name += kWorte;
  return PtString(name).Left(static_cast<int>(n)).Utf8();
}

// The C library's allocator as a process finds it that has worked a while:
// a block far larger than a round's buffers allocated and freed once. Until
// a large block was freed, the allocator maps every buffer of more than
// 128 KiB afresh and gives the top of its heap back after every round, so
// that each side faulted its buffers' pages in anew every round (about 94
// pages the page, 120 the floor at 100,000 characters): the ratio then
// told how many pages each side touches, and differed with what the
// stages before had freed.
void AllokatorEingelaufen(size_t bytes) {
  auto* block = static_cast<volatile char*>(std::malloc(bytes));
  PruefeLangerName(block != nullptr, "memory");
  block[0] = 1;
  std::free(const_cast<char*>(block));
}

}  // namespace

LangerNameMessung MesseLangenNamen(long zeichen, int runden) {
  LangerNameMessung m;
  const std::string name = NameVonZeichen(zeichen);
  m.zeichen = zeichen;
  const LangerNameMaske maske(name);
  // The name as each of the two items holds it.
  const PtString gehalten[2] = {PtString(name), PtString(name)};
  std::ostringstream titel;
  HtmlEscape(titel, name);
  AllokatorEingelaufen(std::clamp<size_t>(32 * name.size(), 4 << 20, 16 << 20));
  for (int r = 0; r < runden; ++r) {
    std::string weg, boden;
    const double tWeg = Zeit([&] {
      std::ostringstream out;
      SchreibeMaskeninhalt(maske, out, false);
      weg = out.str();
    });
    int breite = std::numeric_limits<int>::max();
    const double tBoden = Zeit([&] {
      std::ostringstream out;
      // Each item's text as the item holds it (Windows-1252) in the page's
      // UTF-8: a drawing, item by item, cannot know that two items hold the
      // same. Only its start measured, as far as the box reaches: that it
      // must be cut.
      for (const PtString& text : gehalten) {
        const std::string utf8 = text.Utf8();
        breite = std::min(breite, Textbreite(utf8.substr(0, 100)));
        HtmlEscape(out, utf8);
      }
      boden = out.str();
    });
    m.runden.Neu(tWeg, tBoden);
    // Both items cut, each with the whole name as its title.
    PruefeLangerName(breite > 300, "the name fits");
    size_t titel1 = weg.find("title=\"" + titel.str() + "\"");
    PruefeLangerName(titel1 != std::string::npos, "no title with the whole name");
    PruefeLangerName(weg.find("title=\"" + titel.str() + "\"", titel1 + 1) != std::string::npos,
                     "one title with the whole name");
    PruefeLangerName(boden.size() == 2 * titel.str().size(), "floor");
  }
  return m;
}
