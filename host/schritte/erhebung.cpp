// The earnings survey's form in its window: refreshed from the payroll, its
// company and quarter chosen, its pages drawn, what its orders will report
// shown; and the protocol of its order filed in the list manager.
#include <iostream>

#include "antworten.h"
#include "formularbestand.h"
#include "formularfenster.h"
#include "hostdienst/modul.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "schritte.h"
#include "trq/tmandant.h"

namespace {

// The choice's button of the company's survey master data, its year and its
// quarter.
constexpr UINT kErhebungsStammdaten = 10111, kErhebungsJahr = 10011, kErhebungsQuartal = 10171;

// The survey form's company and period choice (command 61021): the form's
// own quarter and year (its client is the one proposed) with OK, unless the
// answer file says otherwise; an OK (also the answer file's) shows the
// chosen company's survey master data first.
class Firmenauswahl : public Schritt {
 public:
  explicit Firmenauswahl(std::map<UINT, PtString> vorgabe) : m_vorgabe(std::move(vorgabe)) {}
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& /*dialog*/) override {
    if (klasse != "ZMVFAAuswahlDlg" || m_vorgabe.empty()) return std::nullopt;
    Antwortvorgabe v;
    v.antwort.result = IDOK;
    v.antwort.eingaben = m_vorgabe;
    v.wer = "der Erhebung";
    v.was = "OK";
    for (const auto& [id, text] : m_vorgabe) v.was += " " + std::to_string(id) + "=" + text.Utf8();
    return v;
  }
  void Ergaenze(const std::string& klasse, CDialog& /*dialog*/, mfc::DialogAntwort& antwort) override {
    if (klasse != "ZMVFAAuswahlDlg" || antwort.result != IDOK || antwort.aktion) return;
    antwort.aktion = [](CDialog& d) {
      if (!bedienung::Klicke(d, kErhebungsStammdaten)) std::cout << "  Stammdaten der Erhebung nicht zu öffnen\n";
    };
  }

 private:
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
  if (CDocument* dokument = ansicht->GetDocument()) (void)dokument->SaveModified();
  Firmenauswahl auswahl(ErhebungsVorgabe(mandant, nummer));
  std::cout << "  Firma und Zeitraum wählen (Befehl " << kBefehlMandantAuswahl << "):\n";
  sitzung.Im(auswahl, [&] { ansicht->SendMessage(WM_COMMAND, kBefehlMandantAuswahl); });
  if (CDocument* dokument = ansicht->GetDocument()) (void)dokument->SaveModified();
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
      (void)sitzung.Modul().OnCommand(&satz, &sitzung.Haupt(), kBefehlErhebungsauftraege);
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
