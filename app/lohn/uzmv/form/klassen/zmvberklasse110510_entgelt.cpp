// The pay type, the settlement months 2 and 3 and the transfer short-time
// allowance of the sick-pay certificates.
#include "bbase/zmvdata.h"
#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse110510.h"
#include "form/src/zmvdocument.h"
#include "form/klassen/zmvfiktiveabrechnung.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "vakit/messagequeue.h"

namespace {

// Pay of the last settled period and of months 2 and 3.
constexpr int kEntgelte[] = {1351, 1352, 1360, 2000, 1361, 1362, 1363, 2001, 1364, 1365};

}  // namespace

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
  if (Gespeichert(1661) != PtString("0")) {
    LeereEntgeltBeiTransferKug();
    return;
  }
  const bool berechnen = SindMonate2und3Zuberechnen();
  if (berechnen)
    BerechneFiktivesBruttoMonate();
  else
    LeereMonate2und3();
  EnableMonate2und3(berechnen);
}

void ZMVBerKlasse110510::PruefeMonate2und3() {
  Spur("PruefeMonate2und3");
  if (!m_pView) return;
  const bool keine = !IstAngehakt(1712) && !IstAngehakt(1354) && !IstAngehakt(1713);
  const bool leer = IstAngehakt(1712) || keine ||
                    (IstAngehakt(1354) && Text(1355).IsEmpty() && Text(1356).IsEmpty());
  if (!leer) return;
  LeereMonate2und3();
  EnableMonate2und3(false);
}

std::vector<FieldDefinition*> ZMVBerKlasse110510::MonatsDefinitionen() {
  return MonatsbetragDefinitionen(m_pView);
}

void ZMVBerKlasse110510::BerechneFiktivesBruttoMonate() {
  Spur("BerechneFiktivesBruttoMonate");
  TZMVFormular* f = Formular();
  if (!m_pView || !f) return;
  for (FieldDefinition* def : MonatsDefinitionen())
    if (def->IsManuellGeaendert()) return;  // the user's amounts stay
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  (void)f->GetPeriode(von, bis);
  unsigned long key = ANKey();
  if (key == 0 || !m_Data || !bis.IsDate()) return;
  const TMonatJahr m2 = TMonatJahr(bis) - 1;
  if (const long k = GetANKeyFuerMonat(key, m2); k != -1) key = static_cast<unsigned long>(k);
  auto monat = [&](const TMonatJahr& m, int beginnFeld, int endeFeld, int bruttoFeld) {
    TVariant beginn, ende, brutto;
    (void)LiesAN(key, "AbrMonatVon", m.FirstDay(), m.LastDay(), beginn);
    (void)LiesAN(key, "AbrMonatBis", m.FirstDay(), m.LastDay(), ende);
    m_pView->SetFeldText(beginnFeld, DatumAlsText(beginn.AsDate()));
    m_pView->SetFeldText(endeFeld, DatumAlsText(ende.AsDate()));
    if (ende.AsDate().IsDate() && LiesAN(key, "EEL_FiktivBruttoAbr", m.FirstDay(), m.LastDay(), brutto))
      m_pView->SetFeldText(bruttoFeld, BetragAlsText(brutto.AsDouble()));
  };
  monat(m2, 1360, 2000, 1361);
  monat(m2 - 1, 1363, 2001, 1364);
  // The net amounts through a fictitious payroll run, without asking.
  ZMVFormularAbrechnung(*m_pView).Rechner().OnNettoentgelteBerechnen(true);
}

long ZMVBerKlasse110510::GetANKeyFuerMonat(unsigned long key, const TMonatJahr& monat) {
  Spur("GetANKeyFuerMonat");
  TZMVFormular* f = Formular();
  if (!m_Data || !f) return -1;
  TVariant austritt;
  if (!LiesAN(KetteANKey(m_Data.Get(), key), "Austritt", PtDate::Null(), PtDate::Null(), austritt)) return -1;
  const PtDate ende = austritt.AsDate();
  if (!ende.IsDate() || !monat.IsValid() || TMonatJahr(ende) < monat) return -1;
  unsigned long nr = 0;
  (void)f->GetAN(0, nr);
  TVariant lfd;
  if (m_Data->GetWert(ZMVData::eARBEITNEHMER, nr, PtString(), monat.FirstDay(), monat.LastDay(), lfd, -5) != 0)
    return -1;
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

void ZMVBerKlasse110510::SperreEntgeltBeiTransferKug() {
  Spur("SperreEntgeltBeiTransferKug");
  if (!m_pView || Gespeichert(1661) != PtString("1")) return;
  for (int id : kEntgelte) m_pView->EnableFeld(id, false);
}

void ZMVBerKlasse110510::LeereEntgeltBeiTransferKug() {
  Spur("LeereEntgeltBeiTransferKug");
  ::LeereEntgeltBeiTransferKug(m_pView);
}

void ZMVBerKlasse110510::EnableTransferKug() {
  Spur("EnableTransferKug");
  ::EnableTransferKug(m_pView);
}
