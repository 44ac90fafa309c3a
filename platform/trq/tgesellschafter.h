#pragma once
// The shareholder register of a client: the partners of a partnership with
// their shares, coded attributes and versions, kept in the client's own
// database (tables "gs_*", made by GesellschafterSchema).
//
// - The register is one record; the register editor holds its record lock
//   while the register is open (Sperre/Entsperre), and a reader sees that
//   as IsLocked.
// - A partner entry handed out by the access object is locked for this
//   workstation until UnLockObject or its last Forget. An entry that the
//   editor holds locked elsewhere is handed out unlocked with its stored
//   data: the register's lock already tells the reader so.
// - An entry is read with its row; its attributes, shares and versions are
//   read together by one query on the first question about any of them and
//   kept with the entry (an entry handed out is one reading of the
//   partner, as its row is).
// - Attributes and versions hold from their valid-from date on; the state
//   "at" a date is the last one that began on or before it. At the null
//   date (no reference date) the first recorded state holds.
// - A column left NULL is a value never recorded: its query fails
//   (PtErrCode::NotFound) and leaves the caller's output untouched.
//
// Every query binds its values; nothing of a record reaches the SQL text.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class TMandant;
class TRQGesellschafter;

// The tables of the register in a client database; 0 or an error code.
[[nodiscard]] int GesellschafterSchema(PtBase* mandantBase);

class TGesellschafterVerzeichnis : public TObject {
 public:
  // How the register takes the partners' shares: as a fraction (0), as a
  // percentage (1), and both again with a capital account (2, 3).
  enum eAnteilsverteilung { kBruch = 0, kProzent = 1, kBruchMitKapital = 2, kProzentMitKapital = 3 };

  TGesellschafterVerzeichnis(PtBase* base, int64_t sperre, eAnteilsverteilung erfassung);
  ~TGesellschafterVerzeichnis() override;

  // Whether another workstation has the register open for editing.
  bool IsLocked();
  eAnteilsverteilung GetAnteilserfassung() const { return m_eErfassung; }
  // Readies the entries for reading: checks that the partner table can be
  // read; 0 or the database's error.
  int BereiteEintraegeVor();
  // The register editor's lock (this workstation); 0,
  // PtErrCode::LockedElsewhere or an error code.
  [[nodiscard]] int Sperre();
  [[nodiscard]] int Entsperre();

 private:
  PtBase* m_pBase;
  int64_t m_nSperre;  // the register's lock id
  eAnteilsverteilung m_eErfassung;
  bool m_bGesperrt = false;
};

// One version of a partner's data (the corporation share among others).
class TGesellschafterVersion : public TObject {
 public:
  TGesellschafterVersion(const PtDate& ab, double kapitalgesellschaftProzent)
      : m_ab(ab), m_dProzent(kapitalgesellschaftProzent) {}
  const PtDate& GetGueltigAb() const { return m_ab; }
  // The percentage held by corporations.
  double GetBeteiligteKapitalgesellschProzent() const { return m_dProzent; }

 private:
  PtDate m_ab;
  double m_dProzent;
};

class TRQGesellschafter : public TObject {
 public:
  // The legal form of the partnership the register belongs to (0: any).
  enum Gesellschaftsform { kAlle = 0 };

  // One share of a partner: valid from a date, the contribution, and the
  // share as fraction (numerator and denominator texts as entered) or as a
  // percentage, with the capital account where the register keeps one.
  class TBeteiligung {
   public:
    PtDate m_gueltigAb;
    double m_dEinlage = 0;
    double m_dKapital = 0;
    double m_dProzent = 0;  // 0: from the fraction
    PtString m_sZaehler, m_sNenner;

    int GetAnteilGueltigAb(PtDate& ab) const {
      ab = m_gueltigAb;
      return 0;
    }
    double GetAnteilEinlage() const { return m_dEinlage; }
    const PtString& GetZaehler() const { return m_sZaehler; }
    const PtString& GetNenner() const { return m_sNenner; }
  };

  TRQGesellschafter(PtBase* base, int64_t id, int64_t sperre, int position);
  ~TRQGesellschafter() override;

  int GetPosition() const { return m_nPosition; }

  // Locks the entry for this workstation (see the head of the file).
  [[nodiscard]] int LockObject() override;
  [[nodiscard]] int UnLockObject() override;
  bool HoldsLock() const { return m_bGesperrt; }

