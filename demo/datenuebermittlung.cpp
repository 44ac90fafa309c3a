// The host program's road of one income certificate to its transmission
// file: a new stored sick-pay certificate of the demo employee, filled and
// provided as a message order in the form window, put under a file order by the host's message
// centre and written into the target folder of the transmission options.
#include "datenuebermittlung.h"
#include "datenservice.h"
#include "demohilfe.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "bbase/zmvauftrag.h"
#include "bbase/zmvlock.h"
#include "demoformular.h"
#include "entgeltform/entgeltformular.h"
#include "formulare.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/meldezentrale.h"
#include "instkonf/instkonf.h"
#include "mandantsperre.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"
#include "vakit/ergebnis.h"

namespace fs = std::filesystem;

namespace {

constexpr long kFormularId = 110121;  // sick pay, form version 21

// A new stored sick-pay certificate of the demo employee with the items the
// form window saves for it, in one unit: 0, or the code why not (another
// run writing into the client database or numbering a form of its own:
// PtErrCode::UnitRefused, PtErrCode::LockedElsewhere).
int VersucheNeuesFormular(TZMVProject* pProjekt, TRef<TZMVFormular>& formular) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(pProjekt->GetManager()));
  PtStoreUnit einheit(pProjekt->GetMandant()->GetBase());
  if (const int rc = einheit.Begun()) return rc == PtErrCode::UnitRefused ? rc : -1;
  TZMVFormular* pFormular = nullptr;
  const auto fuelle = [](TZMVFormular& f) {
    int rc = OrdneDemoArbeitnehmerZu(f);
    return rc == 0 ? SchreibeDemoKrankengeld(f) : rc;
  };
  // Its absence with the certificate month the absence dialog keeps, so a
  // refresh shows the absence as stored and can be confirmed at once.
  if (const int rc = set->CreateFormular(pFormular, kFormularId, "Krankheit", PtDate(1, 3, 2021),
                                         host::DemoKrankengeldVon(), PtDate(26, 2, 2021), PtDate(14, 4, 2021), fuelle))
    return rc;
  TRef<TZMVFormular> neu(pFormular);
  if (const int rc = einheit.Commit()) return rc;
  formular = std::move(neu);
  return 0;
}

// Another run may hold the client database or the project's numbering
// while it makes a form of its own: the run waits for it as for the
// client, a bounded time (the unit is given up between tries, so the other
// run can finish). A form that cannot be made for another reason is not
// tried again.
TZMVFormular* NeuesFormular(TZMVProject* pProjekt) {
  TRef<TZMVFormular> formular;
  if (WiederholeWennBelegt(pProjekt->GetMandant()->GetBase(), [&] { return VersucheNeuesFormular(pProjekt, formular); }) != 0) return nullptr;
  return formular.Release();
}

// What a written file order holds, as the files-written line says it: its
// messages and cancellations and to whom; a file order an earlier run left
// unwritten says so (it is why a second file of the same receiver appears).
std::string Inhalt(TAuftrag& datei, bool bFrueher) {
  int nStorno = 0;
  const int nAlle = datei.GetNumAuftraege();
  for (int i = 0; i < nAlle; ++i) {
    TRef<TAuftrag> meldung;
    if (datei.GetAuftrag(i, meldung.Out()) == 0 && meldung && Attr(meldung.Get(), zmv::kAttrStorno) == "J") ++nStorno;
  }
  const int nMeldungen = nAlle - nStorno;
  std::string text;
  if (nMeldungen > 0) text = std::to_string(nMeldungen) + (nMeldungen == 1 ? " Meldung" : " Meldungen");
  if (nStorno > 0)
    text +=
        (text.empty() ? "" : " und ") + std::to_string(nStorno) + (nStorno == 1 ? " Stornierung" : " Stornierungen");
  const std::string empfaenger = Attr(&datei, zmv::kAttrDateiEmpfaengerName).Utf8();
  if (!empfaenger.empty()) text += (text.empty() ? "an " : " an ") + empfaenger;
  if (bFrueher) text += (text.empty() ? "" : ", ") + std::string("von einem früheren Lauf nicht geschrieben");
  return text;
}

std::set<std::string> Dateien(const fs::path& ordner) {
  std::set<std::string> namen;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ordner, ec)) namen.insert(e.path().filename().string());
  return namen;
}

}  // namespace

