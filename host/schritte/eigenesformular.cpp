// The certificate the road made in this run, opened through its link: its
// pages drawn as its window shows them, the command bar with the window
// open. The window stays open for the steps after it.
#include <iostream>
#include <memory>

#include "formularfenster.h"
#include "hostdienst/modul.h"
#include "modulsitzung.h"
#include "rundgang.h"
#include "schritte.h"
#include "trq/tmandant.h"

namespace {

class EigenesFormular : public Schritt {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    const uint32_t nummer = lauf.formulare.eigenes;
    if (nummer == 0) return;
    TModulDll& modul = lauf.sitzung.Modul();
    OeffneLink(modul, lauf.sitzung.Haupt(), lauf.satz, nummer);
    const auto& fenster = modul.GetFensterListe();
    std::cout << "Formular " << nummer << " geöffnet: " << fenster.size() << " Fenster\n";
    if (!fenster.empty()) std::cout << "Formularfenster: " << fenster.back()->GetWindowText() << "\n";
    ZeichneFormular(lauf.mandant, nummer, fenster.empty() ? nullptr : fenster.back(), lauf.sitzung.Seiten());
    ZeigeLeiste(modul, lauf.sitzung.Haupt(), lauf.satz, "Befehlsleiste mit offenem Formular");
  }
};

const SchrittEintrag kEigenesFormularEintrag(Platz::EigenesFormular, [] { return std::make_unique<EigenesFormular>(); });

}  // namespace
