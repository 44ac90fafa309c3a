// A questionnaire's ELSTER order made through its window's "Elster" popup,
// and the page that shows what was stored for the host's ELSTER service.
#include <filesystem>
#include <iostream>
#include <ostream>

#include "eingebettet.h"
#include "formularbestand.h"
#include "formularfenster.h"
#include "grundlagen.h"
#include "instkonf/instkonf.h"
#include "modulbefehle.h"
#include "modulkit/modulkit.h"
#include "modulsitzung.h"
#include "rahmen32/htmlseite.h"
#include "schritt.h"
#include "steuer.h"
#include "steuerformulare.h"
#include "trq/tmandant.h"
#include "xtp/xtp.h"

namespace {

// What the order page shows: the order, its attributes, its document and
// the link the host received.
void SchreibeElsterAuftrag(std::ostream& out, const ElsterAuftragsbild& bild, const std::string& link) {
  // Both the label and the value go through HtmlEscape, so characters such as "<" or "&" in the
  // order's data stay text and cannot break the table.
  auto zeile = [&out](const std::string& name, const std::string& wert) {
    out << "<tr><th>";
    HtmlEscape(out, name);
    out << "</th><td>";
    HtmlEscape(out, wert);
    out << "</td></tr>\n";
  };
  out << "<p>Gespeichert für den ELSTER-Dienst des Hosts, der den Auftrag versendet; dieses Modul übermittelt "
         "nichts.</p>\n<h2>Auftrag</h2>\n<table class=\"tabelle angaben\">\n<tbody>\n";
  zeile("Verfahren", bild.verfahren);
  // Only status 1 has wording of its own; another value appears as its bare number, so 3 is shown
  // as "3".
  zeile("Status", bild.status == 1 ? "offen, zum Versand bereit" : std::to_string(bild.status));
  zeile("Auftraggeber", bild.auftraggeber);
  zeile("Auftragsdatum", bild.datum);
  zeile("Jahr", std::to_string(bild.jahr));
  out << "</tbody>\n</table>\n<h2>Angaben des Auftrags</h2>\n<table class=\"tabelle angaben\">\n<tbody>\n";
  for (const auto& [name, wert] : bild.angaben) zeile(name, wert);
  out << "</tbody>\n</table>\n<h2>Dokument</h2>\n<p>";
  if (bild.datei.empty()) {
    out << "Der Auftrag enthält kein Dokument.";
  } else {
    // The link keeps just the file name and looks for it in the folder "elster" beside the page's
    // own folder: "a/b/x.xml" becomes "../elster/x.xml".
    const std::string name = std::filesystem::path(bild.datei).filename().string();
    out << "<a href=\"../elster/";
    HtmlEscape(out, name);
    out << "\">";
    HtmlEscape(out, name);
    out << "</a> (" << bild.bytes << " Bytes), Schemaprüfung: " << (bild.gueltig ? "gültig" : "ungültig");
  }
  out << "</p>\n<h2>Link an den Host</h2>\n<p class=\"link\">";
  HtmlEscape(out, link.empty() ? "keiner" : link);
  out << "</p>\n";
}

// The name of the form's first page ("ST528-7_1" of form 7), as its pages
// are named; "ST<number>" when the catalogue has none.
std::string ErsteSeite(TMandant* mandant, uint32_t nummer) {
  // A form that cannot be read and a form without layouts both fall through to the plain name
  // below, so the result is never empty.
  if (const std::optional<GespeichertesFormular> formular = LeseGespeichertesFormular(mandant, nummer)) {
    const std::vector<std::string> layouts = Seitenlayouts(formular->formular);
    if (!layouts.empty()) return Seitenname(layouts.front(), nummer);
  }
  return "ST" + std::to_string(nummer);
}

}  // namespace

