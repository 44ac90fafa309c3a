// The host program's view of the employment certificates: which blocks, with
// how many rows, a certificate of each form type carries (built over a
// stored-form record that is never stored); the demo certificates of the
// client's former employees filled from the payroll and provided in the
// form window, filled and checked, and the refused cancellation of a sent
// one.
#include "arbeitsbescheinigung.h"

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvlock.h"
#include "formspeicher/zmvformular.h"
#include "formulare.h"
#include "mandantsperre.h"
#include "demoarbeitsbescheinigung.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace {

const char* BausteinName(int nBlock) {
  static const std::map<int, const char*> kNamen = {
      {0, "HEAD"},  {4, "DBNA"},  {5, "DBAN"},  {21, "DBSE"}, {34, "DSAB"}, {35, "DBAG"}, {36, "DBAB"},
      {38, "DBAZ"}, {39, "DBEN"}, {40, "DBHA"}, {41, "DBKE"}, {42, "DBFZ"}, {43, "DBNE"}, {44, "DBNB"},
      {45, "DBHN"}, {46, "DSNE"}, {47, "DBEZ"}, {48, "DBEE"}, {49, "DBKU"}, {50, "DSEU"}, {53, "DBSA"},
      {54, "DBSB"}};
  auto it = kNamen.find(nBlock);
  return it == kNamen.end() ? "?" : it->second;
}

// The stored form of a demo certificate: found, or made and written as the
// form window saves it.
TRef<TZMVFormular> DemoFormular(TZMVProject* pProjekt, const host::DemoArbeitsbescheinigung& demo) {
  const unsigned long nFormularId = static_cast<unsigned long>(demo.nFormTyp) * 100 + 21;
  TRef<TZMVFormular> pFormular = FindeFormular(pProjekt, nFormularId);
  if (pFormular) return pFormular;
  TRef<TZMVFormularSet> set;
  PtString alle;
  if (pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return pFormular;
  // Record and values in one unit: a killed run leaves the form complete or
  // absent, and the next run makes it.
  const auto fuelle = [&demo](TZMVFormular& f) {
    PtDate von = demo.von, bis = demo.bis;
    int rc = OrdneArbeitnehmerZu(f, demo.nAN, demo.nLfdNr, demo.sName, demo.sVorname);
    if (rc == 0) rc = f.SetPeriode(von, bis);
    for (const auto& [nItem, sWert] : demo.eintraege)
      if (rc == 0) rc = f.SetID(nItem, PtString(sWert));
    return rc;
  };
  TZMVFormular* pNeu = nullptr;
  if (WiederholeWennBelegt(pProjekt->GetMandant()->GetBase(), [&] {
        return set->CreateFormular(pNeu, static_cast<long>(nFormularId), "", PtDate::Null(), PtDate::Null(),
                                   PtDate::Null(), PtDate::Null(), fuelle);
      }) != 0)
    return pFormular;
  pFormular.Reset(pNeu);
  return pFormular;
}

// The queue's lines, indented, then an empty queue.
void ZeigeWarteschlange() {
  for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
  GetMessageQueue().Clear();
}

}  // namespace

std::string StelleArbeitsbescheinigungenBereit(TMandant* pMandant, const Formularfenster& fenster) {
  const std::string sMandant = "Mandant " + std::to_string(pMandant->GetMandantNr());
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return sMandant + ": kein Projekt für Meldungen";
  // The client's lock is held while the stored forms are found (or made):
  // runs started together on a new data folder make the demo forms once.
  ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
  if (SperreMandant(sperre, pMandant->GetMandantNr()) != 0) {
    std::cout << "  Der Mandant ist gesperrt. Es kann keine Meldung erstellt werden.\n";
    return sMandant + " " + BelegtText();
  }
  // The certificates that could not be provided, named in the run's result.
  std::string sFehlend;
  const auto fehlt = [&sFehlend](const std::string& sTyp) { sFehlend += (sFehlend.empty() ? "" : ", ") + sTyp; };
  const auto typText = [](DatUebTyp::eFORMULARE eTyp) {
    return DatUebTyp::GetDatUebTyp(eTyp).Utf8() + " (" + std::to_string(static_cast<int>(eTyp)) + ")";
  };
  std::vector<std::pair<DatUebTyp::eFORMULARE, TRef<TZMVFormular>>> formulare;
  for (const host::DemoArbeitsbescheinigung& demo : host::DemoArbeitsbescheinigungen()) {
    const auto eTyp = static_cast<DatUebTyp::eFORMULARE>(demo.nFormTyp);
    if (TRef<TZMVFormular> pFormular = DemoFormular(projekt.Get(), demo)) {
      formulare.emplace_back(eTyp, std::move(pFormular));
    } else {
      std::cout << "  " << DatUebTyp::GetDatUebTyp(eTyp) << ": kein gespeichertes Formular\n";
      fehlt(typText(eTyp));
    }
  }
  vakit::Verwirf(sperre.UnlockVorgang(pMandant->GetMandantNr()), "a failed release reports itself");

  // Each certificate fills itself from the payroll: the form window opens
  // it, refreshes, saves and provides it through its overview and the
  // month (a provided one opens read-only and is only drawn).
  for (auto& [eTyp, pFormular] : formulare) {
    const std::string sTyp = typText(eTyp);
    std::cout << "  " << sTyp << " im Formularfenster:\n";
    const int nErgebnis = StelleImFensterBereit(projekt.Get(), pFormular.Get(), fenster);
    ZMVEntgelt status(projekt.Get(), TMonatJahr(), false);
    PtDateTime datum;
    PtString sText;
    ZMVFunc::FormularStatus eStatus = ZMVFunc::eUnbekannt;
    status.GetFormularStatus(pFormular.Get(), datum, sText, eStatus);
    std::cout << "  Bereitstellung " << sTyp << " im Formularfenster: Ergebnis " << nErgebnis << ", Meldestatus "
              << static_cast<int>(eStatus) << "\n";
    ZeigeWarteschlange();
    if (nErgebnis != 0) fehlt(sTyp);
  }
  return sFehlend.empty() ? std::string() : sMandant + ": Arbeitsbescheinigung nicht bereitgestellt: " + sFehlend;
}

