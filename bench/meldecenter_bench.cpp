// Stage (f): the page of provided messages of the message centre reloads
// the month's provided messages of the client among n stored message orders
// (a tenth provided in that month, the rest written), as the module does
// when the month changes. Stage (i): the submitted page lists the month's
// files, and the messages of one file. The floor of each is one prepared
// indexed query returning the same orders with their attribute rows, the
// values of each listed row taken from them and the rows sorted as the page
// sorts them.
#include "meldecenter_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "boden.h"
#include "dialogs/dueentgaufgpage.h"
#include "dialogs/dueentgbasispage.h"
#include "dialogs/dueentgbereitgpage.h"
#include "dialogs/zmvduemelddoc.h"
#include "prjzmvip/tzmvproject.h"
#include "pruefe.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "vakit/ergebnis.h"

namespace {

using bench::Zeit;

const bench::Pruefer PruefeMeldecenter("Meldecenter");

const TMonatJahr kMonat(3, 2021);

void LegeMeldeauftraegeAn(testsupport::UzmvUmgebung& u, long n) {
  PtStoreUnit einheit(u.Mandant()->GetBase());
  PruefeMeldecenter(einheit.Begun() == 0, "unit");
  for (long i = 0; i < n; ++i) {
    const bool bereit = i % 10 == 0;
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2060));
    a->SetAuftragsname(PtString("Schmidt|") + PtString(i));
    a->SetAuftrag(1030, "Muster Metallbau GmbH");
    a->SetAuftrag(1070, PtString(i + 1));
    a->SetAuftrag(1080, "Schmidt, Anna");
    a->SetAuftrag(1090, "Entgeltbescheinigung KV bei Krankengeld");
    a->SetAuftrag(1092, "2");
    a->SetAuftrag(1095, "01");
    a->SetAuftrag(1100, "12150385S010");
    a->SetAuftrag(1120, "1");
    a->SetAuftrag(1620, "29345672");
    a->SetAuftrag(1730, "N");
    a->SetAuftragJahr(2021);
    a->SetAuftragDatum(PtDateTime(kMonat.FirstDay(), PtTime::Null()));
    a->SetStatus(bereit ? 1 : 128);
    PruefeMeldecenter(a->Store() == 0, "store");
  }
  PruefeMeldecenter(einheit.Commit() == 0, "commit");
}

// A prepared statement of a floor, prepared once for all its rounds.
class BodenAbfrage {
 public:
  BodenAbfrage(sqlite3* db, const char* sql) {
    PruefeMeldecenter(sqlite3_prepare_v2(db, sql, -1, m_st.Neu(), nullptr) == SQLITE_OK, std::string("floor: ") + sqlite3_errmsg(db));
  }
  BodenAbfrage(const BodenAbfrage&) = delete;
  BodenAbfrage& operator=(const BodenAbfrage&) = delete;
  void Binde(int i, const std::string& text) {
    sqlite3_bind_text(m_st, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Binde(int i, long long zahl) { sqlite3_bind_int64(m_st, i, zahl); }
  // Each row of the last run, then the statement reset.
  template <typename F>
  void Lauf(F&& zeile) {
    int rc;
    while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) zeile(m_st);
    sqlite3_reset(m_st);
    PruefeMeldecenter(rc == SQLITE_DONE, "floor step");
  }

 private:
  bench::Anweisung m_st;
};

std::string_view Bytes(sqlite3_stmt* st, int spalte) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, spalte));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(st, spalte))) : std::string_view();
}

