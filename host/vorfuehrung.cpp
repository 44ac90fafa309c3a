#include "vorfuehrung.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "anforderungen.h"
#include "arbeitsbescheinigung.h"
#include "datenuebermittlung.h"
#include "demoverdiensterhebung.h"
#include "eingebettet.h"
#include "entgeltfuellung.h"
#include "entgeltpruefung.h"
#include "entgeltzertifikat.h"
#include "formulare.h"
#include "formularliste.h"
#include "grundlagen.h"
#include "hostdienst/meldezentrale.h"
#include "hostdienst/modul.h"
#include "instkonf/instkonf.h"
#include "lohndaten.h"
#include "meldeauftrag.h"
#include "meldedatei.h"
#include "meldestatus.h"
#include "modulsitzung.h"
#include "mutterschaft.h"
#include "objdb/ptbase.h"
#include "paarformulare.h"
#include "schritte/schritte.h"
#include "steuerformulare.h"
#include "trq/protokollhelper.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "uvformular.h"
#include "verdiensterhebung.h"
#include "vordrucke.h"

namespace {

void Abschnitt(const std::string& titel) { std::cout << "\n== " << titel << " ==\n"; }

// The client's provided messages that no file order holds yet (a file
// order left unwritten is a failure the road reports itself).
size_t OffeneMeldungen(TMandant* mandant) {
  host::MeldeZentrale zentrale(mandant);
  return zentrale.IsBereit() ? zentrale.OffeneMeldungen().size() : 0;
}

std::string MandantText(TMandant* m) { return "Mandant " + std::to_string(m->GetMandantNr()); }

// What the demo run did so far, for its result line: the files written,
// the first failure, what else it did (cancellations made, providing the
// operator cancelled), per client the messages left provided after its
// file was written and the cancellation, and the forms the walkthrough
// works.
struct Laufstand {
  std::vector<GeschriebeneDatei> vDateien;
  std::string sFehler;
  std::vector<std::string> vGetan;
  std::map<unsigned long, size_t> nOffenNachWeg, nOffenNachStorno;
  Laufplan plan;

