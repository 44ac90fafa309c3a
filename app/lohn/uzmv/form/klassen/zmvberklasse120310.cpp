/*
 * Fills and locks the fields of the child-care sick pay and injury benefit certificates in answer
 * to events 1 and 3 and to clicks. On event 1 the payroll handle and the running employee key are
 * fetched first, because the fill steps after them read these two members and give up or empty
 * fields while they are unset. Absences are found by index in the payroll's list for a day, and
 * that index then selects the child and accident values. Event 3 changes no values, it opens and
 * locks fields. Both handlers finish in the base class, except for event numbers above 7.
 */
#include "form/klassen/zmvberklasse120310.h"

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "mfc/afxwin.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"

namespace {

// Absence lists run from index 1 to 30; 31 stands for no entry.
constexpr int kFehlzeitenJeMonat120310 = 30;
// One above the last list index, so it cannot be mistaken for a found entry. Callers test for it
// before they read payroll values with the index.
constexpr int kKeinEintrag = 31;
// Compared by month, not by day: an absence that starts on 31 December 2015 lies before the limit,
// one that starts on 1 January 2016 reaches it.
const TMonatJahr kUnfalldatenAb120310(1, 2016);

// Both ends belong to the range: 122300 and 122399 match, 122400 does not. The range does not
// overlap the one below, so a form gets one of the two lost-pay calculations at most.
bool IstKinderpflegeUV(unsigned long id) { return id >= 122300 && id <= 122399; }
bool IstKinderpflegeKV(unsigned long id) { return id >= 120200 && id <= 120299; }

}  // namespace

ZMVBerKlasse120310::ZMVBerKlasse120310(ZMVFormular* view) : ZMVBerKlasseBasis(view) {}

ZMVBerKlasse120310::~ZMVBerKlasse120310() = default;

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse120310::GetExklusivPaare() { return exklusiv::kPaare120310; }

// Numbers above 7 are answered with a message and 0 and do not reach the base class. For the
// others the class does its own steps first and then returns the base result.
int ZMVBerKlasse120310::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  if (nEvent == 1) {
    // Must come first: it sets m_Data and m_nANKeyLfd. Without them the release period is emptied
    // and the contact person and receiver steps return at once.
    HoleANDaten();
    FuelleFreistellung();
    const unsigned long id = FormularId();
    if (m_pView && IstKinderpflegeUV(id)) m_pView->BerechneFiktivesNettoEEL(1316, 1317);
    if (m_pView && IstKinderpflegeKV(id)) m_pView->BerechneFiktivesNettoEEL(4016, 4017);
    // Replaces m_Data with a newly fetched handle and determines the key again, so the two steps
    // after it work on the new data.
    FuelleUnfalldatenKind();
    FuelleAnsprechpartner();
    // Last, because it writes 1805, which FuelleFreistellung may already have filled with the
    // number of another insurer.
    FuelleEmpfaengerBetriebsnummer();
  }
  if (nEvent == 3) {
    const bool gespeichert = Formular() != nullptr;
    if (gespeichert) {
      // Of the fields 1425 to 1430 just 1429 stays open once a form exists.
      Enable({1425, 1426, 1427, 1428}, false);
      Enable({1429}, true);
      Enable({1430, 8010, 8011, 8012, 8013, 8014}, false);
    }
    EnableUnfalldatenKind();
    // The lost pay was computed when the certificate was made.
    if (gespeichert) {
      // The lock follows the same form range as event 1: a sick pay form locks the pair 4016 and
      // 4017 computed there, any other form 1316 and 1317.
      if (IstKinderpflegeKV(FormularId()))
        Enable({4016, 4017}, false);
      else
        Enable({1316, 1317}, false);
    }
  }
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

