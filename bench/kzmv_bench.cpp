// The message road against its floors. For each number N of stored forms, on
// a fresh demo data folder:
//   (a) creating and storing N stored forms with the demo certificate's values,
//   (b) opening, filling and checking each of them,
//   (c) providing each as a message order in one providing run (the client
//       locked once for the run),
//   (d) grouping the N messages under a file order and writing the file,
//   (e) opening the stock list of a client with N stored forms, filtered by
//       form type and period (a tenth of them match),
//       The stock manager's page: the cells of one shown page of its list
//       (100 rows, column 9 the message status) among N stored forms that each
//       have a message; per row (bestand_bench.cpp).
//   (f) the message centre's page of provided messages reloading the month
//       among N stored message orders of the client (a tenth provided in
//       that month; meldecenter_bench.cpp).
//   (g) one run of the host program on a client with N employees more (its
//       floor: the same run on the demo client as it is), so that a run's
//       cost follows its work, not the client's staff.
//   (h) a sick-pay certificate refreshed in its form window while its
//       absence is in no monthly list (krankengeld_bench.cpp): per read of
//       the insurer's 24-month searches, against as many prepared reads.
//   (v) the prior incapacity periods of a request collected over 13 months
//       of 30 absences each (vorerkrankung_bench.cpp): per read of the walk,
//       against as many prepared reads.
//   (s) the collective creation's employee list: the cells of one shown page
//       (20 rows, 5 columns) among N employees more of the client, each round
//       another page; per row (sammelerstellung_bench.cpp).
//   (k) the tax forms' account picker of person and company: the cells of
//       one shown page of each of its two lists (20 rows, 3 columns) among
//       N accounts of each, each round at another place; per row
//       (kontenauswahl_bench.cpp).
//   (w) an employment certificate refreshed in its form window, pages 3 to
//       5 over 60 months of payroll history (arbeitsbescheinigung_bench.cpp):
//       per statement, against as many prepared reads; and an EU employment
//       certificate, pages 2 to 5 over the 59 months of its employee's
//       history.
//   (q) the demo earnings survey (form 4621) refreshed as a whole on a
//       client with N employees more (verdiensterhebung_bench.cpp): per
//       employee-month, against as many indexed reads by one prepared
//       statement as the refresh reads payroll values.
//   (j) the survey's company choice among N clients of the installation, a
//       search text finding a tenth of them (mandantenauswahl_bench.cpp):
//       per listed row, against one indexed query of the same rows.
//   (u) the browser front: the operator station's time for one action of a
//       person (the post handled and the page after it drawn): the stock
//       manager opened, a form of it opened, its page 2 shown, an amount
//       typed and left, among N stored forms (bedienung_bench.cpp); its
//       floor draws the same page's mask from a copy in memory.
//   (L) the ELSTER order of the demo registration questionnaire generated
//       in its form window among N stored orders of the client
//       (elsterauftrag_bench.cpp): per order, against one indexed query of
//       the open order, its deletion and the insert of the same order's
//       rows in one transaction.
//   (m) a maternity-pay certificate refreshed in its form window whose
//       employee has no protection period, so that the searches of its six
//       month items run through fifteen months each
//       (mutterschaft_bench.cpp): per statement, against as many prepared
//       reads.
// Each stage is measured against its floor in the same process on the same
// file system with bare SQLite at the connection's own durability: a new
// form's rows written into tables of the client's schema, one transaction
// per form (a, formularboden.h); the form's payroll values read by one
// prepared indexed query and the same fill and check run on them from
// memory (b); the same number of rows written, each item first read,
// filled and checked as (b) does, an item of two databases as crash-safely
// as the road (its client's unit with the global rows pending, the global
// unit, the pending row removed: three commits) (c); one transaction of N link rows, each
// message's stored rows read by one indexed query, and the file's intent,
// each message's records built and checked from the rows read by the
// module's record writer and core check (the file equal to the road's),
// then the file and its backup written and synced, then one transaction
// marking each message by one update of its row (d; also shown with the
// link rows and the road's file only); one indexed query returning the same
// rows (e, f). Every
// stage runs in rounds, road and floor taking turns, so that both see the
// same load of the machine: (a) to (c) in slices of items, each slice a
// round, the others repeated whole; between the rounds of (d) the client's
// database and the folders are set back to the state before (d), untimed.
// The table gives the median round's time per item and ratio to the floor,
// the least and greatest ratio of a round, and the growth of per-item cost
// between the numbers; with --markdown as a Markdown table under a line
// naming the date, the cores and the load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <regex.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <sched.h>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bbase/zmvauftrag.h"
#include "bbase/zmvlock.h"
#include "boden.h"
#include "formularboden.h"
// kHilfe: the options and the stages' names for the filter
// (--benchmark_filter=, a regular expression over "<name>/<N>"), made from
// bench/hilfe.txt, which scripts/bench prints without building.
#include "hilfe.h"
#include "runden.h"
#include "krankengeld_bench.h"
#include "bestand_bench.h"
#include "arbeitsbescheinigung_bench.h"
#include "mutterschaft_bench.h"
#include "vorerkrankung_bench.h"
#include "erhebungsauftraege_bench.h"
#include "elsterauftrag_bench.h"
#include "meldecenter_bench.h"
#include "sammelerstellung_bench.h"
#include "bedienung_bench.h"
#include "anlagefb_bench.h"
#include "kontenauswahl_bench.h"
#include "langername_bench.h"
#include "mandantenauswahl_bench.h"
#include "lauf_bench.h"
#include "verdiensterhebung_bench.h"
#include "bbase/zmvdata.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/meldezentrale.h"
#include "instkonf/instkonf.h"
#include "objdb/ptdate.h"
#include "prjzmvip/kzmvdll.h"
#include "prjzmvip/tzmvproject.h"
#include "support/demodaten.h"
#include "support/meldeauftraege.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "trq/tobjectdata.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"
#include "vakit/ergebnis.h"

namespace fs = std::filesystem;

// The record writer and core check of writing a file order, for the floor
// of (d), which builds the same records from the rows it reads: the module
// opens them to its tests by this name.
class ZMVEntgeltTestZugang {
 public:
  // The check's switches held for the whole file, as WriteDatei holds them.
  static void HalteDateistand(ZMVEntgelt& e) {
    e.m_dateistand = ZMVEntgelt::Dateistand{ZMVEntgelt::LiesPruefSchalter(), {}};
  }
  static void LasseDateistand(ZMVEntgelt& e) { e.m_dateistand.reset(); }
  // A message's records in the file's order and, built from the same
  // blocks, in the check's.
  static int BaueMeldung(ZMVEntgelt& e, TAuftrag* pMeldung, TAuftrag* pDatei, PtString& sText,
                         std::optional<PtString>& pruefung) {
    return e.BaueMeldung(pMeldung, pDatei, false, sText, &pruefung);
  }
  static void HaengeSaetzeAn(std::string& inhalt, const PtString& sText, bool bZeilenende) {
    ZMVEntgelt::HaengeSaetzeAn(inhalt, sText, bZeilenende);
  }
};

namespace {

using namespace bench;

constexpr long kFormularId = 110121;  // sick pay, form version 21
constexpr int kRunden = 9;             // of the stages measured in rounds of the whole stage
// Of the stages measured in many short rounds (an opening of a list takes
// a millisecond or less): 25, or as many as --runden= says (a profile of a
// stage wants its rounds to outweigh its setup).
int g_nRundenListe = 25;

// --- the road ----------------------------------------------------------------------

// One demo data folder with the module's project of client 1001.
class Weg {
 public:
  Weg() {
    _InitRQExtentDll();
    m_pMandant = m_demo.Mandant();
    TProject* p = nullptr;
    Pruefe(m_pMandant->GetProject(20, 0, p) == 0 && p, "project 20");
    m_projekt.Reset(dynamic_cast<TZMVProject*>(p));
    AWriteLocalProfileSetting("DFUE", "JobIn", PtString(Dfue().string()), "kestramdi.ini");
    AWriteLocalProfileSetting("DUEVO", "SicherungEEL", PtString(Sicherung().string()), "kestramdi.ini");
    m_boden = std::make_unique<Boden>(fs::path(m_demo.Ordner()), Sql(Client()).Zahl("PRAGMA synchronous"));
  }
  ~Weg() {
    m_boden.reset();
    m_zmvDaten.Reset();
    m_projekt.Reset();
    m_pMandant->ReleaseProjects();
    _DeInitRQExtentDll();
    GetMessageQueue().Clear();
  }
  Weg(const Weg&) = delete;
  Weg& operator=(const Weg&) = delete;

  sqlite3* Client() { return m_pMandant->GetBase()->Handle(); }
  sqlite3* Global() { return m_demo.Arbeitsplatz().GetGlobalBase()->Handle(); }
  long long ZeilenMandant() { return Sql(Client()).Zeilen(); }
  long long ZeilenGlobal() { return Sql(Global()).Zeilen(); }
  fs::path Ordner() const { return fs::path(m_demo.Ordner()); }
  fs::path Dfue() const { return fs::path(m_demo.Ordner()) / "dfue"; }
  // Where the writer keeps its backup of each file.
  fs::path Sicherung() const { return fs::path(m_demo.Ordner()) / "sicherung"; }
  Boden& GetBoden() { return *m_boden; }
  TMandant* Mandant() { return m_pMandant; }
  TZMVProject* Projekt() { return m_projekt.Get(); }
  // The project's payroll access, the one its certificates fill through.
  ZMVData* ZMVDaten() {
    if (!m_zmvDaten) Pruefe(m_projekt->GetZMVData(m_zmvDaten.Out()) == 0 && m_zmvDaten, "payroll access");
    return m_zmvDaten.Get();
  }

