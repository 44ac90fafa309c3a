/*
 * Writes and reads the protocol table of the global database. A change of the global database is
 * inserted directly, with no origin key; a change of a client's database is packed into an
 * AenderungsEintrag and queued by GlobalNachtrag, which later hands it to TrageNach together with
 * its key. Whatever touches the table first runs EnsureProtokollSchema, so a database from before
 * the origin column can be used as well.
 */
#include "trq/protokollhelper.h"

#include "objdb/pterr.h"
#include "trq/globalnachtrag.h"
#include "trq/tmandant.h"

namespace {
constexpr const char* kSchemaProtokoll = R"(
CREATE TABLE IF NOT EXISTS rq_protokoll(
  nr INTEGER PRIMARY KEY AUTOINCREMENT, zeit TEXT NOT NULL, benutzer TEXT NOT NULL, modus INTEGER NOT NULL,
  text1 BLOB, text2 BLOB, text3 BLOB, text4 BLOB, text5 BLOB, text6 BLOB, zahl INTEGER NOT NULL);
)";

// An entry carried from a client's database keeps its origin: a second
// carrying of it finds it there. Global databases made before get the
// column.
int EnsureProtokollSchema(PtBase* global) {
  // The order matters: the column is added to a table that must exist, and the index needs the
  // column. The unique index is also what ON CONFLICT(herkunft) in TrageNach relies on. Entries
  // without a key hold NULL there, and SQLite lets a unique index contain many NULLs.
  if (int rc = global->EnsureSchema("rq_protokoll", kSchemaProtokoll)) return rc;
  if (int rc = global->EnsureColumn("rq_protokoll-herkunft", "rq_protokoll", "herkunft", "TEXT")) return rc;
  return global->EnsureSchema("rq_protokoll-herkunft-index",
                              "CREATE UNIQUE INDEX IF NOT EXISTS rq_protokoll_herkunft ON rq_protokoll(herkunft);");
}
}  // namespace

int ProtokollHelper::WriteProtokollEntry(int modus, const PtString& text1, const PtString& text2,
                                         const PtString& text3, const PtString& text4, const PtString& text5,
                                         const PtString& text6, long zahl) {
  RQManager* ws = GetCurrentRQManager();
  PtBase* global = ws ? ws->GetGlobalBase() : nullptr;
  if (!global) return PtErrCode::NotOpen;
  if (int rc = EnsureProtokollSchema(global)) return rc;
  const PtDateTime jetzt;
  // herkunft is left out and stays NULL, so direct entries never collide with each other or with
  // carried ones.
  return PtStatement(*global,
                     "INSERT INTO rq_protokoll(zeit, benutzer, modus, text1, text2, text3, text4, text5, text6, zahl) "
                     "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .BindAll(jetzt.ToString(), ws->GetUserName(), modus, text1, text2, text3, text4, text5, text6, zahl)
      .Run();
}

int ProtokollHelper::WriteProtokollEntry(PtBase* mandant, int modus, const PtString& text1, const PtString& text2,
                                         const PtString& text3, const PtString& text4, const PtString& text5,
                                         const PtString& text6, long zahl) {
  RQManager* ws = GetCurrentRQManager();
  AenderungsEintrag e;
  // Set here because the field starts as Null(): the entry must show when the change was made, not
  // when it is carried. The user is likewise fixed now, and empty without a workstation.
  e.zeit = PtDateTime();
  e.benutzer = ws ? ws->GetUserName() : PtString();
  e.modus = modus;
  e.text1 = text1;
  e.text2 = text2;
  e.text3 = text3;
  e.text4 = text4;
  e.text5 = text5;
  e.text6 = text6;
  e.zahl = zahl;
  return GlobalNachtrag::Protokoll(mandant, e);
}

int ProtokollHelper::TrageNach(PtBase* global, const AenderungsEintrag& e, const PtString& herkunft) {
  if (!global) return PtErrCode::NotOpen;
  if (int rc = EnsureProtokollSchema(global)) return rc;
  // A key already present makes the insert do nothing and still succeed, so the carrying can go on
  // to the next row.
  return PtStatement(*global,
                     "INSERT INTO rq_protokoll(zeit, benutzer, modus, text1, text2, text3, text4, text5, text6, zahl, "
                     "herkunft) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(herkunft) DO NOTHING")
      .BindAll(e.zeit.ToString(), e.benutzer, e.modus, e.text1, e.text2, e.text3, e.text4, e.text5, e.text6, e.zahl,
               herkunft)
      .Run();
}

// The list is emptied even when the call then fails. An error in the middle of reading leaves the
// entries read so far in it, so only a 0 means it is complete.
int ProtokollHelper::LeseEintraege(PtBase* global, std::vector<AenderungsEintrag>& eintraege) {
  eintraege.clear();
  if (!global) return PtErrCode::NotOpen;
  if (int rc = EnsureProtokollSchema(global)) return rc;
  PtStatement st(*global,
                 "SELECT zeit, benutzer, modus, text1, text2, text3, text4, text5, text6, zahl FROM rq_protokoll "
                 "ORDER BY nr");
  while (st.Step()) {
    AenderungsEintrag e;
    e.zeit = PtDateTime::Parse(st.Text(0));
    e.benutzer = st.Text(1);
    e.modus = static_cast<int>(st.Int(2));
    e.text1 = st.Text(3);
    e.text2 = st.Text(4);
    e.text3 = st.Text(5);
    e.text4 = st.Text(6);
    e.text5 = st.Text(7);
    e.text6 = st.Text(8);
    e.zahl = static_cast<long>(st.Int(9));
    eintraege.push_back(std::move(e));
  }
  return st.Error();
}
