/*
 * Splits an import file into records of fields, reading it byte by byte through one open stream.
 * GetFirst opens the file anew, passes over a byte-order mark and the header records, and GetNext
 * continues from where the stream stands; both leave the parsing to LiesSatz, which refills the
 * field list that GetField reads. A record's fields therefore last only until the next read.
 */
#include "trq/tcsvreader.h"

int TCSVReader::GetFirst() {
  m_felder.clear();
  m_in.close();
  m_in.clear();
  m_in.open(m_sPfad, std::ios::binary);
  m_nZeile = 0;
  m_nNaechste = 1;
  if (!m_in) return kNichtLesbar;
  // A byte-order mark before the first line is no part of it.
  char bom[3] = {0, 0, 0};
  m_in.read(bom, 3);
  if (!(m_in.gcount() == 3 && bom[0] == '\xEF' && bom[1] == '\xBB' && bom[2] == '\xBF')) {
    // A file under three bytes leaves the stream in a failed state, in which seekg would do
    // nothing; the state is cleared first.
    m_in.clear();
    m_in.seekg(0);
  }
  if (!m_in) return kNichtLesbar;
  // The lines before the first import line are skipped as records: a
  // header may quote a line end too.
  for (int i = 0; i < m_nErsteZeile; ++i) {
    const int rc = LiesSatz();
    if (rc != 0) return rc;
  }
  return LiesSatz();
}

// Without an open file this starts at the first record, so a loop may use GetNext alone.
int TCSVReader::GetNext() {
  if (!m_in.is_open()) return GetFirst();
  return LiesSatz();
}

int TCSVReader::GetField(int i, PtString& text) const {
  if (i < 0 || i >= static_cast<int>(m_felder.size())) {
    text = PtString();
    return -1;
  }
  text = m_felder[static_cast<size_t>(i)];
  return 0;
}

int TCSVReader::LiesSatz() {
  m_felder.clear();
  std::string feld;
  size_t laenge = 0;
  bool inAnfuehrung = false, warAnfuehrung = false, imSatz = false;
  m_nZeile = m_nNaechste;
  auto ende = [&]() {
    m_felder.emplace_back(feld);
    feld.clear();
    warAnfuehrung = false;
  };
  int c;
  while ((c = m_in.get()) != std::char_traits<char>::eof()) {
    if (++laenge > kMaxSatz) return kFehlerhaft;
    const char z = static_cast<char>(c);
    if (inAnfuehrung) {
      if (z == '"') {
        // Inside quotes a doubled quote stands for one: "a;""b" gives the field a;"b.
        if (m_in.peek() == '"') {
          m_in.get();
          feld += '"';
        } else {
          inAnfuehrung = false;
          warAnfuehrung = true;
        }
      } else {
        // Line ends inside quotes count too, so that GetZeile stays right for the records after
        // it.
        if (z == '\n') ++m_nNaechste;
        feld += z;
      }
      continue;
    }
    if (z == '\r' && m_in.peek() == '\n') continue;
    if (z == '\n') {
      ++m_nNaechste;
      if (!imSatz) {
        // An empty line is no record.
        m_nZeile = m_nNaechste;
        laenge = 0;
        continue;
      }
      ende();
      return 0;
    }
    imSatz = true;
    if (z == ';') {
      ende();
    } else if (z == '"' && feld.empty() && !warAnfuehrung) {
      inAnfuehrung = true;
    } else {
      feld += z;
    }
  }
  // The last record needs no line end; what was gathered before the end of the file is still
  // given.
  if (m_in.bad()) return kNichtLesbar;
  if (inAnfuehrung) return kFehlerhaft;
  if (!imSatz) return kEnde;
  ende();
  return 0;
}
