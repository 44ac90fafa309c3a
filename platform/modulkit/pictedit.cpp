/*
 * Fits typed text to a picture and formats it again for display. Both directions parse the picture
 * string afresh into a list of positions: SetItemText walks the text against it and hands the base
 * class only the placeholders' characters, and GetFormattedText puts the literals back between
 * them. Without a picture both pass the text through.
 */
#include "modulkit/pictedit.h"

#include <cctype>
#include <string>
#include <vector>

#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(CTPictEdit, CTEdit)

namespace {

// The picture's positions: a placeholder's kind ('9', 'A', 'X') or, with
// istLiteral, a literal character.
struct Bildstelle {
  char zeichen;
  bool istLiteral;
};

std::vector<Bildstelle> Bildstellen(const PtString& picture) {
  std::vector<Bildstelle> stellen;
  for (int i = 0; i < picture.Len(); ++i) {
    const char c = picture[i];
    if (c == '/' && i + 1 < picture.Len())
      stellen.push_back({picture[++i], true});
    else if (c == '9' || c == 'A' || c == 'X')
      stellen.push_back({c, false});
    else
      stellen.push_back({c, true});
  }
  return stellen;
}

bool Passt(char platz, char c) {
  const auto u = static_cast<unsigned char>(c);
  if (platz == '9') return std::isdigit(u) != 0;
  // Bytes from 0xC0 up pass whatever isalpha says in the current locale, so umlauts in
  // Windows-1252 are accepted.
  if (platz == 'A') return std::isalpha(u) != 0 || u >= 0xC0;
  return u >= 0x20;
}

}  // namespace

CNItemBase* CTPictEdit::DuplicateItem() const {
  auto* copy = new CTPictEdit;
  copy->UebernehmeEinstellungen(*this);
  copy->m_sPicture = m_sPicture;
  return copy;
}

void CTPictEdit::SetPicture(const PtString& picture) {
  m_sPicture = picture;
  vakit::Verwirf(SetItemText(GetWindowText()), "the text set is not wanted back");
}

PtString CTPictEdit::SetItemText(const PtString& text) {
  if (m_sPicture.IsEmpty()) return CTEdit::SetItemText(text);
  const std::vector<Bildstelle> stellen = Bildstellen(m_sPicture);
  std::string gehalten;
  size_t stelle = 0;
  for (int i = 0; i < text.Len(); ++i) {
    const char c = text[i];
    // A literal typed where the picture has it is the picture's own.
    while (stelle < stellen.size() && stellen[stelle].istLiteral && stellen[stelle].zeichen != c) ++stelle;
    if (stelle >= stellen.size()) break;
    if (stellen[stelle].istLiteral) {
      ++stelle;
      continue;
    }
    // A character that does not fit is dropped and the position waits for the next: in "01-2020"
    // under "99/.9999" the "-" passes over the literal ".", fails the digit and is lost, leaving
    // "012020".
    if (!Passt(stellen[stelle].zeichen, c)) continue;
    gehalten.push_back(c);
    ++stelle;
  }
  return CTEdit::SetItemText(PtString::FromCp1252(gehalten));
}

PtString CTPictEdit::GetFormattedText() const {
  const PtString text = GetWindowText();
  if (m_sPicture.IsEmpty()) return text;
  std::string gezeigt, literale;
  int i = 0;
  for (const Bildstelle& s : Bildstellen(m_sPicture)) {
    // With "01" held under "99/.9999" the loop ends while "." is still pending, so the result is
    // "01".
    if (i >= text.Len()) break;
    if (s.istLiteral) {
      literale.push_back(s.zeichen);
      continue;
    }
    // Literals only between characters held.
    gezeigt += literale;
    literale.clear();
    gezeigt.push_back(text[i++]);
  }
  return PtString::FromCp1252(gezeigt);
}
