// The message centre's commands that the run works on the submitted page
// as a user does: cancelling a sent message and deleting a written file.
#include <iostream>
#include <string>
#include <vector>

#include "modulsitzung.h"

#include "ansichtkit/ansichtkit.h"
#include "hostdienst/modul.h"
#include "modulkit/modulkit.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "stammkern/mandantenprojekt.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "trq/tworkitem.h"

namespace {

constexpr UINT kDateien = 10381, kMeldungen = 10382, kStorno = 10481, kLoeschen = 11933;

PtString Attribut(TAuftrag* auftrag, int id) {
  PtString s;
  if (auftrag) auftrag->GetAuftrag(id, s);
  return s;
}

PtDate Monat(TAuftrag* auftrag) {
  PtDateTime datum = PtDateTime::Null();
  PtString name, geber;
  auftrag->GetAuftrag(datum, name, geber);
  return datum.Date().IsDate() ? datum.Date().FirstOfMonth() : PtDate::Null();
}

// Chooses the file row of the file order; false (said) when it is not
// listed.
bool WaehleDatei(CNScrollPropertyPage& seite, TAuftrag* datei) {
  PtDateTime datum = PtDateTime::Null();
  PtString name, geber;
  datei->GetAuftrag(datum, name, geber);
  const int zeile = FindeZeile(seite, kDateien, {{3, name}, {5, Attribut(datei, 4620)}});
  auto* grid = dynamic_cast<BGridCtrl*>(seite.FindItem(kDateien));
  if (zeile == 0 || !grid) {
    std::cout << "  Meldecenter: Meldedatei " << Attribut(datei, 4620) << " an " << name << " nicht gelistet\n";
    return false;
  }
  (void)grid->KlickeZeile(zeile);
  return true;
}

}  // namespace

int FindeZeile(CNFormBase& seite, UINT grid, const std::vector<std::pair<size_t, PtString>>& werte) {
  CNItemBase* item = seite.FindItem(grid);
  CNTabelle t;
  if (!item || !item->GetTabelle(t)) return 0;
  int gefunden = 0;
  for (size_t r = 1; r < t.zeilen.size(); ++r) {
    bool passt = true;
    for (const auto& [spalte, wert] : werte)
      if (spalte > t.zeilen[r].size() || !(t.zeilen[r][spalte - 1] == wert)) passt = false;
    if (passt) gefunden = static_cast<int>(r);
  }
  return gefunden;
}

CNScrollPropertyPage* Modulsitzung::OeffneAufgegebene(RQManager& arbeitsplatz, TMandant* mandant,
                                                     const PtDate& monat, CView*& ansicht) {
  ansicht = nullptr;
  if (!m_modul || !mandant) return nullptr;
  arbeitsplatz.SetCurrentMandant(mandant);
  Mandant satz(mandant->GetMandantNr());
  if (m_modul->LoadProjekt(&satz, &m_fenster->haupt) != 0) {
    std::cout << "  Meldecenter: Projekt nicht geladen\n";
    return nullptr;
  }
  PtStringCSet keine;
  m_modul->OnTreeCommand(&satz, &m_fenster->haupt, 2012, keine);
  for (CFrameWnd* f : m_modul->GetFensterListe())
    if (CView* v = f->GetActiveView(); dynamic_cast<CNToolbarView*>(v)) ansicht = v;
  auto* leisten = dynamic_cast<CNToolbarView*>(ansicht);
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  if (!leisten || !maske) {
    std::cout << "  Meldecenter: nicht geöffnet\n";
    return nullptr;
  }
  // The month through the window's month edit, as a user types it.
  const UINT monatsfeld = TCommandItem::MakeUniqueCommandId(7, 10241);
  for (CXTPToolBar& bar : leisten->GetFrameCommandBars().ToolBars())
    for (CXTPControl& c : bar.Controls())
      if (auto* edit = dynamic_cast<CTDate3Edit*>(c.fenster); edit && c.id == monatsfeld) {
        edit->SetPtDate(monat);
        ansicht->SendMessage(7286, monatsfeld, 0);
      }
  for (const auto& item : maske->Items())
    if (auto* sheet = dynamic_cast<CNPropertySheet*>(item.get()))
      if (CNScrollPropertyPage* seite = sheet->GetActivePage(); seite && seite->GetLayout().Utf8() == "*ENTGAUFG.RRC")
        return seite;
  std::cout << "  Meldecenter: Seite der aufgegebenen Meldungen nicht geöffnet\n";
  return nullptr;
}

