// Fictitious pay, net pay and absence days of the certificate forms.
#include "form/src/zmvfiktiveabrechnung.h"

#include <cmath>
#include <memory>
#include <vector>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformularberechnung.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "trq/rqxml.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"

namespace {

// Highest index AnzahlFehlzeittage asks for, counting from 1; entries beyond it do not enter the
// sum.
constexpr int kFehlzeitenJeMonat = 30;

PtString Betrag(double wert) { return StrmFmt::FormatNumber(wert, NUMBER_STYLE_PLAIN, 2); }

// Rounds to cents, halves away from zero: 66.6667 becomes 66.67.
double Runde2(double wert) { return std::round(wert * 100) / 100; }

}  // namespace

// Precondition of the payroll calculations: the methods behind it use the form, the data and the
// payroll project without testing them again. Slot 0 of the form must also yield an employee
// number other than 0.
bool ZMVFiktiveAbrechnung::Bereit() const {
  if (!m_pFormular || !m_pData || !m_pData->GetLohnProject()) return false;
  unsigned long nr = 0;
  return m_pFormular->GetAN(0, nr) == 0 && nr != 0;
}

// Finds the key under which the month's payroll values are read and written, and sets nr and lfd
// to match. Without an entry in that month the form's own number and lfd stay, and the plain
// number serves as key.
unsigned long ZMVFiktiveAbrechnung::SchluesselImMonat(const PtDate& monat, unsigned long& nr, unsigned short& lfd) {
  nr = 0;
  lfd = 0;
  m_pFormular->GetAN(0, nr);
  m_pFormular->GetANLfdNr(lfd, 0);
  std::vector<unsigned long> keys;
  m_pData->GetANinMonat(nr, lfd, TMonatJahr(monat), keys);
  if (keys.empty()) return nr;
  // The last key found wins. nr and lfd are taken from it because amounts are stored under the key
  // while the payroll run is addressed by nr and lfd; both must mean the same employment.
  TZMVFormularSet::KeyToNr(keys.back(), nr, lfd);
  return keys.back();
}

// On failure wert keeps its old content, so callers either give up or set it to 0 themselves.
bool ZMVFiktiveAbrechnung::Lies(unsigned long key, const char* name, const PtDate& von, const PtDate& bis,
                                double& wert) {
  TVariant v;
  if (m_pData->GetWert(ZMVData::eARBEITNEHMER, key, PtString(name), von, bis, v, 1) != 0) return false;
  wert = v.AsDouble();
  return true;
}

bool ZMVFiktiveAbrechnung::Schreibe(unsigned long key, const char* name, const PtDate& monat, const TVariant& wert) {
  TVariant v = wert;
  return m_pData->SetWert(ZMVData::eARBEITNEHMER, key, PtString(name), monat, monat, v, 1) == 0;
}

// Runs the payroll for one employee and month. The configuration carries no amounts: callers first
// store the input with Schreibe under the key belonging to nr and lfd, and fetch the result with
// Lies after a return of 0. The payroll project is used untested, so Bereit must have held.
int ZMVFiktiveAbrechnung::SimulierteAbrechnung(unsigned long nr, unsigned short lfd, const PtDate& monat,
                                               const char* funktion) {
  TLohnProject* lohn = m_pData->GetLohnProject();
  TMandant* mandant = m_pData->GetMandant();
  auto konfiguration = std::make_unique<RQXMLItem>(PtString("Konfiguration"));
  konfiguration->SetParam("mandant", PtString(mandant ? mandant->GetMandantNr() : 0UL));
  konfiguration->SetParam("personal-nr", PtString(nr));
  konfiguration->SetParam("personal-lfd", PtString(static_cast<unsigned long>(lfd)));
  konfiguration->SetParam("monat", TMonatJahr(monat).GetAsString());
  konfiguration->SetParam("abrart", "3");
  konfiguration->SetParam("simuliert", "0");
  konfiguration->SetParam("Funktion", funktion);
  int rc = lohn->SimulierteAbrechnung(konfiguration.get(), 0);
  // A failed run shows a message only if the queue holds something; the caller gets the code
  // either way.
  if (rc != 0 && !GetMessageQueue().IsEmpty())
    GetMessageQueue().Show(PtString("Fehler bei der fiktiven Abrechnung"), 0, nullptr, 0, true);
  return rc;
}

