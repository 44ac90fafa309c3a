// The message centre's commands that the run works on the submitted page
// as a user does: cancelling a sent message and deleting a written file.
#include <iostream>
#include <string>
#include <vector>

#include "ansichtkit/ansichtkit.h"
#include "antworten.h"
#include "formularfenster.h"
#include "hostdienst/modul.h"
#include "instkonf/instkonf.h"
#include "modulbefehle.h"
#include "modulkit/modulkit.h"
#include "modulsitzung.h"
#include "rahmen32/bedienung.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "schritte.h"
#include "stammkern/mandantenprojekt.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"

namespace {

// The order's attribute as text; empty for a null order, so it can be used in comparisons and
// output without a check.
PtString Attribut(TAuftrag* auftrag, int id) {
  PtString s;
  if (auftrag) auftrag->GetAuftrag(id, s);
  return s;
}

// The first day of the order's month, so 17.02.2021 gives 01.02.2021, or the null date when the
// order has no valid one. Unlike Attribut it needs an order that is not null; both public
// functions check theirs before calling it.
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
  // The row is identified by the order's name in column 3 together with attribute 4620 in column
  // 5. If several rows agree in both, FindeZeile gives the last.
  const int zeile = FindeZeile(seite, kMeldecenterDateien, {{3, name}, {5, Attribut(datei, 4620)}});
  // The zero test comes first, so no selection is tried for a row that was not found. A negative
  // result of the selection counts as not listed as well.
  if (zeile == 0 || bedienung::WaehleZeile(seite, kMeldecenterDateien, zeile) < 0) {
    std::cout << "  Meldecenter: Meldedatei " << Attribut(datei, 4620) << " an " << name << " nicht gelistet\n";
    return false;
  }
  return true;
}

// The module's message centre opened on its submitted page of the month,
// the client's project loaded (closed again by its destructor); null
// (said) when it did not open.
class Aufgegebene {
 public:
  // Failures do not throw: the constructor returns early or runs on, and m_seite stays null.
  // Callers must therefore test Seite() before using anything else. A null client gets number 0
  // here and ends at the first check.
  Aufgegebene(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant, const PtDate& monat)
      : m_sitzung(sitzung), m_satz(mandant ? mandant->GetMandantNr() : 0) {
    if (!sitzung.IsGeladen() || !mandant) return;
    arbeitsplatz.SetCurrentMandant(mandant);
    if (sitzung.Modul().LoadProjekt(&m_satz, &sitzung.Haupt()) != 0) {
      std::cout << "  Meldecenter: Projekt nicht geladen\n";
      return;
    }
    // Set as soon as the project is loaded, before the window is opened, so that the destructor
    // closes the project even when a later step fails.
    m_geladen = true;
    PtStringCSet keine;
    sitzung.Modul().OnTreeCommand(&m_satz, &sitzung.Haupt(), 2012, keine);
    // There is no break, so with several toolbar views open the last one in the list is taken.
    for (CFrameWnd* f : sitzung.Modul().GetFensterListe())
      if (CView* v = f->GetActiveView(); dynamic_cast<CNToolbarView*>(v)) m_ansicht = v;
    auto* maske = dynamic_cast<CNFormBase*>(m_ansicht);
    if (!maske) {
      std::cout << "  Meldecenter: nicht geöffnet\n";
      return;
    }
    // The month through the window's month edit, as a user types it.
    if (!TippeInLeiste(*m_ansicht, kMeldecenterMonat, monat)) std::cout << "  Meldecenter: kein Monat einzugeben\n";
    // The page is looked up after the month has been entered. It counts only while it is the
    // active page of its sheet and has this layout; with another page in front, m_seite stays
    // null.
    for (const auto& item : maske->Items())
      if (auto* sheet = dynamic_cast<CNPropertySheet*>(item.get()))
        if (CNScrollPropertyPage* seite = sheet->GetActivePage(); seite && seite->GetLayout().Utf8() == "*ENTGAUFG.RRC")
          m_seite = seite;
    if (!m_seite) std::cout << "  Meldecenter: Seite der aufgegebenen Meldungen nicht geöffnet\n";
  }
  ~Aufgegebene() {
    if (m_geladen) m_sitzung.SchliesseProjekt();
  }
  // A copy would close the same project a second time in its destructor.
  Aufgegebene(const Aufgegebene&) = delete;
  Aufgegebene& operator=(const Aufgegebene&) = delete;
  CNScrollPropertyPage* Seite() const { return m_seite; }
  // Valid only when Seite() is not null: the page is set after the view has proved to be a mask,
  // so a page implies a view.
  CView& Ansicht() const { return *m_ansicht; }

 private:
  Modulsitzung& m_sitzung;
  Mandant m_satz;
  bool m_geladen = false;
  CView* m_ansicht = nullptr;
  CNScrollPropertyPage* m_seite = nullptr;
};

