#pragma once
// EntgeltFormular: one electronic income certificate or request of the EEL
// procedure, held as the list of its record fields. Every field of every
// data block knows the form item that feeds it, the order attribute that
// carries it (its field id), its value type and whether it is mandatory.
// A certificate is built from a stored form (the full catalogue of the
// procedure version in force) or from a stored message order (the
// file-level blocks only), filled and checked, and written into the
// numbered attributes of processing orders.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "bbase/datuebtyp.h"
#include "bbase/zmvmeldetyp.h"
#include "entgeltform/entgeltformulardaten.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tlohnproject.h"
#include "trq/tmonatjahr.h"
#include "trq/tobject.h"

class TAuftrag;
class TMandant;
class TProject;
class TZMVFormular;
class ZMVData;
class ZMVTAuftragReader;
struct EntgeltKatalogZeile;

class EntgeltFormular {
 public:
  // Data block of a field. DBFZ and DBEE each have a value per certificate
  // class; 22 to 31 are not used.
  enum eDATENBAUSTEIN {
    HEAD = 0,  // the module's header of the order
    VOSZ = 1,
    DSKO = 2,
    DSLW = 3,
    DBNA = 4,
    DBAN = 5,
    DBAL = 6,
    DBAE = 7,
    DBZA = 8,
    DBZE = 9,
    DBAW = 10,
    DBFZ = 11,
    DBFR = 12,
    DBUN = 13,
    DBMU = 14,
    DBAV = 15,
    DBVO = 16,
    DBHE = 17,
    DBBE = 18,
    DBLT = 19,
    DBSF = 20,
    DBSE = 21,
    NCSZ = 32,
    DBTK = 33,
    DSAB = 34,
    DBAG = 35,
    DBAB = 36,
    DBSV = 37,
    DBAZ = 38,
    DBEN = 39,
    DBHA = 40,
    DBKE = 41,
    DBFZ_BEA = 42,  // DBFZ of the employment certificate
    DBNE = 43,
    DBNB = 44,
    DBHN = 45,
    DSNE = 46,
    DBEZ = 47,
    DBEE_BEA = 48,  // DBEE of the employment certificate
    DBKU = 49,
    DSEU = 50,
    DBAP = 51,
    DBID = 52,
    DBSA = 53,
    DBSB = 54,
    DBEE_EEL = 55  // DBEE of the income certificate
  };

  // Value type of a field: how its text is brought into record form and
  // which type check applies.
  enum eTYP {
    eTypText = 0,
    eTypBetrag = 1,           // amount
    eTypSchluessel = 2,       // numeric code
    eTypZahl = 3,             // number
    eTypDatumZeit = 4,        // date and time
    eTypDatum = 5,            // date
    eTypMonatJahr = 6,        // month and year
    eTypBetriebsnummer = 7,   // employer number
    eTypJaNein = 8,           // yes/no
    eTypBeginnDatum = 9,      // first day of a month
    eTypEndeDatum = 10,       // last day of a month
    eTypRVNummer = 11,        // pension insurance number
    eTypKennung = 12          // block identifier
  };

  // Field kind: only kind 0 is checked as mandatory.
  enum eFELDART {
    ePflicht = 0,
    eOptional = 1
  };

  // One field of one data block.
  class DUEVSatz {
   public:
    // One comparison rule of a field.
    class DEUVVergleich {
     public:
      DEUVVergleich() = default;
      // Note the order: the fixed value stands before the operator.
      DEUVVergleich(DUEVSatz* pFeld, const PtString& sWert, const PtString& sOperator)
          : m_pFeld(pFeld), m_sOperator(sOperator), m_sWert(sWert) {}

      DUEVSatz* m_pFeld = nullptr;  // the other field; not owned
      PtString m_sOperator;         // "DEL", "=", ">", ">=", "<", "<=", ">0", ...
      PtString m_sWert;             // fixed value; when set it replaces the other field's value
    };
    using GruppenListe = std::vector<DUEVSatz*>;
    using VergleichsListe = std::vector<std::unique_ptr<DEUVVergleich>>;

