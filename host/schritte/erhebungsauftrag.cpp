// The earnings-survey orders the run sends to eSTATISTIK.core and whose
// check protocols it fetches, through the module's order dialog as a user
// works it.
#include <iostream>
#include <string>
#include <vector>

#include "modulbefehle.h"
#include "modulsitzung.h"

#include "modulkit/modulkit.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "stammkern/stammkern.h"
#include "trq/tmandant.h"

namespace {

// The dialog's items, by the numbers of its layout (the host includes no
// header of the module).
constexpr UINT kJahr = 10011, kBlatt = 10191, kListe = 10055, kSenden = 10201, kAbrufen = 10014,
               kProtokoll = 10021, kUebertragungsdaten = 16531;
// The options dialog's sheet and the account page's password.
constexpr UINT kOptionenBlatt = 10331, kPasswort = 10301;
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
  Mandant satz(mandant->GetMandantNr());
  if (!LadeProjekt(arbeitsplatz, mandant, satz)) return false;
  // The account first, in the options dialog as a user keeps it.
  m_bOptionen = true;
  m_seiten.SetzeSchritt("eSTATISTIK.core-Benutzerdaten");
  std::cout << "  Benutzerdaten eSTATISTIK.core (Befehl " << kBefehlOptionen << "):\n";
  (void)m_modul->OnCommand(&satz, &m_fenster->haupt, kBefehlOptionen);
  m_bOptionen = false;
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

bool Modulsitzung::ArbeiteOptionen(CDialog& dialog) {
  auto* maske = dynamic_cast<CNFormBase*>(&dialog);
  auto* blatt = maske ? dynamic_cast<CNPropertySheet*>(maske->FindItem(kOptionenBlatt)) : nullptr;
  if (!blatt || blatt->GetPageCount() < 1) {
    std::cout << "  Benutzerdaten: keine Seiten\n";
    return false;
  }
  // The pages drawn, the account page last: the demo account's password
  // is typed there when the data folder has none yet (the payroll
  // project's stand-in checks no account), and the dialog stores it
  // encrypted. A stored one stays and the dialog is left unchanged.
  bool tippen = false;
  for (int i = blatt->GetPageCount() - 1; i >= 0; --i) {
    if (!blatt->SetActivePage(i)) continue;
    CNScrollPropertyPage* seite = blatt->GetActivePage();
    if (i == 0 && seite->GetItemText(kPasswort).IsEmpty()) {
      seite->SetItemText(kPasswort, PtString("demo-zugang"));
      tippen = true;
      std::cout << "  Passwort des Demo-Zugangs eingegeben\n";
    }
    const PtString reiter = OhneKuerzel(seite->GetCaption());
    const std::string pfad = m_seiten.Zeichne(*seite, dialog.GetWindowText() + PtString(" – ") + reiter,
                                              "EStat-Benutzerdaten-" + std::to_string(i + 1),
                                              "Benutzerdaten eSTATISTIK.core, Seite „" + reiter.Utf8() + "“");
    std::cout << "  Seite \"" << reiter << "\": " << pfad << "\n";
  }
  return tippen;
}
