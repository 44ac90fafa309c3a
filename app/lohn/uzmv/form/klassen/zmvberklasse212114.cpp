/*
 * Fills the certificate page by page on event 1, where nArg picks the page, and locks items once
 * event 3 reports the form as loaded. Values come from the payroll through Wert, after Bereit has
 * gathered form, employee key and period. Questions about single items are answered in
 * BerechneFeld, where 0 leaves an item to its own definition. The flag m_b24Monate links the pay
 * page with box 3350: a refresh clears both, and while the flag is set the tick cannot be taken
 * away.
 */
#include "form/klassen/zmvberklasse212114.h"

#include <cmath>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvbescheinigungsfragen.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "mfc/afxwin.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"

// Without a document, or when the data cannot be had, m_Data stays empty; Bereit, Wert and
// BerechneFeld test for that before reading.
ZMVBerKlasse212114::ZMVBerKlasse212114(ZMVFormular* view) : ZMVFormularBerechnung(view) {
  ZMVData* daten = nullptr;
  if (m_pDocument && m_pDocument->GetZMVData(daten) == 0) m_Data.Reset(daten);
}

ZMVBerKlasse212114::~ZMVBerKlasse212114() = default;

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse212114::GetExklusivPaare() { return exklusiv::kPaare212114; }

// --- Access ---------------------------------------------------------------------------

bool ZMVBerKlasse212114::Bereit(Lage& lage, bool bDaten) const {
  if (!m_pView || !m_pDocument || !m_Data) return false;
  lage.formular = m_pDocument->GetFormular();
  if (!lage.formular) return false;
  (void)lage.formular->GetANKey(lage.key, 0);
  (void)lage.formular->GetANLfdNr(lage.lfdNr, 0);
  // The results of the two reads are dropped on purpose: a key of 0 is what marks a form without
  // an employee.
  if (lage.key == 0) return false;
  // With bDaten false a form without a readable period still counts as ready, but both dates are
  // then null and the caller has to cope with that. With bDaten true both have to be valid.
  if (lage.formular->GetPeriode(lage.von, lage.bis) != 0) {
    lage.von = lage.bis = PtDate::Null();
    if (bDaten) return false;
  }
  return !bDaten || (lage.von.IsDate() && lage.bis.IsDate());
}

// An empty result can mean a failed read or a value that is really empty; gelesen tells the two
// apart. Whatever a failed call left in the variable is discarded.
TVariant ZMVBerKlasse212114::Wert(unsigned long key, const char* name, const PtDate& von, const PtDate& bis,
                                  bool* gelesen, int index) const {
  TVariant wert;
  const bool ok =
      m_Data && key != 0 && m_Data->GetWert(ZMVData::eARBEITNEHMER, key, PtString(name), von, bis, wert, index) == 0;
  if (gelesen) *gelesen = ok;
  return ok ? wert : TVariant();
}

// A state other than 1 counts as not ticked, as does a missing view.
bool ZMVBerKlasse212114::IstAngehakt(int id) const {
  return m_pView && m_pView->GetCheck(static_cast<UINT>(id)) == 1;
}

void ZMVBerKlasse212114::SetHaken(int id, bool haken) {
  if (m_pView) (void)m_pView->SetCheck(static_cast<UINT>(id), haken ? 1 : 0);
}

void ZMVBerKlasse212114::Leere(int vonId, int bisId) {
  if (m_pView)
    for (int id = vonId; id <= bisId; ++id) m_pView->SetFeldText(id, PtString());
}

// Both ends belong to the range. Despite the name, enable true opens the items.
void ZMVBerKlasse212114::Sperre(int vonId, int bisId, bool enable) {
  if (m_pView)
    for (int id = vonId; id <= bisId; ++id) m_pView->EnableFeld(id, enable);
}

bool ZMVBerKlasse212114::IstBeschaeftigungsmonat(ZMVData* data, unsigned long key, const PtDate& datum) {
  TVariant gruppe;
  // A person group that cannot be read counts as an employment month, so a gap in the data does
  // not drop the month. Groups 993 to 999 do not count.
  if (!data || data->GetWert(ZMVData::eARBEITNEHMER, key, PtString("Personengruppe"), datum, datum, gruppe, 1) != 0)
    return true;
  const PtString text = gruppe.AsString();
  for (const char* g : {"993", "994", "995", "996", "997", "998", "999"})
    if (text == PtString(g)) return false;
  return true;
}

