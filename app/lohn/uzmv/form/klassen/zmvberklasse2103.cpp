/*
 * Computes the amounts and answers of a certificate on pay and employment. The shared class gives
 * its editions a gate, Bereit, which collects form, employee and period; the answers to single
 * questions, the severance pay and the years of service are built on it. The 2103 form adds the
 * monthly pay items and keeps 3312, 3316 and 3321 in members beside the fields. LeseBetraege has
 * to bring these members in line with the fields before a changed deduction can be offset against
 * 3321.
 */
#include "form/klassen/zmvberklasse2103.h"

#include <cmath>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberklasse1303.h"
#include "form/klassen/zmvbescheinigungsfragen.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "mfc/afxwin.h"

// --- What the editions share ------------------------------------------------------------

ZMVBerKlasseArbeitsbescheinigung::ZMVBerKlasseArbeitsbescheinigung(ZMVFormular* view)
    : ZMVBerKlasseBasis(view), m_Data(HoleDaten()) {}

ZMVBerKlasseArbeitsbescheinigung::~ZMVBerKlasseArbeitsbescheinigung() = default;

// On true the view, the payroll data, the form, a non-zero key and both dates of the period are
// there, and callers use them without testing again. On false lage may be partly filled.
bool ZMVBerKlasseArbeitsbescheinigung::Bereit(Lage& lage) const {
  if (!m_pView || !m_pDocument || !m_Data) return false;
  lage.formular = m_pDocument->GetFormular();
  if (!lage.formular) return false;
  (void)lage.formular->GetANKey(lage.key, 0);
  (void)lage.formular->GetANLfdNr(lage.lfdNr, 0);
  if (lage.key == 0 || lage.formular->GetPeriode(lage.von, lage.bis) != 0) return false;
  return lage.von.IsDate() && lage.bis.IsDate();
}

TVariant ZMVBerKlasseArbeitsbescheinigung::Wert(unsigned long key, const char* name, const PtDate& von,
                                                const PtDate& bis, int index) const {
  TVariant wert;
  if (!Lies(m_Data.Get(), ZMVData::eARBEITNEHMER, key, name, von, bis, wert, index)) return TVariant();
  return wert;
}

int ZMVBerKlasseArbeitsbescheinigung::BeantworteFragen(int nFlag, int nItemId, bool ohneUrlaubsabgeltung) {
  if (nFlag != 0) return 0;
  // Checked before Bereit, and the reason why default can stand for 3359 to 3361 alone: an item
  // added to the switch has to be added here too.
  const bool eigenes = nItemId == 1165 || nItemId == 1166 || nItemId == 3308 || nItemId == 3309 ||
                       nItemId == 3325 || nItemId == 3326 || (nItemId >= 3359 && nItemId <= 3361);
  Lage lage;
  if (!eigenes || !Bereit(lage)) return 0;
  const BescheinigungsZeitraum z{m_Data.Get(), lage.key, lage.von, lage.bis};
  switch (nItemId) {
    case 1165:
    case 1166: return BeantworteSteuerwechsel(*this, z);
    case 3308:
    case 3309: return BeantworteEinmalzahlung(*this, z, ohneUrlaubsabgeltung);
    case 3325:
    case 3326: return BeantwortePersonengruppe102(*this, z);
    default: return BeantworteAltersteilzeit(*this, z);
  }
}

void ZMVBerKlasseArbeitsbescheinigung::Verstecke(int id) {
  if (m_pView) (void)m_pView->ShowItem(static_cast<UINT>(id), false);
}

void ZMVBerKlasseArbeitsbescheinigung::BerechneAbfindung() {
  Lage lage;
  if (!Bereit(lage)) return;
  const double abfindung = Wert(lage.key, "AbfindStpfl", lage.von, lage.bis).AsDouble();
  // Amounts under 0.001 count as none and leave the boxes alone, while 4169 and 4170 are written
  // in either case.
  if (std::fabs(abfindung) >= 0.001) {
    SetHaken(4156, true);
    SetHaken(4157, false);
    SetHaken(4158, false);
    SetHaken(4166, true);
    SetHaken(4167, false);
  }
  m_pView->EnableFeld(4169, true);
  m_pView->SetFeldText(4169, PtString("EUR"));
  SetFeldBerechnet(4169);
  m_pView->EnableFeld(4170, true);
  m_pView->SetFeldText(4170, BetragAlsText(abfindung));
  SetFeldBerechnet(4170);
}

