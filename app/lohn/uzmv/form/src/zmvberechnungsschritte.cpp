/*
 * Carries out steps that several calculations share: walking back through earlier employments,
 * ordering dated rows, filling sender and employee blocks, and summing amounts. The free functions
 * that fill a block read payroll or client values through ZMVData and write them into numbered
 * items of the view. The calculation methods work on m_pView instead; SetzeWaehrung and
 * SummiereEntgelte both end in SetzeWaehrungFuer, which keeps the currency label in the item one
 * id below the amount. WechsleVorbeschaeftigung changes the key, number, dates and counter of its
 * caller, who passes them on to the next step.
 */
#include "form/src/zmvberechnungsschritte.h"

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformularberechnung.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "trq/tmandant.h"
#include "trq/tvariant.h"
#include "vakit/strmfmt.h"

namespace {

constexpr unsigned long kNummernMaske = 0x7FFFFFFul;

// Reads the value valid in one month, which serves as start and end. Any failure gives no date, so
// unlike LiesLohndatum the caller can't tell a failed read from a missing value.
PtDate Lohndatum(ZMVData* data, unsigned long key, const char* name, const PtDate& monat) {
  TVariant wert;
  if (data->GetWert(ZMVData::eARBEITNEHMER, key, PtString(name), monat, monat, wert, 1) != 0) return PtDate::Null();
  return wert.AsDate();
}

}  // namespace

bool WechsleVorbeschaeftigung(ZMVData* data, unsigned long& key, unsigned short& lfdNr, PtDate& monat,
                              PtDate& eintritt, TMonatJahr& zaehler, TZMVFormular* formular) {
  if (!data || !formular || key == 0 || !monat.IsDate() || !eintritt.IsDate()) return false;
  if (Lohndatum(data, key, "Eintritt", monat) == eintritt) return false;
  // The counter must stand on the month of monat when the call begins. It moves one month forward
  // to ask about the re-entry, and each way out below moves it back.
  ++zaehler;
  monat = zaehler.GetDate();
  TVariant nahtlos;
  (void)data->GetWert(ZMVData::eARBEITNEHMER, key, PtString("WiedereintrittNahtlos"), monat, monat, nahtlos, 1);
  if (nahtlos.AsLong() == 0) {
    --zaehler;
    monat = zaehler.GetDate();
    return true;
  }
  if (lfdNr > 0) {
    unsigned long nr = 0;
    (void)formular->GetAN(0, nr);
    --lfdNr;
    // The key is built from the employee number in slot 0 of the form and the lowered running
    // number, not from the old key.
    key = TZMVFormularSet::GetKey(nr, lfdNr);
    --zaehler;
    monat = zaehler.GetDate();
    // The next call compares with this date to see whether the walk has left this employment too.
    eintritt = Lohndatum(data, key, "Eintritt", monat);
    return false;
  }
  TVariant alt;
  (void)data->GetWert(ZMVData::eARBEITNEHMER, key, PtString("PersNrAlt"), monat, monat, alt, 1);
  // A former number of 0 makes the key 0, and the next call then answers false at its first check.
  key = static_cast<unsigned long>(alt.AsLong());
  eintritt = Lohndatum(data, key, "Eintritt", monat);
  --zaehler;
  monat = zaehler.GetDate();
  return false;
}

// Only the dates decide: rows with the same date are equal whatever follows the ";". A row without
// ";" is taken whole as its date part.
int VergleicheDatumsZeilen(const PtString& a, const PtString& b) {
  auto datum = [](const PtString& zeile) {
    PtString vor, nach;
    (void)SplitAnZeichen(zeile, vor, nach, ';');
    PtDate d = PtDate::Null();
    (void)ConvertStringToDate(vor, d, '.');
    return d;
  };
  const PtDate da = datum(a), db = datum(b);
  if (da < db) return -1;
  if (db < da) return 1;
  return 0;
}

unsigned long KetteANKey(const ZMVData* data, unsigned long eigenerKey) {
  if (!data || data->m_ANVector.empty()) return eigenerKey;
  const unsigned long letzter = data->m_ANVector.back();
  return (letzter & kNummernMaske) == (eigenerKey & kNummernMaske) ? letzter : eigenerKey;
}

void SetzeUnfallversicherungstraeger(ZMVFormular* view, const TVariant& bgNummer) {
  if (!view) return;
  // The BG numbers of the agricultural associations, compared as texts.
  static constexpr const char* kLandwirtschaft[] = {"08270878", "13174962", "29139336", "39892693", "47009510",
                                                    "47042806", "67545123", "72305544", "871008525"};
  // The comparison needs texts, since as a number "08270878" would lose its leading zero.
  const PtString bg = bgNummer.AsString();
  bool landwirtschaft = false;
  for (const char* nr : kLandwirtschaft) landwirtschaft = landwirtschaft || bg == PtString(nr);
  auto setze = [view](int id, const char* text) {
    // The value is set before the dependent fields are updated, so that they are calculated from
    // the new one. A view without a calculation only gets the value.
    view->SetFeldWert(id, TVariant(text), false);
    if (ZMVFormularBerechnung* b = view->GetBerechnung()) b->AktualisiereAbhaengigeFelder(id);
  };
  if (landwirtschaft) {
    setze(1101, "47056789");
    setze(1100, "An die Sozialversicherung\nLandwirtschaft (SVLFG)");
  } else {
    setze(1101, "22672327");
    setze(1100, "An die Deutsche gesetzliche \nUnfallversicherung");
  }
}

