// The DatML-RAW document of a stored survey order: the rows are walked in
// their order and their tag paths become elements; the values are the
// order's attributes.
#include <cstdio>

#include "objdb/clock.h"
#include "objdb/ptdate.h"
#include "trq/rqxml.h"
#include "trq/tauftrag.h"
#include "trq/tdatabaseproperty.h"
#include "vakit/strmfmt.h"
#include "zmvestat/estatxml_4607.h"

namespace {

// Row types the writer treats apart (see the row catalogue).
namespace dokzeile {
// Values of m_nTyp. In a full or part-time value group 1 is the head row, 3 the head count and 6
// the last row; in a group of the marginally employed these are 18, 20 and 21. BuildGruppe relies
// on the three arriving in that order.
enum {
  eGeschlecht = 1,
  eZahlArbeitnehmer = 3,
  eArbeitsstunden = 6,
  eHeader = 7,
  eOptionen = 8,
  eBerichtspflichtiger = 15,
  eHmm = 16,
  eGeschlechtGering = 18,
  eZahlArbeitnehmerGering = 20,
  eVerdiensteGesamtGering = 21,
};
}  // namespace dokzeile

// A substring match, so a tag with more text before or after the given path matches too.
bool EnthaeltDokument(const PtString& s, const char* was) { return s.Find(PtString(was)) >= 0; }

}  // namespace

// The results of the row writers are ignored: a row that cannot be placed is left out and the walk
// goes on, so 0 only says that there was a tree.
int EStatXML_4607::GenerateXMLStream(RQXMLTree* pTree) {
  if (!pTree) return -1;
  pTree->SetProlog("1.0", "ISO-8859-1", 1);
  RQXMLItem* pRoot = pTree->GetRoot();
  // A new tree has no root item yet: the header row names it.
  if (!pRoot) pRoot = pTree->CreateRoot(PtString());
  // True while the previous row went through GenerateAll. Only then does a row of a special type
  // first call GenerateIndividual, which may open one more element of its path.
  bool bNachGenerisch = false;
  for (const auto& z : m_Zeilen) {
    XMLZeile* pZeile = z.get();
    switch (pZeile->m_nTyp) {
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
        if (m_pAuftrag) BuildMMGR(pZeile, pRoot);
        break;
      case dokzeile::eHeader:
        if (bNachGenerisch) GenerateIndividual(pZeile, pRoot);
        BuildTreeHeader(pZeile, pRoot);
        break;
      case dokzeile::eOptionen:
        if (bNachGenerisch) GenerateIndividual(pZeile, pRoot);
        BuildOptionen(pZeile, pRoot);
        break;
      case dokzeile::eBerichtspflichtiger:
        if (bNachGenerisch) GenerateIndividual(pZeile, pRoot);
        BuildBerichtspflichtiger(pZeile, pRoot);
        break;
      case dokzeile::eHmm:
        if (bNachGenerisch) GenerateIndividual(pZeile, pRoot);
        BuildHmm(pZeile, pRoot);
        break;
      case dokzeile::eGeschlechtGering:
      case dokzeile::eZahlArbeitnehmerGering:
      case dokzeile::eVerdiensteGesamtGering:
        if (m_pAuftrag) BuildMMGRGering(pZeile, pRoot);
        break;
      default:
        GenerateAll(pZeile, pRoot);
        bNachGenerisch = true;
        // Skips the reset below the switch, so the flag survives until the next row.
        continue;
    }
    bNachGenerisch = false;
  }
  return 0;
}

