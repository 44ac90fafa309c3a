// Links to the module and their workers.
#include "src/zmvlink.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvfunc.h"
#include "bbase/zmvtauftragreader.h"
#include "dialogs/zmvneudlg.h"
#include "druckkern/druckkern.h"
#include "fiskalkit/fiskalkit.h"
#include "instkonf/instkonf.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "stammkern/stammkern.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"
#include "zmventgelt/zmventgelt.h"
#include "zmvxml/zmvxml.h"
#include "src/zmvbefehle.h"

namespace {

bool IstMonatsFormular(const PtString& formNr) { return formNr == "1202" || formNr == "1223"; }


// The module's work-item dictionary, which checks the user's rights; one
// reference for the caller, or null.
TRef<TWorkItemDictionaryItem20> Rechte() {
  RQManager* manager = GetCurrentRQManager();
  TRef<TObject> out;
  if (!manager || manager->GetInterface(TInterface(20, 0, 70), out.Out()) != 0) return {};
  auto* dict = dynamic_cast<TWorkItemDictionaryItem20*>(out.Get());
  if (!dict) return {};
  out.Release();
  return TRef<TWorkItemDictionaryItem20>(dict);
}

bool HatRecht(bool (TWorkItemDictionaryItem20::*pruefe)()) {
  const TRef<TWorkItemDictionaryItem20> dict = Rechte();
  return dict && (dict.Get()->*pruefe)();
}


// The month settings of ZMVFunc hold for the runs of one link only.
class FehlzeitEinstellungen {
 public:
  FehlzeitEinstellungen()
      : m_anz(ZMVFunc::GetAnzMonate()),
        m_geteilt(ZMVFunc::IsZweigeteilteFehlzeit()),
        m_erster(ZMVFunc::GetVonBisErsterMonat()),
        m_zweiter(ZMVFunc::GetVonBisZweiterMonat()) {}
  ~FehlzeitEinstellungen() {
    ZMVFunc::SetAnzMonate(m_anz);
    ZMVFunc::SetZweigeteilteFehlzeit(m_geteilt);
    ZMVFunc::SetVonBisErsterMonat(m_erster);
    ZMVFunc::SetVonBisZweiterMonat(m_zweiter);
  }
  FehlzeitEinstellungen(const FehlzeitEinstellungen&) = delete;
  FehlzeitEinstellungen& operator=(const FehlzeitEinstellungen&) = delete;

 private:
  int m_anz;
  bool m_geteilt;
  PtString m_erster, m_zweiter;
};

}  // namespace

bool ErstelleEntgeltbescheinigungenAusFehlzeit(Mandant* satz, const PtString& formNr, const PtDate& beschMonat,
                                               const PtDate& lArbTag, const PtDate& fehlzBeginn, int perNr, int lfdNr,
                                               const PtString& name, const PtString& vorname,
                                               const PtString& referenz, const PtDate& abrMonat,
                                               const PtDate& fehlzEnde) {
  FehlzeitEinstellungen einstellungen;
  const FehlzeitAufteilung a = TeileFehlzeit(formNr, fehlzBeginn, fehlzEnde);
  if (a.einstellungen) {
    ZMVFunc::SetZweigeteilteFehlzeit(a.zweigeteilt);
    if (a.zweigeteilt) {
      ZMVFunc::SetVonBisErsterMonat(a.vonBisErsterMonat);
      ZMVFunc::SetVonBisZweiterMonat(a.vonBisZweiterMonat);
    }
  }
  for (const FehlzeitTeil& t : a.teile) {
    if (a.einstellungen) ZMVFunc::SetAnzMonate(t.anzMonate);
    if (!ErstelleEntgeltbescheinigungAusFehlzeit(satz, formNr, beschMonat, lArbTag, t.beginn, perNr, lfdNr, name,
                                                 vorname, referenz, abrMonat, t.ende))
      return false;
  }
  return true;
}

