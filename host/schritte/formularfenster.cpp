/*
 * Drives the module's form windows from outside and reports what they show, on the output and as
 * HTML. A window is opened by sending a link, and what it made is found by comparison: the length
 * of the module's window list and the highest stored form number are read before HandleLink and
 * compared with what is there afterwards, so that order must stay. Drawing then works on the
 * opened window, switching it page by page with commands, while the texts and the page layouts
 * come from the stored form read by its number. Failures come back as null, zero or an empty
 * result, mostly with a line on the output, and the callers go on from there.
 */
#include "formularfenster.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string_view>

#include "ansichtkit/ansichtkit.h"
#include "formularbestand.h"
#include "formularliste.h"
#include "grundlagen.h"
#include "hostdienst/modul.h"
#include "instkonf/instkonf.h"
#include "modulbefehle.h"
#include "modulkit/modulkit.h"
#include "modulsitzung.h"
#include "rahmen32/htmlseite.h"
#include "schritt.h"
#include "seitenbuch.h"
#include "trq/tmandant.h"
#include "xtp/xtp.h"

namespace {

// Month and year with leading zeros, so January 2021 becomes "01.2021". The day is dropped, which
// lets FormularText compare two dates by month through their texts.
std::string MonatText(const PtDate& d) {
  char t[16];
  std::snprintf(t, sizeof t, "%02d.%04d", d.Month(), d.Year());
  return std::string(t);
}

}  // namespace

std::string FormularText(const GespeichertesFormular& formular) {
  std::string text = "Formular „" + formular.bezeichnung.Utf8() + "“ Nr. " + std::to_string(formular.nummer);
  if (!formular.name.IsEmpty())
    text += ", " + formular.name.Utf8() + (formular.vorname.IsEmpty() ? "" : ", " + formular.vorname.Utf8());
  // A year of 0 marks a date that is not set.
  const bool von = formular.von.Year() != 0, bis = formular.bis.Year() != 0;
  // Both ends are written only when their months differ: 28.01.2021 to 03.02.2021 gives
  // "01.2021–02.2021", 01.01. to 31.01.2021 just "01.2021". With one end set, that one is written;
  // with none, the text ends before the period.
  if (von && bis && MonatText(formular.von) != MonatText(formular.bis))
    text += ", " + MonatText(formular.von) + "–" + MonatText(formular.bis);
  else if (bis || von)
    text += ", " + MonatText(bis ? formular.bis : formular.von);
  return text;
}

std::string FormularTextVon(TMandant* mandant, uint32_t nummer) {
  const std::optional<GespeichertesFormular> formular = LeseGespeichertesFormular(mandant, nummer);
  return formular ? FormularText(*formular) : std::string();
}

std::string Seitenname(const std::string& layout, uint32_t nummer) {
  std::string stamm = std::filesystem::path(layout).stem().string();
  // The number goes before the last underscore, which keeps the page suffix at the end. A layout
  // name without one gets the number appended, so "ABC" of form 7 becomes "ABC-7".
  const size_t strich = stamm.rfind('_');
  stamm.insert(strich == std::string::npos ? stamm.size() : strich, "-" + std::to_string(nummer));
  return stamm;
}

void ZeichneFormular(TMandant* mandant, uint32_t nummer, CFrameWnd* fenster, Seitenbuch& seiten, int anzahl,
                     const std::string& zusatz) {
  CView* ansicht = fenster ? fenster->GetActiveView() : nullptr;
  // The cast of a null view is null too, so this one test also covers a missing window.
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  if (!maske) return;
  const std::optional<GespeichertesFormular> formular = LeseGespeichertesFormular(mandant, nummer);
  if (!formular) return;
  int seite = 0;
  for (const std::string& layout : Seitenlayouts(formular->formular)) {
    // The limit counts the pages tried, not those drawn, since seite has already moved on when a
    // page is skipped. It never exceeds the number of page commands, which keeps the index inside
    // kSeitenBefehle.
    if (seite >= std::min(anzahl, static_cast<int>(std::size(kSeitenBefehle)))) break;
    ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[seite++]);
    // The window may stay on its former page when it does not offer the one asked for. Comparing
    // the layout name, which the mask carries with a leading "*", keeps that former page from
    // being drawn under the wrong name.
    if (maske->GetLayoutName().Utf8() != "*" + layout) {
      std::cout << "Formularseite " << seite << ": nicht angeboten\n";
      continue;
    }
    // A page with nothing to fill or read (texts only) is not offered.
    if (std::none_of(maske->Items().begin(), maske->Items().end(),
                     [](const auto& item) { return item->m_art != ItemArt::Static; })) {
      std::cout << "Formularseite " << seite << ": ohne Einträge, nicht angeboten\n";
      continue;
    }
    const bool lesen = maske->IsNurLesen();
    const std::string datei = seiten.Zeichne(
        *maske, fenster->GetWindowText(), Seitenname(layout, nummer) + (lesen ? "-lesen" : ""),
        FormularText(*formular) + ", Seite " + std::to_string(seite) + " „" + maske->GetFormTitle().Utf8() + "“" +
            (lesen ? " (nur lesen)" : " (bearbeitbar)") + zusatz);
    if (!datei.empty())
      std::cout << "Formularseite " << seite << " \"" << maske->GetFormTitle()
                << "\": " << instkonf::ImDatenordner(datei) << "\n";
  }
  // Puts the window back on its first page, whichever page the loop ended on.
  ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[0]);
}

