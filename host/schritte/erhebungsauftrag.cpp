// The earnings-survey orders the run sends to eSTATISTIK.core and whose
// check protocols it fetches, through the module's order dialog as a user
// works it, after the account kept in the options dialog.
#include <iostream>
#include <string>
#include <vector>

#include "formularfenster.h"
#include "hostdienst/modul.h"
#include "instkonf/instkonf.h"
#include "modulbefehle.h"
#include "modulkit/modulkit.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "schritt.h"
#include "schritte.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

// The order dialog's items, by the numbers of its layout (the host includes
// no header of the module).
constexpr UINT kAuftragsjahr = 10011, kAuftragsblatt = 10191, kAuftragsliste = 10055, kSenden = 10201,
               kAbrufen = 10014, kProtokoll = 10021, kUebertragungsdaten = 16531;
// The options dialog's sheet and the account page's password; the sender
// page's choice of the reporting client and its button taking its address.
constexpr UINT kOptionenBlatt = 10331, kPasswort = 10301, kAbsenderMandant = 10353, kAbsenderUebernehmen = 10141;
// The client number's column of the reporting-company picker.
constexpr size_t kSpalteMandantNr = 1;
constexpr UINT kBerichtspflichtige = 1001;
// The columns of the order list: client, period, protocol state.
constexpr size_t kSpalteMandant = 1, kSpalteZeitraum = 4, kSpalteProtokoll = 6;

// The options dialog (command 61023): its pages drawn, the account page
// last, where the demo account's password is typed when the data folder
// has none yet (the payroll project's stand-in checks no account); the
// dialog stores it encrypted with OK. A stored one stays and the dialog is
// left unchanged (its answer then from the answer file, else cancel).
class Benutzerdaten : public Schritt {
 public:
  explicit Benutzerdaten(Seitenbuch& seiten) : m_seiten(seiten) {}
  std::optional<mfc::DialogAntwort> Arbeite(const std::string& klasse, CDialog& dialog) override {
    if (klasse != "EStatOptionDlg" || !Arbeite(dialog)) return std::nullopt;
    mfc::DialogAntwort ok;
    ok.result = IDOK;
    return ok;
  }

 private:
  // True when the password was typed (to be saved).
  bool Arbeite(CDialog& dialog) {
    auto* maske = dynamic_cast<CNFormBase*>(&dialog);
    auto* blatt = maske ? dynamic_cast<CNPropertySheet*>(maske->FindItem(kOptionenBlatt)) : nullptr;
    if (!blatt || blatt->GetPageCount() < 1) {
      std::cout << "  Benutzerdaten: keine Seiten\n";
      return false;
    }
    bool getippt = false;
    for (int i = blatt->GetPageCount() - 1; i >= 0; --i) {
      if (!blatt->SetActivePage(i)) continue;
      CNScrollPropertyPage* seite = blatt->GetActivePage();
      if (i == 0 && seite->GetItemText(kPasswort).IsEmpty()) {
        getippt = bedienung::Tippe(*seite, *seite, kPasswort, PtString("demo-zugang"));
        if (getippt) std::cout << "  Passwort des Demo-Zugangs eingegeben\n";
      }
      const PtString reiter = OhneKuerzel(seite->GetCaption());
      const std::string pfad = m_seiten.Zeichne(*seite, dialog.GetWindowText() + PtString(" – ") + reiter,
                                                "EStat-Benutzerdaten-" + std::to_string(i + 1),
                                                "Benutzerdaten eSTATISTIK.core, Seite „" + reiter.Utf8() + "“");
      std::cout << "  Seite \"" << reiter << "\": " << instkonf::ImDatenordner(pfad) << "\n";
    }
    return getippt;
  }

  Seitenbuch& m_seiten;
};