  // The run reports its first failure; later ones follow from it.
  void Fehler(std::string zeile) {
    if (sFehler.empty()) sFehler = std::move(zeile);
  }
};

// The business part's steps of one client: the run's context.
struct Mandantenteil {
  RQManager& arbeitsplatz;
  TMandant* m;
  Modulsitzung& sitzung;
  bool datenservice;
  Laufstand& stand;
};

// The employment certificates and the road's income certificate provided
// in the module's form window, written, and cancelled in its message
// centre.
void ZeigeWeg(Mandantenteil& t) {
  Abschnitt("Arbeitsbescheinigungen: Auftragsübersicht und Bereitstellung");
  // The certificates fill themselves from the payroll: each is refreshed
  // and provided in the form window, its pages drawn (up to five).
  const Formularfenster beaFenster = [&](TMandant* mandant, uint32_t nummer) {
    return StelleImFensterBereit(t.sitzung, t.arbeitsplatz, mandant, nummer, 5);
  };
  if (std::string sBEA = StelleArbeitsbescheinigungenBereit(t.m, beaFenster); !sBEA.empty()) t.stand.Fehler(sBEA);
  Abschnitt("Weg einer Entgeltbescheinigung bis zur Meldedatei, Stornierung");
  // The income certificate of the road is provided in the module's form
  // window.
  const Formularfenster fenster = [&](TMandant* mandant, uint32_t nummer) {
    return StelleImFensterBereit(t.sitzung, t.arbeitsplatz, mandant, nummer, 1, true);
  };
  Uebermittlung lauf = UebermittleEntgeltbescheinigung(t.m, fenster, t.datenservice);
  t.stand.vDateien.insert(t.stand.vDateien.end(), lauf.vDateien.begin(), lauf.vDateien.end());
  if (lauf.nFormular != 0) t.stand.plan[t.m->GetMandantNr()].eigenes = lauf.nFormular;
  if (!lauf.bOk) t.stand.Fehler(lauf.sFehler);
  if (lauf.bAbgebrochen)
    t.stand.vGetan.push_back(MandantText(t.m) +
                             ": Bereitstellung der Entgeltbescheinigung im Formularfenster abgebrochen, keine Meldung "
                             "bereitgestellt");
  t.stand.nOffenNachWeg[t.m->GetMandantNr()] = OffeneMeldungen(t.m);
  if (lauf.bOk) {
    // Cancelled as a user does it: in the module's message centre.
    const Stornierung imMeldecenter = [&](TAuftrag* meldung, TAuftrag* datei) {
      StorniereImMeldecenter(t.sitzung, t.arbeitsplatz, t.m, meldung, datei);
    };
    if (std::string storno = StorniereGesendeteMeldung(t.m, imMeldecenter); !storno.empty())
      t.stand.vGetan.push_back(storno);
    StorniereArbeitsbescheinigung(t.m);
  }
  t.stand.nOffenNachStorno[t.m->GetMandantNr()] = OffeneMeldungen(t.m);
}

// The demo forms the walkthrough works, made on the first run of a data
// folder.
void LegeDemoformulareAn(Mandantenteil& t) {
  Demoformulare& formulare = t.stand.plan[t.m->GetMandantNr()];
  Abschnitt("Formulare mit ausschließenden Kontrollkästchen");
  formulare.paare = DemoPaarFormulare(t.m);
  Abschnitt("Entgeltbescheinigung UV bei Übergangsgeld");
  formulare.uv = DemoUVFormular(t.m);
  Abschnitt("Anforderungen an die Krankenkasse und Freistellung von der Arbeitsleistung");
  formulare.aufgefrischt = DemoAnforderungen(t.m);
  Abschnitt("Vordrucke: Arbeitsbescheinigungen, Nebeneinkommen, Insolvenzgeld und Drittschuldnererklärung");
  for (uint32_t nummer : DemoVordrucke(t.m)) formulare.aufgefrischt.push_back(nummer);
  Abschnitt("Kinderpflege-Krankengeld und Mutterschaftsgeld");
  for (uint32_t nummer : DemoKinderpflegeUndMutterschaft(t.m)) formulare.aufgefrischt.push_back(nummer);
}

// The earnings survey: its order made from the form refreshed in its
// window, its protocol filed, the order sent and its protocol fetched.
void ZeigeErhebung(Mandantenteil& t) {
  Abschnitt("Verdiensterhebung: Auftrag, DatML-RAW-Dokument und Schemaprüfung");
  const Formularfenster erhebungFenster = [&](TMandant* mandant, uint32_t nummer) {
    return FrischeErhebungAuf(t.sitzung, t.arbeitsplatz, mandant, nummer);
  };
  int64_t nAuftrag = 0;
  std::string grund;
  if (!ZeigeVerdiensterhebung(t.m, host::EingebauterDatenordner(), erhebungFenster, &nAuftrag, &grund))
    t.stand.Fehler(MandantText(t.m) + ": " +
                   (grund.empty() ? "das DatML-RAW-Dokument der Verdiensterhebung ist nicht gültig" : grund));
  // The order's protocol as the list manager keeps it: the document sent.
  if (nAuftrag != 0 && !LegeEStatProtokollAb(t.sitzung, t.m, nAuftrag))
    t.stand.Fehler(MandantText(t.m) + ": das Protokoll eSTATISTIK.core des Auftrags " + std::to_string(nAuftrag) +
                   " wurde nicht abgestellt");
  if (nAuftrag == 0) return;
  Abschnitt("Verdiensterhebung: Auftrag an eSTATISTIK.core senden und Prüfprotokoll abrufen");
  const PtDate von = host::DemoVerdiensterhebungVon();
  const PtString jahr(static_cast<long>(von.Year()));
  const PtString zeitraum = PtString(static_cast<long>((von.Month() + 2) / 3)) + ". Quartal " + jahr;
  if (!SendeErhebungsauftrag(t.sitzung, t.arbeitsplatz, t.m, jahr, zeitraum))
    t.stand.Fehler(MandantText(t.m) + ": der Erhebungsauftrag " + zeitraum.Utf8() +
                   " wurde nicht gesendet und abgerufen");
}

// One client's part of the demo run: the business library's steps, the
// employment certificates and the road's income certificate provided in
// the module's form window, written and cancelled, then the demo forms and
// the survey. A client without staff (the clients of the tax forms) has no
// certificates: only its tax forms.
void ZeigeMandant(Mandantenteil& t) {
  t.arbeitsplatz.SetCurrentMandant(t.m);
  const int mitArbeitnehmern = HatArbeitnehmer(t.m);
  if (mitArbeitnehmern < 0) {
    t.stand.Fehler(MandantText(t.m) + ": die Lohnabrechnung kann nicht gelesen werden");
    return;
  }
  if (mitArbeitnehmern == 0) {
    Abschnitt("Steuerformulare des Mandanten " + std::to_string(t.m->GetMandantNr()));
    Demoformulare& formulare = t.stand.plan[t.m->GetMandantNr()];
    formulare.steuer = DemoSteuerformulare(t.m);
    formulare.lohn = false;
    return;
  }
  Abschnitt("Entgeltbescheinigung des Mandanten " + std::to_string(t.m->GetMandantNr()));
  ZeigeEntgeltzertifikate(t.m);
  ZeigeEntgeltfuellung(t.m);
  ZeigeEntgeltpruefung(t.m);
  Abschnitt("Meldeauftrag, Meldestatus und Formularliste");
  ZeigeMeldeauftrag(t.m);
  ZeigeMeldestatus(t.m);
  ZeigeFormularliste(t.m);
  // Provided before the road, so that its file orders carry them too.
  ZeigeWeg(t);
  LegeDemoformulareAn(t);
  ZeigeErhebung(t);
}

// Messages provided after the client's file was written wait for the
// next run: said with the reason, so none is left behind silently.
void NenneUngeschriebeneMeldungen(RQManager& arbeitsplatz, Laufstand& stand) {
  for (TMandant* m : arbeitsplatz.GetMandanten()) {
    const size_t nOffen = OffeneMeldungen(m);
    if (nOffen == 0) continue;
    const size_t nWeg = std::min(stand.nOffenNachWeg[m->GetMandantNr()], nOffen);
    const size_t nStorno = std::max(nWeg, std::min(stand.nOffenNachStorno[m->GetMandantNr()], nOffen)) - nWeg;
    const size_t nLauf = nOffen - nWeg - nStorno;
    std::string grund;
    auto dazu = [&grund](size_t n, const std::string& warum) {
      if (n > 0) grund += (grund.empty() ? "" : ", ") + std::to_string(n) + " " + warum;
    };
    dazu(nWeg, "nicht in die Meldedatei dieses Laufs gekommen" + (stand.sFehler.empty() ? "" : " (" + stand.sFehler + ")"));
    dazu(nStorno, "Stornierung nach dem Schreiben der Meldedatei");
    dazu(nLauf, "im Bereitstellungslauf nach dem Schreiben der Meldedatei bereitgestellt");
    stand.vGetan.push_back(MandantText(m) + ": " + std::to_string(nOffen) + (nOffen == 1 ? " Meldung" : " Meldungen") +
                           " bereitgestellt, aber nicht geschrieben: " + grund + "; der nächste Lauf schreibt sie");
  }
}

// Deletes the client's newest written file through the message centre and
// prints its receiver's running number before and after and the protocol
// entries the deletion wrote.
void LoescheNeuesteDatei(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* m) {
  TRef<TAuftrag> datei(NeuesteMeldedatei(m));
  std::cout << MandantText(m) << ": ";
  if (!datei) {
    std::cout << "keine Meldedatei\n";
    return;
  }
  PtDateTime datum = PtDateTime::Null();
  PtString empfaenger, geber;
  datei->GetAuftrag(datum, empfaenger, geber);
  PtString nummer;
  datei->GetAuftrag(4620, nummer);
  std::cout << "Meldedatei " << nummer << " an " << empfaenger << ", Dateizähler vorher "
            << Dateizaehler(m, datei.Get()) << "\n";
  PtBase* global = arbeitsplatz.GetGlobalBase();
  std::vector<AenderungsEintrag> vorher, nachher;
  if (!global || ProtokollHelper::LeseEintraege(global, vorher) != 0) vorher.clear();
  LoescheDateiImMeldecenter(sitzung, arbeitsplatz, m, datei.Get());
  if (!global || ProtokollHelper::LeseEintraege(global, nachher) != 0) nachher.clear();
  const bool weg = !TRef<TAuftrag>(TAuftrag::Load(m, datei->GetAuftragID()));
  std::cout << "  Meldedatei " << (weg ? "gelöscht" : "nicht gelöscht") << ", Dateizähler nachher "
            << Dateizaehler(m, datei.Get()) << "\n";
  for (size_t i = vorher.size(); i < nachher.size(); ++i) {
    std::string zeile = (nachher[i].text2 + PtString(" | ") + nachher[i].text3 + PtString(" | ") + nachher[i].text4 +
                         PtString(" | ") + nachher[i].text6)
                            .Utf8();
    std::replace(zeile.begin(), zeile.end(), '\n', ' ');
    std::cout << "  Protokoll: " << zeile << "\n";
  }
}

// The check of every stored form (on the run that made the data folder:
// later runs leave the stored forms alone, runs started beside each other
// make and provide forms meanwhile), taken into the run's state.
void PruefeFormulare(Modulsitzung& sitzung, RQManager& arbeitsplatz, bool ordnerAngelegt, Laufstand& stand) {
  Formularpruefung pruefung;
  if (ordnerAngelegt) {
    Abschnitt("Gespeicherte Formulare: jedes im Formularfenster, offene Bescheinigungen geprüft");
    pruefung = PruefeJedesFormular(sitzung, arbeitsplatz);
  }
  if (const auto& fehler = pruefung.vNichtGeoeffnet; !fehler.empty())
    stand.Fehler(fehler.front() + (fehler.size() > 1 ? " (und " + std::to_string(fehler.size() - 1) + " weitere)" : ""));
  // A certificate the check finds faulty is the demo data's open point,
  // not a failed step of the run: said with the forms it concerns.
  if (!pruefung.vFehlerhaft.empty()) {
    std::string liste;
    for (const std::string& f : pruefung.vFehlerhaft) liste += (liste.empty() ? "" : ", ") + f;
    stand.vGetan.push_back("Prüfung der Bereitstellung: " + std::to_string(pruefung.vFehlerhaft.size()) + " von " +
                           std::to_string(pruefung.vGeprueft.size()) + " offenen Bescheinigungen fehlerhaft (" + liste +
                           ")");
  }
}

// A path as the result line names it: relative to the data folder where it
// lies in it.
std::string ImDatenordner(const std::string& ordner, const std::string& pfad) {
  std::error_code ec;
  const std::string absolut = std::filesystem::absolute(pfad, ec).string();
  const std::string relativ = ec ? pfad : instkonf::PfadIn(ordner, absolut);
  return relativ == absolut ? pfad : relativ;
}

// The reports and pages of the run, and the failures of the session's
// steps (saving a form, showing a mask), taken into the run's state.
void NimmSitzung(Modulsitzung& sitzung, const std::string& ordner, Laufstand& stand) {
  for (const auto& bericht : sitzung.Seiten().Berichte())
    stand.vGetan.push_back("„" + bericht.titel + "“ im Listenmanager abgestellt (" + ImDatenordner(ordner, bericht.text) +
                           ", " + ImDatenordner(ordner, bericht.pdf) + ")");
  if (const size_t nSeiten = sitzung.Seiten().Anzahl(); nSeiten > 0) {
    const std::string index = sitzung.Seiten().SchreibeIndex();
    stand.vGetan.push_back(std::to_string(nSeiten) + " Seiten gezeichnet" +
                           (index.empty() ? "" : " (" + ImDatenordner(ordner, index) + ")"));
  }
  // A form that could not be saved is a failed step, also after another
  // one: a full disk fails many steps, and this one names the form.
  if (const auto speicher = sitzung.Speicherfehler(); !speicher.empty()) {
    std::string zeile = speicher.front();
    if (!zeile.empty() && zeile.back() == '.') zeile.pop_back();
    if (speicher.size() > 1) zeile += " (und " + std::to_string(speicher.size() - 1) + " weitere Speicherung(en))";
    stand.sFehler += (stand.sFehler.empty() ? "" : "; ") + zeile;
  }
  // A page or dialog that could not be shown is a failed step of its own.
  if (const auto masken = sitzung.Maskenfehler(); !masken.empty() && stand.sFehler.empty()) {
    stand.sFehler = masken.front();
    if (!stand.sFehler.empty() && stand.sFehler.back() == '.') stand.sFehler.pop_back();
    if (masken.size() > 1) stand.sFehler += " (und " + std::to_string(masken.size() - 1) + " weitere Maske(n))";
  }
}

// The result line of the demo run.
int Ergebnis(const Vorfuehrungsauftrag& auftrag, const Laufstand& stand) {
  const std::string sDateien = GeschriebeneDateien(stand.vDateien);
  std::string sGetan;
  for (const std::string& g : stand.vGetan) sGetan += "; " + g;
  if (!stand.sFehler.empty())
    return Ende(kFehler, "fehlgeschlagen: " + stand.sFehler + (sDateien.empty() ? "" : "; geschrieben: " + sDateien) +
                             sGetan + ".");
  if (auftrag.datenservice)
    return Ende(kErfolg, "Meldungen an den Datenservice übermittelt (Postausgang postausgang/Korvane.Out)" + sGetan + ".");
  if (sDateien.empty()) return Ende(kErfolg, "keine Meldedatei zu schreiben" + sGetan + ".");
  return Ende(kErfolg, "Meldedatei geschrieben: " + sDateien + sGetan + ".");
}

// The module's part of the run: the walkthrough, the check, the deletion.
void ZeigeModul(Modulsitzung& sitzung, RQManager& arbeitsplatz, const Vorfuehrungsauftrag& auftrag, Laufstand& stand) {
  Abschnitt("Oberflächenmodul ZMV: Projekt, Menü, Arbeitsschritte und Meldedialog");
  if (FuehreRundgangAus(sitzung, arbeitsplatz, stand.plan) != 0)
    stand.Fehler("das Oberflächenmodul konnte nicht ausgeführt werden");
  for (const std::string& fehler : sitzung.Fehlschlaege()) stand.Fehler(fehler);
  PruefeFormulare(sitzung, arbeitsplatz, auftrag.ordnerAngelegt, stand);
  if (auftrag.loescheDatei) {
    Abschnitt("Meldecenter: die neueste Meldedatei löschen");
    for (TMandant* m : arbeitsplatz.GetMandanten()) LoescheNeuesteDatei(sitzung, arbeitsplatz, m);
  }
  NenneUngeschriebeneMeldungen(arbeitsplatz, stand);
}

}  // namespace

