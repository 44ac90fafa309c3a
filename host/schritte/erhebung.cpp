// The earnings survey's form in its window: refreshed from the payroll, its
// company and quarter chosen, its pages drawn, what its orders will report
// shown; and the protocol of its order filed in the list manager.
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "antworten.h"
#include "formularbestand.h"
#include "formularfenster.h"
#include "hostdienst/modul.h"
#include "instkonf/instkonf.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "schritte.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

// The choice's button of the company's survey master data, its year and its
// quarter.
constexpr UINT kErhebungsStammdaten = 10111, kErhebungsJahr = 10011, kErhebungsQuartal = 10171;
// The master data's buttons of the statistics office and the sector, the
// office's id and the sector kept there; the pickers' list and search.
constexpr UINT kStatistikamtWahl = 10131, kBrancheWahl = 10351, kStatistikamtId = 10212, kBranche = 10087;
constexpr UINT kAuswahlliste = 1001, kAuswahlsuche = 13741, kAuswahlSuchen = 10051;
// The office's id in the statistics offices' list (its last column).
constexpr size_t kSpalteAmtId = 5;
// What the clerk looks for among the sectors.
constexpr const char* kBranchensuche = "bau";

// The company's survey master data as a clerk checks them: the statistics
// office chosen in its picker (the office the data name, else the first)
// and the sector looked up by a word in its picker (the first match), both
// with OK; the dialog is drawn again with what they gave. It is then
// answered from the answer file, else cancelled: the run stores nothing of
// it.
class Erhebungsstammdaten : public Schritt {
 public:
  explicit Erhebungsstammdaten(Seitenbuch& seiten) : m_seiten(seiten) {}
  std::optional<mfc::DialogAntwort> Arbeite(const std::string& klasse, CDialog& dialog) override {
    auto* maske = dynamic_cast<CNFormBase*>(&dialog);
    if (klasse != "ZMVFAStamdatDlg" || !maske) return std::nullopt;
    m_amt = maske->GetItemText(kStatistikamtId);
    std::cout << "  Statistisches Amt wählen (" << kStatistikamtWahl << "), Amt \"" << m_amt << "\":\n";
    if (!bedienung::Klicke(dialog, kStatistikamtWahl)) std::cout << "  Statistisches Amt nicht zu wählen\n";
    std::cout << "  Wirtschaftszweig wählen (" << kBrancheWahl << "):\n";
    if (!bedienung::Klicke(dialog, kBrancheWahl)) std::cout << "  Wirtschaftszweig nicht zu wählen\n";
    std::cout << "  gewählt: Amt \"" << maske->GetItemText(kStatistikamtId) << "\", Wirtschaftszweig \""
              << maske->GetItemText(kBranche) << "\"\n";
    const std::string pfad = m_seiten.Zeichne(*maske, dialog.GetWindowText(), "ZMVFAStamdatDlg-gewaehlt",
                                              "Stammdaten der Erhebung nach der Wahl des Amts und des Wirtschaftszweigs");
    std::cout << "  gezeichnet: " << instkonf::ImDatenordner(pfad) << "\n";
    return std::nullopt;
  }
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& /*dialog*/) override {
    if (klasse != "ZMVStatAmtDlg" && klasse != "ZMVStatImpWiDlg") return std::nullopt;
    Antwortvorgabe v;
    v.antwort.result = IDOK;
    v.wer = "der Stammdaten";
    v.was = klasse == "ZMVStatAmtDlg" ? "das Amt der Stammdaten, OK" : std::string("die erste Zeile zu \"") +
                                                                         kBranchensuche + "\", OK";
    return v;
  }
  void Ergaenze(const std::string& klasse, CDialog& /*dialog*/, mfc::DialogAntwort& antwort) override {
    if (antwort.result != IDOK || antwort.aktion) return;
    if (klasse == "ZMVStatAmtDlg") {
      const PtString amt = m_amt;
      antwort.aktion = [amt](CDialog& d) {
        auto* liste = dynamic_cast<CNFormBase*>(&d);
        if (!liste) return;
        const int zeile = amt.IsEmpty() ? 0 : FindeZeile(*liste, kAuswahlliste, {{kSpalteAmtId, amt}});
        vakit::Verwirf(bedienung::WaehleZeile(*liste, kAuswahlliste, zeile > 0 ? zeile : 1),
                       "the list's answer is its own");
      };
    } else if (klasse == "ZMVStatImpWiDlg") {
      antwort.aktion = [](CDialog& d) {
        auto* liste = dynamic_cast<CNFormBase*>(&d);
        if (!liste || !bedienung::Tippe(d, *liste, kAuswahlsuche, PtString(kBranchensuche)) ||
            !bedienung::Klicke(d, kAuswahlSuchen))
          return;
        std::cout << "  \"" << kBranchensuche << "\" gesucht: " << bedienung::Zeilenzahl(*liste, kAuswahlliste)
                  << " Wirtschaftszweige\n";
        vakit::Verwirf(bedienung::WaehleZeile(*liste, kAuswahlliste, 1), "the list's answer is its own");
      };
    }
  }

 private:
  Seitenbuch& m_seiten;
  PtString m_amt;
};

