/*
 * Keeps a module's work items in a list that is filled on the first query and searched from the
 * front by name or id. Lookups hand out copies, so expanding an item's address leaves the list
 * unchanged.
 */
#include "trq/tworkitem.h"

#include "trq/tmandant.h"

int TWorkItemDictionaryItem::GetInterface(const TInterface& request, TObject*& out) {
  if (request.m_nInterfaceId != kInterfaceId) return TObject::GetInterface(request, out);
  Remember();
  out = this;
  return 0;
}

void TWorkItemDictionaryItem::EnsureLoaded() {
  if (m_bLoaded) return;
  // Set before loading, so that a LoadItems which itself queries the dictionary does not recurse;
  // loading runs once, whatever it answers.
  m_bLoaded = true;
  LoadItems();
}

int TWorkItemDictionaryItem::AddItem(unsigned long projekt, unsigned long id, const PtString& name,
                                     const PtString& adresse, const PtString& beschreibung, int typ) {
  // Duplicates are not refused: a lookup by name or id finds the one added first.
  m_items.push_back(TWorkItem{projekt, id, name, adresse, beschreibung, typ});
  return 0;
}

int TWorkItemDictionaryItem::GetCount() {
  EnsureLoaded();
  return static_cast<int>(m_items.size());
}

int TWorkItemDictionaryItem::HasItem(unsigned long id) {
  TWorkItem item;
  // Goes through the virtual GetItem, so a derived class that overrides it changes this answer
  // too.
  return GetItem(id, item) == 0 ? 1 : 0;
}

int TWorkItemDictionaryItem::GetItem(const PtString& name, TWorkItem& item) {
  EnsureLoaded();
  for (const TWorkItem& i : m_items)
    if (i.m_sName == name) {
      item = i;
      return 0;
    }
  return -1;
}

int TWorkItemDictionaryItem::GetItem(unsigned long id, TWorkItem& item) {
  EnsureLoaded();
  for (const TWorkItem& i : m_items)
    if (i.m_nId == id) {
      item = i;
      return 0;
    }
  return -1;
}

int TWorkItemDictionaryItem::GetItemAt(int position, TWorkItem& item) {
  EnsureLoaded();
  // Positions run from 0 to the count less one; otherwise item stays untouched.
  if (position < 0 || position >= static_cast<int>(m_items.size())) return -1;
  item = m_items[static_cast<size_t>(position)];
  return 0;
}

int TWorkItemDictionaryItem::HasRight(int, int, unsigned long) { return 0; }

int TWorkItemDictionaryItem::ExpandWorkItem(TWorkItem& item, TMandant* mandant) {
  if (!mandant) return -1;
  item.m_sAdresse.ReplaceAll("$(MANDANT)", PtString(mandant->GetMandantNr()));
  return 0;
}
