/*
 * Reads payroll values and fills, empties or locks numbered items of certificate forms with them,
 * as steps that several calculations share. Most reads go through WertOderLeer, which turns a
 * failed read into an empty value; where failure must differ from empty, the code checks the
 * result itself and in some cases reports to the message queue. Two routines walk backwards
 * through payroll months and change the employee key on the way, so key, running number and month
 * must move together there. The member functions at the end work on the amounts of the page shown:
 * a changed pay field updates its currency label, then the total 3307.
 */
#include "form/klassen/zmvberechnungsschritte.h"

#include <cmath>
#include <optional>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformularberechnung.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "trq/tlohnproject.h"
#include "trq/tvariant.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"

TVariant WertOderLeer(ZMVData* data, int quelle, unsigned long key, const char* name, const PtDate& von,
                      const PtDate& bis, int index) {
  TVariant wert;
  // Key 0 means no record here, so callers may pass a number that was never found and get an empty
  // value without asking the payroll.
  if (data && key != 0)
    vakit::Verwirf(data->GetWert(quelle, key, PtString(name), von, bis, wert, index),
                   "a value the payroll does not hold reads as empty");
  return wert;
}

namespace {

// The employee's entry at the month; nothing (said in one line) when the
// payroll could not be read: the walk then ends where it stands.
std::optional<PtDate> EintrittImMonat(ZMVData& data, unsigned long key, const PtDate& monat) {
  const std::optional<PtDate> eintritt = LiesLohndatum(data, key, "Eintritt", monat, monat);
  if (!eintritt)
    GetMessageQueue() << error
                      << LohndatumUnlesbarText("Eintritt", "Die früheren Monate wurden nicht weiter ermittelt.")
                      << endl;
  return eintritt;
}

}  // namespace

// Expects zaehler and monat to stand on the same month, since monat is set from zaehler after each
// step. Example: eintritt is 1 April and the walk arrives at March, where another entry date is
// read. The counter goes forward to April to ask there whether the re-entry was seamless, then
// back to March, where the walk goes on with the earlier record.
bool WechsleVorbeschaeftigung(ZMVData* data, unsigned long& key, unsigned short& lfdNr, PtDate& monat,
                              PtDate& eintritt, TMonatJahr& zaehler, TZMVFormular* formular) {
  if (!data || !formular || key == 0 || !monat.IsDate() || !eintritt.IsDate()) return false;
  const std::optional<PtDate> hier = EintrittImMonat(*data, key, monat);
  if (!hier) return true;
  if (*hier == eintritt) return false;
  ++zaehler;
  monat = zaehler.GetDate();
  // Asked with the key not yet changed: the re-entry mark is read from the later record, in the
  // first month after the gap or change.
  if (WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "WiedereintrittNahtlos", monat, monat).AsLong() == 0) {
    --zaehler;
    monat = zaehler.GetDate();
    return true;
  }
  // A running number above 0 means the same person has an earlier record under the same employee
  // number, so just the running number drops by one, for example from 2 to 1.
  if (lfdNr > 0) {
    unsigned long nr = 0;
    vakit::Verwirf(formular->GetAN(0, nr), "a form without its note leaves the number 0");
    --lfdNr;
    key = TZMVFormularSet::GetKey(nr, lfdNr);
    --zaehler;
    monat = zaehler.GetDate();
    // Read with the new key in the month left. If this fails the walk ends with key and lfdNr
    // already switched, while eintritt still holds the later entry.
    const std::optional<PtDate> frueher = EintrittImMonat(*data, key, monat);
    if (!frueher) return true;
    eintritt = *frueher;
    return false;
  }
  // At running number 0 the earlier employment can only lie under another personnel number. It is
  // read while monat still stands on the month after, and so is the entry date that follows; the
  // counter steps back afterwards. lfdNr stays 0.
  key = static_cast<unsigned long>(WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "PersNrAlt", monat, monat).AsLong());
  const std::optional<PtDate> frueher = EintrittImMonat(*data, key, monat);
  --zaehler;
  monat = zaehler.GetDate();
  if (!frueher) return true;
  eintritt = *frueher;
  return false;
}