// The two statements of a floor, in one read transaction as the road's
// reads: the rows of the orders (object id first), then their attribute
// rows (object id, id, value), the orders in the same sequence. Two
// statements, since a join would repeat an order's columns on each of its
// attribute rows.
class BodenLesung {
 public:
  BodenLesung(sqlite3* db, const char* kopfSql, const char* attributSql)
      : m_kopf(db, kopfSql), m_attribute(db, attributSql), m_begin(db, "BEGIN"), m_commit(db, "COMMIT") {}
  template <typename T>
  void Binde(int i, const T& wert) {
    m_kopf.Binde(i, wert);
    m_attribute.Binde(i, wert);
  }
  // kopf(row, statement) fills a new row, attribut(row, id, value) takes one
  // of its attribute rows.
  template <typename Zeile, typename Kopf, typename Attribut>
  void Lies(std::vector<Zeile>& zeilen, Kopf&& kopf, Attribut&& attribut) {
    m_begin.Lauf([](sqlite3_stmt*) {});
    m_kopf.Lauf([&](sqlite3_stmt* st) { kopf(zeilen.emplace_back(), st); });
    size_t i = 0;
    m_attribute.Lauf([&](sqlite3_stmt* st) {
      const int64_t oid = sqlite3_column_int64(st, 0);
      while (i < zeilen.size() && zeilen[i].oid != oid) ++i;
      if (i < zeilen.size()) attribut(zeilen[i], sqlite3_column_int(st, 1), Bytes(st, 2));
    });
    m_commit.Lauf([](sqlite3_stmt*) {});
  }

 private:
  BodenAbfrage m_kopf, m_attribute, m_begin, m_commit;
};

uint32_t Zahl(std::string_view text) {
  uint32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  return n;
}
PtDate Datum(std::string_view kompakt) {
  return kompakt.empty() ? PtDate::Null() : PtDateTime::Parse(PtString::FromCp1252(kompakt)).GetDate();
}

// A listed message as the floor forms it: the values of its row in the
// page's lists, from its row and attribute rows.
struct BodenMeldung {
  int64_t oid = 0;
  uint32_t mandantNr = 0, persNr = 0, kasseNr = 0, schluessel = 0;
  PtString mandantName, name, vorname, nachname, kasseBetrNr, versNr, grund, status;
  bool storno = false;
  PtDate austritt = PtDate::Null(), von = PtDate::Null(), bis = PtDate::Null();
};

// The messages of a floor whose order rows are oid, client, status, period
// begin and end, into the floor's list of its last round (kept with its
// room).
void BodenMeldungen(BodenLesung& lesung, std::vector<BodenMeldung>& meldungen) {
  meldungen.clear();
  lesung.Lies(
      meldungen,
      [](BodenMeldung& m, sqlite3_stmt* st) {
        m.oid = sqlite3_column_int64(st, 0);
        m.mandantNr = static_cast<uint32_t>(sqlite3_column_int64(st, 1));
        m.status = StatusText(static_cast<int>(sqlite3_column_int64(st, 2)));
        m.von = Datum(Bytes(st, 3));
        m.bis = Datum(Bytes(st, 4));
      },
      [](BodenMeldung& m, int id, std::string_view wert) {
        switch (id) {
          case 1030: m.mandantName = PtString::FromCp1252(wert); break;
          case 1070: m.persNr = Zahl(wert); break;
          case 1080: m.name = PtString::FromCp1252(wert); break;
          case 1090: m.grund = PtString::FromCp1252(wert); break;
          case 1100: m.versNr = PtString::FromCp1252(wert); break;
          case 1110: m.austritt = PtDate::Parse(PtString::FromCp1252(wert)); break;
          case 1120: m.schluessel = Zahl(wert); break;
          case 1150: m.kasseNr = Zahl(wert); break;
          case 1620: m.kasseBetrNr = PtString::FromCp1252(wert); break;
          case 1730: m.storno = wert == "J"; break;
          case 1910: m.vorname = PtString::FromCp1252(wert); break;
          case 1920: m.nachname = PtString::FromCp1252(wert); break;
          default: break;
        }
      });
  for (BodenMeldung& m : meldungen) {
    if (m.name == PtString("0")) m.name = m.vorname + PtString(", ") + m.nachname;
    if (m.storno) m.grund = PtString("Storno - ") + m.grund;
  }
}

// The oids of a page's rows, in the order shown.
std::vector<int64_t> Oids(const TSortList& zeilen) {
  std::vector<int64_t> oids;
  for (void* p : zeilen.Items()) oids.push_back(static_cast<MeldungZeile*>(p)->GetOid());
  return oids;
}
std::vector<int64_t> Oids(const std::vector<const BodenMeldung*>& meldungen) {
  std::vector<int64_t> oids;
  for (const BodenMeldung* m : meldungen) oids.push_back(m->oid);
  return oids;
}