TZMVProject* ProjektVon(TMandant* mandant) {
  TRef<TProject> projekt;
  if (!mandant || mandant->GetProject(20, 0, projekt.Out()) != 0) return nullptr;
  auto* zmv = dynamic_cast<TZMVProject*>(projekt.Get());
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
  for (PtString& jahr : jahre)
    if (jahr.IsEmpty()) jahr = PtString("kein VJ");
  return jahre;
}

bool HatFormulare(const ZMVXMLDefinition& katalog, const ZMV_Projects& auswahl, long jahr, const PtString& kategorie) {
  const auto hat = [&](const PtString& k) {
    long id = 0;
    PtString name;
    return katalog.GetFormularAt(jahr, k, 0, id, name, true) == 0;
  };
  if (!kategorie.IsEmpty()) return hat(kategorie);
  PtStringCSet kategorien;
  katalog.EnumHauptKategorien(jahr, kategorien, &auswahl);
  return std::any_of(kategorien.begin(), kategorien.end(), hat);
}

long NeuestesJahrMitFormularen(const ZMVXMLDefinition& katalog, const ZMV_Projects& auswahl,
                               const PtString& kategorie) {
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
  (void)formular.GetFormNameOhnePunkte(formName);
  (void)formular.GetName(name);
  (void)formular.GetVorname(vorname);
  PtString text = PtString("„") + formName + PtString("“");
  if (!name.IsEmpty() || !vorname.IsEmpty())
    text += PtString(" (") + (vorname.IsEmpty() ? name : name.IsEmpty() ? vorname : name + PtString(", ") + vorname) +
            PtString(")");
  return text;
}

PtString PfadIn(const std::string& ordner, const PtString& pfad) {
  namespace fs = std::filesystem;
  const fs::path p(pfad.Utf8());
  if (p.empty() || !p.is_absolute() || ordner.empty()) return pfad;
  std::error_code ec;
  const fs::path basis = fs::weakly_canonical(ordner, ec);
  const fs::path ziel = fs::weakly_canonical(p, ec);
  if (ec) return pfad;
  const fs::path relativ = ziel.lexically_relative(basis);
  if (relativ.empty() || *relativ.begin() == "..") return pfad;
  return PtString(relativ == "." ? std::string(".") : relativ.string());
}