Vorbeschaeftigung FrageVorbeschaeftigung(ZMVData& data, unsigned long key) {
  // The answer is judged by vorNr and vorLfd, so they must start at 0: a call that fills in
  // nothing then counts as no earlier record.
  unsigned long nr = 0, vorNr = 0;
  unsigned short lfd = 0, vorLfd = 0;
  TZMVFormularSet::KeyToNr(key, nr, lfd);
  // Without a payroll project the answer is -1 with no record: none.
  if (data.GetPrevAN(nr, lfd, vorNr, vorLfd) == TLohnProject::Lesefehler) {
    GetMessageQueue() << error
                      << "Die Lohnabrechnung konnte nicht gelesen werden: ob für den Arbeitnehmer ein vorheriges "
                         "Arbeitsverhältnis besteht, ist nicht bekannt. Der Beurteilungszeitraum wurde nicht auf 24 "
                         "Monate erweitert."
                      << endl;
    return Vorbeschaeftigung::Unbekannt;
  }
  // Either number is enough, because an earlier record may have running number 0 and is then
  // recognised by its employee number.
  return vorNr != 0 || vorLfd != 0 ? Vorbeschaeftigung::Vorhanden : Vorbeschaeftigung::Keine;
}

// Compares real dates, because as texts "01.02.2024" would come before "15.01.2024". Two lines
// without a readable date compare as equal, so a sort needs no special case for them.
int VergleicheDatumsZeilen(const PtString& a, const PtString& b) {
  auto datum = [](const PtString& zeile) {
    PtString vor, nach;
    vakit::Verwirf(SplitAnZeichen(zeile, vor, nach, ';'), "without a separator the whole line is the date");
    PtDate d = PtDate::Null();
    vakit::Verwirf(ConvertStringToDate(vor, d, '.'), "a line without a date sorts as the empty date");
    return d;
  };
  const PtDate da = datum(a), db = datum(b);
  if (da < db) return -1;
  if (db < da) return 1;
  return 0;
}

