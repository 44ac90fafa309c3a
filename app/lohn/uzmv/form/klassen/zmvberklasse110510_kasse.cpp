// The health insurer found at the certificate's absence, the receiver and
// the accident data, the insurance attributes, the collective agreement and
// the contact person of the sick-pay certificates.
#include <algorithm>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse110510.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

bool InKasse(std::initializer_list<int> liste, int wert) { return std::find(liste.begin(), liste.end(), wert) != liste.end(); }

// Absence lists run from index 1 to 30.
constexpr int kFehlzeitenJeMonat110510 = 30;

// First month in which the accident items are filled from the absence and locked against editing.
const TMonatJahr kUnfalldatenAb(1, 2016);
// This month already lies outside, since the checks use <=: December 2017 is the last month with
// an open agreement block. The same holds for the next limit, whose last open month is June 2019.
const TMonatJahr kTarifangabenBis(1, 2018);
const TMonatJahr kGleitzoneVerzichtBis(7, 2019);

}  // namespace

// --- Health insurer ---------------------------------------------------------------------

void ZMVBerKlasse110510::FuelleKrankenkasse() {
  Spur("FuelleKrankenkasse");
  TZMVFormular* f = Formular();
  const unsigned long key = ANKey();
  if (!m_pView || !f || key == 0 || !m_Data) return;
  // The insurer and its reference date are found with the current running number, whereas the
  // personal items at the end of the method use the form's own key.
  const unsigned long lfdKey = BestimmeLfdANKey(key);
  PtString art, nr, kennzeichen;
  PtDate beginn = PtDate::Null(), weiteres = PtDate::Null(), letzter = PtDate::Null(), ende = PtDate::Null(),
         erster = PtDate::Null();
  f->GetFehlzeitDaten(art, beginn, weiteres, letzter, ende, nr, kennzeichen, erster);
  const PtDate d = KassenStichtag(m_Data.Get(), lfdKey, beginn, ende);
  const TVariant betriebsnummer = SchreibeKrankenkasse(m_pView, m_Data.Get(), KetteANKey(m_Data.Get(), lfdKey), d);
  const int g = Gruppe();
  // The receiver depends on the group: 1121 addresses the insurer just found, so it needs the
  // number returned by SchreibeKrankenkasse, and 1122 takes the accident insurer from the client's
  // BGNummer. Other groups keep their receiver items.
  if (g == 1121) {
    SetzeWert(1101, TVariant(betriebsnummer.AsString()));
    SetzeWert(1100, TVariant("An die Krankenkasse"));
  } else if (g == 1122) {
    SetzeUnfallversicherungstraeger(m_pView, MandantWertOderLeer(m_Data.Get(), "BGNummer"));
  }
  const unsigned long person = KetteANKey(m_Data.Get(), key);
  m_pView->SetFeldText(1298, ANWertOderLeer(person, "RVVersnr", d, d).AsString());
  m_pView->SetFeldText(1513, ANWertOderLeer(person, "PersNummer", d, d).AsString());
}

// --- Accident data ------------------------------------------------------------------------

