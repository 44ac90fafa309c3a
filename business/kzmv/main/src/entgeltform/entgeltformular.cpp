// The income certificate: its two constructors, its field list and its
// accessors.
#include "entgeltform/entgeltformular.h"

#include <algorithm>
#include <utility>

#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltkatalog.h"
#include "entgeltform/entgeltkatalog_intern.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "trq/tvariant.h"

// Registers no fields; the delegating constructors do that afterwards. When a stored form and a
// reader are both given, the form wins. With neither, the name is empty before the "|" and the
// form id is 0.
EntgeltFormular::EntgeltFormular(TMandant* pMandant, TZMVFormular* pFormular, ZMVTAuftragReader* pAuftragReader,
                                 EntgeltFormularDaten* pFormularDaten, DatUebTyp::eFORMULARE eFormularTyp)
    : m_pMandant(pMandant),
      m_pFormular(pFormular),
      m_nEELVersion(static_cast<long>(ZMVFunc::GetEELVersion())),
      m_eFormularTyp(eFormularTyp),
      m_pAuftragReader(pAuftragReader),
      m_pFelder(std::make_unique<DUEVSatzListe>()),
      m_pFormularDaten(pFormularDaten) {
  PtString sFormName;
  unsigned long nKey = 0;
  int nFormularId = 0;
  if (m_pFormular) {
    m_pFormular->GetFormularName(sFormName);
    nKey = m_pFormular->GetFormularKey();
    nFormularId = static_cast<int>(m_pFormular->GetFormularID());
  } else if (m_pAuftragReader) {
    m_pAuftragReader->GetFormularName(sFormName);
    nKey = m_pAuftragReader->GetFormularKey();
    nFormularId = m_pAuftragReader->GetFormularID();
  }
  SetzeErgebnis(sFormName + "|" + PtString(nKey), nFormularId);
}

// The order matters: the delegated constructor has to set m_eMeldeTyp and the version first,
// because they select the template. HoleProjekt must come before the payroll reads, which are
// skipped when it yields no access.
EntgeltFormular::EntgeltFormular(TMandant* pMandant, TZMVFormular* pFormular, EntgeltFormularDaten* pFormularDaten,
                                 DatUebTyp::eFORMULARE eFormularTyp)
    : EntgeltFormular(pMandant, pFormular, nullptr, pFormularDaten, eFormularTyp) {
  UebernimmVorlage(GetVorlage(m_nEELVersion, m_eMeldeTyp, m_eFormularTyp));

  HoleProjekt();
  if (m_pZMVData && m_pFormular) {
    unsigned long nAN = 0;
    m_pFormular->GetAN(0, nAN);
    m_LetztesAbrDatum = GetLetztesAbrDatum(nAN);
  }
  if (m_pZMVData) {
    // The filling of this certificate loads the employee chain afresh.
    m_pZMVData->m_ANVector.clear();
    TVariant wert;
    // The client is not tested for null here: HoleProjekt sets m_pZMVData only when there is a
    // client.
    m_pZMVData->GetWert(ZMVData::eMANDANT, m_pMandant->GetMandantNr(), "DEUEVDfuAbgBetrNr", PtDate::Null(),
                        PtDate::Null(), wert, 1);
    m_AbsenderBetriebsnummer = wert.AsString();
  }
}

// Takes no template and reads no payroll values, so the last settled month stays the null date and
// the sender's employer number stays empty.
EntgeltFormular::EntgeltFormular(TMandant* pMandant, ZMVTAuftragReader* pAuftragReader,
                                 EntgeltFormularDaten* pFormularDaten, DatUebTyp::eFORMULARE eFormularTyp)
    : EntgeltFormular(pMandant, nullptr, pAuftragReader, pFormularDaten, eFormularTyp) {
  // The file-level blocks only; their rows are the same in every version
  // and belong to every melde type and form type.
  using Lauf = std::span<const entgeltkatalog::Eintrag> (*)();
  // The namespace is needed: inside this class a bare HEAD or VOSZ means the eDATENBAUSTEIN value,
  // not the function that returns the rows.
  for (Lauf lauf : {entgeltkatalog::HEAD, entgeltkatalog::VOSZ, entgeltkatalog::DSKO, entgeltkatalog::NCSZ}) {
    for (const auto& eintrag : lauf()) AddKatalogZeile(eintrag.zeile);
  }

  HoleProjekt();
}

