// The maternity-pay certificate of an employment that ended before the
// protection period: pay type, months 2 and 3, the transfer short-time
// lock, the hours table, the one-off payments and the absences without pay.
#include "bbase/zmvdata.h"
#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse1303.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"

namespace {

constexpr std::initializer_list<int> kMonate2und3 = {1360, 1363, 2000, 2001, 1361, 1364, 1362, 1365};
// The table of section 4: periods and hours of its three rows.
constexpr std::initializer_list<int> kTabelle130310 = {1395, 2002, 1396, 1397, 2003, 1398, 1399, 2004, 1400};
// What the user may edit of the table once a kind of table is chosen.
constexpr std::initializer_list<int> kTabelleOffen130310 = {1396, 1397, 2003, 1398, 1399, 2004, 1400};
constexpr std::initializer_list<int> kEinmalzahlungen130310 = {1387, 1656, 1660};
constexpr std::initializer_list<int> kFehlzeiten = {1401, 2005, 1403, 1404, 2006, 1406, 1407, 2007, 1409};

}  // namespace

// Looks at the stored values, not at the text on the mask. Most methods here call it last and lock
// their fields when either value is missing, whatever they opened before.
bool ZMVBerKlasse130310::IstVorherBeendet() const {
  return !Gespeichert(1191).IsEmpty() && !Gespeichert(1192).IsEmpty();
}

// --- Pay type and months 2 and 3 ----------------------------------------------------------

void ZMVBerKlasse130310::PruefeVereinbartesEntgelt() {
  if (!m_pView || !Formular()) return;
  // Just a stored "0" leads to the choice of months 2 and 3; an empty value takes the other branch
  // like "1".
  if (Gespeichert(1661) == PtString("0"))
    WaehleMonate2und3();
  else
    LeereEntgeltBeiTransferKug();
  // Comes after both branches so that neither can leave the agreed pay open for an employment
  // without stored end data.
  if (!IstVorherBeendet()) Enable({1355, 1356}, false);
}

// A month the payroll has no amount for stays empty.
void ZMVBerKlasse130310::BerechneFiktivesBruttoMonate() {
  SchreibeMonate2und3(m_Data.Get(), nullptr, Brutto::kJederMonat);
}

void ZMVBerKlasse130310::EnableMonate2und3(bool enable) {
  if (!m_pView || !Formular()) return;
  Enable(kMonate2und3, enable);
  // Overrides the caller's wish: enable = true has no effect here unless both end values are
  // stored.
  if (!IstVorherBeendet()) {
    Enable({1355, 1356}, false);
    Enable(kMonate2und3, false);
  }
}

void ZMVBerKlasse130310::PruefeMonate2und3() {
  if (!m_pView || !Formular() || IstAngehakt(1713)) return;
  // Months 2 and 3 are kept when 1713 is ticked, or 1354 together with an entry in 1355 or 1356.
  // With 1354 ticked and both fields empty they are cleared and locked.
  if (IstAngehakt(1354) && !(Text(1355).IsEmpty() && Text(1356).IsEmpty())) return;
  LeereMonate2und3();
  EnableMonate2und3(false);
}

// The leading :: is required: without it the name lookup would stop at this member, which takes no
// argument.
void ZMVBerKlasse130310::LeereMonate2und3() { ::LeereMonate2und3(m_pView); }

void ZMVBerKlasse130310::SperreEntgeltangaben() {
  if (!m_pView || !Formular()) return;
  // A stored "1" locks 1351, 1352 and months 2 and 3 even when the employment has ended before.
  // The remaining locks depend on the missing end values.
  if (Gespeichert(1661) == PtString("1")) {
    Enable({1351, 1352}, false);
    Enable(kMonate2und3, false);
  }
  if (IstVorherBeendet()) return;
  Enable({1331, 1355, 1356}, false);
  // The pay types are unticked as well as locked, since the user could not remove a tick
  // afterwards.
  for (int id : {1712, 1354, 1713}) SetHaken(id, false);
  Enable({1712, 1354, 1713, 1800, 1349, 1350, 1351, 1352, 10335}, false);
  Enable(kMonate2und3, false);
}

