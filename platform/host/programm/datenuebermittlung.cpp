// The host program's road of one income certificate to its transmission
// file: a new stored sick-pay certificate of the demo employee, filled and
// provided as a message order, put under a file order by the host's message
// centre and written into the target folder of the transmission options.
#include "datenuebermittlung.h"

#include <algorithm>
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
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace fs = std::filesystem;

namespace {

constexpr long kFormularId = 110121;  // sick pay, form version 21

// A new stored sick-pay certificate of the demo employee with the items the
// form window saves for it, in one unit.
TZMVFormular* NeuesFormular(TZMVProject* pProjekt) {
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
    if (sperre.LockVorgang(pMandant->GetMandantNr()) == 0) {
      nErgebnis = lauf.CreateAuftrag(pMandant, &zert, pMeldung, TMonatJahr(PtDate()));
      (void)sperre.UnlockVorgang(pMandant->GetMandantNr());  // a failed release reports itself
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

void UebermittleEntgeltbescheinigung(TMandant* pMandant) {
  TProject* pProjekt = nullptr;
  if (pMandant->GetProject(20, 0, pProjekt) != 0 || !pProjekt) return;
  TRef<TZMVProject> projekt(dynamic_cast<TZMVProject*>(pProjekt));
  if (!projekt) {
    pProjekt->Forget();
    return;
  }
  // The transmission folder of the installation: the profile's, else one in
  // the data folder.
  PtString sZiel;
  AGetLocalProfileSetting("DFUE", "JobIn", "", sZiel, "kestramdi.ini");
  if (sZiel.IsEmpty()) {
    sZiel = PtString((fs::absolute(InstKonfGetDataFolder()) / "dfue").string());
    AWriteLocalProfileSetting("DFUE", "JobIn", sZiel, "kestramdi.ini");
  }
  PtString sTest;
  AGetLocalProfileSetting("DUEVO", "TestuebertragungEEL", "", sTest, "kestramdi.ini");

  TRef<TZMVFormular> formular(NeuesFormular(projekt.Get()));
  if (!formular) {
    std::cout << "  Datenübermittlung: kein gespeichertes Formular\n";
    return;
  }
  EntgeltFormularDaten daten;
  EntgeltFormular zert(pMandant, formular.Get(), &daten, DatUebTyp::EntgKVGeld);
  int nErgebnis = 0;
  TRef<TAuftrag> meldung(Bereitstellen(pMandant, projekt.Get(), zert, nErgebnis));
  if (!meldung) {
    std::cout << "  Datenübermittlung: Meldung nicht bereitgestellt (Ergebnis " << nErgebnis << ", "
              << daten.GetErrorCount() << " Fehler)\n";
    return;
  }
  std::cout << "  Datenübermittlung: neue Meldung \"" << daten.m_Name << "\"" << (sTest.ToLong() != 0 ? " (Testübermittlung)" : "")
            << "\n";

  host::MeldeZentrale zentrale(pMandant);
  auto vorher = Dateien(fs::path(sZiel.Utf8()));
  auto dateien = zentrale.DateienErstellen();
  zentrale.Senden(dateien, true);
  for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
  GetMessageQueue().Clear();
  for (const std::string& name : Dateien(fs::path(sZiel.Utf8())))
    if (!vorher.count(name)) std::cout << "  Meldedatei geschrieben: " << (fs::path(sZiel.Utf8()) / name).string() << "\n";
}
