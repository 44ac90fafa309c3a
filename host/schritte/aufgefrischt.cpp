// The forms that fill themselves from the payroll (the requests to a
// benefit provider, the release-from-work form, the printed forms), each
// opened through its link: refreshed, every page drawn, closed. Their
// dialogs are answered as a refresh's.
#include <memory>

#include "antworten.h"
#include "formularfenster.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "rundgang.h"
#include "schritte.h"

namespace {

class AufgefrischteFormulare : public Auffrischen {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    for (uint32_t nummer : lauf.formulare.aufgefrischt) {
      CFrameWnd* fenster = OeffneFuerSchritt(lauf, nummer, true);
      if (!fenster) continue;
      ZeichneFormular(lauf.mandant, nummer, fenster, lauf.sitzung.Seiten());
      fenster->SendMessage(WM_CLOSE);
    }
  }
};

const SchrittEintrag kAufgefrischtEintrag(Platz::Aufgefrischt, [] { return std::make_unique<AufgefrischteFormulare>(); });

}  // namespace
