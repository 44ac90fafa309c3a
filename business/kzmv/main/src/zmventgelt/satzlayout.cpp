#include "zmventgelt/satzlayout.h"

#include "bbase/zmvfunc.h"
#include "objdb/ptdate.h"
#include "trq/fvassert.h"

namespace zmvsatz {

namespace {
const PtString kLeer;
}

Werte::Werte(TAuftrag* pAuftrag, std::span<const Feld> felder) {
  for (const Feld& f : felder)
    if (f.nAttribut != 0) m_werte[f.nAttribut] = Attribut(pAuftrag, f.nAttribut);
}

const PtString& Werte::Get(int nAttribut) const {
  auto it = m_werte.find(nAttribut);
  return it == m_werte.end() ? kLeer : it->second;
}

PtString Attribut(TAuftrag* pAuftrag, int nAttribut) {
  PtString s;
  if (pAuftrag) pAuftrag->GetAuftrag(nAttribut, s);
  return s;
}

void Baue(BufferWriter& bw, std::span<const Feld> felder, bool bAb900, const Werte& werte) {
  for (const Feld& f : felder) {
    int nPos = bAb900 ? f.nPosAb900 : f.nPos;
    if (nPos == 0) continue;
    // The tables document each field's position; they must stay gap-free.
    FV_ASSERT(nPos == bw.Len() + 1, "zmvsatz::Baue: Feldposition passt nicht zur Satzlänge");
    const PtString& sWert = werte.Get(f.nAttribut);
    switch (f.eForm) {
      case Form::Text:
        bw.Add(nPos, f.nLen, sWert, BufferWriter::LINKS, ' ', f.pszName);
        break;
      case Form::Zahl:
        bw.AddZahl(nPos, f.nLen, sWert, f.pszName);
        break;
      case Form::ZahlLinks:
        bw.AddZahl(nPos, f.nLen, sWert, f.pszName, BufferWriter::LINKS, ' ');
        break;
      case Form::TextNull:
        bw.Add(nPos, f.nLen, sWert, BufferWriter::RECHTS, '0', f.pszName);
        break;
      case Form::Betrag2:
        bw.Add(nPos, f.nLen, ZMVFunc::ConvertStringToDouble(sWert), BufferWriter::RECHTS, '0', false, 2, f.pszName);
        break;
      case Form::Konstante:
        bw.Add(nPos, f.nLen, PtString(f.pszKonstante), BufferWriter::LINKS, ' ');
        break;
    }
  }
}

int Laenge(std::span<const Feld> felder, bool bAb900) {
  int n = 0;
  for (const Feld& f : felder)
    if ((bAb900 ? f.nPosAb900 : f.nPos) != 0) n += f.nLen;
  return n;
}

int Uebernimm(const BufferWriter& bw, PtString* pBuffer) {
  if (bw.IsFehlerhaft()) {
    pBuffer->Empty();
    return -5;
  }
  *pBuffer = bw.GetText();
  return bw.Len();
}

}  // namespace zmvsatz
