// The client's stock of stored forms (work item 2002): drawn sorted by
// name; the answer file may open ("OK") or print ("Drucken") its first row.
#include <iostream>
#include <memory>

#include "hostdienst/modul.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "rundgang.h"
#include "schritte.h"
#include "vakit/ergebnis.h"

namespace {

// The stock's list and its column of the employee's name.
constexpr UINT kBestandsliste = 10217;
constexpr int kNamensspalte = 2;

class Bestandsmanager : public Schritt {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    std::cout << "Bestandsmanager (Arbeitsschritt 2002):\n";
    lauf.sitzung.Seiten().SetzeSchritt("Bestandsmanager (Arbeitsschritt 2002)");
    PtStringCSet keine;
    lauf.sitzung.Modul().OnTreeCommand(&lauf.satz, &lauf.sitzung.Haupt(), 2002, keine);
  }
  // The stock is shown sorted: the run clicks the head of its name column.
  void Vorbereite(const std::string& klasse, CDialog& dialog) override {
    if (klasse != "ZMVBestandsManagerDlg") return;
    // The list's answer to the click is its own; the page shows the order.
    if (auto* maske = dynamic_cast<CNFormBase*>(&dialog))
      vakit::Verwirf(bedienung::KlickeKopf(*maske, kBestandsliste, kNamensspalte), "the page shows the order");
  }
};

const SchrittEintrag kBestandEintrag(Platz::Bestand, [] { return std::make_unique<Bestandsmanager>(); });

}  // namespace