    // Note the order: the page stands between the two form items.
    DUEVSatz(eDATENBAUSTEIN eDatenbaustein, int nFormFeld, int nSeite, int nFormFeldNein, int nFeldId,
             PtString sIdName, PtString sBeschreibung, int nZusatz, DatUebTyp::eFORMULARE eFormularTyp, eTYP eTyp,
             eFELDART eFeldArt, std::vector<int> vWeitereFormFelder);
    ~DUEVSatz();
    DUEVSatz(const DUEVSatz&) = delete;
    DUEVSatz& operator=(const DUEVSatz&) = delete;

    // Each setter writes one of the five value members and leaves the others.
    DUEVSatz& Set(int nWert);
    DUEVSatz& Set(long nWert);
    DUEVSatz& Set(unsigned long nWert);
    DUEVSatz& Set(double dWert);  // as number text into the value text
    DUEVSatz& Set(const PtDate& dWert);
    DUEVSatz& Set(const PtDateTime& dtWert);
    DUEVSatz& Set(const PtString& sWert);
    DUEVSatz& Set(const char* sWert) { return Set(PtString(sWert)); }
    DUEVSatz& SetNeinFeld(const PtString& sWert);
    // Clears the value; the second value text stays.
    void SetEmpty();

    long GetLong() const { return m_lWert; }
    PtString GetPtString() const { return m_sWert; }
    PtString GetNeinPtString() const { return m_sNeinWert; }
    PtDate GetPtDate() const { return m_dWert; }
    PtDateTime GetPtDateTime() const { return m_dtWert; }
    // Whether any of the whole number, the text, the date-time or the date
    // holds a value; the second value text does not count.
    bool HasValue() const;
    // The caption for messages: the description, else the short name; ": "
    // appended on request.
    void GetFeldDesc(PtString& sText, bool bDoppelpunkt) const;

    // Appends a rule; the has-comparisons flag stays as it is.
    void LegeFeldVergleichAn(DUEVSatz* pFeld, const PtString& sOperator, const PtString& sWert);
    void RemoveAllVergleiche();

    eDATENBAUSTEIN m_eDatenbaustein;
    int m_nFormFeld;       // form item that holds the value; 0: the block's filling computes it
    int m_nFormFeldNein;   // second form item: the "no" box of a yes/no pair
    int m_nSeite;          // page of the form item
    PtString m_sKurzName;  // the id name's part after its last "_"
    PtString m_sBeschreibung;
    PtString m_sText;
    int m_nFeldId;         // order attribute of the value, key of the field
    int m_nBedingtFeldId = 0;  // read the form items only when this field's item is filled
    int m_nZusatz;
    PtString m_sText2;
    bool m_bInGruppe = false;       // heads a group
    bool m_bHatVergleiche = false;  // has comparison rules
    std::vector<int> m_vWeitereFormFelder;
    long m_lWert = 0;
    PtString m_sWert;      // value text; in record form once formatted
    PtString m_sNeinWert;  // text of the second form item
    PtDateTime m_dtWert = PtDateTime::Null();
    PtDate m_dWert = PtDate::Null();
    DatUebTyp::eFORMULARE m_eFormularTyp;  // the form type the row was registered for
    eTYP m_eTyp;
    eFELDART m_eFeldArt;
    std::unique_ptr<GruppenListe> m_pGruppe;         // members of the group it heads; not owned
    std::unique_ptr<VergleichsListe> m_pVergleiche;  // its rules; owned
  };
  using DUEVSatzListe = std::vector<std::unique_ptr<DUEVSatz>>;

