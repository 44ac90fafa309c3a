#include "form/src/zmvformularberechnung.h"

#include <iterator>
#include <new>

#include "form/felddefinition/fielddefinition.h"
#include "form/klassen/zmvberklasse110510.h"
#include "form/klassen/zmvberklasse120310.h"
#include "form/klassen/zmvberklasse1303.h"
#include "form/klassen/zmvberklasse174110.h"
#include "form/klassen/zmvberklasse174210.h"
#include "form/klassen/zmvberklasse2103.h"
#include "form/klassen/zmvberklasse2105.h"
#include "form/klassen/zmvberklasse212114.h"
#include "form/klassen/zmvberklasse2305.h"
#include "form/klassen/zmvberklasse222214.h"
#include "form/klassen/zmvberklasse232314.h"
#include "form/klassen/zmvberklassen.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "statistics/zmvberklasse4406.h"
#include "tax/zmvberklassest01_04.h"
#include "tax/zmvberklassest502_526.h"
#include "tax/zmvberklassest528.h"

ZMVFormularBerechnung::ZMVFormularBerechnung(ZMVFormular* view)
    : m_pView(view), m_pDocument(view ? view->GetZMVDocument() : nullptr) {}

int ZMVFormularBerechnung::OnEvent(int nEvent, int nArg) {
  (void)nEvent;
  (void)nArg;
  return 0;
}

int ZMVFormularBerechnung::BerechneFeld(int nFlag, int nItemId) {
  (void)nFlag;
  (void)nItemId;
  return 0;
}

bool ZMVFormularBerechnung::IsSonderfall(int a, int b) {
  (void)a;
  (void)b;
  return false;
}

const ZMVFormularBerechnung::ExklusivPaar* ZMVFormularBerechnung::GetExklusivPaare() {
  static constexpr ExklusivPaar kLeer[] = {{0, 0}};
  return kLeer;
}

int ZMVFormularBerechnung::OnItemEvent(int nKind, int nItemId) {
  if (nItemId == 0 || !m_pView) return 0;
  if (nKind != 0 && nKind != 1) return 0;
  AktualisiereAbhaengigeFelder(nItemId);
  if (nKind == 0) return 0;
  m_pView->BerechneDollarAbhaengige(nItemId);
  if (m_pView->GetCheck(static_cast<UINT>(nItemId)) == 0) return 0;
  // Every pair that names the item unticks its partner; an item may stand
  // in several pairs.
  for (const ExklusivPaar* p = GetExklusivPaare(); p && (p->a != 0 || p->b != 0); ++p) {
    int partner = 0;
    if (p->b == nItemId)
      partner = p->a;
    else if (p->a == nItemId)
      partner = p->b;
    if (partner == 0) continue;
    m_pView->SetCheck(static_cast<UINT>(partner), 0);
    AktualisiereAbhaengigeFelder(partner);
  }
  return 0;
}

void ZMVFormularBerechnung::SetFeldBerechnet(int nItemId) {
  if (nItemId == 0 || !m_pDocument) return;
  if (FieldDefinition* def = m_pDocument->FindFieldDefinition(nItemId)) (void)def->SetTyp(5, -1);
}

void ZMVFormularBerechnung::AktualisiereAbhaengigeFelder(int nItemId) {
  if (!m_pView || !m_pDocument) return;
  TVariant wert;
  if (m_pView->LeseFeldWert(nItemId, wert) != 0) return;
  int pos = -1;
  while (FieldDefinition* def = m_pDocument->NextDefinitionMitBedingung(nItemId, pos)) {
    const int id = def->GetFeldId();
    CNItemBase* item = m_pView->FindItem(static_cast<UINT>(id));
    if (!item) continue;
    if (def->PruefeFeldBedingung(wert)) {
      m_pView->EnableFeld(id, true);
      if (item->m_art != ItemArt::Check && item->m_art != ItemArt::Radio && item->m_art != ItemArt::Static &&
          !def->IsManuellGeaendert()) {
        PtString ergebnis;
        if (m_pDocument->GetFeldWert(item, ergebnis) == 0 && item->m_strDefinition.Find("Ergebnisfeld") < 0)
          m_pView->SetFeldText(id, ergebnis);
      }
    } else {
      if (item->m_art == ItemArt::Check)
        m_pView->SetCheck(static_cast<UINT>(id), 0);
      else
        m_pView->SetFeldText(id, PtString());
      m_pView->EnableFeld(id, false);
      AktualisiereAbhaengigeFelder(id);
    }
  }
}

// --- Factory -------------------------------------------------------------------

