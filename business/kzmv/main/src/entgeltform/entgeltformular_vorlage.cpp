// The field catalogue of a certificate, registered once per process for each
// procedure version, melde type and form type, and copied into every
// certificate of a stored form: registering converts and splits the texts of
// some 700 rows and links groups and comparisons, which would otherwise be
// done again for every certificate. Each certificate owns its copy, so
// nothing one certificate does to its fields reaches the next.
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

  std::unique_ptr<const EntgeltFormular> m_pMuster;  // registered row by row; never changed
  std::vector<Bezuege> m_vBezuege;                   // per field of the master
  std::vector<std::pair<int, size_t>> m_vIndex;      // the first field of each id
};

const EntgeltFormular::Vorlage& EntgeltFormular::GetVorlage(long nVersion, eZMVMeldeTyp eMeldeTyp,
                                                            DatUebTyp::eFORMULARE eFormularTyp) {
  // Catalogues live as long as the process: a handful of versions and
  // certificate kinds at most.
  static std::mutex sperre;
  static std::map<std::tuple<long, int, int>, std::unique_ptr<const Vorlage>> vorlagen;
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
  DUEVSatzListe& felder = *m_pFelder;
  felder.clear();
  felder.reserve(quelle.size());
  for (const auto& pQuelle : quelle) {
    const DUEVSatz& q = *pQuelle;
    // The short name is taken as it is; an empty id name leaves it empty.
    auto pFeld = std::make_unique<DUEVSatz>(q.m_eDatenbaustein, q.m_nFormFeld, q.m_nSeite, q.m_nFormFeldNein,
                                            q.m_nFeldId, PtString(), q.m_sBeschreibung, q.m_nZusatz,
                                            q.m_eFormularTyp, q.m_eTyp, q.m_eFeldArt, q.m_vWeitereFormFelder);
    pFeld->m_sKurzName = q.m_sKurzName;
    pFeld->m_sText = q.m_sText;
    pFeld->m_nBedingtFeldId = q.m_nBedingtFeldId;
    pFeld->m_sText2 = q.m_sText2;
    pFeld->m_bInGruppe = q.m_bInGruppe;
    pFeld->m_bHatVergleiche = q.m_bHatVergleiche;
    felder.push_back(std::move(pFeld));
  }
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