void SetzeUnfallversicherungstraeger(ZMVFormular* view, const TVariant& bgNummer) {
  if (!view) return;
  // The BG numbers of the agricultural associations, compared as texts.
  static constexpr const char* kLandwirtschaft[] = {"08270878", "13174962", "29139336", "39892693", "47009510",
                                                    "47042806", "67545123", "72305544", "871008525"};
  // Compared as text, so the leading zero of the first listed number counts.
  const PtString bg = bgNummer.AsString();
  bool landwirtschaft = false;
  for (const char* nr : kLandwirtschaft) landwirtschaft = landwirtschaft || bg == PtString(nr);
  // After each value the fields depending on it are brought up to date, provided the view has a
  // calculation. 1101 is set before 1100, so the receiver text is written last and stands even if
  // the update for 1101 touches it.
  auto setze = [view](int id, const char* text) {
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
  // An unknown or empty code gives an empty text, which also clears a salutation left in 8010 from
  // before.
  return PtString();
}

void SchreibeAnsprechpartner(ZMVFormular* view, ZMVData* data, unsigned long mandantNr) {
  if (!view || !data) return;
  // Client data are read without a period, hence the null dates. With client number 0 the values
  // are empty and 8010 to 8014 are cleared.
  auto mandant = [&](const char* name) {
    return WertOderLeer(data, ZMVData::eMANDANT, mandantNr, name, PtDate::Null(), PtDate::Null());
  };
  view->SetFeldText(8011, mandant("DEUEVDfuAbgEAnspNameMandant").AsString());
  view->SetFeldText(8010, GetAnredeText(mandant("DEUEVDfuAbgEAnspAnredeMandant")));
  view->SetFeldText(8012, mandant("DEUEVDfuAbgEAnspTelefonMandant").AsString());
  view->SetFeldText(8013, mandant("DEUEVDfuAbgEAnspFaxMandant").AsString());
  view->SetFeldText(8014, mandant("DEUEVDfuAbgEAnspEmailMandant").AsString());
}

// The view may be null: then the payroll data alone decide and box 1102 counts as not ticked.
bool IstEmpfaengerUnfallversicherung(ZMVFormular* view, ZMVData* data, unsigned long key) {
  if (!data) return false;
  const unsigned long k = KetteANKey(data, key);
  auto wert = [&](const char* name) {
    return WertOderLeer(data, ZMVData::eARBEITNEHMER, k, name, PtDate::Null(), PtDate::Null()).AsLong();
  };
  const long gruppe = wert("Personengruppe");
  if (gruppe == 109 || gruppe == 110 || gruppe == 190) return true;
  // Both codes must be 0; with just one of them set, the decision falls to the box.
  if (wert("KVSchl") == 0 && wert("PVSchl") == 0) return true;
  return view && view->GetCheck(1102) == 1;
}

// --- Pay block of the income certificates ----------------------------------------

namespace {
// Pay of the last settled period and of months 2 and 3.
constexpr int kEntgelte[] = {1351, 1352, 1360, 2000, 1361, 1362, 1363, 2001, 1364, 1365};
}  // namespace

std::vector<FieldDefinition*> MonatsbetragDefinitionen(ZMVFormular* view) {
  std::vector<FieldDefinition*> defs;
  ZMVDocument* doc = view ? view->GetZMVDocument() : nullptr;
  if (!doc) return defs;
  // An existing definition is preferred, so that its mark for manual changes is the one the caller
  // sees; compiling from the item's text is the fallback. Ids with neither are left out, so the
  // list may hold fewer than four entries and its positions do not map to ids.
  for (int id : {1361, 1362, 1364, 1365}) {
    FieldDefinition* def = doc->FindFieldDefinition(id);
    if (!def)
      if (CNItemBase* item = view->FindItem(static_cast<UINT>(id)); item && !item->m_strDefinition.IsEmpty())
        def = doc->GetFieldDefinition(id, item->m_strDefinition, 2);
    if (def) defs.push_back(def);
  }
  return defs;
}

void LeereMonate2und3(ZMVFormular* view) {
  if (!view) return;
  // The eight items are emptied, but just the four amounts with a definition also lose their mark
  // for manual changes.
  for (int id : {1360, 2000, 1361, 1362, 1363, 2001, 1364, 1365}) view->SetFeldText(id, PtString());
  for (FieldDefinition* def : MonatsbetragDefinitionen(view)) def->SetManuellGeaendert(false);
}

void LeereEntgeltBeiTransferKug(ZMVFormular* view) {
  ZMVDocument* doc = view ? view->GetZMVDocument() : nullptr;
  TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
  // A form exists only if document and view do, so this test also protects the call on view behind
  // it.
  if (!f || view->GetCheck(1661) != 1) return;
  // Emptying depends on the document being editable, locking below does not: a read-only document
  // keeps its stored pay but still shows the fields locked.
  if (doc->IsEditierbar()) {
    for (int id : kEntgelte) {
      // A result other than 0 is reported, and the loop goes on with the next field, so one
      // failure does not leave the rest filled.
      if (f->SetID(static_cast<unsigned>(id), PtString()) != 0)
        GetMessageQueue() << error << PtString("Der Wert des Feldes ") << PtString(id)
                          << PtString(" konnte nicht geleert werden.") << endl;
      // The mask too, so that storing the page cannot write the old value
      // back.
      view->SetFeldText(id, PtString());
    }
  }
  for (int id : kEntgelte) view->EnableFeld(id, false);
}

void EnableTransferKug(ZMVFormular* view) {
  if (!view) return;
  const bool transfer = view->GetCheck(1661) == 1;
  for (int id = 1664; id <= 1669; ++id) {
    // Emptied before locking, so that no value stays behind in a field the user can no longer
    // reach. With 1661 ticked the contents are left alone.
    if (!transfer) view->SetFeldText(id, PtString());
    view->EnableFeld(id, transfer);
  }
}

// --- Health insurer at the absence ------------------------------------------------

PtDate KassenStichtag(ZMVData* data, unsigned long lfdKey, const PtDate& beginn, const PtDate& ende) {
  if (!data) return beginn;
  constexpr int kSuchMonate = 24;
  PtDate d = beginn;
  bool gefunden = false;
  // Asked up to 720 times a search: the name made once.
  const PtString fehlzeitBis("FehlzeitBis");
  // If ende is no date the search does not run and d stays at beginn. The newest month is tried
  // first and the first match ends both loops.
  for (int k = 0; ende.IsDate() && k < kSuchMonate && !gefunden; ++k) {
    PtDate monat = ende;
    monat.AddMonths(-k);  // from the end each time, so the day stays
    for (int i = 1; i <= 30 && !gefunden; ++i) {
      TVariant bis;
      // A failed read skips to the next index instead of ending the list, so a gap among the 30
      // entries does not hide a later match.
      if (data->GetWert(ZMVData::eARBEITNEHMER, lfdKey, fehlzeitBis, monat, monat, bis, i) != 0 ||
          bis.AsDate() != ende)
        continue;
      // Month and index are those of the matching end, so start and end belong to the same entry.
      d = WertOderLeer(data, ZMVData::eARBEITNEHMER, lfdKey, "FehlzeitVon", monat, monat, i).AsDate();
      gefunden = true;
    }
  }
  const unsigned long kette = KetteANKey(data, lfdKey);
  const TVariant austritt =
      WertOderLeer(data, ZMVData::eARBEITNEHMER, kette, "Austritt", PtDate::Null(), PtDate::Null());
  const TVariant letzterMonat =
      WertOderLeer(data, ZMVData::eARBEITNEHMER, kette, "AbrMonatLast", PtDate::Null(), PtDate::Null());
  // The exit must be applied before the settled check. With a start of 10 June, an exit on 31 May
  // and May as last settled month, d becomes 31 May and is kept; the other way round, June would
  // count as unsettled and the date would be lost.
  if (austritt.AsDate().IsDate() && d.IsDate() && austritt.AsDate() < d) d = austritt.AsDate();
  // Not settled yet at that date: the current values.
  if (letzterMonat.AsDate().IsDate() && d.IsDate() && TMonatJahr(letzterMonat.AsDate()) < TMonatJahr(d))
    d = PtDate::Null();
  return d;
}

TVariant SchreibeKrankenkasse(ZMVFormular* view, ZMVData* data, unsigned long key, const PtDate& stichtag) {
  if (!view || !data) return TVariant();
  const TVariant kasse = WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "ANKasse", stichtag, stichtag);
  auto kk = [&](const char* name) {
    // Insurer number 0 means none is known: the address items and 1704 are then emptied rather
    // than left with a previous insurer.
    if (kasse.AsLong() == 0) return TVariant();
    return WertOderLeer(data, ZMVData::eKRANKENKASSE, static_cast<unsigned long>(kasse.AsLong()), name, stichtag,
                        stichtag);
  };
  view->SetFeldText(1291, kk("Name1").AsString());
  view->SetFeldText(1292, kk("Strasse").AsString());
  view->SetFeldText(1293, kk("PLZ").AsString());
  view->SetFeldText(1294, kk("Ort").AsString());
  TVariant betriebsnummer = kk("Betriebsnummer");
  view->SetFeldText(1704, betriebsnummer.AsString());
  return betriebsnummer;
}