void StorniereArbeitsbescheinigung(TMandant* pMandant) {
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return;
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(zmv::kFormArbeitsbescheinigung);
  q.SetMandantNr(pMandant->GetMandantNr());
  std::vector<int64_t> ids;
  TRef<TAuftrag> meldung;
  if (q.Run(pMandant->GetBase(), ids) == 0)
    for (auto it = ids.rbegin(); it != ids.rend() && !meldung; ++it) {
      TRef<TAuftrag> a(TAuftrag::Load(pMandant, *it));
      if (a && zmv::IstVerarbeitet(a->GetStatus())) meldung = std::move(a);
    }
  if (!meldung) {
    std::cout << "  Stornierung: keine gesendete Arbeitsbescheinigung\n";
    return;
  }
  PtDateTime datum;
  PtString sName, sGeber;
  meldung->GetAuftrag(datum, sName, sGeber);
  std::cout << "  Stornierung der Arbeitsbescheinigung \"" << sName << "\":\n";
  // The project refuses it in its own message window.
  if (int rc = projekt->StorniereEELMeldung(meldung.Get()))
    std::cout << "  Stornierung fehlgeschlagen (" << rc << ")\n";
  ZeigeWarteschlange();
}

void ZeigeArbeitsbescheinigungFuellung(TMandant* pMandant) {
  TProject* pRoh = nullptr;
  if (!pMandant || pMandant->GetProject(20, 0, pRoh) != 0 || !pRoh) return;
  TRef<TProject> pProjekt(pRoh);
  auto* pZMVProjekt = dynamic_cast<TZMVProject*>(pProjekt.Get());
  if (!pZMVProjekt) return;
  for (const host::DemoArbeitsbescheinigung& demo : host::DemoArbeitsbescheinigungen()) {
    const auto eTyp = static_cast<DatUebTyp::eFORMULARE>(demo.nFormTyp);
    TRef<TZMVFormular> pFormular = DemoFormular(pZMVProjekt, demo);
    if (!pFormular) {
      std::cout << "  " << DatUebTyp::GetDatUebTyp(eTyp) << ": kein gespeichertes Formular\n";
      continue;
    }
    EntgeltFormularDaten daten;
    BEAArbeitsbescheinigungFormular zert(pMandant, pFormular.Get(), &daten, eTyp);
    zert.FillAll();
    std::cout << "  " << DatUebTyp::GetDatUebTyp(eTyp) << " (" << demo.nFormTyp << ") "
              << daten.m_Personal << ": Status " << daten.GetFehlerStatus() << ", " << daten.GetErrorCount()
              << " Fehler\n";
    std::cout << "    Meldesatz";
    for (const auto& pFeld : zert.GetFelder()) {
      const int nId = pFeld->m_nFeldId;
      if (nId == 1500 || nId == 1540 || nId == 1630 || nId == 8100 || nId == 84106)
        std::cout << " " << nId << "=\"" << pFeld->GetPtString() << "\"";
    }
    std::cout << "\n";
    for (const auto& pFehler : daten.GetFehlerListe())
      std::cout << "    Fehler: " << pFehler->m_sUeberschrift << " " << pFehler->m_sMeldung << "\n";
  }
}

void ZeigeArbeitsbescheinigungKatalog(TMandant* pMandant) {
  TProject* pRoh = nullptr;
  if (!pMandant || pMandant->GetProject(20, 0, pRoh) != 0 || !pRoh) {
    std::cout << "  kein Projekt des Moduls\n";
    return;
  }
  TRef<TProject> pProjekt(pRoh);
  auto* pZMVProjekt = dynamic_cast<TZMVProject*>(pProjekt.Get());
  if (!pZMVProjekt) return;

  const DatUebTyp::eFORMULARE kTypen[] = {DatUebTyp::Arbbesch, DatUebTyp::ArbbeschDSEU, DatUebTyp::Nebeneinkbesch};
  for (DatUebTyp::eFORMULARE eTyp : kTypen) {
    auto pSatz = std::make_shared<ZmvFormular>(pMandant->GetBase());
    pSatz->m_ArbeitnehmerID = static_cast<unsigned long>(eTyp) * 100 + 21;  // the catalogue form id of 2021
    TRef<TZMVFormular> pFormular(new TZMVFormular(pSatz, pZMVProjekt->GetXMLDefinition()));
    EntgeltFormularDaten daten;
    BEAArbeitsbescheinigungFormular zert(pMandant, pFormular.Get(), &daten, eTyp);

    std::vector<int> vBloecke;
    std::map<int, int> anzahl;
    for (const auto& pFeld : zert.GetFelder()) {
      int nBlock = pFeld->m_eDatenbaustein;
      if (anzahl[nBlock]++ == 0) vBloecke.push_back(nBlock);
    }
    std::cout << "  " << DatUebTyp::GetDatUebTyp(eTyp) << " (" << static_cast<int>(eTyp) << ", "
              << daten.m_Name << "): " << zert.GetFelder().size() << " Felder\n    ";
    const char* sTrenner = "";
    for (int nBlock : vBloecke) {
      std::cout << sTrenner << BausteinName(nBlock) << " " << anzahl[nBlock];
      sTrenner = ", ";
    }
    std::cout << "\n";
  }
}
