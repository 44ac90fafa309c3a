// The three months before the protection period of the maternity-pay
// certificate: their begin dates and net pay (both keys), and on the whole
// certificate their hours, unpaid days, weekly hours and month markers.
#include "form/klassen/zmvberklasse1303.h"

#include <cstdlib>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "mfc/afxwin.h"
#include "trq/tmonatjahr.h"

namespace {

// The list index starts at 1, so the search loop runs up to and including this value.
constexpr int kFehlzeitenJeMonat1303 = 30;
// The absence reason of the protection period.
constexpr long kSchutzfrist = 32;
// A month that is not reported: its begin and its end.
const char* const kMarker = "99.99.9999";
const char* const kMarkerEnde = "99999999";

// The payroll values that make a month's net pay: the net amount less the
// one-off payment, plus these.
constexpr const char* kNettoZuschlaege[] = {"EBZLohnsteuer", "EBZKirchSteuer", "EBZSolidarzusch", "KVANLJ", "RVANLJ",
                                            "AVANLJ",        "PVANLJ",         "KVANVJ",          "RVANVJ", "AVANVJ",
                                            "PVANVJ",        "KVFrwBeitrag",   "KVFrwZuschuss"};

}  // namespace

// --- Both keys --------------------------------------------------------------------------

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse1303::GetExklusivPaare() { return exklusiv::kPaare1303; }

// The month fields are computed for argument 1 of event 1 alone. ZMVBerKlasse130310 overrides this
// method and hands on to ZMVFormularBerechnung directly, so it calls the two month steps itself.
int ZMVBerKlasse1303::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  if (nEvent == 1 && nArg == 1) {
    BerechneNettoMonate();
    SetzeMonatsbeginne();
  }
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

// "CALC MONAT=2" gives true and 2, "CALC" gives true and 0, "MONAT=2" without "CALC" gives false
// and 0. n is set on every path.
bool ZMVBerKlasse1303::MonatsNummer(const PtString& definition, int& n) {
  n = 0;
  const std::string text = definition.Utf8();
  if (text.find("CALC") == std::string::npos) return false;
  const size_t pos = text.find("MONAT=");
  if (pos == std::string::npos) return true;
  // 6 is the length of "MONAT=". strtol also accepts a sign, so "MONAT=-1" yields -1, and it stops
  // at the first character that is no digit.
  const char* zahl = text.c_str() + pos + 6;
  char* ende = nullptr;
  const long wert = std::strtol(zahl, &ende, 10);
  // "MONAT=" without digits is month number 0.
  if (ende != zahl) n = static_cast<int>(wert);
  return true;
}

template <class Fuelle>
void ZMVBerKlasse1303::FuerMonatsfelder(std::initializer_list<int> ids, Fuelle fuelle) {
  if (!m_pView) return;
  for (int id : ids) {
    CNItemBase* item = m_pView->FindItem(static_cast<UINT>(id));
    // A missing item ends the whole run, whereas an item that does not compute is just skipped.
    // The order of the ids therefore matters.
    if (!item) return;
    int n = 0;
    // An item without "CALC" is left to its definition.
    if (!MonatsNummer(item->m_strDefinition, n)) continue;
    fuelle(id, n);
    SetFeldBerechnet(id);
  }
}

// a and gefunden are carried from item to item by the caller. When nothing is found both stay
// untouched, so they must be initialised before the first call.
void ZMVBerKlasse1303::SucheMutterschutzBeginn(ZMVData* data, int monat, PtDate& a, bool& gefunden) {
  TZMVFormular* f = Formular();
  const unsigned long key = ANKey();
  PtDate f0 = PtDate::Null(), t0 = PtDate::Null();
  if (f) (void)f->GetPeriode(f0, t0);
  if (!data || key == 0 || !f0.IsDate() || !t0.IsDate()) return;
  PtDate von = f0;
  (void)ErmittleMonat(von, von, -12);
  PtDate bis = t0;
  // From the period's end back, month by month, to twelve months before
  // its start.
  while (!(bis < von)) {
    // The window always begins at von while its end moves back. An absence near the period is
    // therefore met before the end reaches older months.
    for (int i = 1; i <= kFehlzeitenJeMonat1303; ++i) {
      TVariant grund;
      if (!Lies(data, ZMVData::eARBEITNEHMER, key, "FehlzeitGrund", von, bis, grund, i) ||
          grund.AsLong() != kSchutzfrist)
        continue;
      // The month number counts from 1 as the month of the start itself: 1 leaves the month, 0
      // goes one month back, -1 two months.
      a = WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "FehlzeitVon", von, bis, i).AsDate();
      (void)ErmittleMonat(a, a, monat - 1);
      gefunden = true;
      return;
    }
    // Going to the last day of the previous month makes bis strictly smaller, which ends the loop:
    // 31 March 2024, 29 February, 31 January and so on.
    bis = (TMonatJahr(bis) - 1).LastDay();
  }
}

// The three items share one a and one gefunden, and each item starts its own search with its own
// month number.
void ZMVBerKlasse1303::SetzeMonatsbeginne() {
  TRef<ZMVData> data = HoleDaten();
  PtDate a = PtDate::Null();
  bool gefunden = false;
  FuerMonatsfelder({1214, 1220, 1226}, [&](int id, int n) {
    SucheMutterschutzBeginn(data.Get(), n, a, gefunden);
    m_pView->SetFeldText(id, DatumAlsText(a));
  });
}

