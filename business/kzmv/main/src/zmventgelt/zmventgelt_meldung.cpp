// Message runs: a checked income certificate becomes a message order of the
// client's project, with a global reference registered in the global
// database; the run lists the result record of every certificate it handled.
// Also the small services of a run: options, client master data, quarter
// texts, the melde type of an order and the value corrections of the record
// writers.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "auswspeicher/verarbauftrag.h"
#include "bbase/datuebtyp.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "formzmv/zmvmandantendaten.h"
#include "objdb/pterr.h"
#include "prjzmvip/tzmvproject.h"
#include "stammkern/stammkern.h"
#include "trq/fvassert.h"
#include "trq/globalnachtrag.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "windows/guid.h"
#include "zmventgelt/zmventgelt.h"

namespace {

// Attempts at a global reference the database has not seen yet.
constexpr int kGuidVersuche = 10;

template <class Formular>
PtString FormularText(Formular* pFormular) {
  EntgeltFormularDaten* pDaten = pFormular->GetFormularDaten();
  if (pDaten && !pDaten->m_Name.IsEmpty()) return pDaten->m_Name;
  PtString sName;
  if (TZMVFormular* pStored = pFormular->GetTZMVFormular()) {
    pStored->GetFormularName(sName);
    sName += "|" + PtString(pStored->GetFormularKey());
  }
  return sName;
}

template <class Formular>
void MeldeFehler(Formular* pFormular, const char* sGrund, int nCode) {
  MessageQueue& q = GetMessageQueue();
  q << error << "Die Meldung für das Formular \"" << FormularText(pFormular) << "\" wurde nicht erstellt: " << sGrund;
  if (nCode != 0) q << " (" << PtString(PErr(nCode).Text()) << ")";
  q << endl;
}

// What sets the two certificates apart in a message run.
template <class Formular>
struct Bescheinigungsart;

template <>
struct Bescheinigungsart<EntgeltFormular> {
  static constexpr int kForm = zmv::kFormMeldung;
  static constexpr bool kBEA = false;
  static constexpr const char* kFalscheArt = "Das Formular ist keine Entgeltbescheinigung.";
  static bool IstMeldeTyp(eZMVMeldeTyp e) { return e == eZMVMeldeTypEntgelt || e == eZMVMeldeTypAnforderung; }
};

template <>
struct Bescheinigungsart<BEAArbeitsbescheinigungFormular> {
  static constexpr int kForm = zmv::kFormArbeitsbescheinigung;
  static constexpr bool kBEA = true;
  static constexpr const char* kFalscheArt = "Das Formular ist keine Arbeitsbescheinigung.";
  static bool IstMeldeTyp(eZMVMeldeTyp e) { return e == eZMVMeldeTypArbeitsbescheinigung; }
};

// Whether the stored form's message (in cancellation mode of an income
// certificate: its cancellation) exists already. An employment certificate
// knows no cancellation message: its message counts in either mode.
bool MeldungVorhanden(ZMVFunc::FormularStatus eStatus, bool bStorno) {
  if (bStorno) return eStatus == ZMVFunc::eStornierungBereitgestellt || eStatus == ZMVFunc::eStorniert;
  return eStatus == ZMVFunc::eErstellt || eStatus == ZMVFunc::eGesendet;
}

// The client master-data form of a project: the one all clients share, or
// the client's own; empty when it cannot be had.
TRef<TZMVFormular> StammFormular(TZMVProject* pProjekt, bool bGemeinsam) {
  if (!pProjekt || !pProjekt->GetManager()) return {};
  // The client-data form is looked up by the set itself; no list is needed.
  TRef<TZMVFormularSet> set(new TZMVFormularSet(pProjekt->GetManager()));
  TRef<TZMVFormular> stamm;
  if (set->GetMandantDatenFormular(stamm.Out(), bGemeinsam) != 0) return {};
  return stamm;
}

}  // namespace

