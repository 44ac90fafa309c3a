#pragma once
// A protocol to be printed: the text of a stream, under the name of the file
// it came from.
#include <istream>
#include <iterator>
#include <string>

#include "objdb/ptstring.h"

class TProtokoll {
 public:
  // Reads the stream from its start to its end; a stream in a failed state
  // gives an empty protocol.
  TProtokoll(std::istream& in, const PtString& name) : m_sName(name) {
    if (!in) return;
    in.seekg(0);
    m_sText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const PtString& GetName() const { return m_sName; }
  // The text as read (UTF-8).
  const std::string& GetText() const { return m_sText; }

 private:
  PtString m_sName;
  std::string m_sText;
};
