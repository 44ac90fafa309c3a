/*
 * Prepares the context that the certificate fillers start from and offers payroll reads and item
 * ranges on top of it. A filler calls Bereit first and passes the filled context on to Wert.
 */
#include "form/klassen/zmvberklassebea.h"

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "vakit/ergebnis.h"

// Fills k step by step, so after false it may be partly set and must not be used.
bool ZMVBerKlasseBEA::Bereit(Kontext& k) const {
  if (!m_pView || !m_pDocument) return false;
  k.formular = Formular();
  if (!k.formular) return false;
  k.key = ANKey();
  if (k.key == 0) return false;
  k.data = HoleDaten();
  if (!k.data) return false;
  vakit::Verwirf(k.formular->GetANLfdNr(k.lfdNr, 0), "fails only without a note, when ANKey is 0 already");
  if (k.formular->GetPeriode(k.von, k.bis) != 0) return false;
  return k.von.IsDate() && k.bis.IsDate();
}

TVariant ZMVBerKlasseBEA::Wert(const Kontext& k, unsigned long key, const char* name, const PtDate& von,
                               const PtDate& bis, bool* gelesen, int index) {
  TVariant wert;
  const bool ok = Lies(k.data.Get(), ZMVData::eARBEITNEHMER, key, name, von, bis, wert, index);
  // Lets the caller tell a missing value from one that was read but is empty.
  if (gelesen) *gelesen = ok;
  return ok ? wert : TVariant();
}

// Both ends belong to the range, and each number between them is written.
void ZMVBerKlasseBEA::LeereBereich(int vonId, int bisId) {
  if (m_pView)
    for (int id = vonId; id <= bisId; ++id) m_pView->SetFeldText(id, PtString());
}

void ZMVBerKlasseBEA::SperreBereich(int vonId, int bisId) {
  if (m_pView)
    for (int id = vonId; id <= bisId; ++id) m_pView->EnableFeld(id, false);
}

// The number 38.5 and the text "38.5" both become "38,50"; an empty text stays empty instead of
// turning into an amount.
PtString ZMVBerKlasseBEA::StundenText(const TVariant& wert) {
  if (wert.GetKind() == TVariant::Double || wert.GetKind() == TVariant::Long) return BetragAlsText(wert.AsDouble());
  const PtString text = wert.AsString();
  return text.IsEmpty() ? text : BetragAlsText(TextZuZahlC(text));
}
