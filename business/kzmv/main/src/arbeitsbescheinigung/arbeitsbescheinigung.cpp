// The employment certificate: its two constructors, the registration of its
// rows, its block set and its generation into orders.
#include "arbeitsbescheinigung/arbeitsbescheinigung.h"

#include <utility>

#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvsplitstring.h"
#include "bbase/zmvtauftragreader.h"
#include "formzmv/tzmvformular.h"
#include "meldungbase/meldungbase.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/fvassert.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "trq/tvariant.h"
#include "vakit/ergebnis.h"

// Builds the certificate from a stored form, and the order of the steps matters. SetzeErgebnis
// derives m_eMeldeTyp, which every row registration at the end is matched with, so it must run
// before the catalogue loop. HoleProjekt supplies m_pData, without which both payroll reads are
// skipped and their members keep the defaults: client number 0, empty sender number,
// m_bUrlaubEntgelt false.
BEAArbeitsbescheinigungFormular::BEAArbeitsbescheinigungFormular(TMandant* pMandant, TZMVFormular* pFormular,
                                                                 EntgeltFormularDaten* pFormularDaten,
                                                                 DatUebTyp::eFORMULARE eFormularTyp)
    : m_pMandant(pMandant),
      m_pFormular(pFormular),
      m_pFormularDaten(pFormularDaten),
      m_pFelder(std::make_unique<DUEVSatzListe>()),
      m_eFormularTyp(eFormularTyp),
      m_pAuftragReader(nullptr) {
  if (m_pFormular) {
    PtString sName;
    m_pFormular->GetFormularName(sName);
    SetzeErgebnis(sName, m_pFormular->GetFormularKey(), static_cast<int>(m_pFormular->GetFormularID()));
  }

  HoleProjekt();
  // The client's employee chain is left alone: an income certificate of the
  // same client may be reading its payroll values with it right now.
  if (m_pData) {
    // m_pData is set only by HoleProjekt, which gives up early without a client, so m_pMandant
    // can't be null here.
    m_nMandantNr = static_cast<int>(m_pMandant->GetMandantNr());
    TVariant wert;
    // A client-level value: the key is the client number and both dates are null, as no period
    // applies. The certificate's own period isn't read until further down.
    m_pData->GetWert(ZMVData::eMANDANT, static_cast<unsigned long>(m_nMandantNr), "DEUEVDfuAbgBetrNr", PtDate::Null(),
                     PtDate::Null(), wert, 1);
    m_sAbsenderBetrNr = wert.AsString();
  }

  if (m_pFormular) {
    // The period must be fetched first, because the employee value below is read for exactly
    // m_dtVon to m_dtBis. The same two dates later go into the form header in GenerateAll.
    m_pFormular->GetPeriode(m_dtVon, m_dtBis);
    unsigned long nANKey = 0;
    // Slot 0 is the certificate's employee.
    m_pFormular->GetANKey(nANKey, 0);
    if (m_pData) {
      TVariant wert;
      m_pData->GetWert(2, nANKey, "ElenaUrlaubEntgelt", m_dtVon, m_dtBis, wert, 1);
      m_bUrlaubEntgelt = wert.AsLong() != 0;
    }
  }

  LoadVariableDatenbausteine();

  // Segments and their rows are taken in catalogue order, which becomes the order of m_pFelder and
  // so the order in which GenerateAll writes. Where a field id occurs more than once, the row
  // registered first is the one its index finds.
  for (const BEAKatalogSegment& segment : GetBEAKatalog())
    for (const EntgeltKatalogZeile& zeile : segment.zeilen) AddKatalogZeile(zeile);
}

// Builds the certificate from a stored order. The period stays null, and client number, sender
// number and m_bUrlaubEntgelt keep their defaults, since no payroll value is read here. With
// m_pFormular null, SetFormRelation answers -1 until SetTZMVFormular supplies a form.
BEAArbeitsbescheinigungFormular::BEAArbeitsbescheinigungFormular(TMandant* pMandant,
                                                                 ZMVTAuftragReader* pAuftragReader,
                                                                 EntgeltFormularDaten* pFormularDaten,
                                                                 DatUebTyp::eFORMULARE eFormularTyp)
    : m_pMandant(pMandant),
      m_pFormular(nullptr),
      m_pFormularDaten(pFormularDaten),
      m_pFelder(std::make_unique<DUEVSatzListe>()),
      m_eFormularTyp(eFormularTyp),
      m_pAuftragReader(pAuftragReader) {
  if (m_pAuftragReader) {
    PtString sName;
    m_pAuftragReader->GetFormularName(sName);
    SetzeErgebnis(sName, m_pAuftragReader->GetFormularKey(), m_pAuftragReader->GetFormularID());
  }
  // Registration needs the melde type from SetzeErgebnis but nothing from the project, so it may
  // precede HoleProjekt.
  for (const EntgeltKatalogZeile& zeile : GetBEAAuftragsKopf()) AddKatalogZeile(zeile);
  HoleProjekt();
}

