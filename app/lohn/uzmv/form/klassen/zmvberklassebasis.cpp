#include "form/klassen/zmvberklassebasis.h"

#include "bbase/zmvdata.h"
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

int ZMVBerKlasseBasis::Gruppe() const { return static_cast<int>(FormularId() / 100); }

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
  return data->GetWert(quelle, key, PtString(name), von, bis, wert, index) == 0;
}

bool ZMVBerKlasseBasis::LiesMandant(ZMVData* data, const char* name, const PtDate& von, const PtDate& bis,
                                    TVariant& wert) const {
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  return mandant && Lies(data, ZMVData::eMANDANT, mandant->GetMandantNr(), name, von, bis, wert);
}

unsigned long ZMVBerKlasseBasis::LfdANKey(ZMVData* data, unsigned long key, const PtDate& von, const PtDate& bis) {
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
  if (IstAngehakt(1354)) {
    // Agreed and settled pay compared as amounts: "2.000,00" is "2000,00".
    auto weicht = [&](int vereinbart, int abgerechnet) {
      const PtString text = Text(vereinbart);
      return !text.IsEmpty() && !IstGleich(BetragAusText(text), BetragAusText(Text(abgerechnet)));
    };
    return weicht(1355, 1351) || weicht(1356, 1352);
  }
  return !IstAngehakt(1712) && IstAngehakt(1713);
}

bool ZMVBerKlasseBasis::SummiereEinmalzahlungenDerFehlzeit(ZMVData* data, Einmalzahlungen& summe) const {
  TZMVFormular* f = Formular();
  if (!m_pView || !f || !data || ANKey() == 0) return false;
  PtString beginnText;
  (void)f->GetFehlzeitBeginn(beginnText);
  const PtDate beginn = DatumAusFeldText(beginnText);
  if (!beginn.IsDate()) return false;
  unsigned long nr = 0;
  (void)f->GetAN(0, nr);
  summe = SummiereEinmalzahlungen(data, nr, beginn);
  return true;
}