// The options dialog opened once more to look at a reporting client as the
// sender: on the sender page the client chosen as sender, its address
// taken from the reporting-company picker (the run's client chosen there
// with OK), the page drawn; the dialog is then cancelled, so the sender
// kept stays as it was.
class Absenderwahl : public Schritt {
 public:
  Absenderwahl(Seitenbuch& seiten, PtString mandant) : m_seiten(seiten), m_mandant(std::move(mandant)) {}
  std::optional<mfc::DialogAntwort> Arbeite(const std::string& klasse, CDialog& dialog) override {
    if (klasse != "EStatOptionDlg") return std::nullopt;
    if (CNScrollPropertyPage* seite = Absenderseite(dialog)) {
      if (!bedienung::Hake(*seite, *seite, kAbsenderMandant) || !bedienung::Klicke(*seite, kAbsenderUebernehmen))
        std::cout << "  Absender: Mandant nicht zu wählen\n";
      const PtString reiter = OhneKuerzel(seite->GetCaption());
      const std::string pfad =
          m_seiten.Zeichne(*seite, dialog.GetWindowText() + PtString(" – ") + reiter, "EStat-Absender-Mandant",
                           "Benutzerdaten eSTATISTIK.core, Seite „" + reiter.Utf8() + "“ mit dem Mandanten als Absender");
      std::cout << "  Seite \"" << reiter << "\" mit dem Mandanten als Absender: " << instkonf::ImDatenordner(pfad)
                << "\n";
    }
    mfc::DialogAntwort abbrechen;
    abbrechen.result = IDCANCEL;
    std::cout << "  Antwort (Absenderwahl): Abbrechen\n";
    return abbrechen;
  }
  std::optional<Antwortvorgabe> Vorgabe(const std::string& klasse, CDialog& /*dialog*/) override {
    if (klasse != "ESTATBerPfDlg") return std::nullopt;
    Antwortvorgabe v;
    v.antwort.result = IDOK;
    v.wer = "der Absenderwahl";
    v.was = "Mandant " + m_mandant.Utf8() + ", OK";
    return v;
  }
  void Ergaenze(const std::string& klasse, CDialog& /*dialog*/, mfc::DialogAntwort& antwort) override {
    if (klasse != "ESTATBerPfDlg" || antwort.result != IDOK || antwort.aktion) return;
    antwort.aktion = [mandant = m_mandant](CDialog& d) {
      auto* liste = dynamic_cast<CNFormBase*>(&d);
      const int zeile = liste ? FindeZeile(*liste, kBerichtspflichtige, {{kSpalteMandantNr, mandant}}) : 0;
      if (zeile > 0)
        vakit::Verwirf(bedienung::WaehleZeile(*liste, kBerichtspflichtige, zeile), "the list's answer is its own");
    };
  }

 private:
  // The options' page with the choice of the sender; null without one.
  static CNScrollPropertyPage* Absenderseite(CDialog& dialog) {
    auto* maske = dynamic_cast<CNFormBase*>(&dialog);
    auto* blatt = maske ? dynamic_cast<CNPropertySheet*>(maske->FindItem(kOptionenBlatt)) : nullptr;
    for (int i = 0; blatt && i < blatt->GetPageCount(); ++i)
      if (blatt->SetActivePage(i) && blatt->GetActivePage()->FindItem(kAbsenderMandant)) return blatt->GetActivePage();
    std::cout << "  Absender: keine Seite\n";
    return nullptr;
  }

  Seitenbuch& m_seiten;
  PtString m_mandant;
};

// The order dialog (command 61022) while it is open: the open page
// filtered by the order's year, the order chosen and sent, its protocol
// fetched; the closed page with it, its protocol and its transmission data
// printed.
class Auftragsdialog : public Schritt {
 public:
  Auftragsdialog(Seitenbuch& seiten, PtString mandant, PtString jahr, PtString zeitraum)
      : m_seiten(seiten), m_mandant(std::move(mandant)), m_jahr(std::move(jahr)), m_zeitraum(std::move(zeitraum)) {}
  std::optional<mfc::DialogAntwort> Arbeite(const std::string& klasse, CDialog& dialog) override {
    if (klasse == "EStatDlg") Arbeite(dialog);
    return std::nullopt;
  }
  // Whether the order's protocol was fetched ("abgerufen - ok").
  bool Abgerufen() const { return m_abgerufen; }