PtString ListeImDatenordner(const std::string& ablage) {
  const std::string& daten = InstKonfGetDataFolder();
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

LinkDaten LeseLink(const PtStringCSet& parameter) {
  LinkDaten d;
  auto teile = [](const PtString& text, PtString& schluessel, PtString& wert) {
    int gleich = text.Find(PtString("="));
    if (gleich < 0) return false;
    schluessel = text.Copy(0, gleich);
    wert = text.Copy(gleich + 1, text.Len() - gleich - 1);
    return true;
  };
  PtString schluessel, wert;
  for (int i = 0; i < parameter.GetCount() && !d.mitAktion; ++i) {
    if (!teile(parameter.GetAt(i), schluessel, wert)) continue;
    if (schluessel == "TopfId") {
      d.topfIds.push_back(wert.ToLong());
    } else if (schluessel == "Action") {
      d.aktion = wert;
      d.mitAktion = true;
    }
  }
  if (!d.mitAktion) return d;
  for (int i = 0; i < parameter.GetCount(); ++i) {
    if (!teile(parameter.GetAt(i), schluessel, wert)) continue;
    if (schluessel == "FormId") d.formNr = wert;
    else if (schluessel == "BeschMonat") d.beschMonat = ZMVApp::TextZuDatum(wert);
    else if (schluessel == "LArbTag") d.lArbTag = ZMVApp::TextZuDatum(wert);
    else if (schluessel == "FehlzBeginn") d.fehlzBeginn = ZMVApp::TextZuDatum(wert);
    else if (schluessel == "FehlzEnde") d.fehlzEnde = ZMVApp::TextZuDatum(wert);
    else if (schluessel == "PerNr" && !wert.IsEmpty()) d.perNr = wert.ToInt();
    else if (schluessel == "LfdNr" && !wert.IsEmpty()) d.lfdNr = wert.ToInt();
    else if (schluessel == "Name") d.name = wert;
    else if (schluessel == "Vorname") d.vorname = wert;
    else if (schluessel == "sID") d.sID = wert;
    else if (schluessel == "AbrMonat") d.abrMonat = ZMVApp::TextZuDatum(wert);
  }
  return d;
}

bool FehlzeitUeberZweiMonate(const PtDate& beginn, const PtDate& ende) {
  return beginn.Month() != ende.Month() || beginn.Year() != ende.Year();
}

FehlzeitAufteilung TeileFehlzeit(const PtString& formNr, const PtDate& beginn, const PtDate& ende) {
  FehlzeitAufteilung a;
  if (!IstMonatsFormular(formNr)) {
    a.teile.push_back({beginn, ende, 1});
    return a;
  }
  a.einstellungen = true;
  if (!FehlzeitUeberZweiMonate(beginn, ende)) {
    a.teile.push_back({beginn, ende, 1});
    return a;
  }
  a.zweigeteilt = true;
  const PtDate ersterEnde = ZMVFunc::LetzterTagDesMonats(beginn);
  const PtDate zweiterBeginn(1, ende.Month(), ende.Year());
  a.vonBisErsterMonat = StrmFmt::FormatDate(beginn, 2) + " - " + StrmFmt::FormatDate(ersterEnde, 2);
  a.vonBisZweiterMonat = StrmFmt::FormatDate(zweiterBeginn, 2) + " - " + StrmFmt::FormatDate(ende, 2);
  a.teile.push_back({beginn, ersterEnde, 2});
  a.teile.push_back({zweiterBeginn, ende, 1});
  return a;
}

long LinkFormularId(const PtString& formNr, int katalogjahr, unsigned long eelVersion, bool& sonderdatum) {
  sonderdatum = eelVersion >= 700 && eelVersion < 800 && IstMonatsFormular(formNr);
  if (sonderdatum) return 1215;
  const PtString text = formNr + PtString(static_cast<long>(katalogjahr - 2000));
  return text.ToLong();
}

int ZMVApp::HandleLink(Mandant* satz, CMDIFrameWnd* frame, PtStringCSet& parameter) {
  const int ergebnis = TModulDll::HandleLink(satz, frame, parameter);
  const LinkDaten d = LeseLink(parameter);
  for (long topf : d.topfIds) OeffneGespeichertesFormular(satz, topf);
  if (!d.mitAktion) return ergebnis;

  if (d.beschMonat.IsDate()) {
    // What failed was told to the person by the creation itself.
    (void)ErstelleEntgeltbescheinigungenAusFehlzeit(satz, d.formNr, d.beschMonat, d.lArbTag, d.fehlzBeginn, d.perNr,
                                                    d.lfdNr, d.name, d.vorname, d.sID, d.abrMonat, d.fehlzEnde);
  } else if (d.aktion == "Print") {
    TRef<TMandant> mandant;
    if (GetMandantZuSatz(satz, mandant.Out()) == 0) DruckeAusgelagertesFormular(mandant.Get(), d.sID);
  }
  return ergebnis;
}

namespace {

// The highest catalogue year of the client's project (0 without one).
int Katalogjahr(TZMVProject* projekt) {
  ZMVXMLDefinition* katalog = projekt ? projekt->GetXMLDefinition() : nullptr;
  if (!katalog) return 0;
  ZMV_Projects auswahl = ProjektAuswahl(projekt);
  PtStringCSet jahre;
  katalog->EnumVJ(jahre, &auswahl);
  int hoechstes = 0;
  for (int i = 0; i < jahre.GetCount(); ++i) hoechstes = std::max(hoechstes, jahre.GetAt(i).ToInt());
  return hoechstes;
}

}  // namespace

bool ErstelleEntgeltbescheinigungAusFehlzeit(Mandant* satz, const PtString& formNr, const PtDate& beschMonat,
                                             const PtDate& lArbTag, const PtDate& fehlzBeginn, int perNr, int lfdNr,
                                             const PtString& name, const PtString& vorname, const PtString& referenz,
                                             const PtDate& abrMonat, const PtDate& fehlzEnde) {
  TRef<TMandant> halter;
  if (GetMandantZuSatz(satz, halter.Out()) != 0) return false;
  TMandant* mandant = halter.Get();
  TRef<TZMVProject> projekt(ProjektVon(mandant));
  if (!projekt) return false;
  const int jahr = Katalogjahr(projekt.Get());
  TRef<TZMVFormularSet> set;
  PtString leer;
  TZMVFormularManager* manager = projekt->GetManager();
  if (!manager || manager->GetFormularSet(set.Out(), jahr, leer) != 0 || !set) return false;
  bool sonderdatum = false;
  const long id = LinkFormularId(formNr, jahr, ZMVFunc::GetEELVersion(), sonderdatum);
  PtString kategorie, formName;
  if (SucheFormularImKatalog(id, jahr, mandant, kategorie, formName) != 0) return false;
  // Creating a certificate from an absence needs the create right, as
  // creating it in the new-form dialog does.
  if (!HatRecht(&TWorkItemDictionaryItem20::CheckEELRightErstellen)) {
    KeineRechte();
    return false;
  }
  int monate = 0;
  if (ZMVXMLDefinition* katalog = projekt->GetXMLDefinition(); !katalog || katalog->GetFormZeitraum(id, monate) != 0)
    monate = 0;
  GetMessageQueue().Start();
  const PtDate periodeBeginn = (TMonatJahr(beschMonat) - monate + 1).GetDate();
  const PtDate sonder = sonderdatum ? beschMonat : PtDate::Null();
  ZMVNeuDlg dlg(ZMVHauptfenster(), mandant);
  const bool erstellt = dlg.ErstelleFormular(set.Get(), id, formName, mandant, monate, projekt.Get(), static_cast<unsigned long>(perNr),
                              static_cast<unsigned short>(lfdNr), name, vorname, periodeBeginn, sonder, beschMonat,
                              lArbTag, fehlzBeginn, jahr, kategorie, referenz, abrMonat, fehlzEnde) == 0;
  ZeigeGesammelteMeldungen();
  return erstellt;
}

int SucheFormularImKatalog(long formularId, int katalogjahr, TMandant* mandant, PtString& kategorie, PtString& name) {
  const TRef<TZMVProject> projekt(ProjektVon(mandant));
  if (!projekt) return -1;
  int ergebnis = -1;
  if (ZMVXMLDefinition* katalog = projekt->GetXMLDefinition()) {
    ZMV_Projects auswahl = ProjektAuswahl(projekt.Get());
    PtStringCSet kategorien;
    katalog->EnumHauptKategorien(katalogjahr, kategorien, &auswahl);
    for (int k = 0; k < kategorien.GetCount() && ergebnis != 0; ++k) {
      long id = 0;
      PtString formName;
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

void OeffneGespeichertesFormular(Mandant* satz, long nummer) {
  TRef<TMandant> halter;
  if (GetMandantZuSatz(satz, halter.Out()) != 0) return;
  TMandant* mandant = halter.Get();
  const TRef<TZMVProject> projekt(ProjektVon(mandant));
  TZMVFormularManager* manager = projekt ? projekt->GetManager() : nullptr;
  if (manager) {
    const TRef<TZMVFormularSet> set(new TZMVFormularSet(manager));
    TRef<TObject> gefunden;
    if (set->Select(PtString(nummer)) == 0 && set->GetFirst(gefunden.Out()) != 0) gefunden.Reset();
    auto* formular = dynamic_cast<TZMVFormular*>(gefunden.Get());
    CNMultiDocTemplate* vorlage = GetDefaultTemplate();
    if (formular && !formular->IsLocked(formular->GetRecord()) && vorlage) {
      int kategorie = 0;
      {
        ZMVDocument probe(formular->GetFormularID(), formular, mandant, 0);
        kategorie = probe.GetKategorie();
      }
      if (HatKategorieRecht(kategorie)) {
        // The frame owns the document once it is made.
        auto doc = std::make_unique<ZMVDocument>(formular->GetFormularID(), formular, mandant, 0);
        if (vorlage->CreateNewFrame(2, doc.get(), RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd)))
          doc.release();
      } else {
        // The probe document gave its update back already.
        if (formular->IsLocked(formular->GetRecord()) && formular->UnLockObject() != 0)
          GetMessageQueue() << error << "Das Formular konnte nicht entsperrt werden." << endl;
        KeineRechte();
      }
    }
  }
}

void DruckeAusgelagertesFormular(TMandant* mandant, const PtString& referenz) {
  PtBase* global = GetStammkernStDbTools()->GetGlobalbase();
  if (!global || !mandant) return;
  std::unique_ptr<Auslagerung> eintrag = Auslagerung::FindByGlobalRef(global, referenz);
  if (!eintrag) return;
  // Only an entry of the link's own client: an object id means nothing in
  // another client's database.
  RQManager* arbeitsplatz = mandant->GetManager();
  if (!arbeitsplatz || ZMVEntgelt::MandantDesArchiveintrags(*arbeitsplatz, *eintrag) != mandant) return;
  const TRef<TZMVProject> projekt(ProjektVon(mandant));
  if (!projekt) return;
  const TRef<TAuftrag> auftrag(TAuftrag::Load(mandant, eintrag->m_nRefOid));
  TRef<TZMVFormular> halter;
  if (auftrag) {
    ZMVTAuftragReader leser(auftrag.Get(), projekt.Get());
    if (leser.FindTZMVFormular(halter.Out()) != 0) halter.Reset();
  }
  if (TZMVFormular* formular = halter.Get()) {
    ZMVDocument probe(formular->GetFormularID(), formular, mandant, 1);
    const bool bea = probe.GetKategorie() == zmv::kKategorieBEA;
    const bool warGesperrt = formular->IsLocked(formular->GetRecord());
    if (!HatRecht(bea ? &TWorkItemDictionaryItem20::CheckBEARightDrucken
                      : &TWorkItemDictionaryItem20::CheckEELRightDrucken)) {
      KeineRechte();
    } else if (!warGesperrt && formular->LockObject() != 0) {
      GetMessageQueue() << error << "Das Formular ist gesperrt." << endl;
    } else {
      char ordner[2000] = {};
      const bool mitOrdner = getcwd(ordner, sizeof ordner) != nullptr;
      {
        // The document goes before the folder and the lock are given back.
        const auto doc = std::make_unique<ZMVDocument>(formular->GetFormularID(), formular, mandant, 1);
        PtString formName;
        formular->GetFormularName(formName);
        CTFormularHandler job(PtString("ZMV ") + formName);
        job.Add(doc->DruckInfo());
        DlgFrmDruck druck(PtString("ZMV"), &job, ZMVHauptfenster());
        // A printed form keeps the date of its first print.
        PtDate gedruckt = PtDate::Null(), heute;
        if (druck.DoModal() == IDOK && formular->GetLastPrintDate(gedruckt) != 0 &&
            formular->SetLastPrintDate(heute) != 0)
          GetMessageQueue() << error << "Das Druckdatum des Formulars konnte nicht gespeichert werden." << endl;
      }
      if (mitOrdner && chdir(ordner) != 0) ordner[0] = '\0';
      if (!warGesperrt && formular->UnLockObject() != 0)
        GetMessageQueue() << error << "Das Formular konnte nicht entsperrt werden." << endl;
    }
  }
}
