// The table of pay months of the employment certificate: the last 12 (or
// 24) months with pay before the end of the period, newest first.
#include <algorithm>
#include <cmath>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse212114.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "trq/tmonatjahr.h"
#include "vakit/ergebnis.h"

namespace {

PtDate Zurueck(PtDate datum, int monate) {
  vakit::Verwirf(MonatZurueck(datum, datum, -monate), "moved back in place: -1 only says it went before the old date");
  return datum;
}

// An amount that shows as "0,00".
bool CentNull(double betrag) { return std::lround(betrag * 100.0) == 0; }

// The legal area's one character: the low byte of the payroll's number, or
// the text's first character when the payroll gives the letter.
PtString Rechtskreis212114(const TVariant& wert) {
  if (wert.GetKind() == TVariant::Long || wert.GetKind() == TVariant::Double) {
    const char c = static_cast<char>(wert.AsLong() & 0xFF);
    return c != 0 ? PtString(c) : PtString();
  }
  const PtString text = wert.AsString();
  return text.IsEmpty() ? text : PtString(text[0]);
}

}  // namespace

void ZMVBerKlasse212114::FuelleEntgeltmonate() {
  Lage lage;
  if (!Bereit(lage)) return;
  Leere(3351, 3614);
  Leere(3710, 3901);
  int fenster = IstAngehakt(3350) ? 24 : 12;
  // The window's start, and the start of the walk: not before the entry
  // into the employment record being read.
  PtDate fensterStart = Zurueck(lage.von, fenster), start = fensterStart;
  PtDate ende = lage.bis;
  TMonatJahr monat(ende);
  PtDate eintritt = Wert(lage.key, "Eintritt", ende).AsDate();
  auto klemme = [&] { start = eintritt.IsDate() && fensterStart < eintritt ? eintritt : fensterStart; };
  klemme();
  const bool eintrittImMonat = eintritt.IsDate() && eintritt.Day() > 1;
  const PtDate austritt = Wert(lage.key, "Austritt", PtDate::Null(), PtDate::Null()).AsDate();
  if (eintritt.IsDate() && austritt.IsDate() && TMonatJahr(austritt) == TMonatJahr(eintritt)) ende = eintritt;
  if (austritt.IsDate() && TMonatJahr(austritt) < monat) {
    monat = TMonatJahr(austritt);
    ende = monat.GetDate();
  }
  // A wage-replacement benefit after the end (kind 11): the window ends
  // with the employment relationship. The payroll lists up to 30 absences.
  for (int index = 30; index >= 1; --index) {
    const PtDate beginn = Wert(lage.key, "FehlzeitVonZMV", PtDate::Null(), PtDate::Null(), nullptr, index).AsDate();
    if (!beginn.IsDate()) continue;
    const PtString grund = Wert(lage.key, "FehlzeitGrund", PtDate::Null(), PtDate::Null(), nullptr, index).AsString();
    if (ZMVFunc::FehlzeitenschluesselZuArtDerFehlzeit(grund) != PtString("11")) continue;
    const PtDate bvEnde = Wert(lage.key, "ElenaKuendigungBVEnde", PtDate::Null(), PtDate::Null()).AsDate();
    if (bvEnde.IsDate()) {
      start = fensterStart = Zurueck(bvEnde.FirstOfMonth(), fenster - 1);
      ende = bvEnde;
      monat = TMonatJahr(bvEnde);
    }
    break;
  }
  unsigned long key = lage.key, letzterKey = lage.key;
  unsigned short lfdNr = lage.lfdNr;
  double urlaub = 0;
  PtString ersterEndeText;
  int zeile = 1, item = 3351, besucht = 0, qualifiziert = 0;

  auto lies = [&](const char* name) { return Wert(key, name, ende); };
  auto schleife = [&] {
    while (!(TMonatJahr(ende) < TMonatJahr(start))) {
      if (fenster < zeile || !eintritt.IsDate() || ende < eintritt.FirstOfMonth()) return;
      ++besucht;
      if (!IstBeschaeftigungsmonat(m_Data.Get(), key, ende) && besucht <= 12) {
        // Not employed (person groups 993 to 999): counts, is not listed.
        ++qualifiziert;
        --monat;
        ende = monat.GetDate();
        continue;
      }
      if (eintrittImMonat && key != letzterKey) {
        // The month of a re-entry after the 1st belongs to the later record
        // too: it is read once more under the earlier one.
        ++monat;
        ende = monat.GetDate();
        letzterKey = key;
      }
      const PtDate abrVon = lies("AbrMonatVon").AsDate();
      PtDate beginn = abrVon;
      if (abrVon.IsDate() && eintritt.IsDate() && TMonatJahr(abrVon) == TMonatJahr(eintritt))
        beginn = PtDate(eintritt.Day(), abrVon.Month(), abrVon.Year());
      const PtString bisText = DatumAlsText(lies("AbrMonatBis").AsDate());
      const PtString kreis = Rechtskreis212114(lies("RechtskreisAN"));
      const double avEinmal = lies("AVEBZverbeitr").AsDouble(), avBrutto = lies("AVBruttoGek").AsDouble();
      double einmalBasis = avEinmal, laufend = avBrutto - avEinmal;
      if (IstGleich(avBrutto, 0) && IstGleich(avEinmal, 0)) {
        einmalBasis = lies("RVEBZverbeitr").AsDouble();
        laufend = lies("SVBruttoGek").AsDouble() - einmalBasis;
      }
      const double fiktiv = lies("ElenaFiktivesBrutto").AsDouble();
      const double abzug = lies("ElenaUrlaubsabgeltungen").AsDouble() + lies("SVLuftAbgerWGStoer").AsDouble() +
                           lies("SVLuftAbgerWGStoerOst").AsDouble();
      double vorjahr = lies("AVVerbVJ").AsDouble();
      if (IstGleich(vorjahr, 0)) vorjahr = lies("RVVerbVJ").AsDouble();
      const double einmal = std::max(0.0, vorjahr + einmalBasis - abzug);
      if (IstGroesser(einmal + laufend, 0) && besucht <= 12) ++qualifiziert;
      urlaub += lies("ElenaUrlaubsEntgelt").AsDouble();
      if (!abrVon.IsDate()) return;
      if (CentNull(laufend) && CentNull(einmal) && CentNull(fiktiv)) {
        // A month without pay: the window reaches one month further back.
        fensterStart = Zurueck(fensterStart, 1);
        klemme();
      } else {
        const PtString beginnText = DatumAlsText(beginn);
        m_pView->SetFeldText(item, beginnText);
        m_pView->SetFeldText(item + 1, bisText);
        m_pView->SetFeldText(item + 2, kreis);
        m_pView->SetFeldText(item + 3, BetragAlsText(laufend));
        m_pView->SetFeldText(item + 4, BetragAlsText(einmal));
        m_pView->SetFeldText(item + 5, BetragAlsText(fiktiv));
        item += 6;
        m_pView->SetFeldText(3710, beginnText);
        if (ersterEndeText.IsEmpty()) ersterEndeText = bisText;
        m_pView->SetFeldText(3711, ersterEndeText);
        m_pView->SetFeldText(3713, BetragAlsText(urlaub));
        ++zeile;
      }
      --monat;
      ende = monat.GetDate();
      if (WechsleVorbeschaeftigung(m_Data.Get(), key, lfdNr, ende, eintritt, monat, lage.formular)) return;
      klemme();
    }
  };
  schleife();

  if (fenster == 12 && qualifiziert < 5) {
    const Vorbeschaeftigung vorher = FrageVorbeschaeftigung(*m_Data.Get(), key);
    if (vorher == Vorbeschaeftigung::Keine) {
      fenster = 24;
      fensterStart = Zurueck(fensterStart, 12);
      klemme();
      SetHaken(3350, true);
      m_pView->EnableFeld(3350, false);
      m_b24Monate = true;
      schleife();
    } else if (vorher == Vorbeschaeftigung::Vorhanden) {
      // Unbekannt: the queue says so.
      AfxMessageBox(PtString("Für den Arbeitnehmer besteht ein vorheriges Arbeitsverhältnis.\nFür dieses muss "
                             "ebenfalls eine Arbeitsbescheinigung erstellt werden."),
                    MB_OK);
    }
  } else if (!m_b24Monate) {
    SetHaken(3350, fenster == 24);
  }
}
