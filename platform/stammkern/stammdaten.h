#pragma once
// The master data of a client as the modules read it: the master record
// (kind, the two name fields, tax number, marital status, finance offices),
// the person record with its person, spouse and legal representative, the
// company record with its register data and locations, address names with
// their addresses and communication entries, bank accounts, and in the
// global database the banks and the finance offices.
//
// The records are read, never written, by the modules; fixtures fill the
// tables (demo data, tests). Every reader binds its values; a failed read
// answers its error code, a missing record PtErrCode::NotFound.
#include <cstdint>
#include <memory>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

// The kinds of a client.
namespace MandantArt {
constexpr int kPerson = 0;
constexpr int kFirma = 1;
constexpr int kPersonMitFirma = 2;
}  // namespace MandantArt

// Address kinds: a person's address and a company location's address.
constexpr int kAnschriftPerson = 1;
constexpr int kAnschriftStandort = 3;

// Makes the master-data tables of a client database and of the global
// database (once per connection); 0 or an error code.
[[nodiscard]] int StammdatenSchema(PtBase* mandantBase);
[[nodiscard]] int StammdatenSchemaGlobal(PtBase* globalBase);

// One address of an address name.
struct Anschrift {
  int64_t oid = 0;
  int art = 0;
  PtString strasse;  // the street line as stored: street and house number
  PtString plz, ort, postfach, postfachPlz;
  PtString textNachPostfachPlz, textNachOrt;
  PtString staat[4];  // country name and its three further texts
  void getStaat(PtString& name, PtString& angabe2, PtString& angabe3, PtString& angabe4) const;
};

// A name with its addresses (in stored order) and communication entries.
class AdressName {
 public:
  static int Lese(PtBase* base, int64_t oid, std::unique_ptr<AdressName>& out);
  int64_t GetOid() const { return m_nOid; }
  void getNamen(PtString& name, PtString& vorname) const {
    name = m_sName;
    vorname = m_sVorname;
  }
  const std::vector<Anschrift>& GetAnschriften() const { return m_anschriften; }
  // The communication entry of (medium type, use, location): 0 and its
  // text, PtErrCode::NotFound or an error code.
  int seekKommMedium(int medium, int verwendung, int ort, PtString& text) const;

 private:
  PtBase* m_pBase = nullptr;
  int64_t m_nOid = 0;
  PtString m_sName, m_sVorname;
  std::vector<Anschrift> m_anschriften;
};

class Person {
 public:
  static int Lese(PtBase* base, int64_t oid, std::unique_ptr<Person>& out);
  int64_t GetOid() const { return m_nOid; }
  // The letter address, its lines separated by line ends (the first is
  // the salutation): 0, or PtErrCode::NotFound when the person has none.
  int getBriefAdresse(PtString& text) const;
  const PtString& getBeruf() const { return m_sBeruf; }
  const PtDate& getGeburtsdatum() const { return m_geburtsdatum; }
  const PtString& getIdNr() const { return m_sIdNr; }
  // The church-tax denomination by name ("evangelisch", ...); empty: none.
  const PtString& getKonfession() const { return m_sKonfession; }
  int GetAdressName(std::unique_ptr<AdressName>& out) const;

 private:
  PtBase* m_pBase = nullptr;
  int64_t m_nOid = 0, m_nAdressName = 0;
  PtString m_sBriefAdresse, m_sBeruf, m_sIdNr, m_sKonfession;
  PtDate m_geburtsdatum = PtDate::Null();
};

// The marriage record of a person client: the partner and the partner's
// birth name.
class Ehestand {
 public:
  Ehestand(PtBase* base, int64_t partner, const PtString& geburtsname)
      : m_pBase(base), m_nPartner(partner), m_sGeburtsname(geburtsname) {}
  int GetPartner(std::unique_ptr<Person>& out) const { return Person::Lese(m_pBase, m_nPartner, out); }
  const PtString& getGeburtsname() const { return m_sGeburtsname; }

 private:
  PtBase* m_pBase;
  int64_t m_nPartner;
  PtString m_sGeburtsname;
};

// The legal representative of a person or company client.
class GesetzlVertreter {
 public:
  GesetzlVertreter(PtBase* base, int64_t person) : m_pBase(base), m_nPerson(person) {}
  int GetPerson(std::unique_ptr<Person>& out) const { return Person::Lese(m_pBase, m_nPerson, out); }

 private:
  PtBase* m_pBase;
  int64_t m_nPerson;
};