// The rows in the order of the page: their places sorted, not the rows.
template <typename Zeile, typename Vor>
void Sortiere(const std::vector<Zeile>& zeilen, std::vector<const Zeile*>& folge, Vor vor) {
  folge.clear();
  for (const Zeile& z : zeilen) folge.push_back(&z);
  std::stable_sort(folge.begin(), folge.end(), vor);
}

const std::string kTag = "20210301", kTagDanach = "20210302";

TRef<TAuftrag> NeueDatei(testsupport::UzmvUmgebung& u, const TMonatJahr& monat, long nr) {
  TRef<TAuftrag> d(new TAuftrag(u.Projekt(), 2070));
  d->SetAuftrag(4590, "1");
  d->SetAuftrag(4600, "Muster Metallbau GmbH");
  d->SetAuftrag(4610, "AOK Nordwest");
  d->SetAuftrag(4620, PtString(nr));
  d->SetAuftrag(4630, monat.FirstDay());
  d->SetAuftrag(4640, "Lohnbuchhaltung");
  d->SetAuftrag(4680, "101");
  d->SetAuftrag(4685, "2");
  d->SetAuftragsname(PtString("101"));
  d->SetAuftragJahr(monat.GetJahr());
  d->SetAuftragDatum(PtDateTime(monat.FirstDay(), PtTime::Null()));
  d->SetStatus(16);
  return d;
}

// The submitted page of the message centre window on the month.
DUEEntgAufgPage* AufgegebeneSeite(testsupport::UzmvUmgebung& u, DUEEntgMeldView*& view) {
  PtStringCSet keine;
  u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2012, keine);
  auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
  PruefeMeldecenter(doc && !doc->GetViews().empty(), "window");
  view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
  PruefeMeldecenter(view && view->GetAufgPage(), "page");
  view->SetMonat(kMonat);  // warm, as an open window
  return view->GetAufgPage();
}

}  // namespace

MeldecenterMessung MesseAufgegebeneDateien(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  {
    PtStoreUnit einheit(u.Mandant()->GetBase());
    PruefeMeldecenter(einheit.Begun() == 0, "unit");
    // A tenth in the shown month, the rest spread over the months before.
    for (long i = 0; i < n; ++i) {
      TMonatJahr monat = kMonat;
      for (long k = 0; k < (i % 10 == 0 ? 0 : 1 + i % 9); ++k) --monat;
      PruefeMeldecenter(NeueDatei(u, monat, i)->Store() == 0, "store");
    }
    PruefeMeldecenter(einheit.Commit() == 0, "commit");
  }
  DUEEntgMeldView* view = nullptr;
  DUEEntgAufgPage* seite = AufgegebeneSeite(u, view);
  // The floor: the month's files with their attribute rows by one indexed
  // query, the values of each row taken from them, filtered and sorted by
  // the sender as the page does.
  struct BodenDatei {
    int64_t oid = 0;
    uint32_t absender = 0, annahme = 0, schluessel = 0;
    PtString absenderText, absenderName, name, empfaengerName, nr, benutzer, datum;
  };
  BodenLesung lesung(u.Mandant()->GetBase()->Handle(),
                     "SELECT oid, name FROM verarb_auftrag WHERE projekt = 20 AND formular IN (2070, 2085) AND "
                     "status = 16 AND jahr = 2021 AND datum >= ?1 AND datum < ?2 AND mandant_nr = 1001",
                     "SELECT v.oid, a.id, a.wert FROM verarb_auftrag v JOIN verarb_auftrag_attr a ON a.auftrag = "
                     "v.oid WHERE v.projekt = 20 AND v.formular IN (2070, 2085) AND v.status = 16 AND v.jahr = 2021 "
                     "AND v.datum >= ?1 AND v.datum < ?2 AND v.mandant_nr = 1001");
  lesung.Binde(1, kTag);
  lesung.Binde(2, kTagDanach);
  const long annahmeFilter = seite->GetAnnahmeFilter(), abgabeFilter = seite->GetAbgabeFilter();
  std::vector<int64_t> bodenOids;
  std::vector<BodenDatei> dateien;
  std::vector<const BodenDatei*> zeilen;
  auto bodenLauf = [&] {
    dateien.clear();
    lesung.Lies(
        dateien,
        [](BodenDatei& d, sqlite3_stmt* st) {
          d.oid = sqlite3_column_int64(st, 0);
          d.name = PtString::FromCp1252(Bytes(st, 1));
        },
        [](BodenDatei& d, int id, std::string_view wert) {
          switch (id) {
            case 1120: d.schluessel = Zahl(wert); break;
            case 4590:
              d.absender = Zahl(wert);
              d.absenderText = PtString::FromCp1252(wert);
              break;
            case 4600: d.absenderName = PtString::FromCp1252(wert); break;
            case 4610: d.empfaengerName = PtString::FromCp1252(wert); break;
            case 4620: d.nr = PtString::FromCp1252(wert); break;
            case 4630: d.datum = PtString::FromCp1252(wert); break;
            case 4640: d.benutzer = PtString::FromCp1252(wert); break;
            case 4680: d.annahme = Zahl(wert); break;
            default: break;
          }
        });
    std::erase_if(dateien, [&](const BodenDatei& d) {
      return (annahmeFilter != 0 && annahmeFilter != static_cast<long>(d.annahme)) ||
             (abgabeFilter != 0 && abgabeFilter != static_cast<long>(d.absender)) || d.schluessel == 51;
    });
    Sortiere(dateien, zeilen, [](const BodenDatei* a, const BodenDatei* b) { return a->absender < b->absender; });
  };
  MeldecenterMessung m;
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { view->SetMonat(kMonat); });
    const double b = Zeit(bodenLauf);
    m.runden.Neu(w, b);
  }
  std::vector<int64_t> weg;
  for (void* p : seite->GetDateiListe().Items()) weg.push_back(static_cast<DateiZeile*>(p)->GetOid());
  for (const BodenDatei* d : zeilen) bodenOids.push_back(d->oid);
  m.zeilen = static_cast<long long>(weg.size());
  PruefeMeldecenter(weg == bodenOids && m.zeilen == (n + 9) / 10,
                    "files " + std::to_string(m.zeilen) + " != " + std::to_string(bodenOids.size()));
  return m;
}

