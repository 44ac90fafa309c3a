// Stage (L): the ELSTER order of Sabine Berger's registration questionnaire
// (demo client 1002, form 52817, filing through ELSTER) generated
// in its form window as a clerk does (command 61205): the document written,
// the sender found, the open order of the client and year replaced by the
// new one in one unit, the host handed the viewer's link. Among n stored
// orders of the client of other order forms, years and statuses, its cost
// must not grow with them: the open order is found by the order index.
// The floor asks the clerk's right "Elster" by one prepared query, builds
// the ELSTER document from the open form's values in memory with the same
// writer and serialises it (its bytes checked equal to the command's), reads
// the sender's data (the client's master options, the office stamp) by one
// prepared query each and makes the sender's attributes from them, finds
// the open order by one prepared indexed query, deletes its rows and
// inserts the rows of the order (head, attributes, processing data with the
// document) in one transaction, each statement prepared once; its
// attributes are checked equal to the command's. The save before the order
// writes nothing when the form is unchanged (checked), so the floor writes
// nothing for it.
#include "elsterauftrag_bench.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "boden.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "modulkit/modulkit.h"
#include "objdb/ptbase.h"
#include "objdb/ptblob.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "pruefe.h"
#include "src/zmvapp.h"
#include "basis/zmvbefehle.h"
#include "basis/zmvschale.h"
#include "support/uzmvumgebung.h"
#include "tax/zmvberklassest528.h"
#include "trq/rqxml.h"
#include "trq/tmandant.h"

