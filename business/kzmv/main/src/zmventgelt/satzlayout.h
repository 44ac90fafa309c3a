#pragma once
// Layout tables of the fixed-width blocks and the helpers the record writers
// of ZMVEntgelt share.
#include <deque>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "objdb/ptstring.h"
#include "trq/tauftrag.h"
#include "zmventgelt/bufferwriter.h"

namespace zmvsatz {

// How a field is formatted.
enum class Form {
  Text,       // stored text, left-justified, blank-filled, cut to the field
  Name,       // like Text, for a person, place, office or contact: a cut
              // is said in a warning line
  Zahl,       // stored text read as a whole number, right-justified, "0"-filled
  ZahlLinks,  // stored text read as a whole number, left-justified, blank-filled
  TextNull,   // stored text right-justified, "0"-filled (an empty date gives zeros)
  Betrag2,    // stored text read as a decimal number (decimal comma), two
              // decimals without separator, right-justified, "0"-filled
  Konstante,  // the constant text, left-justified, blank-filled
  ZahlOderLeer,  // like Zahl; an empty text gives blanks
  TextNullVoll,  // like TextNull, but a text longer than its field is refused
                 // instead of cut: these fields hold numbers written as text
};

// Short names of the forms, so that a layout table reads as one line a few
// fields.
constexpr Form T = Form::Text;
constexpr Form NA = Form::Name;
constexpr Form Z = Form::Zahl;
constexpr Form N = Form::TextNull;
constexpr Form TZ = Form::TextNullVoll;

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
  // In a repeat group: block i reads attribute nAttribut + i; otherwise
  // every block reads the same attribute.
  bool bJeBlock = false;
};

// A field of the same position in every version.
constexpr Feld F(int nPos, int nLen, Form eForm, int nAttribut, const char* pszName) {
  return {nPos, nPos, nLen, eForm, nAttribut, pszName, "", false};
}
// A field whose position depends on the version.
constexpr Feld V(int nPos, int nPosAb900, int nLen, Form eForm, int nAttribut, const char* pszName) {
  return {nPos, nPosAb900, nLen, eForm, nAttribut, pszName, "", false};
}
// A constant.
constexpr Feld K(int nPos, int nLen, const char* pszKonstante, const char* pszName) {
  return {nPos, nPos, nLen, Form::Konstante, 0, pszName, pszKonstante, false};
}

// The insurance number in the head of an employment certificate's message
// record, which its writer builds field by field.
constexpr Feld kBeaVSNR = F(49, 12, T, 1580, "VSNR");

// Whether a field is written from its attribute's text as it stands (cut or
// filled to its length): text and names, whole numbers and codes; not an
// amount, whose text is converted, nor a constant.
constexpr bool SchreibtText(const Feld& f) { return f.nAttribut != 0 && f.eForm != Form::Konstante && f.eForm != Form::Betrag2; }

// Attribute values of one record, read from an order; writers correct them
// before the record is built.
class Werte {
 public:
  Werte(TAuftrag* pAuftrag, std::span<const Feld> felder);
  // Block i of a repeat group: a field read per block comes from its
  // attribute + i, yet is kept under its attribute.
  Werte(TAuftrag* pAuftrag, std::span<const Feld> felder, int nBlock);
  // The value of the attribute, added empty when the layout has none.
  PtString& operator[](int nAttribut);
  const PtString& Get(int nAttribut) const;

 private:
  // A record has a few dozen fields: a flat list searched in order costs
  // less than a tree built per record. A value is the order's own text, not
  // a copy, until a writer corrects it: then it gets a copy of its own (in a
  // deque, so that the texts handed out stay where they are). The order's
  // attributes do not change while a record is built.
  std::vector<std::pair<int, const PtString*>> m_werte;
  std::deque<PtString> m_eigene;
  void Setze(int nAttribut, const PtString* pWert);
};

// The text of an order attribute in place (empty when never set): valid
// while the order's attributes do not change.
const PtString& Attribut(TAuftrag* pAuftrag, int nAttribut);

// Appends the fields of a layout present in the version.
void Baue(BufferWriter& bw, std::span<const Feld> felder, bool bAb900, const Werte& werte);

// Record length of a layout in a version.
int Laenge(std::span<const Feld> felder, bool bAb900);

// JJJJMMTT of a date, each part zero-filled.
void AddDatum(BufferWriter& bw, int nPos, const PtDate& d, const char* pszFeld);
// JJJJMMTThhmmss followed by six zeros for the fraction of the second.
void AddZeitstempel(BufferWriter& bw, int nPos, const PtDateTime& dt, const char* pszFeld);

// Puts a finished record into the caller's buffer: its length, or -5 with an
// empty buffer when a number did not fit.
int Uebernimm(const BufferWriter& bw, PtString* pBuffer);

// Layouts of the employment-certificate records by BEA procedure version
// (12014, 12015, 12016), read when a record is written.
enum class BeaStand { Vor12015, V12015, Ab12016 };
BeaStand GetBeaStand();

// The arguments of a record writer: 0, -1 without an order, -2 without
// buffer.
[[nodiscard]] int Pruefe(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei);

// Writes a block of one layout; the correction adjusts the values read
// from the message order before the record is built.
using Korrektur = std::function<void(Werte&)>;
[[nodiscard]] int SchreibeBlock(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei, const char* pszSatz,
                  std::span<const Feld> felder, bool bAb900 = false, const Korrektur& korrektur = nullptr);

// A repeat group: as many blocks of one layout as the count attribute says
// (its leading digits; none for 0, a negative or no number), block i reading
// its per-block fields from attribute + i. A count above nMax would read the
// fields of other blocks: the group is refused with an error line (-5).
[[nodiscard]] int SchreibeGruppe(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei, const char* pszSatz,
                   int nAnzahlAttribut, int nMax, std::span<const Feld> felder,
                   const Korrektur& korrektur = nullptr);

}  // namespace zmvsatz
