#pragma once
// The framework's reader of import files: records of fields separated by
// ";", a field in double quotes may hold ";", line ends and doubled quotes;
// the file is UTF-8, with or without a byte-order mark. Empty lines are no
// records. The fields come as texts of the system (Windows-1252).
#include <fstream>
#include <string>
#include <vector>

#include "objdb/ptstring.h"

class TCSVReader {
 public:
  // Answers of GetFirst and GetNext besides 0 (a record was read).
  static constexpr int kEnde = 100;        // no further record
  static constexpr int kNichtLesbar = -1;  // the file cannot be opened or read
  static constexpr int kFehlerhaft = -2;   // a quote not closed, or a record beyond the size limit

  TCSVReader() = default;
  explicit TCSVReader(const std::string& pfad) : m_sPfad(pfad) {}
  void SetPfad(const std::string& pfad) { m_sPfad = pfad; }
  // The index of the first line that is a record (1: the first line is a
  // header and is skipped).
  void SetErsteImportZeile(int zeile) { m_nErsteZeile = zeile < 0 ? 0 : zeile; }

  // Reads the first record (from the start of the file) or the next one.
  [[nodiscard]] int GetFirst();
  [[nodiscard]] int GetNext();
  // Field i of the record read last: 0 and the text, or -1 and the empty
  // text when the record has no such field.
  int GetField(int i, PtString& text) const;
  int GetFieldCount() const { return static_cast<int>(m_felder.size()); }
  // The line of the file on which the record read last (or the error) began.
  long GetZeile() const { return m_nZeile; }

  // A record may not be longer than this (a device or a damaged file is no
  // import file).
  static constexpr size_t kMaxSatz = 1 << 20;

 private:
  // Reads one record into m_felder; kEnde at the end.
  int LiesSatz();
  std::string m_sPfad;
  int m_nErsteZeile = 0;
  std::ifstream m_in;
  long m_nZeile = 0;       // line of the record read last
  long m_nNaechste = 1;    // line the next record begins on
  std::vector<PtString> m_felder;
};
