/*
 * Queues writes meant for the global database in one table of the client's database and replays
 * them there later in number order. Protokoll, Archiviere, EntferneArchiv and Kopie each insert
 * one row, whose art says how its columns are to be read; GlobalNachtrag::Uebertrage loads the
 * rows and passes each to the function that makes its global entry. The rows go only after the
 * global unit has committed, so a replay can meet rows already carried, and whatever it calls must
 * bear being run twice.
 */
#include "trq/globalnachtrag.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "objdb/pterr.h"
#include "trq/protokollhelper.h"

namespace {

// One table serves every art, so the columns that only some of them fill may be NULL.
// AUTOINCREMENT never gives a number out again, even after the table was emptied: the order of nr
// stays the order of writing.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS rq_global_nachtrag(
  nr INTEGER PRIMARY KEY AUTOINCREMENT, art INTEGER NOT NULL, herkunft TEXT NOT NULL,
  zeit TEXT, benutzer BLOB, modus INTEGER, text1 BLOB, text2 BLOB, text3 BLOB, text4 BLOB, text5 BLOB, text6 BLOB,
  zahl INTEGER, global_ref TEXT, ref_base TEXT, ref_oid INTEGER);
)";

// What a pending row carries into the global database.
enum Art { kProtokoll = 1, kArchiv = 2, kArchivWeg = 3, kKopie = 4 };

// Project types as a pending row keeps them: "7,20".
PtString AlsText(const std::vector<int>& projekte) {
  // The comma goes before each number but the first: {7, 20} gives "7", then "7,20". An empty list
  // gives an empty text, which AusText turns back into an empty list.
  std::string text;
  for (int p : projekte) text += (text.empty() ? "" : ",") + std::to_string(p);
  return PtString(text);
}

// Reverses AlsText. For "7,20" the first pass finds the comma at 1, takes 7 and goes on at 2; the
// second finds none, takes 20 up to the end at 4 and leaves at 5. Empty parts are skipped, so
// "7,,20" gives the same two numbers.
std::vector<int> AusText(const PtString& text) {
  std::vector<int> projekte;
  const std::string s = text.Utf8();
  size_t anfang = 0;
  while (anfang < s.size()) {
    size_t ende = s.find(',', anfang);
    if (ende == std::string::npos) ende = s.size();
    if (ende > anfang) projekte.push_back(static_cast<int>(std::strtol(s.substr(anfang, ende - anfang).c_str(), nullptr, 10)));
    anfang = ende + 1;
  }
  return projekte;
}

// 0 matches neither of the points passed to EndeHier, so an ordinary run goes through both.
std::atomic<int> g_endePunkt{0};

// The null check here serves the callers too: they dereference mandant only after this has
// answered 0.
int EnsureSchema(PtBase* mandant) {
  return mandant ? mandant->EnsureSchema("rq_global_nachtrag", kSchema) : PtErrCode::NotOpen;
}

// The key by which a protocol entry is found again when it is carried a
// second time: random, so that it is unique across clients and
// workstations.
PtString NeueHerkunft() {
  // Four 32-bit values of eight hex digits each make 32 characters and the final zero. Each
  // piece's own zero is overwritten by the next piece, hence the size of 9 in each call.
  static thread_local std::random_device zufall;
  char text[33];
  for (int i = 0; i < 4; ++i) std::snprintf(text + 8 * i, 9, "%08x", zufall());
  return PtString(text);
}

// A pending row in memory. For kKopie the fields are borrowed: refOid holds the client's number,
// eintrag.zahl the kind and eintrag.text1 the project list, just as Kopie stored them.
struct Zeile {
  int64_t nr = 0;
  int art = 0;
  PtString herkunft;
  AenderungsEintrag eintrag;
  PtString globalRef, refBase;
  int64_t refOid = 0;
};

// Runs inside the global unit opened by the caller; any code but 0 stops the whole carrying. The
// origin key is handed on for protocol entries only.
int Uebertrage(PtBase* global, const Zeile& z) {
  switch (z.art) {
    case kProtokoll: return ProtokollHelper::TrageNach(global, z.eintrag, z.herkunft);
    case kArchiv: return Auslagerung::TrageNach(global, z.globalRef, z.refBase, z.refOid);
    case kArchivWeg: return Auslagerung::Entferne(global, z.globalRef);
    case kKopie:
      return GlobalNachtrag::SchreibeKopie(global, static_cast<unsigned long>(z.refOid), static_cast<int>(z.eintrag.zahl),
                                           AusText(z.eintrag.text1));
    default: return 0;  // none other is written
  }
}

