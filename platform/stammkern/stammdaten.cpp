/*
 * Turns rows of the client database and the global database into record objects that refer to each
 * other by key instead of holding each other. A master record keeps the keys of its person and
 * company records, these keep the keys of persons, address names and representatives, and each
 * further object is read when its getter is called. The client records keep the plain connection
 * pointer they were read with, so the connection must outlive them; banks and finance offices keep
 * none. The static readers empty the result first, make sure the tables exist and hand over a
 * finished object or none. Fuege is the one method here that inserts rows.
 */
#include "stammkern/stammdaten.h"

#include "stammkern/mandantenprojekt.h"
#include "trq/tgesellschafter.h"

namespace {

// Client database. Texts are stored as their Windows-1252 bytes; dates as
// "JJJJMMTT" or "TT.MM.JJJJ", the empty text for none. Keys are numbers.
constexpr const char* kSchemaStammdaten = R"(
CREATE TABLE IF NOT EXISTS stamm_mandant(
  nr INTEGER PRIMARY KEY, art INTEGER NOT NULL DEFAULT 1, name1 TEXT NOT NULL DEFAULT '',
  name2 TEXT NOT NULL DEFAULT '', personen_mandant INTEGER NOT NULL DEFAULT 0,
  firmen_mandant INTEGER NOT NULL DEFAULT 0, optionen INTEGER NOT NULL DEFAULT 0,
  steuernummer TEXT NOT NULL DEFAULT '', abw_steuernummer_firma TEXT NOT NULL DEFAULT '',
  hauptfinanzamt INTEGER NOT NULL DEFAULT 0, abw_firmenfinanzamt INTEGER NOT NULL DEFAULT 0,
  familienstand TEXT NOT NULL DEFAULT '', familienstand_ab TEXT NOT NULL DEFAULT '',
  getrennt_seit TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS stamm_adressname(
  oid INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT '', vorname TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS stamm_anschrift(
  oid INTEGER PRIMARY KEY, adressname INTEGER NOT NULL, art INTEGER NOT NULL,
  strasse TEXT NOT NULL DEFAULT '', plz TEXT NOT NULL DEFAULT '', ort TEXT NOT NULL DEFAULT '',
  postfach TEXT NOT NULL DEFAULT '', postfach_plz TEXT NOT NULL DEFAULT '',
  text_postfach_plz TEXT NOT NULL DEFAULT '', text_ort TEXT NOT NULL DEFAULT '',
  staat TEXT NOT NULL DEFAULT '', staat2 TEXT NOT NULL DEFAULT '', staat3 TEXT NOT NULL DEFAULT '',
  staat4 TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS stamm_anschrift_name ON stamm_anschrift(adressname, oid);
CREATE TABLE IF NOT EXISTS stamm_kommunikation(
  oid INTEGER PRIMARY KEY, adressname INTEGER NOT NULL, medium INTEGER NOT NULL, verwendung INTEGER NOT NULL,
  ort INTEGER NOT NULL, text TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS stamm_kommunikation_name
  ON stamm_kommunikation(adressname, medium, verwendung, ort, oid);
CREATE TABLE IF NOT EXISTS stamm_person(
  oid INTEGER PRIMARY KEY, adressname INTEGER NOT NULL DEFAULT 0, briefadresse TEXT NOT NULL DEFAULT '',
  beruf TEXT NOT NULL DEFAULT '', geburtsdatum TEXT NOT NULL DEFAULT '', idnr TEXT NOT NULL DEFAULT '',
  konfession TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS stamm_personen_mandant(
  oid INTEGER PRIMARY KEY, person INTEGER NOT NULL DEFAULT 0, ehepartner INTEGER NOT NULL DEFAULT 0,
  ehe_geburtsname TEXT NOT NULL DEFAULT '', gesetzl_vertreter INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS stamm_firmen_mandant(
  oid INTEGER PRIMARY KEY, name1 TEXT NOT NULL DEFAULT '', name2 TEXT NOT NULL DEFAULT '',
  adressname INTEGER NOT NULL DEFAULT 0, registergericht TEXT NOT NULL DEFAULT '', hrnr TEXT NOT NULL DEFAULT '',
  text TEXT NOT NULL DEFAULT '', datum1 TEXT NOT NULL DEFAULT '', datum2 TEXT NOT NULL DEFAULT '',
  datum3 TEXT NOT NULL DEFAULT '', gesetzl_vertreter INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS stamm_standort(
  firma INTEGER NOT NULL, pos INTEGER NOT NULL, adressname INTEGER NOT NULL, PRIMARY KEY(firma, pos));
CREATE TABLE IF NOT EXISTS stamm_bankkonto(
  oid INTEGER PRIMARY KEY, eigner INTEGER NOT NULL, eigner_oid INTEGER NOT NULL, pos INTEGER NOT NULL,
  kontonummer TEXT NOT NULL DEFAULT '', iban TEXT NOT NULL DEFAULT '', bic TEXT NOT NULL DEFAULT '',
  blz INTEGER NOT NULL DEFAULT 0, inhaber INTEGER NOT NULL DEFAULT 0, inhaber_text TEXT NOT NULL DEFAULT '');
CREATE UNIQUE INDEX IF NOT EXISTS stamm_bankkonto_eigner ON stamm_bankkonto(eigner, eigner_oid, pos);
)";

// Global database: the banks and the finance offices.
constexpr const char* kSchemaGlobal = R"(
CREATE TABLE IF NOT EXISTS stamm_kreditinstitut(
  blz INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT '', kurzname TEXT NOT NULL DEFAULT '',
  bic TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS stamm_finanzamt(
  nr INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT '', bezirk INTEGER NOT NULL DEFAULT 0,
  land INTEGER NOT NULL DEFAULT 0, format TEXT NOT NULL DEFAULT '', strasse TEXT NOT NULL DEFAULT '',
  plz TEXT NOT NULL DEFAULT '', ort TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS stamm_finanzamt_bezirk ON stamm_finanzamt(bezirk, land, nr);
)";

// Maps a text column to a date in which Null stands for both an empty text and a text that does
// not parse. A caller therefore cannot tell a missing date from an unreadable one, and an
// unreadable one does not make the whole record fail.
PtDate Datum(const PtStatement& st, int spalte) {
  const std::string_view text = st.Bytes(spalte);
  if (text.empty()) return PtDate::Null();
  const PtDate d = PtDate::ParseBytes(text);
  return d.IsDate() ? d : PtDate::Null();
}

// The answer of a read of one row: NotFound when none came.
int OhneZeile(const PtStatement& st) { return st.Error() ? st.Error() : PtErrCode::NotFound; }

}  // namespace

// Also the null check of the client readers: they call it before they dereference the connection,
// so a null base comes back as NotOpen. The steps run in order and the first error ends them, so a
// non-zero answer can leave the later tables unmade.
int StammdatenSchema(PtBase* base) {
  if (!base) return PtErrCode::NotOpen;
  // The shareholder register belongs to a client's master data.
  if (int rc = base->EnsureSchema("stammkern-stamm", kSchemaStammdaten)) return rc;
  if (int rc = MandantenProjektSchema(base)) return rc;
  return GesellschafterSchema(base);
}

// The counterpart for the global database, under a schema name of its own. The readers of banks
// and finance offices must be given the global connection, since these two tables are not part of
// the client schema.
int StammdatenSchemaGlobal(PtBase* base) {
  return base ? base->EnsureSchema("stammkern-stamm-global", kSchemaGlobal) : PtErrCode::NotOpen;
}

// --- Addresses --------------------------------------------------------------------

void Anschrift::getStaat(PtString& name, PtString& angabe2, PtString& angabe3, PtString& angabe4) const {
  name = staat[0];
  angabe2 = staat[1];
  angabe3 = staat[2];
  angabe4 = staat[3];
}

// Reads the name row first and then its addresses with a second statement. The object is built
// aside and moved to the result at the very end, so an error while reading addresses leaves the
// caller with null, not with a name whose list is cut short.
int AdressName::Lese(PtBase* base, int64_t oid, std::unique_ptr<AdressName>& out) {
  out.reset();
  // An unset reference is stored as 0, so following one ends here without touching the database.
  // The test comes before the connection is looked at: key 0 with a null base answers NotFound,
  // not NotOpen.
  if (oid <= 0) return PtErrCode::NotFound;
  if (int rc = StammdatenSchema(base)) return rc;
  auto name = std::make_unique<AdressName>();
  name->m_pBase = base;
  name->m_nOid = oid;
  {
    // The inner block ends this statement before the address query starts.
    PtStatement st(*base, "SELECT name, vorname FROM stamm_adressname WHERE oid = ?");
    st.Bind(1, static_cast<long long>(oid));
    // Step answers false both when there is no row and when the read failed; OhneZeile tells the
    // two apart, so a database error is not taken for a missing record.
    if (!st.Step()) return OhneZeile(st);
    name->m_sName = st.Text(0);
    name->m_sVorname = st.Text(1);
  }
  PtStatement st(*base,
                 "SELECT oid, art, strasse, plz, ort, postfach, postfach_plz, text_postfach_plz, text_ort, staat, "
                 "staat2, staat3, staat4 FROM stamm_anschrift WHERE adressname = ? ORDER BY oid");
  st.Bind(1, static_cast<long long>(oid));
  while (st.Step()) {
    Anschrift a;
    a.oid = st.Int(0);
    a.art = static_cast<int>(st.Int(1));
    a.strasse = st.Text(2);
    a.plz = st.Text(3);
    a.ort = st.Text(4);
    a.postfach = st.Text(5);
    a.postfachPlz = st.Text(6);
    a.textNachPostfachPlz = st.Text(7);
    a.textNachOrt = st.Text(8);
    // The four country texts are the last selected columns: i = 0 reads column 9 (staat) and i = 3
    // reads column 12 (staat4). A column added to the SELECT before them shifts this base.
    for (int i = 0; i < 4; ++i) a.staat[i] = st.Text(9 + i);
    name->m_anschriften.push_back(std::move(a));
  }
  // The loop also ends on an error, so the list counts as complete only after this check. A name
  // without any address passes it and is a valid result with an empty list.
  if (st.Error()) return st.Error();
  out = std::move(name);
  return 0;
}

// When several entries share medium, use and location, the one with the lowest object id wins; the
// index on these columns ends in oid, which serves this order. The text is left unchanged unless
// an entry is found. The tables are not ensured here because Lese did that before it handed out
// the object.
int AdressName::seekKommMedium(int medium, int verwendung, int ort, PtString& text) const {
  PtStatement st(*m_pBase,
                 "SELECT text FROM stamm_kommunikation WHERE adressname = ? AND medium = ? AND verwendung = ? AND "
                 "ort = ? ORDER BY oid LIMIT 1");
  st.BindAll(static_cast<long long>(m_nOid), medium, verwendung, ort);
  if (!st.Step()) return OhneZeile(st);
  text = st.Text(0);
  return 0;
}

// --- Persons ----------------------------------------------------------------------

int Person::Lese(PtBase* base, int64_t oid, std::unique_ptr<Person>& out) {
  out.reset();
  if (oid <= 0) return PtErrCode::NotFound;
  if (int rc = StammdatenSchema(base)) return rc;
  PtStatement st(
      *base, "SELECT adressname, briefadresse, beruf, geburtsdatum, idnr, konfession FROM stamm_person WHERE oid = ?");
  st.Bind(1, static_cast<long long>(oid));
  if (!st.Step()) return OhneZeile(st);
  auto p = std::make_unique<Person>();
  p->m_pBase = base;
  p->m_nOid = oid;
  p->m_nAdressName = st.Int(0);
  p->m_sBriefAdresse = st.Text(1);
  p->m_sBeruf = st.Text(2);
  p->m_geburtsdatum = Datum(st, 3);
  p->m_sIdNr = st.Text(4);
  p->m_sKonfession = st.Text(5);
  out = std::move(p);
  return 0;
}

// Leaves the caller's text untouched when there is no letter address, so a default put there
// beforehand survives.
int Person::getBriefAdresse(PtString& text) const {
  if (m_sBriefAdresse.IsEmpty()) return PtErrCode::NotFound;
  text = m_sBriefAdresse;
  return 0;
}

// Reads the address name anew at each call. A person without one has key 0, which AdressName::Lese
// answers with NotFound.
int Person::GetAdressName(std::unique_ptr<AdressName>& out) const {
  return AdressName::Lese(m_pBase, m_nAdressName, out);
}

// --- Accounts ---------------------------------------------------------------------

int BankKonto::GetInhaber(std::unique_ptr<AdressName>& out) const { return AdressName::Lese(m_pBase, m_nInhaber, out); }

// Depends on the positions staying gapless: with accounts at 0, 1 and 2 the highest is 2 and the
// answer 3. Removing an account without moving up the later ones would make the count too high and
// leave an index for which Hole finds nothing.
int BankKontoSet::GetAnzahl() const {
  if (!m_pBase || StammdatenSchema(m_pBase) != 0) return 0;
  // The positions run from 0 without gaps: the highest one tells the count.
  PtStatement st(*m_pBase, "SELECT MAX(pos) FROM stamm_bankkonto WHERE eigner = ? AND eigner_oid = ?");
  st.BindAll(m_nEignerArt, static_cast<long long>(m_nEigner));
  // MAX over no rows still yields one row, holding NULL, so an owner without accounts is
  // recognised by IsNull and not by a missing row.
  if (!st.Step() || st.IsNull(0)) return 0;
  return static_cast<int>(st.Int(0)) + 1;
}

// An index past the last account matches no row and answers NotFound, so a caller can walk upwards
// from 0 until then without asking for the count. The unique index on owner and position allows at
// most one match.
int BankKontoSet::Hole(int index, std::shared_ptr<BankKonto>& out) const {
  out.reset();
  if (index < 0) return PtErrCode::NotFound;
  if (int rc = StammdatenSchema(m_pBase)) return rc;
  PtStatement st(*m_pBase,
                 "SELECT oid, kontonummer, iban, bic, blz, inhaber, inhaber_text FROM stamm_bankkonto "
                 "WHERE eigner = ? AND eigner_oid = ? AND pos = ?");
  st.BindAll(m_nEignerArt, static_cast<long long>(m_nEigner), index);
  if (!st.Step()) return OhneZeile(st);
  auto k = std::make_shared<BankKonto>();
  k->m_pBase = m_pBase;
  k->m_nOid = st.Int(0);
  k->m_sKontonummer = st.Text(1);
  k->m_sIban = st.Text(2);
  k->m_sBic = st.Text(3);
  k->m_nBlz = static_cast<long>(st.Int(4));
  k->m_nInhaber = st.Int(5);
  k->m_sInhaberText = st.Text(6);
  out = std::move(k);
  return 0;
}

// Counting and inserting share one store unit, and the commit is reached only when the insert
// succeeded.
int BankKontoSet::Fuege(const PtString& kontonummer, const PtString& iban, const PtString& bic, long blz,
                        int64_t inhaber, const PtString& inhaberText) {
  if (int rc = StammdatenSchema(m_pBase)) return rc;
  PtStoreUnit unit(m_pBase);
  if (unit.Begun() != 0) return unit.Begun();
  // The count is the next free position: two accounts at 0 and 1 give 2. GetAnzahl also answers 0
  // when its read fails; if the owner already has an account at position 0, the unique index then
  // refuses the insert and its error is returned.
  const int pos = GetAnzahl();
  int rc = PtStatement(*m_pBase,
                       "INSERT INTO stamm_bankkonto(eigner, eigner_oid, pos, kontonummer, iban, bic, blz, inhaber, "
                       "inhaber_text) VALUES(?,?,?,?,?,?,?,?,?)")
               .BindAll(m_nEignerArt, static_cast<long long>(m_nEigner), pos, kontonummer, iban, bic, blz,
                        static_cast<long long>(inhaber), inhaberText)
               .Run();
  return rc != 0 ? rc : unit.Commit();
}

// --- Person and company records ----------------------------------------------------

int PersonenMandant::Lese(PtBase* base, int64_t oid, std::unique_ptr<PersonenMandant>& out) {
  out.reset();
  if (oid <= 0) return PtErrCode::NotFound;
  if (int rc = StammdatenSchema(base)) return rc;
  PtStatement st(*base,
                 "SELECT person, ehepartner, ehe_geburtsname, gesetzl_vertreter FROM stamm_personen_mandant "
                 "WHERE oid = ?");
  st.Bind(1, static_cast<long long>(oid));
  if (!st.Step()) return OhneZeile(st);
  auto p = std::make_unique<PersonenMandant>();
  p->m_pBase = base;
  p->m_nOid = oid;
  p->m_nPerson = st.Int(0);
  p->m_nPartner = st.Int(1);
  p->m_sGeburtsname = st.Text(2);
  p->m_nVertreter = st.Int(3);
  out = std::move(p);
  return 0;
}

// Decides by the partner key alone and reads nothing. A key whose person row is gone still yields
// a marriage record, and the missing person shows only when GetPartner answers NotFound. The birth
// name is handed on from this record, as it is stored here and not with the partner.
int PersonenMandant::GetEhestand(std::unique_ptr<Ehestand>& out) const {
  out.reset();
  if (m_nPartner <= 0) return PtErrCode::NotFound;
  out = std::make_unique<Ehestand>(m_pBase, m_nPartner, m_sGeburtsname);
  return 0;
}

// As with the marriage record, 0 means that a reference is set, not that the person behind it can
// be read.
int PersonenMandant::GetGesetzlVertreter(std::unique_ptr<GesetzlVertreter>& out) const {
  out.reset();
  if (m_nVertreter <= 0) return PtErrCode::NotFound;
  out = std::make_unique<GesetzlVertreter>(m_pBase, m_nVertreter);
  return 0;
}

int FirmenMandant::Lese(PtBase* base, int64_t oid, std::unique_ptr<FirmenMandant>& out) {
  out.reset();
  if (oid <= 0) return PtErrCode::NotFound;
  if (int rc = StammdatenSchema(base)) return rc;
  PtStatement st(*base,
                 "SELECT name1, name2, adressname, registergericht, hrnr, text, datum1, datum2, datum3, "
                 "gesetzl_vertreter FROM stamm_firmen_mandant WHERE oid = ?");
  st.Bind(1, static_cast<long long>(oid));
  if (!st.Step()) return OhneZeile(st);
  auto f = std::make_unique<FirmenMandant>();
  f->m_pBase = base;
  f->m_nOid = oid;
  f->m_sName1 = st.Text(0);
  f->m_sName2 = st.Text(1);
  f->m_nAdressName = st.Int(2);
  f->m_sRegistergericht = st.Text(3);
  f->m_sHRNr = st.Text(4);
  f->m_sText = st.Text(5);
  // The three dates follow the six columns before them, so i = 2 reads column 8, and the
  // representative comes after them in column 9.
  for (int i = 0; i < 3; ++i) f->m_datum[i] = Datum(st, 6 + i);
  f->m_nVertreter = st.Int(9);
  out = std::move(f);
  return 0;
}

// The primary key over company and position gives at most one row, and an index without a row
// answers NotFound. The location takes over just the address key; whether that address exists is
// found out by its GetAdressName.
int FirmenMandant::GetStandort(int index, std::unique_ptr<Standort>& out) const {
  out.reset();
  PtStatement st(*m_pBase, "SELECT adressname FROM stamm_standort WHERE firma = ? AND pos = ?");
  st.BindAll(static_cast<long long>(m_nOid), index);
  if (!st.Step()) return OhneZeile(st);
  out = std::make_unique<Standort>(m_pBase, st.Int(0));
  return 0;
}

int FirmenMandant::GetGesetzlVertreter(std::unique_ptr<GesetzlVertreter>& out) const {
  out.reset();
  if (m_nVertreter <= 0) return PtErrCode::NotFound;
  out = std::make_unique<GesetzlVertreter>(m_pBase, m_nVertreter);
  return 0;
}

// --- Master record ---------------------------------------------------------------------

int MandantStamm::Lese(PtBase* base, unsigned long mandantNr, std::unique_ptr<MandantStamm>& out) {
  // Unlike the readers by object id, this one has no early exit for 0: any client number is looked
  // up, and one without a row answers NotFound.
  out.reset();
  if (int rc = StammdatenSchema(base)) return rc;
  PtStatement st(*base,
                 "SELECT art, name1, name2, personen_mandant, firmen_mandant, optionen, steuernummer, "
                 "abw_steuernummer_firma, hauptfinanzamt, abw_firmenfinanzamt, familienstand, familienstand_ab, "
                 "getrennt_seit FROM stamm_mandant WHERE nr = ?");
  st.Bind(1, mandantNr);
  if (!st.Step()) return OhneZeile(st);
  auto m = std::make_unique<MandantStamm>();
  m->m_pBase = base;
  m->m_nNr = mandantNr;
  m->m_nArt = static_cast<int>(st.Int(0));
  m->m_sName1 = st.Text(1);
  m->m_sName2 = st.Text(2);
  m->m_nPersonenMandant = st.Int(3);
  m->m_nFirmenMandant = st.Int(4);
  m->m_nOptionen = static_cast<long>(st.Int(5));
  m->m_sSteuernummer = st.Text(6);
  m->m_sAbwSteuernummerFirma = st.Text(7);
  m->m_nHauptfinanzamt = static_cast<long>(st.Int(8));
  m->m_nAbwFirmenfinanzamt = static_cast<long>(st.Int(9));
  m->m_sFamilienstand = st.Text(10);
  m->m_familienstandAb = Datum(st, 11);
  m->m_getrenntSeit = Datum(st, 12);
  out = std::move(m);
  return 0;
}

// Goes by the stored reference and not by the client's kind, so the answer for a client of any
// kind depends on whether the key is set and its row exists. The same holds for the company record
// below.
int MandantStamm::GetPersonenMandant(std::unique_ptr<PersonenMandant>& out) const {
  return PersonenMandant::Lese(m_pBase, m_nPersonenMandant, out);
}

int MandantStamm::GetFirmenMandant(std::unique_ptr<FirmenMandant>& out) const {
  return FirmenMandant::Lese(m_pBase, m_nFirmenMandant, out);
}

// --- Global database ------------------------------------------------------------------

int Kreditinstitut::Lese(PtBase* globalBase, long blz, std::unique_ptr<Kreditinstitut>& out) {
  // The bank code is itself the primary key, so a code of 0, as an account without a bank has by
  // default, ends as NotFound before any query.
  out.reset();
  if (blz <= 0) return PtErrCode::NotFound;
  if (int rc = StammdatenSchemaGlobal(globalBase)) return rc;
  PtStatement st(*globalBase, "SELECT name, kurzname, bic FROM stamm_kreditinstitut WHERE blz = ?");
  st.Bind(1, blz);
  if (!st.Step()) return OhneZeile(st);
  auto k = std::make_unique<Kreditinstitut>();
  k->m_nBlz = blz;
  k->m_sName = st.Text(0);
  k->m_sKurzname = st.Text(1);
  k->m_sBic = st.Text(2);
  out = std::move(k);
  return 0;
}

// Fixed contract with the three SELECTs below: each must list nr, name, bezirk, land, format,
// strasse, plz, ort in this order. A change to one list has to be made in all three and here.
void Finanzamt::Aus(const PtStatement& st, Finanzamt& f) {
  f.m_nNr = static_cast<long>(st.Int(0));
  f.m_sName = st.Text(1);
  f.m_nBezirk = static_cast<long>(st.Int(2));
  f.m_nLand = static_cast<int>(st.Int(3));
  f.m_sFormat = st.Text(4);
  f.m_sStrasse = st.Text(5);
  f.m_sPlz = st.Text(6);
  f.m_sOrt = st.Text(7);
}

int Finanzamt::Lese(PtBase* globalBase, long nr, std::unique_ptr<Finanzamt>& out) {
  out.reset();
  if (nr <= 0) return PtErrCode::NotFound;
  if (int rc = StammdatenSchemaGlobal(globalBase)) return rc;
  PtStatement st(*globalBase,
                 "SELECT nr, name, bezirk, land, format, strasse, plz, ort FROM stamm_finanzamt WHERE nr = ?");
  st.Bind(1, nr);
  if (!st.Step()) return OhneZeile(st);
  // Created only once a row is there, and nothing after it can return an error, so filling the
  // caller's object directly leaves no half-read office behind.
  out = std::make_unique<Finanzamt>();
  Aus(st, *out);
  return 0;
}

int Finanzamt::LeseZuBezirk(PtBase* globalBase, int land, long bezirk, std::unique_ptr<Finanzamt>& out) {
  out.reset();
  if (bezirk <= 0) return PtErrCode::NotFound;
  if (int rc = StammdatenSchemaGlobal(globalBase)) return rc;
  PtStatement st(*globalBase,
                 "SELECT nr, name, bezirk, land, format, strasse, plz, ort FROM stamm_finanzamt "
                 "WHERE bezirk = ? AND (? = 0 OR land = ?) ORDER BY nr LIMIT 1");
  // The state is bound twice, once for the test against 0 and once for the comparison. With
  // offices 1200 (state 3) and 2100 (state 5) both in district 41, state 0 finds 1200 as the
  // lowest number, state 5 finds 2100, and state 7 finds none.
  st.BindAll(bezirk, land, land);
  if (!st.Step()) return OhneZeile(st);
  out = std::make_unique<Finanzamt>();
  Aus(st, *out);
  return 0;
}

// An empty table is a success with an empty list; NotFound is not used for it here.
int Finanzamt::LeseAlle(PtBase* globalBase, std::vector<Finanzamt>& out) {
  out.clear();
  if (int rc = StammdatenSchemaGlobal(globalBase)) return rc;
  PtStatement st(*globalBase,
                 "SELECT nr, name, bezirk, land, format, strasse, plz, ort FROM stamm_finanzamt ORDER BY nr");
  while (st.Step()) {
    Finanzamt f;
    Aus(st, f);
    out.push_back(std::move(f));
  }
  // Rows read before the error are dropped, so a list shown to a user is either complete or empty
  // with an error code.
  if (st.Error()) {
    out.clear();
    return st.Error();
  }
  return 0;
}
