/*
 * Builds each HTML page of a run in memory, writes it to the run's folder and at the end lists the
 * written pages in an index. Every drawing method ends in one private writer, which empties the
 * folder once, settles a free file name, lets a callback fill the page and records it after the
 * write succeeded. The index is built from these records and from the reports handed in, so it has
 * to be written after the last page and report. Failed writes go to stderr and come back as an
 * empty path.
 */
#include "seitenbuch.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>

#include "instkonf/instkonf.h"
#include "rahmen32/htmlseite.h"
#include "vakit/dateischreiber.h"

namespace {

// What the run's own pages add to the masks' style: a window's command bar
// (a popup open under its caption, disabled commands greyed) and the facts
// of what a command made.
constexpr const char* kSeitenStil =
    ".leiste{margin:0 0 8px 0}\n"
    ".knopf{display:inline-block;margin:2px;padding:1px 4px;border:1px solid #606060;background:#f0f0f0;"
    "color:#000000}\n"
    ".knopf.aus{background:#f0f0f0;color:#595959}\n"
    ".popup{display:inline-block;vertical-align:top;margin:2px;border:1px solid #606060;background:#ffffff;"
    "color:#000000}\n"
    ".popup>summary{padding:1px 4px;font-weight:bold}\n"
    ".popup .knopf{display:block}\n"
    ".angaben{max-width:60em;margin-bottom:12px}\n"
    ".link{background:#ffffff;color:#000000;font-family:monospace;word-break:break-all}\n";

// A page is drawn anew at every run: it takes its name whole, without
// waiting for the disk; the index, written last, first writes the run's
// pages to the disk in one go and then waits for its own.
bool SchreibeGanz(const std::filesystem::path& pfad, std::string_view inhalt, bool warten, std::string& fehler) {
  vakit::Schreibart art;
  art.warten = warten;
  return vakit::SchreibeDatei(pfad.string(), inhalt, art, fehler) == vakit::kGeschrieben;
}

}  // namespace

// Only the last extension is exchanged: "a.b.txt" becomes "a.b.pdf", and a name without one gets
// ".pdf" appended.
std::string PdfNeben(const std::string& text) { return std::filesystem::path(text).replace_extension(".pdf").string(); }

// Only puts the path together; the folder is created and emptied when the first page is written.
Seitenbuch::Seitenbuch(const std::string& unterordner)
    : m_ordner((std::filesystem::path(InstKonfGetDataFolder()) / unterordner).string()) {}

std::string Seitenbuch::Zeichne(const CNFormBase& maske, const PtString& titel, const std::string& name,
                                const std::string& beschreibung) {
  return Schreibe(name, beschreibung, [&](std::ostream& out) { SchreibeHtml(maske, titel, out); });
}

std::string Seitenbuch::Zeichne(const CNFormBase& maske, const PtString& titel, const std::string& name,
                                const std::string& beschreibung, const std::function<void(std::ostream&)>& vorspann) {
  // The mask's content goes into the frame of ZeichneSeite, so this page carries the extra styles
  // that a command bar needs.
  return ZeichneSeite(titel, name, beschreibung, [&](std::ostream& out) {
    vorspann(out);
    SchreibeMaskeninhalt(maske, out, false);
  });
}

// The title is escaped here, but what inhalt writes goes into the page as it is, so the callback
// must escape its own text.
std::string Seitenbuch::ZeichneSeite(const PtString& titel, const std::string& name, const std::string& beschreibung,
                                     const std::function<void(std::ostream&)>& inhalt) {
  return Schreibe(name, beschreibung, [&](std::ostream& out) {
    out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    HtmlEscape(out, titel.Utf8());
    out << "</title>\n<style>\n" << HtmlMaskenStil() << kSeitenStil << "</style>\n</head>\n<body>\n<h1>";
    HtmlEscape(out, titel.Utf8());
    out << "</h1>\n";
    inhalt(out);
    out << "</body>\n</html>\n";
  });
}