// Null when the window is no CTMDIChildWnd, has no command bars or no toolbar, or when the first
// toolbar lacks the entry; further toolbars are not searched.
const CXTPControl* ElsterPopup(CFrameWnd* fenster) {
  auto* rahmen = dynamic_cast<CTMDIChildWnd*>(fenster);
  const CXTPCommandBars* leisten = rahmen ? rahmen->GetCommandBars() : nullptr;
  // The empty check has to come before front(), which is undefined on an empty list.
  if (!leisten || leisten->ToolBars().empty()) return nullptr;
  // The id alone does not suffice: a control with the same id but no popup is passed over.
  for (const CXTPControl& c : leisten->ToolBars().front().Controls())
    if (c.id == kBefehlElster && c.popup) return &c;
  return nullptr;
}

// Draws the window with its menu, sends the order command, then reads back what was stored and
// draws that. A window whose active view is no CNFormBase is left without a message.
void ErstelleElsterAuftrag(Mandantenlauf& lauf, uint32_t nummer, CFrameWnd& fenster) {
  CView* ansicht = fenster.GetActiveView();
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  if (!maske) return;
  Seitenbuch& seiten = lauf.sitzung.Seiten();
  // Sent before the drawing, since the picture's name and caption both speak of page 1.
  ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[0]);
  const std::string formular = FormularTextVon(lauf.mandant, nummer);
  std::cout << "  ELSTER-Auftrag über das Menü „Elster“ des Formularfensters:\n";
  // The suffix keeps this picture apart from the plain page, as in "ST528-7_1-Elster"; the
  // callback writes the command bar into the same page.
  const std::string leiste = seiten.Zeichne(
      *maske, fenster.GetWindowText(), ErsteSeite(lauf.mandant, nummer) + "-Elster",
      formular + ", Seite 1 mit der Befehlsleiste des Formularfensters und ihrem Menü „Elster“",
      [&](std::ostream& out) { ZeigeFensterleiste(lauf.sitzung.Modul(), lauf.sitzung.Haupt(), lauf.satz, fenster, &out); });
  if (!leiste.empty())
    std::cout << "  Formularfenster mit dem Menü „Elster“: " << instkonf::ImDatenordner(leiste) << "\n";
  RQManager* arbeitsplatz = GetCurrentRQManager();
  // Counted before the command so that an older link is not taken for this order's: from 2 to 3
  // links the last one is shown, still 2 gives "keiner". Without a workstation the count is 0 and
  // no link is read.
  const size_t links = arbeitsplatz ? arbeitsplatz->GetLinks().size() : 0;
  std::cout << "  Elsterauftrag generieren (Befehl " << kBefehlElsterAuftrag << "):\n";
  ansicht->SendMessage(WM_COMMAND, kBefehlElsterAuftrag);
  ElsterAuftragsbild bild;
  // Fills the order's picture, so it must follow the command; when it returns false, neither the
  // link nor the order page is put out.
  if (!ZeigeElsterAuftrag(lauf.mandant, host::EingebauterDatenordner(), bild)) return;
  std::string link;
  if (arbeitsplatz && arbeitsplatz->GetLinks().size() > links) link = arbeitsplatz->GetLinks().back().Utf8();
  std::cout << "  Link an den Host: " << (link.empty() ? "keiner" : link) << "\n";
  // The page's name carries the client's number, not the form's; the form appears in the
  // description only.
  const std::string seite = seiten.ZeichneSeite(
      PtString("ELSTER-Auftrag „" + bild.verfahren + "“ – Mandant " + std::to_string(lauf.mandant->GetMandantNr())),
      "ELSTER-Auftrag-" + std::to_string(lauf.mandant->GetMandantNr()),
      "ELSTER-Auftrag aus " + formular + " (Befehl „Elsterauftrag generieren“): Angaben, Dokument und der Link an "
      "den Host",
      [&](std::ostream& out) { SchreibeElsterAuftrag(out, bild, link); });
  if (!seite.empty()) std::cout << "  Seite des Auftrags: " << instkonf::ImDatenordner(seite) << "\n";
}
