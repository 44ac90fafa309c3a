#include "trq/rqxml.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include <fstream>
#include <mutex>
#include <sstream>

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

// Entity expansions a document may make at most.
constexpr XMLSize_t kEntityExpansionLimit = 100;


void InitXerces() {
  static std::once_flag once;
  std::call_once(once, [] { xc::XMLPlatformUtils::Initialize(); });
}

// UTF-16 of Xerces <-> UTF-8 <-> Windows-1252 of the tree.
std::string ToUtf8(const XMLCh* s) {
  if (!s) return {};
  xc::TranscodeToStr t(s, "UTF-8");
  return std::string(reinterpret_cast<const char*>(t.str()), t.length());
}

class XStr {
 public:
  explicit XStr(const std::string& utf8) : m_t(reinterpret_cast<const XMLByte*>(utf8.c_str()), utf8.size(), "UTF-8") {}
  explicit XStr(const PtString& s) : XStr(s.Utf8()) {}
  const XMLCh* x() const { return m_t.str(); }

 private:
  xc::TranscodeFromStr m_t;
};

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

std::unique_ptr<RQXMLItem> FromDom(const xc::DOMElement* e) {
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
  if (b == std::string::npos) {
    text.clear();
  } else if (item->GetCount() > 0) {
    text = text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
  }
  item->SetText(PtString(text));
  return item;
}

xc::DOMElement* ToDom(xc::DOMDocument* doc, const RQXMLItem& item) {
  xc::DOMElement* e = doc->createElement(XStr(item.GetName()).x());
  for (const auto& [name, value] : item.GetParams()) e->setAttribute(XStr(name).x(), XStr(value).x());
  if (!item.GetText().IsEmpty()) e->appendChild(doc->createTextNode(XStr(item.GetText()).x()));
  for (int i = 0; i < item.GetCount(); ++i) e->appendChild(ToDom(doc, *item.GetItem(i)));
  return e;
}

}  // namespace

// --- RQXMLItem ------------------------------------------------------------

void RQXMLItem::SetParam(const PtString& name, const PtString& value) {
  for (auto& p : m_params) {
    if (p.first == name) {
      p.second = value;
      return;
    }
  }
  m_params.emplace_back(name, value);
}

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

std::unique_ptr<RQXMLItem> RQXMLItem::Duplicate() const {
  auto copy = std::make_unique<RQXMLItem>(m_sName, m_sText);
  copy->m_params = m_params;
  for (const auto& child : m_children) copy->AddItem(child->Duplicate());
  return copy;
}

RQXMLItem* RQXMLItem::AddItem(RQXMLItem* child) { return AddItem(std::unique_ptr<RQXMLItem>(child)); }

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

RQXMLItem* RQXMLItem::SearchSubItem(const PtString& name) const {
  for (const auto& c : m_children)
    if (c->GetName() == name) return c.get();
  return nullptr;
}

RQXMLItem* RQXMLItem::QuerySubItem(const PtString& name) const {
  for (const auto& c : m_children) {
    if (c->GetName() == name) return c.get();
    if (RQXMLItem* found = c->QuerySubItem(name)) return found;
  }
  return nullptr;
}

// --- RQXMLTree ------------------------------------------------------------

RQXMLTree::RQXMLTree() { InitXerces(); }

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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    m_sError = "Datei nicht lesbar: " + path;
    m_pRoot.reset();
    return -1;
  }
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
  xc::XercesDOMParser parser;
  // Defence in depth: however entities arrive, their expansion is bounded.
  xc::SecurityManager sicherheit;
  sicherheit.setEntityExpansionLimit(kEntityExpansionLimit);
  parser.setSecurityManager(&sicherheit);
  parser.setValidationScheme(xc::XercesDOMParser::Val_Never);
  parser.setDoNamespaces(false);
  parser.setLoadExternalDTD(false);
  parser.setCreateEntityReferenceNodes(false);
  parser.setDisableDefaultEntityResolution(true);
  parser.setSkipDTDValidation(true);
  CollectErrors errors;
  parser.setErrorHandler(&errors);
  xc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "rqxml");
  try {
    parser.parse(source);
  } catch (...) {
    if (errors.m_first.empty()) errors.m_first = "XML nicht lesbar";
  }
  if (!errors.m_first.empty() || parser.getErrorCount() > 0) {
    m_sError = errors.m_first.empty() ? "XML nicht lesbar" : errors.m_first;
    return -1;
  }
  xc::DOMDocument* doc = parser.getDocument();
  if (!doc || !doc->getDocumentElement()) {
    m_sError = "kein Wurzelelement";
    return -1;
  }
  m_pRoot = FromDom(doc->getDocumentElement());
  return 0;
}

std::string RQXMLTree::ToString(bool prettyPrint) const {
  xc::DOMImplementation* impl = xc::DOMImplementationRegistry::getDOMImplementation(XStr(std::string("LS")).x());
  std::unique_ptr<xc::DOMDocument, void (*)(xc::DOMDocument*)> doc(impl->createDocument(), [](xc::DOMDocument* d) {
    d->release();
  });
  doc->setXmlVersion(XStr(m_sVersion).x());
  doc->setXmlStandalone(m_nStandalone == 1);
  if (m_pRoot) doc->appendChild(ToDom(doc.get(), *m_pRoot));
  xc::DOMLSSerializer* ser = static_cast<xc::DOMImplementationLS*>(impl)->createLSSerializer();
  if (ser->getDomConfig()->canSetParameter(xc::XMLUni::fgDOMWRTFormatPrettyPrint, prettyPrint))
    ser->getDomConfig()->setParameter(xc::XMLUni::fgDOMWRTFormatPrettyPrint, prettyPrint);
  xc::DOMLSOutput* out = static_cast<xc::DOMImplementationLS*>(impl)->createLSOutput();
  xc::MemBufFormatTarget target;
  out->setByteStream(&target);
  out->setEncoding(XStr(m_sEncoding).x());
  ser->write(doc.get(), out);
  std::string result(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
  out->release();
  ser->release();
  return result;
}

int RQXMLTree::WriteToBlob(PtBlob& blob, bool prettyPrint) const {
  blob.SetData(ToString(prettyPrint));
  return 0;
}

int RQXMLTree::WriteFileAs(const std::string& path, bool prettyPrint) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return -1;
  out << ToString(prettyPrint);
  return out ? 0 : -1;
}

// --- RQXMLInterface -------------------------------------------------------

RQXMLInterface::~RQXMLInterface() {
  if (m_pTree) m_pTree->Forget();
}

int RQXMLInterface::Load(const std::string& path) {
  auto* tree = new RQXMLTree();
  int rc = tree->ReadFile(path);
  SetTree(tree);
  return rc;
}

void RQXMLInterface::SetTree(RQXMLTree* tree) {
  if (m_pTree) m_pTree->Forget();
  m_pTree = tree;
}