// _exit runs no destructors and no exit handlers, so open units are left as a killed process would
// leave them.
void EndeHier(int punkt) {
  if (g_endePunkt == punkt) ::_exit(0);
}

// Lets a context that only knows how to delete records queue an archive removal. Only Delete does
// work; the object stands for no stored row, so Store answers an error and Refresh has nothing to
// load.
class ArchivEntfernung : public PtObject {
 public:
  ArchivEntfernung(PtBase* mandant, const PtString& globalRef) : PtObject(mandant), m_ref(globalRef) {}
  int Store() override { return PtErrCode::Error; }
  int Delete() override { return GlobalNachtrag::EntferneArchiv(GetBase(), m_ref); }
  int Refresh() override { return 0; }

 private:
  PtString m_ref;
};

}  // namespace

int GlobalNachtrag::Protokoll(PtBase* mandant, const AenderungsEintrag& e) {
  if (int rc = EnsureSchema(mandant)) return rc;
  return PtStatement(*mandant,
                     "INSERT INTO rq_global_nachtrag(art, herkunft, zeit, benutzer, modus, text1, text2, text3, text4, "
                     "text5, text6, zahl) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .BindAll(static_cast<int>(kProtokoll), NeueHerkunft(), e.zeit.ToString(), e.benutzer, e.modus, e.text1, e.text2,
               e.text3, e.text4, e.text5, e.text6, e.zahl)
      .Run();
}

int GlobalNachtrag::Archiviere(PtBase* mandant, const PtString& globalRef, const PtString& refBase, int64_t refOid) {
  if (int rc = EnsureSchema(mandant)) return rc;
  return PtStatement(*mandant,
                     "INSERT INTO rq_global_nachtrag(art, herkunft, global_ref, ref_base, ref_oid) VALUES(?, ?, ?, ?, ?)")
      .BindAll(static_cast<int>(kArchiv), NeueHerkunft(), globalRef, refBase, static_cast<long long>(refOid))
      .Run();
}

int GlobalNachtrag::EntferneArchiv(PtBase* mandant, const PtString& globalRef) {
  if (int rc = EnsureSchema(mandant)) return rc;
  return PtStatement(*mandant, "INSERT INTO rq_global_nachtrag(art, herkunft, global_ref) VALUES(?, ?, ?)")
      .BindAll(static_cast<int>(kArchivWeg), NeueHerkunft(), globalRef)
      .Run();
}

// Uses existing columns instead of own ones: zahl for the kind, text1 for the projects, ref_oid
// for the client's number. Zeile and the kKopie case must be changed along with it.
int GlobalNachtrag::Kopie(PtBase* mandant, unsigned long nr, int typ, const std::vector<int>& projekte) {
  if (int rc = EnsureSchema(mandant)) return rc;
  return PtStatement(*mandant, "INSERT INTO rq_global_nachtrag(art, herkunft, zahl, text1, ref_oid) VALUES(?, ?, ?, ?, ?)")
      .BindAll(static_cast<int>(kKopie), NeueHerkunft(), typ, AlsText(projekte), static_cast<long long>(nr))
      .Run();
}

int GlobalNachtrag::SchreibeKopie(PtBase* global, unsigned long nr, int typ, const std::vector<int>& projekte) {
  if (!global) return PtErrCode::NotOpen;
  // Kind and projects change together or not at all.
  PtStoreUnit einheit(global);
  if (einheit.Begun()) return einheit.Begun();
  if (int rc = PtStatement(*global, "UPDATE mandant SET typ = ? WHERE nr = ?").BindAll(typ, nr).Run()) return rc;
  // The old projects are removed first, so the list given replaces them whole; an empty list
  // leaves the client without projects.
  if (int rc = PtStatement(*global, "DELETE FROM mandant_projekt WHERE nr = ?").Bind(1, static_cast<long long>(nr)).Run())
    return rc;
  for (int projekt : projekte)
    if (int rc = PtStatement(*global, "INSERT OR IGNORE INTO mandant_projekt(nr, projekt) VALUES(?, ?)")
                     .BindAll(nr, projekt)
                     .Run())
      return rc;
  return einheit.Commit();
}

// Looks at registrations only: a pending removal of the same reference does not alter the answer.
// On failure vorgemerkt stays false, so the code must be looked at first.
int GlobalNachtrag::IstArchivVorgemerkt(PtBase* mandant, const PtString& globalRef, bool& vorgemerkt) {
  vorgemerkt = false;
  if (int rc = EnsureSchema(mandant)) return rc;
  PtStatement st(*mandant, "SELECT 1 FROM rq_global_nachtrag WHERE art = ? AND global_ref = ? LIMIT 1");
  st.BindAll(static_cast<int>(kArchiv), globalRef);
  vorgemerkt = st.Step();
  return st.Error();
}

