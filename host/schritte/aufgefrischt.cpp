// The forms that fill themselves from the payroll (the requests to a
// benefit provider, the release-from-work form, the printed forms), each
// opened through its link: refreshed, every page drawn, closed. Their
// dialogs are answered as a refresh's. The employment agency's employment
// certificate is printed as well: its list is filed in the list manager and
// linked from the index as text and PDF.
#include <memory>
#include <optional>

#include "formularbestand.h"

#include "antworten.h"
#include "formularfenster.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "rundgang.h"
#include "schritte.h"

namespace {

// The printed form the run prints: the employment certificate.
constexpr uint32_t kGedruckteBescheinigung = 2103;

class AufgefrischteFormulare : public Auffrischen {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    for (uint32_t nummer : lauf.formulare.aufgefrischt) {
      CFrameWnd* fenster = OeffneFuerSchritt(lauf, nummer, true);
      if (!fenster) continue;
      ZeichneFormular(lauf.mandant, nummer, fenster, lauf.sitzung.Seiten());
      const std::optional<GespeichertesFormular> formular = LeseGespeichertesFormular(lauf.mandant, nummer);
      if (formular && formular->formular == kGedruckteBescheinigung)
        DruckeFormular(lauf, nummer, *fenster->GetActiveView());
      fenster->SendMessage(WM_CLOSE);
    }
  }
};

const SchrittEintrag kAufgefrischtEintrag(Platz::Aufgefrischt, [] { return std::make_unique<AufgefrischteFormulare>(); });

}  // namespace