// A click passes through the base handler twice, with the exclusion fields locked in between. The
// upper 16 bits of the item id hold the notification code, as in a Windows command message: an
// edit change (0x0300) on 1403 gives a non-zero value after the shift and goes straight to the
// base class.
int ZMVBerKlasse120310::OnItemEvent(int nKind, int nItemId) {
  // A command with a notification code (an edit's change, ...) is no click.
  if (nKind != 1 || !m_pView || (nItemId >> 16) != 0) return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
  (void)ZMVFormularBerechnung::OnItemEvent(1, nItemId);
  // The exclusion comes from the payroll; a click never opens it.
  if (Formular()) Enable({1514, 1400, 1401, 1402}, false);
  return ZMVFormularBerechnung::OnItemEvent(1, nItemId);
}

// Without an employee key or payroll data the old running key stays as it is; it is not set back
// to 0.
void ZMVBerKlasse120310::BestimmeLfdANKey() {
  const unsigned long key = ANKey();
  if (key == 0 || !m_Data) return;
  m_nANKeyLfd = LfdANKey(m_Data.Get(), key);
}

// Does its work until the dialog form has been found; after that m_ANDaten makes it return at
// once. A search without result leaves m_ANDaten empty, so the next event 1 tries again.
void ZMVBerKlasse120310::HoleANDaten() {
  if (m_ANDaten || !m_pDocument) return;
  if (!TZMVProject::VonMandant(m_pDocument->GetMandantObjekt())) return;
  if (ANKey() == 0) return;
  m_Data = HoleDaten();
  if (!m_Data) return;
  // The search below takes the running key as its argument, so the key has to be determined first.
  BestimmeLfdANKey();
  m_ANDaten = SucheANDatenFormular(m_nANKeyLfd, TZMVFormularSet::eANDatenDialog3);
}

// Reads the list entry by entry for the single day datum. A missing entry or one with another
// reason is skipped and does not end the search, and the first entry whose start and end satisfy
// passt wins.
template <class Passt>
int ZMVBerKlasse120310::SucheFehlzeit(unsigned long key, const PtDate& datum, Passt passt) {
  const long grund = ZMVFunc::GetLohnFehlzeitIDFromFormID(PtString(std::to_string(Gruppe())));
  // The date test in the loop condition makes a call without a valid date return 31 without
  // reading the payroll list.
  for (int i = 1; i <= kFehlzeitenJeMonat120310 && datum.IsDate(); ++i) {
    TVariant g;
    if (!Lies(m_Data.Get(), ZMVData::eARBEITNEHMER, key, "FehlzeitGrund", datum, datum, g, i) || g.AsLong() != grund)
      continue;
    const PtDate von = WertOderLeer(m_Data.Get(), ZMVData::eARBEITNEHMER, key, "FehlzeitVon", datum, datum, i).AsDate();
    const PtDate bis = WertOderLeer(m_Data.Get(), ZMVData::eARBEITNEHMER, key, "FehlzeitBis", datum, datum, i).AsDate();
    if (passt(von, bis)) return i;
  }
  return kKeinEintrag;
}