MeldecenterMessung MesseDateiMeldungen(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  int64_t dateiOid = 0;
  {
    PtStoreUnit einheit(u.Mandant()->GetBase());
    PruefeMeldecenter(einheit.Begun() == 0, "unit");
    TRef<TAuftrag> datei = NeueDatei(u, kMonat, 1);
    for (long i = 0; i < n; ++i) {
      TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2060));
      a->SetAuftrag(1030, "Muster Metallbau GmbH");
      a->SetAuftrag(1070, PtString(n - i));
      a->SetAuftrag(1080, "Schmidt, Anna");
      a->SetAuftrag(1090, "Entgeltbescheinigung KV bei Krankengeld");
      a->SetAuftrag(1092, "2");
      a->SetAuftrag(1095, "01");
      a->SetAuftrag(1120, "1");
      a->SetAuftrag(1620, "29345672");
      a->SetAuftragJahr(2021);
      a->SetAuftragDatum(PtDateTime(kMonat.FirstDay(), PtTime::Null()));
      a->SetStatus(128);
      PruefeMeldecenter(a->Store() == 0, "store");
      PruefeMeldecenter(datei->AddAuftrag(a.Get()) == 0, "add");
    }
    PruefeMeldecenter(datei->Store() == 0, "store file");
    dateiOid = datei->GetAuftragID();
    PruefeMeldecenter(einheit.Commit() == 0, "commit");
  }
  DUEEntgMeldView* view = nullptr;
  DUEEntgAufgPage* seite = AufgegebeneSeite(u, view);
  // The floor: the file's messages with their attribute rows by one indexed
  // query, the values of each row taken from them, sorted by personnel
  // number as the page does.
  BodenLesung lesung(u.Mandant()->GetBase()->Handle(),
                     "SELECT v.oid, v.mandant_nr, v.status, v.von, v.bis FROM verarb_auftrag_kind k JOIN "
                     "verarb_auftrag v ON v.oid = k.kind WHERE k.auftrag = ?1 ORDER BY k.pos",
                     "SELECT k.kind, a.id, a.wert FROM verarb_auftrag_kind k JOIN verarb_auftrag_attr a ON "
                     "a.auftrag = k.kind WHERE k.auftrag = ?1 ORDER BY k.pos");
  lesung.Binde(1, static_cast<long long>(dateiOid));
  std::vector<BodenMeldung> boden;
  std::vector<const BodenMeldung*> bodenZeilen;
  MeldecenterMessung m;
  for (int runde = 0; runde < runden; ++runde) {
    const double w =
        Zeit([&] { vakit::Verwirf(seite->ZeigeMeldungen(1), "the page's rows are checked after the rounds"); });
    const double b = Zeit([&] {
      BodenMeldungen(lesung, boden);
      Sortiere(boden, bodenZeilen, [](const BodenMeldung* a, const BodenMeldung* b) { return a->persNr < b->persNr; });
    });
    m.runden.Neu(w, b);
  }
  m.zeilen = seite->GetDateiMeldungen().GetCount();
  PruefeMeldecenter(Oids(seite->GetDateiMeldungen()) == Oids(bodenZeilen) && m.zeilen == n,
                    "messages " + std::to_string(m.zeilen) + " != " + std::to_string(boden.size()));
  return m;
}

