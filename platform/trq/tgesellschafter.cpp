/*
 * Reads a client's register of partners from the gs_ tables and guards the register and its
 * entries with record locks. Erzeuge makes sure the tables exist; the access object then reads the
 * register row before any other answer and hands out the register or a partner by position. A
 * partner arrives with its own row loaded and, if possible, locked, while its dated attributes,
 * shares and versions are read together at the first question about them and kept. Getters answer
 * from that memory: 0 with the value, or NotFound with the caller's variable untouched.
 */
#include "trq/tgesellschafter.h"

#include <charconv>
#include <cstdio>

#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {
// Each register and partner takes its lock id from the database's object
// ids when it is inserted, so its lock never meets another record's.
constexpr const char* kSchemaGesellschafter = R"(
CREATE TABLE IF NOT EXISTS gs_verzeichnis(
  oid INTEGER PRIMARY KEY CHECK(oid = 1),
  anteilserfassung INTEGER NOT NULL DEFAULT 0 CHECK(anteilserfassung BETWEEN 0 AND 3),
  sperre INTEGER);
CREATE TABLE IF NOT EXISTS gs_gesellschafter(
  oid INTEGER PRIMARY KEY,
  pos INTEGER UNIQUE NOT NULL CHECK(pos >= 0),
  nr INTEGER,
  anrede TEXT, titel TEXT, akad_grad TEXT, name1 TEXT, name2 TEXT, namenszusatz TEXT,
  strasse TEXT, plz TEXT, ort TEXT, land TEXT,
  adresse_a TEXT, adresse_b TEXT, adresse_c TEXT, adresse_d TEXT,
  geburtsdatum TEXT, datum1 TEXT, datum2 TEXT,
  steuernummer TEXT, idnr TEXT, finanzamt TEXT, finanzamt_nr TEXT,
  sperre INTEGER);
CREATE TABLE IF NOT EXISTS gs_merkmal(
  gesellschafter INTEGER NOT NULL, ab TEXT NOT NULL,
  art INTEGER, zweit INTEGER, dritt INTEGER, janein INTEGER,
  PRIMARY KEY(gesellschafter, ab));
CREATE TABLE IF NOT EXISTS gs_beteiligung(
  gesellschafter INTEGER NOT NULL, pos INTEGER NOT NULL, gueltig_ab TEXT NOT NULL,
  einlage REAL NOT NULL DEFAULT 0, kapital REAL NOT NULL DEFAULT 0, prozent REAL NOT NULL DEFAULT 0,
  zaehler TEXT NOT NULL DEFAULT '', nenner TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(gesellschafter, pos));
CREATE TABLE IF NOT EXISTS gs_version(
  gesellschafter INTEGER NOT NULL, pos INTEGER NOT NULL, ab TEXT NOT NULL,
  kapges_prozent REAL NOT NULL DEFAULT 0,
  PRIMARY KEY(gesellschafter, pos));
CREATE TRIGGER IF NOT EXISTS gs_verzeichnis_sperre AFTER INSERT ON gs_verzeichnis BEGIN
  INSERT INTO pt_oid(owner) VALUES('gs_verzeichnis');
  UPDATE gs_verzeichnis SET sperre = last_insert_rowid() WHERE oid = NEW.oid;
END;
CREATE TRIGGER IF NOT EXISTS gs_gesellschafter_sperre AFTER INSERT ON gs_gesellschafter BEGIN
  INSERT INTO pt_oid(owner) VALUES('gs_gesellschafter');
  UPDATE gs_gesellschafter SET sperre = last_insert_rowid() WHERE oid = NEW.oid;
END;
)";

// Dates are kept as "JJJJMMTT".
PtString Kompakt(const PtDate& d) {
  // The remainders keep each part within its digits, so the text has a fixed width: 3 July 2024
  // becomes "20240703". Year first and zero-filled, such texts sort by bytes in date order, which
  // the searches by date rely on.
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.Year() % 10000, d.Month() % 100, d.Day() % 100);
  return PtString(text);
}

// Text that is no valid date becomes the null date, so callers need to test for only one kind of
// missing date.
PtDate AusKompakt(std::string_view text) {
  PtDate d = PtDate::Null();
  return PtDate::FromCompact(text, d) && d.IsDate() ? d : PtDate::Null();
}