void ZMVBerKlasse110510::FuelleUnfalldaten() {
  Spur("FuelleUnfalldaten");
  TZMVFormular* f = Formular();
  const unsigned long key = ANKey();
  if (!m_pView || !f || key == 0 || !m_Data) return;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  vakit::Unfehlbar(f->GetPeriode(von, bis));
  vakit::Verwirf(BestimmeLfdANKey(key), "the key is kept in m_nANKeyLfd");
  PtString art, nr, kennzeichen;
  PtDate beginn = PtDate::Null(), weiteres = PtDate::Null(), letzter = PtDate::Null(), ende = PtDate::Null(),
         erster = PtDate::Null();
  f->GetFehlzeitDaten(art, beginn, weiteres, letzter, ende, nr, kennzeichen, erster);
  // The first day is preferred and the begin is the fallback. If neither is a date, the search
  // below does not start and index stays 0.
  const PtDate d = erster.IsDate() ? erster : beginn;
  const int g = Gruppe();
  // The entry of the certificate's absence in the list of its month; none
  // found reads nothing.
  int index = 0;
  const long grund = ZMVFunc::GetLohnFehlzeitIDFromFormID(PtString(std::to_string(g)));
  // Reason and begin must both match, because one month may hold several absences with the same
  // reason. If entry 1 begins on the 3rd, entry 2 on the 17th and d is the 17th, index becomes 2.
  // An entry that cannot be read is skipped and does not end the search.
  for (int i = 1; i <= kFehlzeitenJeMonat110510 && index == 0 && d.IsDate(); ++i) {
    TVariant g1, v1;
    if (m_Data->GetWert(ZMVData::eARBEITNEHMER, key, PtString("FehlzeitGrund"), d, d, g1, i) != 0 ||
        g1.AsLong() != grund)
      continue;
    if (m_Data->GetWert(ZMVData::eARBEITNEHMER, key, PtString("FehlzeitVon"), d, d, v1, i) == 0 && v1.AsDate() == d)
      index = i;
  }
  // Without a matching entry this yields an empty value, so the items written from it are emptied
  // rather than filled from a different absence.
  auto fehlzeit = [&](const char* name) {
    return index != 0 ? WertOderLeer(m_Data.Get(), ZMVData::eARBEITNEHMER, key, name, d, d, index) : TVariant();
  };
  // The employee's own membership number takes precedence; the client's is used only when that one
  // is empty.
  TVariant mitglied = ANWertOderLeer(key, "BGMnr", PtDate::Null(), bis);
  if (mitglied.AsString().IsEmpty())
    mitglied = MandantWertOderLeer(m_Data.Get(), "BGZMVMitgliedNr", PtDate::Null(), bis);
  SetzeWert(1419, TVariant(mitglied.AsString()));
  // Emptied before the return below, so that other groups and months before January 2016 do not
  // keep an old value here.
  SetzeWert(1420, TVariant(""));
  if ((g != 1121 && g != 1122) || !d.IsDate() || TMonatJahr(d) < kUnfalldatenAb) return;
  SetzeWert(1420, TVariant(MandantWertOderLeer(m_Data.Get(), "BGIKBezirk").AsString()));
  // For 1121 the number from the absence entry replaces the client's one just written, even when
  // it is empty. For 1122 the client's number stays.
  if (g == 1121) SetzeWert(1420, TVariant(fehlzeit("FehlzeitIKNummer").AsString()));
  SetzeWert(1410, TVariant(fehlzeit("FehlzeitUnfalltag").AsString()));
  SetzeWert(1421, TVariant(fehlzeit("FehlzeitUnfallAZ").AsString()));
  SetHaken(1102, fehlzeit("FehlzeitBerufskrankheit").AsLong() == 1);
}

void ZMVBerKlasse110510::EnableUnfalldaten() {
  Spur("EnableUnfalldaten");
  const int g = Gruppe();
  if (!m_pView || (g != 1121 && g != 1122)) return;
  PtString text;
  if (TZMVFormular* f = Formular())
    vakit::Verwirf(f->GetFehlzeitBeginn(text), "a form without its note has no begin: the items stay open");
  const PtDate beginn = DatumAusFeldText(text);
  // Locks the items for the months in which they come from the payroll: a begin on 31.12.2015
  // leaves them open, one on 01.01.2016 closes them. Without a valid begin they stay open too.
  Enable({1420, 1410, 1421}, !(beginn.IsDate() && kUnfalldatenAb <= TMonatJahr(beginn)));
}

// --- Insurance attributes, collective agreement, contact person --------------------------

void ZMVBerKlasse110510::FuelleSVMerkmale() {
  Spur("FuelleSVMerkmale");
  const unsigned long key = ANKey();
  if (!m_pView || key == 0 || !m_Data) return;
  const unsigned long kette = KetteANKey(m_Data.Get(), key);
  auto wert = [&](const char* name, const PtDate& d) { return ANWertOderLeer(kette, name, d, d).AsLong(); };
  // One box of a yes/no pair.
  auto paar = [&](int ja, int nein, bool wahr) {
    // Both boxes are written each time, so exactly one of the pair is ticked whatever stood there
    // before.
    SetHaken(ja, wahr);
    SetHaken(nein, !wahr);
  };
  paar(1806, 1807, false);
  const long gruppe = wert("Personengruppe", PtDate::Null());
  paar(1804, 1805, gruppe == 102 || gruppe == 121 || gruppe == 122);
  paar(1827, 1828, wert("BefreiungRV2013", PtDate::Null()) != 0);
  paar(1829, 1830, wert("GeringfGleitzoneBerechnung", PtDate::Null()) != 0);
  if (InKasse({1611, 1612}, Gruppe())) {
    // Without a valid stored date the pair 1831 and 1832 keeps its state. A date of 30.06.2019
    // still reads the payroll value, while 01.07.2019 sets no and locks both boxes.
    if (const PtDate d = DatumAusFeldText(Gespeichert(1295)); d.IsDate()) {
      if (kGleitzoneVerzichtBis <= TMonatJahr(d)) {
        paar(1831, 1832, false);
        Enable({1831, 1832}, false);
      } else {
        paar(1831, 1832, wert("GleitzoneVerzichtRV", d) != 0);
      }
    }
  }
  SetHaken(1833, false);
  SetHaken(1834, false);
  // Only the first letter counts, taken from the employee and, if that is empty, from the client.
  // A letter other than W or O leaves 1833 and 1834 both unticked, as they were cleared above.
  PtString kreis = ANWertOderLeer(key, "RechtskreisAN", PtDate::Null(), PtDate::Null()).AsString().Left(1);
  if (kreis.IsEmpty()) kreis = MandantWertOderLeer(m_Data.Get(), "BS_Laenderkennz").AsString().Left(1);
  if (kreis == PtString("W")) SetHaken(1833, true);
  if (kreis == PtString("O")) SetHaken(1834, true);
}

