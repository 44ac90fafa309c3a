#pragma once
// ZMVData: the module's access to a client's payroll data. Forms,
// certificates, message files and the form windows ask it for named values
// of the client, of an employee or of a health insurer; it answers most of
// them through the client's payroll project (project type 7) and a few
// itself (a separator, the notice-period units, the continued-pay entries,
// the low-wage band, the default nationality, the payroll contact person,
// today's date). It also sums a value over all employees, writes values
// back, and answers questions about the state of the payroll.
//
// One ZMVData belongs to each project object of the module, which creates
// it and hands it out by reference.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tlohnproject.h"
#include "trq/tmonatjahr.h"
#include "trq/tobject.h"
#include "trq/tvariant.h"
#include "vakit/tptrlist.h"

class TMandant;
class RQDDEServer;
class TAnsprechPartner;

class ZMVData : public TObject {
 public:
  // The access word: its first byte asks for the payroll project and the
  // contact person, its second byte for the data server.
  struct ZMVAccess {
    uint8_t m_nLohn = 0;
    uint8_t m_nAllerlei = 0;

    ZMVAccess() = default;
    ZMVAccess(uint8_t lohn, uint8_t allerlei) : m_nLohn(lohn), m_nAllerlei(allerlei) {}
    // From the 16-bit word: low byte first.
    ZMVAccess(uint16_t wort)  // NOLINT: the word converts as the framework passes it
        : m_nLohn(static_cast<uint8_t>(wort & 0xFF)), m_nAllerlei(static_cast<uint8_t>(wort >> 8)) {}
    uint16_t GetWort() const { return static_cast<uint16_t>(m_nLohn | (m_nAllerlei << 8)); }
    operator uint16_t() const { return GetWort(); }  // NOLINT: as the framework passes it
  };

  // The source of a value.
  enum ZMVType {
    eMANDANT = 1,          // client data of the payroll project
    eARBEITNEHMER = 2,     // employee data of the payroll project
    eKRANKENKASSE = 3,     // health-insurer data of the payroll project
    eALLERLEI = 4,         // the framework's data server
    eKEINE = 5,            // nothing: every lookup fails
    ePROJEKT = 6,          // an employee value summed over all employees
    eANSPRECHPARTNER = 7,  // the client's payroll contact person
    eSYSTEM = 8,           // system values ("AktDatum")
  };

  ZMVData(TMandant* mandant, ZMVAccess access);
  ~ZMVData() override;

  // --- Value lookup ---------------------------------------------------------
  // A value by source, key (for employees the form key), name, period and
  // index. 0 when a payroll value was found, TLohnProject::Lesefehler when
  // the payroll could not be read; "KOMMA" and the sources 6, 7 and 8
  // answer -1 even when they wrote a value, the data server (4) always 0. A
  // value that is not found leaves value as it was.
  int GetWert(ZMVType type, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
              TVariant& value, int index);
  int GetWert(int type, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
              TVariant& value, int index) {
    return GetWert(static_cast<ZMVType>(type), key, name, from, to, value, index);
  }
  // The same lookup delivering text, formatted by the payroll project.
  int GetWertFormatted(ZMVType type, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                       PtString& text, int index);
  int GetWertFormatted(int type, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                       PtString& text, int index) {
    return GetWertFormatted(static_cast<ZMVType>(type), key, name, from, to, text, index);
  }
  // Employee values (source 2) read as GetWert reads them, many in one read
  // of the payroll project (TLohnProject::GetWerte); a request of another
  // source, a formatted one or one of a name that GetWert answers in its own
  // way is read by GetWert itself. 0 when the answers stand; otherwise the
  // failure of the read of many (a read that failed, not a value that is
  // missing), and the answers are not to be used; -1 without a payroll
  // project.
  [[nodiscard]] int GetWerte(std::vector<TLohnProject::WertAnfrage>& anfragen);
  // One employee value summed over all employees of a payroll project: a
  // sum of floating-point values (kind 1) or of integers (kind 5); -4 when
  // the employees answer both kinds.
  int GetWertProject(TLohnProject* project, const PtString& name, const PtDate& from, const PtDate& to,
                     TVariant& value);
  // Whether an employee's (or the client's) payroll runs in the low-wage
  // band, as the integer 0 or 1 (from 2012 the payroll's own answer).
  int CheckGleitzoneAbrechnung(TLohnProject::LohnType lohnType, unsigned long key, const PtString& name,
                               const PtDate& from, const PtDate& to, TVariant& value, int index);
  // Writes a value through the payroll project (sources 2 and 3 keep their
  // kind of data, every other source writes client data); -1 without one.
  [[nodiscard]] int SetWert(ZMVType type, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
              TVariant& value, int index);
  [[nodiscard]] int SetWert(int type, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
              TVariant& value, int index) {
    return SetWert(static_cast<ZMVType>(type), key, name, from, to, value, index);
  }
  // The user working at this workstation; with adminWhenEmpty an empty name
  // becomes "ADMIN".
  static PtString GetCurrentUser(bool adminWhenEmpty);