// Defined here rather than in the header, which only forward-declares the project and payroll
// types that the TRef members hold.
BEAArbeitsbescheinigungFormular::~BEAArbeitsbescheinigungFormular() = default;

// The name joins form name and key with a bar: "X" with key 12 gives "X|12". Without a result
// record the melde type isn't derived either, and m_eMeldeTyp stays eZMVMeldeTypAllgemein.
void BEAArbeitsbescheinigungFormular::SetzeErgebnis(const PtString& sName, unsigned long nKey, int nFormularId) {
  if (!m_pFormularDaten) return;
  m_pFormularDaten->m_Name = sName + "|" + PtString(nKey);
  m_pFormularDaten->m_eMeldeTyp = EntgeltFormular::GetMeldeTyp(nFormularId);
  m_eMeldeTyp = m_pFormularDaten->m_eMeldeTyp;
}

// Failure is silent: m_pData simply stays null, and users of it must test for that.
void BEAArbeitsbescheinigungFormular::HoleProjekt() {
  if (!m_pMandant) return;
  TRef<TProject> projekt;
  if (m_pMandant->GetProject(zmv::kProjekt, 0, projekt.Out()) != 0 || !projekt) return;
  m_pProject = std::move(projekt);
  // A project of another class is still kept in m_pProject, but gives no payroll access.
  if (auto* pZMVProjekt = dynamic_cast<TZMVProject*>(m_pProject.Get())) {
    TRef<ZMVData> data;
    if (pZMVProjekt->GetZMVData(data.Out()) == 0 && data) m_pData = std::move(data);
  }
}

// The catalogue holds its enumerations as plain integers; they are cast back here unchecked, so a
// row must carry valid enumerator values.
void BEAArbeitsbescheinigungFormular::AddKatalogZeile(const EntgeltKatalogZeile& z) {
  AddFeldZuordnung(static_cast<eZMVMeldeTyp>(z.nMeldeTyp), static_cast<EntgeltFormular::eDATENBAUSTEIN>(z.nDatenbaustein),
                   z.sFormTypen, z.sFormFelder, z.nSeite, z.nFeldId, z.sIdName, z.sBeschreibung, z.nZahl,
                   static_cast<EntgeltFormular::eTYP>(z.nTyp), static_cast<EntgeltFormular::eFELDART>(z.nFeldArt),
                   z.vWeitere);
}

void BEAArbeitsbescheinigungFormular::AddFeldZuordnung(eZMVMeldeTyp eMeldeTyp,
                                                       EntgeltFormular::eDATENBAUSTEIN eDatenbaustein,
                                                       const char* sFormTypen, const char* sFormFelder, int nSeite,
                                                       int nFeldId, const char* sIdName, const char* sBeschreibung,
                                                       int nZusatz, EntgeltFormular::eTYP eTyp,
                                                       EntgeltFormular::eFELDART eFeldArt,
                                                       std::vector<int> vWeitereFormFelder) {
  int nFormFeld = 0, nFormFeldNein = 0;
  EntgeltFormular::ZerlegeFormFelder(PtString(sFormFelder), nFormFeld, nFormFeldNein);

  ZMVSplitString typen(PtString(sFormTypen), ";");
  PtString sName;
  // One catalogue row may name several form types: "A;B" leads to two registrations that differ
  // only in the form type.
  while (typen.GetNextToken(sName) == 0) {
    DatUebTyp::eFORMULARE eFormTyp = DatUebTyp::GetDatUebTyp(sName);
    // A name that is no form type would otherwise count as "None" and put
    // the row into every certificate.
    if (eFormTyp == DatUebTyp::None && sName != "None") {
      FV_Assert(__FILE__, __LINE__, "GetDatUebTyp",
                (PtString("Zeile ") + PtString(nFeldId) + " nicht registriert, unbekannter FormularTyp: " + sName)
                    .Utf8()
                    .c_str());
      // Only this name is dropped; the remaining names of the same row are still tried.
      continue;
    }
    // The vector is copied, not moved, because the next name in the list needs it again.
    AddFeldZuordnung(eMeldeTyp, eDatenbaustein, eFormTyp, nFormFeld, nSeite, nFormFeldNein, nFeldId, sIdName,
                     sBeschreibung, nZusatz, eTyp, eFeldArt, vWeitereFormFelder);
  }
}

void BEAArbeitsbescheinigungFormular::AddFeldZuordnung(eZMVMeldeTyp eMeldeTyp,
                                                       EntgeltFormular::eDATENBAUSTEIN eDatenbaustein,
                                                       DatUebTyp::eFORMULARE eFormTyp, int nFormFeld, int nSeite,
                                                       int nFormFeldNein, int nFeldId, const char* sIdName,
                                                       const char* sBeschreibung, int nZusatz,
                                                       EntgeltFormular::eTYP eTyp, EntgeltFormular::eFELDART eFeldArt,
                                                       std::vector<int> vWeitereFormFelder) {
  // Passes the certificate's own melde and form type along with those of the row, so that
  // RegistriereFeld can compare them. The vector can be moved here, as this is its last use.
  EntgeltFormular::RegistriereFeld(*m_pFelder, m_eMeldeTyp, m_eFormularTyp, eMeldeTyp, eDatenbaustein, eFormTyp,
                                   nFormFeld, nSeite, nFormFeldNein, nFeldId, PtString(sIdName),
                                   PtString(sBeschreibung), nZusatz, eTyp, eFeldArt, std::move(vWeitereFormFelder));
}