  // A new stored sick-pay certificate with what the form window saves.
  unsigned long NeuesFormular() {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(m_projekt->GetManager()));
    PtStoreUnit einheit(m_pMandant->GetBase());
    Pruefe(einheit.Begun() == 0, "unit");
    TZMVFormular* pNeu = nullptr;
    Pruefe(set->CreateFormular(pNeu, kFormularId, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(),
                               PtDate(26, 2, 2021), PtDate(14, 4, 2021)) == 0,
           "CreateFormular");
    TRef<TZMVFormular> f(pNeu);
    Pruefe(f->BeginUpdate() == 0, "BeginUpdate");
    Pruefe(f->SetANNr(0, 1) == 0, "SetANNr");
    testsupport::FuelleDemoKrankengeld(f.Get());
    Pruefe(f->CommitUpdate(0) == 0, "CommitUpdate");
    Pruefe(einheit.Commit() == 0, "commit");
    return f->GetFormularKey();
  }

  // The stored form of the number, opened as the list opens it.
  TRef<TZMVFormular> Oeffne(unsigned long nr) {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(m_projekt->GetManager()));
    Pruefe(set->Select(PtString(nr)) == 0, "Select");
    TObject* p = nullptr;
    Pruefe(set->GetFirst(p) == 0, "GetFirst");
    return TRef<TZMVFormular>(static_cast<TZMVFormular*>(p));
  }

  void FuelleUndPruefe(unsigned long nr) {
    TRef<TZMVFormular> f = Oeffne(nr);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, f.Get(), &daten, DatUebTyp::EntgKVGeld);
    zert.FillAll();  // fills and checks
    benchmark::DoNotOptimize(daten.GetErrorCount());
  }

  // The payroll's answers to every read of one fill and check of the form,
  // as the form's value row of the floor (untimed): one row, the answers
  // separated by a record separator.
  std::vector<std::string> Antworten(unsigned long nr) {
    ZMVData::WerteVorrat aufnahme(ZMVDaten(), {});
    FuelleUndPruefe(nr);
    std::string zeile;
    for (const TLohnProject::WertAnfrage& a : aufnahme.Antworten()) {
      if (!zeile.empty()) zeile += '\x1e';
      zeile += AlsZeile(a);
    }
    return {zeile};
  }

  // The same fill and check with the payroll's answers given: the module
  // asks the payroll nothing.
  void FuelleUndPruefeAus(unsigned long nr, const std::vector<TLohnProject::WertAnfrage>& antworten) {
    ZMVData::WerteVorrat vorrat(ZMVDaten(), {});
    vorrat.Uebernimm(antworten);
    FuelleUndPruefe(nr);
  }

  // An answer as a value row and back: the request's fields and the
  // answer's, separated by a unit separator.
  static std::string AlsZeile(const TLohnProject::WertAnfrage& a) {
    char zahlen[160];
    std::snprintf(zahlen, sizeof zahlen, "%d\x1f%lu\x1f%d\x1f%d\x1f%d\x1f%d\x1f%d\x1f%d\x1f%d\x1f%d\x1f%d\x1f%d\x1f",
                  a.lohnType, a.key, a.from.Day(), a.from.Month(), a.from.Year(), a.to.Day(), a.to.Month(),
                  a.to.Year(), a.index, a.bFormatiert ? 1 : 0, a.rc, a.value.GetKind());
    std::string wert;
    if (a.value.GetKind() == TVariant::Double) {
      char d[40];
      std::snprintf(d, sizeof d, "%.17g", a.value.AsDouble());
      wert = d;
    } else if (a.value.GetKind() == TVariant::Long) {
      wert = std::to_string(a.value.AsLong());
    } else {
      wert = a.value.AsString().Bytes();
    }
    return zahlen + a.name.Bytes() + '\x1f' + wert + '\x1f' + a.text.Bytes();
  }
  static TLohnProject::WertAnfrage AusZeile(std::string_view zeile) {
    std::string_view teile[15];
    size_t pos = 0;
    for (size_t n = 0; n < 15; ++n) {
      const size_t ende = n == 14 ? zeile.size() : zeile.find('\x1f', pos);
      Pruefe(ende != std::string_view::npos, "floor answer row");
      teile[n] = zeile.substr(pos, ende - pos);
      pos = ende + 1;
    }
    auto zahl = [&](size_t i) {
      long z = 0;
      std::from_chars(teile[i].data(), teile[i].data() + teile[i].size(), z);
      return z;
    };
    auto text = [&](size_t i, PtString& t) { t.Bytes().assign(teile[i].data(), teile[i].size()); };
    TLohnProject::WertAnfrage a;
    a.lohnType = static_cast<int>(zahl(0));
    a.key = static_cast<unsigned long>(zahl(1));
    a.from = PtDate(static_cast<int>(zahl(2)), static_cast<int>(zahl(3)), static_cast<int>(zahl(4)));
    a.to = PtDate(static_cast<int>(zahl(5)), static_cast<int>(zahl(6)), static_cast<int>(zahl(7)));
    a.index = static_cast<int>(zahl(8));
    a.bFormatiert = zahl(9) != 0;
    a.rc = static_cast<int>(zahl(10));
    text(12, a.name);
    switch (zahl(11)) {
      case TVariant::Double: {
        double d = 0;
        std::from_chars(teile[13].data(), teile[13].data() + teile[13].size(), d);
        a.value.Set(d);
        break;
      }
      case TVariant::Long: a.value.Set(zahl(13)); break;
      case TVariant::String: {
        PtString t;
        text(13, t);
        a.value.Set(t);
        break;
      }
      default: break;
    }
    text(14, a.text);
    return a;
  }

  // A providing run as the module's run over its open certificates: the
  // client locked once for the run, each certificate provided as the form
  // window does.
  class Bereitstellung {
   public:
    explicit Bereitstellung(Weg& weg)
        : m_weg(weg), m_sperre(weg.m_pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock) {
      Pruefe(m_sperre.LockVorgang(weg.m_pMandant->GetMandantNr()) == 0, "client lock");
    }
    ~Bereitstellung() {
      vakit::Verwirf(m_sperre.UnlockVorgang(m_weg.m_pMandant->GetMandantNr()),
                     "nothing to report from a destructor: the lock ends with the process");
    }
    Bereitstellung(const Bereitstellung&) = delete;
    Bereitstellung& operator=(const Bereitstellung&) = delete;

    void StelleBereit(unsigned long nr) {
      TRef<TZMVFormular> f = m_weg.Oeffne(nr);
      Pruefe(f->BeginUpdate() == 0, "BeginUpdate");
      TAuftrag* pMeldung = nullptr;
      int rc = -2;
      {
        EntgeltFormularDaten daten;
        EntgeltFormular zert(m_weg.m_pMandant, f.Get(), &daten, DatUebTyp::EntgKVGeld);
        ZMVEntgelt lauf(m_weg.m_projekt.Get(), TMonatJahr(), false);
        rc = lauf.CreateAuftrag(m_weg.m_pMandant, &zert, pMeldung, TMonatJahr(PtDate()));
      }
      Pruefe(f->CommitUpdate(0) == 0, "CommitUpdate after providing");
      Pruefe(rc == 0 && pMeldung, "CreateAuftrag " + std::to_string(rc));
      pMeldung->Forget();
      GetMessageQueue().Clear();
    }

   private:
    Weg& m_weg;
    ZMVLock m_sperre;
  };

  // Every open message under file orders, written; the messages grouped.
  long Uebermittle() {
    host::MeldeZentrale zentrale(m_pMandant);
    auto dateien = zentrale.DateienErstellen();
    Pruefe(!dateien.empty(), "no file order");
    Pruefe(zentrale.Senden(dateien, true) == 0, "Senden");
    GetMessageQueue().Clear();
    return static_cast<long>(dateien.size());
  }

  // The stored attribute rows of the provided messages, per message.
  long AttributeJeMeldung() {
    Sql sql(Client());
    const long long meldungen =
        sql.Zahl("SELECT count(*) FROM verarb_auftrag WHERE formular IN (2060, 2080) AND status = 1");
    const long long zeilen = sql.Zahl(
        "SELECT count(*) FROM verarb_auftrag_attr a JOIN verarb_auftrag v ON v.oid = a.auftrag "
        "WHERE v.formular IN (2060, 2080) AND v.status = 1");
    return meldungen > 0 ? static_cast<long>((zeilen + meldungen - 1) / meldungen) : 0;
  }

  // The bytes of the transmission file the road wrote (the only file of
  // the folder besides the floor's).
  std::string Datei() const {
    std::string inhalt;
    int dateien = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Dfue(), ec))
      if (e.is_regular_file() && e.path().filename().string().rfind("boden", 0) != 0) {
        ++dateien;
        std::FILE* f = std::fopen(e.path().c_str(), "rb");
        Pruefe(f != nullptr, "reading " + e.path().string());
        char puffer[65536];
        size_t k;
        while ((k = std::fread(puffer, 1, sizeof puffer, f)) > 0) inhalt.append(puffer, k);
        std::fclose(f);
      }
    Pruefe(!ec && dateien == 1, "one transmission file expected, found " + std::to_string(dateien));
    return inhalt;
  }

  // The file order written last.
  TAuftrag* LetzterDateiauftrag() {
    const long long oid = Sql(Client()).Zahl("SELECT max(oid) FROM verarb_auftrag WHERE formular = 2070");
    TAuftrag* p = TAuftrag::Load(m_pMandant, oid);
    Pruefe(p != nullptr, "file order " + std::to_string(oid));
    return p;
  }

  // A stock of n stored forms made from one made on the road, a tenth of
  // them of the demo period, the others of earlier months.
  void Bestand(long n) {
    unsigned long nr = NeuesFormular();
    Sql sql(Client());
    long long vorlage = sql.Zahl("SELECT oid FROM zmv_formular WHERE id = " + std::to_string(nr) + " AND typ = 0");
    sql.Exec("BEGIN IMMEDIATE");
    const Anweisung form = sql.Prepare(
        "INSERT INTO zmv_formular(oid, topf_id, typ, arbeitnehmer_id, id, dw_key, w_key, name, vorname, bezeichnung, "
        "datum_von, datum_bis, date_erstellt, date_geaendert, date_gedruckt, status, formular_typ, notiz, w_proj_nr) "
        "SELECT ?1, topf_id, typ, arbeitnehmer_id, ?2, dw_key, w_key, name, vorname, bezeichnung, ?3, datum_bis, "
        "date_erstellt, date_geaendert, date_gedruckt, status, formular_typ, notiz, w_proj_nr FROM zmv_formular "
        "WHERE oid = ?4");
    const Anweisung maps = sql.Prepare(
        "INSERT INTO zmv_formular_map(formular, art, schluessel, wert) SELECT ?1, art, schluessel, wert "
        "FROM zmv_formular_map WHERE formular = ?2");
    for (long i = 1; i < n; ++i) {
      long long oid = 1000000000LL + i;
      std::string von = i % 10 == 0 ? "20210301" : "2020" + std::string(i % 12 < 9 ? "0" : "") +
                                                        std::to_string(i % 12 + 1) + "01";
      sqlite3_bind_int64(form, 1, oid);
      sqlite3_bind_int64(form, 2, static_cast<long long>(nr) + i);
      sqlite3_bind_text(form, 3, von.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(form, 4, vorlage);
      Pruefe(sqlite3_step(form) == SQLITE_DONE, "stock form");
      sqlite3_reset(form);
      sqlite3_bind_int64(maps, 1, oid);
      sqlite3_bind_int64(maps, 2, vorlage);
      Pruefe(sqlite3_step(maps) == SQLITE_DONE, "stock maps");
      sqlite3_reset(maps);
    }
    sql.Exec("COMMIT");
  }

  // Opens the stock list filtered by form type and period; the rows.
  long Liste() {
    TObject* p = nullptr;
    Pruefe(m_projekt->GetInterface(TInterface(20, 0, 59), p) == 0 && p, "list data source");
    TRef<TObject> halter(p);
    auto* daten = dynamic_cast<TObjectData*>(p);
    daten->Select(daten->MapNameToField("m_TopfID"), PtString(m_pMandant->GetMandantID()) + "|AND");
    daten->Select(daten->MapNameToField("m_ArbeitnehmerID"), PtString(kFormularId) + "|AND");
    Pruefe(daten->Select(daten->MapNameToField("m_DatumVon"), "01.03.2021") == 0, "list filter");
    TVariant wert;
    int zeilen = daten->Get(0, wert, -1);
    int feld = daten->MapNameToField("m_ID");
    long long summe = 0;
    for (int i = 0; i < zeilen; ++i) {
      daten->Get(feld, wert, i);
      summe += wert.AsLong();
    }
    benchmark::DoNotOptimize(summe);
    return zeilen;
  }

  // The floor of the list: one indexed query returning the same rows, the
  // records with their value rows, kept as the list keeps them (each
  // record's id and values, held for the framework's reads); prepared once
  // (ListenAbfrage), as the road's statements are.
  Anweisung ListenAbfrage() {
    Anweisung st = Sql(Client()).Prepare(
        "SELECT f.*, m.art, m.schluessel, m.wert FROM zmv_formular f LEFT JOIN zmv_formular_map m "
        "ON m.formular = f.oid WHERE f.topf_id = ? AND f.arbeitnehmer_id = ? AND f.datum_von = ? "
        "AND f.bezeichnung IS NOT 'unbekannt' ORDER BY f.oid");
    sqlite3_bind_int64(st, 1, static_cast<long long>(m_pMandant->GetMandantID()));
    sqlite3_bind_int64(st, 2, kFormularId);
    sqlite3_bind_text(st, 3, "20210301", -1, SQLITE_STATIC);
    return st;
  }
  // A record as the list holds it for the framework's reads: every column
  // (the dates as dates) and its value rows.
  struct ListenZeile {
    long long oid = 0;
    std::array<long long, 6> zahlen{};   // client, type, form, id, keys
    std::array<std::string, 3> texte;   // name, first name, description
    std::array<PtDate, 5> daten{PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                PtDate::Null()};  // from, to, created, changed, printed
    std::array<long long, 4> weitere{};  // status, form type, note, project
    std::vector<std::pair<int, std::string>> werte;
  };
  static std::string Bytes(sqlite3_stmt* st, int spalte) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_blob(st, spalte)),
                       static_cast<size_t>(sqlite3_column_bytes(st, spalte)));
  }
  static long ListenBoden(sqlite3_stmt* st) {
    // The columns of zmv_formular, then the value's.
    constexpr int kName = 7, kDatum = 10, kStatus = 15, kArt = 19;
    std::deque<ListenZeile> liste;  // growing without moving the rows read
    while (sqlite3_step(st) == SQLITE_ROW) {
      const long long oid = sqlite3_column_int64(st, 0);
      if (liste.empty() || liste.back().oid != oid) {
        ListenZeile& z = liste.emplace_back();
        z.oid = oid;
        for (int k = 0; k < 6; ++k) z.zahlen[static_cast<size_t>(k)] = sqlite3_column_int64(st, 1 + k);
        for (int k = 0; k < 3; ++k) z.texte[static_cast<size_t>(k)] = Bytes(st, kName + k);
        for (int k = 0; k < 5; ++k)
          z.daten[static_cast<size_t>(k)] = PtDate::ParseBytes(std::string_view(
              reinterpret_cast<const char*>(sqlite3_column_blob(st, kDatum + k)),
              static_cast<size_t>(sqlite3_column_bytes(st, kDatum + k))));
        for (int k = 0; k < 4; ++k) z.weitere[static_cast<size_t>(k)] = sqlite3_column_int64(st, kStatus + k);
      }
      if (sqlite3_column_type(st, kArt) != SQLITE_NULL)
        liste.back().werte.emplace_back(sqlite3_column_int(st, kArt + 1), Bytes(st, kArt + 2));
    }
    sqlite3_reset(st);
    long long summe = 0;
    for (const ListenZeile& z : liste) summe += z.zahlen[3] + z.daten[0].Day();
    benchmark::DoNotOptimize(summe);
    return static_cast<long>(liste.size());
  }

 private:
  testsupport::DemoDaten m_demo;
  TMandant* m_pMandant = nullptr;
  TRef<TZMVProject> m_projekt;
  TRef<ZMVData> m_zmvDaten;
  std::unique_ptr<Boden> m_boden;
};