int ZMVEntgelt::CreateAuftrag(TMandant* pMandant, EntgeltFormular* pFormular, TAuftrag*& pAuftrag,
                              const TMonatJahr& periode) {
  return ErstelleAuftrag(pMandant, pFormular, pAuftrag, periode);
}

int ZMVEntgelt::CreateAuftragBEA(TMandant* pMandant, BEAArbeitsbescheinigungFormular* pFormular,
                                 TAuftrag*& pAuftrag, const TMonatJahr& periode) {
  return ErstelleAuftrag(pMandant, pFormular, pAuftrag, periode);
}

template <class Formular>
int ZMVEntgelt::ErstelleAuftrag(TMandant* pMandant, Formular* pFormular, TAuftrag*& pAuftrag,
                                const TMonatJahr& periode) {
  using Art = Bescheinigungsart<Formular>;
  if (!pFormular) return -1;
  if (!pMandant) return -2;
  if (!ZMVFunc::IsMeldungAktiviert(DatUebTyp())) {
    MeldeFehler(pFormular, "Mit diesem Programmstand können keine Meldungen erstellt werden.", 0);
    return -2;
  }
  // A run prints the general header of its income certificates once.
  if constexpr (!Art::kBEA) {
    if (m_bBearbeitet) pFormular->HideHeadeMess();
  }

  TRef<TProject> pProjekt;
  if (pMandant->GetProject(zmv::kProjekt, 0, pProjekt.Out()) != 0 || !pProjekt) {
    // Without the module's project of the client nothing can be provided;
    // the caller must not take this for a created message.
    m_bBearbeitet = true;
    MeldeFehler(pFormular, "Der Mandant hat kein Projekt für Meldungen.", 0);
    return -2;
  }

  pFormular->FillAll();
  EntgeltFormularDaten* pDaten = pFormular->GetFormularDaten();

  ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
  PtDateTime datum = PtDateTime::Null();
  PtString sStatusText;
  GetFormularStatus(pFormular->GetTZMVFormular(), datum, sStatusText, eStatus);
  const bool bVorhanden = MeldungVorhanden(eStatus, m_bStorno && !Art::kBEA);
  // A certificate without employee or excluded from electronic transmission
  // carries no error, yet it must not become a message: the summary reports
  // it under its own heading.
  const bool bNichtElektronisch =
      pDaten && (pDaten->GetFehlerStatus() == EntgeltFormularDaten::eStatusKeinAN ||
                 pDaten->GetFehlerStatus() == EntgeltFormularDaten::eStatusPapier);

  int nErgebnis = 0;
  if (bVorhanden) {
    pFormular->GenerateAll(nullptr, false);
    if (pDaten)
      pDaten->SetFehlerStatus(m_bStorno && !Art::kBEA ? EntgeltFormularDaten::eStatusStornoExistiert
                                                      : EntgeltFormularDaten::eStatusExistiert);
    nErgebnis = -10;
  } else if ((pDaten && pDaten->GetErrorCount() > 0) || bNichtElektronisch) {
    pFormular->GenerateAll(nullptr, false);
    nErgebnis = -5;
  } else if (!Art::IstMeldeTyp(pFormular->GetMeldeTyp())) {
    MeldeFehler(pFormular, Art::kFalscheArt, 0);
    nErgebnis = -2;
  } else {
    nErgebnis = ErstelleMeldeauftrag(pMandant, pProjekt.Get(), pFormular, periode, pAuftrag);
    // An employment certificate provided in cancellation mode keeps the
    // status its checks gave.
    if (nErgebnis == 0 && pDaten && !(m_bStorno && Art::kBEA))
      pDaten->SetFehlerStatus(m_bStorno ? EntgeltFormularDaten::eStatusStorniert
                                        : EntgeltFormularDaten::eStatusErstellt);
  }

  if (pDaten && (nErgebnis == 0 || nErgebnis == -5 || nErgebnis == -10)) m_pErgebnisse.push_back(pDaten);
  m_bBearbeitet = true;
  return nErgebnis;
}