// The columns of an entry's row, in the order of TRQGesellschafter::Spalte,
// then its number.
constexpr const char* kZeilenSpalten =
    "anrede, titel, akad_grad, name1, name2, namenszusatz, strasse, plz, ort, land, adresse_a, adresse_b, "
    "adresse_c, adresse_d, geburtsdatum, datum1, datum2, steuernummer, idnr, finanzamt, finanzamt_nr, nr";

// For use after a Step that gave no row: tells a database error, which is passed on, from a plain
// absence.
int OhneZeile(const PtStatement& st) { return st.Error() ? st.Error() : PtErrCode::NotFound; }

// A number as entered, read in the C locale (blanks before it allowed); 0
// when the text holds none.
double Zahl(const PtString& text) {
  const std::string& b = text.Bytes();
  // from_chars accepts no leading blanks, so they are skipped here. It stops at the first
  // character that does not belong to the number and the rest is ignored: " 25 T" gives 25. A
  // value out of range gives 0.
  size_t anfang = b.find_first_not_of(" \t");
  if (anfang == std::string::npos) return 0;
  double wert = 0;
  auto [rest, fehler] = std::from_chars(b.data() + anfang, b.data() + b.size(), wert);
  (void)rest;
  return fehler == std::errc() ? wert : 0;
}
}  // namespace

// Must have succeeded before any statement on the gs_ tables; Erzeuge calls it before it makes an
// access object.
int GesellschafterSchema(PtBase* base) {
  return base ? base->EnsureSchema("trq-gesellschafter", kSchemaGesellschafter) : PtErrCode::NotOpen;
}

// --- TGesellschafterVerzeichnis ----------------------------------------------------

TGesellschafterVerzeichnis::TGesellschafterVerzeichnis(PtBase* base, int64_t sperre, eAnteilsverteilung erfassung)
    : m_pBase(base), m_nSperre(sperre), m_eErfassung(erfassung) {}

TGesellschafterVerzeichnis::~TGesellschafterVerzeichnis() {
  if (m_bGesperrt) vakit::Verwirf(Entsperre(), "a lock not given up goes with the connection");
}

// True only for a lock held elsewhere: one held through this database object is ruled out first,
// so the holder does not find itself shut out.
bool TGesellschafterVerzeichnis::IsLocked() {
  return m_pBase && m_nSperre > 0 && !m_pBase->HoldsLock(m_nSperre) && m_pBase->IsRecordLocked(m_nSperre);
}

// Checks that the entries can be read; the number itself is not used. An empty table still answers
// 0, because count(*) gives a row in that case too.
int TGesellschafterVerzeichnis::BereiteEintraegeVor() {
  if (!m_pBase) return PtErrCode::NotOpen;
  PtStatement st(*m_pBase, "SELECT count(*) FROM gs_gesellschafter");
  return st.Step() ? 0 : OhneZeile(st);
}

int TGesellschafterVerzeichnis::Sperre() {
  // Lock ids start above 0; without one there is no record to lock, and the answer is an error
  // rather than a lock on nothing.
  if (!m_pBase || m_nSperre <= 0) return PtErrCode::Error;
  int rc = m_pBase->LockRecord(m_nSperre);
  if (rc == 0) m_bGesperrt = true;
  return rc;
}

int TGesellschafterVerzeichnis::Entsperre() {
  if (!m_bGesperrt) return 0;
  // Cleared before the release, so a failing release is reported once and not repeated by the
  // destructor.
  m_bGesperrt = false;
  return m_pBase->UnlockRecord(m_nSperre);
}

// --- TRQGesellschafter ---------------------------------------------------------------

TRQGesellschafter::TRQGesellschafter(PtBase* base, int64_t id, int64_t sperre, int position)
    : m_pBase(base), m_nId(id), m_nSperre(sperre), m_nPosition(position) {}

TRQGesellschafter::~TRQGesellschafter() {
  // Whatever path let go of the entry, its lock goes with it.
  if (m_bGesperrt) vakit::Verwirf(UnLockObject(), "a lock not given up goes with the connection");
}

// Locks are not counted: a second call answers 0 without touching the database, and a single
// UnLockObject releases, however often LockObject was called.
int TRQGesellschafter::LockObject() {
  if (m_bGesperrt) return 0;
  if (!m_pBase || m_nSperre <= 0) return PtErrCode::Error;
  int rc = m_pBase->LockRecord(m_nSperre);
  if (rc == 0) m_bGesperrt = true;
  return rc;
}

