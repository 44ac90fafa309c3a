/*
 * Gives calculation classes guarded access to the stored form, the mask and the payroll, and
 * builds on it the filling of pay months 2 and 3 and of the one-off payments. Without view,
 * document or form the small accessors answer an empty value, 0 or false, so the larger steps can
 * chain them and test the outcome. The stored form supplies employee, period and absence; the
 * payroll answers for them, and the results go into the mask's items by number. An employee key of
 * 0 means no employee and ends a step before the payroll is read.
 */
#include "form/klassen/zmvberklassebasis.h"

#include "bbase/zmvdata.h"
#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvfiktiveabrechnung.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "vakit/strmfmt.h"

PtDate DatumAusFeldText(const PtString& text) {
  PtDate d = PtDate::Null();
  (void)ConvertStringToDate(text, d, '.');
  return d;
}

TZMVFormular* ZMVBerKlasseBasis::Formular() const { return m_pDocument ? m_pDocument->GetFormular() : nullptr; }

unsigned long ZMVBerKlasseBasis::FormularId() const {
  TZMVFormular* f = Formular();
  return f ? static_cast<unsigned long>(f->GetFormularID()) : 0;
}

// Integer division drops the last two digits: form id 31104 gives group 311.
int ZMVBerKlasseBasis::Gruppe() const { return static_cast<int>(FormularId() / 100); }

// The result of GetANKey is dropped; key starts at 0, and callers take 0 as the sign that there is
// no employee.
unsigned long ZMVBerKlasseBasis::ANKey() const {
  unsigned long key = 0;
  if (TZMVFormular* f = Formular()) (void)f->GetANKey(key, 0);
  return key;
}

bool ZMVBerKlasseBasis::IstAngehakt(int id) const {
  return m_pView && m_pView->GetCheck(static_cast<UINT>(id)) == 1;
}

void ZMVBerKlasseBasis::SetHaken(int id, bool haken) {
  if (m_pView) (void)m_pView->SetCheck(static_cast<UINT>(id), haken ? 1 : 0);
}

PtString ZMVBerKlasseBasis::Text(int id) const {
  return m_pView ? m_pView->GetItemText(static_cast<UINT>(id)) : PtString();
}

PtString ZMVBerKlasseBasis::Gespeichert(int id) const {
  PtString wert;
  if (TZMVFormular* f = Formular()) (void)f->GetID(static_cast<unsigned>(id), wert);
  return wert;
}

void ZMVBerKlasseBasis::Leere(std::initializer_list<int> ids) {
  if (m_pView)
    for (int id : ids) m_pView->SetFeldText(id, PtString());
}

void ZMVBerKlasseBasis::Enable(std::initializer_list<int> ids, bool enable) {
  if (m_pView)
    for (int id : ids) m_pView->EnableFeld(id, enable);
}

void ZMVBerKlasseBasis::SetzeWert(int id, const TVariant& wert) {
  if (!m_pView) return;
  m_pView->SetFeldWert(id, wert, false);
  // Has to follow the write, so that the dependent items are evaluated with the new value. Leere
  // and the direct SetFeldText calls in this class do not trigger it.
  AktualisiereAbhaengigeFelder(id);
}

TRef<ZMVData> ZMVBerKlasseBasis::HoleDaten() const {
  ZMVData* daten = nullptr;
  if (m_pDocument && m_pDocument->GetZMVData(daten) == 0) return TRef<ZMVData>(daten);
  return TRef<ZMVData>();
}

bool ZMVBerKlasseBasis::Lies(ZMVData* data, int quelle, unsigned long key, const char* name, const PtDate& von,
                             const PtDate& bis, TVariant& wert, int index) {
  if (!data || key == 0) return false;
  // GetWert answers 0 for success; callers of Lies get that as true.
  return data->GetWert(quelle, key, PtString(name), von, bis, wert, index) == 0;
}

bool ZMVBerKlasseBasis::LiesMandant(ZMVData* data, const char* name, const PtDate& von, const PtDate& bis,
                                    TVariant& wert) const {
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  return mandant && Lies(data, ZMVData::eMANDANT, mandant->GetMandantNr(), name, von, bis, wert);
}

