#pragma once
// ParseErrorHandler: collects the reports of the validating parser as
// German texts in the caller's set; errors and fatal errors set the flag.
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "objdb/ptstringcset.h"

class ParseErrorHandler : public XERCES_CPP_NAMESPACE::ErrorHandler {
 public:
  explicit ParseErrorHandler(PtStringCSet& meldungen) : m_pMeldungen(&meldungen) {}
  ~ParseErrorHandler() override = default;

  void warning(const XERCES_CPP_NAMESPACE::SAXParseException& e) override;
  void error(const XERCES_CPP_NAMESPACE::SAXParseException& e) override;
  void fatalError(const XERCES_CPP_NAMESPACE::SAXParseException& e) override;
  void resetErrors() override { m_bFehler = false; }

  bool HatFehler() const { return m_bFehler; }

 private:
  void Melde(const char* sPrefix, const XERCES_CPP_NAMESPACE::SAXParseException& e);

  PtStringCSet* m_pMeldungen;  // not owned
  bool m_bFehler = false;
};