// Answers 0 when this object holds no lock, so it may be called without asking first.
int TRQGesellschafter::UnLockObject() {
  if (!m_bGesperrt) return 0;
  m_bGesperrt = false;
  return m_pBase->UnlockRecord(m_nSperre);
}

// Reads the entry again by its id. If the row is gone or the query fails, the values read earlier
// stay as they were.
int TRQGesellschafter::Lese() {
  PtStatement st(*m_pBase, std::string("SELECT ") + kZeilenSpalten + " FROM gs_gesellschafter WHERE oid = ?");
  st.Bind(1, static_cast<long long>(m_nId));
  if (!st.Step()) return OhneZeile(st);
  UebernimmZeile(st, 0);
  return 0;
}

// Takes over the columns of kZeilenSpalten, starting at column erste of the result: 0 in Lese, 2
// in GetGesellschafter, where oid and sperre stand before them. The order in kZeilenSpalten must
// match the enumeration, as the loop index serves for both.
void TRQGesellschafter::UebernimmZeile(const PtStatement& st, int erste) {
  for (int i = 0; i < kSpaltenAnzahl; ++i) {
    // Presence is kept apart from the text, so that a stored empty text is answered as a value and
    // only NULL as NotFound.
    m_da[i] = !st.IsNull(erste + i);
    m_texte[i] = st.Text(erste + i);
    // The register's texts reach forms, lists and pages: a control
    // character (a NUL, an escape) is no part of a name or an address.
    m_texte[i].RemoveControls();
  }
  m_bNrDa = !st.IsNull(erste + kSpaltenAnzahl);
  m_nNr = static_cast<long>(st.Int(erste + kSpaltenAnzahl));
  // The history belongs to the row just replaced; dropping it makes the next question about
  // attributes, shares or versions read it afresh.
  m_pVerlauf.reset();
}

// Loads the history once and answers 0 at once while it is kept. Methods that use m_pVerlauf must
// call this first and stop on a code other than 0, since the pointer may then be empty.
int TRQGesellschafter::LeseVerlauf() const {
  if (m_pVerlauf) return 0;
  // The three kinds of rows by one query: 0 attributes (by date), 1 shares
  // and 2 versions (by position).
  PtStatement st(*m_pBase,
                 "SELECT 0, NULL, ab, art, zweit, dritt, janein, NULL, NULL FROM gs_merkmal WHERE gesellschafter = ?1 "
                 "UNION ALL SELECT 1, pos, gueltig_ab, einlage, kapital, prozent, zaehler, nenner, NULL "
                 "FROM gs_beteiligung WHERE gesellschafter = ?1 "
                 "UNION ALL SELECT 2, pos, ab, kapges_prozent, NULL, NULL, NULL, NULL, NULL "
                 "FROM gs_version WHERE gesellschafter = ?1 ORDER BY 1, 2, 3");
  st.Bind(1, static_cast<long long>(m_nId));
  auto verlauf = std::make_unique<Verlauf>();
  while (st.Step()) {
    switch (st.Int(0)) {
      // Columns 3 to 6 are art, zweit, dritt and janein; their place in wert, 0 to 3, is the
      // number that MerkmalAm takes as spalte. Each has its own presence mark, as any of them may
      // be NULL.
      case 0: {
        Merkmal& m = verlauf->merkmale.emplace_back();
        m.ab = st.Bytes(2);
        for (int i = 0; i < 4; ++i) {
          m.da[i] = !st.IsNull(3 + i);
          m.wert[i] = st.Int(3 + i);
        }
        break;
      }
      case 1: {
        // Shared ownership lets a share handed out by GetBeteiligung live on after UebernimmZeile
        // has dropped the history.
        auto anteil = std::make_shared<TBeteiligung>();
        anteil->m_gueltigAb = AusKompakt(st.Bytes(2));
        anteil->m_dEinlage = st.Double(3);
        anteil->m_dKapital = st.Double(4);
        anteil->m_dProzent = st.Double(5);
        anteil->m_sZaehler = st.Text(6);
        anteil->m_sNenner = st.Text(7);
        anteil->m_sZaehler.RemoveControls();
        anteil->m_sNenner.RemoveControls();
        verlauf->anteile.emplace_back(static_cast<int>(st.Int(1)), std::move(anteil));
        break;
      }
      default:
        verlauf->versionen.push_back(Version{static_cast<int>(st.Int(1)), std::string(st.Bytes(2)), st.Double(3)});
        break;
    }
  }
  // The loop ends on an error as it does on the last row. Only a complete history is kept; after
  // an error nothing is stored and the next call reads again.
  if (st.Error()) return st.Error();
  m_pVerlauf = std::move(verlauf);
  return 0;
}