PtString GetAnredeText(const TVariant& code) {
  const PtString c = code.AsString();
  if (c == PtString("m") || c == PtString("M")) return PtString("Herr");
  if (c == PtString("w") || c == PtString("W")) return PtString("Frau");
  if (c == PtString("s") || c == PtString("S")) return PtString("Sonstiges");
  return PtString();
}

void FuelleAnsprechpartner(ZMVFormular* view, ZMVData* data, TMandant* mandant) {
  if (!view || !data || !mandant) return;
  // A new variant for each name, so a value that is not found can't show the one read before it.
  auto wert = [&](const char* name) {
    TVariant w;
    (void)data->GetWert(ZMVData::eMANDANT, mandant->GetMandantNr(), PtString(name), PtDate::Null(), PtDate::Null(), w,
                        1);
    return w;
  };
  view->SetFeldText(8011, wert("DEUEVDfuAbgEAnspNameMandant").AsString());
  view->SetFeldText(8010, GetAnredeText(wert("DEUEVDfuAbgEAnspAnredeMandant")));
  view->SetFeldText(8012, wert("DEUEVDfuAbgEAnspTelefonMandant").AsString());
  view->SetFeldText(8013, wert("DEUEVDfuAbgEAnspFaxMandant").AsString());
  view->SetFeldText(8014, wert("DEUEVDfuAbgEAnspEmailMandant").AsString());
}

void SperreAbsenderangaben(ZMVFormular* view) {
  if (!view) return;
  for (int id : {1425, 1426, 1427, 1428, 1430}) view->EnableFeld(id, false);
  // Opened explicitly, so 1429 can be entered even if it was locked before.
  view->EnableFeld(1429, true);
  for (int id = 8010; id <= 8014; ++id) view->EnableFeld(id, false);
}

void FuelleArbeitnehmerblock(ZMVFormular* view, ZMVData* data, unsigned long key, const PtDate& von,
                             const PtDate& bis) {
  if (!view || !data || key == 0) return;
  auto wert = [&](const char* name) {
    TVariant w;
    (void)data->GetWert(ZMVData::eARBEITNEHMER, key, PtString(name), von, bis, w, 1);
    return w.AsString();
  };
  view->SetFeldText(1297, wert("Vorname") + PtString(" ") + wert("Name"));
  view->SetFeldText(1701, wert("Strasse"));
  view->SetFeldText(1702, wert("PLZ"));
  view->SetFeldText(1703, wert("Ort"));
  view->SetFeldText(1298, wert("RVVersnr"));
  unsigned long nr = 0;
  unsigned short lfdNr = 0;
  // The key also carries the running number, which is split off and not shown.
  TZMVFormularSet::KeyToNr(key, nr, lfdNr);
  view->SetFeldText(1513, PtString(static_cast<long>(nr)));
}

// --- Steps of the base ----------------------------------------------------------

void ZMVFormularBerechnung::SetzeWaehrung(int nItemId, double* pBetrag) {
  if (!m_pView) return;
  double betrag = 0;
  (void)m_pView->GetBetrag(static_cast<UINT>(nItemId), betrag);
  // The amount goes to the caller as read, sparing a second read. Without a view the method
  // returns earlier and *pBetrag is left unchanged.
  if (pBetrag) *pBetrag = betrag;
  SetzeWaehrungFuer(nItemId, betrag);
}

// Doesn't check m_pView itself; callers must have done so.
void ZMVFormularBerechnung::SetzeWaehrungFuer(int nItemId, double betrag) {
  const int label = nItemId - 1;
  // Exactly zero: an amount that rounds to zero still shows its currency.
  if (betrag == 0) {
    m_pView->SetFeldText(label, PtString());
  } else {
    // A label that already has text is kept and not marked as calculated.
    if (!m_pView->GetItemText(static_cast<UINT>(label)).IsEmpty()) return;
    m_pView->SetFeldText(label, PtString("EUR"));
  }
  SetFeldBerechnet(label);
}

void ZMVFormularBerechnung::SummiereEntgelte() {
  if (!m_pView) return;
  double summe = 0;
  auto addiere = [&](int von, int bis) {
    for (int id = von; id <= bis; id += 4) {
      // Starts at 0 for each item, so an item without an amount can't add the previous one again.
      double betrag = 0;
      (void)m_pView->GetBetrag(static_cast<UINT>(id), betrag);
      summe += betrag;
    }
  };
  // In steps of four, 3252 to 3304 are 14 amounts and 3615 to 3651 are 10.
  addiere(3252, 3304);
  addiere(3615, 3651);
  (void)m_pView->SetItemText(3307, BetragAlsText(summe));
  // Gets the unrounded sum, so 0.004 is shown as "0,00" but still has its currency.
  SetzeWaehrungFuer(3307, summe);
}

// von takes the place of ergebnis and bis that of basis: bis moves even when the answer is -1 and
// von stays.
int ZMVFormularBerechnung::ErmittleMonat(PtDate& von, PtDate& bis, int n) { return MonatZurueck(von, bis, n); }
