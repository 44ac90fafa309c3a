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

#include <cstddef>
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
  const XMLCh* x() const { return m_t ? m_t->str() : m_ascii.c_str(); }

 private:
  // ASCII, the most of the system's names and values, is widened as it is;
  // any other text goes through a transcoder (made anew each time).
  std::basic_string<XMLCh> m_ascii;
  std::unique_ptr<XERCES_CPP_NAMESPACE::TranscodeFromStr> m_t;
};

// The hardened DOM parser, the one bounded reader of XML: a document
// nested deeper than kHoechsteTiefe elements or longer than its size bound
// is refused before its tree could cost more (the system's documents need
// about ten levels and a few hundred kilobytes), so that what is built from
// the tree may walk it by recursion. Validation, namespaces and the schema
// stay the caller's choice (off unless set); the error handler is the
// caller's.
class SichererParser : public XERCES_CPP_NAMESPACE::XercesDOMParser {
 public:
  static constexpr int kHoechsteTiefe = 256;
  static constexpr size_t kHoechsteGroesse = size_t{8} << 20;

  // Null when Xerces-C could not start.
  static std::unique_ptr<SichererParser> Erzeuge();

  // The size bound of ParseText; kHoechsteGroesse unless a caller reads a
  // larger document of its own.
  void SetzeHoechstgroesse(size_t bytes) { m_nHoechstgroesse = bytes; }

  // Parses a text held in memory (systemId names it in the error handler's
  // reports). False when the parser gave up with an exception or refused
  // the document (too large, nested too deep), the reason in fehler ("das
  // Dokument ist zu tief verschachtelt (mehr als 256 Ebenen)", to follow a
  // colon); what it reported on the way went to the error handler.
  [[nodiscard]] bool ParseText(const std::string& text, const std::string& systemId, std::string& fehler);

 protected:
  void startElement(const XERCES_CPP_NAMESPACE::XMLElementDecl& elemDecl, const unsigned int urlId,
                    const XMLCh* const elemPrefix,
                    const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attrList,
                    const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) override;
  void endElement(const XERCES_CPP_NAMESPACE::XMLElementDecl& elemDecl, const unsigned int urlId,
                  const bool isRoot, const XMLCh* const elemPrefix) override;

 private:
  SichererParser();
  XERCES_CPP_NAMESPACE::SecurityManager m_sicherheit;
  size_t m_nHoechstgroesse = kHoechsteGroesse;
  int m_nTiefe = 0;        // open elements
  bool m_bLeeres = false;  // inside the start of an empty element
};

// The reason of a document over its size bound (to follow a colon).
std::string ZuGross(size_t groesse, size_t grenze);

}  // namespace rqxml

namespace rqxml {

// Checks a document without namespace against a schema file: true when it
// is valid; otherwise each report of the parser as "Zeile L, Spalte C: text"
// in meldungen. Nothing is loaded but the schema file itself.
[[nodiscard]] bool PruefeGegenSchema(const std::string& text, const std::string& schemaDatei,
                                     std::vector<std::string>& meldungen);

}  // namespace rqxml
