#include "trq/rqxml.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/XMLChar.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "trq/rqxmlparser.h"
#include "vakit/dateischreiber.h"

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

using rqxml::ToUtf8;
using XStr = rqxml::XText;

// Keeps the parser's first error, since later ones are often only its consequences. Warnings are
// dropped and do not make a document unreadable.
class CollectErrors : public xc::HandlerBase {
 public:
  void error(const xc::SAXParseException& e) override { Keep(e); }
  void fatalError(const xc::SAXParseException& e) override { Keep(e); }
  void warning(const xc::SAXParseException&) override {}
  std::string m_first;

 private:
  void Keep(const xc::SAXParseException& e) {
    if (m_first.empty())
      m_first = "Zeile " + std::to_string(e.getLineNumber()) + ", Spalte " + std::to_string(e.getColumnNumber()) +
                ": " + ToUtf8(e.getMessage());
  }
};

// One level of recursion an element: the reader refuses documents nested
// deeper than rqxml::SichererParser::kHoechsteTiefe.
std::unique_ptr<RQXMLItem> FromDom(const xc::DOMElement* e) {
  // Copies the element with its attributes, then its children in document order. Comments and
  // processing instructions are not taken over.
  auto item = std::make_unique<RQXMLItem>(PtString(ToUtf8(e->getTagName())));
  const xc::DOMNamedNodeMap* attrs = e->getAttributes();
  for (XMLSize_t i = 0; attrs && i < attrs->getLength(); ++i) {
    const xc::DOMNode* a = attrs->item(i);
    item->SetParam(PtString(ToUtf8(a->getNodeName())), PtString(ToUtf8(a->getNodeValue())));
  }
  std::string text;
  for (const xc::DOMNode* c = e->getFirstChild(); c; c = c->getNextSibling()) {
    if (c->getNodeType() == xc::DOMNode::ELEMENT_NODE) {
      item->AddItem(FromDom(static_cast<const xc::DOMElement*>(c)));
    } else if (c->getNodeType() == xc::DOMNode::TEXT_NODE || c->getNodeType() == xc::DOMNode::CDATA_SECTION_NODE) {
      text += ToUtf8(c->getNodeValue());
    }
  }
  // Whitespace around child elements is layout, not text.
  size_t b = text.find_first_not_of(" \t\r\n");
  // Text of nothing but whitespace is dropped even in an element without children.
  if (b == std::string::npos) {
    text.clear();
  } else if (item->GetCount() > 0) {
    // Only an element with children is trimmed; one without keeps its outer blanks, as they may
    // belong to the value. For "\n x \n" b is 2 and the last character found is also at 2, so the
    // length is 1.
    text = text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
  }
  item->SetText(PtString(text));
  return item;
}

// A name or text as a person reads it in a message: a control character
// shows as its code.
std::string Anzeige(const PtString& s) {
  std::string out;
  for (char c : s.Bytes()) {
    // Unsigned, because a char above 0x7F may be negative and would otherwise count as a control
    // character.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", b);
      out += code;
    } else {
      // Converted one character at a time, which works because a PtString holds one byte for each
      // character.
      out += PtString(c).Utf8();
    }
  }
  return out;
}

