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
#include "trq/tvariant.h"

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

  // Fills every row (from its form item, else from its block), checks the
  // rows of the present blocks and brings every value into record form.
  // The result record then holds status 1, 6 or 7 and the errors found. A
  // second run starts from empty rows and gives the same result.
  void FillAll();
  // The check pass of FillAll on its own, over the values as they stand:
  // status 6 and -1 without employee, else 1 with the last negative result
  // of a check, or 7 and 0.
  [[nodiscard]] int ValidateAll();
  // Whether the certificate has its client.
  [[nodiscard]] bool IsFormularValid() const;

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

  // --- Filling (the fill functions answer 0 when done or for a field id
  // they do not handle, -1 when an input is missing) ---
  int FillIndividual(DUEVSatz* pFeld);
  int FillFromFormular(DUEVSatz* pFeld);
  int FillHEAD(DUEVSatz* pFeld);  // also -2 for a field id it does not know
  int FillDBAB(DUEVSatz* pFeld);
  int FillDBAZ(DUEVSatz* pFeld);
  int FillDBEE(DUEVSatz* pFeld);
  int FillDBEN(DUEVSatz* pFeld);
  int FillDBEZ(DUEVSatz* pFeld);
  int FillDBFZ(DUEVSatz* pFeld);
  int FillDBHA(DUEVSatz* pFeld);
  int FillDBHN(DUEVSatz* pFeld);
  int FillDBNB(DUEVSatz* pFeld);
  int FillDBSA(DUEVSatz* pFeld);
  int FillDBSB(DUEVSatz* pFeld);
  int FillDBSV(DUEVSatz* pFeld);
  int FillDBSE(DUEVSatz* pFeld);
  int FillDSAB(DUEVSatz* pFeld);
  int FillDSEU(DUEVSatz* pFeld);
  int FillDSNE(DUEVSatz* pFeld);
  int FillDBAG(DUEVSatz* pFeld);
  int FillDBNA(DUEVSatz* pFeld);
  int FillDBAN(DUEVSatz* pFeld);
  int FillDBNE(DUEVSatz* pFeld);
  int FillDBKE(DUEVSatz* pFeld);
  int FillDBKU(DUEVSatz* pFeld);
  // The stored form's value of a form item into sText (emptied first); -2
  // without row. With a ";"-separated list of form-type names only when the
  // certificate's form type is among them (else sText stays and 0).
  int GetId(unsigned nItem, PtString& sText, DUEVSatz* pFeld);
  int GetId(unsigned nItem, PtString& sText, DUEVSatz* pFeld, PtString sFormTypen);
  int FormatAll();
  // The individual rules of one row: 0, -1 for an error added, -2 for an
  // error added at once.
  int ValidateIndividuel(DUEVSatz* pFeld);

  // What the fillings share.
  void SetzeFuellungZurueck();
  // The identifier row of a block gets the block's name; bMitAN: only for
  // an employee key of slot 0.
  int FillKennung(DUEVSatz* pFeld, EntgeltFormular::eDATENBAUSTEIN eBlock, bool bMitAN);
  // Rows of the message records: the common head, the presence flags and
  // counts, the start of the employment.
  int FillMeldesatz(DUEVSatz* pFeld, const char* sSatz);
  void SetzeAnzahl(EntgeltFormular::eDATENBAUSTEIN eBlock);
  PtString BeschaeftigungsBeginn();
  // One choice group of tick boxes, and the notice-period rule.
  void FillAuswahl(DUEVSatz* pFeld, const char* sFormTypen);
  void FillKuendigungsfrist(DUEVSatz* pFeld, int nEinheitId, const char* sStart, const char* sFormTypen);
  bool HatBlockObjekte(const DUEVSatz* pFeld) const;
  unsigned long ANKey() const;     // form key of the employee of slot 0
  unsigned long ANNummer() const;  // employee number of slot 0
  // The key the employee's payroll values are read with: the certificate's
  // own employee key. The client's shared employee chain is not read, since
  // it may still hold the chain of another certificate's employee.
  unsigned long LohnKey() const { return ANKey(); }
  TVariant Lohnwert(int nQuelle, unsigned long nKey, const char* sName, const PtDate& von, const PtDate& bis);
  // The row of a field id (the first one), through an index of the rows.
  DUEVSatz* Feld(int nFeldId);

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
  std::map<int, DUEVSatz*> m_FeldIndex;                      // first row of each field id
  size_t m_nIndexZeilen = 0;                                 // rows the index was built over
};

// The tolerance comparisons of the checks: |a - b| < 0.001, and a - b > 0.001.
bool IsGleich(double a, double b);
bool IsGroesser(double a, double b);
