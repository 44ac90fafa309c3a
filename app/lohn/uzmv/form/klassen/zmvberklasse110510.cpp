/*
 * Fills, checks and locks the items of the certificate pages in response to page and item events.
 * OnEvent sends event 1 to NachSeite, which writes payroll and absence values into a page, and
 * event 3 to NachLaden, which decides what stays editable; OnItemEvent reacts to single items, and
 * the three hand the event on to the base calculation. The steps share the view they write to, the
 * payroll data in m_Data and the form from Formular(). Their order counts, since later steps test
 * boxes and dates that earlier ones have just set.
 */
#include "form/klassen/zmvberklasse110510.h"

#include <algorithm>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "trq/tmandant.h"
#include "mfc/afxwin.h"

namespace {

bool In(std::initializer_list<int> liste, int wert) { return std::find(liste.begin(), liste.end(), wert) != liste.end(); }

}  // namespace

ZMVBerKlasse110510::ZMVBerKlasse110510(ZMVFormular* view) : ZMVBerKlasseBasis(view) {
  // When GetZMVData reports a failure, construction still succeeds and m_Data stays empty. That is
  // why steps such as FuelleKrankenkasse test m_Data before they read through it.
  ZMVData* daten = nullptr;
  if (m_pDocument && m_pDocument->GetZMVData(daten) == 0) m_Data.Reset(daten);
}

ZMVBerKlasse110510::~ZMVBerKlasse110510() = default;

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse110510::GetExklusivPaare() { return exklusiv::kPaare110510; }

// --- Access ---------------------------------------------------------------------------

bool ZMVBerKlasse110510::LiesAN(unsigned long key, const char* name, const PtDate& von, const PtDate& bis,
                                TVariant& wert) {
  return Lies(m_Data.Get(), ZMVData::eARBEITNEHMER, key, name, von, bis, wert);
}

TVariant ZMVBerKlasse110510::ANWertOderLeer(unsigned long key, const char* name, const PtDate& von, const PtDate& bis) {
  return WertOderLeer(m_Data.Get(), ZMVData::eARBEITNEHMER, key, name, von, bis);
}

// Only the pointer to the caller's list is kept, so the list must live as long as it is set here.
// Some steps record themselves, others are recorded by the dispatch just before the call.
void ZMVBerKlasse110510::Spur(const char* name) {
  if (m_pSpur) m_pSpur->emplace_back(name);
}

// The key is both returned and kept in m_nANKeyLfd, so a caller may run this for the member alone,
// as FuelleUnfalldaten does.
unsigned long ZMVBerKlasse110510::BestimmeLfdANKey(unsigned long key) {
  m_nANKeyLfd = LfdANKey(m_Data.Get(), key);
  return m_nANKeyLfd;
}

// --- Dispatch -------------------------------------------------------------------------