// The state before (d): the open messages with their keys, the client's
// database and the folders of the file and its backup. Zurueck sets them
// back after a round, so that every round groups and writes the same
// messages into the same stock.
class VorDerDatei {
 public:
  explicit VorDerDatei(Weg& weg) : m_weg(weg), m_sql(weg.Client()) {
    m_meldungen = OffeneMeldungen();
    Pruefe(!m_meldungen.empty(), "no open messages");
    m_hoechsteOid = m_sql.Zahl("SELECT max(oid) FROM pt_oid");
    m_zeilen = m_sql.ZeilenJeTabelle();
    m_dateien = Dateien();
  }

  // The open messages' object ids, ascending (the order of the file).
  std::vector<long long> Oids() const {
    std::vector<long long> oids;
    for (const Meldung& m : m_meldungen) oids.push_back(m.oid);
    return oids;
  }

  // Checks that the round wrote every message.
  void PruefeRunde() {
    Pruefe(m_sql.Zahl("SELECT count(*) FROM verarb_auftrag WHERE formular IN (2060, 2080) AND status = 1") == 0,
           "messages left open after writing the file");
  }

  void Zurueck() {
    for (const fs::path& p : Dateien())
      if (!m_dateien.count(p)) {
        std::error_code ec;
        fs::remove_all(p, ec);
        Pruefe(!ec, "removing " + p.string() + ": " + ec.message());
      }

    m_sql.Exec("BEGIN IMMEDIATE");
    // Each message open again with the key it had when it was provided
    // (marking a written message replaces it).
    const Anweisung offen =
        m_sql.Prepare("UPDATE verarb_auftrag SET status = 1, marke_id = ?2, marke_wert = ?3 WHERE oid = ?1");
    const Anweisung schluessel = m_sql.Prepare("INSERT OR REPLACE INTO verarb_auftrag_attr(auftrag, id, wert) "
                                             "VALUES(?1, 1025, ?2)");
    const Anweisung ohne = m_sql.Prepare("DELETE FROM verarb_auftrag_attr WHERE auftrag = ?1 AND id = 1025");
    for (const Meldung& m : m_meldungen) {
      sqlite3_bind_int64(offen, 1, m.oid);
      sqlite3_bind_value(offen, 2, m.markeId.get());
      sqlite3_bind_value(offen, 3, m.markeWert.get());
      m_sql.Schritt(offen);
      sqlite3_stmt* st = m.bSchluessel ? schluessel : ohne;
      sqlite3_bind_int64(st, 1, m.oid);
      if (m.bSchluessel) sqlite3_bind_value(st, 2, m.schluessel.get());
      m_sql.Schritt(st);
    }
    // What the round made: the file order with its attributes and links,
    // and the stored form of the client's options.
    for (const char* sql :
         {"DELETE FROM verarb_auftrag_kind WHERE auftrag > ?1", "DELETE FROM verarb_auftrag_attr WHERE auftrag > ?1",
          "DELETE FROM verarb_auftrag WHERE oid > ?1", "DELETE FROM zmv_formular_map WHERE formular > ?1",
          "DELETE FROM zmv_formular WHERE oid > ?1"}) {
      const Anweisung st = m_sql.Prepare(sql);
      sqlite3_bind_int64(st, 1, m_hoechsteOid);
      m_sql.Schritt(st);
    }
    m_sql.Exec("COMMIT");

    // Only the file numbers and the object ids go on.
    const auto zeilen = m_sql.ZeilenJeTabelle();
    for (const auto& [tabelle, vorher] : m_zeilen) {
      auto it = zeilen.find(tabelle);
      const long long jetzt = it == zeilen.end() ? -1 : it->second;
      const bool bWaechst = tabelle == "lohn_wert" || tabelle == "pt_oid";
      Pruefe(bWaechst ? jetzt >= vorher : jetzt == vorher, "reset after (d): table " + tabelle + " has " +
                                                               std::to_string(jetzt) + " rows, before " +
                                                               std::to_string(vorher));
    }
    Pruefe(zeilen.size() == m_zeilen.size(), "reset after (d): a table was added");
    const auto meldungen = OffeneMeldungen();
    Pruefe(std::equal(meldungen.begin(), meldungen.end(), m_meldungen.begin(), m_meldungen.end()),
           "reset after (d): not the same open messages and keys");

    // The reset's own writes are not to land in the next round's time.
    m_sql.Exec("PRAGMA wal_checkpoint(PASSIVE)");
    sync();
  }

