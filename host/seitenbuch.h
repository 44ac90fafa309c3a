#pragma once
// The HTML pages a run draws into a folder of the data folder, and their
// index.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "rahmen32/rahmen32.h"

// The HTML pages of a run in a folder of the data folder: the folder is
// emptied of earlier runs' pages when the run draws its first page (a run
// that draws none leaves them); each page is recorded in order with what it
// shows.
class Seitenbuch {
 public:
  // The folder below the data folder ("html": the demo run's pages).
  explicit Seitenbuch(const std::string& unterordner);
  // Draws the mask as "<name>.html" (a name taken in this run gets "-2",
  // "-3", …); the file's path, empty when it could not be written (said on
  // stderr).
  std::string Zeichne(const CNFormBase& maske, const PtString& titel, const std::string& name,
                      const std::string& beschreibung);
  // As Zeichne, with what vorspann writes (a window's own command bar)
  // between the title and the mask.
  std::string Zeichne(const CNFormBase& maske, const PtString& titel, const std::string& name,
                      const std::string& beschreibung, const std::function<void(std::ostream&)>& vorspann);
  // A page that shows no mask (what a command made), in the masks' style:
  // inhalt writes what stands under the title.
  std::string ZeichneSeite(const PtString& titel, const std::string& name, const std::string& beschreibung,
                           const std::function<void(std::ostream&)>& inhalt);
  // The step of the run the next dialogs belong to (a form, the providing
  // run, the message centre …), named in their lines of the index.
  void SetzeSchritt(std::string schritt) { m_schritt = std::move(schritt); }
  const std::string& Schritt() const { return m_schritt; }
  // Writes "index.html", the list of the pages in order; its path, empty
  // when it could not be written.
  std::string SchreibeIndex() const;
  size_t Anzahl() const { return m_seiten.size(); }
  // A report the run filed in the list manager (its text file, the PDF
  // beside it) with its title: the index links both after the pages.
  void NimmBericht(const std::string& textPfad, const std::string& titel);
  struct Bericht {
    std::string text, pdf, titel;
  };
  const std::vector<Bericht>& Berichte() const { return m_berichte; }

 private:
  struct Seite {
    std::string datei, beschreibung;
  };
  // Writes the page "<name>.html" (see Zeichne) whole through seite.
  std::string Schreibe(const std::string& name, const std::string& beschreibung,
                       const std::function<void(std::ostream&)>& seite);
  std::vector<Bericht> m_berichte;
  std::string m_ordner;
  std::string m_schritt;
  std::vector<Seite> m_seiten;
  bool m_geleert = false;
};

// The PDF filed beside a report's text.
std::string PdfNeben(const std::string& text);