template <class Formular>
int ZMVEntgelt::ErstelleMeldeauftrag(TMandant* pMandant, TProject* pProjekt, Formular* pFormular,
                                     const TMonatJahr& periode, TAuftrag*& pAuftrag) {
  using Art = Bescheinigungsart<Formular>;
  PtBase* pBase = pMandant->GetBase();
  // Only income-certificate messages are registered in the global database.
  PtBase* pGlobal = Art::kBEA ? nullptr : GetStammkernStDbTools()->GetGlobalbase();
  if (!pBase || (!Art::kBEA && !pGlobal)) {
    MeldeFehler(pFormular, "Die Datenbank ist nicht geöffnet.", PtErrCode::NotOpen);
    return -2;
  }
  // The order and its archive entry are written together or not at all:
  // the entry goes pending into the order's unit and is carried into the
  // global database after the commit (GlobalNachtrag).
  PtStoreUnit einheit(pBase);
  if (einheit.Begun() != 0) {
    MeldeFehler(pFormular, "Die Transaktion konnte nicht begonnen werden.", einheit.Begun());
    return -11;
  }

  TRef<TAuftrag> pNeu(new TAuftrag(pProjekt, Art::kForm));
  PtString sGlobalRef;
  if constexpr (!Art::kBEA) {
    // The archive entry refers to the order's record: the order gets its
    // object id now and is stored once, with everything, below.
    if (int rc = pNeu->GetRecord()->VergibOid()) {
      MeldeFehler(pFormular, "Der Meldeauftrag konnte nicht gespeichert werden.", rc);
      return -2;
    }
    if (int rc = ErzeugeID(pNeu->GetRecord(), sGlobalRef)) {
      MeldeFehler(pFormular, "Die globale Referenz konnte nicht vergeben werden.", rc);
      return -2;
    }
    pNeu->SetGlobalRef(sGlobalRef);
  }

  pFormular->GenerateAll(pNeu.Get(), false);
  pNeu->SetAuftragJahr(periode.GetJahr());
  pNeu->SetAuftragDatum(PtDateTime(periode.GetDate(), PtTime::Null()));
  pNeu->SetAuftrag(zmv::kAttrStornoSchluessel, ZMVTAuftragReader::CreateStornoKey(PtDateTime::Now()));
  if constexpr (Art::kBEA) {
    if (pFormular->SetFormRelation(pNeu.Get(), periode) != 0) {
      MeldeFehler(pFormular, "Das gespeicherte Formular fehlt.", 0);
      return -2;
    }
  } else {
    pFormular->SetFormRelation(pNeu.Get(), periode, m_bStorno);
  }
  pNeu->SetStatus(zmv::kStatusBereitgestellt);
  if (int rc = pNeu->Store()) {
    MeldeFehler(pFormular, "Der Meldeauftrag konnte nicht gespeichert werden.", rc);
    return -2;
  }
  // The form relation changed the stored form held by the caller: written in
  // the order's unit, order and form change together, and the caller's
  // CommitUpdate finds nothing left to write.
  if (TZMVFormular* pStored = pFormular->GetTZMVFormular(); pStored && pStored->IsLocked(pStored->GetRecord())) {
    if (int rc = pStored->Speichere()) {
      MeldeFehler(pFormular, "Das Formular konnte nicht gespeichert werden.", rc == -11 ? 0 : rc);
      return -2;
    }
  }

  if (int rc = einheit.Commit()) {
    MeldeFehler(pFormular, "Der Meldeauftrag konnte nicht gespeichert werden.", rc);
    return -2;
  }
  // Inside a caller's unit (a cancellation) the caller carries it.
  if (pGlobal)
    vakit::Verwirf(GlobalNachtrag::Uebertrage(pBase, pGlobal), "else at the client's next change or opening");
  if (auto* pZMVProjekt = dynamic_cast<TZMVProject*>(pProjekt)) pZMVProjekt->MeldestatusGeaendert();
  pAuftrag = pNeu.Release();
  return 0;
}

