#pragma once
// The framework's XML tree: items with a name, a text, attributes and
// ordered children. Files are read with the one hardened Xerces-C parser
// (trq/rqxmlparser.h) and written by Xerces-C; texts inside the tree are
// Windows-1252 PtStrings like every text of the system.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objdb/ptblob.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class RQXMLItem {
 public:
  RQXMLItem() = default;
  explicit RQXMLItem(const PtString& name, const PtString& text = PtString()) : m_sName(name), m_sText(text) {}
  RQXMLItem(const RQXMLItem&) = delete;
  RQXMLItem& operator=(const RQXMLItem&) = delete;

  const PtString& GetName() const { return m_sName; }
  void SetName(const PtString& name) { m_sName = name; }
  const PtString& GetText() const { return m_sText; }
  void SetText(const PtString& text) { m_sText = text; }

  // Attributes in the order they were first set; setting one again replaces
  // its value.
  void SetParam(const PtString& name, const PtString& value);
  // The attribute's value; the empty text when absent (HasParam tells).
  PtString GetParam(const PtString& name) const;
  bool HasParam(const PtString& name) const;
  const std::vector<std::pair<PtString, PtString>>& GetParams() const { return m_params; }

  // Appends a child and takes it over; answers it.
  RQXMLItem* AddItem(RQXMLItem* child);
  RQXMLItem* AddItem(std::unique_ptr<RQXMLItem> child);
  // Makes and appends a child with a name and text.
  RQXMLItem* AddItem(const PtString& name, const PtString& text = PtString());
  int GetCount() const { return static_cast<int>(m_children.size()); }
  RQXMLItem* GetItem(int pos) const;
  // The first child with the name, or null.
  RQXMLItem* SearchSubItem(const PtString& name) const;
  // The first item below (depth first) with the name, or null.
  RQXMLItem* QuerySubItem(const PtString& name) const;
  void RemoveAll() { m_children.clear(); }
  // A deep copy: name, text, attributes and all children.
  std::unique_ptr<RQXMLItem> Duplicate() const;

 private:
  PtString m_sName, m_sText;
  std::vector<std::pair<PtString, PtString>> m_params;
  std::vector<std::unique_ptr<RQXMLItem>> m_children;
};

// A document: prolog and root item. Reference-counted.
class RQXMLTree : public TObject {
 public:
  RQXMLTree();
  // The prolog: version, encoding and the standalone flag.
  void SetProlog(const PtString& version, const PtString& encoding, int flag);
  RQXMLItem* GetRoot() const { return m_pRoot.get(); }
  RQXMLItem* SetRoot(std::unique_ptr<RQXMLItem> root);
  RQXMLItem* CreateRoot(const PtString& name);

  // Reads a document; 0 when it could be parsed. The one bounded reader
  // (rqxml::SichererParser) refuses a document nested deeper than 256
  // elements or larger than 8 MB; GetError says why ("das Dokument ist zu
  // tief verschachtelt (mehr als 256 Ebenen)").
  int ReadFile(const std::string& path);
  int ReadBlob(const PtBlob& blob);
  int ReadString(const std::string& utf8);
  // Writes the document in the prolog's encoding; with pretty print the
  // items are indented. 0 when written. A tree XML cannot hold (a name that
  // is no XML name, a control character in a text or value) or that the
  // serializer refuses writes nothing and answers -1, GetError naming the
  // element. The file is replaced whole or not at all.
  [[nodiscard]] int WriteToString(std::string& text, bool prettyPrint = true) const;
  [[nodiscard]] int WriteToBlob(PtBlob& blob, bool prettyPrint = true) const;
  [[nodiscard]] int WriteFileAs(const std::string& path, bool prettyPrint = true) const;
  // The last error: a parse error as "Zeile L, Spalte C: text", or why a
  // write was refused; empty when none.
  const std::string& GetError() const { return m_sError; }

 private:
  std::unique_ptr<RQXMLItem> m_pRoot;
  PtString m_sVersion = "1.0";
  PtString m_sEncoding = "UTF-8";
  int m_nStandalone = 0;
  mutable std::string m_sError;
};

// Reading interface: loads a file and hands out its root item.
class RQXMLInterface {
 public:
  virtual ~RQXMLInterface();
  // Loads the file; 0 when it could be read. A missing or malformed file
  // leaves no root.
  int Load(const std::string& path);
  RQXMLItem* GetRoot() const { return m_pTree ? m_pTree->GetRoot() : nullptr; }
  RQXMLTree* GetTree() const { return m_pTree; }
  void SetTree(RQXMLTree* tree);  // takes over a reference

 protected:
  RQXMLTree* m_pTree = nullptr;
};