 private:
  struct WertFrei {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
  };
  using Wert = std::unique_ptr<sqlite3_value, WertFrei>;
  static Wert Kopie(sqlite3_stmt* st, int spalte) {
    Wert w(sqlite3_value_dup(sqlite3_column_value(st, spalte)));
    Pruefe(w != nullptr, "out of memory");
    return w;
  }
  static bool Gleich(sqlite3_value* a, sqlite3_value* b) {
    if (sqlite3_value_type(a) != sqlite3_value_type(b)) return false;
    const int n = sqlite3_value_bytes(a);
    return n == sqlite3_value_bytes(b) && (n == 0 || std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b),
                                                                 static_cast<size_t>(n)) == 0);
  }

  // An open message and its cancellation key: the attribute row (when it
  // has one) and the columns of its own row.
  struct Meldung {
    long long oid = 0;
    bool bSchluessel = false;
    Wert schluessel, markeId, markeWert;
    bool operator==(const Meldung& o) const {
      return oid == o.oid && bSchluessel == o.bSchluessel && Gleich(schluessel.get(), o.schluessel.get()) &&
             Gleich(markeId.get(), o.markeId.get()) && Gleich(markeWert.get(), o.markeWert.get());
    }
  };

  std::vector<Meldung> OffeneMeldungen() {
    std::vector<Meldung> meldungen;
    const Anweisung st = m_sql.Prepare(
        "SELECT v.oid, a.auftrag IS NOT NULL, a.wert, v.marke_id, v.marke_wert FROM verarb_auftrag v "
        "LEFT JOIN verarb_auftrag_attr a ON a.auftrag = v.oid AND a.id = 1025 "
        "WHERE v.formular IN (2060, 2080) AND v.status = 1 ORDER BY v.oid");
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      Meldung m;
      m.oid = sqlite3_column_int64(st, 0);
      m.bSchluessel = sqlite3_column_int(st, 1) != 0;
      m.schluessel = Kopie(st, 2);
      m.markeId = Kopie(st, 3);
      m.markeWert = Kopie(st, 4);
      meldungen.push_back(std::move(m));
    }
    Pruefe(rc == SQLITE_DONE, "open messages");
    return meldungen;
  }

  // Everything in the folders of the file and its backup, the folders too.
  std::set<fs::path> Dateien() const {
    std::set<fs::path> dateien;
    for (const fs::path& ordner : {m_weg.Dfue(), m_weg.Sicherung()}) {
      std::error_code ec;
      if (!fs::exists(ordner, ec)) continue;
      dateien.insert(ordner);
      for (auto it = fs::recursive_directory_iterator(ordner, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        dateien.insert(it->path());
      Pruefe(!ec, "listing " + ordner.string() + ": " + ec.message());
    }
    return dateien;
  }

  Weg& m_weg;
  Sql m_sql;
  std::vector<Meldung> m_meldungen;  // by oid
  long long m_hoechsteOid = 0;
  std::map<std::string, long long> m_zeilen;
  std::set<fs::path> m_dateien;
};

// The floor of (d) beside the rows it reads: each message stored in the
// floor's tables as one header row and one row per attribute (taken
// untimed from the road's open messages), and each round the messages
// built from the rows read, their records made and checked by the module's
// record writer and core check as the road makes them, into the file's
// bytes (the frame records once per file, as the road's).
class DateiBoden {
 public:
  // The rows of the stored messages, in the order given.
  static std::vector<std::vector<std::string>> Zeilen(TMandant* pMandant, const std::vector<long long>& oids) {
    std::vector<std::vector<std::string>> alle;
    for (long long oid : oids) {
      TRef<TAuftrag> m(TAuftrag::Load(pMandant, oid));
      Pruefe(m.Get() != nullptr, "message " + std::to_string(oid));
      const VerarbAuftrag& r = *m->GetRecord();
      auto zeit = [](const PtDateTime& t) {
        const std::string text = t.IsNull() ? std::string() : t.ToString().Bytes();
        Pruefe(Datum(text) == t, "a floor date does not read back");
        return text;
      };
      std::vector<std::string> zeilen;
      zeilen.push_back(std::to_string(r.m_nProjekt) + '\x1f' + std::to_string(r.m_nFormular) + '\x1f' +
                       std::to_string(r.m_nMandantNr) + '\x1f' + std::to_string(r.m_nStatus) + '\x1f' +
                       std::to_string(r.m_nJahr) + '\x1f' + zeit(r.m_dtDatum) + '\x1f' + r.m_sName.Bytes() +
                       '\x1f' + r.m_sGeber.Bytes() + '\x1f' + zeit(r.m_dtTermin) + '\x1f' + zeit(r.m_dtVon) +
                       '\x1f' + zeit(r.m_dtBis) + '\x1f' + r.m_sGlobalRef.Bytes() + '\x1f' + r.m_sIdent.Bytes());
      for (const auto& [id, wert] : r.Attribute()) zeilen.push_back(std::to_string(id) + '\x1f' + wert.Bytes());
      // A message replacing an archived one would carry that one along.
      Pruefe(Attr(m.Get(), zmv::kAttrStorno) != "N" || Attr(m.Get(), zmv::kAttrAusgelagert).IsEmpty(),
             "the floor of (d) knows no archived messages");
      alle.push_back(std::move(zeilen));
    }
    return alle;
  }

  // One round's floor for the road's file order (read untimed after the
  // road wrote it, with the file's number and date) of n messages.
  DateiBoden(Weg& weg, TAuftrag* pDatei, long n)
      : m_pMandant(weg.Mandant()), m_pDatei(pDatei), m_n(n), m_entgelt(weg.Projekt(), TMonatJahr(), false) {
    ZMVEntgeltTestZugang::HalteDateistand(m_entgelt);
  }
  ~DateiBoden() { ZMVEntgeltTestZugang::LasseDateistand(m_entgelt); }
  DateiBoden(const DateiBoden&) = delete;
  DateiBoden& operator=(const DateiBoden&) = delete;

  // A row of message i as read.
  void Zeile(long i, std::string_view zeile) {
    if (!m_meldung || i != m_nr) {
      Fertig();
      m_nr = i;
      NeueMeldung(zeile);
      return;
    }
    const size_t trenner = zeile.find('\x1f');
    int id = 0;
    std::from_chars(zeile.data(), zeile.data() + trenner, id);
    PtString wert;
    wert.Bytes().assign(zeile.substr(trenner + 1));
    m_meldung->GetRecord()->SetAttribut(id, wert);
  }

  // The file's bytes: the frame and each message's records.
  const std::string& Inhalt() {
    Fertig();
    PtString sNachlauf;
    Pruefe(m_entgelt.FillDEUEVNachlauf(&sNachlauf, m_pDatei, m_nSaetze) != ZMVEntgelt::SATZ_FEHLERHAFT, "floor trailer record");
    ZMVEntgeltTestZugang::HaengeSaetzeAn(m_inhalt, sNachlauf, false);
    return m_inhalt;
  }

 private:
  static PtDateTime Datum(std::string_view text) {
    return text.empty() ? PtDateTime::Null() : PtDateTime::Parse(PtString(std::string(text)));
  }

  void NeueMeldung(std::string_view kopf) {
    std::string_view teile[13];
    size_t pos = 0;
    for (size_t k = 0; k < 13; ++k) {
      const size_t ende = k == 12 ? kopf.size() : kopf.find('\x1f', pos);
      teile[k] = kopf.substr(pos, ende - pos);
      pos = ende + 1;
    }
    auto zahl = [&](size_t k) {
      long long z = 0;
      std::from_chars(teile[k].data(), teile[k].data() + teile[k].size(), z);
      return z;
    };
    auto text = [&](size_t k) {
      PtString t;
      t.Bytes().assign(teile[k]);
      return t;
    };
    auto r = std::make_unique<VerarbAuftrag>(m_pMandant->GetBase());
    r->m_nProjekt = static_cast<int>(zahl(0));
    r->m_nFormular = static_cast<int>(zahl(1));
    r->m_nMandantNr = static_cast<unsigned long>(zahl(2));
    r->m_nStatus = static_cast<int>(zahl(3));
    r->m_nJahr = static_cast<int>(zahl(4));
    r->m_dtDatum = Datum(teile[5]);
    r->m_sName = text(6);
    r->m_sGeber = text(7);
    r->m_dtTermin = Datum(teile[8]);
    r->m_dtVon = Datum(teile[9]);
    r->m_dtBis = Datum(teile[10]);
    r->m_sGlobalRef = text(11);
    r->m_sIdent = text(12);
    m_meldung.Reset(new TAuftrag(m_pMandant, std::move(r)));
  }

  // The records of the message read last, built and checked; the frame
  // first, from the first message, as the road's.
  void Fertig() {
    if (!m_meldung) return;
    if (m_nSaetze == 0) {
      Pruefe(m_entgelt.FillDEUEVVorlauf(&m_kopf, m_meldung.Get(), m_pDatei) != ZMVEntgelt::SATZ_FEHLERHAFT, "floor header record");
      ZMVEntgeltTestZugang::HaengeSaetzeAn(m_inhalt, m_kopf, false);
      PtString sDsko;
      const int nDsko = m_entgelt.FillDEUEVKommunikation(&sDsko, m_meldung.Get(), m_pDatei);
      Pruefe(nDsko != ZMVEntgelt::SATZ_FEHLERHAFT, "floor communication record");
      if (nDsko > 0) {
        ZMVEntgeltTestZugang::HaengeSaetzeAn(m_inhalt, sDsko, false);
        m_nSaetze = 1;
      }
    }
    // The road's check of an archived message it would carry along.
    Pruefe(Attr(m_meldung.Get(), zmv::kAttrStorno) != "N" ||
               Attr(m_meldung.Get(), zmv::kAttrAusgelagert).IsEmpty(),
           "the floor of (d) knows no archived messages");
    PtString sMeldung;
    std::optional<PtString> sPruefung;
    Pruefe(ZMVEntgeltTestZugang::BaueMeldung(m_entgelt, m_meldung.Get(), m_pDatei, sMeldung, sPruefung) == 0,
           "floor message records");
    Pruefe(m_entgelt.Validate(m_kopf, m_meldung.Get(), m_pDatei, sPruefung ? &*sPruefung : nullptr) == 0,
           "floor core check");
    if (m_inhalt.capacity() < m_inhalt.size() + static_cast<size_t>(sMeldung.Len()) + 4)
      m_inhalt.reserve(m_inhalt.size() + (static_cast<size_t>(sMeldung.Len()) + 4) *
                                             static_cast<size_t>(m_n - m_nr) * 5 / 4 + 4096);
    ZMVEntgeltTestZugang::HaengeSaetzeAn(m_inhalt, sMeldung, true);
    ++m_nSaetze;
    m_meldung.Reset();
  }

  TMandant* m_pMandant;
  TAuftrag* m_pDatei;
  long m_n;
  ZMVEntgelt m_entgelt;
  TRef<TAuftrag> m_meldung;  // the message being read
  long m_nr = -1;
  PtString m_kopf;
  long m_nSaetze = 0;
  std::string m_inhalt;
};

// --- measuring and the table ---------------------------------------------------------

struct Messung {
  double weg = 0;    // seconds per item (a stage of one measurement)
  double boden = 0;  // seconds per item (a stage of one measurement)
  double gesamt = 0; // seconds of the whole stage, or of its median round
  long long einheiten = 0;  // rows, reads or bytes of the floor per item
  Runden runden;     // seconds per item of each round; the table's figures when given
};
std::map<char, std::map<long, Messung>> g_messungen;

double Sekunden(Uhr::time_point a) { return std::chrono::duration<double>(Uhr::now() - a).count(); }

// The items of a stage run in slices, each followed by its floor on as many
// items: road and floor see the same load of the shared machine.
long Scheibe(long n) { return std::clamp(n / 10, 1L, 100L); }

// A stage measured in rounds of the whole stage, per unit of its result
// (rows, reads).
void Uebernimm(Messung& m, const Runden& runden, long long einheiten) {
  m.runden = runden.Je(einheiten > 0 ? static_cast<double>(einheiten) : 1.0);
  m.gesamt = runden.Weg();
  m.einheiten = einheiten;
}

// A writing stage: each slice of items on the road, then the floor writing
// as many rows per item into as many databases (with bodenElement making
// each item first, as an item made from stored values must be). Each slice
// is a round.
void Schreibend(Weg& weg, Messung& m, long n, const std::function<void(long)>& element,
                const std::function<void(long)>& bodenElement = {}) {
  long long zeilen = 0;
  for (long von = 0; von < n; von += Scheibe(n)) {
    const long bis = std::min(n, von + Scheibe(n));
    const long long mandant = weg.ZeilenMandant(), global = weg.ZeilenGlobal();
    const double w = Zeit([&] {
      for (long i = von; i < bis; ++i) element(i);
    });
    const long anzahl = bis - von;
    const long zm = static_cast<long>((weg.ZeilenMandant() - mandant + anzahl - 1) / anzahl);
    const long zg = static_cast<long>((weg.ZeilenGlobal() - global + anzahl - 1) / anzahl);
    const double b = Zeit([&] { weg.GetBoden().Schreibe(anzahl, zm, zg, bodenElement, von); });
    m.gesamt += w;
    m.runden.Neu(w / static_cast<double>(anzahl), b / static_cast<double>(anzahl));
    zeilen += static_cast<long long>(zm + zg) * anzahl;
  }
  m.einheiten = (zeilen + n - 1) / n;
}

// Stage (a): each slice of new forms on the road, then the floor writing as
// many forms of the same rows into tables of the client's schema. Each slice
// is a round.
void Anlegen(Weg& weg, Messung& m, long n, std::vector<unsigned long>& nummern) {
  FormularBoden boden(weg.Ordner(), Sql(weg.Client()).Zahl("PRAGMA synchronous"));
  long zeilen = 0;
  for (long von = 0; von < n; von += Scheibe(n)) {
    const long bis = std::min(n, von + Scheibe(n));
    const long long mandant = weg.ZeilenMandant(), global = weg.ZeilenGlobal();
    const double w = Zeit([&] {
      for (long i = von; i < bis; ++i) nummern.push_back(weg.NeuesFormular());
    });
    const long anzahl = bis - von;
    if (von == 0) zeilen = boden.Vorlage(weg.Client(), nummern.front());
    // The floor writes what the road wrote: no more, no fewer rows.
    Pruefe(weg.ZeilenMandant() - mandant == zeilen * anzahl && weg.ZeilenGlobal() == global,
           "rows of a new form: " + std::to_string(weg.ZeilenMandant() - mandant) + " for " +
               std::to_string(anzahl) + " forms of " + std::to_string(zeilen));
    const double b = Zeit([&] { boden.Schreibe(anzahl); });
    m.gesamt += w;
    m.runden.Neu(w / static_cast<double>(anzahl), b / static_cast<double>(anzahl));
  }
  m.einheiten = zeilen;
}

// Stages (a) to (d) on one data folder for n forms.
void Strasse(long n) {
  Weg weg;
  Messung& a = g_messungen['a'][n];
  Messung& b = g_messungen['b'][n];
  Messung& c = g_messungen['c'][n];
  Messung& d = g_messungen['d'][n];
  std::vector<unsigned long> nummern;
  nummern.reserve(static_cast<size_t>(n));

  Anlegen(weg, a, n, nummern);

  // The floor of (b) gets the form's payroll values as a floor can: the
  // answers to every payroll read of its fill (taken from the road
  // untimed, kept as the form's value rows) read by one prepared indexed
  // query; then the same fill and check from memory. Floor and road differ
  // only in how the payroll's values are got.
  auto ausBoden = [&](long i) {
    std::vector<TLohnProject::WertAnfrage> antworten;
    weg.GetBoden().LiesAntworten(i, [&](std::string_view zeile) {
      for (size_t pos = 0; pos <= zeile.size();) {
        const size_t ende = std::min(zeile.find('\x1e', pos), zeile.size());
        antworten.push_back(Weg::AusZeile(zeile.substr(pos, ende - pos)));
        pos = ende + 1;
      }
    });
    weg.FuelleUndPruefeAus(nummern[static_cast<size_t>(i)], antworten);
    return antworten.size();
  };
  long long antworten = 0;
  for (long von = 0; von < n; von += Scheibe(n)) {
    const long bis = std::min(n, von + Scheibe(n));
    const long anzahl = bis - von;
    for (long i = von; i < bis; ++i) weg.GetBoden().Antworten(weg.Antworten(nummern[static_cast<size_t>(i)]));
    const double w = Zeit([&] {
      for (long i = von; i < bis; ++i) weg.FuelleUndPruefe(nummern[static_cast<size_t>(i)]);
    });
    const double f = Zeit([&] {
      for (long i = von; i < bis; ++i) antworten += static_cast<long long>(ausBoden(i));
    });
    b.gesamt += w;
    b.runden.Neu(w / static_cast<double>(anzahl), f / static_cast<double>(anzahl));
  }
  b.einheiten = (antworten + n - 1) / n;

  // A providing run: the client locked once for the run, each certificate
  // filled, checked and provided in its own unit. Its floor reads each
  // certificate's answers as (b)'s does, fills and checks from memory and
  // writes the rows the road writes.
  {
    Weg::Bereitstellung lauf(weg);
    Schreibend(weg, c, n, [&](long i) { lauf.StelleBereit(nummern[static_cast<size_t>(i)]); },
               [&](long i) { benchmark::DoNotOptimize(ausBoden(i)); });
  }

  const long attribute = weg.AttributeJeMeldung();
  // One file takes a moment, and writing it a moment of the disk: rounds,
  // road and floors taking turns.
  VorDerDatei vorher(weg);
  weg.GetBoden().Meldungen(DateiBoden::Zeilen(weg.Mandant(), vorher.Oids()));
  long long bytes = 0;
  Runden ohneLesen;
  std::vector<double> gesamt;
  for (int runde = 0; runde < kRunden; ++runde) {
    if (runde > 0) vorher.Zurueck();
    const double w = Zeit([&] { weg.Uebermittle(); });
    vorher.PruefeRunde();
    // The road's file and its file order as written (untimed).
    const std::string datei = weg.Datei();
    if (runde == 0) bytes = static_cast<long long>(datei.size());
    TRef<TAuftrag> dateiAuftrag(weg.LetzterDateiauftrag());
    std::string gebaut;
    const double f = Zeit([&] {
      DateiBoden boden(weg, dateiAuftrag.Get(), n);
      weg.GetBoden().Datei(
          n, weg.Dfue() / "boden.dat", weg.Sicherung() / "boden.sav", true,
          [&](long i, std::string_view zeile) { boden.Zeile(i, zeile); },
          [&]() -> const std::string& { return gebaut = boden.Inhalt(); });
    });
    Pruefe(gebaut == datei, "the floor's file of (d) differs from the road's");
    GetMessageQueue().Clear();
    const double l = Zeit([&] {
      weg.GetBoden().Datei(
          n, weg.Dfue() / "boden-ohne.dat", weg.Sicherung() / "boden-ohne.sav", false, [](long, std::string_view) {},
          [&]() -> const std::string& { return datei; });
    });
    d.runden.Neu(w / static_cast<double>(n), f / static_cast<double>(n));
    ohneLesen.Neu(w / static_cast<double>(n), l / static_cast<double>(n));
  }
  d.gesamt = d.runden.Weg() * static_cast<double>(n);
  d.einheiten = attribute;
  Messung& literal = g_messungen['D'][n];
  literal.gesamt = d.gesamt;
  literal.runden = ohneLesen;
  literal.einheiten = bytes;
}

// Stage (e) on a stock of n forms; per row of the result.
void Liste(long n) {
  Weg weg;
  weg.Bestand(n);
  weg.Liste();  // the catalogue and the project warm, as in an open module
  // One opening is short: many rounds, road and floor taking turns.
  const Anweisung abfrage = weg.ListenAbfrage();
  long zeilen = 0, bodenZeilen = 0;
  Runden runden;
  for (int runde = 0; runde < g_nRundenListe; ++runde) {
    const double w = Zeit([&] { zeilen = weg.Liste(); });
    const double f = Zeit([&] { bodenZeilen = Weg::ListenBoden(abfrage); });
    runden.Neu(w, f);
    Pruefe(zeilen == bodenZeilen, "list rows " + std::to_string(zeilen) + " != " + std::to_string(bodenZeilen));
  }
  Uebernimm(g_messungen['e'][n], runden, zeilen);
}

// Stage (e), the stock manager's page, on n stored forms with messages; per
// shown row.
void BestandsSeite(long n) {
  const BestandsSeitenMessung r = MesseBestandsSeite(n, g_nRundenListe);
  Uebernimm(g_messungen['E'][n], r.runden, r.zeilen);
}

// Stage (u), the stock manager's opening and a sort on n forms; per row of
// the list.
void BestandsLadung(long n) {
  const BestandsLadungMessung r = MesseBestandsLadung(n, g_nRundenListe);
  Uebernimm(g_messungen['l'][n], r.oeffnen, r.zeilen);
  Uebernimm(g_messungen['t'][n], r.sortieren, r.zeilen);
}

// Stage (s) on n employees more; per shown row.
void Sammelerstellung(long n) {
  const SammelErstellungMessung r = MesseSammelErstellung(n, 101);
  Uebernimm(g_messungen['s'][n], r.runden, r.zeilen);
}

// Stage (k) on n accounts of each list; per shown row.
void Kontenauswahl(long n) {
  const KontenauswahlMessung r = MesseKontenauswahl(n, 101);
  Uebernimm(g_messungen['k'][n], r.runden, r.zeilen);
}

// Stage (j) on n clients; per listed row.
void Mandantenauswahl(long n) {
  const MandantenauswahlMessung r = MesseMandantenauswahl(n, g_nRundenListe);
  Uebernimm(g_messungen['j'][n], r.runden, r.zeilen);
  // A list of one page has no rows of its pages.
  if (!r.seite2.Leer()) Uebernimm(g_messungen['J'][n], r.seite2, r.zeilenSeite2);
  if (!r.letzte.Leer()) Uebernimm(g_messungen['K'][n], r.letzte, r.zeilenLetzte);
}

// Stage (N): a name of 10 n characters drawn; per character.
void LangerName(long n) {
  const LangerNameMessung r = MesseLangenNamen(10 * n, g_nRundenListe);
  Uebernimm(g_messungen['N'][n], r.runden, r.zeichen);
}

// Stage (F) on a register of n partners: every partner's Anlage FB printed;
// per partner.
void AnlageFB(long n) {
  const AnlageFBMessung r = MesseAnlageFB(n, 3);
  Uebernimm(g_messungen['F'][n], r.runden, r.partner);
  g_messungen['F'][n].einheiten = r.seiten;
}

// Stage (f) on n stored message orders; per listed row.
void Meldecenter(long n) {
  const MeldecenterMessung r = MesseMeldecenter(n, g_nRundenListe);
  Uebernimm(g_messungen['f'][n], r.runden, r.zeilen);
}

// Stage (x) on n survey orders, a hundred a client, and never fewer than
// two clients (the small run too walks several databases); per listed row.
void Erhebungsauftraege(long n) {
  const ErhebungsauftragMessung r = MesseErhebungsauftraege(n, std::max(2L, n / 100), g_nRundenListe);
  Uebernimm(g_messungen['x'][n], r.runden, r.zeilen);
}

// Stage (L) among n stored orders of the client; per order.
void ElsterAuftrag(long n) {
  const ElsterAuftragMessung r = MesseElsterAuftrag(n, g_nRundenListe);
  Uebernimm(g_messungen['L'][n], r.runden, 1);
  g_messungen['L'][n].einheiten = r.zeilen;
}

// Stage (u) on n stored forms: each action of the browser front; per action.
void Bedienung(long n) {
  const BedienMessung r = MesseBedienung(n, g_nRundenListe);
  static constexpr char kStufen[kBedienaktionen] = {'u', 'o', 'p', 'r', 'y', 'z'};
  for (size_t i = 0; i < kBedienaktionen; ++i) {
    if (r.runden[i].Leer()) continue;  // a list of one page has no page 2
    Uebernimm(g_messungen[kStufen[i]][n], r.runden[i], 1);
    g_messungen[kStufen[i]][n].einheiten = r.bytes[i];
  }
}

// Stage (h): one sick-pay certificate refreshed; per read of the
// insurer's searches.
void Krankengeld(long) {
  const KrankengeldMessung r = MesseKrankengeld(g_nRundenListe);
  Uebernimm(g_messungen['h'][1], r.runden, r.lesungen);
}

// Stage (v): one request's prior incapacity periods collected; per read of
// the walk.
void Vorerkrankungen(long) {
  const VorerkrankungMessung r = MesseVorerkrankungen(g_nRundenListe);
  Uebernimm(g_messungen['v'][1], r.runden, r.lesungen);
}

// Stage (w): one employment certificate refreshed; per statement.
void Arbeitsbescheinigung(long) {
  const ArbeitsbescheinigungMessung r = MesseArbeitsbescheinigung(g_nRundenListe);
  Uebernimm(g_messungen['w'][1], r.runden, r.lesungen);
}

// Stage (w), the EU employment certificate: refreshed; per statement.
void EUArbeitsbescheinigung(long) {
  const ArbeitsbescheinigungMessung r = MesseEUArbeitsbescheinigung(g_nRundenListe);
  Uebernimm(g_messungen['W'][1], r.runden, r.lesungen);
}

// Stage (m): one maternity-pay certificate refreshed; per statement.
void Mutterschaft(long) {
  const MutterschaftMessung r = MesseMutterschaft(g_nRundenListe);
  Uebernimm(g_messungen['m'][1], r.runden, r.lesungen);
}

// Stage (q) on n employees more; per employee-month.
void Verdiensterhebung(long n) {
  const VerdiensterhebungMessung r = MesseVerdiensterhebung(n, kRunden);
  Uebernimm(g_messungen['q'][n], r.runden, r.monate);
  Uebernimm(g_messungen['Q'][n], r.lesungen, r.monate);
  Uebernimm(g_messungen['R'][n], r.ohneLesungen, r.monate);
  Uebernimm(g_messungen['n'][n], r.protokoll, r.arbeitnehmer);
}

// Stage (i) on n file orders, and on one file of n messages; per row.
void Aufgegeben(long n) {
  for (const auto& [stufe, r] : {std::pair{'i', MesseAufgegebeneDateien(n, g_nRundenListe)},
                                 std::pair{'I', MesseDateiMeldungen(n, g_nRundenListe)}})
    Uebernimm(g_messungen[stufe][n], r.runden, r.zeilen);
}

// Stage (g) for n employees more: nine rounds of a run of each, as a whole
// run varies more than the other stages.
void Arbeitnehmer(long n) {
  const LaufZeiten zeiten = HostLauf(n, 9);
  Messung& f = g_messungen['g'][n];
  f.runden = zeiten.runden;
  f.gesamt = zeiten.runden.Weg();
  f.einheiten = n;
}

// The names of the registered stages, for the filter's check.
std::vector<std::string> g_namen;

void Registriere(const char* name, long n, std::function<void(long)> lauf) {
  g_namen.push_back(std::string(name) + "/" + std::to_string(n));
  benchmark::RegisterBenchmark(g_namen.back().c_str(),
                               [lauf, n](benchmark::State& state) {
                                 for (auto _ : state) {
                                   auto t = Uhr::now();
                                   lauf(n);
                                   state.SetIterationTime(Sekunden(t));
                                 }
                               })
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

// Collects the runs quietly; the table is printed at the end. A stage
// that failed is said on stderr and counted.
class StilleAusgabe : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.error_occurred) {
        std::fprintf(stderr, "%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
        ++m_nFehler;
      }
  }
  int Fehler() const { return m_nFehler; }

 private:
  int m_nFehler = 0;
};

