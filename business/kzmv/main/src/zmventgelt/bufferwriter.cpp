/*
 * Turns values into fixed-width fields and strings them together in one growing record text. The
 * public Add variants bring a value into text or digit form; texts then pass through AddGeprueft
 * and numbers through AddZiffern, and both end in AddText, which cuts or fills. Dates and Append
 * go past these two checks. A refused value still takes up its width in asterisks and sets
 * m_bFehlerhaft, which nothing here resets, so the caller can ask IsFehlerhaft once after the last
 * field. Positions serve only the messages, so fields must be added in record order, with Finish
 * last.
 */
#include "zmventgelt/bufferwriter.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "objdb/codepage.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace {

// A count of zero or less gives an empty text; the guard also keeps a negative count from becoming
// a huge size_t.
PtString Fuellung(int nAnzahl, char cFill) {
  PtString s;
  if (nAnzahl > 0) s.Bytes().assign(static_cast<size_t>(nAnzahl), cFill);
  return s;
}

bool HatSteuerzeichen(std::string_view s) {
  for (char c : s) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // below 0x20: an "ü" (0xFC) would pass for a control character.
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

// The value as the error line shows it: control characters by their code
// ("<0D>"), so the line itself stays one line.
PtString Sichtbar(const PtString& s) {
  PtString sText;
  for (char c : s.Bytes()) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) {
      sText += c;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "<%02X>", b);
      sText += PtString::FromCp1252(code);
    }
  }
  return sText;
}

// MeldeFehler recognises kNegativ by its address, not by its wording, so callers must pass this
// very constant.
const char* const kZuLang = "ist zu lang für das Feld.";
const char* const kNegativ = "ist in diesem Feld nicht zulässig.";

}  // namespace

BufferWriter::BufferWriter(int nSatzLaenge) : m_nSatzLaenge(nSatzLaenge) {
  // The length only reserves memory; the finished text is not compared with it.
  if (nSatzLaenge > 0) m_sText.Bytes().reserve(static_cast<size_t>(nSatzLaenge));
}

BufferWriter::BufferWriter(const PtString& sSatz, int nSatzLaenge) : BufferWriter(nSatzLaenge) { m_sSatz = sSatz; }

void BufferWriter::AddText(int nLen, const PtString& sWert, AUSRICHTUNG eAusrichtung, char cFill) {
  if (nLen <= 0) return;
  if (eAusrichtung == STANDARD) eAusrichtung = LINKS;
  // Straight into the record: no field is built on its own.
  std::string& sText = m_sText.Bytes();
  const std::string& sBytes = sWert.Bytes();
  const auto nFeld = static_cast<size_t>(nLen);
  if (sBytes.size() >= nFeld) {
    // Too long: the leading characters stay, whatever the alignment.
    sText.append(sBytes, 0, nFeld);
    return;
  }
  // Here the value is shorter than the field, so nFill is at least 1: "0815" right-justified in 6
  // characters with '0' becomes "000815".
  const size_t nFill = nFeld - sBytes.size();
  if (eAusrichtung == RECHTS) {
    sText.append(nFill, cFill);
    sText += sBytes;
  } else {
    sText += sBytes;
    sText.append(nFill, cFill);
  }
}

void BufferWriter::AddGeprueft(int nPos, int nLen, const PtString& sWert, AUSRICHTUNG eAusrichtung, char cFill,
                               const char* pszFeld) {
  // Only what the field keeps counts: a cut-off tail does not enter the record.
  if (nLen > 0 && HatSteuerzeichen(std::string_view(sWert.Bytes()).substr(0, static_cast<size_t>(nLen)))) {
    // SUB stands for a payroll character that Windows-1252 does not have.
    const bool bOhneCp1252 = sWert.Left(nLen).Find(objdb::kOhneCp1252) >= 0;
    MeldeFehler(nPos, nLen, Sichtbar(sWert), pszFeld,
                bOhneCp1252 ? "enthält ein Zeichen, das es im Zeichensatz Windows-1252 nicht gibt."
                            : "enthält ein Steuerzeichen.");
    // The asterisks keep the width of the field, so the fields after it stay at their positions.
    AddText(nLen, PtString(), LINKS, '*');
    return;
  }
  if (ZMVEntgelt::IsAusgabeOEM()) {
    // The file's code page has no place for some Windows-1252 characters:
    // they arrive as "?", which the reader should know of.
    const std::string_view sKept = std::string_view(sWert.Bytes()).substr(0, static_cast<size_t>(nLen));
    // The comparison below goes index by index and so relies on one output byte for each input
    // byte. A "?" that already stood in the value is not reported.
    const std::string sOem = objdb::Cp1252ToCp850(sKept);
    for (size_t i = 0; i < sKept.size() && i < sOem.size(); ++i)
      if (sOem[i] == '?' && sKept[i] != '?') {
        MeldeHinweis(nPos, nLen, sWert, pszFeld,
                     PtString("enthält das Zeichen \"") + PtString::FromCp1252(sKept.substr(i, 1)) +
                         "\", das es im Zeichensatz der Datei (Codepage 850) nicht gibt; es wird als \"?\" geschrieben.");
        // One warning per field is enough, so only the first such character is named.
        break;
      }
  }
  AddText(nLen, sWert, eAusrichtung, cFill);
}

