// The payroll's proposals of certificates, from the new-form dialog
// (command 61000): its button opens the proposal list, set to the month of
// the demo's proposals (March 2021), drawn and answered from the answer
// file (else cancelled: no proposal is taken over or removed); then the
// new-form dialog is answered likewise.
#include <iostream>
#include <memory>

#include "hostdienst/modul.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "rundgang.h"
#include "schritte.h"
#include "vakit/ergebnis.h"

namespace {

// The new-form dialog's category, the category of the certificates whose
// proposals the payroll makes, its button of the proposal list (shown for
// that category); the list's month.
constexpr UINT kNeuKategorie = 10348, kVorschlagKnopf = 10701;
constexpr const char* kEELKategorie = "EEL (Datenaustausch Entgeltersatzleistung)";
constexpr UINT kVorschlagMonat = 10655;

// While the proposal list opens: it shows the month of the demo's
// proposals.
class Vorschlagsliste : public Schritt {
 public:
  void Vorbereite(const std::string& klasse, CDialog& dialog) override {
    if (klasse != "ZMVVorschlagslisteDlg") return;
    auto* maske = dynamic_cast<CNFormBase*>(&dialog);
    if (!maske || !bedienung::Tippe(dialog, *maske, kVorschlagMonat, PtString("03.2021")))
      std::cout << "  Monat der Vorschlagsliste nicht einzugeben\n";
  }
};

class Vorschlaege : public Schritt {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    if (!lauf.formulare.lohn) return;
    std::cout << "Vorschlagsliste EEL (Neues Formular, Befehl " << kBefehlNeu << "):\n";
    lauf.sitzung.Seiten().SetzeSchritt("Neues Formular (Befehl 61000)");
    m_sitzung = &lauf.sitzung;
    vakit::Verwirf(lauf.sitzung.Modul().OnCommand(&lauf.satz, &lauf.sitzung.Haupt(), kBefehlNeu),
                   "the dialog's pages show what it did");
    m_sitzung = nullptr;
  }
  // The new-form dialog opens the proposal list: its category chosen, its
  // button pressed. (The list's own step answers what opens from it.)
  std::optional<mfc::DialogAntwort> Arbeite(const std::string& klasse, CDialog& dialog) override {
    auto* maske = dynamic_cast<CNFormBase*>(&dialog);
    if (klasse != "ZMVNeuDlg" || !m_sitzung || !maske) return std::nullopt;
    if (!bedienung::WaehleEintrag(dialog, *maske, kNeuKategorie, PtString(kEELKategorie)))
      std::cout << "  Kategorie „" << kEELKategorie << "“ nicht wählbar\n";
    Vorschlagsliste liste;
    bool geklickt = false;
    m_sitzung->Im(liste, [&] { geklickt = bedienung::Klicke(dialog, kVorschlagKnopf); });
    if (!geklickt) std::cout << "  Vorschlagsliste nicht zu öffnen\n";
    return std::nullopt;
  }

 private:
  // The session while the step runs (its dialogs open only then).
  Modulsitzung* m_sitzung = nullptr;
};

const SchrittEintrag kVorschlaegeEintrag(Platz::Vorschlaege, [] { return std::make_unique<Vorschlaege>(); });

}  // namespace