  // A certificate of a stored form with the catalogue of the procedure
  // version in force. The stored form must be given; client and result
  // record may be null.
  EntgeltFormular(TMandant* pMandant, TZMVFormular* pFormular, EntgeltFormularDaten* pFormularDaten,
                  DatUebTyp::eFORMULARE eFormularTyp);
  // A certificate rebuilt from a stored message order: the file-level blocks
  // HEAD, VOSZ, DSKO and NCSZ only. The reader must be given and outlive the
  // certificate; client and result record may be null.
  EntgeltFormular(TMandant* pMandant, ZMVTAuftragReader* pAuftragReader, EntgeltFormularDaten* pFormularDaten,
                  DatUebTyp::eFORMULARE eFormularTyp);
  ~EntgeltFormular();
  EntgeltFormular(const EntgeltFormular&) = delete;
  EntgeltFormular& operator=(const EntgeltFormular&) = delete;

  // --- Catalogue registration and block sets ---
  // One catalogue row: a field for each of the row's form types that fits
  // the certificate (melde type and form type equal or 0).
  void AddFeldZuordnung(eZMVMeldeTyp eMeldeTyp, eDATENBAUSTEIN eDatenbaustein, const PtString& sFormTypen,
                        const PtString& sFormFelder, int nSeite, int nFeldId, const PtString& sIdName,
                        const PtString& sBeschreibung, int nZusatz, eTYP eTyp, eFELDART eFeldArt,
                        std::vector<int> vWeitereFormFelder);
  // The same for one form type given as its value.
  void AddFeldZuordnung(eZMVMeldeTyp eMeldeTyp, eDATENBAUSTEIN eDatenbaustein, DatUebTyp::eFORMULARE eFormTyp,
                        int nFormFeld, int nSeite, int nFormFeldNein, int nFeldId, const PtString& sIdName,
                        const PtString& sBeschreibung, int nZusatz, eTYP eTyp, eFELDART eFeldArt,
                        std::vector<int> vWeitereFormFelder);
  // The registration that the employment certificate shares: the first and
  // second form item of a row's "n;m" text (0 for a missing part), and the
  // field of one form type appended to a list when the row's melde type and
  // form type are 0 or those of the certificate.
  static void ZerlegeFormFelder(const PtString& sFormFelder, int& nFormFeld, int& nFormFeldNein);
  static void RegistriereFeld(DUEVSatzListe& felder, eZMVMeldeTyp eZertMeldeTyp, DatUebTyp::eFORMULARE eZertFormTyp,
                              eZMVMeldeTyp eMeldeTyp, eDATENBAUSTEIN eDatenbaustein, DatUebTyp::eFORMULARE eFormTyp,
                              int nFormFeld, int nSeite, int nFormFeldNein, int nFeldId, const PtString& sIdName,
                              const PtString& sBeschreibung, int nZusatz, eTYP eTyp, eFELDART eFeldArt,
                              std::vector<int> vWeitereFormFelder);
  // Also shared with the employment certificate: the header's form text
  // (name, "|", key), the employee's key and name, each from the form or,
  // built from an order, its reader; and what a new fill empties first (every
  // field, the present blocks, the errors and status of the result record).
  static PtString FormularKennung(TZMVFormular* pFormular, ZMVTAuftragReader* pAuftragReader);
  static unsigned long ANKeyVon(TZMVFormular* pFormular, ZMVTAuftragReader* pAuftragReader);
  static void LiesANName(TZMVFormular* pFormular, ZMVTAuftragReader* pAuftragReader, PtString& sName,
                         PtString& sVorname);
  static void LeereFuellung(DUEVSatzListe& felder, std::map<unsigned long, unsigned short>& datenbausteine,
                            EntgeltFormularDaten* pFormularDaten);
  // A group: when the head holds a value, its members must hold one too.
  void AddFeldGruppe(int nKopfId, int nId1, int nId2 = 0, int nId3 = 0, int nId4 = 0, int nId5 = 0, int nId6 = 0,
                     int nId7 = 0);
  void AddFeldVergleich(int nFeldId, PtString sOperator, int nVergleichsId, PtString sWert);
  void AddFeldVergleich(int nFeldId, PtString sOperator, int nVergleichsId);
  void AddBedingtesFeld(int nBedingungsId, int nFeldId);
  void AddVariablerDatenbaustein(eDATENBAUSTEIN eDatenbaustein, PtString sFormTypen);
  void CanDatenbaustein(eDATENBAUSTEIN eDatenbaustein);
  bool IsVariablerDatenbaustein(eDATENBAUSTEIN eDatenbaustein, DatUebTyp datUebTyp) const;
  void LoadVariableDatenbausteine();
  void LoadAbhaengigkeitenEntgelbesch();
  bool HasDatenbaustein(eDATENBAUSTEIN eDatenbaustein) const;