  class Lesevorrat;

  // The payroll values of one fill of one form, read together: while a
  // WerteVorrat lives, this object's payroll reads are answered from the
  // answers of its one read of many (TLohnProject::GetWerte), and a value
  // it was not asked for is read by itself once and kept for the repeats.
  // Only for one fill inside its unit: the payroll's values are not ours to
  // keep beyond that, and a value written through this object drops what
  // is kept. When the read of many fails, the reads go on one by one as
  // without it. A WerteVorrat opened while another lives asks only what
  // that one does not answer, and hands what it read on to it at its end.
  class WerteVorrat {
   public:
    WerteVorrat(ZMVData* pData, std::vector<TLohnProject::WertAnfrage> anfragen);
    ~WerteVorrat();
    WerteVorrat(const WerteVorrat&) = delete;
    WerteVorrat& operator=(const WerteVorrat&) = delete;

    // Every request answered so far, with its answer.
    std::vector<TLohnProject::WertAnfrage> Antworten() const;
    // The answers given as they are, without reading (a read of them
    // made elsewhere).
    void Uebernimm(const std::vector<TLohnProject::WertAnfrage>& antworten);

   private:
    friend class ZMVData;
    using Frage = std::tuple<int, unsigned long, std::string, int, int, int, int, int, int, int, bool>;
    static Frage FrageVon(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                          const PtDate& to, int index, bool bFormatiert);
    static Frage FrageVon(const TLohnProject::WertAnfrage& a) {
      return FrageVon(a.lohnType, a.key, a.name, a.from, a.to, a.index, a.bFormatiert);
    }
    const TLohnProject::WertAnfrage* Finde(const Frage& frage) const;

    ZMVData* m_pData;
    WerteVorrat* m_pAeusserer;
    std::map<Frage, TLohnProject::WertAnfrage> m_Antworten;
  };

  // The payroll reads of one refresh of a form, each asked of the payroll
  // once: while a Lesevorrat lives, a read this object made in it (a value
  // by source, key, name, period and index, also formatted) is answered as
  // it was the first time; a refresh asks the same values after each of
  // its pages. Opened inside the refresh's read unit and living no longer:
  // it answers only inside a transaction of a read unit, while the data
  // stands where it stood when the answers were read. Inside one read
  // transaction a repeated read can only find the same rows; each page's
  // store ends the transaction (its unit is immediate, even when it writes
  // nothing), so at the first read after a commit (this connection's or
  // another's) the stand is read in the new transaction
  // (PtBase::Datenstand) and what is kept goes when the data changed. A
  // value written through this object drops it too. A read that failed is
  // not kept.
  class Lesevorrat {
   public:
    explicit Lesevorrat(ZMVData* pData);
    ~Lesevorrat();
    Lesevorrat(const Lesevorrat&) = delete;
    Lesevorrat& operator=(const Lesevorrat&) = delete;

   private:
    friend class ZMVData;
    // Whether what is kept may answer now: inside the read unit's read
    // transaction (begun here when a store ended the last one), the data
    // where it stood (read again after a commit).
    bool Gilt();
    void Vergiss();