int TRQGesellschafter::Text(Spalte s, PtString& out) const {
  if (!m_da[s]) return PtErrCode::NotFound;
  out = m_texte[s];
  return 0;
}

// A column that holds text which is no date still answers 0, with the null date; NotFound means
// NULL only. Callers therefore check the date as well as the code.
int TRQGesellschafter::Datum(Spalte s, PtDate& out) const {
  if (!m_da[s]) return PtErrCode::NotFound;
  out = AusKompakt(m_texte[s].Bytes());
  return 0;
}

int TRQGesellschafter::GetGeburtsdatum(PtDate& out) const { return Datum(kGeburtsdatum, out); }
int TRQGesellschafter::GetLand(PtString& out) const { return Text(kLand, out); }
int TRQGesellschafter::GetNamenszusatz(PtString& out) const { return Text(kNamenszusatz, out); }
int TRQGesellschafter::GetAnrede(PtString& out) const { return Text(kAnrede, out); }
int TRQGesellschafter::GetStrasse(PtString& out) const { return Text(kStrasse, out); }
int TRQGesellschafter::GetSteuerIdentnummer(PtString& out) const { return Text(kIdNr, out); }
int TRQGesellschafter::GetTitel(PtString& out) const { return Text(kTitel, out); }
int TRQGesellschafter::GetAkademischerGrad(PtString& out) const { return Text(kAkadGrad, out); }
int TRQGesellschafter::GetSteuernummer(PtString& out) const { return Text(kSteuernummer, out); }
int TRQGesellschafter::GetAdresseA(PtString& out) const { return Text(kAdresseA, out); }
int TRQGesellschafter::GetAdresseB(PtString& out) const { return Text(kAdresseB, out); }
int TRQGesellschafter::GetAdresseC(PtString& out) const { return Text(kAdresseC, out); }
int TRQGesellschafter::GetAdresseD(PtString& out) const { return Text(kAdresseD, out); }
int TRQGesellschafter::GetDatum1(PtDate& out) const { return Datum(kDatum1, out); }
int TRQGesellschafter::GetDatum2(PtDate& out) const { return Datum(kDatum2, out); }

// NotFound only when both columns are NULL. With one of them present both variables are written,
// so the caller must expect one part without the other.
int TRQGesellschafter::GetPLZUndOrt(PtString& plz, PtString& ort) const {
  if (!m_da[kPlz] && !m_da[kOrt]) return PtErrCode::NotFound;
  plz = m_texte[kPlz];
  ort = m_texte[kOrt];
  return 0;
}

// As with postcode and town, one of the two parts is enough for the answer 0.
int TRQGesellschafter::GetFinanzamt(PtString& text, PtString& nummer) const {
  if (!m_da[kFinanzamt] && !m_da[kFinanzamtNr]) return PtErrCode::NotFound;
  text = m_texte[kFinanzamt];
  nummer = m_texte[kFinanzamtNr];
  return 0;
}

int TRQGesellschafter::GetGesellschafterNr(long& out) const {
  // The separate mark keeps a stored number 0 apart from no number.
  if (!m_bNrDa) return PtErrCode::NotFound;
  out = m_nNr;
  return 0;
}

int TRQGesellschafter::GetNamensteile(PtString& teil1, PtString& teil2) const {
  if (!m_da[kName1] && !m_da[kName2]) return PtErrCode::NotFound;
  teil1 = m_texte[kName1];
  teil2 = m_texte[kName2];
  return 0;
}