// The form window provides the certificate: it opens the stored form,
// fills its pages, saves and provides it. The window takes the client's
// lock only for a moment and gives up when another run holds it, so the
// window is asked again for a bounded time while it says so. When it did
// not provide for another reason, it is asked once more only when another
// run holds the client now; otherwise nothing would change by asking
// again. 0 provided, -3 the client stayed in use, -4 the operator
// cancelled, -2 not provided.
int StelleImFensterBereit(TZMVProject* pProjekt, TZMVFormular* pFormular, const Formularfenster& fenster) {
  TMandant* pMandant = pProjekt->GetMandant();
  const auto nNummer = static_cast<uint32_t>(pFormular->GetFormularKey());
  const auto belegt = [pMandant] {
    ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
    const int rc = sperre.LockVorgang(pMandant->GetMandantNr());
    if (rc == 0) vakit::Verwirf(sperre.UnlockVorgang(pMandant->GetMandantNr()), "a failure is in the queue");
    return rc == -1;
  };
  bool bFreiVersucht = false;
  for (;;) {
    const Fensterergebnis fensterErgebnis = fenster(pMandant, nNummer);
    if (fensterErgebnis == Fensterergebnis::NichtGeoeffnet) return -2;
    ZMVEntgelt lauf(pProjekt, TMonatJahr(), false);
    PtDateTime datum;
    PtString sText;
    ZMVFunc::FormularStatus status = ZMVFunc::eUnbekannt;
    lauf.GetFormularStatus(pFormular, datum, sText, status);
    // Provided: another run may have written it into its file already, and
    // cancelled it as the newest message sent.
    if (status >= ZMVFunc::eErstellt) return 0;
    if (fensterErgebnis == Fensterergebnis::Abgebrochen) return -4;
    // Not provided, and still read-only or the client in use: another run
    // is providing it; asked again until it is done.
    // The form is held in the client's database, the client lock in the
    // global one: the wait counts against the bound of the one held.
    PtBase* gehalten = nullptr;
    if (fensterErgebnis == Fensterergebnis::NurLesen)
      gehalten = pMandant->GetBase();
    else if (fensterErgebnis == Fensterergebnis::MandantGesperrt || belegt())
      gehalten = pMandant->GetManager()->GetGlobalBase();
    if (gehalten) {
      bFreiVersucht = false;
    } else if (bFreiVersucht) {
      return -2;
    } else {
      bFreiVersucht = true;
      continue;
    }
    if (!WarteAufSperre(gehalten)) return -3;
  }
}

Uebermittlung UebermittleEntgeltbescheinigung(TMandant* pMandant, const Formularfenster& fenster, bool bDatenservice) {
  Uebermittlung ergebnis;
  const std::string sMandant = "Mandant " + std::to_string(pMandant->GetMandantNr());
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) {
    ergebnis.sFehler = sMandant + ": das Projekt der Bescheinigungen fehlt";
    return ergebnis;
  }
  // The target folder of this run (the profile's, else one in the data
  // folder that the program sets for the run).
  PtString sZiel;
  AGetLocalProfileSetting("DFUE", "JobIn", "", sZiel, "kestramdi.ini");
  PtString sTest;
  AGetLocalProfileSetting("DUEVO", "TestuebertragungEEL", "", sTest, "kestramdi.ini");

  TRef<TZMVFormular> formular(NeuesFormular(projekt.Get()));
  if (!formular) {
    std::cout << "  Datenübermittlung: kein gespeichertes Formular\n";
    for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
    GetMessageQueue().Clear();
    ergebnis.sFehler = sMandant + ": das Formular konnte nicht angelegt werden";
    return ergebnis;
  }
  ergebnis.nFormular = static_cast<uint32_t>(formular->GetFormularKey());
  const int nBereit = StelleImFensterBereit(projekt.Get(), formular.Get(), fenster);
  ergebnis.bAbgebrochen = nBereit == -4;
  if (ergebnis.bAbgebrochen) {
    std::cout << "  Datenübermittlung: die Bereitstellung wurde im Formularfenster abgebrochen; keine neue Meldung\n";
    GetMessageQueue().Clear();
  } else if (nBereit != 0) {
    std::cout << "  Datenübermittlung: Meldung im Formularfenster nicht bereitgestellt (Ergebnis " << nBereit
              << ")\n";
    for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
    GetMessageQueue().Clear();
    if (nBereit == -3) {
      ergebnis.sFehler = sMandant + " " + BelegtText() + "; keine Meldung bereitgestellt";
    } else {
      // A certificate with errors is the common reason: the line says so.
      EntgeltFormularDaten daten;
      EntgeltFormular zert(pMandant, formular.Get(), &daten, DatUebTyp::EntgKVGeld);
      zert.FillAll();
      const int nFehler = daten.GetErrorCount();
      ergebnis.sFehler = sMandant + ": die Meldung wurde nicht bereitgestellt" +
                         (nFehler > 0 ? ", die Bescheinigung hat " + std::to_string(nFehler) + " Fehler" : "");
    }
    return ergebnis;
  }
  if (!ergebnis.bAbgebrochen) {
    // The certificate's name, as its message order carries it, without the
    // form's key.
    EntgeltFormularDaten daten;
    EntgeltFormular zert(pMandant, formular.Get(), &daten, DatUebTyp::EntgKVGeld);
    zert.FillAll();
    std::cout << "  Datenübermittlung: neue Meldung \"" << GezeigterFormularname(daten.m_Name) << "\""
              << (sTest.ToLong() != 0 ? " (Testübermittlung)" : "") << "\n";
  }

  SchreibeMeldedateien(pMandant, bDatenservice, ergebnis);
  return ergebnis;
}