void ZMVBerKlasse120310::FuelleFreistellung() {
  if (!m_pView) return;
  // Without key or payroll just the release period is emptied; the other fields keep their
  // content.
  if (m_nANKeyLfd == 0 || !m_Data) {
    Leere({1384, 1385});
    return;
  }
  // HoleANDaten returns early once its form is known, so the key is refreshed here for the current
  // employee.
  BestimmeLfdANKey();
  const unsigned long key = m_nANKeyLfd;
  ZMVData* data = m_Data.Get();
  const Fehlzeit z = LiesFehlzeit();
  const PtDate s = z.beginn;
  // The entry of the absence: one that spans a month end is also found from
  // the first day of its end month.
  const int j = SucheFehlzeit(key, s, [&](const PtDate& v, const PtDate& b) {
    if (!v.IsDate() || !b.IsDate()) return s == v;
    // An entry from 28 January to 3 February matches the starts 28 January and 1 February. One
    // from 5 to 9 February matches 5 February alone.
    if (TMonatJahr(v) == TMonatJahr(b)) return s == v;
    return s == v || s == b.FirstOfMonth();
  });
  // Months are compared, not days: start 3 March with second date 27 February enters, start 28
  // March with second date 5 March does not.
  if (s.IsDate() && z.weiteres.IsDate() && TMonatJahr(z.weiteres) < TMonatJahr(s)) {
    // The certificate's second date lies in an earlier month: the insurer
    // of the start's month.
    const TVariant kasse =
        WertOderLeer(data, ZMVData::eARBEITNEHMER, KetteANKey(data, key), "ANKasse", s.FirstOfMonth(), PtDate::Null());
    // The insurer is picked by the month of the start, but its name, address and number are read
    // as of the second date.
    auto kk = [&](const char* name) {
      return WertOderLeer(data, ZMVData::eKRANKENKASSE, static_cast<unsigned long>(kasse.AsLong()), name, z.weiteres,
                          z.weiteres)
          .AsString();
    };
    m_pView->SetFeldText(1801, kk("Name1"));
    m_pView->SetFeldText(1802, kk("Strasse"));
    m_pView->SetFeldText(1803, kk("PLZ"));
    m_pView->SetFeldText(1804, kk("Ort"));
    m_pView->SetFeldText(1805, kk("Betriebsnummer"));
    const TVariant rv = WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "RVVersnr", z.weiteres, z.weiteres);
    m_pView->SetFeldText(1298, rv.AsString());
  }
  // Resets the block before the payroll value is evaluated, so ticks from an earlier run do not
  // survive. 1514 and 1400 to 1402 stay locked even when they are ticked below.
  for (int id : {1514, 1400, 1401, 1402}) {
    SetHaken(id, false);
    m_pView->EnableFeld(id, false);
  }
  SetHaken(1515, false);
  Enable({1515, 1403}, true);
  m_pView->SetFeldWert(1384, TVariant(DatumAlsText(s)), false);
  m_pView->SetFeldWert(1385, TVariant(DatumAlsText(z.ende)), false);
  const PtDate monat = s.IsDate() ? s.FirstOfMonth() : PtDate::Null();
  TVariant ausschluss;
  // Nothing in the payroll leaves the block reset, as a negative value does.
  if (Lies(data, ZMVData::eARBEITNEHMER, key, "AusschlussFreistellung", monat, PtDate::Null(), ausschluss)) {
    const long grund = ausschluss.AsLong();
    if (grund > 0) {
      SetHaken(1514, true);
      // Reasons 1, 2 and 3 tick 1400, 1401 and 1402. A higher reason ticks 1514 alone.
      if (grund >= 1 && grund <= 3) SetHaken(1399 + static_cast<int>(grund), true);
    } else if (grund == 0) {
      // The value 0 means no exclusion, so the days of release are written and 1515 is ticked
      // instead of 1514.
      const TVariant tage = WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "TageFreistellung", monat, PtDate::Null());
      m_pView->SetFeldText(1403, BetragAlsText(tage.AsDouble()));
      SetHaken(1515, true);
    }
  }
  struct Kind {
    TVariant name, vorname, geburt;
  };
  // No entry (index 31) reads nothing.
  auto kind = [&](int index, const PtDate& von, const PtDate& bis) {
    Kind k;
    if (index == kKeinEintrag) return k;
    k.name = WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "FehlzeitKindName", von, bis, index);
    k.vorname = WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "FehlzeitKindVorname", von, bis, index);
    k.geburt = WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "FehlzeitKindGeburtsdatum", von, bis, index);
    return k;
  };
  Kind k = kind(j, s, z.ende);
  if (k.name.AsString().IsEmpty() && s.IsDate()) {
    // The entry that begins on the start, as the list of the day before
    // holds it.
    const int j2 = SucheFehlzeit(key, s, [&](const PtDate& v, const PtDate&) { return v == s; });
    PtDate vortag = s;
    vortag.AddDays(-1);
    k = kind(j2, vortag, vortag);
  }
  // Written in every case, so a child that was not found overwrites the names of an earlier run.
  m_pView->SetFeldText(1950, k.name.AsString());
  m_pView->SetFeldText(1951, k.vorname.AsString());
  m_pView->SetFeldText(1952, DatumAlsText(k.geburt.AsDate()));
}

// --- Receiver and accident data ------------------------------------------------------