int ZMVBerKlasse110510::OnEvent(int nEvent, int nArg) {
  // A number above 7 ends here with a message and does not reach the base. Lower numbers without a
  // step of their own, such as 5, go straight to the base.
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  // For events 1 and 3 the argument is the page number. The page's own steps run before the base
  // sees the event.
  if (nEvent == 1) NachSeite(nArg);
  if (nEvent == 3) NachLaden(nArg);
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

void ZMVBerKlasse110510::NachSeite(int seite) {
  switch (seite) {
    case 1:
      FuelleKrankenkasse();
      SetzeFehlzeitDaten();
      PruefeRueckmeldung();
      break;
    case 2:
      FuelleKrankenkasse();
      FuelleEntgeltzeitraum();
      // Has to come before the next two steps: it sets 1354, 1712 and 1713 from the payroll, and
      // both the agreed pay and the paid hours depend on these boxes.
      SetzeEntgeltart();
      PruefeVereinbartesEntgelt();
      // The 0 stands for no clicked item; FuelleBezahlteStunden does not use its argument.
      if (IstAngehakt(1712)) FuelleBezahlteStunden(0);
      BerechneEinmalzahlungen();
      break;
    case 3:
      FuelleKrankenkasse();
      FuelleUnfalldaten();
      FuelleSVMerkmale();
      FuelleAnsprechpartner();
      break;
    case 4:
      FuelleKrankenkasse();
      FuelleSVMerkmale();
      FuelleAnsprechpartner();
      break;
    default: break;
  }
}

void ZMVBerKlasse110510::NachLaden(int seite) {
  const int g = Gruppe();
  const unsigned long version = ZMVFunc::GetEELVersion();
  switch (seite) {
    case 1:
      PruefeArbeitszeitkonto();
      PruefeTeilweiseWeiterzahlung();
      SperrePflegezuschlag();
      Spur("EnableFolgefelderEEL");
      EnableFolgefelderEEL();
      break;
    case 2:
      EnableStundenangaben();
      Spur("PruefeZeitraumFelderEEL");
      PruefeZeitraumFelderEEL();
      PruefeMonate2und3();
      PruefeEinmalzahlungen();
      EnableStundenzeitraeume();
      if (g == 1101 || g == 1121) SperreEntgeltBeiTransferKug();
      // Repeated on purpose: from version 900 on, EnableStundenzeitraeume opens 1397, 1399, 2003
      // and 2004 on the strength of 1712 alone. This second call closes them again unless 1797 or
      // 1798 is ticked.
      EnableStundenangaben();
      break;
    case 3:
      EnableVerguetungsgruppe();
      SperreAbsenderangaben();
      PruefeGleitzoneVerzicht();
      break;
    case 4:
      // For 1611 and 1612 the lock moves with the version: at 999 it is applied on page 4 and page
      // 5 does nothing, at 1000 page 4 leaves it out and page 5 applies it. The other groups get
      // it on page 4 in either version, and from 1000 on also on page 5.
      if (version < 1000 || (g != 1611 && g != 1612)) SperreAbsenderangaben();
      break;
    case 5:
      if (version >= 1000) SperreAbsenderangaben();
      break;
    default: break;
  }
  // Runs whichever page was loaded; the group and the date of 1295 decide inside whether anything
  // happens.
  PruefeTarifangaben();
  if (Formular() && m_pView) {
    Spur("SperreFehlzeitraeume");
    for (int id : {1401, 1404, 1407, 2005, 2006, 2007}) m_pView->EnableFeld(id, false);
  }
  EnableUnfalldaten();
}

// Kinds 0 and 3 recheck only what hangs on one or two items. Kind 1, a click, runs the whole chain
// of dependent steps, and other kinds go to the base unchanged.
int ZMVBerKlasse110510::OnItemEvent(int nKind, int nItemId) {
  if (nKind == 3) {
    if (m_pView && nItemId == 1355) PruefeVereinbartesEntgelt();
    return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  }
  if (nKind == 0) {
    if (m_pView && nItemId == 1295) PruefeTarifangaben();
    if (m_pView && nItemId == 1330) PruefeRueckmeldung();
    return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  }
  // A command with a notification code (an edit's change, ...) is no click.
  if (nKind != 1 || !m_pView || (nItemId >> 16) != 0) return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  // The partners of a ticked box are unticked before anything is derived.
  (void)ZMVFormularBerechnung::OnItemEvent(1, nItemId);
  SperrePflegezuschlag();
  PruefeTeilweiseWeiterzahlung();
  Spur("PruefeZeitraumFelderEEL");
  PruefeZeitraumFelderEEL();
  EnableVerguetungsgruppe();
  Spur("EnableFolgefelderEEL");
  EnableFolgefelderEEL();
  const int g = Gruppe();
  const bool entgeltart = nItemId == 1712 || nItemId == 1354 || nItemId == 1713;
  if (entgeltart) {
    EnableStundenangaben();
    PruefeVereinbartesEntgelt();
  }
  // For 1101 and 1121 a click on 1661 only opens or clears the transfer allowance items; the hours
  // are left to the other branches.
  if ((g == 1101 || g == 1121) && nItemId == 1661) {
    EnableTransferKug();
    LeereEntgeltBeiTransferKug();
  } else if (entgeltart) {
    FuelleBezahlteStunden(nItemId);
  } else if (nItemId == 1797 || nItemId == 1798) {
    FuelleMehrarbeitsstunden(nItemId);
  }
  PruefeEinmalzahlungen();
  // Tested after a click on whatever item, not just on 1661, so that 1351 and 1352 are locked
  // again as long as the stored value is 1.
  if ((g == 1101 || g == 1121) && Gespeichert(1661) == PtString("1")) {
    m_pView->EnableFeld(1351, false);
    m_pView->EnableFeld(1352, false);
  }
  PruefeGleitzoneVerzicht();
  // The base gets the same click a second time, now with the derived items in place. Only this
  // second result is returned.
  return ZMVFormularBerechnung::OnItemEvent(1, nItemId);
}

// --- First page -----------------------------------------------------------------------

void ZMVBerKlasse110510::SetzeFehlzeitDaten() {
  Spur("SetzeFehlzeitDaten");
  TZMVFormular* f = Formular();
  if (!f || !m_pView) return;
  PtString letzterTag, beginn;
  (void)f->GetFehlzeitLetzterArbTag(letzterTag);
  (void)f->GetFehlzeitBeginn(beginn);
  // A stored date that is none becomes the empty text.
  m_pView->SetFeldWert(1309, TVariant(DatumAlsText(DatumAusFeldText(letzterTag))), false);
  AktualisiereAbhaengigeFelder(1309);
  // 1295 is the reference date of later steps: PruefeArbeitszeitkonto, PruefeTarifangaben and
  // PruefeGleitzoneVerzicht compare its month with their limits.
  m_pView->SetFeldWert(1295, TVariant(DatumAlsText(DatumAusFeldText(beginn))), false);
  AktualisiereAbhaengigeFelder(1295);
  // On the first day of the absence the employee did not work.
  SetHaken(1000, false);
  SetHaken(1001, true);
}

void ZMVBerKlasse110510::PruefeArbeitszeitkonto() {
  Spur("PruefeArbeitszeitkonto");
  if (!In({1101, 1121, 1122, 1431, 1611, 1612}, Gruppe()) || !m_pView) return;
  // Cleared before the reads, so that each early return below leaves 1601 unticked. 1652 is not
  // touched in those cases.
  SetHaken(1601, false);
  const unsigned long key = ANKey();
  TVariant luft, beginn, ende;
  if (!LiesAN(key, "SVLuft", PtDate::Null(), PtDate::Null(), luft) || luft.AsLong() == 0) return;
  if (!LiesAN(key, "SVLuftStammWGBBeg", PtDate::Null(), PtDate::Null(), beginn)) return;
  const PtDate b = beginn.AsDate();
  const PtDate ab = DatumAusFeldText(Text(1295));
  if (!b.IsDate() || !ab.IsDate()) return;
  const TMonatJahr m(ab);
  PtDate e = PtDate::Null();
  if (LiesAN(key, "SVLuftStammWGBEnde", PtDate::Null(), PtDate::Null(), ende)) e = ende.AsDate();
  // Whole months are compared and a missing end counts as open. A model beginning on 20.03.2015
  // therefore covers a benefit from 05.03.2015, because March is not after March.
  if (TMonatJahr(b) <= m && (!e.IsDate() || m <= TMonatJahr(e))) {
    SetHaken(1601, true);
    // Yes and no of the working-time model never stand together.
    SetHaken(1652, false);
  }
}

void ZMVBerKlasse110510::PruefeRueckmeldung() {
  Spur("PruefeRueckmeldung");
  if (!m_pView) return;
  // Each run starts from an unticked, open box, which also drops a tick the user has set. An
  // amount above 0 in 1330 then ticks and locks it; with 0 the choice stays with the user.
  SetHaken(8555, false);
  m_pView->EnableFeld(8555, true);
  if (IstGroesser(BetragAusText(Text(1330)), 0)) {
    SetHaken(8555, true);
    m_pView->EnableFeld(8555, false);
  }
}

void ZMVBerKlasse110510::PruefeTeilweiseWeiterzahlung() {
  Spur("PruefeTeilweiseWeiterzahlung");
  // From version 900 on 1329 is left alone. Below that it is open only with 1501 ticked and 1327
  // unticked, and is emptied otherwise so that no old entry remains in a locked item.
  if (!m_pView || ZMVFunc::GetEELVersion() >= 900) return;
  if (IstAngehakt(1501) && !IstAngehakt(1327)) {
    m_pView->EnableFeld(1329, true);
  } else {
    m_pView->SetFeldText(1329, PtString());
    m_pView->EnableFeld(1329, false);
  }
}

void ZMVBerKlasse110510::SperrePflegezuschlag() {
  Spur("SperrePflegezuschlag");
  if (!m_pView) return;
  m_pView->EnableFeld(1600, false);
  m_pView->EnableFeld(1651, false);
}

// The leading :: is needed, because the plain name would find this member, which takes no
// argument, instead of the shared function.
void ZMVBerKlasse110510::SperreAbsenderangaben() {
  Spur("SperreAbsenderangaben");
  ::SperreAbsenderangaben(m_pView);
}