// Finds the attribute row in force on the date and gives one of its four values, chosen by spalte
// (0 to 3).
int TRQGesellschafter::MerkmalAm(const PtDate& am, int spalte, long long& out) const {
  if (int rc = LeseVerlauf()) return rc;
  const std::vector<Merkmal>& merkmale = m_pVerlauf->merkmale;
  const Merkmal* gilt = nullptr;
  if (am.IsNull() || !am.IsDate()) {
    // Without a usable date the earliest row answers, which is the first, as the query sorts by
    // date.
    if (!merkmale.empty()) gilt = &merkmale.front();
  } else {
    // Dates as stored compare by their bytes, as the store compares them.
    const std::string bis = Kompakt(am).Bytes();
    // The rows ascend by date, so the last match is the latest start not after the date. With rows
    // from 20200101 and 20230701, 15 March 2022 finds the first, 1 July 2023 the second, and a day
    // in 2019 none.
    for (const Merkmal& m : merkmale)
      if (m.ab <= bis) gilt = &m;
  }
  // A NULL in the row in force is answered as NotFound; an earlier row that does hold a value is
  // not consulted.
  if (!gilt || !gilt->da[spalte]) return PtErrCode::NotFound;
  out = gilt->wert[spalte];
  return 0;
}

// This and the next three getters differ only in the column they ask for; out is written on
// success alone, so a default set by the caller survives.
int TRQGesellschafter::GetArtAm(const PtDate& am, int& out) const {
  long long wert = 0;
  int rc = MerkmalAm(am, 0, wert);
  if (rc == 0) out = static_cast<int>(wert);
  return rc;
}

int TRQGesellschafter::GetZweitKennungAm(const PtDate& am, int& out) const {
  long long wert = 0;
  int rc = MerkmalAm(am, 1, wert);
  if (rc == 0) out = static_cast<int>(wert);
  return rc;
}

int TRQGesellschafter::GetDrittKennungAm(const PtDate& am, int& out) const {
  long long wert = 0;
  int rc = MerkmalAm(am, 2, wert);
  if (rc == 0) out = static_cast<int>(wert);
  return rc;
}

int TRQGesellschafter::GetJaNeinAm(const PtDate& am, bool& out) const {
  long long wert = 0;
  int rc = MerkmalAm(am, 3, wert);
  if (rc == 0) out = wert != 0;
  return rc;
}

// The position is the stored one, compared with each share; it is no index into the list, so gaps
// between positions do no harm.
int TRQGesellschafter::GetBeteiligung(int position, std::shared_ptr<const TBeteiligung>& out) const {
  if (int rc = LeseVerlauf()) return rc;
  for (const auto& [pos, anteil] : m_pVerlauf->anteile)
    if (pos == position) {
      out = anteil;
      return 0;
    }
  return PtErrCode::NotFound;
}

int TRQGesellschafter::GetGesellschafterVersionAt(const PtDate& am, int, bool, bool,
                                                  std::unique_ptr<TGesellschafterVersion>& out) const {
  // Unlike the attributes, a version needs a real date: without one the answer is NotFound and not
  // the earliest version.
  if (am.IsNull() || !am.IsDate()) return PtErrCode::NotFound;
  if (int rc = LeseVerlauf()) return rc;
  // The latest start on or before the date; of equal starts the first by
  // position.
  const std::string bis = Kompakt(am).Bytes();
  const Version* gilt = nullptr;
  // Versions are sorted by position, not by date, so all are looked at. With position 0 from
  // 20230101 and position 1 from 20210101, 30 June 2022 finds position 1 and 30 June 2024 position
  // 0.
  for (const Version& v : m_pVerlauf->versionen)
    if (v.ab <= bis && (!gilt || v.ab > gilt->ab)) gilt = &v;
  if (!gilt) return PtErrCode::NotFound;
  out = std::make_unique<TGesellschafterVersion>(AusKompakt(gilt->ab), gilt->prozent);
  return 0;
}

// Looks the version up by its stored position, whatever its start date; the caller gets an object
// of its own.
int TRQGesellschafter::GetGesellschafterVersionAt(int position, int,
                                                  std::unique_ptr<TGesellschafterVersion>& out) const {
  if (int rc = LeseVerlauf()) return rc;
  for (const Version& v : m_pVerlauf->versionen)
    if (v.pos == position) {
      out = std::make_unique<TGesellschafterVersion>(AusKompakt(v.ab), v.prozent);
      return 0;
    }
  return PtErrCode::NotFound;
}

// --- TKorvaneGesellschafterAccess ------------------------------------------------------

std::unique_ptr<TKorvaneGesellschafterAccess> TKorvaneGesellschafterAccess::Erzeuge(
    TMandant* mandant, TRQGesellschafter::Gesellschaftsform, bool, bool) {
  // A null client, a client without a database and a failed schema all give the null pointer, so
  // the caller has to test the result before use.
  PtBase* base = mandant ? mandant->GetBase() : nullptr;
  if (!base || GesellschafterSchema(base) != 0) return nullptr;
  return std::unique_ptr<TKorvaneGesellschafterAccess>(new TKorvaneGesellschafterAccess(base));
}

