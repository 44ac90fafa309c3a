/*
 * Answers questions the module's folders share, about a client's project, the user's rights and
 * the form catalogue, and writes short results to the status line. Nothing is held between calls:
 * rights and projects are fetched anew through reference-holding pointers. The year functions
 * build on each other, from the sorted year list through the test for forms to the newest usable
 * year. The search for a form id starts from the client's project, takes its selection and walks
 * the catalogue category by category. A missing project or dictionary leads to a plain negative
 * answer, such as false, null, 0 or -1, not to a message.
 */
#include "basis/zmvdienste.h"

#include <algorithm>
#include <filesystem>

#include "basis/zmvbefehle.h"
#include "druckkern/druckkern.h"
#include "formzmv/tzmvformular.h"
#include "instkonf/instkonf.h"
#include "mfc/afxwin.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"

namespace {

// The module's work-item dictionary, which checks the user's rights; one
// reference for the caller, or null.
TRef<TWorkItemDictionaryItem20> Rechte() {
  // The manager hands out a general object, which is of use only if the cast succeeds; on a failed
  // cast the holder still owns the reference and drops it on return.
  RQManager* manager = GetCurrentRQManager();
  TRef<TObject> out;
  if (!manager || manager->GetInterface(TInterface(20, 0, 70), out.Out()) != 0) return {};
  auto* dict = dynamic_cast<TWorkItemDictionaryItem20*>(out.Get());
  if (!dict) return {};
  // Gives up ownership without dropping the reference, so that the new holder takes over the same
  // one; without this line two holders would drop it.
  out.Release();
  return TRef<TWorkItemDictionaryItem20>(dict);
}

}  // namespace

bool HatRecht(bool (TWorkItemDictionaryItem20::*pruefe)()) {
  const TRef<TWorkItemDictionaryItem20> dict = Rechte();
  // Without a dictionary the check is not called and the right counts as denied.
  return dict && (dict.Get()->*pruefe)();
}

TZMVProject* ProjektVon(TMandant* mandant) {
  TRef<TProject> projekt;
  if (!mandant || mandant->GetProject(20, 0, projekt.Out()) != 0) return nullptr;
  auto* zmv = dynamic_cast<TZMVProject*>(projekt.Get());
  // Only a project of the right type passes its reference to the caller; otherwise the holder
  // keeps it and drops it on return.
  if (zmv) projekt.Release();
  return zmv;
}

ZMV_Projects ProjektAuswahl(TZMVProject* projekt) {
  ZMV_Projects auswahl;
  if (projekt) {
    const ZMVProjectRights rechte = projekt->GetProjects();
    auswahl.lohn = rechte.lohn;
    auswahl.steuer = rechte.steuer;
  }
  return auswahl;
}

bool HatLohnProjekt(TMandant* mandant) {
  TRef<TProject> lohn;
  return mandant && mandant->GetProject(zmv::kLohnProjekt, 0, lohn.Out()) == 0 && lohn;
}

std::vector<PtString> KatalogJahre(const ZMVXMLDefinition& katalog, const ZMV_Projects& auswahl) {
  PtStringCSet menge;
  katalog.EnumVJ(menge, &auswahl);
  std::vector<PtString> jahre(menge.begin(), menge.end());
  // By number, newest first; a text without one ("kein VJ") counts 0.
  std::stable_sort(jahre.begin(), jahre.end(),
                   [](const PtString& a, const PtString& b) { return a.ToLong() > b.ToLong(); });
  // Renaming comes after sorting and changes no position: "2023", "" and "2024" become "2024",
  // "2023" and "kein VJ".
  for (PtString& jahr : jahre)
    if (jahr.IsEmpty()) jahr = PtString("kein VJ");
  return jahre;
}

bool HatFormulare(const ZMVXMLDefinition& katalog, const ZMV_Projects& auswahl, long jahr, const PtString& kategorie) {
  // Asking for index 0 is enough, since one form already settles the question.
  const auto hat = [&](const PtString& k) {
    long id = 0;
    PtString name;
    return katalog.GetFormularAt(jahr, k, 0, id, name, true) == 0;
  };
  // A given category is tested directly, without regard to the selection, which only supplies the
  // main categories when none is given.
  if (!kategorie.IsEmpty()) return hat(kategorie);
  PtStringCSet kategorien;
  katalog.EnumHauptKategorien(jahr, kategorien, &auswahl);
  return std::any_of(kategorien.begin(), kategorien.end(), hat);
}

long NeuestesJahrMitFormularen(const ZMVXMLDefinition& katalog, const ZMV_Projects& auswahl,
                               const PtString& kategorie) {
  // The list runs from newest to oldest, so the first hit is the answer. Year 0, which "kein VJ"
  // yields, is passed over because 0 is the result for no year found.
  for (const PtString& text : KatalogJahre(katalog, auswahl))
    if (const long jahr = text.ToLong(); jahr != 0 && HatFormulare(katalog, auswahl, jahr, kategorie)) return jahr;
  return 0;
}