// A list of positive numbers "1000,10000"; false for anything else.
bool Zahlen(const std::string& text, std::vector<long>& out) {
  out.clear();
  size_t pos = 0;
  while (true) {
    const size_t komma = text.find(',', pos);
    const std::string teil = text.substr(pos, komma == std::string::npos ? std::string::npos : komma - pos);
    char* ende = nullptr;
    errno = 0;
    const long zahl = teil.empty() ? 0 : std::strtol(teil.c_str(), &ende, 10);
    if (teil.empty() || *ende != '\0' || errno != 0 || zahl <= 0) return false;
    out.push_back(zahl);
    if (komma == std::string::npos) return true;
    pos = komma + 1;
  }
}

// A wrong call: one line on stderr, exit 2.
int FalscherAufruf(const std::string& was) {
  std::fprintf(stderr, "kzmv_bench: %s (--help nennt die Optionen)\n", was.c_str());
  return 2;
}

// The stages the filter matches, as the library matches them (an extended
// regular expression searched in the name; a leading "-" takes the others;
// empty, "all" and "." take all); -1 when it is no regular expression.
long PassendeStufen(const std::string& filter) {
  if (filter.empty() || filter == "all" || filter == ".") return static_cast<long>(g_namen.size());
  const bool ohne = filter.front() == '-';
  regex_t re;
  if (regcomp(&re, (ohne ? filter.substr(1) : filter).c_str(), REG_EXTENDED | REG_NOSUB) != 0) return -1;
  long passend = 0;
  for (const std::string& name : g_namen)
    if ((regexec(&re, (name + "/iterations:1/manual_time").c_str(), 0, nullptr, 0) == 0) != ohne) ++passend;
  regfree(&re);
  return passend;
}

