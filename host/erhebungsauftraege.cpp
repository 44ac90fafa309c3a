// The earnings-survey orders the run sends to eSTATISTIK.core and whose
// check protocols it fetches, through the module's order dialog as a user
// works it.
#include <iostream>
#include <string>
#include <vector>

#include "modulsitzung.h"

#include "modulkit/modulkit.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "stammkern/stammkern.h"
#include "trq/tdatabaseproperty.h"
#include "trq/tmandant.h"

namespace {

// The dialog's items and commands, by the numbers of its layout (the host
// includes no header of the module).
constexpr UINT kJahr = 10011, kBlatt = 10191, kListe = 10055, kSenden = 10201, kAbrufen = 10014,
               kProtokoll = 10021, kUebertragungsdaten = 16531;
constexpr UINT kBefehlErhebungsauftraege = 61022;
constexpr int kTab = 9;
// The columns of the order list: client, period, protocol state.
constexpr size_t kSpalteMandant = 1, kSpalteZeitraum = 4, kSpalteProtokoll = 6;

PtString Zelle(CNFormBase& seite, int zeile, size_t spalte) {
  CNItemBase* item = seite.FindItem(kListe);
  CNTabelle t;
  if (!item || !item->GetTabelle(t) || zeile <= 0 || static_cast<size_t>(zeile) >= t.zeilen.size() ||
      spalte > t.zeilen[static_cast<size_t>(zeile)].size())
    return PtString();
  return t.zeilen[static_cast<size_t>(zeile)][spalte - 1];
}

}  // namespace

bool Modulsitzung::SendeErhebungsauftrag(RQManager& arbeitsplatz, TMandant* mandant, const PtString& jahr,
                                         const PtString& zeitraum) {
  if (!m_modul) return false;
  // The demo account's password, as the options dialog stores it, when the
  // data folder has none yet (the stand-in of the payroll project checks
  // no account).
  TRef<TDatabaseProperty> einstellungen(new TDatabaseProperty(arbeitsplatz.GetGlobalBase(), "ZMV"));
  if (einstellungen->GetText("EStatPWD").IsEmpty() &&
      einstellungen->SetText("EStatPWD", PtString("demo-zugang")) != 0) {
    std::cout << "  eSTATISTIK.core: das Passwort des Demo-Zugangs kann nicht gespeichert werden\n";
    return false;
  }
  Mandant satz(mandant->GetMandantNr());
  if (!LadeProjekt(arbeitsplatz, mandant, satz)) return false;
  m_pErhebungsauftrag = std::make_unique<Erhebungsauftrag>(
      Erhebungsauftrag{PtString(mandant->GetMandantNr()), jahr, zeitraum, false});
  m_seiten.SetzeSchritt("eSTATISTIK.core-Aufträge");
  std::cout << "  Erhebungsaufträge (Befehl " << kBefehlErhebungsauftraege << "):\n";
  (void)m_modul->OnCommand(&satz, &m_fenster->haupt, kBefehlErhebungsauftraege);
  const bool abgerufen = m_pErhebungsauftrag->abgerufen;
  m_pErhebungsauftrag.reset();
  m_seiten.SetzeSchritt(std::string());
  SchliesseProjekt();
  if (!abgerufen) std::cout << "  Erhebungsauftrag " << zeitraum << ": Protokoll nicht abgerufen\n";
  return abgerufen;
}

void Modulsitzung::ArbeiteAuftragsdialog(CDialog& dialog) {
  auto* maske = dynamic_cast<CNFormBase*>(&dialog);
  auto* blatt = maske ? dynamic_cast<CNPropertySheet*>(maske->FindItem(kBlatt)) : nullptr;
  if (!blatt) {
    std::cout << "  Auftragsdialog: keine Seiten\n";
    return;
  }
  const Erhebungsauftrag& auftrag = *m_pErhebungsauftrag;
  // The year typed and left with Tab: the page shown lists that year.
  auto filtere = [&] {
    maske->SetItemText(kJahr, auftrag.jahr);
    (void)maske->MeldeItem(kJahr, kTab);
  };
  auto zeichne = [&](const std::string& name, const std::string& wozu) {
    CNScrollPropertyPage* seite = blatt->GetActivePage();
    if (!seite) return;
    const PtString reiter = OhneKuerzel(seite->GetCaption());
    const std::string pfad = m_seiten.Zeichne(*seite, dialog.GetWindowText() + PtString(" – ") + reiter, name,
                                              "Auftragsdialog, Seite „" + reiter.Utf8() + "“ " + wozu);
    std::cout << "  Seite \"" << reiter << "\" " << wozu << ": " << pfad << "\n";
    if (auto* grid = dynamic_cast<CGXBrowserWnd*>(seite->FindItem(kListe)))
      for (const auto& zeile : grid->Rows()) {
        std::cout << "    |";
        for (const PtString& zelle : zeile) std::cout << " " << zelle << " |";
        std::cout << "\n";
      }
  };
  // The order's row on the page shown; 0 when it is not listed.
  auto zeile = [&] {
    CNScrollPropertyPage* seite = blatt->GetActivePage();
    return seite ? FindeZeile(*seite, kListe, {{kSpalteMandant, auftrag.mandant}, {kSpalteZeitraum, auftrag.zeitraum}})
                 : 0;
  };
  auto protokoll = [&](int z) {
    CNScrollPropertyPage* seite = blatt->GetActivePage();
    return seite && z > 0 ? Zelle(*seite, z, kSpalteProtokoll) : PtString();
  };
  // Chooses the row and presses the dialog's button.
  auto klicke = [&](int z, UINT befehl, const char* was) {
    auto* grid = dynamic_cast<BGridCtrl*>(blatt->GetActivePage()->FindItem(kListe));
    if (!grid) return;
    grid->SelectRows({z});
    std::cout << "  Zeile " << z << " gewählt, " << was << " (" << befehl << ")\n";
    dialog.SendMessage(WM_COMMAND, befehl, 0);
  };

  (void)blatt->SetActivePage(0);
  filtere();
  zeichne("Erhebungsauftraege-offen", "vor dem Senden");
  int z = zeile();
  if (z > 0 && protokoll(z).IsEmpty()) {
    klicke(z, kSenden, "Senden");
    z = zeile();
  }
  if (z > 0 && !protokoll(z).IsEmpty()) {
    zeichne("Erhebungsauftraege-gesendet", "nach dem Senden");
    klicke(z, kAbrufen, "Protokoll abrufen");
  }
  // The fetched order stands on the closed page.
  (void)blatt->SetActivePage(1);
  filtere();
  zeichne("Erhebungsauftraege-abgeschlossen", "mit dem abgerufenen Protokoll");
  z = zeile();
  if (z > 0) {
    std::cout << "  Erhebungsauftrag " << auftrag.zeitraum << ": " << protokoll(z) << "\n";
    m_pErhebungsauftrag->abgerufen = protokoll(z) == PtString("abgerufen - ok");
    klicke(z, kProtokoll, "Protokoll drucken");
    klicke(z, kUebertragungsdaten, "Übertragungsdaten drucken");
  }
}