bool HatKategorieRecht(int kategorie) {
  if (kategorie == zmv::kKategorieEntgelt || kategorie == zmv::kKategorieEEL) return HatRecht(&TWorkItemDictionaryItem20::CheckEELRightErstellen);
  if (kategorie == zmv::kKategorieBEA) return HatRecht(&TWorkItemDictionaryItem20::CheckBEARightErstellen);
  return true;
}

CStatusBar* HauptStatusleiste() {
  auto* frame = DynamicDowncast<CFrameWnd>(AfxGetMainWnd());
  return frame ? frame->GetStatusBar() : nullptr;
}

void ZeigeStatuszeile(const PtString& zeile) {
  if (CStatusBar* leiste = HauptStatusleiste()) leiste->SetPaneText(0, zeile);
}

void ZeigeGeloescht(const char* einzahl, const char* mehrzahl, const std::vector<PtString>& was) {
  if (was.size() == 1) {
    // One entry "A" gives "<einzahl> A gelöscht.", while "A" and "B" give "2 <mehrzahl> gelöscht:
    // A; B."
    ZeigeStatuszeile(PtString(einzahl) + PtString(" ") + was.front() + PtString(" gelöscht."));
  } else if (!was.empty()) {
    PtString liste;
    for (const PtString& w : was) liste += (liste.IsEmpty() ? PtString() : PtString("; ")) + w;
    ZeigeStatuszeile(PtString(static_cast<long>(was.size())) + PtString(" ") + PtString(mehrzahl) +
                     PtString(" gelöscht: ") + liste + PtString("."));
  }
}

PtString FormularImSatz(TZMVFormular& formular) {
  PtString formName, name, vorname;
  vakit::Verwirf(formular.GetFormNameOhnePunkte(formName),
                 "a form without its catalogue entry is named by its quotes only");
  vakit::Verwirf(formular.GetName(name), "a form without its note names no one");
  vakit::Verwirf(formular.GetVorname(vorname), "a form without its note names no one");
  // The brackets appear if at least one name is there, and the comma only if both are, so a lone
  // name stands without one.
  PtString text = PtString("„") + formName + PtString("“");
  if (!name.IsEmpty() || !vorname.IsEmpty())
    text += PtString(" (") + (vorname.IsEmpty() ? name : name.IsEmpty() ? vorname : name + PtString(", ") + vorname) +
            PtString(")");
  return text;
}

PtString PfadIn(const std::string& ordner, const PtString& pfad) {
  return PtString(instkonf::PfadIn(ordner, pfad.Utf8()));
}

PtString ListeImDatenordner(const std::string& ablage) {
  const std::string& daten = InstKonfGetDataFolder();
  // The stem drops the folder and the last extension, so "x/abc.lst" is named "abc"; the list and
  // its PDF follow in brackets.
  return PtString("Liste ") + PtString(std::filesystem::path(ablage).stem().string()) + PtString(" (") +
         PfadIn(daten, PtString(ablage)) + PtString(", ") + PfadIn(daten, PtString(druckkern::PdfZu(ablage))) +
         PtString(")");
}

void ZeigeGesammelteMeldungen() {
  MessageQueue& q = GetMessageQueue();
  q.Stop();
  if (!q.IsEmpty()) q.Show();
}

void KeineRechte() {
  GetMessageQueue() << "Keine ausreichenden Rechte vorhanden." << endl;
  GetMessageQueue().Show(PtString(), 0, nullptr, 1, true);
}

int SucheFormularImKatalog(long formularId, int katalogjahr, TMandant* mandant, PtString& kategorie, PtString& name) {
  // Takes over the reference that ProjektVon returns, so it is dropped on each way out. The
  // catalogue is borrowed from the project and is used only while this holder lives.
  const TRef<TZMVProject> projekt(ProjektVon(mandant));
  if (!projekt) return -1;
  int ergebnis = -1;
  if (ZMVXMLDefinition* katalog = projekt->GetXMLDefinition()) {
    ZMV_Projects auswahl = ProjektAuswahl(projekt.Get());
    PtStringCSet kategorien;
    katalog->EnumHauptKategorien(katalogjahr, kategorien, &auswahl);
    // The break below leaves only the inner loop; the test of ergebnis ends the outer one. The
    // first category containing the id therefore wins.
    for (int k = 0; k < kategorien.GetCount() && ergebnis != 0; ++k) {
      long id = 0;
      PtString formName;
      // The index grows until the catalogue reports no further form. The caller's texts are
      // written only on a hit and stay unchanged with -1.
      for (long n = 0; katalog->GetFormularAt(katalogjahr, kategorien.GetAt(k), n, id, formName, false) == 0; ++n)
        if (id == formularId) {
          kategorie = kategorien.GetAt(k);
          name = formName;
          ergebnis = 0;
          break;
        }
    }
  }
  return ergebnis;
}