namespace {

using bench::Zeit;

const bench::Pruefer PruefeElster("ELSTER-Auftrag");
constexpr int kProjekt = 20;  // the module's project type

// The questionnaire as a clerk has filled it for ELSTER: tax number, the
// box "ELSTER" and the office's company block.
const std::map<unsigned, const char*> kFragebogen = {
    {1010, "27/815/08150"}, {1020, "1"},     {3320, "Architekturbüro Berger"}, {3330, "Friedrichstr."},
    {3340, "100"},          {3370, "10117"}, {3380, "Berlin"},                 {3481, "+49"},
    {3482, "030"},          {3480, "7654321"}};

// n orders of the client that the command must leave alone: order forms
// 1001, 2060 and 2030, the years 2012 to 2021, open, sent and confirmed;
// never an open order of form 1001, which the command would replace in its
// year.
void LegeAuftraegeAn(TMandant* mandant, long n) {
  PtStoreUnit einheit(mandant->GetBase());
  PruefeElster(einheit.Begun() == 0, "unit");
  constexpr int kFormulare[] = {1001, 2060, 2030};
  constexpr int kStatus[] = {1, 2, 16};
  for (long i = 0; i < n; ++i) {
    VerarbAuftrag a(mandant->GetBase());
    a.m_nProjekt = kProjekt;
    a.m_nFormular = kFormulare[i % 3];
    a.m_nMandantNr = mandant->GetMandantNr();
    a.m_nStatus = kStatus[(i / 3) % 3];
    a.m_nJahr = 2012 + static_cast<int>(i % 10);
    if (a.m_nFormular == 1001 && a.m_nStatus == 1) a.m_nStatus = 2;
    a.m_dtDatum = PtDateTime(1, 1, a.m_nJahr);
    a.m_sName = a.m_nFormular == 1001 ? PtString("ElsterFSE") : PtString("Auftrag ") + PtString(i);
    a.m_sGeber = PtString("ANLAGE");
    for (int id : {1026, 1030, 11017, 11018}) a.SetAttribut(id, PtString("Wert ") + PtString(i));
    if (a.m_nFormular == 1001) a.SetVerarb({1, "<FsE_EUn/>", "", 1});
    PruefeElster(a.Store() == 0, "stock");
  }
  PruefeElster(einheit.Commit() == 0, "commit");
}

// The attributes of the order that name its sender and client: the
// floor makes them from what it reads each round.
constexpr int kAbsenderIds[] = {1030, 11008, 11009, 11010, 11024, 11025, 11018};
bool IstAbsender(int id) { return std::find(std::begin(kAbsenderIds), std::end(kAbsenderIds), id) != std::end(kAbsenderIds); }

// The floor's statements, prepared once.
class AuftragsBoden {
 public:
  AuftragsBoden(sqlite3* db, sqlite3* global, ZMVBerKlasseST528& fragebogen)
      : m_db(db), m_sql(db), m_global(global), m_fragebogen(fragebogen) {
    m_stamm = m_sql.Prepare("SELECT optionen FROM stamm_mandant WHERE nr = ?1");
    // The client's own stamp sorts before the office's.
    m_stempel = m_global.Prepare(
        "SELECT name1, name2, strasse, plz, ort, telefon, kanzlei_nr FROM kanzlei_stempel WHERE projekt_typ = ?1 AND "
        "schluessel IN (?2, 0) ORDER BY schluessel DESC LIMIT 1");
    // As the right is asked: without user administration, for an
    // administrator or with an entry of the user for the client or all.
    m_recht = m_global.Prepare(
        "SELECT (SELECT COUNT(*) = 0 OR MAX(name = ?1 AND admin <> 0) FROM vuro_benutzer) OR "
        "(EXISTS(SELECT 1 FROM vuro_benutzer WHERE name = ?1) AND EXISTS(SELECT 1 FROM vuro_recht WHERE "
        "benutzer = ?1 AND anwendung = 'AllerLei' AND name = 'Elster' AND mandant_nr IN (?2, 0)))");
    m_suche = m_sql.Prepare(
        "SELECT oid FROM verarb_auftrag WHERE projekt = 20 AND formular = 1001 AND status = 1 AND jahr = ?1 "
        "AND datum = ?2 AND mandant_nr = ?3");
    for (const char* tabelle : {"verarb_auftrag_attr", "verarb_auftrag_kind"})
      m_loesche.push_back(m_sql.Prepare(std::string("DELETE FROM ") + tabelle + " WHERE auftrag = ?1"));
    for (const char* tabelle : {"verarb_auftrag_dat", "verarb_auftrag_verarb"})
      m_loesche.push_back(m_sql.Prepare(std::string("DELETE FROM ") + tabelle + " WHERE auftrag = ?1"));
    m_loesche.push_back(m_sql.Prepare("DELETE FROM verarb_auftrag WHERE oid = ?1"));
    m_kopf = m_sql.Prepare(
        "INSERT INTO verarb_auftrag(projekt, formular, mandant_nr, status, jahr, datum, name, geber, termin, von, "
        "bis, global_ref, ident) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    m_attribut = m_sql.Prepare("INSERT INTO verarb_auftrag_attr(auftrag, id, wert) VALUES (?1, ?2, ?3)");
    m_verarb = m_sql.Prepare(
        "INSERT INTO verarb_auftrag_verarb(auftrag, art, dokument, puffer, wert) VALUES (?1, ?2, ?3, ?4, ?5)");
  }
  ~AuftragsBoden() {
    for (auto& w : m_werte) sqlite3_value_free(w);
    for (auto& [id, w] : m_attribute) sqlite3_value_free(w);
    for (auto& w : m_verarbWerte) sqlite3_value_free(w);
  }
  AuftragsBoden(const AuftragsBoden&) = delete;
  AuftragsBoden& operator=(const AuftragsBoden&) = delete;

  // The rows of the stored order (its head, attributes and processing
  // data) as the floor writes them again.
  void Nimm(int64_t oid) {
    bench::Anweisung st = m_sql.Prepare(
        "SELECT projekt, formular, mandant_nr, status, jahr, datum, name, geber, termin, von, bis, global_ref, ident "
        "FROM verarb_auftrag WHERE oid = ?1");
    sqlite3_bind_int64(st, 1, oid);
    PruefeElster(sqlite3_step(st) == SQLITE_ROW, "order row");
    for (int i = 0; i < 13; ++i) m_werte.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
    st = m_sql.Prepare("SELECT id, wert FROM verarb_auftrag_attr WHERE auftrag = ?1 ORDER BY id");
    sqlite3_bind_int64(st, 1, oid);
    while (sqlite3_step(st) == SQLITE_ROW) {
      const int id = sqlite3_column_int(st, 0);
      if (IstAbsender(id))
        ++m_nAbsender;
      else
        m_attribute.emplace_back(id, sqlite3_value_dup(sqlite3_column_value(st, 1)));
    }
    st = m_sql.Prepare("SELECT art, dokument, puffer, wert FROM verarb_auftrag_verarb WHERE auftrag = ?1");
    sqlite3_bind_int64(st, 1, oid);
    PruefeElster(sqlite3_step(st) == SQLITE_ROW, "processing data");
    for (int i = 0; i < 4; ++i) m_verarbWerte.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
  }
  long long Zeilen() const { return 2 + static_cast<long long>(m_attribute.size()) + m_nAbsender; }
  // The document the floor wrote last, for the check against the command's.
  const std::string& Dokument() const { return m_text; }
  // The sender's attributes the floor wrote last (id, Windows-1252 bytes).
  const std::vector<std::pair<int, std::string>>& Absender() const { return m_absender; }

  // The open order replaced by the copy: its oid, looked up by the index.
  void Ersetze(const std::string& benutzer, unsigned long mandantNr) {
    sqlite3_bind_text(m_recht, 1, benutzer.c_str(), static_cast<int>(benutzer.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(m_recht, 2, static_cast<sqlite3_int64>(mandantNr));
    const bool darf = sqlite3_step(m_recht) == SQLITE_ROW && sqlite3_column_int(m_recht, 0) == 1;
    sqlite3_reset(m_recht);
    PruefeElster(darf, "floor's right");
    {
      RQXMLTree baum;
      PruefeElster(m_fragebogen.WriteElsterXml(baum.CreateRoot(PtString("FsE_EUn"))) == 0, "floor's document");
      PtBlob blob;
      PruefeElster(baum.WriteToBlob(blob, true) == 0, "floor's document");
      m_text = blob.Data();
    }
    LiesAbsender(static_cast<sqlite3_int64>(mandantNr));
    m_sql.Exec("BEGIN IMMEDIATE");
    sqlite3_bind_value(m_suche, 1, m_werte[4]);
    sqlite3_bind_value(m_suche, 2, m_werte[5]);
    sqlite3_bind_value(m_suche, 3, m_werte[2]);
    std::vector<int64_t> alte;
    while (sqlite3_step(m_suche) == SQLITE_ROW) alte.push_back(sqlite3_column_int64(m_suche, 0));
    sqlite3_reset(m_suche);
    for (int64_t oid : alte)
      for (sqlite3_stmt* st : m_loesche) {
        sqlite3_bind_int64(st, 1, oid);
        m_sql.Schritt(st);
      }
    for (int i = 0; i < 13; ++i) sqlite3_bind_value(m_kopf, i + 1, m_werte[static_cast<size_t>(i)]);
    m_sql.Schritt(m_kopf);
    const int64_t neu = sqlite3_last_insert_rowid(m_db);
    for (const auto& [id, wert] : m_attribute) {
      sqlite3_bind_int64(m_attribut, 1, neu);
      sqlite3_bind_int(m_attribut, 2, id);
      sqlite3_bind_value(m_attribut, 3, wert);
      m_sql.Schritt(m_attribut);
    }
    for (const auto& [id, wert] : m_absender) {
      sqlite3_bind_int64(m_attribut, 1, neu);
      sqlite3_bind_int(m_attribut, 2, id);
      sqlite3_bind_text(m_attribut, 3, wert.data(), static_cast<int>(wert.size()), SQLITE_STATIC);
      m_sql.Schritt(m_attribut);
    }
    sqlite3_bind_int64(m_verarb, 1, neu);
    for (int i = 0; i < 4; ++i) sqlite3_bind_value(m_verarb, i + 2, m_verarbWerte[static_cast<size_t>(i)]);
    sqlite3_bind_blob(m_verarb, 3, m_text.data(), static_cast<int>(m_text.size()), SQLITE_STATIC);
    m_sql.Schritt(m_verarb);
    m_sql.Exec("COMMIT");
  }

 private:
  // The sender and client as the order names them: the office stamp unless
  // the client's master options ask for the client itself, else the
  // company block of the form; the client's name from the form's values.
  void LiesAbsender(sqlite3_int64 mandantNr) {
    sqlite3_bind_int64(m_stamm, 1, mandantNr);
    const bool mandantStattKanzlei = sqlite3_step(m_stamm) == SQLITE_ROW && (sqlite3_column_int64(m_stamm, 0) & 4) != 0;
    sqlite3_reset(m_stamm);
    m_absender.clear();
    auto text = [](sqlite3_stmt* st, int spalte) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, spalte));
      return PtString::FromUtf8(t ? t : "");
    };
    auto neu = [&](int id, const PtString& wert) { m_absender.emplace_back(id, wert.Bytes()); };
    bool gestempelt = false;
    if (!mandantStattKanzlei) {
      sqlite3_bind_int(m_stempel, 1, kProjekt);
      sqlite3_bind_int64(m_stempel, 2, mandantNr);
      if (sqlite3_step(m_stempel) == SQLITE_ROW && !text(m_stempel, 0).IsEmpty()) {
        gestempelt = true;
        const PtString name2 = text(m_stempel, 1);
        neu(1030, name2.IsEmpty() ? text(m_stempel, 0) : text(m_stempel, 0) + PtString(" ") + name2);
        neu(11008, text(m_stempel, 2));
        neu(11009, text(m_stempel, 3));
        neu(11010, text(m_stempel, 4));
        neu(11024, text(m_stempel, 5));
        neu(11025, PtString(static_cast<long>(sqlite3_column_int64(m_stempel, 6))));
      }
      sqlite3_reset(m_stempel);
    }
    PruefeElster(gestempelt, "the floor knows the sender of the office's stamp only");
    neu(11018, PtString::FromUtf8(kFragebogen.at(3320)));
  }