// Stores both gross amounts for the month, runs the payroll with "BEA" and reads the net back. Any
// failing step ends it with false and leaves netto untouched. The first of the month is used
// throughout, so writing, running and reading address the same month.
bool ZMVFiktiveAbrechnung::BerechneFiktivesEntgeltBEA(double& netto, double brutto, double bruttoEBZ,
                                                      const PtDate& monat) {
  if (!Bereit() || !monat.IsDate()) return false;
  unsigned long nr = 0;
  unsigned short lfd = 0;
  const PtDate ersterTag = monat.FirstOfMonth();
  const unsigned long key = SchluesselImMonat(ersterTag, nr, lfd);
  if (!Schreibe(key, "BEA_FiktivBrutto", ersterTag, TVariant(brutto)) ||
      !Schreibe(key, "BEA_FiktivBruttoEBZ", ersterTag, TVariant(bruttoEBZ)))
    return false;
  if (SimulierteAbrechnung(nr, lfd, ersterTag, "BEA") != 0) return false;
  double wert = 0;
  if (!Lies(key, "BEA_FiktivNetto", ersterTag, ersterTag, wert)) return false;
  netto = wert;
  return true;
}

// Recalculates the net pay of the last month of the form's period and the two before it: a period
// ending in March gives March, February, January for n = 0, 1, 2. A month whose writing or run
// fails is skipped with its fields unchanged, and the next one is still tried.
void ZMVFiktiveAbrechnung::OnNettoentgelteBerechnen(bool ohneFrage) {
  if (!ohneFrage && AfxMessageBox(PtString("Sollen die Nettoentgelte neu berechnet werden?"), MB_YESNO) != IDYES)
    return;
  if (!Bereit() || IstKinderkrankengeld()) return;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  m_pFormular->GetPeriode(von, bis);
  if (!bis.IsDate()) return;
  const TMonatJahr letzter(bis);
  // The three tables belong together by index: for month n the gross is read from kBrutto, the net
  // shown in kNetto and, in group 1303, stored under kParameter.
  static const int kBrutto[] = {1351, 1361, 1364};
  static const int kNetto[] = {1352, 1362, 1365};
  static const unsigned int kParameter[] = {1219, 1225, 1231};
  bool gespeichert = true;
  for (int n = 0; n < 3; ++n) {
    const PtDate monat = (letzter - n).GetDate();
    unsigned long nr = 0;
    unsigned short lfd = 0;
    const unsigned long key = SchluesselImMonat(monat, nr, lfd);
    const PtString brutto = m_Maske.GetFeldText(kBrutto[n]);
    // An empty gross field is not written, so the payroll runs with the value it already has. For
    // the last month that net is still shown; for the two earlier months it is dropped below.
    if (!brutto.IsEmpty() && !Schreibe(key, "EEL_FiktivBrutto", monat, TVariant(brutto))) continue;
    if (n == 0) {
      // The agreed gross exists for the last month only; its net comes from the same run and goes
      // to field 1356.
      const PtString vereinbart = m_Maske.GetFeldText(1355);
      if (!vereinbart.IsEmpty() && !Schreibe(key, "EEL_VereinbBrutto", monat, TVariant(vereinbart))) continue;
    }
    if (SimulierteAbrechnung(nr, lfd, monat, "EEL") != 0) continue;
    // A net the payroll did not give counts as nothing, as on its own statement.
    double wert = 0;
    if (!Lies(key, "EEL_FiktivNetto", monat, monat, wert)) wert = 0;
    const PtString netto = Betrag(wert);
    if (n == 0) {
      m_Maske.SetFeldText(kNetto[0], netto);
      // SetID stands before gespeichert so that an earlier failure does not keep later months from
      // being stored. One failure is enough for the single message after the loop.
      if (m_nGruppe == 1303) gespeichert = m_pFormular->SetID(kParameter[0], netto) == 0 && gespeichert;
      double vereinbartNetto = 0;
      if (!Lies(key, "EEL_VereinbNetto", monat, monat, vereinbartNetto)) vereinbartNetto = 0;
      m_Maske.SetFeldText(1356, Betrag(vereinbartNetto));
    } else if (!brutto.IsEmpty()) {
      // Showing the net of an earlier month needs both 2000 and 2001 filled; storing it in the
      // form does not depend on them.
      if (!m_Maske.GetFeldText(2000).IsEmpty() && !m_Maske.GetFeldText(2001).IsEmpty())
        m_Maske.SetFeldText(kNetto[n], netto);
      if (m_nGruppe == 1303) gespeichert = m_pFormular->SetID(kParameter[n], netto) == 0 && gespeichert;
    }
  }
  if (!gespeichert) AfxMessageBox(PtString("Die Nettoentgelte konnten nicht im Formular gespeichert werden."));
}