MeldecenterMessung MesseMeldecenter(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  LegeMeldeauftraegeAn(u, n);
  PtStringCSet keine;
  u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2011, keine);
  auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
  PruefeMeldecenter(doc && !doc->GetViews().empty(), "window");
  auto* view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
  PruefeMeldecenter(view && view->GetBereitgPage(), "page");
  view->SetMonat(kMonat);  // warm, as an open window
  // The floor: the month's provided messages with their attribute rows by
  // one indexed query, the values of each row taken from them, sorted by
  // client and personnel number and grouped by person as the page does.
  BodenLesung lesung(u.Mandant()->GetBase()->Handle(),
                     "SELECT oid, mandant_nr, status, von, bis FROM verarb_auftrag WHERE projekt = 20 AND formular "
                     "IN (2060, 2080) AND status = 1 AND jahr = 2021 AND datum >= ?1 AND datum < ?2 AND "
                     "mandant_nr = 1001",
                     "SELECT v.oid, a.id, a.wert FROM verarb_auftrag v JOIN verarb_auftrag_attr a ON a.auftrag = "
                     "v.oid WHERE v.projekt = 20 AND v.formular IN (2060, 2080) AND v.status = 1 AND v.jahr = 2021 "
                     "AND v.datum >= ?1 AND v.datum < ?2 AND v.mandant_nr = 1001");
  lesung.Binde(1, kTag);
  lesung.Binde(2, kTagDanach);
  std::vector<BodenMeldung> boden;
  std::vector<const BodenMeldung*> bodenZeilen;
  long long bodenPersonen = 0;
  MeldecenterMessung m;
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { view->SetMonat(kMonat); });
    const double b = Zeit([&] {
      BodenMeldungen(lesung, boden);
      Sortiere(boden, bodenZeilen, [](const BodenMeldung* a, const BodenMeldung* b) {
        return a->mandantNr != b->mandantNr ? a->mandantNr < b->mandantNr : a->persNr < b->persNr;
      });
      bodenPersonen = 0;
      const BodenMeldung* vorige = nullptr;
      for (const BodenMeldung* z : bodenZeilen) {
        if (z->schluessel == 51) continue;
        if (!vorige || vorige->mandantNr != z->mandantNr || vorige->persNr != z->persNr) ++bodenPersonen;
        vorige = z;
      }
    });
    m.runden.Neu(w, b);
  }
  const DUEEntgBereitgPage* seite = view->GetBereitgPage();
  m.zeilen = seite->GetBereitgestellte().GetCount();
  PruefeMeldecenter(Oids(seite->GetBereitgestellte()) == Oids(bodenZeilen) && seite->GetPersonen().GetCount() == bodenPersonen &&
                        m.zeilen == (n + 9) / 10,
                    "rows " + std::to_string(m.zeilen) + " != " + std::to_string(boden.size()));
  return m;
}
