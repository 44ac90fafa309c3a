// The field catalogue of a certificate, registered once per process for each
// procedure version, melde type and form type, and copied into every
// certificate of a stored form: registering converts and splits the texts of
// some 700 rows and links groups and comparisons, which would otherwise be
// done again for every certificate. Each certificate owns its copy, so
// nothing one certificate does to its fields reaches the next. The field
// list of a certificate that is gone is kept for the next one of the same
// catalogue and set back to the catalogue's rows: that spares allocating
// every field with its lists and texts again.
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "entgeltform/entgeltformular.h"

using DUEVSatz = EntgeltFormular::DUEVSatz;

struct EntgeltFormular::Vorlage {
  // A comparison with the other field given by its place in the list.
  struct Vergleich {
    size_t nAnderes;
    PtString sOperator;
    PtString sWert;
  };
  // The links of one field by places in the list.
  struct Bezuege {
    std::vector<size_t> vGruppe;
    std::vector<Vergleich> vVergleiche;
  };

  explicit Vorlage(std::unique_ptr<EntgeltFormular> pMuster) : m_pMuster(std::move(pMuster)) {
    const DUEVSatzListe& felder = *m_pMuster->m_pFelder;
    std::unordered_map<const DUEVSatz*, size_t> platz;
    platz.reserve(felder.size());
    for (size_t i = 0; i < felder.size(); ++i) platz.emplace(felder[i].get(), i);
    m_vBezuege.resize(felder.size());
    for (size_t i = 0; i < felder.size(); ++i) {
      for (const DUEVSatz* pMitglied : *felder[i]->m_pGruppe) m_vBezuege[i].vGruppe.push_back(platz.at(pMitglied));
      for (const auto& pVergleich : *felder[i]->m_pVergleiche)
        m_vBezuege[i].vVergleiche.push_back({platz.at(pVergleich->m_pFeld), pVergleich->m_sOperator, pVergleich->m_sWert});
    }
    for (const auto& [nId, pFeld] : m_pMuster->m_FeldIndex) m_vIndex.emplace_back(nId, platz.at(pFeld));
  }

  // A field list kept for the next certificate, if there is one.
  std::unique_ptr<DUEVSatzListe> Nimm() const {
    std::lock_guard<std::mutex> lock(m_sperre);
    if (m_vFrei.empty()) return nullptr;
    auto p = std::move(m_vFrei.back());
    m_vFrei.pop_back();
    return p;
  }
  // Keeps the field list of a certificate that is gone; a list whose fields
  // were added or removed is dropped.
  void GibZurueck(std::unique_ptr<DUEVSatzListe> pFelder) const {
    if (!pFelder || pFelder->size() != m_pMuster->m_pFelder->size()) return;
    for (const auto& pFeld : *pFelder)
      if (!pFeld) return;
    std::lock_guard<std::mutex> lock(m_sperre);
    if (m_vFrei.size() < kFreiMax) m_vFrei.push_back(std::move(pFelder));
  }

  std::unique_ptr<const EntgeltFormular> m_pMuster;  // registered row by row; never changed
  std::vector<Bezuege> m_vBezuege;                   // per field of the master
  std::vector<std::pair<int, size_t>> m_vIndex;      // the first field of each id

 private:
  // As many lists as certificates of one catalogue commonly live at once.
  static constexpr size_t kFreiMax = 4;
  mutable std::mutex m_sperre;
  mutable std::vector<std::unique_ptr<DUEVSatzListe>> m_vFrei;
};