TVariant ZMVBerKlasseBasis::MandantWertOderLeer(ZMVData* data, const char* name, const PtDate& von,
                                                const PtDate& bis) const {
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  return mandant ? WertOderLeer(data, ZMVData::eMANDANT, mandant->GetMandantNr(), name, von, bis) : TVariant();
}

unsigned long ZMVBerKlasseBasis::LfdANKey(ZMVData* data, unsigned long key, const PtDate& von, const PtDate& bis) {
  // The low 27 bits of the key are the employee number, so 0x08000005 gives 5. The bits above are
  // replaced below by the running number from the payroll; if that read fails, the caller gets its
  // key back with the old upper bits.
  const unsigned long nr = key & 0x7FFFFFFul;
  TVariant lfd;
  if (!data || key == 0 || data->GetWert(ZMVData::eARBEITNEHMER, nr, PtString(), von, bis, lfd, -5) != 0) return key;
  return TZMVFormularSet::GetKey(nr, static_cast<unsigned short>(lfd.AsLong()));
}

TRef<TZMVFormular> ZMVBerKlasseBasis::SucheANDatenFormular(unsigned long key,
                                                           TZMVFormularSet::eDialogFormId art) const {
  TZMVFormular* f = Formular();
  if (!f || key == 0 || !m_pDocument) return TRef<TZMVFormular>();
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(m_pDocument->GetMandantObjekt());
  if (!projekt || !projekt->GetManager()) return TRef<TZMVFormular>();
  TRef<TZMVFormularSet> set(new TZMVFormularSet(projekt->GetManager()));
  TRef<TZMVFormular> daten;
  // The set is built for this one lookup only. A result other than 0 counts as not found, whatever
  // daten holds by then.
  if (set->GetANDatenFormular(f, key, art, daten.Out(), false) != 0) return TRef<TZMVFormular>();
  return daten;
}

ZMVBerKlasseBasis::Fehlzeit ZMVBerKlasseBasis::LiesFehlzeit() const {
  Fehlzeit z;
  if (TZMVFormular* f = Formular())
    f->GetFehlzeitDaten(z.art, z.beginn, z.weiteres, z.letzterTag, z.ende, z.nummer, z.kennzeichen, z.erster);
  return z;
}

bool ZMVBerKlasseBasis::SindMonate2und3Zuberechnen() const {
  // A tick at 1354 decides alone: 1712 and 1713 are then not looked at. With "2.100,00" in 1355
  // and "2.000,00" in 1351 the months are computed; with 1355 and 1356 both empty they are not.
  if (IstAngehakt(1354)) {
    // Agreed and settled pay compared as amounts: "2.000,00" is "2000,00".
    auto weicht = [&](int vereinbart, int abgerechnet) {
      const PtString text = Text(vereinbart);
      // An empty agreed amount is no difference, even when a settled amount stands beside it.
      return !text.IsEmpty() && !IstGleich(BetragAusText(text), BetragAusText(Text(abgerechnet)));
    };
    return weicht(1355, 1351) || weicht(1356, 1352);
  }
  // If both boxes are ticked, 1712 wins and nothing is computed.
  return !IstAngehakt(1712) && IstAngehakt(1713);
}

// Callers may use m_pView without a test of their own after true, because a missing view already
// answers false here. On false summe is left as it was.
bool ZMVBerKlasseBasis::SummiereEinmalzahlungenDerFehlzeit(ZMVData* data, Einmalzahlungen& summe) const {
  TZMVFormular* f = Formular();
  if (!m_pView || !f || !data || ANKey() == 0) return false;
  PtString beginnText;
  (void)f->GetFehlzeitBeginn(beginnText);
  const PtDate beginn = DatumAusFeldText(beginnText);
  if (!beginn.IsDate()) return false;
  // The sum is taken by the number from GetAN; the key from ANKey above only proves that an
  // employee is there.
  unsigned long nr = 0;
  (void)f->GetAN(0, nr);
  summe = SummiereEinmalzahlungen(data, nr, beginn);
  return true;
}

void ZMVBerKlasseBasis::WaehleMonate2und3() {
  // Decided once, before any item is written, so that the items are open exactly when they were
  // computed.
  const bool berechnen = SindMonate2und3Zuberechnen();
  if (berechnen)
    BerechneFiktivesBruttoMonate();
  else
    LeereMonate2und3();
  EnableMonate2und3(berechnen);
}