void ZMVBerKlasse120310::FuelleUnfalldatenKind() {
  TZMVFormular* f = Formular();
  const unsigned long k = ANKey();
  if (!m_pView || !f || k == 0) return;
  TRef<ZMVData> daten = HoleDaten();
  if (!daten) return;
  // SucheFehlzeit and BestimmeLfdANKey read m_Data, not the local handle. It has to be replaced
  // before they run, so that the index found fits the data read with it.
  m_Data = std::move(daten);
  ZMVData* data = m_Data.Get();
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  (void)f->GetPeriode(von, bis);
  BestimmeLfdANKey();
  const PtDate s = LiesFehlzeit().beginn;
  const int j = SucheFehlzeit(k, s, [&](const PtDate& v, const PtDate&) { return v == s; });
  TVariant mitglied = WertOderLeer(data, ZMVData::eARBEITNEHMER, k, "BGMnr", PtDate::Null(), bis);
  // The number stored for the employee has priority; the client's number is the fallback.
  if (mitglied.AsString().IsEmpty()) mitglied = MandantWertOderLeer(data, "BGZMVMitgliedNr", PtDate::Null(), bis);
  SetzeWert(1419, TVariant(mitglied.AsString()));
  SetzeWert(1420, TVariant(""));
  // Group 1202, a missing start and a start before January 2016 end here. The membership number is
  // then written and 1420 emptied, while 1451, 1421 and 4001 keep what they hold.
  if (Gruppe() != 1223 || !s.IsDate() || TMonatJahr(s) < kUnfalldatenAb120310) return;
  auto fehlzeit = [&](const char* name) {
    // Without a matching entry the accident fields are written as empty texts, which removes older
    // content.
    if (j == kKeinEintrag) return TVariant(PtString());
    return TVariant(WertOderLeer(data, ZMVData::eARBEITNEHMER, k, name, s, s, j).AsString());
  };
  SetzeWert(1420, fehlzeit("FehlzeitIKNummer"));
  SetzeWert(1451, fehlzeit("FehlzeitUnfalltag"));
  SetzeWert(1421, fehlzeit("FehlzeitUnfallAZ"));
  SetzeWert(4001, fehlzeit("FehlzeitUnfallAusfall"));
}

void ZMVBerKlasse120310::EnableUnfalldatenKind() {
  if (!m_pView || Gruppe() != 1223) return;
  const PtDate s = LiesFehlzeit().beginn;
  // Applies the same limit as the filling: from January 2016 the values come from the payroll and
  // are locked. For an earlier or unknown start the user may enter them.
  Enable({1420, 1451, 1421, 4001}, !(s.IsDate() && kUnfalldatenAb120310 <= TMonatJahr(s)));
}

void ZMVBerKlasse120310::FuelleEmpfaengerBetriebsnummer() {
  if (!m_pView || !IstKinderpflegeUV(FormularId()) || m_nANKeyLfd == 0 || !m_Data) return;
  ZMVData* data = m_Data.Get();
  const unsigned long person = KetteANKey(data, m_nANKeyLfd);
  const TVariant kasse = WertOderLeer(data, ZMVData::eARBEITNEHMER, person, "ANKasse", PtDate::Null(), PtDate::Null());
  const TVariant betriebsnummer = WertOderLeer(data, ZMVData::eKRANKENKASSE, static_cast<unsigned long>(kasse.AsLong()),
                                               "Betriebsnummer", PtDate::Null(), PtDate::Null());
  // Writes the health insurer's number first. It stays when the receiver is not an accident
  // insurer; otherwise the step below sets the accident insurer from the client's number.
  SetzeWert(1805, TVariant(betriebsnummer.AsString()));
  if (!IstEmpfaengerUnfallversicherung(m_pView, data, m_nANKeyLfd)) return;
  SetzeUnfallversicherungstraeger(m_pView, MandantWertOderLeer(data, "BGNummer"));
}

void ZMVBerKlasse120310::FuelleAnsprechpartner() {
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  if (!m_pView || m_nANKeyLfd == 0 || !m_Data || !mandant) return;
  SchreibeAnsprechpartner(m_pView, m_Data.Get(), mandant->GetMandantNr());
}
