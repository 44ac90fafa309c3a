#include "trq/rqxmlparser.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace xc = XERCES_CPP_NAMESPACE;

namespace rqxml {

namespace {

// Entity expansions a document may make at most. No document of this
// system declares an entity, and a DOCTYPE is refused before one could be:
// this only bounds what a way past that would cost.
constexpr XMLSize_t kEntityExpansionLimit = 100;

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

}  // namespace

bool XercesBereit() {
  // Started by the first caller of any thread, ended after main.
  static XercesPlattform plattform;
  return plattform.IsBereit();
}

std::string ToUtf8(const XMLCh* s) {
  if (!s) return {};
  xc::TranscodeToStr t(s, "UTF-8");
  return std::string(reinterpret_cast<const char*>(t.str()), t.length());
}

XText::XText(const std::string& utf8) : m_t(reinterpret_cast<const XMLByte*>(utf8.c_str()), utf8.size(), "UTF-8") {}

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
  setSecurityManager(&m_sicherheit);
}

bool SichererParser::ParseText(const std::string& text, const std::string& systemId, std::string& fehler) {
  try {
    xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(), XText(systemId).x(),
                                 false);
    parse(quelle);
    return true;
  } catch (const xc::XMLException& e) {
    fehler = ToUtf8(e.getMessage());
  } catch (const xc::DOMException& e) {
    fehler = ToUtf8(e.getMessage());
  } catch (const xc::SAXException& e) {
    fehler = ToUtf8(e.getMessage());
  } catch (const xc::OutOfMemoryException&) {
    fehler = "Der Speicher reicht nicht aus";
  } catch (...) {
    fehler = "unbekannter Fehler des XML-Parsers";
  }
  if (fehler.empty()) fehler = "unbekannter Fehler des XML-Parsers";
  return false;
}

}  // namespace rqxml