// The survey form's company and period choice (command 61021): the form's
// own quarter and year (its client is the one proposed) with OK, unless the
// answer file says otherwise; an OK (also the answer file's) shows the
// chosen company's survey master data first.
class Firmenauswahl : public Schritt {
 public:
  Firmenauswahl(Seitenbuch& seiten, std::map<UINT, PtString> vorgabe)
      : m_stammdaten(seiten), m_vorgabe(std::move(vorgabe)) {}
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& dialog) override {
    if (klasse != "ZMVFAAuswahlDlg") return m_stammdaten.Vorgabe(klasse, dialog);
    if (m_vorgabe.empty()) return std::nullopt;
    Antwortvorgabe v;
    v.antwort.result = IDOK;
    v.antwort.eingaben = m_vorgabe;
    v.wer = "der Erhebung";
    v.was = "OK";
    for (const auto& [id, text] : m_vorgabe) v.was += " " + std::to_string(id) + "=" + text.Utf8();
    return v;
  }
  void Ergaenze(const std::string& klasse, CDialog& dialog, mfc::DialogAntwort& antwort) override {
    if (klasse != "ZMVFAAuswahlDlg") {
      m_stammdaten.Ergaenze(klasse, dialog, antwort);
      return;
    }
    if (antwort.result != IDOK || antwort.aktion) return;
    antwort.aktion = [](CDialog& d) {
      if (!bedienung::Klicke(d, kErhebungsStammdaten)) std::cout << "  Stammdaten der Erhebung nicht zu öffnen\n";
    };
  }
  // The master data it opens, and their pickers (Vorgabe, Ergaenze).
  std::optional<mfc::DialogAntwort> Arbeite(const std::string& klasse, CDialog& dialog) override {
    return m_stammdaten.Arbeite(klasse, dialog);
  }

 private:
  Erhebungsstammdaten m_stammdaten;
  std::map<UINT, PtString> m_vorgabe;
};

// The run's answer to the choice: the form's own quarter and year as item
// texts of the dialog; none when the form is not found.
std::map<UINT, PtString> ErhebungsVorgabe(TMandant* mandant, uint32_t nummer) {
  const std::optional<GespeichertesFormular> formular = LeseGespeichertesFormular(mandant, nummer);
  if (!formular || !formular->von.IsDate()) return {};
  const PtDate& von = formular->von;
  return {{kErhebungsJahr, PtString(std::to_string(von.Year()))},
          {kErhebungsQuartal, PtString(std::to_string((von.Month() - 1) / 3 + 1) + ". Quartal")}};
}

