// The tax forms of a client without staff, each opened through its link:
// refreshed (prefilled from the client's master data) and drawn; on a bank
// notice the account chosen in the account dialog (the last account of its
// list, unless the answer file cancels) and the form drawn again, then the
// finance-office chooser opened (cancelled unless the answer file says
// otherwise); a questionnaire's ELSTER order made; the partnership's forms
// printed with their partners' attachments; saved and closed.
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

#include "antworten.h"
#include "formularfenster.h"
#include "hostdienst/modul.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "rundgang.h"
#include "schritte.h"
#include "steuer.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

// A tax form's account list of the account dialogs.
constexpr UINT kKontenliste = 10625;
// The partnership whose forms are printed.
constexpr unsigned long kGesellschaft = 1003;
// The questionnaire's button of the taxpayer's denomination, the item that
// keeps its code and the picker's list.
constexpr UINT kBefehlKonfession = 61207, kKonfession = 1290, kKonfessionsliste = 10625;

// The denomination picker the run opens from the questionnaire: it shows
// the form's code chosen, and the clerk confirms it with OK unless the
// answer file says otherwise, so the form keeps what its master data gave.
class Konfessionswahl : public Schritt {
 public:
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& dialog) override {
    if (klasse != "ZMVReligionAuswahlDlg") return std::nullopt;
    if (const auto* maske = dynamic_cast<const CNFormBase*>(&dialog))
      std::cout << "  Konfessionen zur Wahl: " << bedienung::Zeilenzahl(*maske, kKonfessionsliste) << "\n";
    Antwortvorgabe v;
    v.antwort.result = IDOK;
    v.wer = "der Konfessionswahl";
    v.was = "die gewählte Konfession, OK";
    return v;
  }
};

// The account choice the run starts (command 61201): the account dialog
// takes the last account of its list with its OK (also an OK of the answer
// file).
class Kontenwahl : public Schritt {
 public:
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& /*dialog*/) override {
    if (!IstKontendialog(klasse)) return std::nullopt;
    Antwortvorgabe v;
    v.antwort.result = IDOK;
    v.wer = "der Kontenauswahl";
    v.was = "das letzte Konto der Liste, OK";
    return v;
  }
  void Ergaenze(const std::string& klasse, CDialog& /*dialog*/, mfc::DialogAntwort& antwort) override {
    if (!IstKontendialog(klasse) || antwort.result != IDOK || antwort.aktion) return;
    antwort.aktion = [](CDialog& d) {
      auto* maske = dynamic_cast<CNFormBase*>(&d);
      // The list's answer to the click is its own; the form shows the
      // account taken.
      if (const int zeilen = maske ? bedienung::Zeilenzahl(*maske, kKontenliste) : 0; zeilen > 0)
        vakit::Verwirf(bedienung::WaehleZeile(*maske, kKontenliste, zeilen), "the form shows the account taken");
    };
  }

 private:
  static bool IstKontendialog(const std::string& klasse) { return klasse.ends_with("BankAuswahlDlg"); }
};

// The pages of a filed list, counted by the documents' titles in the page
// heads: the form's pages, then its attachments'.
void ZaehleGedruckteSeiten(const std::string& ablage) {
  std::ifstream liste(ablage);
  std::string zeile;
  int seiten = 0;
  bool kopf = false;
  std::map<std::string, int> teile;
  std::vector<std::string> reihe;
  while (std::getline(liste, zeile)) {
    if (zeile.starts_with("--- Seite ")) {
      ++seiten;
      kopf = true;
      continue;
    }
    if (!kopf) continue;
    kopf = false;
    const std::string titel = zeile.substr(0, zeile.find(" – Seite"));
    if (teile[titel]++ == 0) reihe.push_back(titel);
  }
  std::cout << "  " << seiten << " Seiten gedruckt:";
  for (size_t i = 0; i < reihe.size(); ++i)
    std::cout << (i == 0 ? " " : ", ") << reihe[i] << " (" << teile[reihe[i]] << ")";
  std::cout << "\n";
}