void ZMVBerKlasseBasis::SchreibeMonate2und3(ZMVData* data, const KeyFuerMonat& keyFuerMonat2, Brutto bruttoLesung) {
  TZMVFormular* f = Formular();
  if (!m_pView || !f) return;
  // Tested before the first write: a single amount changed by hand keeps both months and the net
  // amounts as they are.
  for (FieldDefinition* def : MonatsbetragDefinitionen(m_pView))
    if (def->IsManuellGeaendert()) return;  // the user's amounts stay
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  (void)f->GetPeriode(von, bis);
  unsigned long key = ANKey();
  if (key == 0 || !data || !bis.IsDate()) return;
  // For a period ending on 31.03.2024 month 2 is February 2024, and month 3, one further back, is
  // January 2024.
  const TMonatJahr m2 = TMonatJahr(bis) - 1;
  // The lambda below captures key by reference, so the key answered for month 2 is also used to
  // read month 3.
  if (keyFuerMonat2) key = keyFuerMonat2(key, m2);
  auto monat = [&](const TMonatJahr& m, int beginnFeld, int endeFeld, int bruttoFeld) {
    const TVariant beginn = WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "AbrMonatVon", m.FirstDay(), m.LastDay());
    const TVariant ende = WertOderLeer(data, ZMVData::eARBEITNEHMER, key, "AbrMonatBis", m.FirstDay(), m.LastDay());
    TVariant brutto;
    m_pView->SetFeldText(beginnFeld, DatumAlsText(beginn.AsDate()));
    m_pView->SetFeldText(endeFeld, DatumAlsText(ende.AsDate()));
    const bool jeder = bruttoLesung == Brutto::kJederMonat;
    // The end date marks a settled month. Without one, kNurAbgerechnet does not read the gross and
    // leaves the amount shown; kJederMonat reads it regardless and empties the item when the
    // payroll has none.
    if ((jeder || ende.AsDate().IsDate()) &&
        Lies(data, ZMVData::eARBEITNEHMER, key, "EEL_FiktivBruttoAbr", m.FirstDay(), m.LastDay(), brutto))
      m_pView->SetFeldText(bruttoFeld, BetragAlsText(brutto.AsDouble()));
    else if (jeder)
      m_pView->SetFeldText(bruttoFeld, PtString());
  };
  monat(m2, 1360, 2000, 1361);
  monat(m2 - 1, 1363, 2001, 1364);
  // Runs last because it is handed the mask, where the gross amounts of both months must already
  // stand.
  ZMVFormularAbrechnung(*m_pView).Rechner().OnNettoentgelteBerechnen(true);
}

void ZMVBerKlasseBasis::SchreibeEinmalzahlungen(ZMVData* data, int uvFeld) {
  Einmalzahlungen summe;
  // Without a sum the items keep their contents; they are not emptied.
  if (!SummiereEinmalzahlungenDerFehlzeit(data, summe)) return;
  m_pView->SetFeldText(1387, BetragAlsText(summe.kv));
  m_pView->SetFeldText(1656, BetragAlsText(summe.rv));
  m_pView->SetFeldText(1660, BetragAlsText(summe.av));
  if (uvFeld != 0) m_pView->SetFeldText(uvFeld, BetragAlsText(summe.bg));
}

void ZMVBerKlasseBasis::PruefeEinmalzahlungsfelder(std::initializer_list<int> ids) {
  if (!m_pView) return;
  // Comes before the test for a stored form, so a refresh empties box and items even without one.
  // Clearing the flag as well keeps the reset from passing for an untick by the user.
  if (m_bAktualisierungLaeuft) {
    Leere(ids);
    SetHaken(1800, false);
    m_bEinmalzahlung1800 = false;
  }
  if (!Formular()) return;
  const bool angehakt = IstAngehakt(1800);
  // Remembers that the box was seen ticked. On a mask opened with the box unticked the flag is
  // still false, so amounts already in the items survive; after a tick and an untick they are
  // emptied.
  if (angehakt) m_bEinmalzahlung1800 = true;
  Enable(ids, angehakt);
  // The user has just unticked it.
  if (!angehakt && m_bEinmalzahlung1800) Leere(ids);
}
