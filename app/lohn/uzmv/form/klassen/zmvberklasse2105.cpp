/*
 * Fills the pay table, absences, one-time payments, severance and notice boxes of a certificate
 * when event 1 asks for a page; the page-3 steps run as one chain that ends with the total. The
 * steps shown here fetch employee and period anew through Bereit and leave their items alone when
 * that fails. Monthly items are found by the CALC text in their definition and the month number
 * beside it, so the layout decides which month an item shows. One-time payments go to fixed item
 * ids instead.
 */
#include "form/klassen/zmvberklasse2105.h"

#include <cmath>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberklasse1303.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "mfc/afxwin.h"
#include "trq/tmonatjahr.h"

namespace {

// False for a missing item too, so the loops below can run over id ranges with gaps.
bool Enthaelt(const CNItemBase* item, const char* text) { return item && item->m_strDefinition.Find(text) >= 0; }

// The month number of an item's definition ("MONAT=", 0 without one).
int Monatsnummer(const CNItemBase* item) {
  int n = 0;
  (void)ZMVBerKlasse1303::MonatsNummer(item->m_strDefinition, n);
  return n;
}

}  // namespace

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse2105::GetExklusivPaare() { return exklusiv::kPaare2105; }

// The class's own steps run before the base handler, which still gets the event. Numbers above 7
// end here with a message and never reach it.
int ZMVBerKlasse2105::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  switch (nEvent) {
    case 1: {
      const unsigned long id = FormularId();
      if (id >= 2100 && id <= 2199 && nArg == 3) SetzeKuendigungDurch();
      // The editions 211xx show the pay table on every page.
      if ((id >= 21100 && id <= 21199) || nArg == 3) SeiteDreiKette();
      if (nArg == 4) {
        BerechneAbfindung();
        BerechneBetriebszugehoerigkeit();
      }
      break;
    }
    case 3: Verstecke(3990); break;
    // These events total again what the table shows; nothing is fetched from the payroll, so typed
    // amounts survive.
    case 4:
    case 6: SummiereEntgelte(); break;
    default: break;
  }
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

// The currency loop covers 14 items, 3252, 3256 and so on to 3304. The total stands last because
// the amounts have to be in place before it is formed.
void ZMVBerKlasse2105::SeiteDreiKette() {
  for (int id = 3252; id <= 3304; id += 4) SetzeWaehrung(id);
  BerechneMonatsentgelte();
  BerechneFehlzeiten();
  BerechneEinmalzahlungen();
  SummiereEntgelte();
}

int ZMVBerKlasse2105::OnItemEvent(int nKind, int nItemId) {
  // A pay item that BehandleEntgeltfeld has dealt with ends the event here; the base class sees
  // the rest.
  if (nKind == 0 && BehandleEntgeltfeld(nItemId)) return 1;
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}

int ZMVBerKlasse2105::BerechneFeld(int nFlag, int nItemId) { return BeantworteFragen(nFlag, nItemId, true); }

void ZMVBerKlasse2105::BerechneMonatsentgelte() {
  Lage lage;
  if (!Bereit(lage)) return;
  for (int id = 3252; id <= 3651; ++id) {
    CNItemBase* item = m_pView->FindItem(static_cast<UINT>(id));
    if (!Enthaelt(item, "CALC(AVBruttoGek)")) continue;
    // Fresh copies for every item, because ErmittleMonat moves the dates it is given. Afterwards
    // bis lies in the item's month and serves as the key date for the reads below.
    PtDate von = lage.von, bis = lage.bis;
    if (ErmittleMonat(von, bis, Monatsnummer(item)) == -1) {
      // A month before the period has no amount.
      m_pView->SetFeldText(id, PtString());
      SetFeldBerechnet(id);
      continue;
    }
    const PtDate tag = bis;
    const double soll = Wert(lage.key, "SollEntgelt", tag).AsDouble();
    double betrag = 0;
    // A SollEntgelt other than zero replaces the gross pay: 2000 with 300 AVEBZverbeitr gives
    // 2300, and AVVerbVJ is not read. Without it, AVBruttoGek 3000 less 200 holiday compensation
    // plus 100 AVVerbVJ gives 2900.
    if (soll != 0) {
      betrag = Wert(lage.key, "AVEBZverbeitr", tag).AsDouble() + soll;
    } else {
      // These employees are shown with SVBruttoUngek, from which no holiday compensation is taken
      // off.
      const bool ungekuerzt = Wert(lage.key, "GeringfGleitzoneAV", tag).AsLong() == 1 ||
                              Wert(lage.key, "Personengruppe", tag).AsLong() == 109;
      const double basis = ungekuerzt ? Wert(lage.key, "SVBruttoUngek", tag).AsDouble()
                                      : Wert(lage.key, "AVBruttoGek", tag).AsDouble() -
                                            Wert(lage.key, "ElenaUrlaubsabgeltungen", tag).AsDouble();
      betrag = basis + Wert(lage.key, "AVVerbVJ", tag).AsDouble();
    }
    m_pView->SetFeldText(id, BetragAlsText(betrag));
    SetFeldBerechnet(id);
  }
}