uint32_t LegeDemoEntgeltbescheinigungAn(TMandant* pMandant) {
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return 0;
  TRef<TZMVFormular> formular(NeuesFormular(projekt.Get()));
  return formular ? static_cast<uint32_t>(formular->GetFormularKey()) : 0;
}

bool SchreibeMeldedateien(TMandant* pMandant, bool bDatenservice, Uebermittlung& ergebnis) {
  const std::string sMandant = "Mandant " + std::to_string(pMandant->GetMandantNr());
  PtString sZiel;
  AGetLocalProfileSetting("DFUE", "JobIn", "", sZiel, "kestramdi.ini");
  // From choosing the messages to the last file the client is this run's:
  // no other run takes the same messages or the same running number, and
  // the files that appear in the target folder meanwhile are this run's.
  ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
  const int rcSperre = SperreMandant(sperre, pMandant->GetMandantNr());
  if (rcSperre != 0) {
    for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
    GetMessageQueue().Clear();
    ergebnis.sFehler = rcSperre == -1 ? sMandant + " " + BelegtText() + "; es wurde keine Meldedatei geschrieben"
                                      : sMandant + ": die Mandantensperre konnte nicht gesetzt werden";
    return false;
  }
  host::MeldeZentrale zentrale(pMandant);
  const fs::path ziel(sZiel.Utf8());
  // File orders that an earlier run left unwritten go first.
  auto dateien = zentrale.OffeneDateien();
  const size_t nFrueher = dateien.size();
  for (auto& datei : zentrale.DateienErstellen()) dateien.push_back(std::move(datei));
  int rcSenden = 0;
  if (bDatenservice) {
    rcSenden = SendeAnDatenservice(zentrale, dateien);
  } else {
    // One file order at a time, as the message centre writes them in turn:
    // the files that appear meanwhile are its own, and the line says what
    // each holds. Every order is written; a later success does not hide an
    // earlier failure.
    for (size_t i = 0; i < dateien.size(); ++i) {
      TAuftrag* datei = dateien[i].Get();
      if (!datei) continue;
      std::vector<TRef<TAuftrag>> eine;
      datei->Remember();
      eine.emplace_back(datei);
      const auto vorher = Dateien(ziel);
      const int rc = zentrale.Senden(eine, true);
      if (rcSenden == 0) rcSenden = rc;
      for (const std::string& name : Dateien(ziel))
        if (!vorher.count(name) && name.rfind("~", 0) != 0) {
          ergebnis.vDateien.push_back({(ziel / name).string(), Inhalt(*datei, i < nFrueher)});
          std::cout << "  Meldedatei geschrieben: " << instkonf::ImDatenordner(ergebnis.vDateien.back().pfad) << "\n";
        }
    }
  }
  const bool bFehlerzeilen = GetMessageQueue().IsError();
  // The first reason names the file and why it could not be written.
  std::string sGrund;
  for (const auto& zeile : GetMessageQueue().GetLines())
    if (zeile.mark == vakit::Mark::Error && sGrund.empty()) sGrund = zeile.text.Utf8();
  while (!sGrund.empty() && (sGrund.back() == '.' || sGrund.back() == '!')) sGrund.pop_back();
  for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
  GetMessageQueue().Clear();
  int nOffen = 0;
  for (auto& datei : zentrale.OffeneDateien()) nOffen += datei ? 1 : 0;
  // A lock that cannot be given up shuts every other run out: a failure.
  const bool bFreigegeben = sperre.UnlockVorgang(pMandant->GetMandantNr()) == 0;
  if (!bFreigegeben) {
    ergebnis.sFehler = sMandant + ": die Mandantensperre konnte nicht freigegeben werden";
    return false;
  }
  if (rcSenden != 0 || nOffen > 0 || bFehlerzeilen) {
    ergebnis.sFehler =
        sMandant + ": " +
        (nOffen > 0 ? std::to_string(nOffen) + " Dateiauftrag/-aufträge nicht geschrieben (Zielverzeichnis \"" +
                          instkonf::ImDatenordner(sZiel.Utf8()) + "\")"
                    : std::string("beim Schreiben der Meldedateien traten Fehler auf"));
    if (!sGrund.empty()) ergebnis.sFehler += ": " + sGrund;
    return false;
  }
  ergebnis.bOk = true;
  return true;
}

std::string GeschriebeneDateien(const std::vector<GeschriebeneDatei>& dateien) {
  std::string zeile;
  for (const GeschriebeneDatei& d : dateien)
    zeile +=
        (zeile.empty() ? "" : ", ") + instkonf::ImDatenordner(d.pfad) + (d.inhalt.empty() ? "" : " (" + d.inhalt + ")");
  return zeile;
}
