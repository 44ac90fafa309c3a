// Registration of catalogue rows, field groups, comparisons and the sets of
// variable and present data blocks.
#include <string_view>
#include <utility>

#include "bbase/zmvsplitstring.h"
#include "entgeltform/entgeltformular.h"
#include "entgeltform/entgeltkatalog.h"

namespace {

// A row value of 0 is a wildcard that fits each certificate. The reverse does not hold: a
// certificate value of 0 fits only rows that also hold 0.
bool PasstZu(int nZeile, int nZertifikat) { return nZeile == 0 || nZeile == nZertifikat; }

}  // namespace

// Preselects catalogue rows by walking the ";" list on string views, without building a field.
// True means the row has to take the full way; false is given only when the kind of notice differs
// or no name in the list can match. A null or empty list gives false.
bool EntgeltFormular::BetrifftZeile(const EntgeltKatalogZeile& z) const {
  if (!PasstZu(z.nMeldeTyp, m_eMeldeTyp)) return false;
  std::string_view typen(z.sFormTypen ? z.sFormTypen : "");
  while (!typen.empty()) {
    const size_t ende = typen.find(';');
    // Without a further ";" ende is npos, and substr then takes the whole rest as the last name.
    const std::string_view name = typen.substr(0, ende);
    DatUebTyp::eFORMULARE eTyp = DatUebTyp::None;
    // A name that is no type goes the full way, which reports it.
    if (!DatUebTyp::FindeDatUebTyp(name, eTyp) || PasstZu(eTyp, m_eFormularTyp)) return true;
    // Must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would never end.
    if (ende == std::string_view::npos) break;
    typen.remove_prefix(ende + 1);
    if (typen.empty()) return true;  // an empty last name is reported there too
  }
  return false;
}

void EntgeltFormular::ZerlegeFormFelder(const PtString& sFormFelder, int& nFormFeld, int& nFormFeldNein) {
  // "n;m": form item n holds the value, m the "no" box; a missing part or
  // one without leading digits ("", "0", "????") means no form item.
  nFormFeld = 0;
  nFormFeldNein = 0;
  ZMVSplitString felder(sFormFelder, ";");
  PtString sTeil;
  if (felder.GetNextToken(sTeil) == 0) {
    nFormFeld = static_cast<int>(sTeil.ToLong());
    sTeil.Empty();
    if (felder.GetNextToken(sTeil) == 0) nFormFeldNein = static_cast<int>(sTeil.ToLong());
  }
}

// Works only on the list and certificate kinds passed in and does not touch the id index; a caller
// that looks fields up by id has to index the new one itself. The field keeps the form type of the
// row, not that of the certificate.
void EntgeltFormular::RegistriereFeld(DUEVSatzListe& felder, eZMVMeldeTyp eZertMeldeTyp,
                                      DatUebTyp::eFORMULARE eZertFormTyp, eZMVMeldeTyp eMeldeTyp,
                                      eDATENBAUSTEIN eDatenbaustein, DatUebTyp::eFORMULARE eFormTyp, int nFormFeld,
                                      int nSeite, int nFormFeldNein, int nFeldId, const PtString& sIdName,
                                      const PtString& sBeschreibung, int nZusatz, eTYP eTyp, eFELDART eFeldArt,
                                      std::vector<int> vWeitereFormFelder) {
  if (!PasstZu(eMeldeTyp, eZertMeldeTyp) || !PasstZu(eFormTyp, eZertFormTyp)) return;
  felder.push_back(std::make_unique<DUEVSatz>(eDatenbaustein, nFormFeld, nSeite, nFormFeldNein, nFeldId, sIdName,
                                              sBeschreibung, nZusatz, eFormTyp, eTyp, eFeldArt,
                                              std::move(vWeitereFormFelder)));
}

// Tries one registration for each name in sFormTypen and leaves the choice to the overload below.
// With "EntgUV;EntgBA" a certificate of type EntgBA gets one field, from the second pass. A name
// listed twice would register the field twice.
void EntgeltFormular::AddFeldZuordnung(eZMVMeldeTyp eMeldeTyp, eDATENBAUSTEIN eDatenbaustein,
                                       const PtString& sFormTypen, const PtString& sFormFelder, int nSeite,
                                       int nFeldId, const PtString& sIdName, const PtString& sBeschreibung,
                                       int nZusatz, eTYP eTyp, eFELDART eFeldArt, std::vector<int> vWeitereFormFelder) {
  int nFormFeld = 0, nFormFeldNein = 0;
  ZerlegeFormFelder(sFormFelder, nFormFeld, nFormFeldNein);

  ZMVSplitString typen(sFormTypen, ";");
  PtString sName;
  while (typen.GetNextToken(sName) == 0) {
    DatUebTyp::eFORMULARE eFormTyp = DatUebTyp::GetDatUebTyp(sName);
    // The extra form items are copied on each pass. The overload moves its parameter on, so a
    // std::move here would leave an empty list for the next name.
    AddFeldZuordnung(eMeldeTyp, eDatenbaustein, eFormTyp, nFormFeld, nSeite, nFormFeldNein, nFeldId, sIdName,
                     sBeschreibung, nZusatz, eTyp, eFeldArt, vWeitereFormFelder);
  }
}

