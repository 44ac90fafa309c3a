// The forms whose calculation keeps check boxes apart, each opened through
// its link: refreshed in its period, the first box of page 1 ticked and
// then the second (its partner: the layout lists the first pair first),
// page 1 drawn, closed. Their dialogs are answered as a refresh's.
#include <iostream>
#include <memory>

#include "antworten.h"
#include "formularfenster.h"
#include "hostdienst/modul.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "rundgang.h"
#include "schritte.h"
#include "vakit/ergebnis.h"

namespace {

class Paarformulare : public Auffrischen {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    for (uint32_t nummer : lauf.formulare.paare) Zeige(lauf, nummer);
  }

 private:
  static void Zeige(Mandantenlauf& lauf, uint32_t nummer) {
    CFrameWnd* fenster = OeffneFuerSchritt(lauf, nummer, true);
    if (!fenster) return;
    CView* ansicht = fenster->GetActiveView();
    auto* maske = dynamic_cast<CNFormBase*>(ansicht);
    std::vector<UINT> boxen;
    for (const auto& item : maske->Items())
      if (item->m_art == ItemArt::Check && boxen.size() < 2) boxen.push_back(item->GetDlgCtrlID());
    if (boxen.size() == 2) {
      auto haken = [&](UINT id) { return std::to_string(id) + (maske->GetCheck(id) ? " angehakt" : " nicht angehakt"); };
      for (UINT id : boxen) {
        // The mask's own boxes: a tick cannot miss them.
        vakit::Unfehlbar(bedienung::Hake(*ansicht, *maske, id));
        std::cout << "  Klick auf " << id << ": " << haken(boxen[0]) << ", " << haken(boxen[1]) << "\n";
      }
    } else {
      std::cout << "  keine ausschließenden Kontrollkästchen\n";
    }
    ZeichneFormular(lauf.mandant, nummer, fenster, lauf.sitzung.Seiten(), 1);
    fenster->SendMessage(WM_CLOSE);
  }
};

const SchrittEintrag kPaarformulareEintrag(Platz::Paarformulare, [] { return std::make_unique<Paarformulare>(); });

}  // namespace
