/*
 * Fills the request for prior incapacity periods and stores its begin. A refresh (event 1,
 * argument 1) takes the begin from the stored form into m_AUBeginn and 1309, then walks the
 * payroll backwards month by month from that date, collects earlier absences as rows "start;end"
 * and writes them latest first into the item pairs. SammleVorerkrankungen therefore needs
 * FillAnforderung to have run. Events 4 and 6 go the other way: the begin in 1309 is put into the
 * stored form, whose period is derived from it.
 */
#include "form/klassen/zmvberklasse174110.h"

#include <algorithm>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklassebasis.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/fvassert.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"

namespace {

// Items of the prior periods: pair k (1 to 96) is 8398 + 2k and 8399 + 2k.
constexpr int kErstesPaar = 8400;
// Last item of the last pair: 8400 + 2 * 96 - 1 = 8591. Clearing uses this constant and writing
// uses kPaare, so they have to change together.
constexpr int kLetztesFeld = 8591;
constexpr int kPaare = 96;
constexpr int kFehlzeitenJeMonat174110 = 30;
// The walk ends once more absences than this were counted.
constexpr int kHoechstzahl = 99;
// The date id of the stored form that keeps the begin of the incapacity.
constexpr unsigned short kDatumAUBeginn = 31;

int Monatsnummer(const PtDate& d) { return d.Year() * 12 + d.Month(); }

// Whether the month of spaet lies more than six months after that of frueh.
bool MehrAlsSechsMonate(const PtDate& spaet, const PtDate& frueh) {
  // Days play no part: from 31.01. to 01.08. is 7 months and counts as more, from 01.01. to 31.07.
  // is 6 and does not.
  return Monatsnummer(spaet) - Monatsnummer(frueh) > 6;
}

// An absence of kind "11" lasts one month: the start's day in the next
// month (the first of the month after when that month lacks it), less one.
PtDate EinMonatAb(const PtDate& von) {
  PtDate naechster(1, von.Month(), von.Year());
  naechster.AddMonths(1);
  // A start on 15.03. gives 15.04. less one, so 14.04.; a start on 31.01.2023 finds only 28 days
  // in February, goes to 01.03. and ends on 28.02.
  PtDate ende = von.Day() <= naechster.LastOfMonth().Day() ? PtDate(von.Day(), naechster.Month(), naechster.Year())
                                                           : naechster.LastOfMonth() + 1;
  return ende - 1;
}

void Teile(const PtString& zeile, PtString& von, PtString& bis) { (void)SplitAnZeichen(zeile, von, bis, ';'); }

}  // namespace

ZMVBerKlasse174110::ZMVBerKlasse174110(ZMVFormular* view) : ZMVFormularBerechnung(view) {
  ZMVData* daten = nullptr;
  if (m_pDocument && m_pDocument->GetZMVData(daten) == 0) m_Data.Reset(daten);
}

ZMVBerKlasse174110::~ZMVBerKlasse174110() = default;

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse174110::GetExklusivPaare() { return exklusiv::kPaare174110; }

TZMVFormular* ZMVBerKlasse174110::Formular() const { return m_pDocument ? m_pDocument->GetFormular() : nullptr; }

unsigned long ZMVBerKlasse174110::ANKey() const {
  unsigned long key = 0;
  if (TZMVFormular* f = Formular()) (void)f->GetANKey(key, 0);
  return key;
}

int ZMVBerKlasse174110::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  int rc = 0;
  switch (nEvent) {
    case 1:
      FuelleArbeitnehmer();
      if (nArg == 1) {
        FillAnforderung();
        SammleVorerkrankungen();
      } else if (nArg == 2 && m_pDocument && ANKey() != 0) {
        if (TMandant* mandant = m_pDocument->GetMandantObjekt())
          SchreibeAnsprechpartner(m_pView, m_Data.Get(), mandant->GetMandantNr());
      }
      break;
    case 3:
      if (Formular()) SperreAbsenderangaben(m_pView);
      break;
    case 4:
    case 6: rc = SetzeAUBeginn(); break;
    default: break;
  }
  // The base class runs even after SetzeAUBeginn failed; that failure still wins over the base's
  // result.
  const int basis = ZMVFormularBerechnung::OnEvent(nEvent, nArg);
  return rc != 0 ? rc : basis;
}

