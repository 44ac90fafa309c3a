/*
 * Keeps the items of a form consistent when one of them changes, and builds the calculation object
 * a view works with. An item event first reapplies the conditions that test the item; for kind 1
 * the "$" sums it feeds follow, and if it is ticked, its exclusive partners are unticked. The
 * virtual methods here do nothing of their own apart from the item event, so a derived class
 * overrides just what its form needs. The factory looks the key up in the shell's table and hands
 * the new object to the view.
 */
#include "form/src/zmvformularberechnung.h"

#include <span>

#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformulardienste.h"

// The document is taken from the view once, here. If it is null at this point, conditions and
// computed items stay without effect for this object.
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
  // The end marker alone, so the loop over the pairs stops at once.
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
    // With pairs {10, 11}, {10, 12}, {0, 0}, ticking 10 unticks 11 and 12, while ticking 12
    // unticks only 10.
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
    // Check boxes, radio buttons, static items and manually changed items are only enabled here;
    // their content stays.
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
      // Items conditioned on this one must be tested against its new value: if 20 depends on 10
      // and 30 on 20, a change of 10 reaches 30 through 20.
      AktualisiereAbhaengigeFelder(id);
    }
  }
}

// --- Factory -------------------------------------------------------------------

namespace {

// The table is the shell's: it names the classes of every folder above the
// form window. None before the module starts.
std::span<const BerechnungsSchluessel> BerechnungsTabelle() {
  ZMVFormularDienste* dienste = FormularDienste();
  return dienste ? dienste->Berechnungsklassen() : std::span<const BerechnungsSchluessel>();
}

}  // namespace

const BerechnungsSchluessel* BerechnungsSchluesselTabelle(int& n) {
  const std::span<const BerechnungsSchluessel> tabelle = BerechnungsTabelle();
  n = static_cast<int>(tabelle.size());
  return tabelle.data();
}

const BerechnungsSchluessel* FindeBerechnungsSchluessel(const PtString& key) {
  if (key.IsEmpty()) return nullptr;
  PtString gross = key;
  gross.ToUpper();
  for (const BerechnungsSchluessel& s : BerechnungsTabelle()) {
    PtString k(s.key);
    k.ToUpper();
    // Points into the shell's table, not a copy, so the caller must not delete it.
    if (k == gross) return &s;
  }
  return nullptr;
}

void CreateBerechnung(ZMVFormular* view, const PtString& key) {
  if (!view || view->GetBerechnung() || key.IsEmpty()) return;
  const BerechnungsSchluessel* s = FindeBerechnungsSchluessel(key);
  if (!s || !s->erzeuge) return;
  // The view owns the object from here on.
  view->SetBerechnung(std::unique_ptr<ZMVFormularBerechnung>(s->erzeuge(view)));
}