void BufferWriter::AddKuerzbar(int nPos, int nLen, const PtString& sWert, const char* pszFeld) {
  // With a control character in the kept part the cut is not mentioned, because AddGeprueft then
  // refuses the value and no shortened text is written.
  if (nLen > 0 && sWert.Len() > nLen && !HatSteuerzeichen(std::string_view(sWert.Bytes()).substr(0, static_cast<size_t>(nLen))))
    MeldeHinweis(nPos, nLen, sWert, pszFeld,
                 PtString("ist länger als das Feld; geschrieben wird \"") + sWert.Left(nLen) + "\".");
  AddGeprueft(nPos, nLen, sWert, LINKS, ' ', pszFeld);
}

void BufferWriter::Add(int nPos, int nLen, const PtString& sWert, AUSRICHTUNG eAusrichtung, char cFill,
                       const char* pszFeld) {
  AddGeprueft(nPos, nLen, sWert, eAusrichtung, cFill, pszFeld);
}

void BufferWriter::AddVoll(int nPos, int nLen, const PtString& sWert, AUSRICHTUNG eAusrichtung, char cFill,
                           const char* pszFeld) {
  // Must come before AddGeprueft, which would cut silently: "12345" in a field of 4 is refused
  // here instead of being written as "1234".
  if (sWert.Len() > nLen) {
    MeldeFehler(nPos, nLen, Sichtbar(sWert), pszFeld, kZuLang);
    AddText(nLen, PtString(), LINKS, '*');
    return;
  }
  AddGeprueft(nPos, nLen, sWert, eAusrichtung, cFill, pszFeld);
}

void BufferWriter::Add(int nPos, int nLen, char cWert, AUSRICHTUNG eAusrichtung, char cFill) {
  AddGeprueft(nPos, nLen, PtString(cWert), eAusrichtung, cFill, nullptr);
}

void BufferWriter::Add(int nPos, int nLen, int nWert, AUSRICHTUNG eAusrichtung, char cFill, bool bVorzeichen,
                       const char* pszFeld) {
  // Widened before the sign is turned, since the smallest int has no positive counterpart in int.
  long long nBetrag = nWert < 0 ? -static_cast<long long>(nWert) : static_cast<long long>(nWert);
  AddZiffern(nPos, nLen, PtString(nBetrag), nWert < 0, eAusrichtung, cFill, bVorzeichen, pszFeld);
}

void BufferWriter::Add(int nPos, int nLen, double dWert, AUSRICHTUNG eAusrichtung, char cFill, bool bVorzeichen,
                       int nDezimalen, const char* pszFeld) {
  PtString sZiffern = StrmFmt::FormatNumber(dWert, NUMBER_STYLE_PLAIN, nDezimalen);
  int nKomma = sZiffern.Find(',');
  if (nKomma >= 0) sZiffern.Cut(nKomma, 1);
  // The minus is taken off the digits and handed on as a flag, because AddZiffern places the sign
  // itself: -12.5 with two decimals goes from "-12,50" to "1250" and negative.
  bool bMinus = sZiffern.Len() > 0 && sZiffern[0] == '-';
  if (bMinus) sZiffern.Cut(0, 1);
  // With a sign, values from -0.001 up count as positive, so a value that
  // rounds to zero is never written as "-".
  bool bNegativ = bVorzeichen ? dWert < -0.001 : bMinus;
  AddZiffern(nPos, nLen, sZiffern, bNegativ, eAusrichtung, cFill, bVorzeichen, pszFeld);
}

void BufferWriter::Add(int /*nPos*/, int nLen, const PtDate& dWert, AUSRICHTUNG eAusrichtung, char cFill,
                       TYPE_DATE eForm) {
  PtString s = StrmFmt::FormatDate(dWert, eForm);
  s.Remove('.');
  AddText(nLen, s, eAusrichtung == STANDARD ? RECHTS : eAusrichtung, cFill);
}

void BufferWriter::Add(int /*nPos*/, int nLen, const TMonatJahr& mjWert, AUSRICHTUNG eAusrichtung, char cFill) {
  // March 2024 gives "2024" and "03", together "202403". The inner writer carries the record's
  // name for its error lines; positions in them count within these six characters.
  BufferWriter inner(m_sSatz, 6);
  inner.Add(1, 4, mjWert.GetJahr(), RECHTS, '0', false);
  inner.Add(5, 2, mjWert.GetMonat(), RECHTS, '0', false);
  // A year that does not fit four digits marks only the inner writer, so its flag has to be
  // carried over.
  if (inner.IsFehlerhaft()) m_bFehlerhaft = true;
  AddText(nLen, inner.GetText(), eAusrichtung == STANDARD ? RECHTS : eAusrichtung, cFill);
}