void ZMVBerKlasse2105::BerechneFehlzeiten() {
  Lage lage;
  // Without item 3253 the form is taken to have no absence table and the scan is skipped.
  if (!Bereit(lage) || !m_pView->FindItem(3253)) return;
  for (int id = 3253; id <= 3653; ++id) {
    CNItemBase* item = m_pView->FindItem(static_cast<UINT>(id));
    const bool beginn = Enthaelt(item, "CALC(FehlzeitVon)");
    if (!beginn && !Enthaelt(item, "CALC(FehlzeitBis)")) continue;
    PtDate von = lage.von, tag = lage.bis;
    if (ErmittleMonat(von, tag, Monatsnummer(item)) == -1) {
      // Before the period: the start is emptied, the end keeps its text.
      if (beginn) {
        m_pView->SetFeldText(id, PtString());
        SetFeldBerechnet(id);
      }
      continue;
    }
    // Stays empty when the payroll has no valid date, which clears the item of a month without
    // absence.
    PtString text;
    if (beginn) {
      // An absence that began before the month shows from the month's first day.
      const PtDate anfang = Wert(lage.key, "FehlzeitVonZMV", tag).AsDate();
      // For April, an absence since 20 March gives 1 April, one since 10 April gives 10 April.
      if (anfang.IsDate()) text = DatumAlsText(anfang < tag.FirstOfMonth() ? tag.FirstOfMonth() : anfang);
    } else {
      // An absence that lasts past the settled period shows to its end.
      const PtDate ende = Wert(lage.key, "FehlzeitBisZMV", tag).AsDate();
      const PtDate abgerechnet = Wert(lage.key, "AbrMonatBis", tag).AsDate();
      // An end of 15 May with pay settled to 30 April gives 30 April; without a settled date the
      // end itself is shown.
      if (ende.IsDate()) text = DatumAlsText(abgerechnet.IsDate() && abgerechnet < ende ? abgerechnet : ende);
    }
    m_pView->SetFeldText(id, text);
    SetFeldBerechnet(id);
  }
}

void ZMVBerKlasse2105::BerechneEinmalzahlungen() {
  Lage lage;
  if (!Bereit(lage)) return;
  // Months between the two ends: November to October of the next year gives 12 + 10 - 11 = 11, and
  // counting w from 11 down to 0 visits 12 months.
  const int k = (lage.bis.GetYear() - lage.von.GetYear()) * 12 + lage.bis.GetMonth() - lage.von.GetMonth();
  std::vector<Einmalzahlung> gelistet;
  double summe = 0;
  PtString summeVon, summeBis;
  // From the first month of the period to the last.
  for (int w = k; w >= 0; --w) {
    PtDate von = lage.von, tag = lage.bis;
    (void)ErmittleMonat(von, tag, -w);
    const double r = Wert(lage.key, "RVEBZverbeitr", tag).AsDouble();
    const double s = Wert(lage.key, "SVEBZVJ", tag).AsDouble();
    if (r == 0 && s == 0) continue;
    const PtString abrVon = Wert(lage.key, "AbrMonatVon", tag).AsString();
    const PtString abrBis = Wert(lage.key, "AbrMonatBis", tag).AsString();
    // The first four months with a payment are listed one by one; from the fifth on they go into
    // the sum and its date range.
    if (gelistet.size() < 4) {
      const double u = Wert(lage.key, "ElenaUrlaubsabgeltungen", tag).AsDouble();
      gelistet.push_back({abrVon, abrBis, BetragAlsText(r + s - u)});
      continue;
    }
    if (summe == 0) summeVon = abrVon;
    summeBis = abrBis;
    summe += r + s;
  }
  m_pView->EnableFeld(3664, true);
  m_pView->SetFeldText(3664, BetragAlsText(summe));
  SetFeldBerechnet(3664);
  // The slots by position; a payment that is only holiday compensation
  // takes none.
  int betrag = 3321, zeitraum = 3313;
  // Four payments take 3321, 3316, 3660 and 3662 in turn. A skipped one leaves the slot free for
  // the next: without the second, the third takes 3316 and the fourth 3660, which is why genutzt
  // is remembered.
  for (size_t pos = 1; pos <= gelistet.size(); ++pos) {
    const Einmalzahlung& e = gelistet[pos - 1];
    if (e.betrag == PtString("0,00")) continue;
    const int genutzt = betrag;
    SetzeEinmalBetrag(betrag, e.betrag);
    SetzeEinmalZeitraum(zeitraum, e.von, e.bis);
    if (pos == 1) {
      betrag = 3316, zeitraum = 3317;
    } else if (pos == 2 || (pos == 3 && genutzt == 3316)) {
      betrag = 3660, zeitraum = 3661;
    } else if (pos == 3) {
      betrag = 3662, zeitraum = 3663;
    }
  }
  if (!summeVon.IsEmpty()) {
    m_pView->EnableFeld(3665, true);
    m_pView->SetFeldText(3665, summeVon + PtString(" - ") + summeBis);
  }
  SetFeldBerechnet(3665);
}

void ZMVBerKlasse2105::SetzeEinmalBetrag(int id, const PtString& betrag) {
  m_pView->EnableFeld(id, true);
  m_pView->SetFeldText(id, betrag);
  SetFeldBerechnet(id);
}

void ZMVBerKlasse2105::SetzeEinmalZeitraum(int id, const PtString& von, const PtString& bis) {
  m_pView->EnableFeld(id, true);
  m_pView->SetFeldText(id, von + PtString(" - ") + bis);
  SetFeldBerechnet(id);
}

void ZMVBerKlasse2105::SetzeKuendigungDurch() {
  Lage lage;
  if (!Bereit(lage)) return;
  const long durch = Wert(lage.key, "ElenaKuendigungDurch", lage.von, lage.bis).AsLong();
  // 1 the employee, 2/3 the employer, 4/5 another.
  int gesetzt = 0;
  if (durch == 1) gesetzt = 2177;
  if (durch == 2 || durch == 3) gesetzt = 2179;
  if (durch == 4 || durch == 5) gesetzt = 2178;
  // A code outside 1 to 5 leaves the three boxes as they are. Otherwise one is ticked and the
  // other two are cleared, so 3 ticks 2179.
  if (gesetzt == 0) return;
  for (int id : {2177, 2178, 2179}) SetHaken(id, id == gesetzt);
}
