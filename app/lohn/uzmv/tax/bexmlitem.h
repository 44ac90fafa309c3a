#pragma once
// The builder of an ELSTER document: one builder object stands for one
// element and reads the numbered values of a stored form. An element reaches
// its parent only when something was written into it (a text, an attribute,
// a child with content), as the builder closes; so an element whose sources
// are all empty never appears. Child builders close before their parent.
#include <memory>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class RQXMLItem;
class TZMVFormular;

// The item ids a structured adder reads, in its column order (id 0: the
// column has no source), and the name of the element it makes (none or
// "NULL" where the adder writes into the element it is given).
struct BEXmlFeldMap {
  const char* name = nullptr;
  const int* ids = nullptr;
  int anzahl = 0;
  // Column n (from 0); 0 past the end of the table.
  int Id(int spalte) const { return ids && spalte >= 0 && spalte < anzahl ? ids[spalte] : 0; }
  PtString Name() const { return PtString(name ? name : ""); }
};

class BEXmlItem {
 public:
  // A child element of the parent's, reading the parent's stored form.
  BEXmlItem(BEXmlItem& parent, const PtString& name);
  // The root: the tree's root item, renamed; it stays the tree's.
  BEXmlItem(RQXMLItem* root, const PtString& name, TZMVFormular* formular);
  virtual ~BEXmlItem();
  BEXmlItem(const BEXmlItem&) = delete;
  BEXmlItem& operator=(const BEXmlItem&) = delete;

  bool IsValid() const { return m_pItem != nullptr; }
  // Drops the element: it is never appended.
  void Discard();
  bool HasContent() const { return m_bContent; }
  RQXMLItem* GetItem() const { return m_pItem; }
  // An attribute (both texts non-empty).
  void SetParam(const PtString& name, const PtString& value);
  // The first item read whose value holds a character XML 1.0 cannot carry
  // (a control character other than tab and line end); 0 for none. Kept for
  // the whole document, so the writer can name the item when the tree
  // refuses to be written.
  int GetSteuerzeichenId() const { return *m_pSteuerzeichenId; }

  // --- Reading the stored form ----------------------------------------------------
  // The stored text of the item; true when it could be read (an empty value
  // too). The explicit-zero text of an amount reads "0" and sets
  // explizitNull. With alnum, every character but letters and digits is
  // dropped, except that with dezimal as well a "," becomes ".".
  bool ReadValue(int id, PtString& wert, bool alnum = false, bool dezimal = false, bool* explizitNull = nullptr);
  static bool HasNonBlank(const PtString& text);
  // The value as a date when it is non-blank and reads as one, else the
  // null date.
  PtDate ReadDate(int id);
  // The value read with both flags and converted as a number in the "C"
  // notation.
  bool ReadNumber(int id, double& wert, bool& explizitNull);
  // Drops every character but letters and digits; whether any was dropped.
  static bool KeepAlnum(PtString& text);

  // --- Adders -----------------------------------------------------------------------
  void AddText(const PtString& name, int maximum, const PtString& wert, int minimum = 0, bool nullBehalten = false);
  void AddLiteral(const PtString& name, const PtString& wert, int maximum, int minimum = 0);
  void AddString(const PtString& name, const PtString& wert, int maximum, int minimum = 0);
  void AddFromId(const PtString& name, int id, int maximum, int minimum = 0);
  void AddYesNo(const PtString& name, int idJa, int idNein);
  void AddMerker(const PtString& name, int id, bool nurWahr);
  void AddDate(const PtString& name, int id);
  void AddAmount(const PtString& name, int id, int nachkomma, int maximum, int minimum = 0);
  void AddStNr(const PtString& name, int idSteuernummer, int maximum, int idFinanzamt);
  void AddStrAdr(const BEXmlFeldMap& map);
  void AddPostfAdr(const BEXmlFeldMap& map);
  void AddAdrkette(const BEXmlFeldMap& strasse, const BEXmlFeldMap* postfach = nullptr);
  void AddKomm(const BEXmlFeldMap& map);
  void AddPerson(const BEXmlFeldMap& map, bool firma, bool kurz);
  void AddPersonAdrkette(const BEXmlFeldMap& person, const BEXmlFeldMap& strasse, const BEXmlFeldMap* postfach,
                         bool firma, bool kurz);
  void AddSteuerIDs(const BEXmlFeldMap& map);
  void AddPersonenstand(const BEXmlFeldMap& map);
  // Kind 0 the general account ("9990"), 1 the personal ("9010"), 2 the
  // business account ("9020").
  void AddBankKonto(const BEXmlFeldMap& map, int art);

 private:
  void Inhalt() { m_bContent = true; }

  RQXMLItem* m_pItem = nullptr;
  std::unique_ptr<RQXMLItem> m_pEigen;  // a child's element until appended
  BEXmlItem* m_pParent = nullptr;
  TZMVFormular* m_pFormular = nullptr;
  bool m_bContent = false;
  std::shared_ptr<int> m_pSteuerzeichenId;
};