CFrameWnd* OeffneLink(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, uint32_t nummer) {
  PtStringCSet link;
  link.Add(PtString("TopfId=" + std::to_string(nummer)));
  // A new window is recognised by the list having grown, and the last entry is taken. If the link
  // adds no window, the result is null even when others are open.
  const size_t vorher = modul.GetFensterListe().size();
  modul.HandleLink(&satz, &haupt, link);
  return modul.GetFensterListe().size() > vorher ? modul.GetFensterListe().back() : nullptr;
}

CFrameWnd* OeffneFormular(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, uint32_t nummer) {
  CFrameWnd* fenster = OeffneLink(modul, haupt, satz, nummer);
  // No window, a window without a view and a view that is not a mask all end here. Callers may
  // therefore rely on a returned window having a mask as its active view.
  if (!dynamic_cast<CNFormBase*>(fenster ? fenster->GetActiveView() : nullptr)) {
    std::cout << "Formular " << nummer << ": nicht geöffnet\n";
    return nullptr;
  }
  std::cout << "Formularfenster: " << fenster->GetWindowText() << "\n";
  return fenster;
}

CFrameWnd* OeffneFuerSchritt(Mandantenlauf& lauf, uint32_t nummer, bool auffrischen) {
  lauf.sitzung.Seiten().SetzeSchritt("zu " + FormularTextVon(lauf.mandant, nummer));
  CFrameWnd* fenster = OeffneFormular(lauf.sitzung.Modul(), lauf.sitzung.Haupt(), lauf.satz, nummer);
  // The view needs no null check of its own, as OeffneFormular returns just windows whose view is
  // a mask.
  if (fenster && auffrischen) fenster->GetActiveView()->SendMessage(WM_COMMAND, kBefehlAuffrischen);
  return fenster;
}

void ZeigeLeiste(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, const char* titel) {
  // The states are brought up to date first, because the loop below prints the stored enabled
  // flags. The last toolbar is the one shown, so the main frame must have at least one.
  haupt.GetCommandBars().UpdateState(modul, &satz, &haupt);
  const auto& controls = haupt.GetCommandBars().ToolBars().back().Controls();
  std::cout << titel << " (" << controls.size() << " Schaltflächen, gesperrte in Klammern):";
  for (const auto& c : controls) std::cout << (c.enabled ? " " : " (") << c.id << (c.enabled ? "" : ")");
  std::cout << "\n";
}

