// The whole maternity-pay certificate: what runs after a page is refreshed
// or loaded and after an item event, and the rules of the first page.
#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse1303.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "mfc/afxwin.h"
#include "trq/tmandant.h"

namespace {

// The start of the chosen absence in the creation dialog's data.
constexpr int kDialogSchutzfristBeginn = 10642;

}  // namespace

// The payroll handle is fetched once, at construction, and may be empty. The steps that use it
// directly on the first page test it first.
ZMVBerKlasse130310::ZMVBerKlasse130310(ZMVFormular* view) : ZMVBerKlasse1303(view), m_Data(HoleDaten()) {}

ZMVBerKlasse130310::~ZMVBerKlasse130310() = default;

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse130310::GetExklusivPaare() { return exklusiv::kPaare130310; }

// Hands on to ZMVFormularBerechnung and not to ZMVBerKlasse1303, whose month steps NachSeite
// already runs for page 1.
int ZMVBerKlasse130310::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  if (nEvent == 1) {
    // Needed before NachSeite, because SetzeSchutzfristBeginn takes its date from this form. An
    // unsuccessful search is repeated at the next event 1.
    if (!m_ANDaten) m_ANDaten = SucheANDatenFormular(ANKey(), TZMVFormularSet::eANDatenDialog4);
    NachSeite(nArg);
  }
  if (nEvent == 3) NachLaden(nArg);
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

void ZMVBerKlasse130310::NachSeite(int seite) {
  if (seite == 1) {
    PruefeRueckmeldung();
    FuelleKrankenkasse();
    BerechneNettoMonate();
    SetzeMonatsbeginne();
    SetzeSchutzfristBeginn();
  }
  if (seite == 2) PruefeVereinbartesEntgelt();
  // The contact person and the one-off payments are computed for every page, not just the one that
  // shows them.
  FuelleAnsprechpartner();
  BerechneEinmalzahlungen();
}

void ZMVBerKlasse130310::NachLaden(int seite) {
  PruefeMonate2und3();
  PruefeEinmalzahlungen();
  if (Formular()) {
    Enable({1425, 1426, 1427, 1428}, false);
    Enable({1429}, true);
    Enable({1430, 8010, 8011, 8012, 8013, 8014}, false);
    Enable({1291, 1292, 1293, 1294, 1704, 1298, 1513}, false);
  }
  switch (seite) {
    case 1:
      EnableArbeitsstunden();
      FuelleWochenarbeitszeit();
      SperreEntgeltangaben();
      // Has to follow EnableArbeitsstunden, which opens the hours and days of all three months.
      // This step locks those of months 2 and 3 again when the month is unset or marked.
      PruefeMonatsdaten();
      break;
    case 2:
      // The one place that sets m_EntgeltBeginn. The hours table works with this date, so it has
      // no begin until page 2 has been loaded.
      if (m_pView && m_pView->FindItem(1349)) m_EntgeltBeginn = DatumAusFeldText(Text(1349));
      SperreEntgeltangaben();
      break;
    case 3:
      // The first step sets the row periods by pay type alone. EnableStundenangaben comes later
      // and decides the same fields again by 1797 and 1798.
      EnableStundenzeitraeume();
      EnableTransferKug();
      EnableStundenangaben();
      PruefeFehlzeitenOhneEntgelt();
      break;
    default: break;
  }
}