TKorvaneGesellschafterAccess::~TKorvaneGesellschafterAccess() = default;

// Reads the register row once and keeps its code along with the values. The other methods call
// this first and pass its code on, so without a register row no partner is given either, even if
// entries exist.
int TKorvaneGesellschafterAccess::LeseVerzeichnis() {
  if (m_bGelesen) return m_nStatus;
  PtStatement st(*m_pBase, "SELECT anteilserfassung, sperre FROM gs_verzeichnis WHERE oid = 1");
  if (st.Step()) {
    m_eErfassung = static_cast<TGesellschafterVerzeichnis::eAnteilsverteilung>(st.Int(0));
    m_nSperre = st.Int(1);
    m_nStatus = 0;
  } else {
    m_nStatus = OhneZeile(st);
  }
  // A failed read is tried again on the next request.
  m_bGelesen = m_nStatus == 0 || m_nStatus == PtErrCode::NotFound;
  return m_nStatus;
}

// Each call makes a new object for the caller, filled from the values kept by LeseVerzeichnis.
int TKorvaneGesellschafterAccess::GetGesellschafterVerzeichnis(TGesellschafterVerzeichnis*& out) {
  out = nullptr;
  if (int rc = LeseVerzeichnis()) return rc;
  out = new TGesellschafterVerzeichnis(m_pBase, m_nSperre, m_eErfassung);
  return 0;
}

int TKorvaneGesellschafterAccess::GetGesellschafter(int position, TRQGesellschafter*& out) {
  out = nullptr;
  if (int rc = LeseVerzeichnis()) return rc;
  if (position < 0) return PtErrCode::NotFound;
  // The entry and its row by one query.
  PtStatement st(*m_pBase, std::string("SELECT oid, sperre, ") + kZeilenSpalten + " FROM gs_gesellschafter WHERE pos = ?");
  st.Bind(1, position);
  if (!st.Step()) return OhneZeile(st);
  // The TRef holds the new entry, so the early return below frees it; Release passes the reference
  // to the caller.
  TRef<TKorvaneGesellschafter> eintrag(new TKorvaneGesellschafter(m_pBase, st.Int(0), st.Int(1), position));
  eintrag->UebernimmZeile(st, 2);
  int rc = eintrag->LockObject();
  // An entry locked by another workstation is still handed out, only without the lock, so that it
  // can be read. A caller who needs the lock can ask LockObject again, which then answers
  // LockedElsewhere as long as that lock lasts. Other codes end the call with out null.
  if (rc != 0 && rc != PtErrCode::LockedElsewhere) return rc;
  out = eintrag.Release();
  return 0;
}

int TKorvaneGesellschafterAccess::GetGesellschafterAnteilserfassungAls(
    TGesellschafterVerzeichnis::eAnteilsverteilung& out) {
  if (int rc = LeseVerzeichnis()) return rc;
  out = m_eErfassung;
  return 0;
}

// Gives the capital, the fraction's two texts and the percentage of a share. flag tells where the
// percentage comes from: false for a stored one above 0, true for one worked out from the
// fraction.
int TKorvaneGesellschafterAccess::GetKapitalUndAnteil(const TRQGesellschafter::TBeteiligung& anteil, double& kapital,
                                                      double& prozent, PtString& text1, PtString& text2,
                                                      bool& flag) {
  if (int rc = LeseVerzeichnis()) return rc;
  kapital = anteil.m_dKapital;
  text1 = anteil.m_sZaehler;
  text2 = anteil.m_sNenner;
  flag = anteil.m_dProzent <= 0;
  if (!flag) {
    prozent = anteil.m_dProzent;
    return 0;
  }
  // With no stored percentage, "1" and "4" give 1 / 4 * 100 = 25. A part that is missing, zero,
  // negative or no number gives 0 percent, which also keeps the division away from a zero
  // denominator; the answer is 0 all the same.
  const double zaehler = Zahl(anteil.m_sZaehler);
  const double nenner = Zahl(anteil.m_sNenner);
  prozent = nenner > 0 && zaehler > 0 ? zaehler / nenner * 100.0 : 0.0;
  return 0;
}
