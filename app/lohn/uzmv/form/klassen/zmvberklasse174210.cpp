/*
 * Two forms that fill themselves from the payroll on event 1 and then pass the event to the base
 * class. The first copies the begin of the absence from the stored form to 1309, has the employee
 * block and contact person written, and keeps the begin only until event 4 or 6. The second sets
 * the release-from-work boxes from payroll values. Neither holds the payroll data: each fill
 * fetches it through Lohndaten.
 */
#include "form/klassen/zmvberklasse174210.h"

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "trq/tmandant.h"
#include "vakit/strmfmt.h"

namespace {

// The payroll data of the view's document (a counted reference), or null.
TRef<ZMVData> Lohndaten(ZMVDocument* doc) {
  ZMVData* daten = nullptr;
  if (!doc || doc->GetZMVData(daten) != 0) return TRef<ZMVData>();
  return TRef<ZMVData>(daten);
}

// 0 stands for no form or no employee; both fills test for it.
unsigned long ANKeyVon(TZMVFormular* f) {
  unsigned long key = 0;
  if (f) (void)f->GetANKey(key, 0);
  return key;
}

}  // namespace

// --- End of the benefit ------------------------------------------------------------

ZMVBerKlasse174210::ZMVBerKlasse174210(ZMVFormular* view) : ZMVFormularBerechnung(view) {}

ZMVBerKlasse174210::~ZMVBerKlasse174210() = default;

int ZMVBerKlasse174210::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  TZMVFormular* f = m_pDocument ? m_pDocument->GetFormular() : nullptr;
  if (nEvent == 1) FuelleAnforderung();
  if (nEvent == 3 && f) SperreAbsenderangaben(m_pView);
  // The begin lives from a refresh to the next save or print.
  if (nEvent == 4 || nEvent == 6) m_Beginn = PtDate::Null();
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

void ZMVBerKlasse174210::FuelleAnforderung() {
  TZMVFormular* f = m_pDocument ? m_pDocument->GetFormular() : nullptr;
  const TRef<ZMVData> daten = Lohndaten(m_pDocument);
  const unsigned long key = ANKeyVon(f);
  if (!m_pView || !f || !daten || key == 0) return;
  PtString beginn;
  (void)f->GetFehlzeitBeginn(beginn);
  // Cleared first, so that a text that does not convert cannot leave the begin of an earlier
  // refresh.
  m_Beginn = PtDate::Null();
  (void)ConvertStringToDate(beginn, m_Beginn, '.');
  m_pView->SetFeldWert(1309, TVariant(DatumAlsText(m_Beginn)), false);
  AktualisiereAbhaengigeFelder(1309);
  FuelleArbeitnehmerblock(m_pView, daten.Get(), key, PtDate::Null(), PtDate::Null());
  if (TMandant* mandant = m_pDocument->GetMandantObjekt())
    SchreibeAnsprechpartner(m_pView, daten.Get(), mandant->GetMandantNr());
}

// --- Release from work -----------------------------------------------------------------

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse141610::GetExklusivPaare() { return exklusiv::kPaare141610; }

int ZMVBerKlasse141610::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  if (nEvent == 1) FuelleFreistellung();
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

void ZMVBerKlasse141610::FuelleFreistellung() {
  TZMVFormular* f = m_pDocument ? m_pDocument->GetFormular() : nullptr;
  if (!f || !m_pView) return;
  const TRef<ZMVData> daten = Lohndaten(m_pDocument);
  const unsigned long key = ANKeyVon(f);
  // Without payroll data or an employee only 1384 and 1385 are emptied; the boxes keep their
  // state.
  if (!daten || key == 0) {
    m_pView->SetFeldWert(1384, TVariant(""), false);
    m_pView->SetFeldWert(1385, TVariant(""), false);
    return;
  }
  unsigned long nr = 0;
  (void)f->GetAN(0, nr);
  TVariant lfd;
  // A running number the payroll does not answer is 0: the first employment.
  (void)daten->GetWert(ZMVData::eARBEITNEHMER, nr, PtString(), PtDate::Null(), PtDate::Null(), lfd, -5);
  // Payroll values are read under this key, built from employee number and running number; the
  // form's own key served only for the test above.
  const unsigned long k = TZMVFormularSet::GetKey(nr, static_cast<unsigned short>(lfd.AsLong()));
  // The exclusion and its reasons follow the payroll, so they are locked and cleared before being
  // set again; an old reason cannot stay beside a new one.
  for (int id : {1514, 1400, 1401, 1402}) {
    m_pView->EnableFeld(id, false);
    (void)m_pView->SetCheck(static_cast<UINT>(id), 0);
  }
  m_pView->EnableFeld(1403, true);
  (void)m_pView->SetCheck(1403, 0);
  auto lies = [&](const char* name) {
    return WertOderLeer(daten.Get(), ZMVData::eARBEITNEHMER, k, name, PtDate::Null(), PtDate::Null());
  };
  // Above 0 means excluded, 0 leads to the day limit, and a negative value sets nothing further.
  const long ausschluss = lies("AusschlussFreistellung").AsLong();
  if (ausschluss > 0) {
    (void)m_pView->SetCheck(1514, 1);
    // Excluded and limited never stand together.
    (void)m_pView->SetCheck(1515, 0);
    // Reasons 1 to 3 map to 1400 to 1402, so 2 ticks 1401. A higher value ticks 1514 without a
    // reason.
    if (ausschluss >= 1 && ausschluss <= 3) (void)m_pView->SetCheck(static_cast<UINT>(1399 + ausschluss), 1);
  } else if (ausschluss == 0) {
    const double tage = lies("TageFreistellung").AsDouble();
    m_pView->SetFeldWert(1403, TVariant(BetragAlsText(tage)), false);
    // 0 days are written to 1403 but do not tick 1515.
    if (IstGroesser(tage, 0)) (void)m_pView->SetCheck(1515, 1);
  }
}
