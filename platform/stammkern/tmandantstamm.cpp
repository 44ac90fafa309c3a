// The master-data services of TMandant (declared with the framework's
// client, trq/tmandant.h): each reads the client's master record.
#include "stammkern/bankverbindung.h"
#include "stammkern/mandantkopie.h"
#include "stammkern/stammdaten.h"
#include "stammkern/stammkern.h"
#include "trq/tmandant.h"

namespace {

// A missing record and a failed read both give null, so the getters built on this fall back to a
// default without reporting an error. Nothing is cached: each getter call reads the record again.
std::unique_ptr<MandantStamm> Stamm(const TMandant& mandant) {
  std::unique_ptr<MandantStamm> stamm;
  if (MandantStamm::Lese(mandant.GetBase(), mandant.GetMandantNr(), stamm) != 0) stamm.reset();
  return stamm;
}

// Account `index` of a set as a connection: 0, -1 none, or the read's code.
int Verbindung(const BankKontoSet& konten, int index, PtBase* base, std::unique_ptr<TBankVerbindung>& out) {
  std::shared_ptr<BankKonto> konto;
  const int rc = konten.Hole(index, konto);
  // Turns NotFound into -1, the answer of the bank connection methods for no such account; other
  // codes pass through unchanged.
  if (rc == PtErrCode::NotFound) return -1;
  if (rc != 0) return rc;
  // The connection shares ownership of the account, so it stays valid after the set it came from
  // is gone.
  out = std::make_unique<TBankVerbindung>(std::move(konto), base, 0);
  return 0;
}

}  // namespace

int TMandant::GetMandantTyp() const {
  const auto stamm = Stamm(*this);
  // A client without a readable master record counts as a company.
  return stamm ? stamm->GetArt() : MandantArt::kFirma;
}

// The order matters: the schema must be there before the write, the kind and its pending copy go
// into one unit, and the transfer to the global database follows the commit.
int TMandant::SetMandantTyp(int typ) {
  PtBase* base = GetBase();
  if (int rc = StammdatenSchema(base)) return rc;
  // With the pending copy of the kind in the global database, in one unit.
  PtStoreUnit einheit(base);
  if (einheit.Begun()) return einheit.Begun();
  // Creates the record when the client has none yet; otherwise only the kind changes and the other
  // columns keep their values.
  if (int rc = PtStatement(*base,
                           "INSERT INTO stamm_mandant(nr, art) VALUES(?,?) ON CONFLICT(nr) DO UPDATE SET art = "
                           "excluded.art")
                   .BindAll(GetMandantNr(), typ)
                   .Run())
    return rc;
  // Noted before the commit, so that a stored kind is never without its pending copy.
  if (int rc = MandantKopie::Merke(base, GetMandantNr())) return rc;
  if (int rc = einheit.Commit()) return rc;
  // The kind is already committed here, so the outcome of the transfer does not change the result.
  MandantKopie::Uebertrage(base);
  return 0;
}

PtString TMandant::GetSteuernummer() const {
  const auto stamm = Stamm(*this);
  return stamm ? stamm->GetSteuernummer() : PtString();
}

PtString TMandant::GetAbwSteuernummerFirma() const {
  const auto stamm = Stamm(*this);
  return stamm ? stamm->GetAbwSteuernummerFirma() : PtString();
}

PtString TMandant::GetFamilienstand() const {
  const auto stamm = Stamm(*this);
  return stamm ? stamm->GetFamilienstand() : PtString();
}

PtDate TMandant::GetFamilienstandAb() const {
  const auto stamm = Stamm(*this);
  // The null date stands for no readable record.
  return stamm ? stamm->GetFamilienstandAb() : PtDate::Null();
}

PtDate TMandant::GetGetrenntSeit() const {
  const auto stamm = Stamm(*this);
  return stamm ? stamm->GetGetrenntSeit() : PtDate::Null();
}

namespace {

// The client's person (partner: the spouse): 0, NotFound or a read's code.
int PersonDesMandanten(const TMandant& mandant, bool partner, std::unique_ptr<Person>& out) {
  out.reset();
  const auto stamm = Stamm(mandant);
  std::unique_ptr<PersonenMandant> person;
  if (!stamm) return PtErrCode::NotFound;
  // A read that reports success but delivers no object is treated as NotFound, so the pointer can
  // be used below.
  if (int rc = stamm->GetPersonenMandant(person); rc != 0 || !person) return rc != 0 ? rc : PtErrCode::NotFound;
  if (!partner) return person->GetPerson(out);
  std::unique_ptr<Ehestand> ehe;
  // The spouse is reached through the marriage record; a client without one ends here with
  // NotFound.
  if (int rc = person->GetEhestand(ehe); rc != 0 || !ehe) return rc != 0 ? rc : PtErrCode::NotFound;
  return ehe->GetPartner(out);
}

}  // namespace

bool TMandant::GetKonfession(PtString& out) const {
  std::unique_ptr<Person> person;
  // The text is emptied when the person can't be read, so false covers a missing person, a failed
  // read and an empty entry alike.
  out = PersonDesMandanten(*this, false, person) == 0 && person ? person->getKonfession() : PtString();
  return !out.IsEmpty();
}

bool TMandant::GetKonfessionEhePartner(PtString& out) const {
  std::unique_ptr<Person> person;
  out = PersonDesMandanten(*this, true, person) == 0 && person ? person->getKonfession() : PtString();
  return !out.IsEmpty();
}

// 0 means there is a spouse, -1 none, anything else is a read's error code; a plain truth test
// would read it the wrong way round. Only index 0 can have one.
int TMandant::HasEhegatte(int index) const {
  if (index != 0) return -1;
  std::unique_ptr<Person> partner;
  const int rc = PersonDesMandanten(*this, true, partner);
  return rc == PtErrCode::NotFound ? -1 : rc;
}

int TMandant::GetFinanzamt(int land, long bezirk, std::unique_ptr<Finanzamt>& out) const {
  out.reset();
  const int rc = Finanzamt::LeseZuBezirk(GetStammkernStDbTools()->GetGlobalbase(), land, bezirk, out);
  return rc == PtErrCode::NotFound ? -1 : rc;
}

int TMandant::GetBankverbindungPrivat(int index, std::unique_ptr<TBankVerbindung>& out) const {
  out.reset();
  std::unique_ptr<MandantStamm> stamm;
  std::unique_ptr<PersonenMandant> person;
  // Reads the record directly rather than through Stamm, which would lose the error code. NotFound
  // from either step becomes -1, and the second step runs only after the first has delivered a
  // record.
  int rc = MandantStamm::Lese(GetBase(), GetMandantNr(), stamm);
  if (rc == 0) rc = stamm->GetPersonenMandant(person);
  if (rc == PtErrCode::NotFound) return -1;
  if (rc != 0) return rc;
  return Verbindung(person->GetKonten(), index, GetBase(), out);
}

int TMandant::GetBankverbindungFirma(int index, std::unique_ptr<TBankVerbindung>& out) const {
  out.reset();
  std::unique_ptr<MandantStamm> stamm;
  std::unique_ptr<FirmenMandant> firma;
  int rc = MandantStamm::Lese(GetBase(), GetMandantNr(), stamm);
  // Same path as for the private accounts, but through the company part of the master record.
  if (rc == 0) rc = stamm->GetFirmenMandant(firma);
  if (rc == PtErrCode::NotFound) return -1;
  if (rc != 0) return rc;
  return Verbindung(firma->GetKonten(), index, GetBase(), out);
}