int GlobalNachtrag::Anzahl(PtBase* mandant, long& anzahl) {
  anzahl = 0;
  if (int rc = EnsureSchema(mandant)) return rc;
  PtStatement st(*mandant, "SELECT count(*) FROM rq_global_nachtrag");
  if (st.Step()) anzahl = static_cast<long>(st.Int(0));
  return st.Error();
}

int GlobalNachtrag::Bereite(PtBase* mandant) { return EnsureSchema(mandant); }

int GlobalNachtrag::Uebertrage(PtBase* mandant, PtBase* global) {
  if (!mandant || !global) return PtErrCode::NotOpen;
  // Inside a unit of the caller the change is not committed yet: its rows
  // go when it is.
  if (mandant->InUnit() || global->InUnit()) return 0;
  if (int rc = EnsureSchema(mandant)) return rc;
  {
    // Nearly always nothing is pending: asked without the write lock.
    PtStatement st(*mandant, "SELECT 1 FROM rq_global_nachtrag LIMIT 1");
    // Step is false at the end of the rows and on an error alike; Error tells the two apart. An
    // empty table thus returns 0 here.
    const bool etwas = st.Step();
    if (st.Error() || !etwas) return st.Error();
  }
  // The client's unit holds its write lock while the rows are carried: a
  // second workstation carrying the same rows waits and then finds none,
  // and no later change of the client is carried before an earlier one.
  PtStoreUnit einheit(mandant);
  if (einheit.Begun()) return einheit.Begun();
  // All rows are read before any is carried, so the statement is finished with before the deletion
  // below changes the table.
  std::vector<Zeile> zeilen;
  {
    PtStatement st(*mandant,
                   "SELECT nr, art, herkunft, zeit, benutzer, modus, text1, text2, text3, text4, text5, text6, zahl, "
                   "global_ref, ref_base, ref_oid FROM rq_global_nachtrag ORDER BY nr");
    while (st.Step()) {
      // The column numbers follow the order of the SELECT above; a column added in the middle
      // shifts all those after it.
      Zeile z;
      z.nr = st.Int(0);
      z.art = static_cast<int>(st.Int(1));
      z.herkunft = st.Text(2);
      z.eintrag.zeit = PtDateTime::Parse(st.Text(3));
      z.eintrag.benutzer = st.Text(4);
      z.eintrag.modus = static_cast<int>(st.Int(5));
      z.eintrag.text1 = st.Text(6);
      z.eintrag.text2 = st.Text(7);
      z.eintrag.text3 = st.Text(8);
      z.eintrag.text4 = st.Text(9);
      z.eintrag.text5 = st.Text(10);
      z.eintrag.text6 = st.Text(11);
      z.eintrag.zahl = static_cast<long>(st.Int(12));
      z.globalRef = st.Text(13);
      z.refBase = st.Text(14);
      z.refOid = st.Int(15);
      zeilen.push_back(std::move(z));
    }
    if (st.Error()) return st.Error();
  }
  if (zeilen.empty()) return 0;
  EndeHier(1);
  {
    PtStoreUnit einheitGlobal(global);
    if (einheitGlobal.Begun()) return einheitGlobal.Begun();
    // The leading :: is needed: inside this member the plain name would find the class's own
    // Uebertrage, not the helper for one row.
    for (const Zeile& z : zeilen)
      if (int rc = ::Uebertrage(global, z)) return rc;
    // The global commit comes before the deletion. The other way round, a crash between the two
    // would lose the entries; this way it only has them carried again.
    if (int rc = einheitGlobal.Commit()) return rc;
  }
  EndeHier(2);
  // The rows were read in ascending order, so the last number covers them all: after 3, 4 and 7
  // everything up to 7 goes.
  if (int rc = PtStatement(*mandant, "DELETE FROM rq_global_nachtrag WHERE nr <= ?")
                   .Bind(1, static_cast<long long>(zeilen.back().nr))
                   .Run())
    return rc;
  return einheit.Commit();
}

std::unique_ptr<PtObject> GlobalNachtrag::Entfernung(PtBase* mandant, const PtString& globalRef) {
  return std::make_unique<ArchivEntfernung>(mandant, globalRef);
}

void GlobalNachtrag::EndeBeimUebertragen(int punkt) { g_endePunkt = punkt; }