void ZMVBerKlasseArbeitsbescheinigung::BerechneBetriebszugehoerigkeit() {
  Lage lage;
  if (!Bereit(lage)) return;
  const PtDate ohne = PtDate::Null();
  PtDate beitritt = Wert(lage.key, "Betriebzugeh", ohne, ohne).AsDate();
  // The recorded joining date goes first; the date of entry stands in when it is missing or has
  // year 0.
  if (!beitritt.IsDate() || beitritt.GetYear() == 0) beitritt = Wert(lage.key, "Eintritt", ohne, ohne).AsDate();
  const PtDate austritt = Wert(lage.key, "Austritt", ohne, ohne).AsDate();
  if (!beitritt.IsDate() || !austritt.IsDate() || beitritt.GetYear() <= 0 || austritt.GetYear() <= 0) return;
  // Joined 15.03.2010, left 14.03.2020: 2020 - 2010 = 10, less one as the day is not reached, so
  // 9; leaving on 15.03.2020 gives 10.
  int jahre = austritt.GetYear() - beitritt.GetYear();
  // A year counts once the exit reaches the day of joining.
  if (austritt.GetMonth() < beitritt.GetMonth() ||
      (austritt.GetMonth() == beitritt.GetMonth() && austritt.GetDay() < beitritt.GetDay()))
    --jahre;
  m_pView->EnableFeld(4171, true);
  m_pView->SetFeldText(4171, PtString(std::to_string(jahre).c_str()));
  SetFeldBerechnet(4171);
}

// --- 2103 ---------------------------------------------------------------------------------

namespace {

// Fourteen monthly items, four apart: 3252, 3256 and so on up to 3304.
constexpr int kErsterMonat = 3252;
constexpr int kLetzterMonat = 3304;

}  // namespace

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse2103::GetExklusivPaare() { return exklusiv::kPaare2103; }

int ZMVBerKlasse2103::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  switch (nEvent) {
    case 1:
      if (nArg == 3) {
        for (int id = kErsterMonat; id <= kLetzterMonat; id += 4) SetzeWaehrung(id);
        BerechneMonatsentgelte();
        SummiereMonatsentgelte();
        // Until event 2 or 5 has come the amounts are only read. From then on 3321 is taken as the
        // amount before deductions: 1000 with 200 and 100 entered leaves 700, and the result stops
        // at 0.
        if (m_bGeladen) {
          // A refreshed 3321 is what remains after the deductions entered.
          SetzeWaehrung(3321, &m_dBetrag3321);
          m_dBetrag3321 -= m_dBetrag3312 + m_dBetrag3316;
          if (m_dBetrag3321 < 0) m_dBetrag3321 = 0;
          SchreibeBetraege();
        } else {
          LeseBetraege();
        }
      } else if (nArg == 4) {
        BerechneAbfindung();
        BerechneBetriebszugehoerigkeit();
      }
      break;
    case 2:
    case 5: m_bGeladen = 1; break;
    case 3:
      LeseBetraege();
      Verstecke(3990);
      break;
    case 4:
    case 6: SummiereMonatsentgelte(); break;
    default: break;
  }
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

