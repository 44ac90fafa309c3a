// The host program's road of one income certificate to its transmission
// file: a new stored sick-pay certificate of the demo employee, filled and
// provided as a message order, put under a file order by the host's message
// centre and written into the target folder of the transmission options.
#include "datenuebermittlung.h"
#include "datenservice.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "bbase/zmvlock.h"
#include "entgeltform/entgeltformular.h"
#include "formulare.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "host/meldezentrale.h"
#include "instkonf/instkonf.h"
#include "mandantsperre.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace fs = std::filesystem;

namespace {

constexpr long kFormularId = 110121;  // sick pay, form version 21

// A new stored sick-pay certificate of the demo employee with the items the
// form window saves for it, in one unit.
TZMVFormular* VersucheNeuesFormular(TZMVProject* pProjekt) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(pProjekt->GetManager()));
  PtStoreUnit einheit(pProjekt->GetMandant()->GetBase());
  if (einheit.Begun() != 0) return nullptr;
  TZMVFormular* pFormular = nullptr;
  if (set->CreateFormular(pFormular, kFormularId, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate(26, 2, 2021),
                          PtDate(14, 4, 2021)) != 0)
    return nullptr;
  TRef<TZMVFormular> formular(pFormular);
  if (formular->BeginUpdate() != 0) return nullptr;
  int rc = OrdneDemoArbeitnehmerZu(*pFormular);
  if (rc == 0) rc = SchreibeDemoKrankengeld(*pFormular);
  if (rc != 0) {
    (void)formular->CommitUpdate(1);  // a failed store reports itself
    return nullptr;
  }
  if (formular->CommitUpdate(0) != 0 || einheit.Commit() != 0) return nullptr;
  pFormular->Remember();
  return pFormular;
}

// Another run may hold the client database while it makes a form of its
// own: the run waits for it as for the client, a bounded time.
TZMVFormular* NeuesFormular(TZMVProject* pProjekt) {
  const auto ende = std::chrono::steady_clock::now() + SperrWartezeit();
  for (;;) {
    if (TZMVFormular* pFormular = VersucheNeuesFormular(pProjekt)) return pFormular;
    if (std::chrono::steady_clock::now() >= ende) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Provides the certificate as the form window does: with the stored form
// locked and the client's lock held, a message run makes its message order.
TAuftrag* Bereitstellen(TMandant* pMandant, TZMVProject* pProjekt, EntgeltFormular& zert, int& nErgebnis) {
  nErgebnis = -2;
  TZMVFormular* pFormular = zert.GetTZMVFormular();
  if (pFormular->BeginUpdate() != 0) return nullptr;
  TAuftrag* pMeldung = nullptr;
  {
    ZMVEntgelt lauf(pProjekt, TMonatJahr(), false);
    ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
    const int rcSperre = SperreMandant(sperre, pMandant->GetMandantNr());
    if (rcSperre == 0) {
      nErgebnis = lauf.CreateAuftrag(pMandant, &zert, pMeldung, TMonatJahr(PtDate()));
      // A failed release is in the queue, shown with the summary below.
      static_cast<void>(sperre.UnlockVorgang(pMandant->GetMandantNr()));
    } else if (rcSperre == -1) {
      nErgebnis = -3;
    }
    // The run's summary, as the message dialog shows it after providing.
    lauf.PrintHeader();
    lauf.PrintAllFormulare();
    std::cout << "  Zusammenfassung des Laufs:\n";
    for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
    GetMessageQueue().Clear();
  }
  (void)pFormular->CommitUpdate(0);  // a failed store reports itself
  return pMeldung;
}

std::set<std::string> Dateien(const fs::path& ordner) {
  std::set<std::string> namen;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ordner, ec)) namen.insert(e.path().filename().string());
  return namen;
}

}  // namespace

Uebermittlung UebermittleEntgeltbescheinigung(TMandant* pMandant, bool bDatenservice) {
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
  EntgeltFormularDaten daten;
  EntgeltFormular zert(pMandant, formular.Get(), &daten, DatUebTyp::EntgKVGeld);
  int nErgebnis = 0;
  TRef<TAuftrag> meldung(Bereitstellen(pMandant, projekt.Get(), zert, nErgebnis));
  if (!meldung) {
    std::cout << "  Datenübermittlung: Meldung nicht bereitgestellt (Ergebnis " << nErgebnis << ", "
              << daten.GetErrorCount() << " Fehler)\n";
    ergebnis.sFehler = nErgebnis == -3 ? sMandant + " " + BelegtText() + "; keine Meldung bereitgestellt"
                                       : sMandant + ": die Meldung wurde nicht bereitgestellt";
    return ergebnis;
  }
  std::cout << "  Datenübermittlung: neue Meldung \"" << daten.m_Name << "\"" << (sTest.ToLong() != 0 ? " (Testübermittlung)" : "")
            << "\n";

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
    return ergebnis;
  }
  host::MeldeZentrale zentrale(pMandant);
  auto vorher = Dateien(fs::path(sZiel.Utf8()));
  // File orders that an earlier run left unwritten go first.
  auto dateien = zentrale.OffeneDateien();
  for (auto& datei : zentrale.DateienErstellen()) dateien.push_back(std::move(datei));
  const int rcSenden =
      bDatenservice ? SendeAnDatenservice(zentrale, dateien) : zentrale.Senden(dateien, true);
  const bool bFehlerzeilen = GetMessageQueue().IsError();
  for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
  GetMessageQueue().Clear();
  for (const std::string& name : Dateien(fs::path(sZiel.Utf8())))
    if (!vorher.count(name) && name.rfind("~", 0) != 0) {
      ergebnis.vDateien.push_back((fs::path(sZiel.Utf8()) / name).string());
      std::cout << "  Meldedatei geschrieben: " << ergebnis.vDateien.back() << "\n";
    }
  int nOffen = 0;
  for (auto& datei : zentrale.OffeneDateien()) nOffen += datei ? 1 : 0;
  // A lock that cannot be given up shuts every other run out: a failure.
  const bool bFreigegeben = sperre.UnlockVorgang(pMandant->GetMandantNr()) == 0;
  if (!bFreigegeben) {
    ergebnis.sFehler = sMandant + ": die Mandantensperre konnte nicht freigegeben werden";
    return ergebnis;
  }
  if (rcSenden != 0 || nOffen > 0 || bFehlerzeilen) {
    ergebnis.sFehler = sMandant + ": " +
                       (nOffen > 0 ? std::to_string(nOffen) + " Dateiauftrag/-aufträge nicht geschrieben"
                                   : std::string("beim Schreiben der Meldedateien traten Fehler auf"));
    return ergebnis;
  }
  ergebnis.bOk = true;
  return ergebnis;
}