std::string Seitenbuch::Schreibe(const std::string& name, const std::string& beschreibung,
                                 const std::function<void(std::ostream&)>& seite) {
  namespace fs = std::filesystem;
  if (!m_geleert) {
    // Set before the work and not reset, so a later page cannot delete those already drawn in this
    // run.
    m_geleert = true;
    std::error_code ec;
    fs::create_directories(m_ordner, ec);
    // Only pages: whatever else a person put there stays.
    std::vector<fs::path> alt;
    // The paths are collected first and removed afterwards, so the folder does not change while it
    // is being iterated. An earlier index.html goes too.
    for (const auto& e : fs::directory_iterator(m_ordner, ec))
      if (e.is_regular_file() && e.path().extension() == ".html") alt.push_back(e.path());
    for (const fs::path& p : alt) fs::remove(p, ec);
  }
  std::string datei = name + ".html";
  // Names are compared with the pages recorded in this run, not with the disk: with "a.html" and
  // "a-2.html" taken, a third "a" becomes "a-3.html". A page that failed to write leaves its name
  // free.
  for (int n = 2; std::any_of(m_seiten.begin(), m_seiten.end(), [&](const Seite& s) { return s.datei == datei; });
       ++n)
    datei = name + "-" + std::to_string(n) + ".html";
  const fs::path pfad = fs::path(m_ordner) / datei;
  // The callback fills a buffer before the file is touched, so an exception from it leaves no
  // partial page.
  std::ostringstream out;
  seite(out);
  if (std::string fehler; !SchreibeGanz(pfad, out.view(), false, fehler)) {
    std::cerr << "  Die Seite " << instkonf::ImDatenordner(pfad.string())
              << " konnte nicht geschrieben werden: " << fehler << "\n";
    return std::string();
  }
  m_seiten.push_back({datei, beschreibung});
  return pfad.string();
}

void Seitenbuch::NimmBericht(const std::string& textPfad, const std::string& titel) {
  m_berichte.push_back({textPfad, PdfNeben(textPfad), titel});
}

std::string Seitenbuch::SchreibeIndex() const {
  const std::filesystem::path pfad = std::filesystem::path(m_ordner) / "index.html";
  std::ostringstream out;
  auto escape = [&out](const std::string& text) {
    // One pass over the characters, so the ampersand of a replacement is not escaped again. Quotes
    // are replaced because the text also stands inside href attributes.
    for (char c : text) out << (c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c));
  };
  out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>Seiten dieses Laufs</title>\n"
         "<style>body{background:#ffffff;color:#000000;font:14px sans-serif}a{color:#0645ad}</style>\n"
         "</head>\n<body>\n<h1>Seiten dieses Laufs</h1>\n<p>"
      << m_seiten.size() << " Seiten in der Reihenfolge, in der der Lauf sie gezeichnet hat.</p>\n<ol>\n";
  for (const Seite& s : m_seiten) {
    out << "<li><a href=\"";
    escape(s.datei);
    out << "\">";
    escape(s.datei);
    out << "</a> – ";
    escape(s.beschreibung);
    out << "</li>\n";
  }
  out << "</ol>\n";
  if (!m_berichte.empty()) {
    // Linked where they lie, in the list manager's folder.
    out << "<h2>Berichte dieses Laufs im Listenmanager</h2>\n<ul>\n";
    for (const Bericht& b : m_berichte) {
      out << "<li class=\"bericht\">";
      escape(b.titel);
      for (const std::string& datei : {b.text, b.pdf}) {
        // Computed from the path text alone, relative to the index's folder: seen from "d/html",
        // "d/x/r.txt" becomes "../x/r.txt". Both paths must be absolute or both relative, else the
        // result is empty.
        const std::string relativ = std::filesystem::path(datei).lexically_relative(m_ordner).string();
        out << (datei == b.text ? ": " : ", ") << "<a href=\"";
        escape(relativ);
        out << "\">";
        escape(std::filesystem::path(datei).filename().string());
        out << "</a>";
      }
      out << "</li>\n";
    }
    out << "</ul>\n";
  }
  out << "</body>\n</html>\n";
  // The order matters: if the pages cannot be synchronised, the index is not written, and fehler
  // tells which of the two steps failed.
  if (std::string fehler;
      !vakit::SynchronisiereDateisystem(m_ordner, fehler) || !SchreibeGanz(pfad, out.view(), true, fehler)) {
    std::cerr << "Die Übersicht " << instkonf::ImDatenordner(pfad.string())
              << " konnte nicht geschrieben werden: " << fehler << "\n";
    return std::string();
  }
  return pfad.string();
}