  // Queries: 0 and the outputs, else a code and the outputs untouched.
  virtual int GetGeburtsdatum(PtDate& out) const;
  virtual int GetLand(PtString& out) const;  // the country code, as stored
  virtual int GetNamenszusatz(PtString& out) const;
  virtual int GetAnrede(PtString& out) const;
  virtual int GetStrasse(PtString& out) const;
  virtual int GetPLZUndOrt(PtString& plz, PtString& ort) const;
  virtual int GetSteuerIdentnummer(PtString& out) const;
  virtual int GetTitel(PtString& out) const;
  virtual int GetAkademischerGrad(PtString& out) const;
  // The partner's finance office: its text on the forms and its number
  // (the office's key in the global database).
  virtual int GetFinanzamt(PtString& text, PtString& nummer) const;
  virtual int GetSteuernummer(PtString& out) const;  // as entered
  virtual int GetGesellschafterNr(long& out) const;
  // The name in two parts: the first is the one page labels show alone
  // (the surname or the company's name), the second the first name or the
  // company's second line.
  virtual int GetNamensteile(PtString& teil1, PtString& teil2) const;
  // The address lines A (name line), B, C (further lines) and D (post box).
  virtual int GetAdresseA(PtString& out) const;
  virtual int GetAdresseB(PtString& out) const;
  virtual int GetAdresseC(PtString& out) const;
  virtual int GetAdresseD(PtString& out) const;
  // Entry into and leaving of the partnership.
  virtual int GetDatum1(PtDate& out) const;
  virtual int GetDatum2(PtDate& out) const;
  // Coded attributes at a date: the kind (0 to 4: 0 and 1 natural persons),
  // a second code (0 to 9), a third code (1 to 5) and a yes/no mark.
  virtual int GetArtAm(const PtDate& am, int& out) const;
  virtual int GetZweitKennungAm(const PtDate& am, int& out) const;
  virtual int GetDrittKennungAm(const PtDate& am, int& out) const;
  virtual int GetJaNeinAm(const PtDate& am, bool& out) const;
  // The share at a position of the partner's shares (ordered by their
  // position); PtErrCode::NotFound past the last.
  virtual int GetBeteiligung(int position, std::shared_ptr<const TBeteiligung>& out) const;
  // The version at a date or at a position (version type 2: the tax
  // version; the flags are the framework's and not used here).
  int GetGesellschafterVersionAt(const PtDate& am, int typ, bool flag1, bool flag2,
                                 std::unique_ptr<TGesellschafterVersion>& out) const;
  int GetGesellschafterVersionAt(int position, int typ, std::unique_ptr<TGesellschafterVersion>& out) const;

  // Reads the entry's own row (its history again on the next question);
  // 0, PtErrCode::NotFound or an error code.
  int Lese();

 private:
  friend class TKorvaneGesellschafterAccess;
  // The entry's row from the statement's current row, its columns (those
  // of Spalte, then nr) from the column `erste` on.
  void UebernimmZeile(const PtStatement& st, int erste);
  // The attributes, shares and versions, read once; 0 or the read's code
  // (a failed read is tried again on the next question).
  int LeseVerlauf() const;
  enum Spalte {
    kAnrede, kTitel, kAkadGrad, kName1, kName2, kNamenszusatz, kStrasse, kPlz, kOrt, kLand, kAdresseA, kAdresseB,
    kAdresseC, kAdresseD, kGeburtsdatum, kDatum1, kDatum2, kSteuernummer, kIdNr, kFinanzamt, kFinanzamtNr,
    kSpaltenAnzahl
  };
  int Text(Spalte s, PtString& out) const;
  int Datum(Spalte s, PtDate& out) const;
  // The attribute column (art, zweit, dritt, janein) at a date.
  int MerkmalAm(const PtDate& am, int spalte, long long& out) const;

  PtBase* m_pBase;
  int64_t m_nId;
  int64_t m_nSperre;
  int m_nPosition;
  bool m_bGesperrt = false;
  long m_nNr = 0;
  bool m_bNrDa = false;
  PtString m_texte[kSpaltenAnzahl];
  bool m_da[kSpaltenAnzahl] = {};

  // One attribute row: its valid-from date as stored ("JJJJMMTT") and the
  // four codes (art, zweit, dritt, janein), each present or never recorded.
  struct Merkmal {
    std::string ab;
    long long wert[4] = {};
    bool da[4] = {};
  };
  struct Version {
    int pos = 0;
    std::string ab;
    double prozent = 0;
  };
  struct Verlauf {
    std::vector<Merkmal> merkmale;  // in the order of their dates
    std::vector<std::pair<int, std::shared_ptr<const TBeteiligung>>> anteile;  // by position
    std::vector<Version> versionen;                                            // by position
  };
  mutable std::unique_ptr<const Verlauf> m_pVerlauf;
};

// The partner class the module works with.
class TKorvaneGesellschafter : public TRQGesellschafter {
 public:
  using TRQGesellschafter::TRQGesellschafter;
};

// Access to one client's register.
class TKorvaneGesellschafterAccess {
 public:
  // The access to the register of the client (form 0: any; the flags are
  // the framework's); null when the client's database is not open or the
  // register's tables cannot be made.
  static std::unique_ptr<TKorvaneGesellschafterAccess> Erzeuge(TMandant* mandant, TRQGesellschafter::Gesellschaftsform form,
                                                               bool flag1, bool flag2);
  ~TKorvaneGesellschafterAccess();

  // 0 and the register with one reference for the caller; PtErrCode::NotFound
  // when the client has no register, another code when it cannot be read.
  int GetGesellschafterVerzeichnis(TGesellschafterVerzeichnis*& out);
  // 0 and the entry at the position (one reference for the caller, locked
  // as the head of the file says); PtErrCode::NotFound past the last
  // entry, another code on a failed read or lock.
  int GetGesellschafter(int position, TRQGesellschafter*& out);
  // 0 and how the register takes shares; a code without register.
  int GetGesellschafterAnteilserfassungAls(TGesellschafterVerzeichnis::eAnteilsverteilung& out);
  // Capital, share in percent and the share's fraction as two texts
  // (numerator, denominator); the flag tells whether the share came from
  // the fraction. 0, or a code without register.
  int GetKapitalUndAnteil(const TRQGesellschafter::TBeteiligung& anteil, double& kapital, double& prozent,
                          PtString& text1, PtString& text2, bool& flag);

 private:
  explicit TKorvaneGesellschafterAccess(PtBase* base) : m_pBase(base) {}
  int LeseVerzeichnis();

  PtBase* m_pBase;
  bool m_bGelesen = false;
  int m_nStatus = 0;
  int64_t m_nSperre = 0;
  TGesellschafterVerzeichnis::eAnteilsverteilung m_eErfassung = TGesellschafterVerzeichnis::kBruch;
};
