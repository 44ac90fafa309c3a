// The road in the form window: a stored form opened through its link,
// refreshed, saved, drawn and provided as a clerk does it.
#include <iostream>

#include "antworten.h"
#include "formularfenster.h"
#include "hostdienst/modul.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "schritte.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

// The window's message when another workstation holds the client.
constexpr std::string_view kMandantGesperrt = "Der Mandant ist gesperrt.";

// The editable window's road: refreshed (the refresh asks the
// certificate's absence: the operator confirms the payroll's absence unless
// the answer file says otherwise), saved in one unit, drawn, its employee
// and period assigned (zuordnen), then provided in the current month, as
// the run's message centre writes it.
class Wegfenster : public Schritt {
 public:
  Wegfenster(Modulsitzung& sitzung, TMandant* mandant, uint32_t nummer) : m_sitzung(sitzung), m_mandant(mandant), m_nummer(nummer) {}

  Fensterergebnis Bearbeite(CFrameWnd& fenster, int seiten, bool zuordnen) {
    CView* ansicht = fenster.GetActiveView();
    std::cout << "  Formularfenster: " << fenster.GetWindowText() << "\n";
    Auffrischen auffrischen;
    m_sitzung.Im(auffrischen, [&] { ansicht->SendMessage(WM_COMMAND, kBefehlAuffrischen); });
    vakit::Verwirf(ansicht->GetDocument()->SaveModified(), "a store that fails shows its message in the run");
    ZeichneFormular(m_mandant, m_nummer, &fenster, m_sitzung.Seiten(), seiten);
    if (zuordnen) {
      // The window's choice of employee and period, drawn; answered from the
      // answer file, else cancelled, so that the form stays as it is.
      std::cout << "  Arbeitnehmer und Zeitraum zuordnen (Befehl " << kBefehlZuordnen << "):\n";
      ansicht->SendMessage(WM_COMMAND, kBefehlZuordnen);
    }
    Bereitstellen bereitstellen;
    const size_t boxenVorher = mfc::Umgebung::Get().m_boxes.size();
    m_sitzung.Im(bereitstellen, [&] { ansicht->SendMessage(WM_COMMAND, kBefehlBereitstellen); });
    // The operator reads that another workstation holds the client and
    // tries again later.
    bool gesperrt = false;
    const auto& boxen = mfc::Umgebung::Get().m_boxes;
    for (size_t i = boxenVorher; i < boxen.size(); ++i)
      if (boxen[i].text.Utf8().starts_with(kMandantGesperrt)) gesperrt = true;
    if (!bereitstellen.Abbruch().empty()) {
      std::cout << "  Formularfenster: im Dialog " << bereitstellen.Abbruch() << " abgebrochen\n";
      return Fensterergebnis::Abgebrochen;
    }
    return gesperrt ? Fensterergebnis::MandantGesperrt : Fensterergebnis::Bearbeitet;
  }

 private:
  Modulsitzung& m_sitzung;
  TMandant* m_mandant;
  uint32_t m_nummer;
};

}  // namespace

Fensterergebnis StelleImFensterBereit(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant,
                                      uint32_t nummer, int seiten, bool zuordnen) {
  Mandant satz(mandant->GetMandantNr());
  if (!sitzung.LadeProjekt(arbeitsplatz, mandant, satz)) return Fensterergebnis::NichtGeoeffnet;
  sitzung.Seiten().SetzeSchritt("zu " + FormularTextVon(mandant, nummer));
  Wegfenster weg(sitzung, mandant, nummer);
  Fensterergebnis ergebnis = Fensterergebnis::NichtGeoeffnet;
  sitzung.Im(weg, [&] {
    // A form that another workstation holds opens in no window of its own.
    CFrameWnd* fenster = OeffneLink(sitzung.Modul(), sitzung.Haupt(), satz, nummer);
    CView* ansicht = fenster ? fenster->GetActiveView() : nullptr;
    if (!ansicht || !ansicht->GetDocument()) {
      std::cout << "  Formularfenster: Formular " << nummer << " nicht geöffnet\n";
      return;
    }
    const auto* maske = dynamic_cast<const CNFormBase*>(ansicht);
    if (maske && maske->IsNurLesen()) {
      std::cout << "  Formularfenster: " << fenster->GetWindowText() << " (nur lesen)\n";
      ZeichneFormular(mandant, nummer, fenster, sitzung.Seiten(), seiten);
      ergebnis = Fensterergebnis::NurLesen;
      return;
    }
    ergebnis = weg.Bearbeite(*fenster, seiten, zuordnen);
  });
  sitzung.SchliesseProjekt();
  return ergebnis;
}
