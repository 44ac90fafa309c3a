/*
 * Computes a month's net running pay and the net of its one-time payment, and keeps yes/no boxes
 * in step with text items. The two pay classes share the computation in ZMVBerKlasseEinzelmonat
 * and differ in the items and the entered amount they hand to it. Their OnEvent and OnItemEvent do
 * the form's own work first and then pass the event to ZMVFormularBerechnung; an event above 7
 * ends in a message box instead. ZMVBerKlasse2905 needs event 1 with argument 1 before argument 2,
 * because the first stores the amount that the second computes with.
 */
#include "form/klassen/zmvberklasse2305.h"

#include <cmath>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "mfc/afxwin.h"

namespace {

// Whether an item holds a text: neither empty nor a single blank.
bool IstGefuellt(const PtString& text) { return !text.IsEmpty() && text != PtString(" "); }

int EvtUnbekannt() {
  AfxMessageBox(PtString("Evt ??"));
  return 0;
}

}  // namespace

// --- The single month's pay -------------------------------------------------------------

void ZMVBerKlasseEinzelmonat::BerechneEinmalNetto(const Felder& felder, double betrag) {
  TRef<ZMVData> data = HoleDaten();
  const unsigned long key = ANKey();
  // Without a view, form, payroll data or employee key the items keep what they hold.
  if (!m_pView || !Formular() || !data || key == 0) return;
  // The item holds month and year, so "03.2014" becomes 01.03.2014, the day used for the reads
  // below.
  const PtDate tag = DatumAusFeldText(PtString("01.") + Text(felder.monat));
  // A value that cannot be read counts as 0, so the fallbacks below treat it like a recorded zero.
  auto wert = [&](const char* name) {
    TVariant w;
    return Lies(data.Get(), ZMVData::eARBEITNEHMER, key, name, tag, tag, w) ? w.AsDouble() : 0.0;
  };
  const double u = wert("ElenaUrlaubsabgeltungen");
  double r = wert("AVEBZverbeitr");
  if (std::fabs(wert("AVBruttoGek")) < 0.001 && IstGleich(r, 0)) r = wert("RVEBZverbeitr");
  const double w = wert("SVEinmalbezug") - u;
  // r becomes the smaller of the two: with r = 1000, SVEinmalbezug 1200 and u = 500, w is 700 and
  // r drops to 700.
  if (!IstGroesser(w, r)) r = w;
  double v = wert("AVVerbVJ");
  if (std::fabs(v) < 0.001) v = wert("RVVerbVJ");
  const double einmal = r + v;
  const PtString einmalText = BetragAlsText(einmal);
  // Running net: the gross without the one-time pay, less the running tax and the employee's
  // contributions.
  double netto = wert("Gesamtbrutto") - wert("Einmalbezug");
  for (const char* abzug : {"LohnsteuerLfd", "SolidarzuschLfd", "KirchSteuerLfd", "KVLFDAN", "RVLFDAN", "AVLFDAN",
                            "PVLFDAN"})
    netto -= wert(abzug);
  // Written ahead of the early returns below, so the running net appears even when there is no
  // one-time payment.
  if (felder.netto != 0) m_pView->SetFeldText(felder.netto, BetragAlsText(netto));
  double j = wert("Einmalbezug");
  // Without holiday compensation the recorded deductions give the net directly: 1000 less 300 is
  // 700, and a negative result is shown as 0. felder.einmal is not touched on this path.
  if (u == 0) {
    if (!felder.mitAbzuegen || j == 0) return;
    for (const char* abzug : {"EBZLohnsteuer", "EBZSolidarzusch", "EBZKirchSteuer", "KVANLJ", "RVANLJ", "AVANLJ",
                              "PVANLJ"})
      j -= wert(abzug);
    m_pView->SetFeldText(felder.einmalNetto, BetragAlsText(j < 0 ? 0 : j));
    return;
  }
  if (!(j - u > 0)) {
    // Only holiday compensation: no one-time payment to certify.
    m_pView->SetFeldText(felder.einmal, PtString());
    m_pView->SetFeldText(felder.einmalNetto, PtString());
    return;
  }
  j = 0;
  // The run covers the entered amount together with the one-time payment. Taking the running net
  // off its result leaves what the payment adds: 2600 less 2000 is 600.
  if (!m_pView->BerechneFiktivesEntgeltBEA(j, betrag + einmal, einmal, tag)) {
    // The run reported its failure; no net to certify.
    m_pView->SetFeldText(felder.einmal, einmalText);
    m_pView->SetFeldText(felder.einmalNetto, PtString());
    return;
  }
  j -= netto;
  // With no difference both items keep their earlier contents.
  if (j == 0) return;
  m_pView->SetFeldText(felder.einmal, einmalText);
  m_pView->SetFeldText(felder.einmalNetto, BetragAlsText(j < 0 ? 0 : j));
}