// A bank account: its numbers, its bank (by bank code, global database) and,
// when it has one, its own holder (an address name with a holder text).
class BankKonto {
 public:
  int64_t GetOid() const { return m_nOid; }
  const PtString& GetKontonummer() const { return m_sKontonummer; }
  const PtString& GetIban() const { return m_sIban; }
  const PtString& GetBic() const { return m_sBic; }
  long GetBankleitzahl() const { return m_nBlz; }
  // Whether the account refers to a holder of its own.
  bool IsInhaberGueltig() const { return m_nInhaber > 0; }
  int GetInhaber(std::unique_ptr<AdressName>& out) const;
  const PtString& GetInhaberText() const { return m_sInhaberText; }

 private:
  friend class BankKontoSet;
  PtBase* m_pBase = nullptr;
  int64_t m_nOid = 0, m_nInhaber = 0;
  long m_nBlz = 0;
  PtString m_sKontonummer, m_sIban, m_sBic, m_sInhaberText;
};

// The accounts of a person or company record in their order: each is read
// by its position alone (one indexed read), never by walking from the first.
class BankKontoSet {
 public:
  // Owner kinds.
  static constexpr int kPerson = 1;
  static constexpr int kFirma = 2;
  BankKontoSet(PtBase* base, int eigner, int64_t eignerOid)
      : m_pBase(base), m_nEignerArt(eigner), m_nEigner(eignerOid) {}
  // The number of accounts; 0 also when it cannot be read.
  int GetAnzahl() const;
  // Account i (from 0): 0 and the account, PtErrCode::NotFound or an error.
  int Hole(int index, std::shared_ptr<BankKonto>& out) const;
  // Adds an account at the end (fixtures and benchmarks): 0 or an error.
  [[nodiscard]] int Fuege(const PtString& kontonummer, const PtString& iban, const PtString& bic, long blz,
                          int64_t inhaber = 0, const PtString& inhaberText = PtString());

 private:
  PtBase* m_pBase;
  int m_nEignerArt;
  int64_t m_nEigner;
};

class PersonenMandant {
 public:
  static int Lese(PtBase* base, int64_t oid, std::unique_ptr<PersonenMandant>& out);
  int64_t GetOid() const { return m_nOid; }
  int GetPerson(std::unique_ptr<Person>& out) const { return Person::Lese(m_pBase, m_nPerson, out); }
  // NotFound when the person is not married (no partner).
  int GetEhestand(std::unique_ptr<Ehestand>& out) const;
  int GetGesetzlVertreter(std::unique_ptr<GesetzlVertreter>& out) const;
  BankKontoSet GetKonten() const { return BankKontoSet(m_pBase, BankKontoSet::kPerson, m_nOid); }

 private:
  PtBase* m_pBase = nullptr;
  int64_t m_nOid = 0, m_nPerson = 0, m_nPartner = 0, m_nVertreter = 0;
  PtString m_sGeburtsname;
};

// One location of a company, with its address name.
class Standort {
 public:
  Standort(PtBase* base, int64_t adressName) : m_pBase(base), m_nAdressName(adressName) {}
  int GetAdressName(std::unique_ptr<AdressName>& out) const { return AdressName::Lese(m_pBase, m_nAdressName, out); }

 private:
  PtBase* m_pBase;
  int64_t m_nAdressName;
};

class FirmenMandant {
 public:
  static int Lese(PtBase* base, int64_t oid, std::unique_ptr<FirmenMandant>& out);
  int64_t GetOid() const { return m_nOid; }
  const PtString& getName1() const { return m_sName1; }
  const PtString& getName2() const { return m_sName2; }
  int GetAdressName(std::unique_ptr<AdressName>& out) const { return AdressName::Lese(m_pBase, m_nAdressName, out); }
  const PtString& getRegistergericht() const { return m_sRegistergericht; }
  const PtString& getHRNr() const { return m_sHRNr; }
  // The record's three dates in their storage order (0, 1, 2).
  PtDate GetDatum(int i) const { return i >= 0 && i < 3 ? m_datum[i] : PtDate::Null(); }
  // The text stored before the dates.
  const PtString& getText() const { return m_sText; }
  // Location i (from 0) in stored order.
  int GetStandort(int index, std::unique_ptr<Standort>& out) const;
  int GetGesetzlVertreter(std::unique_ptr<GesetzlVertreter>& out) const;
  BankKontoSet GetKonten() const { return BankKontoSet(m_pBase, BankKontoSet::kFirma, m_nOid); }