 private:
  void Arbeite(CDialog& dialog);
  // The year typed and left with Tab: the page shown lists that year.
  void Filtere(CNFormBase& maske, CDialog& dialog) const {
    if (!bedienung::Tippe(dialog, maske, kAuftragsjahr, m_jahr)) std::cout << "  Auftragsdialog: Jahr nicht einzugeben\n";
  }
  void Zeichne(CDialog& dialog, CNScrollPropertyPage& seite, const std::string& name, const std::string& wozu);
  // The order's row on the page; 0 when it is not listed.
  int Zeile(CNScrollPropertyPage* seite) const {
    return seite ? FindeZeile(*seite, kAuftragsliste, {{kSpalteMandant, m_mandant}, {kSpalteZeitraum, m_zeitraum}}) : 0;
  }
  static PtString Protokoll(CNScrollPropertyPage* seite, int zeile);
  // Chooses the row and presses the dialog's button.
  static void Klicke(CDialog& dialog, CNScrollPropertyPage& seite, int zeile, UINT befehl, const char* was);

  Seitenbuch& m_seiten;
  PtString m_mandant, m_jahr, m_zeitraum;
  bool m_abgerufen = false;
};

void Auftragsdialog::Arbeite(CDialog& dialog) {
  auto* maske = dynamic_cast<CNFormBase*>(&dialog);
  auto* blatt = maske ? dynamic_cast<CNPropertySheet*>(maske->FindItem(kAuftragsblatt)) : nullptr;
  if (!blatt) {
    std::cout << "  Auftragsdialog: keine Seiten\n";
    return;
  }
  vakit::Unfehlbar(blatt->SetActivePage(0));  // the dialog's open orders
  Filtere(*maske, dialog);
  Zeichne(dialog, *blatt->GetActivePage(), "Erhebungsauftraege-offen", "vor dem Senden");
  int z = Zeile(blatt->GetActivePage());
  if (z > 0 && Protokoll(blatt->GetActivePage(), z).IsEmpty()) {
    Klicke(dialog, *blatt->GetActivePage(), z, kSenden, "Senden");
    z = Zeile(blatt->GetActivePage());
  }
  if (z > 0 && !Protokoll(blatt->GetActivePage(), z).IsEmpty()) {
    Zeichne(dialog, *blatt->GetActivePage(), "Erhebungsauftraege-gesendet", "nach dem Senden");
    Klicke(dialog, *blatt->GetActivePage(), z, kAbrufen, "Protokoll abrufen");
  }
  // The fetched order stands on the closed page.
  vakit::Unfehlbar(blatt->SetActivePage(1));
  Filtere(*maske, dialog);
  Zeichne(dialog, *blatt->GetActivePage(), "Erhebungsauftraege-abgeschlossen", "mit dem abgerufenen Protokoll");
  z = Zeile(blatt->GetActivePage());
  if (z > 0) {
    const PtString protokoll = Protokoll(blatt->GetActivePage(), z);
    std::cout << "  Erhebungsauftrag " << m_zeitraum << ": " << protokoll << "\n";
    m_abgerufen = protokoll == PtString("abgerufen - ok");
    Klicke(dialog, *blatt->GetActivePage(), z, kProtokoll, "Protokoll drucken");
    Klicke(dialog, *blatt->GetActivePage(), z, kUebertragungsdaten, "Übertragungsdaten drucken");
  }
}