void BufferWriter::AddZahl(int nPos, int nLen, const PtString& sText, const char* pszFeld, AUSRICHTUNG eAusrichtung,
                           char cFill) {
  bool bNegativ = false;
  PtString sZiffern = ZiffernAusText(sText, bNegativ);
  AddZiffern(nPos, nLen, sZiffern, bNegativ, eAusrichtung, cFill, false, pszFeld);
}

void BufferWriter::Append(int /*nPos*/, const PtString& sText) { m_sText += sText; }

void BufferWriter::Finish() { m_sText += "\r\n"; }

// Works on characters, so the length of the number cannot overflow: " -0042 x" gives "42" and
// negative, "-000" gives "0" and not negative.
PtString BufferWriter::ZiffernAusText(const PtString& sText, bool& bNegativ) {
  const std::string& s = sText.Bytes();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool bMinus = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    bMinus = s[i] == '-';
    ++i;
  }
  while (i < s.size() && s[i] == '0') ++i;
  PtString sZiffern;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') sZiffern += s[i++];
  // Has to be decided before the "0" is put in, while an empty text still means that the value is
  // zero.
  bNegativ = bMinus && !sZiffern.IsEmpty();
  if (sZiffern.IsEmpty()) sZiffern = "0";
  return sZiffern;
}

void BufferWriter::AddZiffern(int nPos, int nLen, const PtString& sZiffern, bool bNegativ, AUSRICHTUNG eAusrichtung,
                              char cFill, bool bVorzeichen, const char* pszFeld) {
  if (eAusrichtung == STANDARD) eAusrichtung = RECHTS;
  PtString sVorzeichen;
  if (bVorzeichen) sVorzeichen = bNegativ ? "-" : "+";
  // What is left for filling: "1250" with a sign in a field of 6 leaves 1, a negative result means
  // too long.
  int nRest = nLen - sZiffern.Len() - sVorzeichen.Len();
  if ((bNegativ && !bVorzeichen) || nRest < 0) {
    MeldeFehler(nPos, nLen, bNegativ ? "-" + sZiffern : sZiffern, pszFeld,
                bNegativ && !bVorzeichen ? kNegativ : kZuLang);
    // Keeps the positions of the following fields; the record is not used.
    AddText(nLen, PtString(), LINKS, '*');
    return;
  }
  // The sign comes before the filling even when right-justified, so 1250 filled with '0' becomes
  // "+01250" and not "0+1250".
  PtString sFeld = sVorzeichen;
  if (eAusrichtung == RECHTS) {
    sFeld += Fuellung(nRest, cFill);
    sFeld += sZiffern;
  } else {
    sFeld += sZiffern;
    sFeld += Fuellung(nRest, cFill);
  }
  // sFeld already has exactly nLen characters, so AddText neither cuts nor fills it.
  AddText(nLen, sFeld, eAusrichtung, cFill);
}

// Leaves the line open: the caller adds value and reason and closes it with endl.
MessageQueue& BufferWriter::Zeile(MessageQueue& (*marke)(MessageQueue&), int nPos, int nLen,
                                  const char* pszFeld) const {
  MessageQueue& q = GetMessageQueue();
  q << marke;
  if (!m_sSatz.IsEmpty()) q << "Satz " << m_sSatz << ", ";
  if (pszFeld && *pszFeld)
    q << "Feld " << pszFeld << " (Stelle " << nPos << ", Länge " << nLen << "): ";
  else
    q << "Feld an Stelle " << nPos << " (Länge " << nLen << "): ";
  return q;
}

// Leaves m_bFehlerhaft alone, so the record stays usable. The raw value is made readable here,
// whereas MeldeFehler expects text that is already printable.
void BufferWriter::MeldeHinweis(int nPos, int nLen, const PtString& sWert, const char* pszFeld,
                                const PtString& sGrund) {
  Zeile(warn, nPos, nLen, pszFeld) << "Der Wert " << Sichtbar(sWert) << " " << sGrund << endl;
}

void BufferWriter::MeldeFehler(int nPos, int nLen, const PtString& sWert, const char* pszFeld, const char* pszGrund) {
  m_bFehlerhaft = true;
  Zeile(error, nPos, nLen, pszFeld) << (pszGrund == kNegativ ? "Der negative Wert " : "Der Wert ") << sWert << " "
                                    << pszGrund << " Der Satz wird nicht geschrieben." << endl;
}