void ZMVBerKlasse174110::FuelleArbeitnehmer() {
  TZMVFormular* f = Formular();
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  // A loaded m_ANDaten marks the work as done, so later refreshes return here. After a failed load
  // it is reset and the next refresh tries again.
  if (m_ANDaten || !mandant || !f || !m_Data) return;
  const unsigned long key = ANKey();
  if (key != 0) {
    // Set as soon as there is an employee, whether or not the load succeeds; SetzeAUBeginn stores
    // nothing before this.
    m_bANGesucht = true;
    TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
    if (TZMVFormularManager* manager = projekt ? projekt->GetManager() : nullptr) {
      TRef<TZMVFormularSet> set(new TZMVFormularSet(manager));
      if (set->GetANDatenFormular(f, key, TZMVFormularSet::eANDatenDialog2, m_ANDaten.Out(), false) != 0)
        m_ANDaten.Reset();
    }
  }
  FuelleArbeitnehmerblock(m_pView, m_Data.Get(), key, m_AUBeginn, m_AUBeginn);
}

void ZMVBerKlasse174110::FillAnforderung() {
  TZMVFormular* f = Formular();
  if (!f || !m_pView) return;
  PtString beginn;
  (void)f->GetFehlzeitBeginn(beginn);
  m_AUBeginn = DatumAusFeldText(beginn);
  m_pView->SetFeldWert(1309, TVariant(DatumAlsText(m_AUBeginn)), false);
  AktualisiereAbhaengigeFelder(1309);
  PtString nrText;
  (void)f->GetFEHLZEITNRBeiAnforderungVorerkrankung(nrText);
  if (nrText.IsEmpty()) return;
  const long nr = nrText.ToLong();
  if (nr == 31 || nr == 57 || nr == 50) {
    (void)m_pView->SetCheck(1501, 1);
    (void)m_pView->SetCheck(1502, 0);
  } else if (nr == 52 || nr == 53 || nr == 54 || nr == 55 || nr == 35) {
    (void)m_pView->SetCheck(1501, 0);
    (void)m_pView->SetCheck(1502, 1);
  } else {
    const PtString text =
        PtString("Klasse174110::FillAnforderung: Ungültige Fehlzeit:\n") + ZMVFunc::FormIDToLohngrund(static_cast<int>(nr));
    FV_Assert(__FILE__, __LINE__, "false", text.Utf8().c_str());
  }
}

void ZMVBerKlasse174110::SammleVorerkrankungen() {
  TZMVFormular* f = Formular();
  const PtDate d = m_AUBeginn;
  if (!m_pView || !f || !m_Data || !d.IsDate()) return;
  // All 192 items are emptied first, so that a shorter list leaves no rows of the previous refresh
  // behind.
  for (int id = kErstesPaar; id <= kLetztesFeld; ++id) m_pView->SetFeldText(id, PtString());
  PtDate grenze = d;
  PtDate unbenutzt = PtDate::Null();
  (void)MonatZurueck(unbenutzt, grenze, -12);
  TMonatJahr monat(d);
  PtDate p = d;
  unsigned long key = ANKey();
  // Captures p and key by reference, so a call reads with the values they have at that point of
  // the walk.
  auto lies = [&](const char* name, int index) {
    return WertOderLeer(m_Data.Get(), ZMVData::eARBEITNEHMER, key, name, p, p, index);
  };
  PtDate eintritt = lies("Eintritt", 1).AsDate();
  unsigned short lfdNr = 0;
  (void)f->GetANLfdNr(lfdNr, 0);

  std::vector<PtString> zeilen;
  int gezaehlt = 0;
  bool ende = false;
  bool gemeldet = false;
  // Month by month: the months of the period and of the begin, so that the
  // month twelve back is walked whole.
  while (TMonatJahr(p) >= TMonatJahr(grenze)) {
    // Checked between months only: with 99 counted another month is still walked, with 100 none.
    // The month of entry itself is included: an entry on 15.03. lets March through and stops at
    // February.
    if (ende || gezaehlt > kHoechstzahl || !eintritt.IsDate() || p < TMonatJahr(eintritt).FirstDay()) break;
    for (int i = 1; i <= kFehlzeitenJeMonat174110; ++i) {
      const PtDate von = lies("FehlzeitVon", i).AsDate();
      const PtString vonText = DatumAlsText(von);
      const PtString art = ZMVFunc::FehlzeitenschluesselZuArtDerFehlzeit(lies("FehlzeitGrund", i).AsString());
      if (art == PtString("15")) continue;
      // Kind "16" counts only with a certificate recorded; without one it is passed over like kind
      // "15".
      if (art == PtString("16")) {
        if (lies("FehlzeitAUBescheinigung", i).AsLong() == 0) continue;
      }
      PtDate bis = PtDate::Null();
      if (art == PtString("11")) {
        if (von.IsDate()) bis = EinMonatAb(von);
      } else {
        bis = lies("FehlzeitBis", i).AsDate();
      }
      // With p in September, an end in February is 7 months back and stops the walk; an end in
      // March is 6 and does not. Rows collected so far are still written.
      if (bis.IsDate() && p.IsDate() && MehrAlsSechsMonate(p, bis) && !gemeldet) {
        AfxMessageBox(PtString("Die letzte Arbeitsunfähigkeit liegt mehr als 6 Monate zurück. Daher ist keine "
                               "EEL-Meldung zu erstellen."));
        gemeldet = true;
        ende = true;
        break;
      }
      const bool vorher = von.IsDate() && von < d && !vonText.IsEmpty();
      // In the begin's month an earlier start is enough. Further back, an absence that runs past
      // the month walked belongs to a later month already visited, so it is only counted: 20.03.
      // to 10.04. makes its row in April, not again in March.
      if (vorher && (p == d || (bis.IsDate() && TMonatJahr(bis) <= monat))) {
        zeilen.push_back(vonText + PtString(";") + DatumAlsText(bis));
        ++gezaehlt;
      } else if (vorher) {
        ++gezaehlt;
      } else {
        // An index without a start, or one starting on or after the begin, ends this month's list.
        break;
      }
    }
    --monat;
    p = monat.GetDate();
    if (WechsleVorbeschaeftigung(m_Data.Get(), key, lfdNr, p, eintritt, monat, f)) ende = true;
  }
  SchreibeVorerkrankungen(std::move(zeilen));
}