// --- 2305 ---------------------------------------------------------------------------------

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse2305::GetExklusivPaare() { return exklusiv::kPaare2305; }

void ZMVBerKlasse2305::BerechneEinmalNetto() {
  ZMVBerKlasseEinzelmonat::BerechneEinmalNetto({1400, 1513, 1286, 1401, true},
                                               ZMVFunc::ConvertStringToDouble(Text(1512)));
}

int ZMVBerKlasse2305::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) return EvtUnbekannt();
  if (nEvent == 1 && nArg == 1) BerechneEinmalNetto();
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

int ZMVBerKlasse2305::OnItemEvent(int nKind, int nItemId) {
  // Ticking one of the three boxes clears the other two; unticking one leaves the others as they
  // are.
  if (nKind == 1 && (nItemId == 1299 || nItemId == 1300 || nItemId == 1350) && IstAngehakt(nItemId))
    for (int id : {1299, 1300, 1350})
      if (id != nItemId) SetHaken(id, false);
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}

// --- 2905 ---------------------------------------------------------------------------------

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse2905::GetExklusivPaare() { return exklusiv::kPaare2905; }

void ZMVBerKlasse2905::BerechneEinmalNetto() {
  // The 0 stands for the running net, which this form does not show; false makes the computation
  // return without a one-time net when there is no holiday compensation.
  ZMVBerKlasseEinzelmonat::BerechneEinmalNetto({2954, 0, 2926, 2927, false}, m_dBetrag2800);
}

void ZMVBerKlasse2905::SetzeJaNein(int nItemId) {
  if (nItemId != 2926 || !m_pView) return;
  const bool gefuellt = IstGefuellt(Text(2926));
  SetHaken(2953, gefuellt);
  SetHaken(2952, !gefuellt);
}

int ZMVBerKlasse2905::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) return EvtUnbekannt();
  if (nEvent == 0 || nEvent == 3 || nEvent == 7) SetzeJaNein(2926);
  if (nEvent == 1) {
    SetzeJaNein(2926);
    // Kept in the member for the event with argument 2; until this has run, the computation there
    // works with 0.
    if (nArg == 1) m_dBetrag2800 = BetragAusText(Text(2800));
    if (nArg == 2) BerechneEinmalNetto();
  }
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

int ZMVBerKlasse2905::OnItemEvent(int nKind, int nItemId) {
  if (nKind == 0) SetzeJaNein(nItemId);
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}

// --- 3904 ---------------------------------------------------------------------------------

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse3904::GetExklusivPaare() { return exklusiv::kPaare3904; }

void ZMVBerKlasse3904::BereinigeText(int nItemId) {
  if (!m_pView || (nItemId != 1112 && nItemId != 1116 && nItemId != 1120)) return;
  // Whichever of the three items triggers it, 1120 alone is rewritten, and a text that merely
  // begins with "-" is replaced as well. The single blank counts as empty for IstGefuellt.
  if (Text(1120).Left(1) == PtString("-")) m_pView->SetFeldText(1120, PtString(" "));
}

void ZMVBerKlasse3904::SetzeJaNein(int nItemId) {
  if (!m_pView) return;
  int ja = 0, nein = 0;
  if (nItemId == 1112) ja = 1304, nein = 1303;
  if (nItemId == 1116) ja = 1306, nein = 1305;
  // Items other than 1112 and 1116 have no pair of boxes and end here.
  if (ja == 0) return;
  const bool gefuellt = IstGefuellt(Text(nItemId));
  SetHaken(ja, gefuellt);
  SetHaken(nein, !gefuellt);
}

int ZMVBerKlasse3904::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) return EvtUnbekannt();
  if (nEvent == 0 || nEvent == 1 || nEvent == 3 || nEvent == 7) {
    for (int id : {1112, 1116}) {
      BereinigeText(id);
      SetzeJaNein(id);
    }
  }
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

int ZMVBerKlasse3904::OnItemEvent(int nKind, int nItemId) {
  if (nKind == 0) {
    BereinigeText(nItemId);
    SetzeJaNein(nItemId);
  }
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}
