#pragma once
// Layout tables of the fixed-width blocks and the helpers the record writers
// of ZMVEntgelt share.
#include <map>
#include <span>

#include "objdb/ptstring.h"
#include "trq/tauftrag.h"
#include "zmventgelt/bufferwriter.h"

namespace zmvsatz {

// How a field is formatted.
enum class Form {
  Text,       // stored text, left-justified, blank-filled, cut to the field
  Zahl,       // stored text read as a whole number, right-justified, "0"-filled
  ZahlLinks,  // stored text read as a whole number, left-justified, blank-filled
  TextNull,   // stored text right-justified, "0"-filled (an empty date gives zeros)
  Betrag2,    // stored text read as a decimal number (decimal comma), two
              // decimals without separator, right-justified, "0"-filled
  Konstante,  // the constant text, left-justified, blank-filled
};

// One field of a layout. Blocks whose layout changed with EEL procedure
// version 900 give both positions; 0 means the field is absent in that
// layout.
struct Feld {
  int nPos;       // below version 900 (or in every version)
  int nPosAb900;  // from version 900 on
  int nLen;
  Form eForm;
  int nAttribut;  // order attribute; 0 for constants
  const char* pszName;
  const char* pszKonstante;
};

// A field of the same position in every version.
constexpr Feld F(int nPos, int nLen, Form eForm, int nAttribut, const char* pszName) {
  return {nPos, nPos, nLen, eForm, nAttribut, pszName, ""};
}
// A field whose position depends on the version.
constexpr Feld V(int nPos, int nPosAb900, int nLen, Form eForm, int nAttribut, const char* pszName) {
  return {nPos, nPosAb900, nLen, eForm, nAttribut, pszName, ""};
}
// A constant.
constexpr Feld K(int nPos, int nLen, const char* pszKonstante, const char* pszName) {
  return {nPos, nPos, nLen, Form::Konstante, 0, pszName, pszKonstante};
}

// Attribute values of one record, read from an order; writers correct them
// before the record is built.
class Werte {
 public:
  Werte(TAuftrag* pAuftrag, std::span<const Feld> felder);
  PtString& operator[](int nAttribut) { return m_werte[nAttribut]; }
  const PtString& Get(int nAttribut) const;

 private:
  std::map<int, PtString> m_werte;
};

// The text of an order attribute (empty when never set).
PtString Attribut(TAuftrag* pAuftrag, int nAttribut);

// Appends the fields of a layout present in the version.
void Baue(BufferWriter& bw, std::span<const Feld> felder, bool bAb900, const Werte& werte);

// Record length of a layout in a version.
int Laenge(std::span<const Feld> felder, bool bAb900);

// Puts a finished record into the caller's buffer: its length, or -5 with an
// empty buffer when a number did not fit.
int Uebernimm(const BufferWriter& bw, PtString* pBuffer);

}  // namespace zmvsatz