// --- Hours and one-off payments -----------------------------------------------------

PtString StundenAlsText(double stunden) {
  // Rounded before the comparison, so 0.004 hours become 0 and give an empty text instead of a
  // printed zero, while 7.256 gives 7.26.
  const double gerundet = std::round(stunden * 100.0) / 100.0;
  return IstGroesser(gerundet, 0) ? BetragAlsText(gerundet) : PtString();
}

void SchreibeStunden(ZMVFormular* view, ZMVData* data, unsigned long mandantNr, unsigned long key,
                     const PtDate& datum) {
  if (!view || !data) return;
  auto stunden = [&](const char* name) {
    return WertOderLeer(data, ZMVData::eARBEITNEHMER, key, name, datum, datum).AsDouble();
  };
  double summe = stunden("BezahlteStd");
  summe += stunden("BezUebStd");
  // Holiday hours count where a collective agreement binds the client.
  int bindung = 0;
  TVariant urlaub;
  // The order saves reads: without a client or an agreement the holiday hours are not asked for.
  // What counts is the answer of GetTarifbindung; the value left in bindung is not used.
  if (mandantNr != 0 && ZMVFunc::GetTarifbindung(data, mandantNr, bindung) &&
      data->GetWert(ZMVData::eARBEITNEHMER, key, PtString("URLAUBSSTD"), datum, datum, urlaub, 1) == 0)
    summe += urlaub.AsDouble();
  // The sum is rounded once, here. Rounding the parts first could lose a cent of an hour: 160.004
  // and 0.004 give 160.01 together, but 160.00 if rounded singly.
  view->SetFeldText(1393, StundenAlsText(summe));
  view->SetFeldText(1394, StundenAlsText(stunden("EchteWoechAz")));
}

