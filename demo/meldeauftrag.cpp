// The host program provides the demo sick-pay certificate as the form window
// does: with the stored form locked and the client's lock held, a message
// run of the client's project makes its message order. The program shows
// the order's attributes and the fixed-width records of the message, each
// with its length.
#include "meldeauftrag.h"

#include <iostream>
#include <vector>

#include "demohilfe.h"
#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvlock.h"
#include "entgeltform/entgeltformular.h"
#include "entgeltzertifikat.h"
#include "mandantsperre.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "zmventgelt/zmventgelt.h"

namespace {

// The message orders of the stored form, found by their order name.
TAuftrag* FindeMeldeauftrag(TMandant* pMandant, TZMVFormular* pFormular) {
  std::vector<int64_t> vIds;
  if (SucheFormularAuftraege(pMandant, *pFormular, zmv::kFormMeldung, vIds) != 0) return nullptr;
  return vIds.empty() ? nullptr : TAuftrag::Load(pMandant, vIds.front());
}

// Provides the certificate of the stored form in the current month; the
// order or null, and the run's result in nErgebnis.
TAuftrag* StelleBereit(TMandant* pMandant, TZMVProject* pProjekt, TZMVFormular* pFormular, int& nErgebnis) {
  nErgebnis = -2;
  if (pFormular->BeginUpdate() != 0) {
    std::cout << "  Meldung: das gespeicherte Formular ist gesperrt\n";
    return nullptr;
  }
  TAuftrag* pAuftrag = nullptr;
  EntgeltFormularDaten daten;
  {
    EntgeltFormular zert(pMandant, pFormular, &daten, DatUebTyp::EntgKVGeld);
    ZMVEntgelt lauf(pProjekt, TMonatJahr(), false);
    ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
    if (SperreMandant(sperre, pMandant->GetMandantNr()) == 0) {
      nErgebnis = lauf.CreateAuftrag(pMandant, &zert, pAuftrag, TMonatJahr(PtDate()));
      vakit::Verwirf(sperre.UnlockVorgang(pMandant->GetMandantNr()), "a failed release reports itself");
    } else {
      std::cout << "  Der Mandant ist gesperrt. Es kann keine Meldung erstellt werden.\n";
    }
  }
  vakit::Verwirf(pFormular->CommitUpdate(0), "a failed store reports itself");
  std::cout << "  Meldung bereitgestellt: Ergebnis " << nErgebnis << ", Status " << daten.GetFehlerStatus() << ", "
            << daten.GetErrorCount() << " Fehler\n";
  for (const auto& pFehler : daten.GetFehlerListe())
    std::cout << "    Fehler: " << pFehler->m_sUeberschrift << pFehler->m_sMeldung << "\n";
  return pAuftrag;
}

void ZeigeAuftrag(TAuftrag* pAuftrag) {
  PtDateTime datum, termin, von, bis;
  PtString sName, sGeber, s;
  pAuftrag->GetAuftrag(datum, sName, sGeber);
  pAuftrag->GetTermine(termin, von, bis);
  std::cout << "  Meldeauftrag " << pAuftrag->GetAuftragID() << ": Formular " << pAuftrag->GetFormular()
            << ", Status " << pAuftrag->GetStatus() << ", Jahr " << pAuftrag->GetAuftragJahr() << ", Datum "
            << datum.Date() << ", Name \"" << sName << "\", Auftraggeber " << sGeber << ", Termin " << termin << "\n";
  std::cout << "   ";
  for (int nId : {1001, 1002, 1003, 1004, 1005, 1006, 1025, 1092, 1095}) {
    pAuftrag->GetAuftrag(nId, s);
    std::cout << " " << nId << "=\"" << s << "\"";
  }
  std::cout << "\n";
  PtBase* pGlobal = pAuftrag->GetMandant()->GetManager()->GetGlobalBase();
  auto pEintrag = Auslagerung::FindByGlobalRef(pGlobal, pAuftrag->GetGlobalRef());
  bool bRegistriert = pEintrag && pEintrag->m_nRefOid == pAuftrag->GetAuftragID();
  std::cout << "    Globale Referenz: " << pAuftrag->GetGlobalRef().Len() << " Zeichen, "
            << (bRegistriert ? "im Archiv registriert" : "nicht registriert") << "\n";
}

// The records of the message in the order of the transmission file: DSLW,
// then each data block that DSLW announces.
void ZeigeSaetze(TZMVProject* pProjekt, TAuftrag* pMeldung) {
  using Schreiber = int (ZMVEntgelt::*)(PtString*, TAuftrag*, TAuftrag*);
  struct Satz {
    const char* sName;
    int nFlag;  // attribute of the presence flag, 0 for the message record
    Schreiber pSchreiber;
  };
  static const Satz kSaetze[] = {
      {"DSLW", 0, &ZMVEntgelt::FillDEUEVLeistungswesen}, {"DBNA", 1740, &ZMVEntgelt::FillDBNA},
      {"DBAN", 1750, &ZMVEntgelt::FillDBAN},             {"DBAL", 1760, &ZMVEntgelt::FillDBAL},
      {"DBAE", 1770, &ZMVEntgelt::FillDBAE},             {"DBZA", 1780, &ZMVEntgelt::FillDBZA},
      {"DBZE", 1790, &ZMVEntgelt::FillDBZE},             {"DBEE", 1795, &ZMVEntgelt::FillDBEE_EEL},
      {"DBAW", 1800, &ZMVEntgelt::FillDBAW},             {"DBFR", 1810, &ZMVEntgelt::FillDBFR},
      {"DBUN", 1820, &ZMVEntgelt::FillDBUN},             {"DBMU", 1830, &ZMVEntgelt::FillDBMU},
      {"DBVO", 1850, &ZMVEntgelt::FillDBVO},             {"DBAV", 1840, &ZMVEntgelt::FillDBAV},
      {"DBBE", 1870, &ZMVEntgelt::FillDBBE},             {"DBLT", 1880, &ZMVEntgelt::FillDBLT},
      {"DBSF", 1890, &ZMVEntgelt::FillDBSF},             {"DBTK", 1891, &ZMVEntgelt::FillDBTK},
      {"DBAP", 1892, &ZMVEntgelt::FillDBAP},             {"DBID", 1893, &ZMVEntgelt::FillDBID},
  };
  ZMVEntgelt lauf(pProjekt, TMonatJahr(), false);
  // The records need a file order; the message is shown before it has one.
  TRef<TAuftrag> pDatei(new TAuftrag(pProjekt, zmv::kFormDatei));
  std::cout << "  Sätze der Meldung:\n";
  for (const Satz& satz : kSaetze) {
    PtString sFlag;
    if (satz.nFlag != 0 && (pMeldung->GetAuftrag(satz.nFlag, sFlag), sFlag != "J")) continue;
    PtString sSatz;
    int nLaenge = (lauf.*satz.pSchreiber)(&sSatz, pMeldung, pDatei.Get());
    std::cout << "    " << satz.sName << " (" << nLaenge << "): " << sSatz << "\n";
  }
}

}  // namespace

void ZeigeMeldeauftrag(TMandant* pMandant) {
  TRef<TZMVProject> pZMVProjekt = TZMVProject::VonMandant(pMandant);
  if (!pZMVProjekt) return;
  bool bNeu = false;
  TRef<TZMVFormular> pFormular(DemoFormular(pZMVProjekt.Get(), bNeu));
  if (!pFormular) return;

  TRef<TAuftrag> pMeldung(FindeMeldeauftrag(pMandant, pFormular.Get()));
  bool bAngelegt = false;
  if (!pMeldung) {
    int nErgebnis = 0;
    pMeldung.Reset(StelleBereit(pMandant, pZMVProjekt.Get(), pFormular.Get(), nErgebnis));
    bAngelegt = nErgebnis == 0;
  }
  if (!pMeldung) return;
  ZeigeAuftrag(pMeldung.Get());
  ZeigeZertifikatAusMeldung(pMandant, pZMVProjekt.Get(), pMeldung.Get(), bAngelegt);
  ZeigeSaetze(pZMVProjekt.Get(), pMeldung.Get());
}