  sqlite3* m_db;
  bench::Sql m_sql, m_global;
  ZMVBerKlasseST528& m_fragebogen;
  std::string m_text;
  std::vector<std::pair<int, std::string>> m_absender;
  long long m_nAbsender = 0;
  bench::Anweisung m_stamm, m_stempel, m_recht, m_suche, m_kopf, m_attribut, m_verarb;
  std::vector<bench::Anweisung> m_loesche;
  std::vector<sqlite3_value*> m_werte, m_verarbWerte;
  std::vector<std::pair<int, sqlite3_value*>> m_attribute;
};

// The client's open ELSTER orders (of the form's year: the stock has no
// other).
std::vector<int64_t> OffeneAuftraege(TMandant* mandant) {
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(1001);
  q.SetMandantNr(mandant->GetMandantNr());
  q.SetStatus(1);
  std::vector<int64_t> oids;
  PruefeElster(q.Run(mandant->GetBase(), oids) == 0, "query");
  return oids;
}

}  // namespace

ElsterAuftragMessung MesseElsterAuftrag(long n, int runden) {
  testsupport::UzmvUmgebung u({"Lohn", "EST"});
  u.App()->SetMandant(&u.Satz());
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  TMandant* berger = u.Demo().Mandant(1002);
  testsupport::SetzeRechte(berger, {"Lohn", "EST"});
  PruefeElster(protokern::SetzeRecht(u.Demo().Arbeitsplatz().GetGlobalBase(), testsupport::kZmvBenutzer,
                                     berger->GetMandantNr(), "AllerLei", "Elster", 0) == 0,
               "right");
  LegeAuftraegeAn(berger, n);

  // The questionnaire, stored and opened in its window.
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(berger);
  PruefeElster(static_cast<bool>(projekt), "project");
  TZMVFormularSet* set = nullptr;
  PtString alle;
  PruefeElster(projekt->GetManager()->GetFormularSet(set, 0, alle) == 0, "form set");
  TRef<TZMVFormularSet> halter(set);
  TZMVFormular* neu = nullptr;
  PruefeElster(set->CreateFormular(neu, 52817, "", PtDate(1, 1, 2021), PtDate::Null(), PtDate::Null(), PtDate::Null()) == 0,
               "questionnaire");
  TRef<TZMVFormular> formular(neu);
  PruefeElster(formular->BeginUpdate() == 0, "update");
  for (const auto& [id, text] : kFragebogen) PruefeElster(formular->SetID(id, PtString(text)) == 0, "value");
  PruefeElster(formular->CommitUpdate(0) == 0, "commit");
  auto* dokument = new ZMVDocument(formular->GetFormularID(), formular.Get(), berger, 0);
  CFrameWnd* rahmen =
      GetDefaultTemplate()->CreateNewFrame(2, dokument, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  PruefeElster(rahmen != nullptr, "window");
  CView* ansicht = rahmen->GetActiveView();

  // The first order, untimed: the floor copies its rows.
  ansicht->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  PruefeElster(mfc::Umgebung::Get().m_boxes.empty(), "a message instead of the order");
  std::vector<int64_t> offen = OffeneAuftraege(berger);
  PruefeElster(offen.size() == 1, "first order");
  // The save the command makes first stores nothing of an unchanged form.
  sqlite3* db = berger->GetBase()->Handle();
  const int vorher = sqlite3_total_changes(db);
  PruefeElster(GetZMVSchale()->SaveModifiedAll() == 1 && sqlite3_total_changes(db) == vorher, "save of nothing");
  // The document's elements as the questionnaire writes them, in memory.
  auto* fragebogen = dynamic_cast<ZMVBerKlasseST528*>(ZMVBerKlasseST00::Finde(dokument));
  PruefeElster(fragebogen != nullptr, "questionnaire's object");
  AuftragsBoden boden(db, u.Demo().Arbeitsplatz().GetGlobalBase()->Handle(), *fragebogen);
  boden.Nimm(offen.front());
  const std::string benutzer = testsupport::kZmvBenutzer;

  ElsterAuftragMessung m;
  m.zeilen = boden.Zeilen();
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { ansicht->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag); });
    const double b = Zeit([&] { boden.Ersetze(benutzer, berger->GetMandantNr()); });
    m.runden.Neu(w, b);
  }
  // Each replaced the open order and left the others; the floor's document
  // is the command's, byte for byte.
  ansicht->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  PruefeElster(mfc::Umgebung::Get().m_boxes.empty(), "a message instead of the order");
  offen = OffeneAuftraege(berger);
  PruefeElster(offen.size() == 1, "one open order");
  {
    bench::Sql sql(db);
    bench::Anweisung st = sql.Prepare("SELECT dokument FROM verarb_auftrag_verarb WHERE auftrag = ?1");
    sqlite3_bind_int64(st, 1, offen.front());
    PruefeElster(sqlite3_step(st) == SQLITE_ROW, "the command's document");
    const std::string befehl(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                             static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    PruefeElster(runden == 0 || befehl == boden.Dokument(), "the floor's document differs from the command's");
    // The sender's attributes are the command's.
    st = sql.Prepare("SELECT wert FROM verarb_auftrag_attr WHERE auftrag = ?1 AND id = ?2");
    for (const auto& [id, wert] : boden.Absender()) {
      sqlite3_bind_int64(st, 1, offen.front());
      sqlite3_bind_int(st, 2, id);
      PruefeElster(sqlite3_step(st) == SQLITE_ROW, "the command's attribute " + std::to_string(id));
      const std::string befehlWert(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                   static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      PruefeElster(befehlWert == wert, "the floor's attribute " + std::to_string(id) + " differs from the command's");
      sqlite3_reset(st);
    }
    PruefeElster(runden == 0 || boden.Absender().size() == std::size(kAbsenderIds), "the floor's sender");
  }
  std::vector<int64_t> alleAuftraege;
  PruefeElster(VerarbAuftragQuery().Run(berger->GetBase(), alleAuftraege) == 0, "all orders");
  PruefeElster(static_cast<long>(alleAuftraege.size()) == n + 1, "orders " + std::to_string(alleAuftraege.size()));
  rahmen->SendMessage(WM_CLOSE);
  return m;
}