// m_Ebenen holds the element last opened at each depth. A row keeps the levels whose names match
// and creates the rest: after protokoll_dokumentinstanz_datum, the row
// protokoll_dokumentinstanz_uhrzeit reuses levels 0 and 1 and adds only a new leaf at level 2.
int EStatXML_4607::GenerateAll(XMLZeile* pZeile, RQXMLItem* pParent) {
  if (!pZeile) return -1;
  if (!pParent) return -2;
  if (!m_pAuftrag) return -3;
  const PtString sWert = GetAuftragWert(pZeile->m_nId);
  SetBeschaeftigte(pZeile, pParent);
  const int nEbenen = GetCountEbenen(pZeile);
  for (int i = 0; i < nEbenen; ++i) {
    PtString sName;
    int bParameter = 0;
    GetTagNameFromFieldName(sName, bParameter, pZeile, i);
    RQXMLItem* pVorhanden = m_Ebenen.count(i) ? m_Ebenen[i] : nullptr;
    if (!pVorhanden || pVorhanden->GetName() != sName) {
      auto pNeu = std::make_unique<RQXMLItem>(sName);
      // Only leaves carry text: an inner element gets its children from
      // this row.
      if (i == nEbenen - 1 && SetProtokoll(pZeile, pNeu.get()) != 0) pNeu->SetText(sWert);
      RQXMLItem* pOben = i == 0 ? pParent : (m_Ebenen.count(i - 1) ? m_Ebenen[i - 1] : nullptr);
      if (!pOben) return 0;
      RQXMLItem* pElement = pOben->AddItem(std::move(pNeu));
      m_Ebenen[i] = pElement;
      // Dropping one level is enough: the next level is then missing, gets created even under an
      // equal name, and drops the one below it in turn. Without this, children would be attached
      // to the previous branch.
      m_Ebenen.erase(i + 1);
    } else if (bParameter && !pZeile->m_sAttributName.IsEmpty() && !pZeile->m_sAttributWert.IsEmpty() &&
               i == nEbenen - 1) {
      // The leaf already exists, so the row adds only its attribute; the text set by the earlier
      // row stays.
      pVorhanden->SetParam(pZeile->m_sAttributName, pZeile->m_sAttributWert);
    }
  }
  return 0;
}

// Adds at most one element, at the first level where the row's path leaves the open one, and gives
// it no text. A path that already differs at level 0 adds nothing, because there is no parent
// level to attach to.
int EStatXML_4607::GenerateIndividual(XMLZeile* pZeile, RQXMLItem*) {
  if (!pZeile) return 0;
  const int nEbenen = GetCountEbenen(pZeile);
  for (int i = 0; i < nEbenen; ++i) {
    PtString sName;
    int bParameter = 0;
    GetTagNameFromFieldName(sName, bParameter, pZeile, i);
    RQXMLItem* pVorhanden = m_Ebenen.count(i) ? m_Ebenen[i] : nullptr;
    if (pVorhanden && pVorhanden->GetName() == sName) continue;
    RQXMLItem* pOben = m_Ebenen.count(i - 1) ? m_Ebenen[i - 1] : nullptr;
    if (!pOben) return 0;
    m_Ebenen[i] = pOben->AddItem(sName);
    m_Ebenen.erase(i + 1);
    return 0;
  }
  return 0;
}

int EStatXML_4607::BuildTreeHeader(XMLZeile* pZeile, RQXMLItem* pRoot) {
  if (!pZeile) return -1;
  if (!pRoot) return -2;
  if (pZeile->m_sTag == "header2") {
    pRoot->SetName("DatML-RAW-D");
    // CheckXML pairs the schema file with the namespace of the version it is given, so a document
    // written here matches only a check for version 2.0.
    pRoot->SetParam("xmlns", Namensraum("2", "0"));
    pRoot->SetParam("version", "2.0");
  }
  return 0;
}

int EStatXML_4607::BuildOptionen(XMLZeile* pZeile, RQXMLItem* pRoot) {
  if (!pZeile) return -1;
  if (!pRoot) return -2;
  if (!m_pAuftrag) return -3;
  if (!m_pEinstellungen) return -4;
  if (m_pEinstellungen->GetLong("EStatTestMerker") > 0) {
    // Attached to the root directly and not entered in m_Ebenen, so the open path of the generic
    // rows is unchanged.
    RQXMLItem* pOptionen = pRoot->AddItem("optionen");
    RQXMLItem* pTest = pOptionen->AddItem("test");
    pTest->SetParam("kennung", "100");
  }
  return 0;
}

