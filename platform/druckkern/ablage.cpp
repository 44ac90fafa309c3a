// Filing a report in the list manager: its text and its PDF under one
// number, whole or not at all.
#include <sys/stat.h>
#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "druckkern/druckkern.h"
#include "instkonf/instkonf.h"
#include "vakit/arbeitsordner.h"
#include "vakit/dateischreiber.h"

namespace druckkern {

namespace {

// How long a filing waits for another one in the same folder.
std::chrono::milliseconds g_ablageWarten{10000};

// The temporary names of a filing. One filing at a time works in a folder
// (its lock in LegeAb), so they are fixed, and what a killed filing left of
// them is known without looking through the folder.
constexpr const char* kTempText = ".liste-text";
constexpr const char* kTempPdf = ".liste-pdf";

std::string Text(const PtString& titel, const std::vector<Seite>& seiten) {
  std::string text = titel.Utf8() + "\n";
  for (size_t i = 0; i < seiten.size(); ++i) {
    text += "--- Seite " + std::to_string(i + 1) + " ---\n";
    for (const auto* teil : {&seiten[i].kopf, &seiten[i].zeilen, &seiten[i].fuss})
      for (const PtString& z : *teil) text += z.Utf8() + "\n";
  }
  return text;
}

std::string Nummer(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", n);
  return name;
}

// Whether a number is taken: its text or its PDF is there.
bool Belegt(const std::string& ordner, int n) {
  struct stat st;
  const std::string name = ordner + Nummer(n);
  return ::stat((name + ".txt").c_str(), &st) == 0 || ::stat((name + ".pdf").c_str(), &st) == 0;
}

constexpr int kHoechsteNummer = 99999;

// Where the search for the first free number starts. Numbers are taken in
// order, so the taken ones are 1 to n: doubling, then halving, finds n + 1
// in about 2 log n looks instead of one a filed report.
int ErsteFreieNummer(const std::string& ordner) {
  if (!Belegt(ordner, 1)) return 1;
  int belegt = 1, frei = 2;
  while (Belegt(ordner, frei)) {
    belegt = frei;
    if (frei >= kHoechsteNummer) return kHoechsteNummer + 1;
    frei = std::min(2 * frei, kHoechsteNummer);
  }
  while (frei - belegt > 1) {
    const int mitte = belegt + (frei - belegt) / 2;
    (Belegt(ordner, mitte) ? belegt : frei) = mitte;
  }
  return frei;
}

cairo_status_t Anhaengen(void* ziel, const unsigned char* daten, unsigned int laenge) {
  static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), laenge);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void SetzeAblageWarten(std::chrono::milliseconds warten) { g_ablageWarten = warten; }

std::string ListenOrdner() {
  std::string ordner = InstKonfGetDataFolder();
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  ordner += "listen/";
  std::error_code ec;
  std::filesystem::create_directories(ordner, ec);
  return ordner;
}

std::string PdfZu(const std::string& textPfad) {
  const size_t punkt = textPfad.rfind('.');
  return (punkt == std::string::npos ? textPfad : textPfad.substr(0, punkt)) + ".pdf";
}

bool ErzeugePdf(const PtString& titel, const std::vector<Seite>& seiten, std::string& pdf, std::string& fehler) {
  // A4 in points; the lines in a fixed-width font, so that the columns of
  // the text stand as they do in the text file.
  constexpr double kBreite = 595.0, kHoehe = 842.0, kRand = 36.0;
  size_t zeichen = 80;
  for (const Seite& s : seiten)
    for (const auto* teil : {&s.kopf, &s.zeilen, &s.fuss})
      for (const PtString& z : *teil) zeichen = std::max(zeichen, static_cast<size_t>(z.Len()));
  // DejaVu Sans Mono is 0.6 em wide a character.
  const double groesse = std::min(9.0, (kBreite - 2 * kRand) / (0.602 * static_cast<double>(zeichen)));
  const double abstand = groesse * 1.3;
  const size_t jeBlatt = static_cast<size_t>((kHoehe - 2 * kRand) / abstand);

  pdf.clear();
  cairo_surface_t* flaeche = cairo_pdf_surface_create_for_stream(Anhaengen, &pdf, kBreite, kHoehe);
  cairo_pdf_surface_set_metadata(flaeche, CAIRO_PDF_METADATA_TITLE, titel.Utf8().c_str());
  cairo_pdf_surface_set_metadata(flaeche, CAIRO_PDF_METADATA_CREATOR, "druckkern");
  cairo_t* cr = cairo_create(flaeche);
  cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, groesse);
  cairo_set_source_rgb(cr, 0, 0, 0);
  auto zeichne = [&](const std::vector<PtString>& zeilen, double y) {
    for (const PtString& z : zeilen) {
      y += abstand;
      if (z.IsEmpty()) continue;
      cairo_move_to(cr, kRand, y);
      cairo_show_text(cr, z.Utf8().c_str());
    }
  };
  for (const Seite& s : seiten) {
    // A page longer than a sheet (a report without template prints all on
    // one page) goes on over as many sheets as it needs.
    std::vector<PtString> rumpf = s.kopf;
    rumpf.insert(rumpf.end(), s.zeilen.begin(), s.zeilen.end());
    const size_t platz = jeBlatt > s.fuss.size() + 1 ? jeBlatt - s.fuss.size() : 1;
    size_t ab = 0;
    do {
      const size_t bis = std::min(rumpf.size(), ab + platz);
      zeichne(std::vector<PtString>(rumpf.begin() + static_cast<long>(ab), rumpf.begin() + static_cast<long>(bis)),
              kRand);
      ab = bis;
      if (ab >= rumpf.size()) zeichne(s.fuss, kHoehe - kRand - abstand * static_cast<double>(s.fuss.size() + 1));
      cairo_show_page(cr);
    } while (ab < rumpf.size());
  }
  cairo_destroy(cr);
  cairo_surface_finish(flaeche);
  const cairo_status_t status = cairo_surface_status(flaeche);
  cairo_surface_destroy(flaeche);
  if (status != CAIRO_STATUS_SUCCESS) {
    fehler = std::string("Das PDF konnte nicht erzeugt werden: ") + cairo_status_to_string(status) + ".";
    pdf.clear();
    return false;
  }
  return true;
}

