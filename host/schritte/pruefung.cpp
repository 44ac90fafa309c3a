// The check of every stored form: each opened in its window, a certificate
// still open to providing refreshed and put through the providing's checks
// there, nothing provided.
#include <iostream>

#include "antworten.h"
#include "formularbestand.h"
#include "formularfenster.h"
#include "grundlagen.h"
#include "hostdienst/modul.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "schritte.h"
#include "trq/tmandant.h"

namespace {

// The calculation class of the earnings survey's forms: the survey's order
// is the survey run's step, not the check's.
constexpr std::string_view kErhebungsklasse = "4406";
// The providing question's continue button.
constexpr UINT kFortsetzen = 10207;

// The providing's checks (command 61026): the question whether to provide
// tells whether it could go on (its continue button) and what it found; it
// is cancelled, whatever the answer file holds for later steps. The checks
// draw no pages: each form's pages and dialogs are drawn by the steps that
// work it.
class Pruefen : public Schritt {
 public:
  bool ZeichnetDialoge() const override { return false; }
  bool FragtAntwortdatei() const override { return false; }
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& dialog) override {
    if (klasse != "ZMVMessDialog") return std::nullopt;
    m_befund = bedienung::IstFrei(dialog, kFortsetzen) ? std::string() : Befund(dialog);
    Antwortvorgabe v;
    v.antwort.result = IDCANCEL;
    v.wer = "der Prüfung";
    v.was = "Abbrechen";
    return v;
  }
  // What the question showed: empty when it could go on.
  std::string m_befund = "keine Frage der Bereitstellung";

 private:
  // The question's lists, their cells in order.
  static std::string Befund(CDialog& dialog) {
    std::string befund;
    if (auto* maske = dynamic_cast<CNFormBase*>(&dialog))
      for (const auto& item : maske->Items())
        if (auto* grid = DynamicDowncast<CGXBrowserWnd>(item.get()); grid && item->IsWindowVisible())
          for (const auto& zeile : grid->Rows())
            for (const PtString& zelle : zeile)
              if (!zelle.IsEmpty()) befund += (befund.empty() ? "" : "; ") + zelle.Utf8();
    return befund.empty() ? "nicht fortzusetzen" : befund;
  }
};

// The refresh before the checks, as a clerk does before providing:
// answered as a refresh, drawn and asked no more than the checks.
class PruefAuffrischen : public Auffrischen {
 public:
  explicit PruefAuffrischen(Pruefen& pruefen) : m_pruefen(pruefen) {}
  bool ZeichnetDialoge() const override { return false; }
  bool FragtAntwortdatei() const override { return false; }
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& dialog) override {
    if (klasse == "ZMVMessDialog") return m_pruefen.Vorgabe(klasse, dialog);
    return Auffrischen::Vorgabe(klasse, dialog);
  }

 private:
  Pruefen& m_pruefen;
};

// Whether the window offers the providing: its command in the main frame's
// bar, enabled.
bool Bereitstellbar(Modulsitzung& sitzung, Mandant& satz) {
  CNMDIFrameWnd& haupt = sitzung.Haupt();
  haupt.GetCommandBars().UpdateState(sitzung.Modul(), &satz, &haupt);
  for (CXTPToolBar& bar : haupt.GetCommandBars().ToolBars())
    for (CXTPControl& c : bar.Controls())
      if (c.id == kBefehlBereitstellen && c.enabled) return true;
  return false;
}

class Formularpruefer {
 public:
  Formularpruefer(Modulsitzung& sitzung, TMandant* mandant, Mandant& satz, Formularpruefung& ergebnis)
      : m_sitzung(sitzung), m_mandant(mandant), m_satz(satz), m_ergebnis(ergebnis),
        m_mandantNr("Mandant " + std::to_string(mandant->GetMandantNr())) {}

