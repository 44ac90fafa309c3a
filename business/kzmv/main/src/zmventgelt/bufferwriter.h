#pragma once
// BufferWriter: builds one fixed-width record of the DEÜV record family,
// field by field. Each field is appended at the current end of the text in
// call order, cut or filled to its own length; the position argument only
// documents the layout in the caller.
//
// Texts are cut to their field. A number is never cut: a number with more
// digits than its field (or a negative number in a field without sign)
// marks the record as faulty and leaves an error line in the message queue
// naming the record, the field and the value; a faulty record must not be
// written. So does a control character in a text: records are separated by
// line ends and read by position. A text of a person or place cut to its
// field, and a character the OEM code page of the file does not have, are
// written as the field takes them and said in a warning line.
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"

class BufferWriter {
 public:
  // Alignment of one field: 0 takes the default of the overload (1 for text
  // and single characters, 2 for numbers, dates and month-years).
  enum AUSRICHTUNG { STANDARD = 0, LINKS = 1, RECHTS = 2 };

  explicit BufferWriter(int nSatzLaenge);
  // The record's name ("DSLW", "DBAE", ...) leads the error lines.
  BufferWriter(const PtString& sSatz, int nSatzLaenge);

  // Text: cut to nLen characters, or filled with cFill (after the value
  // when left-justified, before it when right-justified).
  void Add(int nPos, int nLen, const PtString& sWert, AUSRICHTUNG eAusrichtung = STANDARD, char cFill = ' ',
           const char* pszFeld = nullptr);
  // Text of a person, a place or an office: cut like any text, and the cut
  // said in a warning line.
  void AddKuerzbar(int nPos, int nLen, const PtString& sWert, const char* pszFeld);
  // Text that holds a number: filled like any text, but one longer than the
  // field is refused instead of cut.
  void AddVoll(int nPos, int nLen, const PtString& sWert, AUSRICHTUNG eAusrichtung, char cFill, const char* pszFeld);
  // A single character as a one-character text.
  void Add(int nPos, int nLen, char cWert, AUSRICHTUNG eAusrichtung = STANDARD, char cFill = ' ');
  // Whole number: its decimal digits, with bVorzeichen a leading "+" or "-"
  // in the first character of the field.
  void Add(int nPos, int nLen, int nWert, AUSRICHTUNG eAusrichtung, char cFill, bool bVorzeichen,
           const char* pszFeld = nullptr);
  // Decimal number: formatted with nDezimalen decimals and the decimal comma
  // removed (1234.5 with two decimals gives 123450). Negative only below
  // -0.001.
  void Add(int nPos, int nLen, double dWert, AUSRICHTUNG eAusrichtung, char cFill, bool bVorzeichen, int nDezimalen,
           const char* pszFeld = nullptr);
  // Date in a StrmFmt date form, every "." removed, then as text.
  void Add(int nPos, int nLen, const PtDate& dWert, AUSRICHTUNG eAusrichtung, char cFill, TYPE_DATE eForm);
  // Month and year as JJJJMM, then as text.
  void Add(int nPos, int nLen, const TMonatJahr& mjWert, AUSRICHTUNG eAusrichtung = STANDARD, char cFill = ' ');
  // A stored text read as a whole decimal number of any length (leading
  // blanks and a sign allowed, reading stops at the first other character;
  // a text without digits is 0), then the number rule without sign.
  void AddZahl(int nPos, int nLen, const PtString& sText, const char* pszFeld, AUSRICHTUNG eAusrichtung = RECHTS,
               char cFill = '0');
  // Appends the text unchanged, neither cut nor filled.
  void Append(int nPos, const PtString& sText);
  // Appends CR LF.
  void Finish();

  const PtString& GetText() const { return m_sText; }
  int Len() const { return m_sText.Len(); }
  int GetSatzLaenge() const { return m_nSatzLaenge; }
  const PtString& GetSatz() const { return m_sSatz; }
  // A number did not fit its field; the record must not be written.
  bool IsFehlerhaft() const { return m_bFehlerhaft; }

  // Digits of a stored text read as a whole decimal number: leading zeros
  // dropped, "0" when there are none; bNegativ tells a leading "-" of a
  // non-zero number.
  static PtString ZiffernAusText(const PtString& sText, bool& bNegativ);

 private:
  void AddText(int nLen, const PtString& sWert, AUSRICHTUNG eAusrichtung, char cFill);
  // A text field after the check for control characters.
  void AddGeprueft(int nPos, int nLen, const PtString& sWert, AUSRICHTUNG eAusrichtung, char cFill,
                   const char* pszFeld);
  void AddZiffern(int nPos, int nLen, const PtString& sZiffern, bool bNegativ, AUSRICHTUNG eAusrichtung, char cFill,
                  bool bVorzeichen, const char* pszFeld);
  // The queue with the start of a line that names record and field.
  MessageQueue& Zeile(MessageQueue& (*marke)(MessageQueue&), int nPos, int nLen, const char* pszFeld) const;
  void MeldeFehler(int nPos, int nLen, const PtString& sWert, const char* pszFeld, const char* pszGrund);
  void MeldeHinweis(int nPos, int nLen, const PtString& sWert, const char* pszFeld, const PtString& sGrund);

  PtString m_sText;
  int m_nSatzLaenge;
  PtString m_sSatz;
  bool m_bFehlerhaft = false;
};