// The ratio as the table shows it. Stage (g)'s floor is the same run on
// the client without the added staff: a run with them that is no slower
// is as fast within the spread of whole runs, not a floor too slow.
std::string Quotentext(char stufe, double quote) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "%.2f", quote);
  if (quote <= 0 || quote >= 1) return puffer;
  return stufe == 'g' ? std::string("gleich (") + puffer + ")" : "Boden zu langsam";
}

void Tabelle(const std::vector<long>& nStrasse, const std::vector<long>& nListe, const std::vector<long>& nLauf,
             bool markdown) {
  static const std::vector<std::pair<char, const char*>> kNamen = {
      {'a', "(a) Formulare anlegen"},        {'b', "(b) fuellen und pruefen"},
      {'c', "(c) bereitstellen"},            {'d', "(d) Datei bilden, schreiben"},
      {'D', "(d) Boden ohne Lesen"},
      {'e', "(e) Bestandsliste (je Zeile)"}, {'E', "(e) Bestandsmanager Seite"},
      {'f', "(f) Meldecenter bereitgestellt"},
      {'g', "(g) ein Lauf, N Arbeitnehmer"}, {'h', "(h) Krankengeld auffrischen"},
      {'i', "(i) Meldecenter aufgegeben"},   {'I', "(i) Meldungen einer Datei"},
      {'s', "(s) Sammelerstellung Seite"},   {'k', "(k) Kontenauswahl Seiten"},
      {'j', "(j) Mandantenauswahl"},
      {'J', "(j) Mandantenauswahl Seite 2"}, {'K', "(j) Mandantenauswahl letzte Seite"},
      {'u', "(u) Bestandsmanager oeffnen"},
      {'y', "(u) Bestandsmanager Seite 2"},  {'z', "(u) Bestandsmanager letzte Seite"},
      {'o', "(u) Formular oeffnen"},
      {'p', "(u) Seite wechseln"},           {'r', "(u) Feld aendern"},
      {'l', "(u) Bestandsmanager Liste"},    {'t', "(u) Bestandsmanager sortiert"},
      {'v', "(v) Vorerkrankungen sammeln"}, {'w', "(w) Arbeitsbescheinigung"},
      {'W', "(w) EU-Arbeitsbescheinigung"}, {'m', "(m) Mutterschaftsgeld"},
      {'q', "(q) Verdiensterhebung"},       {'Q', "(q) davon Lohnwerte lesen"},
      {'R', "(q) ohne Lohnwerte lesen"},    {'n', "(q) Protokoll ablegen"},       {'x', "(x) eSTATISTIK.core-Auftraege"},
      {'F', "(F) Anlage FB je Beteiligter"}, {'L', "(L) ELSTER-Auftrag"},
      {'N', "(N) langer Name (je Zeichen)"}};
  // What the floor does per item: rows written (a, c), values read by one
  // query (b), rows read per message (d), the file's bytes (d without
  // reading), rows returned (e).
  static const std::map<char, const char*> kEinheit = {{'a', "Zeilen"}, {'b', "Werte"},    {'c', "Zeilen"},
                                                       {'d', "Zeilen"}, {'D', "Bytes"},    {'e', "Zeilen"}, {'E', "Zeilen"},
                                                       {'f', "Zeilen"},      {'i', "Zeilen"}, {'I', "Zeilen"}, {'s', "Zeilen"}, {'k', "Zeilen"}, {'j', "Zeilen"}, {'F', "Seiten"},
                                                       {'g', "Arbeitnehmer mehr"},
                                                       {'u', "Bytes Seite"}, {'o', "Bytes Seite"},
                                                       {'p', "Bytes Seite"}, {'r', "Bytes Seite"},
                                                       {'y', "Bytes Seite"}, {'z', "Bytes Seite"},
                                                       {'J', "Zeilen"}, {'K', "Zeilen"},
                                                       {'l', "Zeilen"}, {'t', "Zeilen"},
                                                       {'h', "Lesungen"}, {'v', "Lesungen"}, {'w', "Lesungen"},
                                                       {'W', "Lesungen"}, {'m', "Lesungen"},
                                                       {'q', "Arbeitnehmermonate"}, {'Q', "Arbeitnehmermonate"},
                                                       {'R', "Arbeitnehmermonate"}, {'n', "Arbeitnehmer"}, {'x', "Zeilen"},
                                                       {'L', "Zeilen"}, {'N', "Zeichen"}};
  // "x N1" compares per-item times taken minutes apart; "Boden N1" compares
  // the ratios to the floor, each of its own moment, and so shows growth with
  // N apart from the changing load of a shared machine. Each figure is the
  // median round's; "min" and "max" are the least and greatest ratio of a
  // round. A road faster than its floor means the floor is not the least
  // work for the same result: the table says so instead of a ratio.
  const char* format = markdown ? "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n"
                                : "%-34s %8s %12s %12s %16s %6s %6s %8s %8s %11s %6s %s\n";
  std::printf(format, "Stufe", "N", "je Element", "Boden", "x Boden", "min", "max", "x N1", "Boden N1", "gesamt",
              "Runden", "Boden je Element");
  if (markdown) std::printf("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|---|\n");
  auto zahl = [](const char* f, double wert) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, f, wert);
    return std::string(puffer);
  };
  for (const auto& [stufe, name] : kNamen) {
    const auto& werte = g_messungen[stufe];
    static const std::vector<long> kEins = {1};
    const bool einmal = stufe == 'h' || stufe == 'v' || stufe == 'w' || stufe == 'W' || stufe == 'm';
    const auto& zahlen = stufe == 'e' ? nListe : stufe == 'g' || stufe == 'q' || stufe == 'Q' || stufe == 'R' || stufe == 'n' ? nLauf : einmal ? kEins : nStrasse;
    double erstes = 0, ersteQuote = 0;
    for (long n : zahlen) {
      auto it = werte.find(n);
      if (it == werte.end()) continue;
      const Messung& m = it->second;
      const bool bRunden = !m.runden.Leer();
      const double weg = bRunden ? m.runden.Weg() : m.weg;
      const double boden = bRunden ? m.runden.Boden() : m.boden;
      const double quote = bRunden ? m.runden.Quote() : boden > 0 ? weg / boden : 0.0;
      const double qMin = bRunden ? m.runden.QuoteMin() : quote, qMax = bRunden ? m.runden.QuoteMax() : quote;
      if (erstes == 0) erstes = weg;
      if (ersteQuote == 0) ersteQuote = quote;
      const std::string einheit = std::to_string(m.einheiten) + " " + kEinheit.at(stufe);
      // Times below a tenth of a microsecond (per character of (N)) in
      // nanoseconds, the row's two alike, so that they do not read 0.0.
      const double kleinste = boden > 0 ? std::min(weg, boden) : weg;
      const bool ns = kleinste > 0 && kleinste < 1e-7;
      auto zeit = [&](double s) { return ns ? zahl("%.1f ns", s * 1e9) : zahl("%.1f us", s * 1e6); };
      std::printf(format, name, std::to_string(n).c_str(), zeit(weg).c_str(), zeit(boden).c_str(),
                  Quotentext(stufe, quote).c_str(), zahl("%.2f", qMin).c_str(),
                  zahl("%.2f", qMax).c_str(), zahl("%.2f", erstes > 0 ? weg / erstes : 0.0).c_str(),
                  zahl("%.2f", ersteQuote > 0 ? quote / ersteQuote : 0.0).c_str(), zahl("%.1f ms", m.gesamt * 1e3).c_str(),
                  std::to_string(bRunden ? m.runden.Anzahl() : 1).c_str(), einheit.c_str());
    }
  }
}

