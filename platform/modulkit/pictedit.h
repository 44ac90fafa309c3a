#pragma once
#include "modulkit/modulkit.h"

// The kit's picture edit: its picture is placeholders ("9" a digit, "A" a
// letter, "X" any character) and literals ("/" takes the next character as
// it is), e.g. "99/.9999" for a month "MM.JJJJ". The edit holds the
// unformatted text, the placeholders' characters only ("012020"); typed
// text keeps what fits the picture, in order, up to its length. Formatted
// ("01.2020") by GetFormattedText. Without a picture it is a plain edit.
class CTPictEdit : public CTEdit {
  DECLARE_DYNAMIC(CTPictEdit)
 public:
  CNItemBase* DuplicateItem() const override;
  // Sets the picture; the text held is kept (made to fit the picture).
  void SetPicture(const PtString& picture);
  const PtString& GetPicture() const { return m_sPicture; }
  // Keeps of the text what fits the picture; answers what it holds.
  PtString SetItemText(const PtString& text) override;
  // The text as the picture shows it.
  PtString GetFormattedText() const;

 private:
  PtString m_sPicture;
};