// The first character XML 1.0 cannot hold (a control character other than
// tab, line feed and carriage return; every other Windows-1252 character
// is one it can), or -1.
int ErstesSteuerzeichen(const PtString& s) {
  for (int i = 0; i < s.Len(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return i;
  }
  return -1;
}

// Decides whether Xerces will take the name for an element or attribute. An empty name must be
// turned away first, as name[0] is read below.
bool IstXMLName(const PtString& name) {
  if (name.IsEmpty() || ErstesSteuerzeichen(name) >= 0) return false;
  // The names of this system are ASCII: those are told without Xerces.
  auto buchstabe = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; };
  // The first character may not be a digit, hyphen or dot; the later ones may. "a-1" passes here,
  // while "1a" falls through to Xerces, which refuses it.
  bool ascii = buchstabe(name[0]);
  for (int i = 1; ascii && i < name.Len(); ++i) {
    const char c = name[i];
    ascii = buchstabe(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
  }
  // Names with other characters, such as umlauts, are left to Xerces, which knows the full XML 1.0
  // rules.
  return ascii || xc::XMLChar1_0::isValidName(XStr(name.Utf8()).x());
}

std::string Steuerzeichen(const PtString& s, int pos) {
  char text[64];
  // Positions are counted from 1 for the reader: a tab-like code 0x01 at index 0 is reported at
  // place 1.
  std::snprintf(text, sizeof text, "das Steuerzeichen 0x%02X an Stelle %d", static_cast<unsigned char>(s[pos]), pos + 1);
  return text;
}

// Whether Xerces can write the item and all below it; else the reason,
// naming the element by its path from the root (kette: the items above).
bool Schreibbar(const RQXMLItem& item, std::vector<const RQXMLItem*>& kette, std::string& fehler) {
  // Built only when a message needs it. With root and list in kette and entry as the item it gives
  // "root/list/entry".
  auto pfad = [&] {
    std::string p;
    for (const RQXMLItem* oben : kette) p += Anzeige(oben->GetName()) + "/";
    return p + Anzeige(item.GetName());
  };
  if (!IstXMLName(item.GetName())) {
    fehler = "Das XML-Element \"" + pfad() + "\" hat keinen gültigen XML-Namen.";
    return false;
  }
  // Names are checked before values, so a message about a value can rely on a proper attribute
  // name.
  for (const auto& [name, wert] : item.GetParams()) {
    if (!IstXMLName(name)) {
      fehler = "Das Attribut \"" + Anzeige(name) + "\" des XML-Elements \"" + pfad() + "\" hat keinen gültigen XML-Namen.";
      return false;
    }
    if (int pos = ErstesSteuerzeichen(wert); pos >= 0) {
      fehler = "Der Wert des Attributs \"" + Anzeige(name) + "\" des XML-Elements \"" + pfad() + "\" enthält " +
               Steuerzeichen(wert, pos) + ", das XML nicht darstellen kann.";
      return false;
    }
  }
  if (int pos = ErstesSteuerzeichen(item.GetText()); pos >= 0) {
    fehler = "Der Text des XML-Elements \"" + pfad() + "\" enthält " + Steuerzeichen(item.GetText(), pos) +
             ", das XML nicht darstellen kann.";
    return false;
  }
  // The item is on the chain only while its children are checked. On a failure it is not taken off
  // again: the message is complete by then and the caller does not use the chain further.
  kette.push_back(&item);
  for (int i = 0; i < item.GetCount(); ++i)
    if (!Schreibbar(*item.GetItem(i), kette, fehler)) return false;
  kette.pop_back();
  return true;
}

// The document owns every node made here, and nothing has to be released on the way. Names must
// have passed Schreibbar, since Xerces throws on an invalid one.
xc::DOMElement* ToDom(xc::DOMDocument* doc, const RQXMLItem& item) {
  xc::DOMElement* e = doc->createElement(XStr(item.GetName().Utf8()).x());
  for (const auto& [name, value] : item.GetParams()) e->setAttribute(XStr(name.Utf8()).x(), XStr(value.Utf8()).x());
  // No empty text node is made, so an item with neither text nor children is written as an empty
  // element.
  if (!item.GetText().IsEmpty()) e->appendChild(doc->createTextNode(XStr(item.GetText().Utf8()).x()));
  for (int i = 0; i < item.GetCount(); ++i) e->appendChild(ToDom(doc, *item.GetItem(i)));
  return e;
}

// Keeps the serializer's first report; it stops at an error.
class SchreibFehler : public xc::DOMErrorHandler {
 public:
  // Returning true lets the serializer go on, which is right for warnings only.
  bool handleError(const xc::DOMError& e) override {
    if (e.getSeverity() == xc::DOMError::DOM_SEVERITY_WARNING) return true;
    if (m_first.empty()) m_first = ToUtf8(e.getMessage());
    return false;
  }
  std::string m_first;
};

}  // namespace

// --- RQXMLItem ------------------------------------------------------------

void RQXMLItem::SetParam(const PtString& name, const PtString& value) {
  // A name is held at most once: setting it again replaces the value and keeps its place in the
  // list.
  for (auto& p : m_params) {
    if (p.first == name) {
      p.second = value;
      return;
    }
  }
  m_params.emplace_back(name, value);
}

// A missing parameter and an empty one both give an empty text; HasParam tells them apart.
PtString RQXMLItem::GetParam(const PtString& name) const {
  for (const auto& p : m_params)
    if (p.first == name) return p.second;
  return PtString();
}

bool RQXMLItem::HasParam(const PtString& name) const {
  for (const auto& p : m_params)
    if (p.first == name) return true;
  return false;
}

// A deep copy: every child is duplicated in turn, so the copy shares no items with the original.
std::unique_ptr<RQXMLItem> RQXMLItem::Duplicate() const {
  auto copy = std::make_unique<RQXMLItem>(m_sName, m_sText);
  copy->m_params = m_params;
  for (const auto& child : m_children) copy->AddItem(child->Duplicate());
  return copy;
}

// Takes ownership of the pointer; the caller must not delete it afterwards.
RQXMLItem* RQXMLItem::AddItem(RQXMLItem* child) { return AddItem(std::unique_ptr<RQXMLItem>(child)); }

