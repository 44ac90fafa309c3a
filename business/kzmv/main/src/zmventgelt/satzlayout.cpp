/*
 * Turns order attributes into fixed-width record text, driven by tables of Feld entries. Werte
 * gathers pointers to the order's texts, an optional correction overrides some of them, and Baue
 * appends field after field to a BufferWriter created with the length from Laenge. Uebernimm then
 * hands over the text, or an empty one when a number did not fit. SchreibeBlock takes this path
 * once; SchreibeGruppe takes it once per repetition and joins the blocks itself.
 */
#include "zmventgelt/satzlayout.h"

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvfunc.h"
#include "objdb/ptdate.h"
#include "trq/fvassert.h"
#include "vakit/messagequeue.h"

namespace zmvsatz {

namespace {
// Stands in for every missing text. Werte keeps its address and Get and Attribut return references
// to it, so it has to be an object that outlives them, not a temporary.
const PtString kLeer;
}

namespace {
// The order's text of the attribute in place, null when never set.
const PtString* Zeiger(TAuftrag* pAuftrag, int nAttribut) {
  return pAuftrag && pAuftrag->GetRecord() ? pAuftrag->GetRecord()->Finde(nAttribut) : nullptr;
}
}  // namespace

Werte::Werte(TAuftrag* pAuftrag, std::span<const Feld> felder) {
  m_werte.reserve(felder.size());
  for (const Feld& f : felder)
    if (f.nAttribut != 0) Setze(f.nAttribut, Zeiger(pAuftrag, f.nAttribut));
}

Werte::Werte(TAuftrag* pAuftrag, std::span<const Feld> felder, int nBlock) {
  m_werte.reserve(felder.size());
  // With nBlock 2, a per-block field of attribute 500 reads 502 but is stored under 500, so Baue
  // and the corrections work with the table's number in every block.
  for (const Feld& f : felder)
    if (f.nAttribut != 0) Setze(f.nAttribut, Zeiger(pAuftrag, f.bJeBlock ? f.nAttribut + nBlock : f.nAttribut));
}

// Keeps one entry per attribute: a layout naming an attribute twice overwrites the first pointer,
// so the linear searches may stop at their first hit.
void Werte::Setze(int nAttribut, const PtString* pWert) {
  const PtString* pText = pWert ? pWert : &kLeer;
  for (auto& [nId, p] : m_werte)
    if (nId == nAttribut) {
      p = pText;
      return;
    }
  m_werte.emplace_back(nAttribut, pText);
}

PtString& Werte::operator[](int nAttribut) {
  for (auto& [nId, p] : m_werte)
    if (nId == nAttribut) {
      // Its own copy the first time it may change (a text of the list's own
      // is already one of m_eigene).
      for (PtString& eigen : m_eigene)
        if (&eigen == p) return eigen;
      PtString& eigen = m_eigene.emplace_back(*p);
      // Redirects the entry to the copy, so Get, and through it Baue, sees the correction while
      // the order's own text stays unchanged.
      p = &eigen;
      return eigen;
    }
  PtString& eigen = m_eigene.emplace_back();
  m_werte.emplace_back(nAttribut, &eigen);
  return eigen;
}

const PtString& Werte::Get(int nAttribut) const {
  for (const auto& [nId, p] : m_werte)
    if (nId == nAttribut) return *p;
  return kLeer;
}

const PtString& Attribut(TAuftrag* pAuftrag, int nAttribut) {
  const PtString* p = Zeiger(pAuftrag, nAttribut);
  return p ? *p : kLeer;
}

void Baue(BufferWriter& bw, std::span<const Feld> felder, bool bAb900, const Werte& werte) {
  for (const Feld& f : felder) {
    // Positions count from 1: after a field at 1 with length 4, the next one present in this
    // version must start at 5.
    int nPos = bAb900 ? f.nPosAb900 : f.nPos;
    if (nPos == 0) continue;
    // The tables document each field's position; they must stay gap-free.
    FV_ASSERT(nPos == bw.Len() + 1, "zmvsatz::Baue: Feldposition passt nicht zur Satzlänge");
    // Constants have attribute 0, which the constructors skip; Get then finds the empty text, and
    // the Konstante case ignores it.
    const PtString& sWert = werte.Get(f.nAttribut);
    switch (f.eForm) {
      case Form::Text:
        bw.Add(nPos, f.nLen, sWert, BufferWriter::LINKS, ' ', f.pszName);
        break;
      case Form::Name:
        bw.AddKuerzbar(nPos, f.nLen, sWert, f.pszName);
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
      case Form::TextNullVoll:
        bw.AddVoll(nPos, f.nLen, sWert, BufferWriter::RECHTS, '0', f.pszName);
        break;
      case Form::ZahlOderLeer:
        if (sWert.IsEmpty())
          bw.Add(nPos, f.nLen, sWert, BufferWriter::LINKS, ' ', f.pszName);
        else
          bw.AddZahl(nPos, f.nLen, sWert, f.pszName);
        break;
      case Form::Betrag2:
        // "12,5" in a field of length 6 becomes 001250.
        bw.Add(nPos, f.nLen, ZMVFunc::ConvertStringToDouble(sWert), BufferWriter::RECHTS, '0', false, 2, f.pszName);
        break;
      case Form::Konstante:
        bw.Add(nPos, f.nLen, PtString(f.pszKonstante), BufferWriter::LINKS, ' ', f.pszName);
        break;
    }
  }
}

int Laenge(std::span<const Feld> felder, bool bAb900) {
  int n = 0;
  // Must choose the position column exactly as Baue does, otherwise the length given to the
  // BufferWriter differs from what is appended.
  for (const Feld& f : felder)
    if ((bAb900 ? f.nPosAb900 : f.nPos) != 0) n += f.nLen;
  return n;
}

void AddDatum(BufferWriter& bw, int nPos, const PtDate& d, const char* pszFeld) {
  // A date of 3 July 2024 at position 49 puts 2024 at 49, 07 at 53 and 03 at 55.
  bw.Add(nPos, 4, d.Year(), BufferWriter::RECHTS, '0', false, pszFeld);
  bw.Add(nPos + 4, 2, d.Month(), BufferWriter::RECHTS, '0', false, pszFeld);
  bw.Add(nPos + 6, 2, d.Day(), BufferWriter::RECHTS, '0', false, pszFeld);
}

void AddZeitstempel(BufferWriter& bw, int nPos, const PtDateTime& dt, const char* pszFeld) {
  AddDatum(bw, nPos, dt.Date(), pszFeld);
  bw.Add(nPos + 8, 2, dt.Time().Hour(), BufferWriter::RECHTS, '0', false, pszFeld);
  bw.Add(nPos + 10, 2, dt.Time().Minute(), BufferWriter::RECHTS, '0', false, pszFeld);
  bw.Add(nPos + 12, 2, dt.Time().Second(), BufferWriter::RECHTS, '0', false, pszFeld);
  // Fills the field up to 20 characters: 8 for the date, 6 for the time, 6 zeros.
  bw.Add(nPos + 14, 6, PtString("000000"));
}

int Uebernimm(const BufferWriter& bw, PtString* pBuffer) {
  if (bw.IsFehlerhaft()) {
    pBuffer->Empty();
    // Same value as ZMVEntgelt::SATZ_FEHLERHAFT, written as a literal here and in SchreibeGruppe;
    // all of them must change together.
    return -5;
  }
  *pBuffer = bw.GetText();
  return bw.Len();
}

BeaStand GetBeaStand() {
  const unsigned long nVersion = ZMVFunc::GetBEAVersion();
  // Versions above 12016 also use the newest layout.
  if (nVersion >= 12016) return BeaStand::Ab12016;
  return nVersion >= 12015 ? BeaStand::V12015 : BeaStand::Vor12015;
}

int Pruefe(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  if (!pMeldung || !pDatei) return -1;
  if (!pBuffer) return -2;
  return 0;
}

int SchreibeBlock(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei, const char* pszSatz,
                  std::span<const Feld> felder, bool bAb900, const Korrektur& korrektur) {
  if (int rc = Pruefe(pBuffer, pMeldung, pDatei)) return rc;
  Werte werte(pMeldung, felder);
  // Has to run after the values are read and before Baue; an empty function is skipped.
  if (korrektur) korrektur(werte);
  BufferWriter bw(pszSatz, Laenge(felder, bAb900));
  Baue(bw, felder, bAb900, werte);
  return Uebernimm(bw, pBuffer);
}

int SchreibeGruppe(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei, const char* pszSatz,
                   int nAnzahlAttribut, int nMax, std::span<const Feld> felder, const Korrektur& korrektur) {
  if (int rc = Pruefe(pBuffer, pMeldung, pDatei)) return rc;
  // Emptied before the count is looked at, so no earlier record remains when the group is absent
  // or refused.
  pBuffer->Empty();
  const PtString sAnzahl = Attribut(pMeldung, nAnzahlAttribut);
  const long nAnzahl = sAnzahl.ToLong();
  if (nAnzahl <= 0) return 0;
  if (nAnzahl > nMax) {
    GetMessageQueue() << error << "Satz " << pszSatz << ", Feld ANZAHL: Die Anzahl " << sAnzahl
                      << " liegt nicht zwischen 0 und " << nMax << ". Der Satz wird nicht geschrieben." << endl;
    return -5;
  }
  const int nLaenge = Laenge(felder, false);
  PtString sText;
  bool bFehlerhaft = false;
  for (int i = 0; i < nAnzahl; ++i) {
    Werte werte(pMeldung, felder, i);
    if (korrektur) korrektur(werte);
    // The error lines name the block.
    BufferWriter bw(PtString(pszSatz) + ", Block " + PtString(i + 1), nLaenge);
    Baue(bw, felder, false, werte);
    // The loop goes on after a faulty block, so later blocks still get their own error lines.
    bFehlerhaft = bFehlerhaft || bw.IsFehlerhaft();
    sText += bw.GetText();
  }
  // One faulty block discards the whole group; the buffer is still empty from above.
  if (bFehlerhaft) return -5;
  *pBuffer = sText;
  return sText.Len();
}

}  // namespace zmvsatz