void ZMVBerKlasse174110::SchreibeVorerkrankungen(std::vector<PtString> zeilen) {
  if (!m_pView) return;
  std::stable_sort(zeilen.begin(), zeilen.end(),
                   [](const PtString& a, const PtString& b) { return VergleicheDatumsZeilen(a, b) < 0; });
  // From the latest pair down: a gap of more than six months between two
  // periods ends what is reported.
  PtString meldung;
  for (size_t k = zeilen.size(); k-- > 1;) {
    PtString spaetVon, spaetBis, fruehVon, fruehBis;
    Teile(zeilen[k], spaetVon, spaetBis);
    Teile(zeilen[k - 1], fruehVon, fruehBis);
    // An earlier period without an end gives no gap to measure, so nothing is cut from here down.
    if (fruehBis.IsEmpty()) break;
    const PtDate spaet = DatumAusFeldText(spaetVon), frueh = DatumAusFeldText(fruehBis);
    if (spaet.IsDate() && frueh.IsDate() && MehrAlsSechsMonate(spaet, frueh)) {
      meldung = PtString("Die zeitliche Lücke zwischen den Fehlzeiten ") + spaetVon + PtString(" - ") + spaetBis +
                PtString(" und ") + fruehVon + PtString(" - ") + fruehBis +
                PtString(" ist größer als 6 Monate. Daher sind nachfolgende Zeiträume nicht zu bescheinigen.");
      zeilen.erase(zeilen.begin(), zeilen.begin() + static_cast<long>(k));
      break;
    }
  }
  if (!meldung.IsEmpty()) AfxMessageBox(meldung);
  int paar = 0;
  // Backwards over the ascending rows: the latest goes to 8400/8401, the 96th to 8590/8591, and
  // older ones are left out.
  for (auto it = zeilen.rbegin(); it != zeilen.rend() && paar < kPaare; ++it) {
    if (it->IsEmpty()) continue;
    PtString von, bis;
    Teile(*it, von, bis);
    m_pView->SetFeldText(kErstesPaar + 2 * paar, von);
    m_pView->SetFeldText(kErstesPaar + 2 * paar + 1, bis);
    ++paar;
  }
}

int ZMVBerKlasse174110::SetzeAUBeginn() {
  TZMVFormular* f = Formular();
  if (!f || !m_pDocument || m_pDocument->IsReadOnly() || !f->IsLocked(f->GetRecord())) return 0;
  PtString nr;
  (void)f->GetFEHLZEITNRBeiAnforderungVorerkrankung(nr);
  // Number 50 drops the begin held so far, so that 1309 is read again. With other numbers a begin
  // already held makes the next check return.
  if (nr.ToLong() == 50) m_AUBeginn = PtDate::Null();
  if (!m_bANGesucht || m_AUBeginn.IsDate() || !m_pView) return 0;
  m_AUBeginn = DatumAusFeldText(m_pView->GetItemText(1309));
  // Without a begin there is nothing to keep and no period to derive.
  if (!m_AUBeginn.IsDate()) return 0;
  if (int rc = f->Set(kDatumAUBeginn, m_AUBeginn)) return rc;
  unsigned long zeitraum = 0;
  (void)f->GetZeitraum(zeitraum);
  const TMonatJahr au(m_AUBeginn);
  // The period covers whole months before the begin's month: 15.05.2024 with a Zeitraum of 3 gives
  // 01.02.2024 to 30.04.2024.
  PtDate von = (au - static_cast<int>(zeitraum)).FirstDay();
  PtDate bis = (au - 1).LastDay();
  return f->SetPeriode(von, bis);
}