Einmalzahlungen SummiereEinmalzahlungen(ZMVData* data, unsigned long nr, const PtDate& beginn) {
  Einmalzahlungen summe;
  if (!data || !beginn.IsDate()) return summe;
  // Both ends of the range count. For a beginn of 15 March 2024, c starts at February 2024 and s
  // is March 2023, which makes twelve months.
  TMonatJahr c = TMonatJahr(beginn) - 1;
  const TMonatJahr s = c - 11;
  TVariant lfdWert;
  unsigned short lfd = 0;
  // Gives the running number the walk starts with in the newest month; if the read fails it stays
  // 0, the first record.
  if (data->GetWert(ZMVData::eARBEITNEHMER, nr, PtString(), c.FirstDay(), c.FirstDay(), lfdWert, -5) == 0)
    lfd = static_cast<unsigned short>(lfdWert.AsLong());
  unsigned long key = TZMVFormularSet::GetKey(nr, lfd);
  // Captures key and c by reference, so each call reads the record and month the loop currently
  // stands on.
  auto betrag = [&](const char* name) {
    TVariant wert;
    return data->GetWert(ZMVData::eARBEITNEHMER, key, PtString(name), c.FirstDay(), c.FirstDay(), wert, 1) == 0
               ? wert.AsDouble()
               : 0.0;
  };
  // Each pass moves to an earlier month or an earlier record, or leaves the loop, so it ends.
  while (c >= s) {
    summe.kv += betrag("KVEBZverbeitr") + betrag("KVVerbVJ");
    summe.rv += betrag("RVEBZverbeitr") + betrag("RVVerbVJ");
    summe.av += betrag("AVEBZverbeitr") + betrag("AVVerbVJ");
    summe.bg += betrag("BGBruttoEGAKomplett");
    TVariant eintritt;
    const PtDate e =
        data->GetWert(ZMVData::eARBEITNEHMER, key, PtString("Eintritt"), c.FirstDay(), c.FirstDay(), eintritt, 1) == 0
            ? eintritt.AsDate()
            : PtDate::Null();
    // An entry date that cannot be read is treated as no change of record, and the walk goes on to
    // the month before.
    if (e.IsDate() && TMonatJahr(e) == c) {
      // The record began within the month: the earlier record sums the rest
      // of it, or the summing ends with the first record.
      if (lfd == 0) break;
      // Reached only with lfd above 0; the unsigned number would otherwise wrap round to 65535.
      --lfd;
      key = TZMVFormularSet::GetKey(nr, lfd);
      // With an entry on 10 June, c stays on June and the earlier record adds its own June amounts
      // in the next pass. With an entry on 1 June the earlier record has no share in June, so the
      // walk goes on with May.
      if (e.Day() == 1) --c;
    } else {
      --c;
    }
  }
  return summe;
}

void SperreAbsenderangaben(ZMVFormular* view) {
  if (!view) return;
  for (int id : {1425, 1426, 1427, 1428, 1430}) view->EnableFeld(id, false);
  // Opened explicitly, so it becomes usable again even if it was locked before.
  view->EnableFeld(1429, true);
  for (int id = 8010; id <= 8014; ++id) view->EnableFeld(id, false);
}