namespace {

// Sets a field to the catalogue's row: every member but its group and its
// rules, which refer to fields of its own list and are emptied. A field kept
// from a certificate that is gone holds what that one set.
void SetzeAufVorlage(DUEVSatz& feld, const DUEVSatz& q) {
  static_assert(sizeof(DUEVSatz) == 328, "DUEVSatz changed: set its new members from the catalogue's row here");
  feld.m_eDatenbaustein = q.m_eDatenbaustein;
  feld.m_nFormFeld = q.m_nFormFeld;
  feld.m_nFormFeldNein = q.m_nFormFeldNein;
  feld.m_nSeite = q.m_nSeite;
  feld.m_sKurzName = q.m_sKurzName;
  feld.m_sBeschreibung = q.m_sBeschreibung;
  feld.m_sText = q.m_sText;
  feld.m_nFeldId = q.m_nFeldId;
  feld.m_nBedingtFeldId = q.m_nBedingtFeldId;
  feld.m_nZusatz = q.m_nZusatz;
  feld.m_sText2 = q.m_sText2;
  feld.m_bInGruppe = q.m_bInGruppe;
  feld.m_bHatVergleiche = q.m_bHatVergleiche;
  feld.m_vWeitereFormFelder = q.m_vWeitereFormFelder;
  feld.m_lWert = 0;
  feld.m_sWert.Empty();
  feld.m_sNeinWert.Empty();
  feld.m_dtWert = PtDateTime::Null();
  feld.m_dWert = PtDate::Null();
  feld.m_eFormularTyp = q.m_eFormularTyp;
  feld.m_eTyp = q.m_eTyp;
  feld.m_eFeldArt = q.m_eFeldArt;
  feld.m_pGruppe->clear();
  feld.m_pVergleiche->clear();
}

}  // namespace

const EntgeltFormular::Vorlage& EntgeltFormular::GetVorlage(long nVersion, eZMVMeldeTyp eMeldeTyp,
                                                            DatUebTyp::eFORMULARE eFormularTyp) {
  // Catalogues live as long as the process: a handful of versions and
  // certificate kinds at most.
  static std::mutex sperre;
  // Never destroyed: a certificate that outlives the others at the end of
  // the process still gives its fields back.
  static auto& vorlagen = *new std::map<std::tuple<long, int, int>, std::unique_ptr<const Vorlage>>();
  std::lock_guard<std::mutex> lock(sperre);
  auto& pVorlage = vorlagen[{nVersion, static_cast<int>(eMeldeTyp), static_cast<int>(eFormularTyp)}];
  if (!pVorlage)
    pVorlage = std::make_unique<const Vorlage>(
        std::unique_ptr<EntgeltFormular>(new EntgeltFormular(nVersion, eMeldeTyp, eFormularTyp)));
  return *pVorlage;
}

void EntgeltFormular::UebernimmVorlage(const Vorlage& vorlage) {
  const EntgeltFormular& muster = *vorlage.m_pMuster;
  const DUEVSatzListe& quelle = *muster.m_pFelder;
  if (auto pFrei = vorlage.Nimm()) {
    m_pFelder = std::move(pFrei);
  } else {
    m_pFelder->clear();
    m_pFelder->reserve(quelle.size());
    for (const auto& pQuelle : quelle) {
      const DUEVSatz& q = *pQuelle;
      m_pFelder->push_back(std::make_unique<DUEVSatz>(q.m_eDatenbaustein, 0, 0, 0, 0, PtString(), PtString(), 0,
                                                      q.m_eFormularTyp, q.m_eTyp, q.m_eFeldArt, std::vector<int>()));
    }
  }
  m_pVorlage = &vorlage;
  DUEVSatzListe& felder = *m_pFelder;
  for (size_t i = 0; i < felder.size(); ++i) SetzeAufVorlage(*felder[i], *quelle[i]);
  for (size_t i = 0; i < felder.size(); ++i) {
    const Vorlage::Bezuege& b = vorlage.m_vBezuege[i];
    DUEVSatz& feld = *felder[i];
    feld.m_pGruppe->reserve(b.vGruppe.size());
    for (size_t n : b.vGruppe) feld.m_pGruppe->push_back(felder[n].get());
    for (const Vorlage::Vergleich& v : b.vVergleiche)
      feld.m_pVergleiche->push_back(std::make_unique<DUEVSatz::DEUVVergleich>(felder[v.nAnderes].get(), v.sWert,
                                                                              v.sOperator));
  }
  m_FeldIndex.clear();
  m_FeldIndex.reserve(vorlage.m_vIndex.size());
  for (const auto& [nId, n] : vorlage.m_vIndex) m_FeldIndex.emplace_back(nId, felder[n].get());
  m_VariableDatenbausteine = muster.m_VariableDatenbausteine;
  m_VariableFormularTypen = muster.m_VariableFormularTypen;
}

void EntgeltFormular::GibFelderZurueck() {
  if (m_pVorlage) m_pVorlage->GibZurueck(std::move(m_pFelder));
}