// The returned pointer stays valid when more children are added: the vector then moves its
// unique_ptrs, not the items they own. A null child is ignored and answered with null.
RQXMLItem* RQXMLItem::AddItem(std::unique_ptr<RQXMLItem> child) {
  if (!child) return nullptr;
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

RQXMLItem* RQXMLItem::AddItem(const PtString& name, const PtString& text) {
  return AddItem(std::make_unique<RQXMLItem>(name, text));
}

RQXMLItem* RQXMLItem::GetItem(int pos) const {
  if (pos < 0 || pos >= GetCount()) return nullptr;
  return m_children[static_cast<size_t>(pos)].get();
}

// Looks at direct children only and answers the first match.
RQXMLItem* RQXMLItem::SearchSubItem(const PtString& name) const {
  for (const auto& c : m_children)
    if (c->GetName() == name) return c.get();
  return nullptr;
}

// Searches all levels, going down into each child before looking at the next. If the first child x
// contains a y and the second child is itself a y, the one inside x is found.
RQXMLItem* RQXMLItem::QuerySubItem(const PtString& name) const {
  for (const auto& c : m_children) {
    if (c->GetName() == name) return c.get();
    if (RQXMLItem* found = c->QuerySubItem(name)) return found;
  }
  return nullptr;
}

// --- RQXMLTree ------------------------------------------------------------

RQXMLTree::RQXMLTree() = default;

void RQXMLTree::SetProlog(const PtString& version, const PtString& encoding, int flag) {
  m_sVersion = version;
  m_sEncoding = encoding;
  m_nStandalone = flag;
}

RQXMLItem* RQXMLTree::SetRoot(std::unique_ptr<RQXMLItem> root) {
  m_pRoot = std::move(root);
  return m_pRoot.get();
}

RQXMLItem* RQXMLTree::CreateRoot(const PtString& name) { return SetRoot(std::make_unique<RQXMLItem>(name)); }

int RQXMLTree::ReadFile(const std::string& path) {
  // The old tree goes first, so a failed read leaves no root that could be taken for the new
  // content.
  m_pRoot.reset();
  // Opened at its end so that tellg gives the size; the seekg below goes back to the start before
  // reading.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    m_sError = "Datei nicht lesbar: " + path;
    return -1;
  }
  // A file beyond the reader's bound is not read into memory at all.
  const std::streamoff groesse = in.tellg();
  if (groesse > static_cast<std::streamoff>(rqxml::SichererParser::kHoechsteGroesse)) {
    m_sError = rqxml::ZuGross(static_cast<size_t>(groesse), rqxml::SichererParser::kHoechsteGroesse);
    return -1;
  }
  in.seekg(0);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ReadString(ss.str());
}

int RQXMLTree::ReadBlob(const PtBlob& blob) {
  // The blob's text ends at its first zero byte.
  std::string s = blob.Data();
  size_t zero = s.find('\0');
  if (zero != std::string::npos) s.resize(zero);
  return ReadString(s);
}

int RQXMLTree::ReadString(const std::string& text) {
  m_pRoot.reset();
  m_sError.clear();
  // No document of this system declares a document type; one that does is
  // refused before its entities can expand.
  if (text.find("<!DOCTYPE") != std::string::npos) {
    m_sError = "Das Dokument enthält eine Dokumenttyp-Deklaration (DOCTYPE); solche Dokumente werden nicht gelesen";
    return -1;
  }
  std::unique_ptr<rqxml::SichererParser> parser = rqxml::SichererParser::Erzeuge();
  if (!parser) {
    m_sError = "Der XML-Parser kann nicht gestartet werden";
    return -1;
  }
  parser->setValidationScheme(xc::XercesDOMParser::Val_Never);
  // Prefixes stay part of the names as written, and an undeclared one is no error; xmlns
  // attributes become ordinary parameters.
  parser->setDoNamespaces(false);
  CollectErrors errors;
  parser->setErrorHandler(&errors);
  std::string abbruch;
  // The parser's own report names line and column, so the reason for the abort is used only when
  // there is none.
  if (!parser->ParseText(text, "rqxml", abbruch) && errors.m_first.empty()) errors.m_first = abbruch;
  if (!errors.m_first.empty() || parser->getErrorCount() > 0) {
    m_sError = errors.m_first.empty() ? "XML nicht lesbar" : errors.m_first;
    return -1;
  }
  xc::DOMDocument* doc = parser->getDocument();
  if (!doc || !doc->getDocumentElement()) {
    m_sError = "kein Wurzelelement";
    return -1;
  }
  // The items are copied out while the parser is alive, since the document belongs to it.
  m_pRoot = FromDom(doc->getDocumentElement());
  return 0;
}