// Has no client, form, order or result record, so it must not be filled. The dependencies are
// loaded last because groups and comparisons name their fields by id, and those fields come from
// the rows.
EntgeltFormular::EntgeltFormular(long nVersion, eZMVMeldeTyp eMeldeTyp, DatUebTyp::eFORMULARE eFormularTyp)
    : m_pMandant(nullptr),
      m_pFormular(nullptr),
      m_nEELVersion(nVersion),
      m_eFormularTyp(eFormularTyp),
      m_eMeldeTyp(eMeldeTyp),
      m_pAuftragReader(nullptr),
      m_pFelder(std::make_unique<DUEVSatzListe>()),
      m_pFormularDaten(nullptr) {
  LoadVariableDatenbausteine();
  // The old table below 900, the current one from 900 (with the rows added
  // at 901).
  for (const EntgeltKatalogZeile* z : GetEntgeltKatalog(nVersion)) AddKatalogZeile(*z);
  LoadAbhaengigkeitenEntgelbesch();
}

EntgeltFormular::~EntgeltFormular() { GibFelderZurueck(); }

void EntgeltFormular::AddKatalogZeile(const EntgeltKatalogZeile& z) {
  // Rows of other certificates are left before their texts are converted.
  if (!BetrifftZeile(z)) return;
  AddFeldZuordnung(static_cast<eZMVMeldeTyp>(z.nMeldeTyp), static_cast<eDATENBAUSTEIN>(z.nDatenbaustein),
                   PtString(z.sFormTypen), PtString(z.sFormFelder), z.nSeite, z.nFeldId, PtString(z.sIdName),
                   PtString(z.sBeschreibung), z.nZahl, static_cast<eTYP>(z.nTyp), static_cast<eFELDART>(z.nFeldArt),
                   z.vWeitere);
}

// Without a result record the melde type is not derived from the form id either: m_eMeldeTyp stays
// eZMVMeldeTypAllgemein, and the template is then chosen for that.
void EntgeltFormular::SetzeErgebnis(const PtString& sName, int nFormularId) {
  if (!m_pFormularDaten) return;
  m_pFormularDaten->m_Name = sName;
  m_pFormularDaten->m_eMeldeTyp = GetMeldeTyp(nFormularId);
  m_eMeldeTyp = m_pFormularDaten->m_eMeldeTyp;
}

// Reports no failure. Without a client, a project or a project of the right class, m_pZMVData
// stays empty, and callers test that.
void EntgeltFormular::HoleProjekt() {
  if (!m_pMandant) return;
  if (m_pMandant->GetProject(zmv::kProjekt, 0, m_pProjekt.Out()) != 0 || !m_pProjekt) return;
  if (auto* pZMVProjekt = dynamic_cast<TZMVProject*>(m_pProjekt.Get())) {
    // The reset makes sure that a failed call leaves no reference behind that would pass for a
    // payroll access.
    if (pZMVProjekt->GetZMVData(m_pZMVData.Out()) != 0) m_pZMVData.Reset();
  }
}

namespace {

// Orders the field index by id.
bool VorId(const std::pair<int, EntgeltFormular::DUEVSatz*>& eintrag, int nId) { return eintrag.first < nId; }

}  // namespace

// Binary search, which relies on the order IndexiereFeld keeps. With ids 10, 20 and 30, a search
// for 25 stops at 30, and the comparison of the ids turns that into null.
EntgeltFormular::DUEVSatz* EntgeltFormular::GetDUEVSatzById(int nFeldId) const {
  auto it = std::lower_bound(m_FeldIndex.begin(), m_FeldIndex.end(), nFeldId, VorId);
  return it == m_FeldIndex.end() || it->first != nFeldId ? nullptr : it->second;
}

// Inserting at the position found keeps the index sorted. A second field with the same id is not
// entered, so lookups by id keep giving the first one.
void EntgeltFormular::IndexiereFeld(int nFeldId, DUEVSatz* pFeld) {
  auto it = std::lower_bound(m_FeldIndex.begin(), m_FeldIndex.end(), nFeldId, VorId);
  if (it == m_FeldIndex.end() || it->first != nFeldId) m_FeldIndex.emplace(it, nFeldId, pFeld);
}

PtString EntgeltFormular::GetFeldbeschreibung(int nFeldId) const {
  const DUEVSatz* pFeld = GetDUEVSatzById(nFeldId);
  return pFeld ? pFeld->m_sBeschreibung : PtString();
}

// 0 can mean an unknown id or a field that has no form item.
int EntgeltFormular::GetFormularID(int nFeldId) const {
  const DUEVSatz* pFeld = GetDUEVSatzById(nFeldId);
  return pFeld ? pFeld->m_nFormFeld : 0;
}

// The index and the remembered values hold plain pointers into m_pFelder, so they are emptied
// before the fields are destroyed. The set of present blocks and the errors already in the result
// record are left alone.
void EntgeltFormular::RemoveAllFields() {
  m_FeldIndex.clear();
  // What the last run of the checks remembered points into the fields.
  m_vGeloeschteWerte.clear();
  // Back to the "no run yet" state, so that the next run of the checks does not take older entries
  // of the error list for its own.
  m_nErsterPruefFehler = -1;
  m_nPruefFehlerAnzahl = 0;
  m_pFelder->clear();
}