void ZMVBerKlasse2103::BerechneMonatsentgelte() {
  Lage lage;
  if (!Bereit(lage)) return;
  for (int id = kErsterMonat; id <= kLetzterMonat; id += 4) {
    CNItemBase* item = m_pView->FindItem(static_cast<UINT>(id));
    // A missing item ends the whole run; an item whose definition yields no month number is merely
    // skipped.
    if (!item) return;
    int n = 0;
    if (!ZMVBerKlasse1303::MonatsNummer(item->m_strDefinition, n)) continue;
    // Fresh copies for each item, since ErmittleMonat moves both dates to the month asked for.
    PtDate von = lage.von, bis = lage.bis;
    // A month before the period's start is asked from the start to it.
    (void)ErmittleMonat(von, bis, n);
    const long gruppe = Wert(lage.key, "Personengruppe", von, bis).AsLong();
    // Group 109 or a flag of 1 takes SVBruttoUngek, otherwise AVBruttoGek is used; AVVerbVJ is
    // added in both cases.
    const bool ungekuerzt = Wert(lage.key, "GeringfGleitzoneAV", von, bis).AsLong() == 1 || gruppe == 109;
    const double betrag = Wert(lage.key, ungekuerzt ? "SVBruttoUngek" : "AVBruttoGek", von, bis).AsDouble() +
                          Wert(lage.key, "AVVerbVJ", von, bis).AsDouble();
    m_pView->SetFeldText(id, BetragAlsText(betrag));
    SetFeldBerechnet(id);
  }
}

void ZMVBerKlasse2103::SummiereMonatsentgelte() { SummiereEntgelte(false); }

// Works from the members, not the fields, so these have to be current when it is called. Negative
// amounts tick a box too.
void ZMVBerKlasse2103::SetzeKaestchen() {
  SetHaken(3310, std::fabs(m_dBetrag3312) >= 0.001);
  SetHaken(3314, std::fabs(m_dBetrag3316) >= 0.001);
  SetHaken(3318, std::fabs(m_dBetrag3321) >= 0.001);
}

void ZMVBerKlasse2103::LeseBetraege() {
  if (!m_pView) return;
  SetzeWaehrung(3312, &m_dBetrag3312);
  SetzeWaehrung(3316, &m_dBetrag3316);
  SetzeWaehrung(3321, &m_dBetrag3321);
  SetzeKaestchen();
}

void ZMVBerKlasse2103::SchreibeBetraege() {
  if (!m_pView) return;
  (void)m_pView->SetBetrag(3312, m_dBetrag3312);
  (void)m_pView->SetBetrag(3316, m_dBetrag3316);
  (void)m_pView->SetBetrag(3321, m_dBetrag3321);
  SetzeKaestchen();
}

int ZMVBerKlasse2103::OnItemEvent(int nKind, int nItemId) {
  if (nKind != 0 || !m_pView) return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  // The remainder test lets only the monthly items through: 3256 is 4 past the start and passes,
  // 3257 goes on to the switch.
  if (nItemId >= kErsterMonat && nItemId <= kLetzterMonat && (nItemId - kErsterMonat) % 4 == 0) {
    SetzeWaehrung(nItemId);
    SummiereMonatsentgelte();
    return 1;
  }
  switch (nItemId) {
    case 3307: SetzeWaehrung(3307); return 1;
    case 3312:
    case 3316: {
      double& alt = nItemId == 3312 ? m_dBetrag3312 : m_dBetrag3316;
      double neu = 0;
      SetzeWaehrung(nItemId, &neu);
      SetHaken(nItemId == 3312 ? 3310 : 3314, !IstGleich(neu, 0));
      // What is deducted more or less comes off 3321 or back to it.
      m_dBetrag3321 -= neu - alt;
      if (m_dBetrag3321 < 0) m_dBetrag3321 = 0;
      alt = neu;
      (void)m_pView->SetBetrag(3321, m_dBetrag3321);
      SetzeWaehrung(3321);
      SetHaken(3318, !IstGleich(m_dBetrag3321, 0));
      return 1;
    }
    case 3321:
      // An amount entered here replaces the member as it is; the deductions are not taken off
      // again.
      SetzeWaehrung(3321, &m_dBetrag3321);
      SetHaken(3318, !IstGleich(m_dBetrag3321, 0));
      return 1;
    default: return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  }
}

// The last argument concerns 3308 and 3309 only; the other questions ignore it.
int ZMVBerKlasse2103::BerechneFeld(int nFlag, int nItemId) { return BeantworteFragen(nFlag, nItemId, false); }