void ZMVBerKlasse1303::BerechneNettoMonate() {
  TRef<ZMVData> data = HoleDaten();
  PtDate a = PtDate::Null();
  bool gefunden = false;
  FuerMonatsfelder({1219, 1225, 1231}, [&](int id, int n) {
    SucheMutterschutzBeginn(data.Get(), n, a, gefunden);
    // Without a protection period the net pay is emptied, so no amount of an earlier calculation
    // remains.
    if (!gefunden || !a.IsDate()) {
      m_pView->SetFeldText(id, PtString());
      return;
    }
    // Payroll amounts are read for the first day of the month, whatever day the shifted start
    // falls on.
    const PtDate d = a.FirstOfMonth();
    auto betrag = [&](const char* name) {
      TVariant wert;
      return Lies(data.Get(), ZMVData::eARBEITNEHMER, ANKey(), name, d, d, wert) ? wert.AsDouble() : 0.0;
    };
    // Amounts the payroll lacks count as 0. With a net amount of 2000, a one-off payment of 300,
    // EBZLohnsteuer 50 and KVANLJ 20 the result is 2000 - 300 + 50 + 20 = 1770.
    double netto = betrag("Nettobetrag") - betrag("Einmalbezug");
    for (const char* name : kNettoZuschlaege) netto += betrag(name);
    m_pView->SetFeldText(id, BetragAlsText(netto));
  });
}

// --- The months on the whole certificate -----------------------------------------------

void ZMVBerKlasse130310::EnableArbeitsstunden() {
  if (!m_pView || !Formular()) return;
  static constexpr std::initializer_list<int> kStunden = {1215, 1216, 1217, 1218, 1221, 1222,
                                                          1223, 1224, 1227, 1228, 1229, 1230};
  static constexpr std::initializer_list<int> kTage = {1006, 1007, 1008, 1009, 1010, 1011};
  // Everything is opened first and then narrowed, so unticking a box opens its fields again.
  Enable(kStunden, true);
  Enable(kTage, true);
  // 1500 has priority over 1213. With 1213 alone the day fields stay open from EEL version 901 and
  // are locked up to 900.
  if (IstAngehakt(1500))
    Enable(kStunden, false);
  else if (IstAngehakt(1213))
    Enable(kTage, ZMVFunc::GetEELVersion() >= 901);
}

// Enters the payroll's weekly hours first and takes them back when none of the six hours fields is
// filled. It also runs when one of those six fields raises an item event, so emptying the last one
// clears and locks 1237.
void ZMVBerKlasse130310::FuelleWochenarbeitszeit() {
  if (!m_pView || !Formular()) return;
  m_pView->EnableFeld(1237, true);
  TVariant woche;
  if (m_Data && ANKey() != 0 &&
      Lies(m_Data.Get(), ZMVData::eARBEITNEHMER, ANKey(), "EchteWoechAz", PtDate::Null(), PtDate::Null(), woche))
    m_pView->SetFeldText(1237, PtString(woche.AsLong()));
  bool leer = true;
  for (int id : {1215, 1216, 1221, 1222, 1227, 1228}) leer = leer && Text(id).IsEmpty();
  if (leer) {
    Leere({1237});
    m_pView->EnableFeld(1237, false);
  }
}

void ZMVBerKlasse130310::PruefeMonatsdaten() {
  // The marker rules apply from version 1000; with an older one no field is touched.
  if (!m_pView || ZMVFunc::GetEELVersion() < 1000) return;
  const PtString marker(kMarker);
  auto setze = [&](int id, const PtString& text) { m_pView->SetFeldText(id, text); };
  // Steps of one of months 2 and 3; answers whether its begin is set.
  auto monat = [&](int beginn, int netto, int ende, int wiederholung, int wiederholungEnde) {
    // A month without net pay loses its begin, unless the begin is the marker for a month that is
    // not reported.
    if (Text(netto).IsEmpty() && Text(beginn) != marker) Leere({beginn, wiederholung});
    // Read after the clearing above, so a month that has just lost its begin is answered as not
    // set.
    const PtString b = Text(beginn);
    if (!b.IsEmpty()) {
      setze(wiederholung, b);
      // A marker left in the end field no longer fits once the begin is a real date, so the end
      // and the end of the repetition are emptied.
      if (Text(ende) == marker && b != marker) Leere({ende, wiederholungEnde});
    }
    return b;
  };
  const PtString b2 = monat(1220, 1225, 2015, 2019, 2020);
  bool monat2 = !b2.IsEmpty();
  // A marked month gets the end marker, and its hours, days and repetition fields are locked and
  // emptied like those of an unset month.
  if (b2 == marker) {
    setze(2015, PtString(kMarkerEnde));
    monat2 = false;
  }
  const std::initializer_list<int> kMonat2 = {1221, 1222, 1223, 1224, 1008, 1009, 2019, 2020};
  Enable(kMonat2, monat2);
  if (!monat2) Leere(kMonat2);
  // Month 2 cannot stand without month 1: an empty 1214 also removes the begin of month 2.
  // Otherwise the begin of month 1 is copied to 2017.
  if (Text(1214).IsEmpty())
    Leere({1220, 2019});
  else
    setze(2017, Text(1214));
  const PtString b3 = monat(1226, 1231, 2016, 2021, 2022);
  // Month 3 needs a begin in month 2 as well; the marker counts as one here.
  bool monat3 = !b3.IsEmpty() && !b2.IsEmpty();
  if (b3 == marker) {
    setze(2016, PtString(kMarkerEnde));
    monat3 = false;
  }
  const std::initializer_list<int> kMonat3 = {1227, 1228, 1229, 1230, 1010, 1011, 2021, 2022};
  Enable(kMonat3, monat3);
  if (!monat3) Leere(kMonat3);
  // 1220 is read again because it may have been emptied after b2 was taken. Without month 2 the
  // begin of month 3 goes too.
  if (Text(1220).IsEmpty()) Leere({1226, 2019, 2021});
}