    // A read as it is kept: asked often, so hashed, its name the only text.
    // The hash is made once with the read: the table's walk along a bucket
    // asks it of every entry it passes.
    struct Frage {
      Frage(int lohnType, unsigned long key, int index, int von, int bis, bool bFormatiert, std::string_view name);
      int lohnType;
      unsigned long key;
      int index;
      int von, bis;  // JJJJMMTT as numbers
      bool bFormatiert;
      std::string name;
      size_t hash;
      bool operator==(const Frage&) const = default;
    };
    struct FrageHash {
      size_t operator()(const Frage& f) const noexcept { return f.hash; }
    };
    struct Antwort {
      int rc;
      TVariant value;
      PtString text;
    };

    ZMVData* m_pData;
    Lesevorrat* m_pAeusserer;
    PtBase* m_pBase;
    std::unordered_map<Frage, Antwort, FrageHash> m_Antworten;
    std::unique_ptr<PtBase::Datenstand> m_pStand;  // where the answers were read
    // SQLite's data version of the connection (its own commits included)
    // when the stand was last found the same: while it is, nothing was
    // committed since.
    unsigned int m_nVersion = 0;
    // The read transaction (PtBase::LeseTransaktion) and the connection's
    // changed rows when the stand was last found the same.
    uint64_t m_nLeseTransaktion = 0;
    int64_t m_nAenderungen = 0;
    bool m_bOhneLeseeinheit = false;  // opened outside a read unit: keeps nothing
  };

  // --- Payroll state ----------------------------------------------------------
  // Whether the employee is paid up to the date.
  bool IsANAbgerechnet(unsigned long nr, PtDate date);
  // Whether every employee is paid for the month; when not, text names the
  // first one who is not ("PersNummer Name, Vorname").
  bool IsMandantAbgrechnet(PtDate month, PtString& text);
  // The employee's payroll status; for status 0 a new PtString for the
  // employee is appended to list (the caller deletes it).
  int IsANGeprueft(int key, TPtrList& list);
  // Whether the payroll database carries the conversion of the number.
  bool IsKonvertiert(long number);
  // The employee's latest exit date in the months from the month of to back
  // to the month of from; the null date when there is none.
  PtDate GetLastAustritt(int key, PtDate from, PtDate to);

  // --- Months and employee chains -------------------------------------------
  int GetAbrMonat(TMonatJahr& month);
  int GetMeldeMonat(unsigned long key, TMonatJahr& month);
  // The person's previous employment record; both outputs 0 when there is
  // none. 0 when found, -1 without payroll project, the payroll's answer
  // otherwise: TLohnProject::Lesefehler when it could not be read (the
  // outputs then 0 as well, which is not "none").
  [[nodiscard]] int GetPrevAN(unsigned long nr, unsigned short lfdNr, unsigned long& prevNr, unsigned short& prevLfdNr);
  int GetANinMonat(unsigned long nr, unsigned short lfdNr, TMonatJahr month, std::vector<unsigned long>& keys);
  // Loads the employee keys of the employee in the month into m_ANVector.
  void InitANVector(unsigned long nr, unsigned short lfdNr, TMonatJahr month);