// Works in two ways. For Kinderkrankengeld both fields are results: g gets the gross and t the
// net, apportioned by days. Otherwise g is the input and t receives the net of a payroll run made
// with that gross.
void ZMVFiktiveAbrechnung::BerechneFiktivesNettoEEL(int g, int t) {
  if (!Bereit()) return;
  if (IstKinderkrankengeld()) {
    if (m_Maske.GetSeite() != 1) return;
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    if (!ConvertStringToDate(m_Maske.GetFeldText(1384), von) || !ConvertStringToDate(m_Maske.GetFeldText(1385), bis) ||
        bis < von)
      return;
    // The days of the absence in its last month, whose pay is apportioned.
    if (von < bis.FirstOfMonth()) von = bis.FirstOfMonth();
    // Both end days count. An absence from 28 February to 5 March has been cut to begin on 1
    // March, which gives 5 days.
    const int tage = bis.Day() - von.Day() + 1;
    unsigned long nr = 0;
    unsigned short lfd = 0;
    const unsigned long key = SchluesselImMonat(bis, nr, lfd);
    const int monatsTage = AnzahlFehlzeittage(key, bis);
    // Also keeps the divisions below from dividing by zero.
    if (monatsTage <= 0) return;
    double wert = 0;
    // The month's amount is spread over its counted absence days and rounded only at the end:
    // 100.00 for 3 days, of which 2 apply, gives 66.67. Gross and net are handled separately; one
    // that cannot be read leaves its field alone.
    if (Lies(key, "EELKind_FiktivBrutto", bis, bis, wert)) m_Maske.SetFeldText(g, Betrag(Runde2(wert / monatsTage * tage)));
    if (Lies(key, "EELKind_FiktivNetto", bis, bis, wert)) m_Maske.SetFeldText(t, Betrag(Runde2(wert / monatsTage * tage)));
    return;
  }
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  m_pFormular->GetPeriode(von, bis);
  if (!bis.IsDate()) return;
  const PtDate monat = bis.FirstOfMonth();
  unsigned long nr = 0;
  unsigned short lfd = 0;
  const unsigned long key = SchluesselImMonat(monat, nr, lfd);
  const PtString bruttoText = m_Maske.GetFeldText(g);
  // The payroll's values must be fetched before the trial gross is written, as the run works on
  // the same entries. They are put back below even if writing or running failed.
  TVariant altBrutto, altNetto;
  m_pData->GetWert(ZMVData::eARBEITNEHMER, key, PtString("EEL_FiktivBrutto"), monat, monat, altBrutto, 1);
  m_pData->GetWert(ZMVData::eARBEITNEHMER, key, PtString("EEL_FiktivNetto"), monat, monat, altNetto, 1);
  if (Schreibe(key, "EEL_FiktivBrutto", monat, TVariant(ZMVFunc::ConvertStringToDouble(bruttoText))) &&
      SimulierteAbrechnung(nr, lfd, monat, "EEL") == 0) {
    double netto = 0;
    if (!Lies(key, "EEL_FiktivNetto", monat, monat, netto)) netto = 0;
    // An emptied gross field empties the net too, instead of showing a zero amount.
    m_Maske.SetFeldText(t, bruttoText.IsEmpty() ? PtString() : Betrag(netto));
  }
  // The payroll keeps its own values.
  if (!Schreibe(key, "EEL_FiktivBrutto", monat, altBrutto) || !Schreibe(key, "EEL_FiktivNetto", monat, altNetto))
    AfxMessageBox(PtString("Die fiktiven Werte der Lohnabrechnung konnten nicht zurückgesetzt werden."));
}