namespace {

template <class Klasse>
ZMVFormularBerechnung* Erzeuge(ZMVFormular* view) {
  return new Klasse(view);
}

// The catalogue's keys in the order of comparison. A key whose class is
// not built yet makes no object.
constexpr BerechnungsSchluessel kBerechnungsSchluessel[] = {
    {"testklasse", &Erzeuge<Testklasse>}, {"2103", &Erzeuge<ZMVBerKlasse2103>}, {"2105", &Erzeuge<ZMVBerKlasse2105>}, {"1103", &Erzeuge<ZMVBerKlasse1103>},
    {"1105", &Erzeuge<ZMVBerKlasse1105>}, {"110510", &Erzeuge<ZMVBerKlasse110510>},
    {"1203", &Erzeuge<ZMVBerKlasse1203>}, {"120310", &Erzeuge<ZMVBerKlasse120310>}, {"1303", &Erzeuge<ZMVBerKlasse1303>},
    {"130310", &Erzeuge<ZMVBerKlasse130310>},
    {"1503", &Erzeuge<ZMVBerKlasse1503>}, {"1806", &Erzeuge<ZMVBerKlasse1806>}, {"1906", &Erzeuge<ZMVBerKlasse1906>},
    {"2303", &Erzeuge<ZMVBerKlasse2303>}, {"2304", &Erzeuge<ZMVBerKlasse2304>}, {"2305", &Erzeuge<ZMVBerKlasse2305>},
    {"2403", &Erzeuge<ZMVBerKlasse2403>}, {"2805", &Erzeuge<ZMVBerKlasse2805>}, {"2905", &Erzeuge<ZMVBerKlasse2905>},
    {"3303", &Erzeuge<ZMVBerKlasse3303>}, {"3403", &Erzeuge<ZMVBerKlasse3403>}, {"3603", &Erzeuge<ZMVBerKlasse3603>},
    {"3703", &Erzeuge<ZMVBerKlasse3703>}, {"3803", &Erzeuge<ZMVBerKlasse3803>}, {"3904", &Erzeuge<ZMVBerKlasse3904>},
    {"4104", &Erzeuge<ZMVBerKlasse4104>}, {"4303", &Erzeuge<ZMVBerKlasse4303>}, {"4404", &Erzeuge<ZMVBerKlasse4404>},
    {"4406", &Erzeuge<ZMVBerKlasse4406>}, {"6105", &Erzeuge<ZMVBerKlasse6105>}, {"6205", &Erzeuge<ZMVBerKlasse6205>},
    {"31004", &Erzeuge<ZMVBerKlasse31004>}, {"31104", &Erzeuge<ZMVBerKlasse31104>},
    {"31204", &Erzeuge<ZMVBerKlasse31204>}, {"31508", &Erzeuge<ZMVBerKlasse31508>},
    {"40009", &Erzeuge<ZMVBerKlasse40009>}, {"21309", &Erzeuge<ZMVBerKlasse21309>},
    {"31409", &Erzeuge<ZMVBerKlasse31409>}, {"2509", &Erzeuge<ZMVBerKlasse2509>},
    {"2609", &Erzeuge<ZMVBerKlasse2609>}, {"212114", &Erzeuge<ZMVBerKlasse212114>}, {"232314", &Erzeuge<ZMVBerKlasse232314>}, {"222214", &Erzeuge<ZMVBerKlasse222214>},
    {"174110", &Erzeuge<ZMVBerKlasse174110>}, {"ST01", &Erzeuge<ZMVBerKlasseST01>}, {"ST02", &Erzeuge<ZMVBerKlasseST02>}, {"ST03", &Erzeuge<ZMVBerKlasseST03>},
    {"ST04", &Erzeuge<ZMVBerKlasseST04>},
    {"ST502", &Erzeuge<ZMVBerKlasseST502>}, {"ST526", &Erzeuge<ZMVBerKlasseST526>}, {"ST528", &Erzeuge<ZMVBerKlasseST528>}, {"21051", &Erzeuge<ZMVBerKlasse21051>}, {"174210", &Erzeuge<ZMVBerKlasse174210>},
    {"141610", &Erzeuge<ZMVBerKlasse141610>},
};

}  // namespace

const BerechnungsSchluessel* BerechnungsSchluesselTabelle(int& n) {
  n = static_cast<int>(std::size(kBerechnungsSchluessel));
  return kBerechnungsSchluessel;
}

const BerechnungsSchluessel* FindeBerechnungsSchluessel(const PtString& key) {
  if (key.IsEmpty()) return nullptr;
  PtString gross = key;
  gross.ToUpper();
  for (const BerechnungsSchluessel& s : kBerechnungsSchluessel) {
    PtString k(s.key);
    k.ToUpper();
    if (k == gross) return &s;
  }
  return nullptr;
}

void CreateBerechnung(ZMVFormular* view, const PtString& key) {
  if (!view || view->GetBerechnung() || key.IsEmpty()) return;
  const BerechnungsSchluessel* s = FindeBerechnungsSchluessel(key);
  if (!s || !s->erzeuge) return;
  view->SetBerechnung(std::unique_ptr<ZMVFormularBerechnung>(s->erzeuge(view)));
}