// Depends on row order: the surname row must come before telephone, e-mail and fax, which are
// dropped while no surname with a value has been seen. Other rows of this type are written
// regardless.
int EStatXML_4607::BuildBerichtspflichtiger(XMLZeile* pZeile, RQXMLItem* pRoot) {
  if (!pZeile) return 0;
  const PtString& t = pZeile->m_sTag;
  if (EnthaeltDokument(t, "nachricht_segment_berichtspflichtiger_kontakt_identitaet_person_nachname") &&
      !GetAuftragWert(pZeile->m_nId).IsEmpty())
    m_bKontaktVorhanden = true;
  // Telephone, e-mail and fax belong to a contact person.
  const bool bKontaktTeil = EnthaeltDokument(t, "nachricht_segment_berichtspflichtiger_kontakt_telefon") ||
                            EnthaeltDokument(t, "nachricht_segment_berichtspflichtiger_kontakt_email") ||
                            EnthaeltDokument(t, "nachricht_segment_berichtspflichtiger_kontakt_fax");
  if (!bKontaktTeil || m_bKontaktVorhanden) GenerateAll(pZeile, pRoot);
  return 0;
}

int EStatXML_4607::BuildHmm(XMLZeile* pZeile, RQXMLItem* pRoot) {
  if (!pZeile) return -1;
  if (!pRoot) return -2;
  if (!m_pAuftrag) return -3;
  SetBeschaeftigte(pZeile, pRoot);
  PtString sName;
  int bParameter = 0;
  // Level 3 of the path is the characteristic's name. It becomes the "name" attribute, since the
  // element itself is called "hmm" for each of them.
  if (GetTagNameFromFieldName(sName, bParameter, pZeile, 3) != 0) return 0;
  auto pHmm = std::make_unique<RQXMLItem>(PtString("hmm"));
  pHmm->SetParam("name", sName);
  pHmm->AddItem("wert", GetAuftragWert(pZeile->m_nId));
  // Level 1 is the open segment. Without one the characteristic is discarded, and the unique_ptr
  // frees it.
  if (RQXMLItem* pSegment = m_Ebenen.count(1) ? m_Ebenen[1] : nullptr) pSegment->AddItem(std::move(pHmm));
  return 0;
}

// Nothing is written until the last row, because the count that decides about the group comes
// after its head. With a count of 12 the last row triggers AddMMGRWert; with 0 the whole group is
// omitted, and the check in PruefeMerkmaleUndGruppen accepts only counts above 0.
int EStatXML_4607::BuildGruppe(XMLZeile* pZeile, bool bKopf, bool bZahl, bool bLetzte) {
  if (bKopf) m_pGruppenKopf = pZeile;
  if (bZahl) m_bGruppeHatBeschaeftigte = GetAuftragWert(pZeile->m_nId).ToLong() > 0;
  if (bLetzte && m_bGruppeHatBeschaeftigte) AddMMGRWert(pZeile);
  return 0;
}

int EStatXML_4607::BuildMMGR(XMLZeile* pZeile, RQXMLItem* pItem) {
  if (!pZeile) return -1;
  if (!pItem) return -2;
  if (!m_pAuftrag) return -3;
  return BuildGruppe(pZeile, pZeile->m_nTyp == dokzeile::eGeschlecht, pZeile->m_nTyp == dokzeile::eZahlArbeitnehmer,
                     pZeile->m_nTyp == dokzeile::eArbeitsstunden);
}

int EStatXML_4607::BuildMMGRGering(XMLZeile* pZeile, RQXMLItem* pItem) {
  if (!pZeile) return -1;
  if (!pItem) return -2;
  if (!m_pAuftrag) return -3;
  return BuildGruppe(pZeile, pZeile->m_nTyp == dokzeile::eGeschlechtGering, pZeile->m_nTyp == dokzeile::eZahlArbeitnehmerGering,
                     pZeile->m_nTyp == dokzeile::eVerdiensteGesamtGering);
}

