// The certificate of the accident insurance, opened through its link:
// refreshed from the payroll, the paid overtime hours chosen on page 2 (the
// table of three months fills), every page drawn, closed. Its dialogs are
// answered as a refresh's.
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

namespace {

// The box of the paid overtime hours on page 2, the hours and the three
// months' overtime it shows.
constexpr UINT kMehrarbeit = 1798, kStunden = 1393, kMehrarbeitMonate[] = {1396, 1398, 1400};

class UVFormular : public Auffrischen {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    const uint32_t nummer = lauf.formulare.uv;
    if (nummer == 0) return;
    CFrameWnd* fenster = OeffneFuerSchritt(lauf, nummer, true);
    if (!fenster) return;
    CView* ansicht = fenster->GetActiveView();
    auto* maske = dynamic_cast<CNFormBase*>(ansicht);
    ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[1]);
    if (bedienung::Hake(*ansicht, *maske, kMehrarbeit)) {
      std::cout << "  Klick auf " << kMehrarbeit << ": Stunden " << maske->GetItemText(kStunden) << ", Mehrarbeit "
                << maske->GetItemText(kMehrarbeitMonate[0]) << " / " << maske->GetItemText(kMehrarbeitMonate[1])
                << " / " << maske->GetItemText(kMehrarbeitMonate[2]) << "\n";
    } else {
      std::cout << "  Seite 2 ohne Feld " << kMehrarbeit << "\n";
    }
    ZeichneFormular(lauf.mandant, nummer, fenster, lauf.sitzung.Seiten());
    fenster->SendMessage(WM_CLOSE);
  }
};

const SchrittEintrag kUVFormularEintrag(Platz::UVFormular, [] { return std::make_unique<UVFormular>(); });

}  // namespace