  // --- Form id of an absence --------------------------------------------------
  // What writing an absence's form id came to: written; no such absence in
  // the months searched (one entered by hand is not in the payroll); found
  // and the payroll refused the write; or the payroll could not be read
  // while the absence was searched (whether it is there is not known).
  enum class Verweis { Geschrieben, NichtGefunden, Fehler, Lesefehler };
  // Whether the caller's unit fails: a refused write or a failed read.
  static bool Misslungen(Verweis v) { return v == Verweis::Fehler || v == Verweis::Lesefehler; }
  // Writes a new form id ("EELFormularID") at the employee's absence with
  // the given absence id, in the month of date or one of the five months
  // after it. A refused write or a failed read ends the search: the
  // caller's unit fails.
  [[nodiscard]] Verweis SchreibeFormularId(const PtString& nrText, const PtString& fehlzeitId,
                                           const PtString& formularId, const PtDate& date);
  // The same with the absence found by its start ("JJJJ.MM.TT").
  [[nodiscard]] Verweis SchreibeFormularIdUeberBeginn(const PtString& nrText, const PtString& formularId,
                                                      const PtDate& date, const PtString& beginn);
  // As the above, true only when written.
  bool ReSetFormularId(const PtString& nrText, const PtString& fehlzeitId, const PtString& formularId,
                       const PtDate& date);
  bool ReSetFormularIdSub(const PtString& nrText, const PtString& fehlzeitId, const PtString& formularId,
                          const PtDate& date);
  // The same with the absence found by its start ("JJJJ.MM.TT").
  bool ReSetFormularIdUeberBeginn(const PtString& nrText, const PtString& formularId, const PtDate& date,
                                  const PtString& beginn);
  bool ReSetFormularIdSubUeberBeginn(const PtString& nrText, const PtString& formularId, const PtDate& date,
                                     const PtString& beginn);

  TLohnProject* GetLohnProject() const { return m_pLohnProject; }
  TMandant* GetMandant() const { return m_pMandant; }
  ZMVAccess GetAccess() const { return m_Access; }

  // The employee keys of one employee and month (InitANVector); the
  // certificate code reads its last entry and may empty it.
  std::vector<unsigned long> m_ANVector;
  // The project that called the module ("Lohn" or "Steuern"), set by the
  // module's work items; empty until one says.
  PtString m_strAufrufendesProjekt;

 private:
  // One month of SchreibeFormularId and SchreibeFormularIdUeberBeginn.
  Verweis FormularIdImMonat(const PtString& nrText, const PtString& fehlzeitId, const PtString& formularId,
                            const PtDate& date);
  Verweis FormularIdImMonatUeberBeginn(const PtString& nrText, const PtString& formularId, const PtDate& date,
                                       const PtString& beginn);
  // The absence's form id written at index i of the employee key's absences.
  Verweis SchreibeFormularIdAn(unsigned long key, const PtString& formularId, const PtDate& date, int i);
  int LohnWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
               TVariant& value, int index);
  // One payroll read, answered from the WerteVorrat when one lives.
  int Lohn(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
           TVariant& value, int index);
  int LohnFormatiert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                     PtString& text, int index);
  // The kept answer of a read, read and kept first when it is not there.
  const TLohnProject::WertAnfrage& Antwort(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                                           const PtDate& to, int index, bool bFormatiert);
  WerteVorrat* m_pVorrat = nullptr;  // the innermost living one
  Lesevorrat* m_pLesevorrat = nullptr;  // the innermost living one
  // A read answered from the living Lesevorrat, read and kept there first
  // when it is not (a read that cannot be kept goes to einmal).
  const Lesevorrat::Antwort& AusLesevorrat(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                                           const PtDate& to, int index, bool bFormatiert,
                                           Lesevorrat::Antwort& einmal);
  // What both lookups answer alike: "KOMMA" (", " for every source, asking
  // none) and the data server's values (source 4, its text when it has a
  // server); nothing for the rest.
  struct EigeneAntwort {
    int rc;
    std::optional<PtString> text;
  };
  std::optional<EigeneAntwort> GemeinsameAntwort(ZMVType type, const PtString& name);
  int AnsprechPartnerWert(const PtString& name, TVariant& value);
  // The employee's running number at a date (GetWert with index -5).
  unsigned short LfdNr(unsigned long nr, const PtDate& from, const PtDate& to);

  TLohnProject* m_pLohnProject = nullptr;
  TMandant* m_pMandant = nullptr;
  RQDDEServer* m_pDDEServer = nullptr;
  ZMVAccess m_Access;
  TAnsprechPartner* m_pAnsprechPartner = nullptr;
};

// Reads a month "MMJJ", "MM.JJ", "MMJJJJ" or "MM.JJJJ" (4 to 7 characters)
// into date (day 0). 0 when it is a month (also the null month "0000"), -1
// otherwise; a text of the wrong length leaves date as it was.
int ConvertStringToMonatJahr(const PtString& text, PtDate& date);