// The whole dialog on one page: its year, its commands and, in its sheet,
// the page shown.
void Auftragsdialog::Zeichne(CDialog& dialog, CNScrollPropertyPage& seite, const std::string& name,
                             const std::string& wozu) {
  const PtString reiter = OhneKuerzel(seite.GetCaption());
  std::string pfad;
  if (auto* maske = dynamic_cast<CNFormBase*>(&dialog))
    pfad = m_seiten.Zeichne(*maske, dialog.GetWindowText() + PtString(" – ") + reiter, name,
                            "Auftragsdialog, Seite „" + reiter.Utf8() + "“ " + wozu);
  std::cout << "  Seite \"" << reiter << "\" " << wozu << ": " << instkonf::ImDatenordner(pfad) << "\n";
  if (auto* grid = dynamic_cast<CGXBrowserWnd*>(seite.FindItem(kAuftragsliste)))
    for (const auto& zeile : grid->Rows()) {
      std::cout << "    |";
      for (const PtString& zelle : zeile) std::cout << " " << zelle << " |";
      std::cout << "\n";
    }
}

PtString Auftragsdialog::Protokoll(CNScrollPropertyPage* seite, int zeile) {
  CNItemBase* item = seite && zeile > 0 ? seite->FindItem(kAuftragsliste) : nullptr;
  CNTabelle t;
  if (!item || !item->GetTabelle(t) || static_cast<size_t>(zeile) >= t.zeilen.size() ||
      kSpalteProtokoll > t.zeilen[static_cast<size_t>(zeile)].size())
    return PtString();
  return t.zeilen[static_cast<size_t>(zeile)][kSpalteProtokoll - 1];
}

void Auftragsdialog::Klicke(CDialog& dialog, CNScrollPropertyPage& seite, int zeile, UINT befehl, const char* was) {
  if (bedienung::WaehleZeile(seite, kAuftragsliste, zeile) < 0) return;
  std::cout << "  Zeile " << zeile << " gewählt, " << was << " (" << befehl << ")\n";
  if (!bedienung::Klicke(dialog, befehl)) std::cout << "  " << was << ": nicht möglich\n";
}

}  // namespace

bool SendeErhebungsauftrag(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant, const PtString& jahr,
                           const PtString& zeitraum) {
  if (!sitzung.IsGeladen()) return false;
  Mandant satz(mandant->GetMandantNr());
  if (!sitzung.LadeProjekt(arbeitsplatz, mandant, satz)) return false;
  // The account first, in the options dialog as a user keeps it.
  Benutzerdaten benutzerdaten(sitzung.Seiten());
  sitzung.Seiten().SetzeSchritt("eSTATISTIK.core-Benutzerdaten");
  std::cout << "  Benutzerdaten eSTATISTIK.core (Befehl " << kBefehlOptionen << "):\n";
  sitzung.Im(benutzerdaten, [&] {
    vakit::Verwirf(sitzung.Modul().OnCommand(&satz, &sitzung.Haupt(), kBefehlOptionen),
                   "the dialog's pages show what it did");
  });
  Auftragsdialog auftrag(sitzung.Seiten(), PtString(mandant->GetMandantNr()), jahr, zeitraum);
  sitzung.Seiten().SetzeSchritt("eSTATISTIK.core-Aufträge");
  std::cout << "  Erhebungsaufträge (Befehl " << kBefehlErhebungsauftraege << "):\n";
  sitzung.Im(auftrag, [&] {
    vakit::Verwirf(sitzung.Modul().OnCommand(&satz, &sitzung.Haupt(), kBefehlErhebungsauftraege),
                   "the dialog's pages show what it did");
  });
  Absenderwahl absender(sitzung.Seiten(), PtString(mandant->GetMandantNr()));
  sitzung.Seiten().SetzeSchritt("eSTATISTIK.core-Absender");
  std::cout << "  Absender eSTATISTIK.core (Befehl " << kBefehlOptionen << "):\n";
  sitzung.Im(absender, [&] {
    vakit::Verwirf(sitzung.Modul().OnCommand(&satz, &sitzung.Haupt(), kBefehlOptionen),
                   "the dialog's pages show what it did");
  });
  sitzung.Seiten().SetzeSchritt(std::string());
  sitzung.SchliesseProjekt();
  if (!auftrag.Abgerufen()) std::cout << "  Erhebungsauftrag " << zeitraum << ": Protokoll nicht abgerufen\n";
  return auftrag.Abgerufen();
}