  DUEVSatz* GetDUEVSatzById(int nFeldId) const;
  PtString GetFeldbeschreibung(int nFeldId) const;
  int GetFormularID(int nFeldId) const;
  void RemoveAllFields();
  const DUEVSatzListe& GetFelder() const { return *m_pFelder; }

  // --- Accessors ---
  EntgeltFormularDaten* GetFormularDaten() const { return m_pFormularDaten; }
  DatUebTyp::eFORMULARE GetFormularTyp() const { return m_eFormularTyp; }
  TZMVFormular* GetTZMVFormular() const { return m_pFormular; }
  void SetTZMVFormular(TZMVFormular* pFormular) { m_pFormular = pFormular; }
  ZMVTAuftragReader* GetZMVTAuftragReader() const { return m_pAuftragReader; }
  void HideHeadeMess() { m_bHideHeadeMess = true; }
  bool HasPrintGeneralHeader() const { return m_bHideHeadeMess; }
  void SetNurKernPruefung(bool bNurKernPruefung) { m_bNurKernPruefung = bNurKernPruefung; }
  TMandant* GetMandant() const { return m_pMandant; }
  ZMVData* GetZMVData() const { return m_pZMVData.Get(); }
  const PtDate& GetZeitraumVon() const { return m_ZeitraumVon; }
  const PtDate& GetZeitraumBis() const { return m_ZeitraumBis; }
  const PtDate& GetLetztesAbrDatumWert() const { return m_LetztesAbrDatum; }
  const PtString& GetAbsenderBetriebsnummer() const { return m_AbsenderBetriebsnummer; }

  // --- Notice types, reasons and keys ---
  static eZMVMeldeTyp GetMeldeTyp(int nFormularId);
  eZMVMeldeTyp GetMeldeTyp() const { return m_eMeldeTyp; }
  int GetMeldeSchluessel() const;
  static PtString GetMeldeGrund(DatUebTyp::eFORMULARE eFormularTyp);
  PtString GetMeldeTypASString() const;
  // The employee's last settled payroll month; the null date when the
  // payroll data has none. Needs the payroll access.
  PtDate GetLetztesAbrDatum(unsigned long nAN);

