// The payroll asks for the certificate of Anna Schmidt's sick leave
// (absence 100001) through its link: the creation asks the absence in its
// dialog, drawn like every dialog, and the operator confirms it unless the
// answer file says otherwise. The first run of a data folder makes the
// certificate, whose pages are drawn in its window; on later runs the
// absence has its certificate and the dialog refuses a second one (a
// message box, which the output lists: the run goes on).
#include <iostream>
#include <memory>

#include "antworten.h"
#include "formularbestand.h"
#include "formularfenster.h"
#include "formularliste.h"
#include "hostdienst/modul.h"
#include "modulsitzung.h"
#include "rundgang.h"
#include "schritte.h"

namespace {

class Verknuepfung : public Schritt {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    if (!lauf.formulare.lohn) return;
    std::cout << "Entgeltbescheinigung aus einer Fehlzeit (Verknüpfung der Lohnabrechnung):\n";
    lauf.sitzung.Seiten().SetzeSchritt("Entgeltbescheinigung aus einer Fehlzeit (Verknüpfung der Lohnabrechnung)");
    const Fehlzeitanfrage anfrage{{"Action=X", "FormId=1101", "BeschMonat=01.02.2021", "LArbTag=26.02.2021",
                                   "FehlzBeginn=01.03.2021", "FehlzEnde=14.04.2021", "PerNr=1", "LfdNr=0",
                                   "Name=Schmidt", "Vorname=Anna", "AbrMonat=01.03.2021"},
                                  "100001"};
    const Fehlzeitlink gemacht = FolgeFehlzeitlink(lauf, anfrage);
    CFrameWnd* fenster = gemacht.fenster.empty() ? nullptr : gemacht.fenster.back();
    if (!fenster) {
      std::cout << "  kein Formular erstellt\n";
      return;
    }
    const std::vector<uint32_t>& neu = gemacht.formulare;
    if (neu.size() == 1) {
      std::cout << "  Formular " << neu.front() << " erstellt und geöffnet: " << fenster->GetWindowText() << "\n";
      ZeichneFormular(lauf.mandant, neu.front(), fenster, lauf.sitzung.Seiten());
    } else {
      std::cout << "  Formular erstellt und geöffnet, aber " << neu.size() << " neue Formulare der Fehlzeit "
                << anfrage.fehlzeit << " gefunden\n";
    }
    fenster->SendMessage(WM_CLOSE);
  }
  // The creation's absence dialog: the operator confirms the absence given,
  // as the providing run's questions.
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& /*dialog*/) override {
    if (!klasse.starts_with("ZMVENTGELT")) return std::nullopt;
    Antwortvorgabe v;
    v.antwort.result = IDOK;
    v.wer = "der Verknüpfung";
    v.was = "OK";
    return v;
  }
};

const SchrittEintrag kVerknuepfungEintrag(Platz::Verknuepfung, [] { return std::make_unique<Verknuepfung>(); });

}  // namespace