class Steuerformulare : public Schritt {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    if (!lauf.formulare.steuer) return;
    std::cout << "Steuerformulare, aus den Stammdaten des Mandanten vorbelegt:\n";
    lauf.sitzung.Seiten().SetzeSchritt("Steuerformulare");
    for (uint32_t nummer : *lauf.formulare.steuer) Zeige(lauf, nummer);
  }

 private:
  static void Zeige(Mandantenlauf& lauf, uint32_t nummer) {
    CFrameWnd* fenster = OeffneFuerSchritt(lauf, nummer, true);
    if (!fenster) return;
    CView* ansicht = fenster->GetActiveView();
    ZeichneFormular(lauf.mandant, nummer, fenster, lauf.sitzung.Seiten());
    if (dynamic_cast<CNFormBase*>(ansicht)->FindItem(kBefehlKontenwahl)) WaehleKonto(lauf, nummer, *fenster);
    // A questionnaire that can file: the taxpayer's denomination confirmed
    // in its picker, its ELSTER order through the window's "Elster" popup.
    if (ElsterPopup(fenster)) {
      WaehleKonfession(lauf, *ansicht);
      ErstelleElsterAuftrag(lauf, nummer, *fenster);
    }
    if (lauf.mandant->GetMandantNr() == kGesellschaft) Drucke(lauf, nummer, *ansicht);
    if (CDocument* dokument = ansicht->GetDocument())
      vakit::Verwirf(dokument->SaveModified(), "a store that fails shows its message in the run");
    fenster->SendMessage(WM_CLOSE);
  }

  // The questionnaire's page 1, where the denomination's button is, and
  // the picker it opens.
  static void WaehleKonfession(Mandantenlauf& lauf, CView& ansicht) {
    ansicht.SendMessage(WM_COMMAND, kSeitenBefehle[0]);
    const auto* maske = dynamic_cast<CNFormBase*>(&ansicht);
    std::cout << "  Konfession des Steuerpflichtigen (Befehl " << kBefehlKonfession << "): \""
              << maske->GetItemText(kKonfession) << "\"\n";
    Konfessionswahl wahl;
    lauf.sitzung.Im(wahl, [&] { ansicht.SendMessage(WM_COMMAND, kBefehlKonfession); });
    std::cout << "  nach der Wahl: \"" << maske->GetItemText(kKonfession) << "\"\n";
  }

  // The bank notice: IBAN, BIC, bank and the deviating holder before and
  // after the account chosen in the dialog; then the finance office.
  static void WaehleKonto(Mandantenlauf& lauf, uint32_t nummer, CFrameWnd& fenster) {
    CView* ansicht = fenster.GetActiveView();
    const auto* maske = dynamic_cast<CNFormBase*>(ansicht);
    const auto bank = [maske] {
      return "IBAN \"" + maske->GetItemText(2200).Utf8() + "\", BIC \"" + maske->GetItemText(2210).Utf8() +
             "\", Kreditinstitut \"" + maske->GetItemText(2220).Utf8() + "\", abweichender Kontoinhaber \"" +
             maske->GetItemText(2260).Utf8() + "\"";
    };
    std::cout << "  vorbelegt: " << bank() << "\n  Kontenauswahl (Befehl " << kBefehlKontenwahl << "):\n";
    Kontenwahl kontenwahl;
    lauf.sitzung.Im(kontenwahl, [&] { ansicht->SendMessage(WM_COMMAND, kBefehlKontenwahl); });
    std::cout << "  nach der Kontenauswahl: " << bank() << "\n";
    ZeichneFormular(lauf.mandant, nummer, &fenster, lauf.sitzung.Seiten(), 10, ", nach der Kontenauswahl");
    std::cout << "  Finanzamt wählen (Befehl " << kBefehlFinanzamt << "):\n";
    ansicht->SendMessage(WM_COMMAND, kBefehlFinanzamt);
  }

  // The partnership's forms are printed with their partners' attachments
  // behind them (an Anlage FB per partner, an insert sheet per further
  // three partners); the filed list's pages are named by their heads. A
  // list that was not filed fails the step.
  static void Drucke(Mandantenlauf& lauf, uint32_t nummer, CView& ansicht) {
    const std::string ablage = DruckeFormular(lauf, nummer, ansicht);
    if (!ablage.empty()) ZaehleGedruckteSeiten(ablage);
  }
};

const SchrittEintrag kSteuerformulareEintrag(Platz::Steuerformulare, [] { return std::make_unique<Steuerformulare>(); });

}  // namespace