  // --- Generation into orders ---
  static int CopyValues(DUEVSatz* pFeld, TAuftrag* pAuftrag);
  int FillAuftrag(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bDateiEbene);
  // Header of every field, then (unless bNurKopf or no order) the values of
  // the message-level blocks.
  int GenerateAll(TAuftrag* pAuftrag, bool bNurKopf);
  int GenerateAuftragHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bNurKopf);
  int GenerateAuftragFormularHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bNurKopf);
  // The values of HEAD, VOSZ, DSKO and NCSZ into a file order.
  int GenerateDatei(TAuftrag* pAuftrag, bool bFlag);
  int SetFormRelation(TAuftrag* pAuftrag, const TMonatJahr& monat, bool bStorno);
  static bool IsDateiEbene(eDATENBAUSTEIN eDatenbaustein);

  // --- Filling (the block fillings fill these in) ---
  void FillAll();
  int FillFromFormular(DUEVSatz* pFeld);
  int FillIndividual(DUEVSatz* pFeld);
  void AddDatenbaustein(DUEVSatz* pFeld);
  bool AddDatenbausteinIndividuell(DUEVSatz* pFeld);
  int SetDefaultValues(DUEVSatz* pFeld);
  int GetId(unsigned nItem, PtString& sText, DUEVSatz* pFeld, PtString sFormTypen);
  void SetDefaultsForTZMVFormular();
  bool HasDatenBaustein(eDATENBAUSTEIN eDatenbaustein, DatUebTyp::eFORMULARE eFormularTyp, PtString& sText);
  void SonderPruefungen(PtString sDatenbaustein, bool& bVorhanden, PtString sRegel);
  bool IsFormularValid() const;
  int FillHEAD(DUEVSatz* pFeld);
  int FillVOSZ(DUEVSatz* pFeld);
  int FillDSKO(DUEVSatz* pFeld);
  int FillNCSZ(DUEVSatz* pFeld);
  int FillDSLW(DUEVSatz* pFeld);
  int FillDBNA(DUEVSatz* pFeld);
  int FillDBAN(DUEVSatz* pFeld);
  int FillDBNAV(DUEVSatz* pFeld);
  int FillDBANV(DUEVSatz* pFeld);
  int FillDBAL(DUEVSatz* pFeld);
  int FillDBAE(DUEVSatz* pFeld);
  int FillDBFR(DUEVSatz* pFeld);
  int FillDBMU(DUEVSatz* pFeld);
  int FillDBLT(DUEVSatz* pFeld);
  int FillDBTK(DUEVSatz* pFeld);
  int FillDBVO(DUEVSatz* pFeld);
  int FillDBAP(DUEVSatz* pFeld);
  int FillDBID(DUEVSatz* pFeld);
  int FillDBZE(DUEVSatz* pFeld);
  int FillDBAV(DUEVSatz* pFeld);
  int FillDBZA(DUEVSatz* pFeld);
  int FillDBAW(DUEVSatz* pFeld);
  int FillDBFZ(DUEVSatz* pFeld);
  int FillDBUN(DUEVSatz* pFeld);
  int FillDBBE(DUEVSatz* pFeld);
  int FillDBSF(DUEVSatz* pFeld);
  int FillDBEE_EEL(DUEVSatz* pFeld);

  // --- Value formatting (the formatting fills these in) ---
  static int FormatValues(eTYP eTyp, PtString& sWert, PtString& sNeinWert);
  int FormatAll();
  int CopyDatenFelder(DUEVSatz* pFeld, PtString& sWert);
  static void FormatiereString(PtString& sText);
  static PtString StrDateToStrDateFormat(PtString sDatum);
  static PtString StrDateToStrDateMonatJahrFormat(PtString sMonat);
  static PtString GetBeginnDateStr(PtString sText);
  static PtString GetEndDateStr(PtString sText);
  static PtDate StringToPtDate(PtString sText);
  static PtString PtDateToPtString(PtDate datum);
  static int isNumeric(const char* sText);

  // --- Checks (the validation fills these in) ---
  int ValidateAll();
  int ValidateTyp(DUEVSatz* pFeld);
  int ValidateFeldArt(DUEVSatz* pFeld);
  int ValidateAbhaengigeFelder(DUEVSatz* pFeld);
  int ValidateBedingteFelder(DUEVSatz* pFeld, bool bZweiterDurchlauf);
  int ValidateIndividuel(DUEVSatz* pFeld);
  void Sum1741erTage(int& nTage);
  int ValidateBetrNr(PtString sBetrNr);
  static int ValidateRVNr(PtString sRVNr);
  // The number range and check digit of an eight-character employer number,
  // without the special numbers of any receiver: 0 valid, 1 invalid.
  static int PruefeBetriebsnummer(const PtString& sBetrNr);

 private:
  // The members every constructor sets the same way, and the name of the
  // result record with the melde type of the form id.
  void SetzeErgebnis(const PtString& sName, int nFormularId);
  // One row of the field catalogue through AddFeldZuordnung.
  void AddKatalogZeile(const EntgeltKatalogZeile& zeile);
  // The catalogue of a procedure version for one melde type and form type:
  // fields, groups, comparisons and variable blocks, registered once per
  // process and never changed after; each certificate of a stored form gets
  // its own copy of it.
  struct Vorlage;
  static const Vorlage& GetVorlage(long nVersion, eZMVMeldeTyp eMeldeTyp, DatUebTyp::eFORMULARE eFormularTyp);
  // Only the catalogue of the version, registered row by row: the master
  // copy of a Vorlage.
  EntgeltFormular(long nVersion, eZMVMeldeTyp eMeldeTyp, DatUebTyp::eFORMULARE eFormularTyp);
  // What both certificates of a client share: the members and the result's
  // name and form id from the stored form or, without one, the order.
  EntgeltFormular(TMandant* pMandant, TZMVFormular* pFormular, ZMVTAuftragReader* pAuftragReader,
                  EntgeltFormularDaten* pFormularDaten, DatUebTyp::eFORMULARE eFormularTyp);
  void UebernimmVorlage(const Vorlage& vorlage);
  // Gives the fields back to the catalogue they were copied from.
  void GibFelderZurueck();
  // Whether a row may give this certificate a field: false only when its
  // melde type or every one of its form types is another one.
  bool BetrifftZeile(const EntgeltKatalogZeile& zeile) const;
  // The client's module project and its payroll access.
  void HoleProjekt();
  int GetId(unsigned nItem, PtString& sText, DUEVSatz* pFeld);
  // Whether the certificate's form type is one of a ";"-separated list of
  // form-type names.
  bool IstFormTypIn(std::string_view sTypen) const;
  bool IsStringAValidDate(const PtString& sText) const;

  // Filling helpers
  bool HatFuellObjekte() const;  // client, stored form or order reader, payroll access, result record
  // What the file-level blocks VOSZ, DSKO and NCSZ read first: the
  // certificate's period and its report key; false when there is nothing to
  // fill from or no employee.
  bool LiesDateiKopf(PtDate& von, PtDate& bis, int& nSchluessel);
  bool HatBlockObjekte(const DUEVSatz* pFeld) const;  // what a block filling needs: with a stored form
  unsigned long MandantKey() const;
  unsigned long ANNummer() const;  // employee number of slot 0 (stored form, else order reader)
  unsigned long ANKey() const;     // the certificate's own employee key
  unsigned long LookupANKey(unsigned long nErsatz) const;  // last of the employee chain, else nErsatz
  void GetZertifikatPeriode(PtDate& von, PtDate& bis) const;
  void GetMeldePeriode(PtDate& von, PtDate& bis);
  // A payroll value (source 1 client, 2 employee, 3 health insurer) as text, number or date.
  PtString LohnText(int nQuelle, unsigned long nKey, const char* sName, const PtDate& von, const PtDate& bis);
  long LohnZahl(int nQuelle, unsigned long nKey, const char* sName, const PtDate& von, const PtDate& bis);
  PtDate LohnDatum(int nQuelle, unsigned long nKey, const char* sName, const PtDate& von, const PtDate& bis);
  PtString MandantWert(const char* sName, const PtDate& von = PtDate::Null(), const PtDate& bis = PtDate::Null());
  PtString ANWert(const char* sName, const PtDate& von = PtDate::Null(), const PtDate& bis = PtDate::Null());
  // The payroll values every fill of a stored form reads, asked together
  // before the fill (ZMVData::WerteVorrat); what else it reads is read by
  // itself.
  std::vector<TLohnProject::WertAnfrage> VorabWerte();
  PtString Eintrag(unsigned nItem, DUEVSatz* pFeld, const char* sFormTypen);
  bool Angekreuzt(unsigned nItem, DUEVSatz* pFeld, const char* sFormTypen);
  PtString AuftragsAttribut(int nId) const;
  // False, with an error for the field, when a filled date item is no date.
  bool PruefeDatumsEintrag(unsigned nItem, const PtString& sText, const DUEVSatz* pFeld);
  void PruefeDatumsfelderDesFormulars();
  void SetzeFuellungZurueck();
  int FillPerson(DUEVSatz* pFeld, const char* sName, const char* sFest, unsigned long nAN, const PtDate& von,
                 const PtDate& bis);
  int FillKennung(DUEVSatz* pFeld, int nFeldId, const char* sKennung);  // a block's identifier field
  std::vector<std::unique_ptr<DUEVZMVError>> m_FuellFehler;  // errors of the filling, added after the checks

  int m_nAUTage = 0;                   // summed days of incapacity
  PtDate m_AUBeginn = PtDate::Null();  // date of the day summation
  TMandant* m_pMandant;                // not owned
  TRef<TProject> m_pProjekt;           // the client's project of type 20
  TZMVFormular* m_pFormular;           // not owned; null when built from an order
  long m_nEELVersion;                  // the procedure version in force when the certificate was built
  DatUebTyp::eFORMULARE m_eFormularTyp;
  eZMVMeldeTyp m_eMeldeTyp = eZMVMeldeTypAllgemein;
  ZMVTAuftragReader* m_pAuftragReader;  // not owned; only when built from an order
  std::unique_ptr<DUEVSatzListe> m_pFelder;
  const Vorlage* m_pVorlage = nullptr;  // the catalogue the fields were copied from
  // The first field of each id, sorted by id: the checks look fields up by
  // id many times.
  std::vector<std::pair<int, DUEVSatz*>> m_FeldIndex;
  void IndexiereFeld(int nFeldId, DUEVSatz* pFeld);  // unless the id is there
  TRef<ZMVData> m_pZMVData;  // the project's payroll access
  bool m_bHideHeadeMess = false;
  EntgeltFormularDaten* m_pFormularDaten;  // not owned; may be null
  PtDate m_ZeitraumVon = PtDate::Null();   // period taken by the generation
  PtDate m_ZeitraumBis = PtDate::Null();
  std::map<unsigned long, unsigned short> m_Datenbausteine;          // present blocks
  std::map<unsigned long, unsigned short> m_VariableDatenbausteine;  // variable blocks
  std::map<unsigned long, unsigned short> m_VariableFormularTypen;   // form types with variable blocks
  bool m_bNurKernPruefung = false;
  PtDate m_LetztesAbrDatum = PtDate::Null();
  PtDate m_AustrittsDatum = PtDate::Null();
  // The header's reporting period, read once per run of the filling.
  bool m_bFuellLauf = false;
  bool m_bKopfPeriode = false;
  PtDate m_KopfBeginn = PtDate::Null();
  PtDate m_KopfEnde = PtDate::Null();
  PtString m_AbsenderBetriebsnummer;  // client value "DEUEVDfuAbgBetrNr"
  PtString m_KopfText;

  // Check helpers
  friend class EntgeltPruefung;  // the individual rules of one field
  // A value that the "DEL" rules cleared in the last run of the checks; a
  // later run puts it back first, so that it sees the fields as filled.
  struct GeloeschterWert {
    DUEVSatz* pFeld;
    long lWert;
    PtString sWert;
    PtDateTime dtWert;
    PtDate dWert;
  };
  std::vector<GeloeschterWert> m_vGeloeschteWerte;
  // Where the errors of the last run of the checks stand in the result
  // record's list (-1: no run yet); a new run replaces them.
  long m_nErsterPruefFehler = -1;
  long m_nPruefFehlerAnzahl = 0;
  void PruefFehler(DUEVSatz* pFeld, const PtString& sMeldung, eEntgeltErrorTyps eTyp, bool bDoppelpunkt = true);
  PtDate FehlzeitEndeImFolgemonat(unsigned long nKey, const PtDate& beginn) const;
};
