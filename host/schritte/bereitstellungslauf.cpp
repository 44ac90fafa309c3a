// The module's providing run (work item 2010) for a client with staff, then
// its message centre: set to the month of the run's messages, its pages of
// provided and of submitted messages drawn, its options opened. The
// providing run's dialogs take the answer file's answers, else they are
// cancelled.
#include <iostream>
#include <memory>

#include "ansichtkit/ansichtkit.h"
#include "hostdienst/modul.h"
#include "instkonf/instkonf.h"
#include "modulbefehle.h"
#include "modulkit/modulkit.h"
#include "modulsitzung.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "rundgang.h"
#include "schritte.h"
#include "vakit/ergebnis.h"

namespace {

// The rows of a page's list, those beyond the shown ones counted.
int ZeilenVon(CNScrollPropertyPage& seite, UINT id) {
  int n = 0;
  for (const auto& item : seite.Items())
    if (CNTabelle t; item->GetTabelle(t) && item->GetDlgCtrlID() == id)
      n = static_cast<int>(t.zeilen.size()) - 1 + static_cast<int>(t.weitere);
  return n;
}

// The page drawn under the window's title with the page's caption.
std::string ZeichneSeite(Seitenbuch& seiten, CView& ansicht, CNScrollPropertyPage& seite, const char* name) {
  const PtString reiter = OhneKuerzel(seite.GetCaption());
  return seiten.Zeichne(seite, ansicht.GetWindowText() + PtString(" – ") + reiter, name,
                        "Meldecenter, Seite „" + reiter.Utf8() + "“");
}

class Bereitstellungslauf : public Schritt {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    if (!lauf.formulare.lohn) return;
    TModulDll& modul = lauf.sitzung.Modul();
    std::cout << "Bereitstellung der Entgeltbescheinigungen (Arbeitsschritt 2010):\n";
    lauf.sitzung.Seiten().SetzeSchritt("Bereitstellung der Entgeltbescheinigungen (Arbeitsschritt 2010)");
    PtStringCSet keine;
    modul.OnTreeCommand(&lauf.satz, &lauf.sitzung.Haupt(), 2010, keine);
    std::cout << "Offene Fenster des Moduls: " << modul.GetFensterListe().size() << "\n";
    lauf.sitzung.Seiten().SetzeSchritt("Meldecenter");
    ZeichneMeldecenter(lauf);
  }

 private:
  // The message centre's window (opened by the providing run, else by work
  // item 2011); null when it did not open.
  static CView* Meldecenter(Mandantenlauf& lauf) {
    auto finde = [&]() -> CView* {
      for (CFrameWnd* f : lauf.sitzung.Modul().GetFensterListe())
        if (CView* v = f->GetActiveView(); dynamic_cast<CNToolbarView*>(v)) return v;
      return nullptr;
    };
    if (CView* ansicht = finde()) return ansicht;
    PtStringCSet keine;
    lauf.sitzung.Modul().OnTreeCommand(&lauf.satz, &lauf.sitzung.Haupt(), 2011, keine);
    return finde();
  }

  static void ZeichneMeldecenter(Mandantenlauf& lauf) {
    CView* ansicht = Meldecenter(lauf);
    auto* maske = dynamic_cast<CNFormBase*>(ansicht);
    if (!maske) {
      std::cout << "Meldecenter: nicht geöffnet\n";
      return;
    }
    // The run's messages have the current month.
    if (!TippeInLeiste(*ansicht, kMeldecenterMonat, PtDate::Today().FirstOfMonth()))
      std::cout << "Meldecenter: kein Monat einzugeben\n";
    CNPropertySheet* sheet = nullptr;
    for (const auto& item : maske->Items())
      if (auto* s = dynamic_cast<CNPropertySheet*>(item.get())) sheet = s;
    CNScrollPropertyPage* seite = sheet ? sheet->GetActivePage() : nullptr;
    if (!seite) {
      std::cout << "Meldecenter: keine Seite\n";
      return;
    }
    Seitenbuch& seiten = lauf.sitzung.Seiten();
    const std::string datei = ZeichneSeite(seiten, *ansicht, *seite, "Meldecenter-Bereitgestellt");
    std::cout << "Meldecenter \"" << OhneKuerzel(seite->GetCaption())
              << "\": " << ZeilenVon(*seite, kMeldecenterPersonen) << " Personen, " << instkonf::ImDatenordner(datei)
              << "\n";
    // The submitted page as it opens: the month's files of the client's
    // sender office, below them the first file's messages.
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
      CNScrollPropertyPage* aufgegeben = sheet->GetPage(i);
      if (!aufgegeben || aufgegeben->GetLayout().Utf8() != "*ENTGAUFG.RRC" || !sheet->SetActivePage(i)) continue;
      const std::string aufgDatei = ZeichneSeite(seiten, *ansicht, *aufgegeben, "Meldecenter-Aufgegeben");
      std::cout << "Meldecenter \"" << OhneKuerzel(aufgegeben->GetCaption())
                << "\": " << ZeilenVon(*aufgegeben, kMeldecenterDateien) << " Meldedateien, "
                << ZeilenVon(*aufgegeben, kMeldecenterMeldungen) << " Meldungen der ersten, "
                << instkonf::ImDatenordner(aufgDatei) << "\n";
      vakit::Unfehlbar(sheet->SetActivePage(0));  // page i was there
    }
    // The options of the electronic messages (answered from the answer file).
    ansicht->SendMessage(WM_COMMAND, kMeldecenterOptionen, 0);
  }
};

const SchrittEintrag kBereitstellungslaufEintrag(Platz::Bereitstellungslauf,
                                                 [] { return std::make_unique<Bereitstellungslauf>(); });

}  // namespace