// The page of provided messages the window switches to after a
// cancellation, drawn.
void ZeichneNachStorno(Seitenbuch& seiten, CView& ansicht, const CNScrollPropertyPage* aufgegeben) {
  // The cast to a reference would throw for a view that is not a mask; the view passed in has
  // already met that test in the constructor of Aufgegebene.
  for (const auto& item : dynamic_cast<CNFormBase&>(ansicht).Items())
    if (auto* sheet = dynamic_cast<CNPropertySheet*>(item.get()))
      if (CNScrollPropertyPage* bereit = sheet->GetActivePage(); bereit && bereit != aufgegeben) {
        // Reached only for an active page other than the submitted one. If the window did not
        // switch after the cancellation, nothing is drawn or said.
        const PtString reiter = OhneKuerzel(bereit->GetCaption());
        const std::string pfad = seiten.Zeichne(*bereit, ansicht.GetWindowText() + PtString(" – ") + reiter,
                                                "Meldecenter-Storno",
                                                "Meldecenter nach der Stornierung, Seite „" + reiter.Utf8() + "“");
        std::cout << "  Meldecenter \"" << reiter << "\" nach der Stornierung: " << instkonf::ImDatenordner(pfad)
                  << "\n";
      }
}

}  // namespace

void StorniereImMeldecenter(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant, TAuftrag* meldung,
                            TAuftrag* datei) {
  if (!meldung || !datei) {
    std::cout << "  Meldecenter: keine Meldedatei zur Meldung\n";
    return;
  }
  sitzung.Seiten().SetzeSchritt("Stornierung im Meldecenter");
  // The page is opened on the month of the file, not of the message: a February message in a file
  // dated March is looked for under March. The object lives to the end of the function, so the
  // project stays loaded through the cancellation and the drawing.
  const Aufgegebene meldecenter(sitzung, arbeitsplatz, mandant, Monat(datei));
  CNScrollPropertyPage* seite = meldecenter.Seite();
  // The file row is chosen before the message grid is searched, and WaehleDatei has already said
  // so if it failed.
  if (!seite || !WaehleDatei(*seite, datei)) return;
  const int zeile = FindeZeile(*seite, kMeldecenterMeldungen, {{3, Attribut(meldung, 1070)}, {4, Attribut(meldung, 1120)}});
  if (zeile == 0 || bedienung::WaehleZeile(*seite, kMeldecenterMeldungen, zeile) < 0) {
    std::cout << "  Meldecenter: Meldung nicht gelistet\n";
    return;
  }
  std::cout << "  Meldecenter \"" << meldecenter.Ansicht().GetWindowText() << "\": Meldedatei " << Attribut(datei, 4620)
            << ", Meldung in Zeile " << zeile << " gewählt, Stornieren (" << kMeldecenterStorno << ")\n";
  // The month question takes the month of the message.
  Meldeweg stornieren(Monat(meldung), "der Stornierung");
  // The command goes to the page itself, while the deletion below sends its command to the view.
  sitzung.Im(stornieren, [&] { seite->SendMessage(WM_COMMAND, kMeldecenterStorno, 0); });
  // The page pointer serves just for comparison there, to tell the submitted page from the one now
  // in front.
  ZeichneNachStorno(sitzung.Seiten(), meldecenter.Ansicht(), seite);
}

// Opens the message centre anew for this one deletion and closes the project on return. The file
// row must be selected first, as the command carries no file of its own.
void LoescheDateiImMeldecenter(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* mandant, TAuftrag* datei) {
  if (!datei) {
    std::cout << "  Meldecenter: keine Meldedatei zu löschen\n";
    return;
  }
  const Aufgegebene meldecenter(sitzung, arbeitsplatz, mandant, Monat(datei));
  CNScrollPropertyPage* seite = meldecenter.Seite();
  if (!seite || !WaehleDatei(*seite, datei)) return;
  std::cout << "  Meldecenter \"" << meldecenter.Ansicht().GetWindowText() << "\": Meldedatei " << Attribut(datei, 4620)
            << " gewählt, Löschen (" << kMeldecenterLoeschen << ")\n";
  // The box list keeps earlier entries, so its length is noted before the command. With 4 boxes
  // before and 6 after, those at index 4 and 5 are printed as the answer to the deletion.
  const size_t boxenVorher = mfc::Umgebung::Get().m_boxes.size();
  meldecenter.Ansicht().SendMessage(WM_COMMAND, kMeldecenterLoeschen, 0);
  const auto& boxen = mfc::Umgebung::Get().m_boxes;
  for (size_t i = boxenVorher; i < boxen.size(); ++i) std::cout << "  Meldung: " << boxen[i].text << "\n";
}