int ZMVEntgelt::ErzeugeID(PtObject* pRecord, PtString& sGlobalRef) {
  sGlobalRef.Empty();
  // An entry must refer to a record that has its object id.
  if (!pRecord || !pRecord->IsStored()) return -1;
  PtBase* pGlobal = GetStammkernStDbTools()->GetGlobalbase();
  if (!pGlobal) return PtErrCode::NotOpen;
  // The entry names the client whose database holds the record.
  const TMandant* pMandant = nullptr;
  if (const RQManager* pManager = RQManager::GetCurrentRQManager())
    for (const TMandant* m : pManager->GetMandanten())
      if (m->GetBase() == pRecord->GetBase()) pMandant = m;
  if (!pMandant) return PtErrCode::NotOpen;

  // The entry goes pending into the record's database, in the caller's
  // unit there: it is registered exactly when the record is stored.
  int rc = PtErrCode::Duplicate;
  for (int nVersuch = 0; nVersuch < kGuidVersuche && rc == PtErrCode::Duplicate; ++nVersuch) {
    GUID guid;
    std::string sText;
    if (CoCreateGuid(&guid) != 0 || UuidToStringA(&guid, sText) != 0) return PtErrCode::Error;
    const PtString sRef = PtString::FromCp1252(sText);
    // A reference must be new in the global database and among the
    // entries not yet carried there.
    if (Auslagerung::FindByGlobalRef(pGlobal, sRef)) continue;
    bool bVorgemerkt = false;
    if ((rc = GlobalNachtrag::IstArchivVorgemerkt(pRecord->GetBase(), sRef, bVorgemerkt)) != 0) break;
    rc = bVorgemerkt ? PtErrCode::Duplicate
                     : GlobalNachtrag::Archiviere(pRecord->GetBase(), sRef,
                                                  Auslagerung::MandantText(pMandant->GetMandantNr()),
                                                  pRecord->GetOid());
    if (rc == 0) sGlobalRef = sRef;
  }
  // Outside a unit the record stands already: its entry follows at once
  // (inside one, once the unit is committed).
  if (rc == 0)
    vakit::Verwirf(GlobalNachtrag::Uebertrage(pRecord->GetBase(), pGlobal), "else at the next change or opening");
  return rc;
}

bool ZMVEntgelt::ExistFormular(unsigned long nFormularId, const PtString& sName, unsigned long nKey) {
  if (!m_pProject || !m_pProject->GetMandant()) return false;
  TMandant* pMandant = m_pProject->GetMandant();
  VerarbAuftragQuery q;
  q.SetProjekt(zmv::kProjekt);
  q.SetFormular(EntgeltFormular::GetMeldeTyp(static_cast<int>(nFormularId)) == eZMVMeldeTypArbeitsbescheinigung
                    ? zmv::kFormArbeitsbescheinigung
                    : zmv::kFormMeldung);
  q.SetName(sName + "|" + PtString(nKey));
  q.SetMandantNr(pMandant->GetMandantNr());
  // A read error is reported and the number taken as free: answering
  // "taken" would make the caller's search for a free number endless.
  std::vector<int64_t> ids;
  return LiesAuftraege(q, pMandant, ids) == 0 && !ids.empty();
}

int ZMVEntgelt::CountFormulare(EntgeltFormularDaten::FormularStatus eStatus) const {
  return static_cast<int>(std::count_if(m_pErgebnisse.begin(), m_pErgebnisse.end(), [eStatus](auto* pDaten) {
    return pDaten && pDaten->GetFehlerStatus() == eStatus;
  }));
}

void ZMVEntgelt::RemoveAllErrors() {
  for (EntgeltFormularDaten* pDaten : m_pErgebnisse) delete pDaten;
  m_pErgebnisse.clear();
}