std::vector<host::DatenordnerDatei> host::EingebauterDatenordner() {
  std::vector<DatenordnerDatei> out;
  for (const auto& f : EingebetteteDateien()) out.push_back({f.pfad, std::string(f.daten, f.laenge)});
  return out;
}

int Ende(int code, const std::string& zeile) {
  (code == kErfolg ? std::cout : std::cerr) << "Ergebnis: " << zeile << "\n";
  std::cout.flush();
  return code;
}

int Vorfuehrung(RQManager& arbeitsplatz, host::ExtentDll& kzmv, Vorfuehrungsauftrag auftrag) {
  Abschnitt("Grundlagen: Formularkatalog, Projekt und gespeicherte Formulare");
  ZeigeGrundlagen(arbeitsplatz);
  ZeigeFormulare(arbeitsplatz);
  Abschnitt("Lohndaten, Fehlzeiten und Mandantensperre");
  ZeigeLohndaten(arbeitsplatz);
  Laufstand stand;
  auto sitzung = std::make_unique<Modulsitzung>(std::move(auftrag.antworten));
  for (TMandant* m : arbeitsplatz.GetMandanten()) {
    Mandantenteil teil{arbeitsplatz, m, *sitzung, auftrag.datenservice, stand};
    ZeigeMandant(teil);
  }
  if (!arbeitsplatz.GetMandanten().empty()) {
    Abschnitt("Arbeitsbescheinigungen: Feldkatalog je Formulartyp");
    ZeigeArbeitsbescheinigungKatalog(arbeitsplatz.GetMandanten().front());
    Abschnitt("Arbeitsbescheinigungen: gefüllt und geprüft");
    ZeigeArbeitsbescheinigungFuellung(arbeitsplatz.GetMandanten().front());
  }
  ZeigeModul(*sitzung, arbeitsplatz, auftrag, stand);
  NimmSitzung(*sitzung, auftrag.ordner, stand);
  sitzung.reset();
  // The workstation releases its clients and projects before the library
  // that made them is unloaded.
  for (TMandant* m : arbeitsplatz.GetMandanten()) m->ReleaseProjects();
  kzmv.Unload();
  return Ergebnis(auftrag, stand);
}