void ZMVBerKlasse130310::LeereEntgeltBeiTransferKug() { ::LeereEntgeltBeiTransferKug(m_pView); }

void ZMVBerKlasse130310::EnableTransferKug() { ::EnableTransferKug(m_pView); }

// --- Hours table ------------------------------------------------------------------------

void ZMVBerKlasse130310::FuelleStunden(const PtDate& datum) {
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  // Without a document or client the client number passed on is 0.
  SchreibeStunden(m_pView, m_Data.Get(), mandant ? mandant->GetMandantNr() : 0, ANKey(), datum);
}

void ZMVBerKlasse130310::EnableStundenangaben() {
  if (!m_pView || !Formular()) return;
  // Hourly pay is judged by the stored value of 1712, not by the tick on the mask.
  const bool stundenlohn = IstStundenlohn();
  if (!stundenlohn) {
    Leere({1393, 1394});
    Leere(kTabelle130310);
    SetHaken(1798, false);
    SetHaken(1797, false);
  }
  Enable({1393, 1394, 1798, 1797}, stundenlohn);
  // Tested after the unticking above, so a form without hourly pay ends with a locked table.
  if (!IstAngehakt(1797) && !IstAngehakt(1798)) {
    Enable(kTabelle130310, false);
  } else {
    // The period of row 1 stays locked even when the table is open; the user may edit its hours
    // and rows 2 and 3.
    Enable({1395, 2002}, false);
    Enable(kTabelleOffen130310, true);
  }
  if (!IstVorherBeendet()) Enable(kTabelle130310, false);
}

// Covers the periods of the rows and leaves the hours 1396, 1398 and 1400 alone. Without hourly
// pay the periods are emptied too.
void ZMVBerKlasse130310::EnableStundenzeitraeume() {
  if (!m_pView || !Formular()) return;
  Enable({1395, 2002}, false);
  const bool stundenlohn = IstStundenlohn();
  Enable({1397, 1399, 2003, 2004}, stundenlohn);
  if (!stundenlohn) Leere({1395, 2002, 1397, 2003, 1399, 2004});
}

// Every pay-type box does the same.
void ZMVBerKlasse130310::FuelleBezahlteStunden([[maybe_unused]] int nItemId) {
  if (!m_pView || !Formular()) return;
  if (!IstStundenlohn()) {
    Leere({1393, 1394});
    Leere(kTabelle130310);
    return;
  }
  // Uses the begin kept when page 2 was loaded, not the current text of 1349.
  if (m_Data && ANKey() != 0) FuelleStunden(m_EntgeltBeginn);
  if (IstAngehakt(1797) || IstAngehakt(1798)) {
    Enable({1395, 2002}, false);
    Enable(kTabelleOffen130310, true);
  }
}

