/*
 * Parses XML texts held in memory with one restricted Xerces DOM parser and, on top of it, checks
 * texts against a schema file. A parser comes only from Erzeuge, which starts Xerces-C first.
 * ParseText checks the size, resets the depth state and runs the scan, during which startElement
 * and endElement keep count of the open elements. Going too deep throws TiefenGrenze out of the
 * scan, and ParseText turns it into a message just as it does the library's exceptions.
 * PruefeGegenSchema adds validation, a resolver and an error handler to such a parser and gathers
 * all reports in its caller's list.
 */
#include "trq/rqxmlparser.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include <filesystem>

namespace xc = XERCES_CPP_NAMESPACE;

namespace rqxml {

namespace {

// Entity expansions a document may make at most. No document of this
// system declares an entity, and a DOCTYPE is refused before one could be:
// this only bounds what a way past that would cost.
constexpr XMLSize_t kEntityExpansionLimit = 100;

// Ties Initialize and Terminate together: Terminate runs only after an Initialize that succeeded.
// Copying is barred because a second destructor would call Terminate once too often.
class XercesPlattform {
 public:
  XercesPlattform() {
    try {
      xc::XMLPlatformUtils::Initialize();
      m_bBereit = true;
    } catch (...) {
      m_bBereit = false;
    }
  }
  ~XercesPlattform() {
    if (m_bBereit) xc::XMLPlatformUtils::Terminate();
  }
  XercesPlattform(const XercesPlattform&) = delete;
  XercesPlattform& operator=(const XercesPlattform&) = delete;
  bool IsBereit() const { return m_bBereit; }

 private:
  bool m_bBereit = false;
};

// Thrown from inside the scan to end it at the depth bound; no Xerces
// handler catches it.
struct TiefenGrenze {};

std::string ZuTiefVerschachtelt() {
  return "das Dokument ist zu tief verschachtelt (mehr als " + std::to_string(SichererParser::kHoechsteTiefe) +
         " Ebenen)";
}

}  // namespace

// The bound is shown in whole megabytes: 8388608 >> 20 gives 8, while a bound below 1 MB would
// read as 0.
std::string ZuGross(size_t groesse, size_t grenze) {
  return "das Dokument ist zu groß (" + std::to_string(groesse) + " Bytes, höchstens " +
         std::to_string(grenze >> 20) + " MB)";
}

bool XercesBereit() {
  // Started by the first caller of any thread, ended after main.
  static XercesPlattform plattform;
  // A failed start is remembered too: later calls answer false without trying again.
  return plattform.IsBereit();
}

std::string ToUtf8(const XMLCh* s) {
  if (!s) return {};
  xc::TranscodeToStr t(s, "UTF-8");
  return std::string(reinterpret_cast<const char*>(t.str()), t.length());
}

// Widens byte by byte until the first non-ASCII byte; then the part done so far is dropped and the
// whole text is transcoded, since x() takes its result from one of the two members, never from
// both.
XText::XText(const std::string& utf8) {
  m_ascii.reserve(utf8.size());
  for (char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      m_ascii.clear();
      m_t = std::make_unique<xc::TranscodeFromStr>(reinterpret_cast<const XMLByte*>(utf8.c_str()), utf8.size(),
                                                   "UTF-8");
      return;
    }
    m_ascii.push_back(static_cast<XMLCh>(c));
  }
}

// The constructor is private, so no parser can exist before the platform has started.
std::unique_ptr<SichererParser> SichererParser::Erzeuge() {
  if (!XercesBereit()) return nullptr;
  return std::unique_ptr<SichererParser>(new SichererParser());
}

SichererParser::SichererParser() {
  getScanner()->setDisallowDTD(true);
  setLoadExternalDTD(false);
  setDisableDefaultEntityResolution(true);
  setCreateEntityReferenceNodes(false);
  m_sicherheit.setEntityExpansionLimit(kEntityExpansionLimit);
  // The parser keeps only the pointer, so the manager is a member and not a local.
  setSecurityManager(&m_sicherheit);
}

void SichererParser::startElement(const xc::XMLElementDecl& elemDecl, const unsigned int urlId,
                                  const XMLCh* const elemPrefix, const xc::RefVectorOf<xc::XMLAttr>& attrList,
                                  const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) {
  // Checked before counting: with 256 elements open, the next start throws, even for an empty
  // element.
  if (m_nTiefe >= kHoechsteTiefe) throw TiefenGrenze{};
  // An empty element ends inside its start, with or without a call of
  // endElement: it never counts as open.
  if (isEmpty) {
    // The flag stops an endElement called from within the base class from taking one off the
    // parent's count.
    m_bLeeres = true;
    xc::XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
    m_bLeeres = false;
    return;
  }
  ++m_nTiefe;
  xc::XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
}