void Modulsitzung::StorniereImMeldecenter(RQManager& arbeitsplatz, TMandant* mandant, TAuftrag* meldung,
                                          TAuftrag* datei) {
  if (!meldung || !datei) {
    std::cout << "  Meldecenter: keine Meldedatei zur Meldung\n";
    return;
  }
  CView* ansicht = nullptr;
  m_seiten.SetzeSchritt("Stornierung im Meldecenter");
  CNScrollPropertyPage* seite = OeffneAufgegebene(arbeitsplatz, mandant, Monat(datei), ansicht);
  if (seite && WaehleDatei(*seite, datei)) {
    const int zeile = FindeZeile(*seite, kMeldungen, {{3, Attribut(meldung, 1070)}, {4, Attribut(meldung, 1120)}});
    auto* grid = dynamic_cast<BGridCtrl*>(seite->FindItem(kMeldungen));
    if (zeile == 0 || !grid) {
      std::cout << "  Meldecenter: Meldung nicht gelistet\n";
    } else {
      std::cout << "  Meldecenter \"" << ansicht->GetWindowText() << "\": Meldedatei " << Attribut(datei, 4620)
                << ", Meldung in Zeile " << zeile << " gewählt, Stornieren (10481)\n";
      grid->SelectRows({zeile});
      m_stornoMonat = Monat(meldung);
      seite->SendMessage(WM_COMMAND, kStorno, 0);
      m_stornoMonat = PtDate::Null();
      // The window shows the provided messages of the chosen month.
      auto* maske = dynamic_cast<CNFormBase*>(ansicht);
      for (const auto& item : maske->Items())
        if (auto* sheet = dynamic_cast<CNPropertySheet*>(item.get()))
          if (CNScrollPropertyPage* bereit = sheet->GetActivePage(); bereit && bereit != seite) {
            const std::string pfad =
                m_seiten.Zeichne(*bereit, ansicht->GetWindowText() + PtString(" – ") + OhneKuerzel(bereit->GetCaption()),
                                 "Meldecenter-Storno",
                                 "Meldecenter nach der Stornierung, Seite „" + OhneKuerzel(bereit->GetCaption()).Utf8() + "“");
            std::cout << "  Meldecenter \"" << OhneKuerzel(bereit->GetCaption()) << "\" nach der Stornierung: " << pfad << "\n";
          }
    }
  }
  m_modul->CloseProjekt(0, 0, 1);
  m_modul->DestroyMenu();
  m_modul->SetMandant(nullptr);
}

void Modulsitzung::LoescheDateiImMeldecenter(RQManager& arbeitsplatz, TMandant* mandant, TAuftrag* datei) {
  if (!datei) {
    std::cout << "  Meldecenter: keine Meldedatei zu löschen\n";
    return;
  }
  CView* ansicht = nullptr;
  CNScrollPropertyPage* seite = OeffneAufgegebene(arbeitsplatz, mandant, Monat(datei), ansicht);
  if (seite && WaehleDatei(*seite, datei)) {
    std::cout << "  Meldecenter \"" << ansicht->GetWindowText() << "\": Meldedatei " << Attribut(datei, 4620)
              << " gewählt, Löschen (11933)\n";
    const size_t boxenVorher = mfc::Umgebung::Get().m_boxes.size();
    ansicht->SendMessage(WM_COMMAND, kLoeschen, 0);
    const auto& boxen = mfc::Umgebung::Get().m_boxes;
    for (size_t i = boxenVorher; i < boxen.size(); ++i) std::cout << "  Meldung: " << boxen[i].text << "\n";
  }
  m_modul->CloseProjekt(0, 0, 1);
  m_modul->DestroyMenu();
  m_modul->SetMandant(nullptr);
}
