// Stage (N), a long name drawn: a mask with a partner name of n characters
// in a one-line item and in an item of three lines, drawn as every page
// and the browser front draw a mask. A text that does not fit is cut with
// "…" and carries its whole text as title; the cut must cost one walk over
// the text, not one measurement per character dropped. The floor is the
// least a drawing of the same result does: the name as the items hold it
// (Windows-1252) made UTF-8 once, its start measured as far as the box
// reaches (its width tells that it must be cut) and the name written once
// per item as its title.
#include "langername_bench.h"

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
  std::string name;
  while (static_cast<long>(PtString(name).Len()) < n) name += kWorte;
  return PtString(name).Left(static_cast<int>(n)).Utf8();
}

}  // namespace

LangerNameMessung MesseLangenNamen(long zeichen, int runden) {
  LangerNameMessung m;
  const std::string name = NameVonZeichen(zeichen);
  m.zeichen = zeichen;
  const LangerNameMaske maske(name);
  const PtString gehalten(name);
  std::ostringstream titel;
  HtmlEscape(titel, name);
  for (int r = 0; r < runden; ++r) {
    std::string weg, boden;
    const double tWeg = Zeit([&] {
      std::ostringstream out;
      SchreibeMaskeninhalt(maske, out, false);
      weg = out.str();
    });
    int breite = 0;
    const double tBoden = Zeit([&] {
      std::ostringstream out;
      // The name as an item holds it (Windows-1252) in the page's UTF-8,
      // once; only its start measured, as far as the box reaches: that it
      // must be cut.
      const std::string utf8 = gehalten.Utf8();
      breite = Textbreite(utf8.substr(0, 100));
      for (int item = 0; item < 2; ++item) HtmlEscape(out, utf8);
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