void ZeigeFensterleiste(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, CFrameWnd& fenster, std::ostream* out) {
  auto* rahmen = dynamic_cast<CTMDIChildWnd*>(&fenster);
  const CXTPCommandBars* leisten = rahmen ? rahmen->GetCommandBars() : nullptr;
  if (!leisten || leisten->ToolBars().empty()) return;
  const auto& controls = leisten->ToolBars().front().Controls();
  // Prints one command and, with out given, draws it. The state is asked of the module by the
  // command's id and not taken from the control's own flag. The output names the id, the HTML the
  // caption, or the tooltip when the caption is empty.
  auto knopf = [&](const CXTPControl& c) {
    const bool an = BefehlAktiv(modul, &satz, &haupt, c.id);
    std::cout << (an ? " " : " (") << c.id << (an ? "" : ")");
    if (!out) return;
    *out << "<span class=\"knopf" << (an ? "" : " aus") << "\">";
    HtmlEscape(*out, OhneKuerzel(c.caption.IsEmpty() ? c.tooltip : c.caption).Utf8());
    *out << "</span>";
  };
  std::cout << "  Befehlsleiste des Formularfensters (" << controls.size() << " Schaltflächen, gesperrte in Klammern):";
  if (out) *out << "<div class=\"leiste\" role=\"toolbar\" aria-label=\"Befehlsleiste des Formularfensters\">";
  for (const CXTPControl& c : controls) {
    if (!c.popup) {
      knopf(c);
      continue;
    }
    std::cout << " " << c.id << " „" << c.caption << "“ [";
    if (out) {
      *out << "<details class=\"popup\" open><summary>";
      HtmlEscape(*out, c.caption.Utf8());
      *out << "</summary>";
    }
    // Popups are followed one level deep; their commands go through the same lambda as the plain
    // buttons.
    for (const CXTPControl& k : c.popup->Controls()) knopf(k);
    std::cout << " ]";
    if (out) *out << "</details>";
  }
  std::cout << "\n";
  if (out) *out << "</div>\n";
}

std::set<std::string> Listenberichte() {
  std::set<std::string> berichte;
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened yields an empty set instead of an
  // exception.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(InstKonfGetDataFolder()) / "listen", ec))
    if (e.path().extension() == ".txt") berichte.insert(e.path().string());
  return berichte;
}

int FindeZeile(CNFormBase& seite, UINT grid, const std::vector<std::pair<size_t, PtString>>& werte) {
  CNItemBase* item = seite.FindItem(grid);
  CNTabelle t;
  if (!item || !item->GetTabelle(t)) return 0;
  int gefunden = 0;
  // Row 0 is skipped, which leaves 0 free to mean that nothing was found. The search runs on after
  // a match, so of matching rows 2 and 5 the result is 5.
  for (size_t r = 1; r < t.zeilen.size(); ++r) {
    bool passt = true;
    // Columns count from 1, so column 3 reads cell index 2. A row too short for a column asked for
    // does not match, and an empty list of values matches any row.
    for (const auto& [spalte, wert] : werte)
      if (spalte > t.zeilen[r].size() || !(t.zeilen[r][spalte - 1] == wert)) passt = false;
    if (passt) gefunden = static_cast<int>(r);
  }
  return gefunden;
}

PtStringCSet Linkparameter(const Fehlzeitanfrage& anfrage) {
  PtStringCSet link;
  for (const char* feld : anfrage.felder) link.Add(PtString(feld));
  link.Add(PtString("sID=") + PtString(anfrage.fehlzeit));
  return link;
}

Fehlzeitlink FolgeFehlzeitlink(Mandantenlauf& lauf, const Fehlzeitanfrage& anfrage) {
  PtStringCSet link = Linkparameter(anfrage);
  // The new forms are numbered after every form stored before the link.
  const uint32_t vorherNummer = HoechsteFormularnummer(lauf.mandant);
  TModulDll& modul = lauf.sitzung.Modul();
  // Taken before the link is sent, as it marks where the new windows start in the list.
  const size_t vorher = modul.GetFensterListe().size();
  modul.HandleLink(&lauf.satz, &lauf.sitzung.Haupt(), link);
  Fehlzeitlink ergebnis;
  uint32_t formularNr = 0;
  // Takes the form type from the link's own fields: "FormId=1202" gives 1202. Without such a
  // field, or with no digits after the sign, the number stays 0.
  for (const char* feld : anfrage.felder)
    if (std::string_view(feld).starts_with("FormId="))
      formularNr = static_cast<uint32_t>(std::strtoul(feld + std::strlen("FormId="), nullptr, 10));
  ergebnis.formulare = FormulareDerFehlzeit(lauf.mandant, vorherNummer, PtString(anfrage.fehlzeit), formularNr);
  const auto& fenster = modul.GetFensterListe();
  // With 2 windows before and 4 after, the entries at index 2 and 3 are copied. The caller gets a
  // list of its own, which it can walk while closing those windows.
  if (fenster.size() > vorher) ergebnis.fenster.assign(fenster.begin() + static_cast<long>(vorher), fenster.end());
  return ergebnis;
}