 private:
  PtBase* m_pBase = nullptr;
  int64_t m_nOid = 0, m_nAdressName = 0, m_nVertreter = 0;
  PtString m_sName1, m_sName2, m_sRegistergericht, m_sHRNr, m_sText;
  PtDate m_datum[3] = {PtDate::Null(), PtDate::Null(), PtDate::Null()};
};

// The master record of a client in its database.
class MandantStamm {
 public:
  // NotFound when the client has none.
  static int Lese(PtBase* base, unsigned long mandantNr, std::unique_ptr<MandantStamm>& out);
  unsigned long GetMandantNr() const { return m_nNr; }
  PtBase* GetBase() const { return m_pBase; }
  int GetArt() const { return m_nArt; }
  // Name field 1 and 2 (a person client: surname and first name).
  const PtString& GetName1() const { return m_sName1; }
  const PtString& GetName2() const { return m_sName2; }
  long GetOptionen() const { return m_nOptionen; }
  // NotFound without a reference.
  int GetPersonenMandant(std::unique_ptr<PersonenMandant>& out) const;
  int GetFirmenMandant(std::unique_ptr<FirmenMandant>& out) const;
  const PtString& GetSteuernummer() const { return m_sSteuernummer; }
  const PtString& GetAbwSteuernummerFirma() const { return m_sAbwSteuernummerFirma; }
  long GetHauptfinanzamt() const { return m_nHauptfinanzamt; }
  long GetAbwFirmenfinanzamt() const { return m_nAbwFirmenfinanzamt; }
  const PtString& GetFamilienstand() const { return m_sFamilienstand; }
  const PtDate& GetFamilienstandAb() const { return m_familienstandAb; }
  const PtDate& GetGetrenntSeit() const { return m_getrenntSeit; }

 private:
  PtBase* m_pBase = nullptr;
  unsigned long m_nNr = 0;
  int m_nArt = MandantArt::kFirma;
  long m_nOptionen = 0, m_nHauptfinanzamt = 0, m_nAbwFirmenfinanzamt = 0;
  int64_t m_nPersonenMandant = 0, m_nFirmenMandant = 0;
  PtString m_sName1, m_sName2, m_sSteuernummer, m_sAbwSteuernummerFirma, m_sFamilienstand;
  PtDate m_familienstandAb = PtDate::Null(), m_getrenntSeit = PtDate::Null();
};

// A bank of the global database.
class Kreditinstitut {
 public:
  static int Lese(PtBase* globalBase, long blz, std::unique_ptr<Kreditinstitut>& out);
  long M_Bankleitzahl(int) const { return m_nBlz; }
  // The bank's names: the first is its full name.
  void getNamen(PtString& name1, PtString& name2) const {
    name1 = m_sName;
    name2 = m_sKurzname;
  }
  const PtString& GetBic() const { return m_sBic; }

 private:
  long m_nBlz = 0;
  PtString m_sName, m_sKurzname, m_sBic;
};

// A finance office of the global database: its four-digit number, name,
// district number (the number that leads the tax numbers it gives), federal
// state, the format of its tax numbers ("9" a digit, anything else a
// separator, "99/999/99999") and its address.
class Finanzamt {
 public:
  static int Lese(PtBase* globalBase, long nr, std::unique_ptr<Finanzamt>& out);
  // The office of a district number (the lowest office number when several
  // states use it; land 0: any state): 0, NotFound or an error.
  static int LeseZuBezirk(PtBase* globalBase, int land, long bezirk, std::unique_ptr<Finanzamt>& out);
  // Every office in ascending number (the chooser's list).
  static int LeseAlle(PtBase* globalBase, std::vector<Finanzamt>& out);
  long GetNr() const { return m_nNr; }
  const PtString& GetName() const { return m_sName; }
  long GetBezirk() const { return m_nBezirk; }
  int GetLand() const { return m_nLand; }
  const PtString& GetFormat() const { return m_sFormat; }
  const PtString& GetStrasse() const { return m_sStrasse; }
  const PtString& GetPlz() const { return m_sPlz; }
  const PtString& GetOrt() const { return m_sOrt; }

 private:
  static void Aus(const PtStatement& st, Finanzamt& f);
  long m_nNr = 0, m_nBezirk = 0;
  int m_nLand = 0;
  PtString m_sName, m_sFormat, m_sStrasse, m_sPlz, m_sOrt;
};
