// The payroll asks for the certificate of a sick child's care through its
// link: Elif Öztürk's absence 100003 from 28.01. to 03.02.2021 reaches
// into a second month, so the creation makes one certificate per month.
// The first month's period and absence dialog shows the two months'
// periods and is confirmed unless the answer file says otherwise; the
// second month's certificate takes its part without asking. The first run
// of a data folder makes both, whose first pages are drawn; later runs find
// them made and the creation refuses a second (the run goes on).
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "antworten.h"
#include "formularbestand.h"
#include "formularfenster.h"
#include "formularliste.h"
#include "hostdienst/modul.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "rundgang.h"
#include "schritte.h"

namespace {

// The dialog's periods of the first and the second month, and the box
// that confirms the data where the layout asks for it.
constexpr UINT kErsterMonat = 1004, kZweiterMonat = 1005, kDatenBestaetigt = 16501;
// What the clerk types on page 1 of each certificate, as the payroll does
// not know it: no release granted before in 2021, her claim to paid
// release running through the year.
constexpr std::pair<UINT, const char*> kEingaben[] = {{1396, "0"}, {1651, "01.01.2021"}, {1652, "31.12.2021"}};

// The clerk's items typed into the certificate's window and the form saved.
void ErgaenzeBescheinigung(CFrameWnd& fenster) {
  CView* ansicht = fenster.GetActiveView();
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  if (!maske) return;
  for (const auto& [item, text] : kEingaben)
    if (!bedienung::Tippe(*ansicht, *maske, item, PtString(text)))
      std::cout << "  Feld " << item << " nicht einzugeben\n";
  CDocument* dokument = ansicht->GetDocument();
  std::cout << "  Freistellung eingegeben, " << (dokument && dokument->SaveModified() ? "gespeichert" : "nicht gespeichert")
            << "\n";
}

class Kinderkrankengeld : public Schritt {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    if (!lauf.formulare.lohn) return;
    const std::string titel = "Kinderpflege-Krankengeld über zwei Monate (Verknüpfung der Lohnabrechnung)";
    std::cout << titel << ":\n";
    lauf.sitzung.Seiten().SetzeSchritt(titel);
    const Fehlzeitlink gemacht = FolgeFehlzeitlink(lauf, KinderkrankAnfrage());
    const std::vector<uint32_t>& neu = gemacht.formulare;
    std::cout << "  " << neu.size() << " Formulare der Fehlzeit " << KinderkrankAnfrage().fehlzeit << " erstellt\n";
    // The windows the creation opened, one per month, in the order made.
    const std::vector<CMDIChildWnd*>& fenster = gemacht.fenster;
    for (size_t i = 0; i < fenster.size() && i < neu.size(); ++i) {
      ErgaenzeBescheinigung(*fenster[i]);
      ZeichneFormular(lauf.mandant, neu[i], fenster[i], lauf.sitzung.Seiten(), 1);
    }
    for (CMDIChildWnd* f : fenster) f->SendMessage(WM_CLOSE);
  }
  // The period dialog: the clerk reads the two months' periods, ticks the
  // confirmation where the layout has one, and confirms.
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& dialog) override {
    if (klasse != "ZMVENTGELT2ZeitrDlg") return std::nullopt;
    if (const auto* maske = dynamic_cast<const CNFormBase*>(&dialog))
      std::cout << "  Zeiträume: \"" << maske->GetItemText(kErsterMonat) << "\" und \""
                << maske->GetItemText(kZweiterMonat) << "\"\n";
    Antwortvorgabe v;
    v.antwort.result = IDOK;
    v.wer = "des Kinderpflege-Krankengelds";
    v.was = "OK";
    return v;
  }
  void Ergaenze(const std::string& klasse, CDialog& /*dialog*/, mfc::DialogAntwort& antwort) override {
    if (klasse != "ZMVENTGELT2ZeitrDlg" || antwort.result != IDOK || antwort.aktion) return;
    antwort.aktion = [](CDialog& d) {
      auto* maske = dynamic_cast<CNFormBase*>(&d);
      if (maske && maske->FindItem(kDatenBestaetigt) && !bedienung::Hake(d, *maske, kDatenBestaetigt))
        std::cout << "  Bestätigung nicht anzukreuzen\n";
    };
  }
};

}  // namespace

const Fehlzeitanfrage& KinderkrankAnfrage() {
  static const Fehlzeitanfrage anfrage{{"Action=X", "FormId=1202", "BeschMonat=01.01.2021", "LArbTag=27.01.2021",
                                        "FehlzBeginn=28.01.2021", "FehlzEnde=03.02.2021", "PerNr=3", "LfdNr=0",
                                        "Name=Öztürk", "Vorname=Elif", "AbrMonat=01.01.2021"},
                                       "100003"};
  return anfrage;
}

namespace {

const SchrittEintrag kKinderkrankEintrag(Platz::Kinderkrankengeld, [] { return std::make_unique<Kinderkrankengeld>(); });

}  // namespace
