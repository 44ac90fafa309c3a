#pragma once
// The host's report engine: a report prints lines onto pages and files them
// in the list manager, the folder "listen" of the data folder, as a text file
// of its own ("NNNN.txt", the first free number): the title, then every page
// under a line "--- Seite n ---". The file is written under a temporary name
// and renamed when complete, so the list manager never shows half a report.
#include <string>
#include <vector>

#include "objdb/ptstring.h"

namespace druckkern {
// The list manager's folder (made when missing), ending in "/".
std::string ListenOrdner();
// Files the pages under the title; the file's path, or empty and a German
// reason.
std::string LegeAb(const PtString& titel, const std::vector<std::vector<PtString>>& seiten, std::string& fehler);
}  // namespace druckkern

class ToReport {
 public:
  explicit ToReport(const PtString& titel = PtString()) : m_sTitel(titel) {}
  virtual ~ToReport() = default;
  ToReport(const ToReport&) = delete;
  ToReport& operator=(const ToReport&) = delete;

  // Prints the report and files it; 0, or -1 when it could not be filed.
  int Go(int von, int bis);
  const std::string& GetAblage() const { return m_sAblage; }
  const std::vector<std::vector<PtString>>& Seiten() const { return m_seiten; }

 protected:
  virtual void PrintSpaltenUeberschrift() {}
  virtual void PrintDaten() {}
  void Zeile(const PtString& text);
  void NeueSeite();
  PtString m_sTitel;

 private:
  std::vector<std::vector<PtString>> m_seiten;
  std::string m_sAblage;
};

class PgReport : public ToReport {
 public:
  using ToReport::ToReport;
};