// Adds up the days of the month covered by absences with reason 21 or 58. The result is 0 without
// data, without a valid date or without such an absence, so callers that divide by it must test
// it.
int ZMVFiktiveAbrechnung::AnzahlFehlzeittage(unsigned long key, const PtDate& monat) {
  if (!m_pData || !monat.IsDate()) return 0;
  const PtDate erster = monat.FirstOfMonth(), letzter = monat.LastOfMonth();
  int summe = 0;
  for (int index = 1; index <= kFehlzeitenJeMonat; ++index) {
    TVariant grund;
    // A missing entry does not end the search; later indices may still be filled.
    if (m_pData->GetWert(ZMVData::eARBEITNEHMER, key, PtString("FehlzeitGrund"), monat, monat, grund, index) != 0)
      continue;
    if (grund.AsLong() != 21 && grund.AsLong() != 58) continue;
    TVariant vonWert, bisWert;
    m_pData->GetWert(ZMVData::eARBEITNEHMER, key, PtString("FehlzeitVon"), monat, monat, vonWert, index);
    m_pData->GetWert(ZMVData::eARBEITNEHMER, key, PtString("FehlzeitBis"), monat, monat, bisWert, index);
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    if (!ConvertStringToDate(vonWert.AsString(), von) || !ConvertStringToDate(bisWert.AsString(), bis) || bis < von)
      continue;
    // An entry wholly outside the month is reported and left out, whereas unreadable or reversed
    // dates are passed over silently.
    if (bis < erster || von > letzter) {
      AfxMessageBox(PtString("In der Berechnung der Anzahl Fehlzeittage\nist ein Fehler aufgetreten."));
      continue;
    }
    // Clipped to the month; an absence over the whole month counts its days.
    if (von < erster) von = erster;
    if (bis > letzter) bis = letzter;
    // Subtracting day numbers is valid only because both dates now lie in the same month. For
    // March, 25 February to 3 March counts 3 days and an absence covering the whole month 31.
    summe += bis.Day() - von.Day() + 1;
  }
  return summe;
}

// Picks the group's pair of fields, 1351 and 1352 unless the group has its own. A tick in 1661
// empties and locks both; otherwise they follow whether the form can be edited.
void ZMVFiktiveAbrechnung::PruefeZeitraumFelderEEL() {
  if (!m_pFormular) return;
  int von = 1351, bis = 1352;
  if (m_nGruppe == 1202) {
    von = 4016;
    bis = 4017;
  } else if (m_nGruppe == 1223) {
    von = 1316;
    bis = 1317;
  }
  // Only in these groups does the tick in 1661 matter; elsewhere it is ignored.
  static const int kMitHaken[] = {1202, 1223, 1101, 1104, 1121, 1611, 1612};
  for (int gruppe : kMitHaken)
    if (gruppe == m_nGruppe && m_Maske.IsAngehakt(1661)) {
      for (int id : {von, bis}) {
        m_Maske.SetFeldText(id, PtString());
        m_Maske.EnableFeld(id, false);
      }
      return;
    }
  // Once the status text reads "gesendet" at this place, the fields keep their present state and
  // are neither locked nor released.
  if (m_Maske.GetFeldText(1705).Copy(8, 8) == PtString("gesendet")) return;
  for (int id : {von, bis}) m_Maske.EnableFeld(id, m_Maske.IsEditierbar());
}

void ZMVFiktiveAbrechnung::EnableFolgefelderEEL() {
  if (!m_pFormular) return;
  const unsigned long formId = m_pFormular->GetFormularID();
  // The range covers the form numbers that give 1202 when divided by 100. It decides which two
  // ticks are asked; either one opens 1662 and 1663.
  const bool kind = formId >= 120200 && formId <= 120299;
  const bool an = m_Maske.IsAngehakt(kind ? 1641 : 1318) || m_Maske.IsAngehakt(kind ? 1642 : 1653);
  EnableFeldMitLeeren(1662, an);
  EnableFeldMitLeeren(1663, an);
}

