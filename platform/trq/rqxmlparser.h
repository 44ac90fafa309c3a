#pragma once
// The one Xerces-C parser of the system and Xerces-C's one lifetime in the
// process. Whatever parses XML goes through it: the framework's XML tree and
// the survey's schema check. Every document may come from outside, so the
// parser refuses a DOCTYPE (no entity can be declared, no DTD loaded),
// resolves nothing from outside unless its caller hands out a resolver, and
// bounds entity expansion on top.
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>

#include <memory>
#include <string>
#include <vector>

namespace rqxml {

// Starts Xerces-C on first use, once per process; it ends with the process.
// False when it could not start: then no parser can be made.
[[nodiscard]] bool XercesBereit();

// A Xerces text (UTF-16) as UTF-8; empty for null.
std::string ToUtf8(const XMLCh* s);

// A UTF-8 text as Xerces needs it, for as long as the object lives.
class XText {
 public:
  explicit XText(const std::string& utf8);
  const XMLCh* x() const { return m_t.str(); }

 private:
  XERCES_CPP_NAMESPACE::TranscodeFromStr m_t;
};

// The hardened DOM parser. Validation, namespaces and the schema stay the
// caller's choice (off unless set); the error handler is the caller's.
class SichererParser : public XERCES_CPP_NAMESPACE::XercesDOMParser {
 public:
  // Null when Xerces-C could not start.
  static std::unique_ptr<SichererParser> Erzeuge();

  // Parses a text held in memory (systemId names it in the error handler's
  // reports). False when the parser gave up with an exception, whose text
  // is in fehler; what it reported on the way went to the error handler.
  [[nodiscard]] bool ParseText(const std::string& text, const std::string& systemId, std::string& fehler);

 private:
  SichererParser();
  XERCES_CPP_NAMESPACE::SecurityManager m_sicherheit;
};

}  // namespace rqxml

namespace rqxml {

// Checks a document without namespace against a schema file: true when it
// is valid; otherwise each report of the parser as "Zeile L, Spalte C: text"
// in meldungen. Nothing is loaded but the schema file itself.
[[nodiscard]] bool PruefeGegenSchema(const std::string& text, const std::string& schemaDatei,
                                     std::vector<std::string>& meldungen);

}  // namespace rqxml