// Kind 3 and kind 0 trigger single dependent checks, kind 1 is the click with its longer chain.
// Anything else goes to the base class unchanged.
int ZMVBerKlasse130310::OnItemEvent(int nKind, int nItemId) {
  if (!m_pView) return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  if (nKind == 3) {
    if (nItemId == 1215 || nItemId == 1216 || nItemId == 1221 || nItemId == 1222 || nItemId == 1227 ||
        nItemId == 1228)
      FuelleWochenarbeitszeit();
    if (nItemId == 1355) PruefeVereinbartesEntgelt();
    return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  }
  if (nKind == 0) {
    if (nItemId == 1202) PruefeRueckmeldung();
    return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  }
  // A command with a notification code (an edit's change, ...) is no click.
  if (nKind != 1 || (nItemId >> 16) != 0) return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  // The partners of a ticked box are unticked before anything is derived.
  (void)ZMVFormularBerechnung::OnItemEvent(1, nItemId);
  // A change of any of the three pay-type boxes affects the hours fields, the agreed pay and the
  // paid hours.
  const bool entgeltart = nItemId == 1712 || nItemId == 1354 || nItemId == 1713;
  if (entgeltart) {
    EnableStundenangaben();
    PruefeVereinbartesEntgelt();
  }
  if (nItemId == 1213 || nItemId == 1500) EnableArbeitsstunden();
  if (nItemId == 1661) {
    // The transfer short-time allowance leaves the hours table alone.
    EnableTransferKug();
    LeereEntgeltBeiTransferKug();
    PruefeEinmalzahlungen();
  } else {
    if (entgeltart) FuelleBezahlteStunden(nItemId);
    if (nItemId == 1797 || nItemId == 1798) FuelleMehrarbeitsstunden(nItemId);
    // The one-off payment fields are checked after every click, whichever item it was.
    PruefeEinmalzahlungen();
  }
  return ZMVFormularBerechnung::OnItemEvent(1, nItemId);
}

// --- First page ----------------------------------------------------------------------------

void ZMVBerKlasse130310::PruefeRueckmeldung() {
  if (!m_pView || !Formular()) return;
  // Starts from unticked and open, then an amount above 0 in 1202 ticks and locks the box. An
  // amount of 12.50 locks it, 0 leaves the choice to the user.
  SetHaken(8555, false);
  m_pView->EnableFeld(8555, true);
  if (IstGroesser(BetragAusText(Text(1202)), 0)) {
    SetHaken(8555, true);
    m_pView->EnableFeld(8555, false);
  }
}

void ZMVBerKlasse130310::SetzeSchutzfristBeginn() {
  if (!m_pView || !m_ANDaten) return;
  PtString text;
  m_ANDaten->GetTZMVFormDialogDaten(kDialogSchutzfristBeginn, text);
  // An entry the dialog left empty is no date either.
  PtDate beginn = DatumAusFeldText(text);
  // The date from the creation dialog has priority. The start of the form's absence replaces it
  // when the dialog gave no date.
  if (!beginn.IsDate() && Formular()) beginn = LiesFehlzeit().beginn;
  SetzeWert(1179, TVariant(DatumAlsText(beginn)));
}

void ZMVBerKlasse130310::FuelleKrankenkasse() {
  TZMVFormular* f = Formular();
  const unsigned long key = ANKey();
  if (!m_pView || !f || key == 0 || !m_Data) return;
  ZMVData* data = m_Data.Get();
  const unsigned long k0 = LfdANKey(data, key);
  const Fehlzeit z = LiesFehlzeit();
  // One key date is determined for the absence and used for the insurer, the insurance number and
  // the personnel number, so the three belong to the same day.
  const PtDate r = KassenStichtag(data, k0, z.beginn, z.ende);
  const unsigned long k = KetteANKey(data, k0);
  (void)SchreibeKrankenkasse(m_pView, data, k, r);
  m_pView->SetFeldText(1298, WertOderLeer(data, ZMVData::eARBEITNEHMER, k, "RVVersnr", r, r).AsString());
  m_pView->SetFeldText(1513, WertOderLeer(data, ZMVData::eARBEITNEHMER, k, "PersNummer", r, r).AsString());
}

void ZMVBerKlasse130310::FuelleAnsprechpartner() {
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  if (!m_pView || ANKey() == 0 || !m_Data || !mandant) return;
  SchreibeAnsprechpartner(m_pView, m_Data.Get(), mandant->GetMandantNr());
}