void FuelleArbeitnehmerblock(ZMVFormular* view, ZMVData* data, unsigned long key, const PtDate& von,
                             const PtDate& bis) {
  // Without a key the items keep what they hold; they are not emptied.
  if (!view || !data || key == 0) return;
  auto wert = [&](const char* name) {
    return WertOderLeer(data, ZMVData::eARBEITNEHMER, key, name, von, bis).AsString();
  };
  view->SetFeldText(1297, wert("Vorname") + PtString(" ") + wert("Name"));
  view->SetFeldText(1701, wert("Strasse"));
  view->SetFeldText(1702, wert("PLZ"));
  view->SetFeldText(1703, wert("Ort"));
  view->SetFeldText(1298, wert("RVVersnr"));
  unsigned long nr = 0;
  unsigned short lfdNr = 0;
  // The key combines employee number and running number; 1513 shows the first part alone.
  TZMVFormularSet::KeyToNr(key, nr, lfdNr);
  view->SetFeldText(1513, PtString(static_cast<long>(nr)));
}

// --- Steps of the base ----------------------------------------------------------

void ZMVFormularBerechnung::SetzeWaehrung(int nItemId, double* pBetrag) {
  if (!m_pView) return;
  double betrag = 0;
  // A failed read leaves betrag at 0, which then clears the currency label and hands 0 to the
  // caller.
  vakit::Verwirf(m_pView->GetBetrag(static_cast<UINT>(nItemId), betrag), "an empty or missing amount counts as 0");
  if (pBetrag) *pBetrag = betrag;
  SetzeWaehrungFuer(nItemId, betrag);
}

// The label is the item numbered just before its amount, such as 3251 for 3252. Callers must have
// checked m_pView, as it is used here untested.
void ZMVFormularBerechnung::SetzeWaehrungFuer(int nItemId, double betrag) {
  const int label = nItemId - 1;
  // Exactly zero: an amount that rounds to zero still shows its currency.
  if (betrag == 0) {
    m_pView->SetFeldText(label, PtString());
  } else {
    // A currency already shown is kept, whatever it is, and is then not marked as computed either.
    if (!m_pView->GetItemText(static_cast<UINT>(label)).IsEmpty()) return;
    m_pView->SetFeldText(label, PtString("EUR"));
  }
  SetFeldBerechnet(label);
}

void ZMVFormularBerechnung::SummiereEntgelte(bool mitZweitemJahr) {
  if (!m_pView) return;
  double summe = 0;
  auto addiere = [&](int von, int bis) {
    // The amounts lie four ids apart: 3252 to 3304 gives 14 rows, 3615 to 3651 another 10.
    for (int id = von; id <= bis; id += 4) {
      double betrag = 0;
      vakit::Verwirf(m_pView->GetBetrag(static_cast<UINT>(id), betrag), "an empty or missing amount counts as 0");
      summe += betrag;
    }
  };
  addiere(3252, 3304);
  if (mitZweitemJahr) addiere(3615, 3651);
  // The unrounded sum, not the text written here, decides about the currency below, so that step
  // does not depend on 3307 being on the page.
  vakit::Verwirf(m_pView->SetItemText(3307, BetragAlsText(summe)), "an item not on the page shown has nothing to show");
  SetzeWaehrungFuer(3307, summe);
}

bool ZMVFormularBerechnung::BehandleEntgeltfeld(int nItemId) {
  if (!m_pView) return false;
  // The remainder test picks the amounts out of the id range: 3256 passes, while its currency
  // label 3255 does not and is left to the caller.
  if (nItemId >= 3252 && nItemId <= 3304 && (nItemId - 3252) % 4 == 0) {
    SetzeWaehrung(nItemId);
    SummiereEntgelte();
    return true;
  }
  // Rows of this second range have no currency label set here; they affect just the total.
  if (nItemId >= 3615 && nItemId <= 3651 && (nItemId - 3615) % 4 == 0) {
    SummiereEntgelte();
    return true;
  }
  // The total is always recomputed, so a value typed into it does not last. This comes first
  // because SetzeWaehrung reads the amount back from the page.
  if (nItemId == 3307) {
    SummiereEntgelte();
    SetzeWaehrung(3307);
    return true;
  }
  return false;
}

int ZMVFormularBerechnung::ErmittleMonat(PtDate& von, PtDate& bis, int n) { return MonatZurueck(von, bis, n); }