void SichererParser::endElement(const xc::XMLElementDecl& elemDecl, const unsigned int urlId, const bool isRoot,
                                const XMLCh* const elemPrefix) {
  xc::XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
  if (!m_bLeeres && m_nTiefe > 0) --m_nTiefe;
}

bool SichererParser::ParseText(const std::string& text, const std::string& systemId, std::string& fehler) {
  if (text.size() > m_nHoechstgroesse) {
    fehler = ZuGross(text.size(), m_nHoechstgroesse);
    return false;
  }
  // A scan ended by an exception can leave elements counted as open and the flag set, so a parser
  // used again must start from zero.
  m_nTiefe = 0;
  m_bLeeres = false;
  try {
    // The final false leaves the buffer with the caller: the source reads text in place and does
    // not free it.
    xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(), XText(systemId).x(),
                                 false);
    parse(quelle);
    // True means only that no exception ended the scan; errors reported to the handler do not
    // change it.
    return true;
  } catch (const xc::XMLException& e) {
    fehler = ToUtf8(e.getMessage());
  } catch (const xc::DOMException& e) {
    fehler = ToUtf8(e.getMessage());
  } catch (const xc::SAXException& e) {
    fehler = ToUtf8(e.getMessage());
  } catch (const TiefenGrenze&) {
    fehler = ZuTiefVerschachtelt();
  } catch (const xc::OutOfMemoryException&) {
    fehler = "Der Speicher reicht nicht aus";
  } catch (...) {
    fehler = "unbekannter Fehler des XML-Parsers";
  }
  // An exception without a message yields an empty text, and the caller would be left with a
  // failure and no reason.
  if (fehler.empty()) fehler = "unbekannter Fehler des XML-Parsers";
  return false;
}

}  // namespace rqxml

// --- Schema check -----------------------------------------------------------------------

namespace rqxml {

namespace {

// Hands out the schema file and nothing else.
class NurSchema : public xc::XMLEntityResolver {
 public:
  explicit NurSchema(std::string datei) : m_datei(std::move(datei)) {}
  xc::InputSource* resolveEntity(xc::XMLResourceIdentifier* id) override {
    // The id must match the path exactly as given; another spelling of the same file gets the
    // empty source below. The parser takes over the returned object.
    if (ToUtf8(id->getSystemId()) == m_datei) return new xc::LocalFileInputSource(XText(m_datei).x());
    static const XMLByte leer[] = {0};
    return new xc::MemBufInputSource(leer, 0, id->getSystemId(), false);
  }

 private:
  std::string m_datei;
};

// Writes errors and fatal errors straight into the caller's list. Warnings are dropped and so
// cannot make a document invalid; resetErrors keeps what has been gathered.
class Sammler : public xc::ErrorHandler {
 public:
  explicit Sammler(std::vector<std::string>& meldungen) : m_meldungen(meldungen) {}
  void warning(const xc::SAXParseException&) override {}
  void error(const xc::SAXParseException& e) override { Melde(e); }
  void fatalError(const xc::SAXParseException& e) override { Melde(e); }
  void resetErrors() override {}

 private:
  void Melde(const xc::SAXParseException& e) {
    m_meldungen.push_back("Zeile " + std::to_string(e.getLineNumber()) + ", Spalte " +
                          std::to_string(e.getColumnNumber()) + ": " + ToUtf8(e.getMessage()));
  }
  std::vector<std::string>& m_meldungen;
};

}  // namespace

bool PruefeGegenSchema(const std::string& text, const std::string& schemaDatei, std::vector<std::string>& meldungen) {
  meldungen.clear();
  if (!std::filesystem::is_regular_file(schemaDatei)) {
    meldungen.push_back("Die Schemadatei \"" + schemaDatei + "\" fehlt.");
    return false;
  }
  std::unique_ptr<SichererParser> parser = SichererParser::Erzeuge();
  if (!parser) {
    meldungen.push_back("Der XML-Parser kann nicht gestartet werden.");
    return false;
  }
  // Validates even when the document names no schema itself; the location set below supplies it.
  parser->setValidationScheme(xc::XercesDOMParser::Val_Always);
  parser->setDoNamespaces(true);
  parser->setDoSchema(true);
  parser->setValidationSchemaFullChecking(true);
  parser->setExternalNoNamespaceSchemaLocation(XText(schemaDatei).x());
  // The parser only points at the resolver and the collector, so both must live until ParseText
  // has returned.
  NurSchema resolver(schemaDatei);
  parser->setXMLEntityResolver(&resolver);
  Sammler sammler(meldungen);
  parser->setErrorHandler(&sammler);
  std::string abbruch;
  // A scan that breaks off adds its reason after the errors already gathered. The empty list is
  // the sole sign of a valid document.
  if (!parser->ParseText(text, "", abbruch)) meldungen.push_back(abbruch);
  return meldungen.empty();
}

}  // namespace rqxml