// Without a root an empty document goes to the serializer. text is assigned only on success, so
// after -1 it holds what it held before.
int RQXMLTree::WriteToString(std::string& text, bool prettyPrint) const {
  m_sError.clear();
  std::vector<const RQXMLItem*> kette;
  if (m_pRoot && !Schreibbar(*m_pRoot, kette, m_sError)) return -1;
  if (!rqxml::XercesBereit()) {
    m_sError = "Der XML-Parser kann nicht gestartet werden.";
    return -1;
  }
  // What the checks above cannot foresee (an encoding Xerces does not know,
  // a character it cannot write in it) is the serializer's report or
  // exception: never more than a refused write.
  const std::string wurzel = m_pRoot ? Anzeige(m_pRoot->GetName()) : std::string();
  std::string grund;
  try {
    xc::DOMImplementation* impl = xc::DOMImplementationRegistry::getDOMImplementation(XStr("LS").x());
    // Xerces objects are given back with release, not delete; the deleters see to that on every
    // way out, exceptions included.
    std::unique_ptr<xc::DOMDocument, void (*)(xc::DOMDocument*)> doc(impl->createDocument(),
                                                                     [](xc::DOMDocument* d) { d->release(); });
    doc->setXmlVersion(XStr(m_sVersion.Utf8()).x());
    // Only a flag of 1 declares the document standalone; other values are all treated as not.
    doc->setXmlStandalone(m_nStandalone == 1);
    if (m_pRoot) doc->appendChild(ToDom(doc.get(), *m_pRoot));
    auto* ls = static_cast<xc::DOMImplementationLS*>(impl);
    std::unique_ptr<xc::DOMLSSerializer, void (*)(xc::DOMLSSerializer*)> ser(
        ls->createLSSerializer(), [](xc::DOMLSSerializer* s) { s->release(); });
    std::unique_ptr<xc::DOMLSOutput, void (*)(xc::DOMLSOutput*)> out(ls->createLSOutput(),
                                                                    [](xc::DOMLSOutput* o) { o->release(); });
    SchreibFehler fehler;
    ser->getDomConfig()->setParameter(xc::XMLUni::fgDOMErrorHandler, static_cast<xc::DOMErrorHandler*>(&fehler));
    // Asked first because setting a parameter value the serializer does not support would throw.
    if (ser->getDomConfig()->canSetParameter(xc::XMLUni::fgDOMWRTFormatPrettyPrint, prettyPrint))
      ser->getDomConfig()->setParameter(xc::XMLUni::fgDOMWRTFormatPrettyPrint, prettyPrint);
    xc::MemBufFormatTarget target;
    out->setByteStream(&target);
    out->setEncoding(XStr(m_sEncoding.Utf8()).x());
    // Both must hold: the write has to succeed and the handler must have seen no error, or the
    // buffer could be incomplete.
    if (ser->write(doc.get(), out.get()) && fehler.m_first.empty()) {
      text.assign(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
      return 0;
    }
    grund = fehler.m_first;
  } catch (const xc::DOMException& e) {
    grund = ToUtf8(e.getMessage());
  } catch (const xc::XMLException& e) {
    grund = ToUtf8(e.getMessage());
  } catch (...) {
  }
  // An exception of another kind leaves grund empty; the message then ends after the root's name
  // and the encoding.
  m_sError = "Das XML-Dokument \"" + wurzel + "\" (Kodierung \"" + m_sEncoding.Utf8() +
             "\") kann nicht geschrieben werden" + (grund.empty() ? std::string(".") : ": " + grund);
  return -1;
}

int RQXMLTree::WriteToBlob(PtBlob& blob, bool prettyPrint) const {
  std::string text;
  if (WriteToString(text, prettyPrint) != 0) return -1;
  blob.SetData(text);
  return 0;
}

int RQXMLTree::WriteFileAs(const std::string& path, bool prettyPrint) const {
  std::string text;
  if (WriteToString(text, prettyPrint) != 0) return -1;
  // Beside the file, written out, then put in its place: a reader finds the
  // old file or the whole new one.
  std::string grund;
  if (vakit::SchreibeDatei(path, text, vakit::Schreibart{}, grund) == vakit::kGeschrieben) return 0;
  m_sError = "Die Datei \"" + path + "\" kann nicht geschrieben werden (" + grund + ").";
  return -1;
}

// --- RQXMLInterface -------------------------------------------------------

RQXMLInterface::~RQXMLInterface() {
  if (m_pTree) m_pTree->Forget();
}

// The tree is kept even when reading failed, so its error text can still be asked for; it then has
// no root. The tree held before is released in either case.
int RQXMLInterface::Load(const std::string& path) {
  auto* tree = new RQXMLTree();
  int rc = tree->ReadFile(path);
  SetTree(tree);
  return rc;
}

// Takes over the caller's reference without a Remember; the destructor or the next SetTree gives
// it back.
void RQXMLInterface::SetTree(RQXMLTree* tree) {
  if (m_pTree) m_pTree->Forget();
  m_pTree = tree;
}