// When, where and under which load the table was measured.
void Kopf(bool markdown) {
  const std::time_t jetzt = std::time(nullptr);
  char wann[32];
  std::strftime(wann, sizeof wann, "%d.%m.%Y %H:%M", std::localtime(&jetzt));
  cpu_set_t kerne;
  CPU_ZERO(&kerne);
  const int zugewiesen = sched_getaffinity(0, sizeof kerne, &kerne) == 0 ? CPU_COUNT(&kerne) : 0;
  double last[3] = {0, 0, 0};
  const int nLast = getloadavg(last, 3);
  std::printf("%sGemessen am %s, %ld Kerne, %d davon dem Lauf zugewiesen, Last %.2f %.2f %.2f (1, 5, 15 min)%s\n",
              markdown ? "" : "# ", wann, sysconf(_SC_NPROCESSORS_ONLN), zugewiesen, nLast > 0 ? last[0] : 0.0,
              nLast > 1 ? last[1] : 0.0, nLast > 2 ? last[2] : 0.0, markdown ? "\n" : "");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> nStrasse = {1000, 10000};
  std::vector<long> nListe = {1000, 10000, 100000};
  std::vector<long> nLauf = {1000, 10000};
  bool markdown = false;
  std::string filter;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto zahlen = [&](size_t laenge, std::vector<long>& out) {
      return Zahlen(a.substr(laenge), out) ? 0 : FalscherAufruf("keine Liste positiver Zahlen: " + a);
    };
    int rc = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(kHilfe, stdout);
      return 0;
    } else if (a == "--markdown") {
      markdown = true;
    } else if (a.rfind("--n=", 0) == 0) {
      rc = zahlen(4, nStrasse);
    } else if (a.rfind("--e=", 0) == 0) {
      rc = zahlen(4, nListe);
    } else if (a.rfind("--a=", 0) == 0) {
      rc = zahlen(4, nLauf);
    } else if (a.rfind("--runden=", 0) == 0) {
      std::vector<long> runden;
      rc = zahlen(9, runden);
      if (rc == 0 && (runden.size() != 1 || runden.front() > 1000000))
        rc = FalscherAufruf("keine Zahl von Runden: " + a);
      if (rc == 0) g_nRundenListe = static_cast<int>(runden.front());
    } else if (a.rfind("--benchmark_", 0) == 0) {
      if (a.rfind("--benchmark_filter=", 0) == 0) filter = a.substr(19);
      rest.push_back(argv[i]);
    } else {
      rc = FalscherAufruf("unbekannte Option: " + a);
    }
    if (rc != 0) return rc;
  }
  int restArgc = static_cast<int>(rest.size());
  benchmark::Initialize(&restArgc, rest.data());
  // The library leaves what it does not know.
  if (restArgc > 1) return FalscherAufruf(std::string("unbekannte Option: ") + rest[1]);
  for (long n : nStrasse) Registriere("Strasse", n, Strasse);
  for (long n : nListe) Registriere("Liste", n, Liste);
  for (long n : nStrasse) Registriere("Bestandsmanager", n, BestandsSeite);
  for (long n : nStrasse) Registriere("Meldecenter", n, Meldecenter);
  for (long n : nStrasse) Registriere("Erhebungsauftraege", n, Erhebungsauftraege);
  for (long n : nStrasse) Registriere("Sammelerstellung", n, Sammelerstellung);
  for (long n : nStrasse) Registriere("Kontenauswahl", n, Kontenauswahl);
  for (long n : nStrasse) Registriere("Mandantenauswahl", n, Mandantenauswahl);
  for (long n : nStrasse) Registriere("AnlageFB", n, AnlageFB);
  for (long n : nStrasse) Registriere("Aufgegeben", n, Aufgegeben);
  for (long n : nStrasse) Registriere("Bedienung", n, Bedienung);
  for (long n : nStrasse) Registriere("Bestandsladung", n, BestandsLadung);
  for (long n : nStrasse) Registriere("ElsterAuftrag", n, ElsterAuftrag);
  for (long n : nStrasse) Registriere("LangerName", n, LangerName);
  for (long n : nLauf) Registriere("Lauf", n, Arbeitnehmer);
  for (long n : nLauf) Registriere("Verdiensterhebung", n, Verdiensterhebung);
  Registriere("Krankengeld", 1, Krankengeld);
  Registriere("Vorerkrankungen", 1, Vorerkrankungen);
  Registriere("Arbeitsbescheinigung", 1, Arbeitsbescheinigung);
  Registriere("EUArbeitsbescheinigung", 1, EUArbeitsbescheinigung);
  Registriere("Mutterschaftsgeld", 1, Mutterschaft);
  if (const long passend = PassendeStufen(filter); passend <= 0)
    return FalscherAufruf(passend < 0 ? "kein regulaerer Ausdruck: --benchmark_filter=" + filter
                                      : "keine Stufe passt zum Filter \"" + filter + "\"");
  StilleAusgabe ausgabe;
  size_t gelaufen = 0;
  try {
    gelaufen = benchmark::RunSpecifiedBenchmarks(&ausgabe);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Benchmark abgebrochen: %s\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  if (gelaufen == 0)
    return FalscherAufruf("keine Stufe passt zum Filter \"" + filter + "\"");
  Kopf(markdown);
  Tabelle(nStrasse, nListe, nLauf, markdown);
  return ausgabe.Fehler() == 0 ? 0 : 1;
}