// Empties the field only when the form can be edited, so a read-only form still shows its
// contents. Enabling has no effect there: the field stays locked.
void ZMVFiktiveAbrechnung::EnableFeldMitLeeren(int id, bool enable) {
  const bool editierbar = m_Maske.IsEditierbar();
  if (!enable && editierbar) m_Maske.SetFeldText(id, PtString());
  m_Maske.EnableFeld(id, enable && editierbar);
}

TRef<ZMVData> ZMVFormularAbrechnung::HoleDaten(ZMVFormular& view) {
  TRef<ZMVData> daten;
  if (ZMVDocument* doc = view.GetZMVDocument()) (void)doc->GetZMVData(daten.Out());
  return daten;
}

// Connects the calculator to the view and serves as its mask. m_Daten must be declared before
// m_Rechner, since members are initialised in declaration order and the calculator takes its
// pointer here. Without a document it gets null pointers and group 0, and Bereit answers false.
ZMVFormularAbrechnung::ZMVFormularAbrechnung(ZMVFormular& view)
    : m_View(view),
      m_Daten(HoleDaten(view)),
      m_Rechner(view.GetZMVDocument() ? view.GetZMVDocument()->GetFormular() : nullptr,
                view.GetZMVDocument() ? view.GetZMVDocument()->GetFormGroup() : 0, m_Daten.Get(), *this) {}

ZMVFormularAbrechnung::~ZMVFormularAbrechnung() = default;

// An item the view does not find reads as empty text, so the calculations treat it like an empty
// field.
PtString ZMVFormularAbrechnung::GetFeldText(int id) const {
  CNItemBase* item = m_View.FindItem(static_cast<UINT>(id));
  return item ? item->GetWindowText() : PtString();
}

bool ZMVFormularAbrechnung::IsAngehakt(int id) const { return m_View.GetCheck(static_cast<UINT>(id)) != 0; }

void ZMVFormularAbrechnung::SetFeldText(int id, const PtString& text) { (void)m_View.SetFeldText(id, text); }

void ZMVFormularAbrechnung::EnableFeld(int id, bool enable) { m_View.EnableFeld(id, enable); }

bool ZMVFormularAbrechnung::IsEditierbar() const {
  ZMVDocument* doc = m_View.GetZMVDocument();
  return doc && doc->IsEditierbar();
}

int ZMVFormularAbrechnung::GetSeite() const { return m_View.GetSeite(); }

// The view's and the calculation base's operations of the same names, as the
// calculation classes call them.
bool ZMVFormular::BerechneFiktivesEntgeltBEA(double& netto, double brutto, double bruttoEBZ, const PtDate& monat) {
  // The adapter is a temporary that lives until the call has returned. Each call builds a new one,
  // so nothing held in the adapter or calculator carries over to the next.
  return ZMVFormularAbrechnung(*this).Rechner().BerechneFiktivesEntgeltBEA(netto, brutto, bruttoEBZ, monat);
}

void ZMVFormular::BerechneFiktivesNettoEEL(int bruttoFeld, int nettoFeld) {
  ZMVFormularAbrechnung(*this).Rechner().BerechneFiktivesNettoEEL(bruttoFeld, nettoFeld);
}

int ZMVFormular::AnzahlFehlzeittage(unsigned long key, const PtDate& monat) {
  return ZMVFormularAbrechnung(*this).Rechner().AnzahlFehlzeittage(key, monat);
}

void ZMVFormular::EnableFeldMitLeeren(int id, bool enable) {
  ZMVFormularAbrechnung(*this).Rechner().EnableFeldMitLeeren(id, enable);
}

void ZMVFormularBerechnung::PruefeZeitraumFelderEEL() {
  // Without a view there are no fields to set, and the call does nothing.
  if (m_pView) ZMVFormularAbrechnung(*m_pView).Rechner().PruefeZeitraumFelderEEL();
}

void ZMVFormularBerechnung::EnableFolgefelderEEL() {
  if (m_pView) ZMVFormularAbrechnung(*m_pView).Rechner().EnableFolgefelderEEL();
}