std::string LegeAb(const PtString& titel, const std::vector<Seite>& seiten, std::string& fehler) {
  const std::string kNichtAbgelegt = "Die Liste konnte nicht im Listenmanager abgelegt werden";
  std::string pdf;
  std::string grund;
  if (!ErzeugePdf(titel, seiten, pdf, grund)) {
    fehler = kNichtAbgelegt + ": " + grund;
    return std::string();
  }
  const std::string ordner = ListenOrdner();
  auto misslungen = [&](const std::string& warum) {
    fehler = kNichtAbgelegt + " (" + ordner + (warum.empty() ? std::string() : ": " + warum) + ").";
    return std::string();
  };
  // One filing at a time in the folder: a lock on it, which ends with the
  // process, so that a filing killed midway holds nothing.
  vakit::OrdnerSperre sperre;
  if (!sperre.Halte(ordner, g_ablageWarten)) {
    if (!sperre.Belegt()) return misslungen(std::string());
    fehler = kNichtAbgelegt + ": im Ordner " + ordner + " legt ein anderer Arbeitsplatz gerade eine Liste ab; nach " +
             std::to_string(g_ablageWarten.count() / 1000) + " Sekunden Warten aufgegeben.";
    return std::string();
  }
  // What a filing killed midway left: its temporary files, and a PDF
  // linked without its text (the text is linked last), whose number is
  // then the highest taken. Both go, and the number is used again.
  std::remove((ordner + kTempText).c_str());
  std::remove((ordner + kTempPdf).c_str());
  int erste = ErsteFreieNummer(ordner);
  for (struct stat st; erste > 1; --erste) {
    const std::string oben = ordner + Nummer(erste - 1);
    if (::stat((oben + ".txt").c_str(), &st) == 0 || ::stat((oben + ".pdf").c_str(), &st) != 0) break;
    if (std::remove((oben + ".pdf").c_str()) != 0) break;
  }

  vakit::TempDatei text, bild;
  if (!text.Schreibe(ordner + kTempText, Text(titel, seiten), 0644, grund) ||
      !bild.Schreibe(ordner + kTempPdf, pdf, 0644, grund))
    return misslungen(grund);
  // The first number free for both files. The PDF is linked first, the text
  // last: a list manager that sees the text finds its PDF, and a link never
  // replaces what another program filed meanwhile (then the next number).
  for (int n = erste; n <= kHoechsteNummer; ++n) {
    const std::string zielText = ordner + Nummer(n) + ".txt";
    const std::string zielPdf = ordner + Nummer(n) + ".pdf";
    int rc = bild.Einsetzen(zielPdf, vakit::Einsetzart::WennFrei, grund);
    if (rc == vakit::kNameBelegt) continue;
    if (rc == vakit::kGeschrieben) {
      rc = text.Einsetzen(zielText, vakit::Einsetzart::WennFrei, grund);
      if (rc == vakit::kAngehalten) return misslungen("angehalten");
      if (rc != vakit::kGeschrieben) std::remove(zielPdf.c_str());
      if (rc == vakit::kNameBelegt) continue;
      if (rc != vakit::kGeschrieben) return misslungen(grund);
      text.Verwirf();
      bild.Verwirf();
      if (!vakit::SynchronisiereOrdner(ordner, grund)) {
        // The names could be lost in a crash: not filed.
        std::remove(zielText.c_str());
        std::remove(zielPdf.c_str());
        return misslungen(grund);
      }
      return zielText;
    }
    return misslungen(rc == vakit::kAngehalten ? "angehalten" : grund);
  }
  return misslungen(std::string());
}

std::string LegeAb(const PtString& titel, const std::vector<std::vector<PtString>>& seiten, std::string& fehler) {
  std::vector<Seite> s;
  for (const auto& zeilen : seiten) s.push_back(Seite{{}, zeilen, {}});
  return LegeAb(titel, s, fehler);
}

}  // namespace druckkern
