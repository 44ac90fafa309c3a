/*
 * Reacts to the events of a side-income form by locking items after loading and by filling them
 * from payroll data. Event 3 sets the locks, while event 1 fills items according to its argument:
 * 1 for contribution groups and place of employment, 2 for the income rows. What is filled and
 * locked depends on ZMVFunc::GetBEAVersion(), with steps at 12015 and 12016, so the locks and the
 * filling have to change together. Handled events go on to ZMVFormularBerechnung afterwards.
 */
#include "form/klassen/zmvberklasse232314.h"

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberklasse212114.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "mfc/afxwin.h"
#include "trq/tmandant.h"
#include "form/src/zmvdocument.h"

ZMVBerKlasse232314::ZMVBerKlasse232314(ZMVFormular* view) : ZMVBerKlasseBEA(view) {}

ZMVBerKlasse232314::~ZMVBerKlasse232314() = default;

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse232314::GetExklusivPaare() { return exklusiv::kPaare232314; }

int ZMVBerKlasse232314::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  // The filling needs a document; the locks of event 3 do not ask for one here.
  if (nEvent == 1 && m_pDocument) {
    if (nArg == 1) {
      FuelleBeitragsgruppen();
      FuelleBeschaeftigungsort();
    } else if (nArg == 2) {
      FuelleEinkommensmonate();
    }
  }
  if (nEvent == 3) NachLaden();
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

int ZMVBerKlasse232314::OnItemEvent(int nKind, int nItemId) {
  if (nKind == 1 && m_pView) {
    static constexpr int kExklusiv[] = {1299, 1300, 1350};
    for (int id : kExklusiv)
      if (id == nItemId && IstAngehakt(id))
        for (int andere : kExklusiv)
          if (andere != id) SetHaken(andere, false);
    // Runs on ticking and unticking alike, because FuelleEinkommensmonateAlt reads the box to
    // choose between 24 and 12 months.
    if (nItemId == 3350) FuelleEinkommensmonate();
  }
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}

int ZMVBerKlasse232314::BerechneFeld(int nFlag, int nItemId) {
  // Serves item 4213 with flag 0 and returns 0 on every path, whether or not a value was written.
  if (nFlag != 0 || nItemId != 4213 || !m_pView) return 0;
  TZMVFormular* formular = Formular();
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (!formular || formular->GetPeriode(von, bis) != 0 || ANKey() == 0) return 0;
  TRef<ZMVData> data = HoleDaten();
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  if (!data || !mandant) return 0;
  // Client values are keyed by the client number.
  TVariant land;
  // A failed read resets the variant, so nothing left in it by the attempt reaches the item.
  if (!Lies(data.Get(), ZMVData::eMANDANT, mandant->GetMandantNr(), "Laenderkennz", bis, bis, land)) land = TVariant();
  m_pView->SetFeldText(4213, land.AsString());
  // The item's own definition runs afterwards.
  return 0;
}

// --- Locks after loading ----------------------------------------------------------------

void ZMVBerKlasse232314::NachLaden() {
  SperreNamensfelder();
  // This range includes 6250, 6253 and 6254, which FuelleBeitragsgruppen writes.
  SperreBereich(6050, 6289);
  SetzeHeimarbeit();
  SperreEinkommensmonate();
  SperreBereich(1105, 1106);
  SperreArbeitgeberfelder();
}

void ZMVBerKlasse232314::SperreNamensfelder() {
  if (!m_pView) return;
  Enable({1105, 1106, 1150, 1151, 1152, 1155, 1156, 1107, 1153, 1154, 1108, 1109, 1110, 1111, 2176, 2999}, false);
}

void ZMVBerKlasse232314::SetzeHeimarbeit() {
  Kontext k;
  if (!Bereit(k)) return;
  // Home workers only hand out and deliver their work.
  const bool heimarbeit = !IstGleich(Wert(k, "ElenaUrlaubEntgelt", k.von, k.bis).AsDouble(), 0);
  // Also locks both items when the amount is zero, so the state follows the current payroll data.
  // If Bereit fails, they keep the state they had.
  Enable({6307, 6308}, heimarbeit);
}

void ZMVBerKlasse232314::SperreEinkommensmonate() {
  if (!m_pView) return;
  if (ZMVFunc::GetBEAVersion() >= 12015) {
    SperreBereich(3351, 3590);
    return;
  }
  for (int r = 0; r < 24; ++r)
    for (int i = 0; i < 11; ++i)
      if (i != 3 && i != 9) m_pView->EnableFeld(3351 + 11 * r + i, false);
}

void ZMVBerKlasse232314::SperreArbeitgeberfelder() {
  if (!m_pView) return;
  Enable({4204, 4211, 4212, 4205, 4213, 4206, 4214, 4207, 4208, 4209, 4210, 4644, 4201, 4203, 4215}, false);
}

// --- Page 1 -------------------------------------------------------------------------------

void ZMVBerKlasse232314::FuelleBeitragsgruppen() {
  Kontext k;
  if (!Bereit(k)) return;
  const unsigned long version = ZMVFunc::GetBEAVersion();
  if (version >= 12016) {
    // The last month of the period only; the person group stays as loaded.
    Leere({6250, 6253, 6254});
    PtString gruppe;
    // The four keys are joined in this fixed order, so 1, 1, 1 and 1 give "1111".
    for (const char* name : {"KVSchl", "RVSchl", "AVSchl", "PVSchl"}) gruppe += Wert(k, name, k.bis, k.bis).AsString();
    m_pView->SetFeldText(6250, gruppe);
    m_pView->SetFeldText(6253, Wert(k, "TaetigkSchlNeu", k.bis, k.bis).AsString());
    m_pView->SetFeldText(6254, Wert(k, "TaetigkSchlNeuBezeichnung", k.bis, k.bis).AsString());
    return;
  }
  // Version 12016 and later has returned above, so mitTaetigkeit is true here for exactly 12015
  // and false for older versions.
  ZMVBerKlasse212114::SammleBeitragsgruppen(
      m_pView, k.data.Get(), k.formular, k.key, k.lfdNr, k.von, k.bis,
      {.alleMonate = true, .abEintritt = false, .mitTaetigkeit = version >= 12015});
}

void ZMVBerKlasse232314::FuelleBeschaeftigungsort() {
  Kontext k;
  if (Bereit(k)) ZMVBerKlasse212114::FuelleBeschaeftigungsort(m_pView, k.data.Get(), k.key, k.von, k.bis);
}