// --- Dispatch -------------------------------------------------------------------------

int ZMVBerKlasse212114::OnEvent(int nEvent, int nArg) {
  // Unknown events stop here and do not reach the base handler; the others are passed on after the
  // page's own steps.
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  if (nEvent == 1 && m_pDocument) {
    switch (nArg) {
      case 1: FuelleEintrittUndAbrechnung(); break;
      case 2: FuelleLeistungenNachEnde(); break;
      case 3:
        // A refresh always starts again with twelve months.
        SetHaken(3350, false);
        m_b24Monate = false;
        FuelleEntgeltmonate();
        break;
      case 4:
        FuelleFehlzeiten();
        FuelleBeschaeftigungsort();
        break;
      case 5:
        SammleSteuermerkmale();
        SammleBeitragsgruppen();
        SammleArbeitszeiten();
        break;
      default: break;
    }
  }
  if (nEvent == 3) NachLaden();
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

int ZMVBerKlasse212114::OnItemEvent(int nKind, int nItemId) {
  // The old pay table concerns kind 0 in versions below 12015 alone; everything else takes this
  // branch.
  if (ZMVFunc::GetBEAVersion() >= 12015 || nKind != 0) {
    if (nKind == 1 && m_pView && nItemId == 3350) {
      // Once the frame has been widened, a click on the box is undone and the box locked. Before
      // that, the click fills the pay months again.
      if (m_b24Monate) {
        SetHaken(3350, true);
        m_pView->EnableFeld(3350, false);
      } else {
        FuelleEntgeltmonate();
      }
    }
    return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  }
  // The pay table of the layout before 2015: its amounts and total.
  if (BehandleEntgeltfeld(nItemId)) return 1;
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}

// --- Locks after loading ----------------------------------------------------------------

void ZMVBerKlasse212114::NachLaden() {
  if (!m_pView) return;
  // The item is hidden only when it exists and already has a window.
  if (CNItemBase* item = m_pView->FindItem(3990); item && item->GetSafeHwnd()) (void)item->ShowWindow(false);
  SperreNamensfelder(m_pView);
  SperreKuendigungsfelder();
  FuelleUrlaubsanspruch();
  SperreArbeitgeberfelder(m_pView);
  // Tax rows, contribution and person groups.
  Sperre(6001, 6048);
  Sperre(6050, 6289);
  SetzeArbeitszeitSperren();
  SetzeEntgeltSperren();
  // The absences.
  Sperre(4300, 4479);
}

void ZMVBerKlasse212114::SperreNamensfelder(ZMVFormular* view) {
  if (!view) return;
  for (int id = 1105; id <= 1112; ++id) view->EnableFeld(id, false);
  for (int id = 1150; id <= 1156; ++id) view->EnableFeld(id, false);
}

void ZMVBerKlasse212114::SperreArbeitgeberfelder(ZMVFormular* view) {
  if (!view) return;
  // 4202 is left out between this item and the range below, so its state stays unchanged.
  view->EnableFeld(4201, false);
  for (int id = 4203; id <= 4215; ++id) view->EnableFeld(id, false);
  view->EnableFeld(4644, false);
}

void ZMVBerKlasse212114::SperreKuendigungsfelder() {
  struct Bereich {
    int von, bis;
  };
  // Pairs of first and last id, both included; a single item has the same number twice. Ids in the
  // gaps, such as 4159, keep their state.
  static constexpr Bereich kBereiche[] = {
      {1105, 1106}, {2115, 2115}, {2152, 2152}, {2175, 2186}, {2189, 2193}, {2195, 2198}, {2202, 2202},
      {2250, 2253}, {2255, 2256}, {2258, 2261}, {2302, 2302}, {2350, 2350}, {2910, 2910}, {2912, 2921},
      {2950, 2957}, {2999, 2999}, {4156, 4158}, {4160, 4167}, {4170, 4186}, {4189, 4190}, {4192, 4193},
      {4195, 4198}, {4248, 4251}};
  for (const Bereich& b : kBereiche) Sperre(b.von, b.bis);
}

void ZMVBerKlasse212114::FuelleUrlaubsanspruch() {
  Lage lage;
  // If the data is not ready, 3902 is neither filled nor locked here.
  if (!Bereit(lage)) return;
  m_pView->SetFeldText(3902, Wert(lage.key, "UrlAnsprJahr", lage.von, lage.bis).AsString());
  m_pView->EnableFeld(3902, false);
}

void ZMVBerKlasse212114::SetzeArbeitszeitSperren() {
  if (!m_pView) return;
  m_pView->EnableFeld(6300, false);
  m_pView->EnableFeld(6303, false);
  // In the first row the two middle items open only when 6303 holds a text.
  const bool datum = !m_pView->GetItemText(6303).IsEmpty();
  m_pView->EnableFeld(6301, datum);
  m_pView->EnableFeld(6302, datum);
  for (int zeile = 2; zeile <= 42; ++zeile) {
    // Four items per row: row 2 starts at 6304, row 42 at 6464. The outer two are locked and the
    // middle two opened, whatever they contain.
    const int b = 6300 + 4 * (zeile - 1);
    m_pView->EnableFeld(b, false);
    m_pView->EnableFeld(b + 3, false);
    m_pView->EnableFeld(b + 1, true);
    m_pView->EnableFeld(b + 2, true);
  }
}

void ZMVBerKlasse212114::SetzeEntgeltSperren() {
  if (!m_pView) return;
  Sperre(3351, 3614);
  m_pView->EnableFeld(3710, false);
  m_pView->EnableFeld(3711, false);
  Lage lage;
  // Home workers only: their holiday items.
  const bool heimarbeit =
      Bereit(lage) && !IstGleich(Wert(lage.key, "ElenaUrlaubEntgelt", lage.von, lage.bis).AsDouble(), 0);
  Sperre(3712, 3714, heimarbeit);
}

// --- Items the class answers itself -------------------------------------------------------

int ZMVBerKlasse212114::BerechneFeld(int nFlag, int nItemId) {
  // Calls with another flag, and items outside the list below, are left to their own definition.
  if (nFlag != 0) return 0;
  const bool eigenes = (nItemId >= 1165 && nItemId <= 1166) || nItemId == 1170 || nItemId == 3308 ||
                       nItemId == 3309 || nItemId == 3325 || nItemId == 3326 ||
                       (nItemId >= 3359 && nItemId <= 3361) || nItemId == 4213;
  if (!eigenes) return 0;
  Lage lage;
  if (!m_pView || !m_pDocument || !m_Data || !m_pDocument->GetFormular()) return 0;
  lage.formular = m_pDocument->GetFormular();
  if (lage.formular->GetPeriode(lage.von, lage.bis) != 0) return 0;
  (void)lage.formular->GetANKey(lage.key, 0);
  if (lage.key == 0) return 0;
  // Bundles source, employee and period for the question functions, which get the form through
  // *this.
  const BescheinigungsZeitraum z{m_Data.Get(), lage.key, lage.von, lage.bis};
  switch (nItemId) {
    case 1165:
    case 1166:
    case 1170: return BeantworteSteuerwechsel(*this, z);
    case 3308:
    case 3309: return BeantworteEinmalzahlung(*this, z, true);
    case 3325:
    case 3326: return BeantwortePersonengruppe102(*this, z);
    case 4213: {
      TMandant* mandant = m_pDocument->GetMandantObjekt();
      TVariant land;
      // The country code belongs to the client, not the employee, so it is read under the client
      // number as of the period's end. If the read fails, the item keeps its text.
      if (mandant && m_Data->GetWert(ZMVData::eMANDANT, mandant->GetMandantNr(), PtString("Laenderkennz"), lage.bis,
                                     lage.bis, land, 1) == 0)
        m_pView->SetFeldText(4213, land.AsString());
      // The item's own definition runs afterwards.
      return 0;
    }
    // Only 3359 to 3361 arrive here, because the list above has turned away other items.
    default: return BeantworteAltersteilzeit(*this, z);
  }
}