int ZMVEntgelt::ReadOptionen(ZMVOptionenGlobal*& pOptionen) {
  if (pOptionen) FV_Assert(__FILE__, __LINE__, "NULL == pZMVOptionenGlobal", "ZMVEntgelt::ReadOptionen");
  if (!m_pProject) return -2;
  TRef<TZMVFormular> stamm = StammFormular(m_pProject.Get(), true);
  if (!stamm) return -1;
  pOptionen = new ZMVOptionenGlobal();
  stamm->GetGlobalOptionen(pOptionen);
  return 0;
}

int ZMVEntgelt::SetOptionen(ZMVOptionenGlobal* pOptionen) {
  if (!m_pProject || !pOptionen) return -2;
  // Options that cannot be written are not reported as written.
  TRef<TZMVFormular> stamm = StammFormular(m_pProject.Get(), true);
  if (!stamm) return -1;
  return stamm->WriteGlobalOptionen(pOptionen);
}

ZMVMandantenDaten* ZMVEntgelt::GetMandantenDaten(int nMandantNr) {
  RQManager* pManager = RQManager::GetCurrentRQManager();
  if (!pManager || nMandantNr < 0) return nullptr;
  TMandant* pMandant = pManager->GetMandantByNr(static_cast<unsigned long>(nMandantNr));
  if (!pMandant) return nullptr;
  TRef<TZMVProject> pZMVProjekt = TZMVProject::VonMandant(pMandant);
  TRef<TZMVFormular> stamm = StammFormular(pZMVProjekt.Get(), false);
  if (!stamm) return nullptr;
  auto pDaten = std::make_unique<ZMVMandantenDaten>();
  if (stamm->GetMandantenDaten(pDaten.get()) != 0) return nullptr;
  return pDaten.release();
}

PtString ZMVEntgelt::GetFirmenName(TMandant* pMandant) { return pMandant ? pMandant->GetName() : PtString(); }

void ZMVEntgelt::GetQuartal(TMonatJahr& periode, PtString& sQuartalText, PtString& sQuartalNr, PtString& sJahr,
                            TZMVFormular* pFormular) {
  if (!pFormular) return;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  pFormular->GetPeriode(von, bis);
  periode = TMonatJahr(von);
  sQuartalText.Empty();
  switch (von.Month()) {
    case 4:
      sQuartalNr = "02";
      sQuartalText = "2. Quartal ";
      break;
    case 7:
      sQuartalNr = "03";
      sQuartalText = "3. Quartal ";
      break;
    case 10:
      sQuartalNr = "04";
      sQuartalText = "4. Quartal ";
      break;
    default:
      sQuartalNr = "01";
      sQuartalText = "1. Quartal ";
      break;
  }
  sJahr = PtString(von.Year());
}

eZMVMeldeTyp ZMVEntgelt::GetMeldeTyp(TAuftrag* pAuftrag) {
  if (!pAuftrag) return eZMVMeldeTypAllgemein;
  PtString sTyp;
  pAuftrag->GetAuftrag(zmv::kAttrDateiMeldeTyp, sTyp);
  if (sTyp == "1") return eZMVMeldeTypVerdiensterhebung;
  if (sTyp == "2") return eZMVMeldeTypEntgelt;
  if (sTyp == "4") return eZMVMeldeTypAnforderung;
  if (sTyp == "5") return eZMVMeldeTypArbeitsbescheinigung;
  return eZMVMeldeTypAllgemein;
}

void ZMVEntgelt::SetzeFeldwerteFix(const PtString& sGrund, int nFeld, PtString& sWert, int /*nUnbenutzt*/,
                                   const PtString& sVergleich) {
  if (sGrund == "41" && nFeld == 1700) {
    sWert = "N";
  } else if (nFeld == 2210 && sWert == "1") {
    sWert = "2";
  } else if (nFeld == 2320 && sWert == sVergleich) {
    sWert.Empty();
  } else if (nFeld == 2330 && sWert == sVergleich) {
    sWert.Empty();
  }
}