  void Pruefe(const GespeichertesFormular& formular) {
    std::string klasse;
    // The dialogs' stored settings are no form of the catalogue.
    if (Seitenlayouts(formular.formular, &klasse).empty()) return;
    const std::string name = "Formular " + std::to_string(formular.nummer) + " „" + formular.bezeichnung.Utf8() + "“";
    const size_t maskenVorher = m_sitzung.Maskenfehler().size();
    CFrameWnd* fenster = OeffneLink(m_sitzung.Modul(), m_sitzung.Haupt(), m_satz, formular.nummer);
    CView* ansicht = fenster ? fenster->GetActiveView() : nullptr;
    const auto* maske = dynamic_cast<const CNFormBase*>(ansicht);
    if (!maske) {
      NichtGeoeffnet(formular, name);
      return;
    }
    std::string zeile = name + ": Formularfenster: " + fenster->GetWindowText().Utf8();
    if (const auto masken = m_sitzung.Maskenfehler(); masken.size() > maskenVorher) {
      zeile += " – " + masken.back();
      m_ergebnis.vNichtGeoeffnet.push_back(m_mandantNr + ": " + name + ": " + masken.back());
    }
    if (maske->IsNurLesen()) zeile += " (nur lesen)";
    // A certificate still open to providing: its window offers the
    // command. The survey's order is the survey run's step.
    if (Bereitstellbar(m_sitzung, m_satz) && klasse != kErhebungsklasse) {
      std::cout << name << ": aufgefrischt und die Bereitstellung geprüft im Formularfenster\n";
      zeile += PruefeBereitstellung(*ansicht, formular.nummer);
    }
    std::cout << zeile << "\n";
    fenster->SendMessage(WM_CLOSE);
  }

 private:
  // A run started beside this one may have given up a new form since the
  // list was read (a certificate refused when it was completed): that is
  // no stored form left unopened.
  void NichtGeoeffnet(const GespeichertesFormular& formular, const std::string& name) {
    int rc = 0;
    if (!LeseGespeichertesFormular(m_mandant, formular.nummer, &rc) && rc == 0) {
      std::cout << name << ": inzwischen von einem anderen Lauf verworfen\n";
      return;
    }
    std::cout << name << ": nicht geöffnet\n";
    m_ergebnis.vNichtGeoeffnet.push_back(m_mandantNr + ": " + name + " nicht geöffnet");
  }

  // Refreshed from the payroll first, as a clerk does before providing;
  // what the line adds.
  std::string PruefeBereitstellung(CView& ansicht, uint32_t nummer) {
    Pruefen pruefen;
    PruefAuffrischen auffrischen(pruefen);
    m_sitzung.Im(auffrischen, [&] { ansicht.SendMessage(WM_COMMAND, kBefehlAuffrischen); });
    m_sitzung.Im(pruefen, [&] { ansicht.SendMessage(WM_COMMAND, kBefehlBereitstellen); });
    const std::string kurz = m_mandantNr + " Formular " + std::to_string(nummer);
    m_ergebnis.vGeprueft.push_back(kurz);
    if (pruefen.m_befund.empty()) return " – Prüfung ohne Fehler";
    m_ergebnis.vFehlerhaft.push_back(kurz);
    return " – Prüfung: " + pruefen.m_befund;
  }

  Modulsitzung& m_sitzung;
  TMandant* m_mandant;
  Mandant& m_satz;
  Formularpruefung& m_ergebnis;
  const std::string m_mandantNr;
};

}  // namespace

Formularpruefung PruefeJedesFormular(Modulsitzung& sitzung, RQManager& arbeitsplatz) {
  Formularpruefung ergebnis;
  if (!sitzung.IsGeladen()) return ergebnis;
  for (TMandant* mandant : arbeitsplatz.GetMandanten()) {
    Mandant satz(mandant->GetMandantNr());
    const std::string mandantNr = "Mandant " + std::to_string(mandant->GetMandantNr());
    if (!sitzung.LadeProjekt(arbeitsplatz, mandant, satz)) {
      ergebnis.vNichtGeoeffnet.push_back(mandantNr + ": Projekt nicht geladen");
      continue;
    }
    std::cout << "Mandant " << mandant->GetMandantNr() << ":\n";
    std::vector<GespeichertesFormular> formulare;
    if (LeseGespeicherteFormulare(mandant, formulare) != 0) {
      ergebnis.vNichtGeoeffnet.push_back(mandantNr + ": die Formulare können nicht gelesen werden");
    } else {
      Formularpruefer pruefer(sitzung, mandant, satz, ergebnis);
      for (const GespeichertesFormular& formular : formulare) pruefer.Pruefe(formular);
    }
    sitzung.SchliesseProjekt();
  }
  return ergebnis;
}