void EntgeltFormular::AddFeldZuordnung(eZMVMeldeTyp eMeldeTyp, eDATENBAUSTEIN eDatenbaustein,
                                       DatUebTyp::eFORMULARE eFormTyp, int nFormFeld, int nSeite, int nFormFeldNein,
                                       int nFeldId, const PtString& sIdName, const PtString& sBeschreibung,
                                       int nZusatz, eTYP eTyp, eFELDART eFeldArt, std::vector<int> vWeitereFormFelder) {
  // RegistriereFeld may reject the row without telling. Only a grown list shows that back() is the
  // new field; otherwise the previous field would be indexed under this id.
  const size_t vorher = m_pFelder->size();
  RegistriereFeld(*m_pFelder, m_eMeldeTyp, m_eFormularTyp, eMeldeTyp, eDatenbaustein, eFormTyp, nFormFeld, nSeite,
                  nFormFeldNein, nFeldId, sIdName, sBeschreibung, nZusatz, eTyp, eFeldArt,
                  std::move(vWeitereFormFelder));
  if (m_pFelder->size() > vorher) IndexiereFeld(nFeldId, m_pFelder->back().get());
}

// The head and its members must be registered before this call, since both are looked up in the
// existing fields. An unknown head is ignored. The head is marked as in a group even if no member
// is found, and that mark makes ValidateAbhaengigeFelder look at optional heads too.
void EntgeltFormular::AddFeldGruppe(int nKopfId, int nId1, int nId2, int nId3, int nId4, int nId5, int nId6,
                                    int nId7) {
  DUEVSatz* pKopf = GetDUEVSatzById(nKopfId);
  if (!pKopf) return;
  pKopf->m_bInGruppe = true;
  // The members stand in the order of the field list, also when several
  // registrations name the same head, so the group check always names the
  // first empty member in list order. A place given as 0 adds nothing, an
  // id named twice is added twice.
  const int vIds[] = {nId1, nId2, nId3, nId4, nId5, nId6, nId7};
  // The old members are set aside and the group is rebuilt in one pass over the field list. If the
  // fields stand as 10, 20, 30 and 30 was added earlier, adding 20 now gives 20, 30.
  DUEVSatz::GruppenListe vAlt;
  vAlt.swap(*pKopf->m_pGruppe);
  for (const auto& pFeld : *m_pFelder) {
    for (DUEVSatz* pMitglied : vAlt)
      if (pMitglied == pFeld.get()) pKopf->m_pGruppe->push_back(pMitglied);
    for (int nId : vIds)
      if (nId != 0 && pFeld->m_nFeldId == nId) pKopf->m_pGruppe->push_back(pFeld.get());
  }
}

// Both fields must already be registered, or the comparison is dropped silently. It hangs on the
// first field only and refers to the other by a plain pointer.
void EntgeltFormular::AddFeldVergleich(int nFeldId, PtString sOperator, int nVergleichsId, PtString sWert) {
  DUEVSatz* pFeld = GetDUEVSatzById(nFeldId);
  DUEVSatz* pAnderes = GetDUEVSatzById(nVergleichsId);
  if (!pFeld || !pAnderes) return;
  pFeld->m_bHatVergleiche = true;
  // The constructor takes the value before the operator, the reverse of the order here. Both are
  // PtString, so swapping them would still compile.
  pFeld->m_pVergleiche->push_back(std::make_unique<DUEVSatz::DEUVVergleich>(pAnderes, sWert, sOperator));
}

void EntgeltFormular::AddFeldVergleich(int nFeldId, PtString sOperator, int nVergleichsId) {
  AddFeldVergleich(nFeldId, std::move(sOperator), nVergleichsId, PtString());
}

// The condition is stored on the dependent field as an id and is not checked for existence. A
// second call for the same field replaces the first condition.
void EntgeltFormular::AddBedingtesFeld(int nBedingungsId, int nFeldId) {
  if (DUEVSatz* pFeld = GetDUEVSatzById(nFeldId)) pFeld->m_nBedingtFeldId = nBedingungsId;
}

// Block and form types go into two separate maps, so the pairing of one call is not kept. An empty
// type list marks nothing, not even the block.
void EntgeltFormular::AddVariablerDatenbaustein(eDATENBAUSTEIN eDatenbaustein, PtString sFormTypen) {
  ZMVSplitString typen(sFormTypen, ";");
  PtString sName;
  while (typen.GetNextToken(sName) == 0) {
    m_VariableDatenbausteine[eDatenbaustein] = 1;
    m_VariableFormularTypen[DatUebTyp::GetDatUebTyp(sName)] = 1;
  }
}

void EntgeltFormular::CanDatenbaustein(eDATENBAUSTEIN eDatenbaustein) { m_VariableDatenbausteine[eDatenbaustein] = 1; }

// Uses count instead of the index operator, which would insert missing keys and is not available
// on a const object.
bool EntgeltFormular::IsVariablerDatenbaustein(eDATENBAUSTEIN eDatenbaustein, DatUebTyp datUebTyp) const {
  return m_VariableFormularTypen.count(datUebTyp.GetTyp()) != 0 && m_VariableDatenbausteine.count(eDatenbaustein) != 0;
}

// Repeated blocks and types do no harm, as each entry is just set to 1 again.
void EntgeltFormular::LoadVariableDatenbausteine() {
  AddVariablerDatenbaustein(DBZA, "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA");
  AddVariablerDatenbaustein(
      DBAW, "EntgeltMuttgeld;EntgKVVersorgKrGeld;EntgKVGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA");
  AddVariablerDatenbaustein(DBUN, "EntgUVVerletzGeld;EntgUVKindPflegVerletztGeld;EntgUV");
  AddVariablerDatenbaustein(DBTK, "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld");
  AddVariablerDatenbaustein(DBAE, "EntgeltMuttgeld");
  AddVariablerDatenbaustein(DBZA, "EntgeltMuttgeld");
}

// Presence is the existence of the key; the stored value plays no part. Not to be confused with
// HasDatenBaustein, the three-argument check that ValidateAll uses.
bool EntgeltFormular::HasDatenbaustein(eDATENBAUSTEIN eDatenbaustein) const {
  return m_Datenbausteine.count(eDatenbaustein) != 0;
}