// Walks all rows again from the start, skips to the one with the head's tag and collects up to the
// one with pLetzte's tag, both included. Rows are found by tag, so the first match counts.
int EStatXML_4607::AddMMGRWert(XMLZeile* pLetzte) {
  if (!pLetzte) return -1;
  if (!m_pGruppenKopf) return 0;
  std::unique_ptr<RQXMLItem> pGruppe;
  for (const auto& z : m_Zeilen) {
    XMLZeile* pZeile = z.get();
    if (!pGruppe) {
      if (pZeile->m_sTag != m_pGruppenKopf->m_sTag) continue;
      PtString sElement, sWort;
      int bParameter = 0;
      // In a value row's path, levels 4 and 5 name the group and value elements, while levels 6
      // and 7 give their "name" attributes; BuildMMWert reads 5 and 7.
      GetTagNameFromFieldName(sElement, bParameter, pZeile, 4);
      GetTagNameFromFieldName(sWort, bParameter, pZeile, 6);
      pGruppe = std::make_unique<RQXMLItem>(sElement);
      pGruppe->SetParam("name", sWort);
    }
    BuildMMWert(pZeile, pGruppe.get());
    if (pZeile->m_sTag == pLetzte->m_sTag) {
      // The group joins the open level 3 element only once it is complete. If the last row's tag
      // is never met, it is freed unwritten.
      if (RQXMLItem* pSatz = m_Ebenen.count(3) ? m_Ebenen[3] : nullptr) pSatz->AddItem(std::move(pGruppe));
      return 0;
    }
  }
  return 0;
}

int EStatXML_4607::BuildMMWert(XMLZeile* pZeile, RQXMLItem* pGruppe) {
  if (!pZeile) return -1;
  if (!pGruppe) return -2;
  if (!m_pAuftrag) return -3;
  PtString sElement, sWort;
  int bParameter = 0;
  GetTagNameFromFieldName(sElement, bParameter, pZeile, 5);
  GetTagNameFromFieldName(sWort, bParameter, pZeile, 7);
  RQXMLItem* pMM = pGruppe->AddItem(sElement);
  pMM->SetParam("name", sWort);
  pMM->AddItem("wert", GetAuftragWert(pZeile->m_nId));
  return 0;
}

int EStatXML_4607::SetBeschaeftigte(XMLZeile* pZeile, RQXMLItem* pItem) {
  if (!pZeile) return -1;
  if (!pItem) return -2;
  // Only value rows have a "_G_" in their path, and the value groups are
  // written by AddMMGRWert: the rows that come here keep their tag.
  return -3;
}

// Returns 0 only when it has set the text itself. GenerateAll takes any other result as the sign
// to use the order's stored value.
int EStatXML_4607::SetProtokoll(XMLZeile* pZeile, RQXMLItem* pItem) {
  if (!pZeile) return -1;
  if (!pItem) return -2;
  if (pZeile->m_sTag == "protokoll_dokumentinstanz_datum") {
    PtString sDatum = StrmFmt::FormatDate(PtDate(), 2);
    sDatum.Remove('.');
    pItem->SetText(sDatum);
    return 0;
  }
  if (pZeile->m_sTag == "protokoll_dokumentinstanz_uhrzeit") {
    objdb::ClockReading jetzt = objdb::Clock::Now();
    char buf[16];
    // Zero padding keeps the time at six digits: 9:05:07 becomes 090507.
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", jetzt.hour, jetzt.minute, jetzt.second);
    pItem->SetText(buf);
    return 0;
  }
  return -3;
}

int EStatXML_4607::SetIndividualValue(XMLZeile* pZeile, RQXMLItem* pItem) {
  if (!pZeile) return -1;
  if (!pItem) return -2;
  return SetProtokoll(pZeile, pItem);
}