void ZMVBerKlasse110510::PruefeGleitzoneVerzicht() {
  Spur("PruefeGleitzoneVerzicht");
  if (!m_pView) return;
  const int g = Gruppe();
  // From version 1000 on 1122 and 1431 also get the transfer allowance items; below it only the
  // other four groups do.
  const bool transfer = ZMVFunc::GetEELVersion() < 1000 ? InKasse({1101, 1121, 1611, 1612}, g)
                                                        : InKasse({1101, 1121, 1122, 1431, 1611, 1612}, g);
  if (transfer) EnableTransferKug();
  if (!InKasse({1611, 1612}, g)) return;
  // Repeats just the lock, after clicks and when page 3 is loaded; the ticks themselves come from
  // FuelleSVMerkmale.
  if (const PtDate d = DatumAusFeldText(Gespeichert(1295)); d.IsDate() && kGleitzoneVerzichtBis <= TMonatJahr(d))
    Enable({1831, 1832}, false);
}

void ZMVBerKlasse110510::EnableVerguetungsgruppe() {
  Spur("EnableVerguetungsgruppe");
  if (!m_pView) return;
  // One of 1817 and 1818 must be ticked and neither 1819 nor 1820. With 1817 and 1819 both ticked,
  // 1821 is therefore emptied and closed.
  const bool tarif = (IstAngehakt(1817) || IstAngehakt(1818)) && !IstAngehakt(1819) && !IstAngehakt(1820);
  if (!tarif) Leere({1821});
  m_pView->EnableFeld(1821, tarif);
}

void ZMVBerKlasse110510::PruefeTarifangaben() {
  Spur("PruefeTarifangaben");
  if (!m_pView || !InKasse({1122, 1431, 1611, 1612}, Gruppe())) return;
  // The date of the benefit from the mask where page 1 is shown, else as
  // stored, so that the block is also decided on its own page.
  const PtDate d = DatumAusFeldText(m_pView->FindItem(1295) ? Text(1295) : Gespeichert(1295));
  if (d.IsDate() && kTarifangabenBis <= TMonatJahr(d)) {
    Leere({1812, 1813, 1814, 1815, 1816, 1821, 1822, 1823});
    // Unticking 1817 and 1818 also keeps 1821 closed later, since EnableVerguetungsgruppe runs
    // after clicks and opens it only for one of these two.
    for (int id : {1817, 1818, 1819, 1820, 1835, 1836, 1837}) SetHaken(id, false);
    for (int id = 1812; id <= 1823; ++id) m_pView->EnableFeld(id, false);
    Enable({1835, 1836, 1837}, false);
    return;
  }
  // 1821 is left out because EnableVerguetungsgruppe decides it, and on page 3 that step has
  // already run. 1816 is not opened here either.
  Enable({1812, 1813, 1814, 1815, 1817, 1818, 1819, 1820, 1822, 1823, 1835, 1836, 1837}, true);
}

void ZMVBerKlasse110510::FuelleAnsprechpartner() {
  Spur("FuelleAnsprechpartner");
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  // The client object is needed for its number. If it, the employee key or the payroll data is
  // missing, the contact items stay as they are.
  if (!m_pView || ANKey() == 0 || !m_Data || !mandant) return;
  SchreibeAnsprechpartner(m_pView, m_Data.Get(), mandant->GetMandantNr());
}