// The editable survey window: refreshed and saved, its company and period
// chosen (the form keeps both and is refreshed again) and saved.
void WaehleFirmaUndZeitraum(Modulsitzung& sitzung, TMandant* mandant, uint32_t nummer, CFrameWnd& fenster) {
  CView* ansicht = fenster.GetActiveView();
  Auffrischen auffrischen;
  sitzung.Im(auffrischen, [&] { ansicht->SendMessage(WM_COMMAND, kBefehlAuffrischen); });
  if (CDocument* dokument = ansicht->GetDocument())
    vakit::Verwirf(dokument->SaveModified(), "a store that fails shows its message in the run");
  Firmenauswahl auswahl(sitzung.Seiten(), ErhebungsVorgabe(mandant, nummer));
  std::cout << "  Firma und Zeitraum wählen (Befehl " << kBefehlMandantAuswahl << "):\n";
  sitzung.Im(auswahl, [&] { ansicht->SendMessage(WM_COMMAND, kBefehlMandantAuswahl); });
  if (CDocument* dokument = ansicht->GetDocument())
    vakit::Verwirf(dokument->SaveModified(), "a store that fails shows its message in the run");
  std::cout << "  nach der Auswahl: " << fenster.GetWindowText() << "\n";
}

}  // namespace

Fensterergebnis FrischeErhebungAuf(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant,
                                   uint32_t nummer) {
  Mandant satz(mandant->GetMandantNr());
  if (!sitzung.LadeProjekt(arbeitsplatz, mandant, satz)) return Fensterergebnis::NichtGeoeffnet;
  Fensterergebnis ergebnis = Fensterergebnis::NichtGeoeffnet;
  const std::set<std::string> vorher = Listenberichte();
  sitzung.Seiten().SetzeSchritt("zu " + FormularTextVon(mandant, nummer));
  if (CFrameWnd* fenster = OeffneFormular(sitzung.Modul(), sitzung.Haupt(), satz, nummer)) {
    const bool nurLesen = dynamic_cast<const CNFormBase*>(fenster->GetActiveView())->IsNurLesen();
    if (!nurLesen) WaehleFirmaUndZeitraum(sitzung, mandant, nummer, *fenster);
    ergebnis = nurLesen ? Fensterergebnis::NurLesen : Fensterergebnis::Bearbeitet;
    ZeichneFormular(mandant, nummer, fenster, sitzung.Seiten());
    if (!nurLesen) {
      // What the orders will report, before the run makes them: the
      // summary is cancelled unless the answer file says otherwise, so the
      // module makes no order of its own here.
      std::cout << "  Stammdaten der Erhebungsaufträge (Befehl " << kBefehlErhebungsauftraege << "):\n";
      vakit::Verwirf(sitzung.Modul().OnCommand(&satz, &sitzung.Haupt(), kBefehlErhebungsauftraege),
                     "the dialog's pages show what it did");
    }
    fenster->SendMessage(WM_CLOSE);
  }
  sitzung.SchliesseProjekt();
  // The refresh's protocol, filed in the list manager under the next free
  // number.
  for (const std::string& bericht : Listenberichte())
    if (!vorher.contains(bericht)) sitzung.NimmBericht(bericht);
  return ergebnis;
}

bool LegeEStatProtokollAb(Modulsitzung& sitzung, TMandant* mandant, int64_t auftragId) {
  std::string datei, fehler;
  const int rc = sitzung.Oberflaeche().EStatProtokoll(mandant, auftragId, datei, fehler);
  if (rc != 0 || datei.empty()) {
    std::cout << "  Protokoll eSTATISTIK.core des Auftrags " << auftragId << ": nicht abgestellt"
              << (rc == 1 ? " (das Modul bietet es nicht an)" : fehler.empty() ? "" : " (" + fehler + ")") << "\n";
    return false;
  }
  sitzung.NimmBericht(datei);
  return true;
}
