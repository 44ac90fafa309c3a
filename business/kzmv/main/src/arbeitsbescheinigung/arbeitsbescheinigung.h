#pragma once
// BEAArbeitsbescheinigungFormular: one electronic employment certificate of
// the BEA procedure for the employment agency, of the form types 2121
// (employment certificate, message record DSAB), 2222 (for EU purposes,
// DSEU) or 2323 (certificate of secondary income, DSNE). Like the income
// certificate it binds a stored form, or a stored message order, to a list
// of record fields (EntgeltFormular::DUEVSatz) of the catalogue rows that
// fit its form type, and writes them into message order 2080.
#include <map>
#include <memory>
#include <vector>

#include "bbase/datuebtyp.h"
#include "bbase/zmvfunc.h"
#include "bbase/zmvmeldetyp.h"
#include "entgeltform/entgeltformular.h"
#include "entgeltform/entgeltformulardaten.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"
#include "trq/tobject.h"

class TAuftrag;
class TMandant;
class TProject;
class TZMVFormular;
class ZMVData;
class ZMVTAuftragReader;
struct EntgeltKatalogZeile;

class BEAArbeitsbescheinigungFormular {
 public:
  using DUEVSatz = EntgeltFormular::DUEVSatz;
  using DUEVSatzListe = EntgeltFormular::DUEVSatzListe;

  // A certificate of a stored form with the whole catalogue. The stored form
  // must be given and outlive the certificate; client and result record may
  // be null (without result record only the rows of melde type 0 apply).
  BEAArbeitsbescheinigungFormular(TMandant* pMandant, TZMVFormular* pFormular, EntgeltFormularDaten* pFormularDaten,
                                  DatUebTyp::eFORMULARE eFormularTyp);
  // A certificate rebuilt from a stored message order: the 23 header rows
  // only. The reader must be given and outlive the certificate.
  BEAArbeitsbescheinigungFormular(TMandant* pMandant, ZMVTAuftragReader* pAuftragReader,
                                  EntgeltFormularDaten* pFormularDaten, DatUebTyp::eFORMULARE eFormularTyp);
  ~BEAArbeitsbescheinigungFormular();
  BEAArbeitsbescheinigungFormular(const BEAArbeitsbescheinigungFormular&) = delete;
  BEAArbeitsbescheinigungFormular& operator=(const BEAArbeitsbescheinigungFormular&) = delete;

  // Header of every row, then (unless bNurKopf or no order) the values of
  // the message-level rows. Always 0.
  int GenerateAll(TAuftrag* pAuftrag, bool bNurKopf);
  // The values of the file-level rows into a file order. Always 0.
  int GenerateDatei(TAuftrag* pAuftrag);
  // Links the order to the stored form (attributes 1001 to 1004) and records
  // the month on the stored form, which the caller holds locked. -1 without
  // stored form or order.
  [[nodiscard]] int SetFormRelation(TAuftrag* pAuftrag, const TMonatJahr& monat);

  EntgeltFormularDaten* GetFormularDaten() const { return m_pFormularDaten; }
  eZMVMeldeTyp GetMeldeTyp() const { return m_eMeldeTyp; }
  DatUebTyp::eFORMULARE GetFormularTyp() const { return m_eFormularTyp; }
  TZMVFormular* GetTZMVFormular() const { return m_pFormular; }
  void SetTZMVFormular(TZMVFormular* pFormular) { m_pFormular = pFormular; }
  ZMVTAuftragReader* GetZMVTAuftragReader() const { return m_pAuftragReader; }
  // Into the result record; nothing without one.
  void SetFehlerStatus(EntgeltFormularDaten::FormularStatus eStatus);
  // The rows in registration order.
  const DUEVSatzListe& GetFelder() const { return *m_pFelder; }
  const PtDate& GetZeitraumVon() const { return m_dtVon; }
  const PtDate& GetZeitraumBis() const { return m_dtBis; }
  int GetMandantNr() const { return m_nMandantNr; }
  const PtString& GetAbsenderBetrNr() const { return m_sAbsenderBetrNr; }
  bool IsUrlaubEntgelt() const { return m_bUrlaubEntgelt; }

 private:
  friend struct BEAArbeitsbescheinigungZugriff;  // the tests of the block set

  // One catalogue row: a row for each of its form types that fits the
  // certificate. A form-type name that is no form type registers nothing.
  void AddFeldZuordnung(eZMVMeldeTyp eMeldeTyp, EntgeltFormular::eDATENBAUSTEIN eDatenbaustein,
                        const char* sFormTypen, const char* sFormFelder, int nSeite, int nFeldId,
                        const char* sIdName, const char* sBeschreibung, int nZusatz, EntgeltFormular::eTYP eTyp,
                        EntgeltFormular::eFELDART eFeldArt, std::vector<int> vWeitereFormFelder);
  void AddFeldZuordnung(eZMVMeldeTyp eMeldeTyp, EntgeltFormular::eDATENBAUSTEIN eDatenbaustein,
                        DatUebTyp::eFORMULARE eFormTyp, int nFormFeld, int nSeite, int nFormFeldNein, int nFeldId,
                        const char* sIdName, const char* sBeschreibung, int nZusatz, EntgeltFormular::eTYP eTyp,
                        EntgeltFormular::eFELDART eFeldArt, std::vector<int> vWeitereFormFelder);
  void AddKatalogZeile(const EntgeltKatalogZeile& zeile);
  // Marks the row's block present; DBAB, DBFZ, DBHA and DBHN only through
  // their deciding fields when these hold a value.
  void AddDatenbaustein(DUEVSatz* pFeld);
  // "J" or "N" into sText: whether the block is present.
  bool HasDatenBaustein(EntgeltFormular::eDATENBAUSTEIN eDatenbaustein, DatUebTyp::eFORMULARE eFormularTyp,
                        PtString& sText) const;
  bool HasDatenbaustein(EntgeltFormular::eDATENBAUSTEIN eDatenbaustein) const;
  // The employment certificate has no variable blocks.
  void LoadVariableDatenbausteine() {}
  // Name and melde type of the result record from the form's name, key and id.
  void SetzeErgebnis(const PtString& sName, unsigned long nKey, int nFormularId);
  void HoleProjekt();

  int m_nMandantNr = 0;           // client number; key of client-level payroll values
  PtString m_sAbsenderBetrNr;     // client value "DEUEVDfuAbgBetrNr"
  PtString m_sMandantNr;          // client number as text, from the HEAD filling
  bool m_bUrlaubEntgelt = false;  // employee value "ElenaUrlaubEntgelt" of the period is not 0
  ZMVFunc m_Func;
  TMandant* m_pMandant;                 // not owned
  TRef<TProject> m_pProject;            // the client's project of type 20
  TZMVFormular* m_pFormular;            // not owned; null when built from an order
  eZMVMeldeTyp m_eMeldeTyp = eZMVMeldeTypAllgemein;
  EntgeltFormularDaten* m_pFormularDaten;  // not owned; may be null
  PtDate m_dtVon = PtDate::Null();
  PtDate m_dtBis = PtDate::Null();
  std::unique_ptr<DUEVSatzListe> m_pFelder;
  TRef<ZMVData> m_pData;  // the project's payroll access
  DatUebTyp::eFORMULARE m_eFormularTyp;
  ZMVTAuftragReader* m_pAuftragReader;  // not owned; only when built from an order
  std::map<unsigned long, unsigned short> m_Datenbausteine;  // present blocks
};