// 1798 fills the periods and the overtime from the payroll, 1797 the periods alone, and unticking
// either empties and locks the table. Rows 1 to 3 stand for the month of the pay begin and the two
// before it.
void ZMVBerKlasse130310::FuelleMehrarbeitsstunden(int nItemId) {
  if (!m_pView || !Formular()) return;
  const PtDate b = m_EntgeltBeginn;
  const unsigned long key = ANKey();
  ZMVData* data = m_Data.Get();
  auto lies = [&](const char* name, const PtDate& von, const PtDate& bis) {
    // An invalid date gives an empty value without a payroll read, so a missing pay begin empties
    // the fields that depend on it.
    return von.IsDate() ? WertOderLeer(data, ZMVData::eARBEITNEHMER, key, name, von, bis) : TVariant();
  };
  // The settlement period of a month; no dates for a month that is none.
  struct Zeitraum {
    PtDate von = PtDate::Null(), bis = PtDate::Null();
  };
  auto zeitraum = [&](const TMonatJahr& m) {
    Zeitraum z;
    if (!m.IsValid()) return z;
    z.von = lies("AbrMonatVon", m.FirstDay(), m.LastDay()).AsDate();
    z.bis = lies("AbrMonatBis", m.FirstDay(), m.LastDay()).AsDate();
    return z;
  };
  auto ueberstunden = [&](const PtDate& datum) { return StundenAlsText(lies("BezUebStd", datum, datum).AsDouble()); };
  auto zeile = [&](int von, int bis, const Zeitraum& z) {
    m_pView->SetFeldText(von, DatumAlsText(z.von));
    m_pView->SetFeldText(bis, DatumAlsText(z.bis));
  };
  auto oeffne = [&] {
    Enable({1395, 2002}, false);
    Enable(kTabelleOffen130310, true);
  };
  // The months are chained with a validity test at each step: a begin in January 2024 gives
  // December 2023 and November 2023, no begin gives three invalid months.
  const TMonatJahr m1 = b.IsDate() ? TMonatJahr(b) : TMonatJahr();
  const TMonatJahr m2 = m1.IsValid() ? m1 - 1 : TMonatJahr();
  const TMonatJahr m3 = m2.IsValid() ? m2 - 1 : TMonatJahr();
  const bool angehakt = IstAngehakt(nItemId);
  if (IstStundenlohn()) {
    if (nItemId == 1798 && !data) {
      Leere(kTabelle130310);
    } else if (nItemId == 1798 && angehakt) {
      // Row 1 begins with the pay period itself.
      zeile(1395, 2002, Zeitraum{b, lies("AbrMonatBis", b, b).AsDate()});
      if (b.IsDate()) FuelleStunden(b);
      m_pView->SetFeldText(1396, ueberstunden(b));
      const Zeitraum z2 = zeitraum(m2), z3 = zeitraum(m3);
      zeile(1397, 2003, z2);
      // Overtime is read at the begin of the settlement period found for the month, which need not
      // be the first of that month.
      m_pView->SetFeldText(1398, ueberstunden(z2.von));
      zeile(1399, 2004, z3);
      m_pView->SetFeldText(1400, ueberstunden(z3.von));
      oeffne();
    } else if (nItemId == 1797 && data && angehakt) {
      // The user enters the hours worked.
      zeile(1395, 2002, Zeitraum{lies("AbrMonatVon", b, b).AsDate(), lies("AbrMonatBis", b, b).AsDate()});
      zeile(1397, 2003, zeitraum(m2));
      zeile(1399, 2004, zeitraum(m3));
      Leere({1396, 1398, 1400});
      oeffne();
    } else if ((nItemId == 1797 && data) || nItemId == 1798) {
      // Reached when the box has just been unticked, as the ticked cases were handled above.
      Enable(kTabelle130310, false);
      Leere(kTabelle130310);
    } else {
      Leere(kTabelle130310);
    }
  }
  // Outside the branches, so the table is also locked when no hourly pay is stored.
  if (!IstVorherBeendet()) Enable(kTabelle130310, false);
}

// --- One-off payments and absences without pay ----------------------------------------------

void ZMVBerKlasse130310::BerechneEinmalzahlungen() { SchreibeEinmalzahlungen(m_Data.Get(), 0); }

void ZMVBerKlasse130310::PruefeEinmalzahlungen() {
  // A refresh of all pages computes them anew.
  PruefeEinmalzahlungsfelder(kEinmalzahlungen130310);
  // Comes after the general check, whose locks it can tighten but not loosen.
  if (m_pView && Formular() && !IstVorherBeendet()) Enable(kEinmalzahlungen130310, false);
}

void ZMVBerKlasse130310::PruefeFehlzeitenOhneEntgelt() {
  if (!m_pView || !Formular()) return;
  // All nine fields are locked first; of these, 1403, 1406 and 1409 are the ones that can be
  // opened again below.
  Enable(kFehlzeiten, false);
  // The end of the employment as its definition knows it, else as stored.
  bool leer = Gespeichert(1191).IsEmpty();
  // With a definition present, its stored and its computed value must both be empty. An end that
  // has been computed but not stored is thus enough to open the three fields.
  if (const FieldDefinition* def = m_pDocument->FindFieldDefinition(1191))
    leer = def->GetGespeicherterWert().IsEmpty() && def->GetBerechneterWert().IsEmpty();
  if (leer)
    Leere({1403, 1406, 1409});
  else
    Enable({1403, 1406, 1409}, true);
  // Has the last word: an end in 1191 alone opens nothing as long as 1192 has no stored value.
  if (!IstVorherBeendet()) Enable(kFehlzeiten, false);
}
