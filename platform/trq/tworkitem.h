#pragma once
// Work items: named entry points that a module offers the host's work lists
// and navigation (a text, a command address, a description and a kind), kept
// per module in a work-item dictionary. The host asks a module's dictionary
// through interface id 70 of the module's project number. A dictionary also
// answers the module's rights questions (HasRight).
#include <vector>

#include "objdb/ptstring.h"
#include "trq/tobject.h"

class TMandant;

struct TWorkItem {
  // The kind of a work item: one that opens a view or dialog, or one that
  // starts a run.
  enum Typ { Ansicht = 0, Start = 4 };

  unsigned long m_nProjekt = 0;
  unsigned long m_nId = 0;
  PtString m_sName;
  PtString m_sAdresse;  // command address, "$(MANDANT)" stands for the client
  PtString m_sBeschreibung;
  int m_nTyp = Ansicht;
};

class TWorkItemDictionaryItem : public TObject {
 public:
  static constexpr int kInterfaceId = 70;

  TWorkItemDictionaryItem() = default;

  unsigned long GetProjektNr() const { return m_nProjekt; }
  void SetProjektNr(unsigned long projekt) { m_nProjekt = projekt; }

  // Interface id 70 answers the dictionary itself with one added reference.
  int GetInterface(const TInterface& request, TObject*& out) override;
  int GetInterfaceId() override { return kInterfaceId; }

  // Virtual operations after TObject's, in the framework's order. The items
  // are loaded (LoadItems) on the first question about them.
 protected:
  virtual int LoadItems() { return 0; }

 public:
  // Whether an item with the id is there.
  virtual int HasItem(unsigned long id);
  // 0 and the item, -1 when there is none.
  virtual int GetItem(const PtString& name, TWorkItem& item);
  virtual int GetItem(unsigned long id, TWorkItem& item);
  virtual int GetItemAt(int position, TWorkItem& item);
  // Whether the current user holds a right of the module (a right number and
  // the bits asked); the base knows no rights and answers 0.
  virtual int HasRight(int projekt, int recht, unsigned long maske);
  virtual int GetSpecialFunction(unsigned long /*id*/) { return 0; }
  // The item's address for a client: "$(MANDANT)" becomes its number.
  virtual int ExpandWorkItem(TWorkItem& item, TMandant* mandant);
  virtual int GetWorkItemStatus(unsigned long /*id*/) { return 0; }
  virtual int TransformWorkItem(TWorkItem& /*item*/) { return 0; }

  int GetCount();

 protected:
  int AddItem(unsigned long projekt, unsigned long id, const PtString& name, const PtString& adresse,
              const PtString& beschreibung, int typ);

 private:
  void EnsureLoaded();

  unsigned long m_nProjekt = 0;
  bool m_bLoaded = false;
  std::vector<TWorkItem> m_items;
};
