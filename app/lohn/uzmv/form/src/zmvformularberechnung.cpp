#include "form/src/zmvformularberechnung.h"

#include <iterator>
#include <new>

#include "form/src/fielddefinition.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"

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

// The catalogue's keys in the order of comparison. The classes of the keys
// come with their forms; until then a key makes no object.
constexpr BerechnungsSchluessel kSchluessel[] = {
    {"testklasse", nullptr},
    {"2103", nullptr},   {"2105", nullptr},
    {"1103", nullptr},   {"1105", nullptr},   {"110510", nullptr}, {"1203", nullptr}, {"120310", nullptr},
    {"1303", nullptr},   {"130310", nullptr},
    {"1503", nullptr},   {"1806", nullptr},   {"1906", nullptr},   {"2303", nullptr}, {"2304", nullptr},
    {"2305", nullptr},   {"2403", nullptr},   {"2805", nullptr},   {"2905", nullptr}, {"3303", nullptr},
    {"3403", nullptr},   {"3603", nullptr},   {"3703", nullptr},   {"3803", nullptr}, {"3904", nullptr},
    {"4104", nullptr},   {"4303", nullptr},   {"4404", nullptr},
    {"4406", nullptr},
    {"6105", nullptr},   {"6205", nullptr},   {"31004", nullptr},  {"31104", nullptr}, {"31204", nullptr},
    {"31508", nullptr},  {"40009", nullptr},  {"21309", nullptr},  {"31409", nullptr}, {"2509", nullptr},
    {"2609", nullptr},   {"212114", nullptr}, {"232314", nullptr}, {"222214", nullptr}, {"174110", nullptr},
    {"ST01", nullptr},   {"ST02", nullptr},   {"ST03", nullptr},   {"ST04", nullptr}, {"ST502", nullptr},
    {"ST526", nullptr},  {"ST528", nullptr},
    {"21051", nullptr},  {"174210", nullptr}, {"141610", nullptr},
};

}  // namespace

const BerechnungsSchluessel* BerechnungsSchluesselTabelle(int& n) {
  n = static_cast<int>(std::size(kSchluessel));
  return kSchluessel;
}

const BerechnungsSchluessel* FindeBerechnungsSchluessel(const PtString& key) {
  if (key.IsEmpty()) return nullptr;
  PtString gross = key;
  gross.ToUpper();
  for (const BerechnungsSchluessel& s : kSchluessel) {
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
