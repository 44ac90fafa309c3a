// The pay type, the settlement months 2 and 3 and the transfer short-time
// allowance of the sick-pay certificates.
#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse110510.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"

namespace {

// Pay of the last settled period and of months 2 and 3.
constexpr int kEntgelte110510[] = {1351, 1352, 1360, 2000, 1361, 1362, 1363, 2001, 1364, 1365};

}  // namespace

// The three boxes are cleared first, so a missing or unknown VergModell leaves none ticked, and a
// known one leaves exactly one. A value of 2, for example, ticks 1712, which makes NachSeite fill
// the paid hours next.
void ZMVBerKlasse110510::SetzeEntgeltart() {
  Spur("SetzeEntgeltart");
  if (!m_pView) return;
  SetHaken(1354, false);
  SetHaken(1712, false);
  SetHaken(1713, false);
  TVariant modell;
  if (!LiesAN(ANKey(), "VergModell", PtDate::Null(), PtDate::Null(), modell)) return;
  switch (modell.AsLong()) {
    case 1: SetHaken(1354, true); break;
    case 2: SetHaken(1712, true); break;
    case 3: SetHaken(1713, true); break;
    default: break;
  }
}

void ZMVBerKlasse110510::PruefeVereinbartesEntgelt() {
  Spur("PruefeVereinbartesEntgelt");
  if (!m_pView || !Formular()) return;
  // Only a stored 0 leads on to months 2 and 3. Any other text, an empty one included, clears the
  // pay items.
  if (Gespeichert(1661) != PtString("0")) {
    LeereEntgeltBeiTransferKug();
    return;
  }
  WaehleMonate2und3();
}

void ZMVBerKlasse110510::PruefeMonate2und3() {
  Spur("PruefeMonate2und3");
  if (!m_pView) return;
  // Months 2 and 3 are emptied and locked for 1712, for no pay type at all, and for 1354 while
  // both 1355 and 1356 are empty. In the other cases the method changes nothing; it does not open
  // the items.
  const bool keine = !IstAngehakt(1712) && !IstAngehakt(1354) && !IstAngehakt(1713);
  const bool leer = IstAngehakt(1712) || keine ||
                    (IstAngehakt(1354) && Text(1355).IsEmpty() && Text(1356).IsEmpty());
  if (!leer) return;
  LeereMonate2und3();
  EnableMonate2und3(false);
}

void ZMVBerKlasse110510::BerechneFiktivesBruttoMonate() {
  Spur("BerechneFiktivesBruttoMonate");
  // Both months are read for the key that holds month 2.
  const auto keyFuerMonat2 = [this](unsigned long key, const TMonatJahr& monat2) {
    // The -1 has to be caught before the cast, since as an unsigned key it would turn into a huge
    // number.
    const long k = GetANKeyFuerMonat(key, monat2);
    return k != -1 ? static_cast<unsigned long>(k) : key;
  };
  SchreibeMonate2und3(m_Data.Get(), keyFuerMonat2, Brutto::kNurAbgerechnet);
}

long ZMVBerKlasse110510::GetANKeyFuerMonat(unsigned long key, const TMonatJahr& monat) {
  Spur("GetANKeyFuerMonat");
  TZMVFormular* f = Formular();
  if (!m_Data || !f) return -1;
  TVariant austritt;
  if (!LiesAN(KetteANKey(m_Data.Get(), key), "Austritt", PtDate::Null(), PtDate::Null(), austritt)) return -1;
  const PtDate ende = austritt.AsDate();
  // A leaving date before the month keeps the given key. With a leaving date of 15.04.2015, May
  // 2015 returns -1, while April and March go on to look up the running number.
  if (!ende.IsDate() || !monat.IsValid() || TMonatJahr(ende) < monat) return -1;
  unsigned long nr = 0;
  vakit::Verwirf(f->GetAN(0, nr), "a form without its note leaves the number 0, which the payroll does not know");
  TVariant lfd;
  // Index -5 with an empty name asks for the running number valid within the month instead of a
  // named value. A failed read again means that the given key stays.
  if (m_Data->GetWert(ZMVData::eARBEITNEHMER, nr, PtString(), monat.FirstDay(), monat.LastDay(), lfd, -5) != 0)
    return -1;
  // The employee number and the running number are joined into one key, the form in which LiesAN
  // expects it.
  return static_cast<long>(TZMVFormularSet::GetKey(nr, static_cast<unsigned short>(lfd.AsLong())));
}

void ZMVBerKlasse110510::LeereMonate2und3() {
  Spur("LeereMonate2und3");
  ::LeereMonate2und3(m_pView);
}

void ZMVBerKlasse110510::EnableMonate2und3(bool enable) {
  Spur(enable ? "EnableMonate2und3(1)" : "EnableMonate2und3(0)");
  if (!m_pView) return;
  for (int id : {1360, 1363, 2000, 2001, 1361, 1364, 1362, 1365}) m_pView->EnableFeld(id, enable);
}

// Locks the pay items but keeps their contents; emptying them is left to
// LeereEntgeltBeiTransferKug. Only a stored 1 has an effect.
void ZMVBerKlasse110510::SperreEntgeltBeiTransferKug() {
  Spur("SperreEntgeltBeiTransferKug");
  if (!m_pView || Gespeichert(1661) != PtString("1")) return;
  for (int id : kEntgelte110510) m_pView->EnableFeld(id, false);
}

void ZMVBerKlasse110510::LeereEntgeltBeiTransferKug() {
  Spur("LeereEntgeltBeiTransferKug");
  ::LeereEntgeltBeiTransferKug(m_pView);
}

void ZMVBerKlasse110510::EnableTransferKug() {
  Spur("EnableTransferKug");
  ::EnableTransferKug(m_pView);
}