// Called row by row, it only ever adds blocks. For the blocks with deciding fields one filled
// field is enough: if 7180 is empty but 7190 holds a value, DBAB is present, while any other DBAB
// row changes nothing.
void BEAArbeitsbescheinigungFormular::AddDatenbaustein(DUEVSatz* pFeld) {
  if (!pFeld) return;
  bool bEntscheidet = true;
  switch (pFeld->m_eDatenbaustein) {
    case EntgeltFormular::DBAB:
      bEntscheidet = pFeld->m_nFeldId == 7180 || pFeld->m_nFeldId == 7190 || pFeld->m_nFeldId == 7200;
      break;
    case EntgeltFormular::DBFZ_BEA:  // the first absence period alone decides
      bEntscheidet = pFeld->m_nFeldId == 75800 || pFeld->m_nFeldId == 75900 || pFeld->m_nFeldId == 76000;
      break;
    case EntgeltFormular::DBHA:
      bEntscheidet = pFeld->m_nFeldId == 7620;
      break;
    case EntgeltFormular::DBHN:
      bEntscheidet = pFeld->m_nFeldId == 84113 || pFeld->m_nFeldId == 84114;
      break;
    default:
      // Blocks without deciding fields count as present as soon as one of their rows arrives, even
      // an empty one.
      m_Datenbausteine[pFeld->m_eDatenbaustein] = 1;
      return;
  }
  if (bEntscheidet && pFeld->HasValue()) m_Datenbausteine[pFeld->m_eDatenbaustein] = 1;
}

// The form type has no influence on the answer; sText is overwritten in both cases.
bool BEAArbeitsbescheinigungFormular::HasDatenBaustein(EntgeltFormular::eDATENBAUSTEIN eDatenbaustein,
                                                       DatUebTyp::eFORMULARE /*eFormularTyp*/, PtString& sText) const {
  bool bVorhanden = HasDatenbaustein(eDatenbaustein);
  sText = bVorhanden ? "J" : "N";
  return bVorhanden;
}

bool BEAArbeitsbescheinigungFormular::HasDatenbaustein(EntgeltFormular::eDATENBAUSTEIN eDatenbaustein) const {
  // Presence is the existence of the key, not its value. Asking with operator[] would insert the
  // key and thereby make the block present.
  return m_Datenbausteine.count(eDatenbaustein) != 0;
}

void BEAArbeitsbescheinigungFormular::SetFehlerStatus(EntgeltFormularDaten::FormularStatus eStatus) {
  if (m_pFormularDaten) m_pFormularDaten->SetFehlerStatus(eStatus);
}

int BEAArbeitsbescheinigungFormular::SetFormRelation(TAuftrag* pAuftrag, const TMonatJahr& monat) {
  // Tested before anything is written, so -1 leaves order and form untouched.
  if (!m_pFormular || !pAuftrag) return -1;
  pAuftrag->SetAuftrag(zmv::kAttrFormularTyp, PtString(m_pFormular->GetFormularType()));
  pAuftrag->SetAuftrag(zmv::kAttrFormularTopf, PtString(m_pFormular->GetFormularTopfID()));
  pAuftrag->SetAuftrag(zmv::kAttrFormularId, PtString(m_pFormular->GetFormularID()));
  pAuftrag->SetAuftrag(zmv::kAttrFormularKey, PtString(m_pFormular->GetFormularKey()));
  m_pFormular->Set(25, monat);
  return 0;
}

// Writes the rows as they stand and neither fills nor checks them, so FillAll has to run first if
// values are wanted. Each row passes through header, form header and values before the next one
// starts.
int BEAArbeitsbescheinigungFormular::GenerateAll(TAuftrag* pAuftrag, bool bNurKopf) {
  // Only a missing row makes these answer other than 0.
  for (const auto& pFeld : *m_pFelder) {
    vakit::Verwirf(MeldungBase::GenerateAuftragHeader(pFeld.get(), pAuftrag, bNurKopf),
                   "a missing row has nothing to give");
    vakit::Verwirf(MeldungBase::GenerateAuftragFormularHeader(pFeld.get(), pAuftrag, m_dtVon, m_dtBis, bNurKopf),
                   "a missing row has nothing to give");
    if (!bNurKopf)
      vakit::Verwirf(MeldungBase::FillAuftrag(pFeld.get(), pAuftrag, false), "a missing row has nothing to give");
  }
  return 0;
}

// Hands over the whole list in one call, where GenerateAll goes row by row.
int BEAArbeitsbescheinigungFormular::GenerateDatei(TAuftrag* pAuftrag) {
  return MeldungBase::GenerateDatei(pAuftrag, m_pFelder.get());
}
