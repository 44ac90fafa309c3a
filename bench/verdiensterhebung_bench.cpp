// Stage (q): the demo survey form of April to June 2021 (form 4621, its
// three pages) refreshed as a whole in its form window, on the demo client
// with n employees more: full-time, part-time or marginal, men or women, in
// a performance group, with gross pay and paid hours in each month and
// counted in June. Every page walks the employees of the period and
// evaluates each month; the refresh ends by filing its protocol. The floor
// is the least work with the same result: the values read by one prepared
// statement per name, the pages evaluated from memory (their totals checked
// equal to the page's), the protocol printed and filed as the refresh does;
// the unit is the employee-month.
// Then the refresh's quarterly protocol (its pages built from the
// evaluation through the report template, then filed in the list manager
// as text and PDF under one number), against the same pages' lines made
// from the evaluation by the least means (checked byte for byte) and filed.
// The unit is the employee of the period's list.
#include "verdiensterhebung_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "boden.h"
#include "demoverdiensterhebung.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/lohnprojekt.h"
#include "mfc/afxwin.h"
#include "druckkern/druckkern.h"
#include "pruefe.h"
#include "statistics/verdienstreport.h"
#include "statistics/zmvauswertung.h"
#include "statistics/zmvberklasse4406.h"
#include "statistics/zmvreportkopf.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"
#include "trq/tvariant.h"
#include "vakit/strmfmt.h"

namespace {

constexpr long kErsteVerdienstNr = 200000;  // above the demo's own employees
constexpr const char* kNamen[] = {"Geschlecht", "BeschArt", "VerDQuartLeist", "BruttoStPflicht", "BezahlteStd"};

const bench::Pruefer PruefeVerdienst("Verdiensterhebung");

// n employees with their survey values of the quarter.
void LegeVerdiensteAn(sqlite3* db, long n) {
  bench::Sql sql(db);
  sql.Exec("BEGIN IMMEDIATE");
  const bench::Anweisung an = sql.Prepare(
      "INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname, eintritt, austritt) "
      "VALUES (?1, 0, 'Mitarbeiter' || ?1, 'Vorname', '20190101', '')");
  const bench::Anweisung wert = sql.Prepare(
      "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) "
      "VALUES (2, ?1, ?2, 1, ?3, '20210630', ?4, ?5)");
  const auto setze = [&](long nr, const char* name, const char* von, int art, const std::string& text) {
    sqlite3_bind_int64(wert, 1, nr);
    sqlite3_bind_text(wert, 2, name, -1, SQLITE_STATIC);
    sqlite3_bind_text(wert, 3, von, -1, SQLITE_STATIC);
    sqlite3_bind_int(wert, 4, art);
    sqlite3_bind_text(wert, 5, text.c_str(), -1, SQLITE_TRANSIENT);
    PruefeVerdienst(sqlite3_step(wert) == SQLITE_DONE, "value");
    sqlite3_reset(wert);
  };
  for (long i = 0; i < n; ++i) {
    const long nr = kErsteVerdienstNr + i;
    sqlite3_bind_int64(an, 1, nr);
    PruefeVerdienst(sqlite3_step(an) == SQLITE_DONE, "employee");
    sqlite3_reset(an);
    setze(nr, "AbrMonatFirst", "", 2, "01.01.2019");
    setze(nr, "AbrMonatLast", "", 2, "01.06.2021");
    setze(nr, "Geschlecht", "20210401", 5, std::to_string(i % 2 + 1));
    setze(nr, "BeschArt", "20210401", 5, std::to_string(i % 3 + 1));
    setze(nr, "VerDQuartLeist", "20210401", 5, std::to_string(i % 5 + 1));
    setze(nr, "BruttoStPflicht", "20210401", 1, std::to_string(2000 + i % 2000) + ".00");
    setze(nr, "BezahlteStd", "20210401", 1, std::to_string(100 + i % 70));
    setze(nr, "VerDLetzterMonat", "20210601", 5, "1");
  }
  sql.Exec("COMMIT");
}

// --- The refresh's floor ---------------------------------------------------------

// A payroll row as the floor keeps it: its bounds as days (0: open), its
// value as a number and, for a text, as it is.
struct VerdienstBodenZeile {
  long von = 0, bis = 0;
  int art = 0;
  double zahl = 0;
  std::string text;
};

// A date "TT.MM.JJJJ" or "JJJJMMTT" as JJJJMMTT; 0 for anything else.
long VerdienstTag(std::string_view t) {
  const auto ziffern = [&](size_t ab, size_t n) {
    long z = 0;
    for (size_t i = ab; i < ab + n; ++i) {
      if (t[i] < '0' || t[i] > '9') return -1L;
      z = z * 10 + (t[i] - '0');
    }
    return z;
  };
  if (t.size() == 8) return std::max(ziffern(0, 8), 0L);
  if (t.size() != 10 || t[2] != '.' || t[5] != '.') return 0;
  const long d = ziffern(0, 2), m = ziffern(3, 2), j = ziffern(6, 4);
  return d < 0 || m < 0 || j < 0 ? 0 : j * 10000 + m * 100 + d;
}

// One evaluated item of the survey's pages: its group and its formula, and
// what the floor summed (cents; the count of an item "[Anzahl]"), with a
// line per employee as the protocol reads them.
struct VerdienstBodenFeld {
  unsigned int id = 0;
  int seite = 0;
  bool anzahl = false, stunden = false;
  struct Bedingung {
    int name = 0;
    std::vector<std::string> werte;
  };
  std::vector<Bedingung> gruppe;
  std::vector<std::pair<char, int>> terme;  // operator, name
  long long summe = 0;
  bool belegt = false;
  std::vector<std::pair<int, long long>> zeilen;  // employee, value
};

// The least work of a refresh with the same result: the employees of the
// period by one statement, the values of every name the pages read by one
// prepared statement per name (all employees in the index's order: fewer
// steps than a statement per employee, which seeks each name again), then
// the pages' evaluation from memory: the employment tests, the page's
// filter, the entry, exit and absence tests of each month, the groups and
// the formulas summed in cents.
class VerdienstBoden {
 public:
  VerdienstBoden(ZMVFormular& view, ZMVBerKlasse4406& klasse) {
    for (int seite : {2, 3}) {
      view.ShowPage(seite);
      for (const auto& item : view.Items()) {
        const AuswertungsFeld* a = klasse.GetAuswertungsFeld(item->GetDlgCtrlID());
        if (!a || !a->HatFormel()) continue;
        VerdienstBodenFeld f;
        f.id = a->GetId();
        f.seite = seite;
        for (const auto& [name, wert] : a->GetBedingungen()) {
          VerdienstBodenFeld::Bedingung b{Name(name.Bytes()), {}};
          for (const PtString& w : TeileAnZeichen(wert.AsString(), ',')) b.werte.push_back(w.Bytes());
          f.gruppe.push_back(std::move(b));
        }
        for (const FormelTerm& t : a->GetTerme()) {
          if (t.m_sName == "Anzahl") f.anzahl = true;
          else if (t.m_sName == "CALC_4607_1") f.stunden = true;
          else f.terme.emplace_back(t.m_cOperator, Name(t.m_sName.Bytes()));
        }
        m_felder.push_back(std::move(f));
      }
    }
    for (const char* n : {"BezahlteStd", "SollStdVerD", "WAGStunden", "KugStd", "KugAAStd", "KugKKStd", "WAGKKStd",
                          "BezUebStd"})
      m_stunden.push_back(Name(n));
    for (const FilterEintrag& e : klasse.GetGlobalFilter()) {
      PruefeVerdienst((e.m_cOperator == '!' || e.m_cOperator == '=') && e.m_sBis.IsEmpty(),
                      "the floor knows conditions of one value");
      m_filter.push_back({e.m_cOperator, Name(e.m_sFeld.Bytes()), e.m_sVon.Bytes()});
    }
    m_beschArt = Name("BeschArt");
    m_leistung = Name("VerDQuartLeist");
    m_erster = Name("AbrMonatFirst");
    m_letzter = Name("AbrMonatLast");
    m_storniert = Name("IsStorniert");
    m_status = Name("AbrStatus");
    m_eintritt = Name("Eintritt");
    m_austritt = Name("Austritt");
    m_fehlVon = Name("FehlzeitVonZMV");
    m_fehlBis = Name("FehlzeitBisZMV");
    Name("NameVorname");
  }

  const std::vector<VerdienstBodenFeld>& Felder() const { return m_felder; }

  // The seconds of the reads.
  double Lauf(sqlite3* db) {
    const double lesen = bench::Zeit([&] { Lies(db); });
    for (VerdienstBodenFeld& f : m_felder) {
      f.summe = 0;
      f.belegt = false;
      f.zeilen.clear();
    }
    for (size_t an = 0; an < m_keys.size(); ++an) Werte(static_cast<int>(an));
    return lesen;
  }

 private:
  int Name(const std::string& name) {
    const auto [it, neu] = m_nameIndex.emplace(name, static_cast<int>(m_namen.size()));
    if (neu) m_namen.push_back(name);
    return it->second;
  }

  void Lies(sqlite3* db) {
    if (!m_liste) {
      PruefeVerdienst(sqlite3_prepare_v2(db,
                                         "SELECT nr, lfd, name, vorname, eintritt, austritt FROM lohn_arbeitnehmer "
                                         "WHERE (eintritt = '' OR eintritt <= '20210630') AND (austritt = '' OR "
                                         "austritt >= '20210401') ORDER BY nr, lfd",
                                         -1, m_liste.Neu(), nullptr) == SQLITE_OK &&
                          sqlite3_prepare_v2(db,
                                             "SELECT schluessel, von, bis, art, wert FROM lohn_wert WHERE lohn_typ = 2 "
                                             "AND name = ?1 AND schluessel BETWEEN ?2 AND ?3 AND idx = 1",
                                             -1, m_werte.Neu(), nullptr) == SQLITE_OK,
                      "floor");
    }
    m_keys.clear();
    m_stamm.clear();
    m_keyIndex.clear();
    while (sqlite3_step(m_liste) == SQLITE_ROW) {
      const long long key = sqlite3_column_int64(m_liste, 0) | (sqlite3_column_int64(m_liste, 1) << 27);
      m_keyIndex[key] = static_cast<int>(m_keys.size());
      m_keys.push_back(key);
      const auto text = [&](int spalte) {
        const unsigned char* t = sqlite3_column_text(m_liste, spalte);
        return std::string_view(t ? reinterpret_cast<const char*>(t) : "");
      };
      m_stamm.push_back({VerdienstTag(text(4)), VerdienstTag(text(5))});
      benchmark::DoNotOptimize(text(2).size() + text(3).size());
    }
    PruefeVerdienst(sqlite3_reset(m_liste) == SQLITE_OK && !m_keys.empty(), "floor: the employees");
    const size_t namen = m_namen.size();
    m_zellen.assign(m_keys.size() * namen, {0, 0});
    m_zeilen.clear();
    const long long kleinster = *std::min_element(m_keys.begin(), m_keys.end());
    const long long groesster = *std::max_element(m_keys.begin(), m_keys.end());
    for (size_t n = 0; n < namen; ++n) {
      sqlite3_bind_text(m_werte, 1, m_namen[n].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int64(m_werte, 2, kleinster);
      sqlite3_bind_int64(m_werte, 3, groesster);
      int rc;
      while ((rc = sqlite3_step(m_werte)) == SQLITE_ROW) {
        const auto it = m_keyIndex.find(sqlite3_column_int64(m_werte, 0));
        if (it == m_keyIndex.end()) continue;
        std::pair<int, int>& zelle = m_zellen[static_cast<size_t>(it->second) * namen + n];
        if (zelle.second == 0) zelle.first = static_cast<int>(m_zeilen.size());
        ++zelle.second;
        VerdienstBodenZeile z;
        const auto text = [&](int spalte) {
          const unsigned char* t = sqlite3_column_text(m_werte, spalte);
          return std::string_view(t ? reinterpret_cast<const char*>(t) : "");
        };
        z.von = VerdienstTag(text(1));
        z.bis = VerdienstTag(text(2));
        z.art = sqlite3_column_int(m_werte, 3);
        z.text = text(4);
        z.zahl = std::strtod(z.text.c_str(), nullptr);
        m_zeilen.push_back(std::move(z));
      }
      PruefeVerdienst(rc == SQLITE_DONE && sqlite3_reset(m_werte) == SQLITE_OK, "floor: the values");
    }
  }

  // The employee's row of a name valid on the day (0: over no bounds): the
  // one that starts last.
  const VerdienstBodenZeile* Wert(int an, int name, long tag) const {
    const auto [ab, anzahl] = m_zellen[static_cast<size_t>(an) * m_namen.size() + static_cast<size_t>(name)];
    const VerdienstBodenZeile* beste = nullptr;
    for (int i = ab; i < ab + anzahl; ++i) {
      const VerdienstBodenZeile& z = m_zeilen[static_cast<size_t>(i)];
      if (tag != 0 && ((z.von != 0 && z.von > tag) || (z.bis != 0 && z.bis < tag))) continue;
      if (!beste || z.von > beste->von) beste = &z;
    }
    return beste;
  }
  double Zahl(int an, int name, long tag) const {
    const VerdienstBodenZeile* z = Wert(an, name, tag);
    return z ? z->zahl : 0;
  }
  long Datum(int an, int name, long tag) const {
    const VerdienstBodenZeile* z = Wert(an, name, tag);
    return z ? VerdienstTag(z->text) : 0;
  }
  static bool Gleich(const VerdienstBodenZeile* z, const std::string& soll) {
    if (!z) return false;
    if (z->art == TVariant::String) return z->text == soll;
    if (z->art == TVariant::Long) return std::strtol(soll.c_str(), nullptr, 10) == static_cast<long>(z->zahl);
    return std::strtod(soll.c_str(), nullptr) == z->zahl;
  }

  void Werte(int an) {
    if (Zahl(an, m_storniert, 0) != 0) return;
    const long erster = Datum(an, m_erster, 0) / 100 * 100 + (Datum(an, m_erster, 0) ? 1 : 0);
    const long letzter = Datum(an, m_letzter, 0) / 100 * 100 + (Datum(an, m_letzter, 0) ? 1 : 0);
    const auto& [stammEintritt, stammAustritt] = m_stamm[static_cast<size_t>(an)];
    // The exit of the last settled month: stored, else the record's within
    // that month.
    long austritt = Datum(an, m_austritt, letzter);
    if (!austritt && stammAustritt && (letzter == 0 || stammAustritt / 100 == letzter / 100)) austritt = stammAustritt;
    const bool abgemeldet = Zahl(an, m_status, letzter) == 64;
    for (int monat = 4; monat <= 6; ++monat) {
      const long tag = 20210001 + monat * 100;
      if ((austritt ? tag > austritt : abgemeldet) || (erster && erster > tag)) continue;
      bool raus = false;
      for (const auto& [op, name, wert] : m_filter) raus = raus || Gleich(Wert(an, name, tag), wert) == (op == '!');
      if (raus) continue;
      long eintritt = Datum(an, m_eintritt, tag);
      if (!eintritt && stammEintritt / 100 <= tag / 100) eintritt = stammEintritt;
      if (eintritt / 100 == tag / 100 && eintritt % 100 > 1) continue;
      long aus = Datum(an, m_austritt, tag);
      if (!aus && stammAustritt / 100 == tag / 100) aus = stammAustritt;
      if (aus / 100 == tag / 100 && aus % 100 < PtDate(static_cast<int>(aus % 100), monat, 2021).DaysInMonth()) continue;
      const long fehlVon = Datum(an, m_fehlVon, tag);
      const VerdienstBodenZeile* fehlBis = Wert(an, m_fehlBis, tag);
      if (fehlVon && fehlVon / 100 <= tag / 100 &&
          (!fehlBis || fehlBis->text.empty() || VerdienstTag(fehlBis->text) / 100 >= tag / 100))
        continue;
      const bool geringfuegig = Zahl(an, m_beschArt, tag) == 3;
      for (VerdienstBodenFeld& f : m_felder) {
        bool drin = true;
        for (const VerdienstBodenFeld::Bedingung& b : f.gruppe) {
          const VerdienstBodenZeile* z = Wert(an, b.name, tag);
          VerdienstBodenZeile neunundneunzig;
          if (b.name == m_leistung && geringfuegig) {
            neunundneunzig.art = TVariant::Long;
            neunundneunzig.zahl = 99;
            z = &neunundneunzig;
          }
          drin = std::any_of(b.werte.begin(), b.werte.end(), [&](const std::string& w) { return Gleich(z, w); });
          if (!drin) break;
        }
        if (!drin) continue;
        long long wert = 0;
        if (f.anzahl) {
          wert = 1;
        } else if (f.stunden) {
          const auto std = [&](int i) { return Zahl(an, m_stunden[static_cast<size_t>(i)], tag); };
          double stunden = std(0);
          if (stunden == 0) stunden = std(1) - (std(2) + std(3) + std(4) + std(5) + std(6) - std(6));
          wert = std::llround(std::max(stunden + std(7), 0.0) * 100);
        } else {
          for (const auto& [op, name] : f.terme) {
            const long long cent = std::llround(Zahl(an, name, tag) * 100);
            wert += op == '-' ? -cent : cent;
          }
        }
        f.summe += wert;
        f.belegt = true;
        if (!f.zeilen.empty() && f.zeilen.back().first == an)
          f.zeilen.back().second += wert;
        else
          f.zeilen.emplace_back(an, wert);
      }
    }
  }

  std::vector<VerdienstBodenFeld> m_felder;
  std::vector<std::string> m_namen;
  std::map<std::string, int> m_nameIndex;
  std::vector<int> m_stunden;
  std::vector<std::tuple<char, int, std::string>> m_filter;
  int m_beschArt = 0, m_leistung = 0, m_erster = 0, m_letzter = 0, m_storniert = 0, m_status = 0, m_eintritt = 0,
      m_austritt = 0, m_fehlVon = 0, m_fehlBis = 0;
  std::vector<long long> m_keys;
  std::unordered_map<long long, int> m_keyIndex;
  std::vector<std::pair<long, long>> m_stamm;  // entry, exit of the record
  std::vector<std::pair<int, int>> m_zellen;   // first row and rows of an employee's name
  std::vector<VerdienstBodenZeile> m_zeilen;
  bench::Anweisung m_liste, m_werte;

 public:
  VerdienstBoden(const VerdienstBoden&) = delete;
  VerdienstBoden& operator=(const VerdienstBoden&) = delete;
};

// --- The host's side of the payroll's reads ----------------------------------------

// The host's payroll whose reads of many are timed: the part of a refresh
// that the host's side of the payroll interface takes.
class GezeitetesLohnProjekt : public host::LohnProjekt {
 public:
  GezeitetesLohnProjekt(TMandant* mandant, MandantenProjektIndex* index, std::shared_ptr<double> sekunden)
      : host::LohnProjekt(mandant, index), m_sekunden(std::move(sekunden)) {}
  [[nodiscard]] int GetWerte(std::vector<WertAnfrage>& anfragen) override {
    int rc = 0;
    *m_sekunden += bench::Zeit([&] { rc = host::LohnProjekt::GetWerte(anfragen); });
    return rc;
  }

 private:
  std::shared_ptr<double> m_sekunden;
};

// While it lives, the clients' payrolls made anew are timed ones; then the
// host's own again.
class GezeitetePayroll {
 public:
  explicit GezeitetePayroll(std::shared_ptr<double> sekunden) {
    PruefeVerdienst(RQManager::SetNewHandler(7, 0,
                                             RQManager::ProjectFactory([sekunden](TProject*& out, TMandant* m,
                                                                                  MandantenProjektIndex* i) {
                                               out = new GezeitetesLohnProjekt(m, i, sekunden);
                                               return 0;
                                             })) == 0,
                    "timed payroll");
  }
  ~GezeitetePayroll() { host::LohnProjekt::Registriere(); }
  GezeitetePayroll(const GezeitetePayroll&) = delete;
  GezeitetePayroll& operator=(const GezeitetePayroll&) = delete;
};

// --- The protocol's floor ----------------------------------------------------------

// A template object as the protocol's floor prints it: per field of each
// line the slot of its value (-1 for a text or a rule).
struct ProtokollBodenObjekt {
  const druckkern::VorlageObjekt* objekt = nullptr;
  std::vector<std::vector<int>> slots;
};

// The least work that prints the protocol's pages: the template read once,
// every line made from the evaluation's lists in memory (the values the
// template's fields take, fitted by their widths, in the filed pages'
// bytes), broken into pages as the engine breaks them, the header and
// footer around each page, then filed.
class ProtokollBoden {
 public:
  ProtokollBoden(ZMVBerKlasse4406& klasse, ::Mandant& satz, const PtString& bruttoFormel)
      : m_klasse(klasse), m_satz(satz), m_brutto(bruttoFormel) {
    std::ifstream in(druckkern::VorlagenPfad(PtString("VERQUART")), std::ios::binary);
    std::ostringstream text;
    std::string fehler;
    PruefeVerdienst(in && (text << in.rdbuf()) && druckkern::LeseVorlage(text.str(), m_vorlage, fehler),
                    "protocol floor: the template " + fehler);
    m_spalten = Objekt("Spaltenueberschrift", {"LetzteGruppe", "Ueber0", "Ueber1", "Ueber2", "Ueber3", "UeberPers",
                                               "UeberPersName", "Ueber0_1", "Ueber1_1", "Ueber2_1", "Ueber3_1", "Blank0",
                                               "Blank1", "Blank2", "Blank3"});
    m_position1 = Objekt("Position1", {"Leistungsgruppe"});
    m_position2 = Objekt("Position2", {"AnNr", "NameVorname", "PersMon", "Feld", "Wert"});
    m_position3 = Objekt("Position3", {"AnNr", "NameVorname", "PersMon", "BruttIns", "BruttSond", "ArbStd"});
    m_summe = Objekt("Summe", {"Strich", "SuPersMon", "SuBruttIns", "SuBruttSond", "SuArbStd"});
  }

  // The pages of the evaluation, as the protocol prints them.
  const std::vector<druckkern::Seite>& Seiten(const PtString& titel) {
    m_seiten.clear();
    m_block.clear();
    const PtString leer, blank(" ");
    m_koepfe = {&m_kPersonal, &m_kMonate, &m_kBrutto, &m_kInsgesamt, &m_kBrutto, &m_kSonder, &m_kBezahlte, &m_kStunden};
    m_ueberschrift = PtString();
    for (int i = 0; const unsigned int id = m_klasse.GetProtokollReihenfolge(i); ++i)
      if (const AuswertungsFeld* f = m_klasse.GetAuswertungsFeld(id)) {
        f->GetUeberschrift(m_ueberschrift);
        if (!m_ueberschrift.IsEmpty()) break;
      }
    if (m_ueberschrift.IsEmpty()) m_ueberschrift = "No Header Line";
    NeueSeite();
    std::unordered_map<unsigned long, const PtString*> persMon, brutto, einmal;
    const PtString *suPersMon = &leer, *suBrutto = &leer, *suEinmal = &leer, *suStd = &leer;
    const PtString null = Betrag(leer);
    for (int i = 0; const unsigned int id = m_klasse.GetProtokollReihenfolge(i); ++i) {
      const AuswertungsFeld* f = m_klasse.GetAuswertungsFeld(id);
      if (!f) {
        Zeige();
        continue;
      }
      PtString ueberschrift, beschriftung, formel, gruppen;
      f->GetUeberschrift(ueberschrift);
      f->GetBeschriftung(beschriftung);
      f->GetFormel(formel);
      f->GetGruppen(gruppen);
      if (!ueberschrift.IsEmpty()) m_ueberschrift = ueberschrift;
      if (i != 0 && !ueberschrift.IsEmpty()) {
        Zeige();
        NeueSeite();
      }
      Passend(m_position1, {&beschriftung.Bytes()});
      // The kind of the item, told once: its lines go into a map or are
      // printed.
      const bool geringfuegig = gruppen.Find(PtString("BeschArt=3")) >= 0;
      std::unordered_map<unsigned long, const PtString*>* karte =
          formel == "[Anzahl]" ? &persMon : formel == m_brutto ? &brutto : formel == "[Einmalbezug]" ? &einmal : nullptr;
      const PtString** summe = karte == &persMon ? &suPersMon : karte == &brutto ? &suBrutto : &suEinmal;
      const bool drucken = !karte || (karte == &brutto && geringfuegig);
      bool zeilen = false;
      for (const ProtokollEintrag& e : f->GetSummenListe()) {
        if (karte) {
          (*karte)[e.GetKey()] = &e.m_sWert;
          *summe = &e.m_sSumme;
        }
        if (!drucken) continue;
        const auto wert = [](const std::unordered_map<unsigned long, const PtString*>& k, unsigned long key) {
          const auto it = k.find(key);
          return it == k.end() ? PtString() : *it->second;
        };
        const PtString nr(static_cast<long>(e.GetANNr()));
        const PtString pm = wert(persMon, e.GetKey()), bi = Betrag(wert(brutto, e.GetKey()));
        PtString bs = null, std = null;
        if (!geringfuegig) {
          bs = Betrag(wert(einmal, e.GetKey()));
          std = Betrag(e.m_sWert);
          suStd = &e.m_sSumme;
        }
        zeilen = true;
        Passend(m_position3, {&nr.Bytes(), &e.m_sName.Bytes(), &pm.Bytes(), &bi.Bytes(), &bs.Bytes(), &std.Bytes()});
        Zeige();
      }
      if (zeilen) {
        const PtString sb = Betrag(*suBrutto), ss = geringfuegig ? null : Betrag(*suEinmal),
                       sa = geringfuegig ? null : Betrag(*suStd);
        Passend(m_summe, {&blank.Bytes(), &suPersMon->Bytes(), &sb.Bytes(), &ss.Bytes(), &sa.Bytes()});
      }
      Zeige();
    }
    m_ueberschrift = "Nicht einbezogene Beschäftigte";
    m_koepfe = {&m_kLeer, &m_kMonate, &m_kFeld, &m_kLeer, &m_kLeer, &m_kLeer, &m_kGrund, &m_kLeer};
    const std::vector<ProtokollEintrag>* liste = nullptr;
    if (m_klasse.GetAusschlussListe(liste) == 0 && liste) {
      Zeige();
      NeueSeite();
      for (const ProtokollEintrag& e : *liste) {
        const PtString nr(static_cast<long>(e.GetANNr())), pm(static_cast<long>(e.m_nWiederholungen) + 1);
        Passend(m_position2, {&nr.Bytes(), &e.m_sName.Bytes(), &pm.Bytes(), &e.m_sFeld.Bytes(), &e.m_sWert.Bytes()});
        Zeige();
      }
    }
    Zeige();
    Umrahmen(titel);
    return m_seiten;
  }

 private:
  ProtokollBodenObjekt Objekt(const char* name, std::initializer_list<const char*> felder) {
    ProtokollBodenObjekt o;
    for (const druckkern::VorlageObjekt& v : m_vorlage.objekte)
      if (v.name == name) o.objekt = &v;
    PruefeVerdienst(o.objekt != nullptr, std::string("protocol floor: no object ") + name);
    for (const auto& zeile : o.objekt->zeilen) {
      std::vector<int>& slots = o.slots.emplace_back();
      for (const druckkern::VorlageFeld& f : zeile) {
        int slot = -1, i = 0;
        for (const char* feld : felder) {
          if (f.art == druckkern::VorlageFeld::Wert && f.name == feld) slot = i;
          ++i;
        }
        slots.push_back(slot);
      }
    }
    return o;
  }

  static PtString Betrag(const PtString& wert) { return StrmFmt::FormatNumber(wert.ToDouble(), 1, 2); }

  // The object's lines with these values, in the pages' bytes.
  void Zeilen(const ProtokollBodenObjekt& o, std::initializer_list<const std::string*> werte,
              std::vector<PtString>& ziel) const {
    const std::string* const* wert = werte.begin();
    for (size_t z = 0; z < o.slots.size(); ++z) {
      PtString zeile;
      std::string& text = zeile.Bytes();
      const auto& felder = o.objekt->zeilen[z];
      for (size_t i = 0; i < felder.size(); ++i) {
        const druckkern::VorlageFeld& f = felder[i];
        if (i > 0) text += ' ';
        if (f.art == druckkern::VorlageFeld::Strich) {
          text.append(static_cast<size_t>(f.breite), '-');
          continue;
        }
        const std::string& t = f.art == druckkern::VorlageFeld::Text ? f.name.Bytes() : *wert[o.slots[z][i]];
        const size_t fehlt = f.breite > 0 && t.size() < static_cast<size_t>(f.breite) ? f.breite - t.size() : 0;
        const size_t vor = f.ausrichtung == 'r' ? fehlt : f.ausrichtung == 'm' ? fehlt / 2 : 0;
        text.append(vor, ' ').append(t).append(fehlt - vor, ' ');
      }
      while (!text.empty() && text.back() == ' ') text.pop_back();
      ziel.push_back(std::move(zeile));
    }
  }

  void NeueSeite() {
    m_seiten.emplace_back();
    const PtString blank(" "), pers("Pers.Nr."), name("Name, Vorname");
    const auto& k = m_koepfe;
    Zeilen(m_spalten,
           {&m_ueberschrift.Bytes(), &k[0]->Bytes(), &k[2]->Bytes(), &k[4]->Bytes(), &k[6]->Bytes(), &pers.Bytes(),
            &name.Bytes(), &k[1]->Bytes(), &k[3]->Bytes(), &k[5]->Bytes(), &k[7]->Bytes(), &blank.Bytes(),
            &blank.Bytes(), &blank.Bytes(), &blank.Bytes()},
           m_seiten.back().zeilen);
  }
  void Passend(const ProtokollBodenObjekt& o, std::initializer_list<const std::string*> werte) {
    if (m_seiten.back().zeilen.size() + m_block.size() + o.slots.size() > static_cast<size_t>(m_vorlage.kapazitaet)) {
      Zeige();
      NeueSeite();
    }
    Zeilen(o, werte, m_block);
  }
  void Zeige() {
    auto& seite = m_seiten.back().zeilen;
    seite.insert(seite.end(), std::make_move_iterator(m_block.begin()), std::make_move_iterator(m_block.end()));
    m_block.clear();
  }
  void Umrahmen(const PtString& titel) {
    trListKopfFussInfo k;
    FuelleKopfFuss(k, &m_satz, titel);
    druckkern::Umrahme(m_seiten, k, m_vorlage.breite);
  }

  ZMVBerKlasse4406& m_klasse;
  ::Mandant& m_satz;
  PtString m_brutto;
  druckkern::Vorlage m_vorlage;
  ProtokollBodenObjekt m_spalten, m_position1, m_position2, m_position3, m_summe;
  std::vector<druckkern::Seite> m_seiten;
  std::vector<PtString> m_block;
  PtString m_ueberschrift;
  const PtString m_kPersonal = "Personal", m_kMonate = "Monate", m_kBrutto = "Brutto", m_kInsgesamt = "Insgesamt",
                 m_kSonder = "Sonderzahlung", m_kBezahlte = "Bezahlte", m_kStunden = "Arbeitsstunden",
                 m_kFeld = "Feld          ", m_kGrund = "Grund", m_kLeer;
  std::array<const PtString*, 8> m_koepfe{};
};

// The floor's pages are the protocol's, byte for byte.
void PruefeProtokollBoden(const std::vector<druckkern::Seite>& boden, const std::vector<druckkern::Seite>& seiten) {
  PruefeVerdienst(boden.size() == seiten.size(), "protocol floor: " + std::to_string(boden.size()) + " pages, the "
                                                     "protocol " + std::to_string(seiten.size()));
  for (size_t i = 0; i < boden.size(); ++i)
    for (const auto teil : {&druckkern::Seite::kopf, &druckkern::Seite::zeilen, &druckkern::Seite::fuss}) {
      const auto &a = boden[i].*teil, &b = seiten[i].*teil;
      for (size_t z = 0; z < std::max(a.size(), b.size()); ++z)
        PruefeVerdienst(z < a.size() && z < b.size() && a[z].Bytes() == b[z].Bytes(),
                        "protocol floor: page " + std::to_string(i + 1) + " line " + std::to_string(z + 1) + " \"" +
                            (z < a.size() ? a[z].Utf8() : "") + "\", the protocol \"" +
                            (z < b.size() ? b[z].Utf8() : "") + "\"");
    }
}

// The floor's totals are the page's: each item's text on its page.
void PruefeVerdienstBoden(ZMVFormular& view, const VerdienstBoden& boden) {
  for (int seite : {2, 3}) {
    view.ShowPage(seite);
    for (const VerdienstBodenFeld& f : boden.Felder()) {
      if (f.seite != seite) continue;
      std::string text = view.GetItemText(static_cast<int>(f.id)).Utf8();
      std::erase(text, '.');
      std::replace(text.begin(), text.end(), ',', '.');
      const double seitenwert = std::strtod(text.c_str(), nullptr);
      const double bodenwert = f.anzahl ? static_cast<double>(f.summe) : static_cast<double>(f.summe) / 100;
      PruefeVerdienst(std::fabs(seitenwert - bodenwert) < 0.005 && (f.belegt || text.empty() || seitenwert == 0),
                      "floor: item " + std::to_string(f.id) + " " + std::to_string(bodenwert) + ", the page " + text);
    }
  }
}

}  // namespace

VerdiensterhebungMessung MesseVerdiensterhebung(long n, int runden) {
  testsupport::UzmvUmgebung u;
  const auto lohnlesungen = std::make_shared<double>(0);
  const GezeitetePayroll gezeitet(lohnlesungen);
  // The host's displays keep no progress line (the browser front drops
  // them, the terminal prints them when asked): neither does this one.
  u.m_display.m_keepProgress = false;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  LegeVerdiensteAn(db, n);
  const long formularId = BenchFormularId(u, host::kDemoVerdiensterhebungFormular, "4406",
                                          host::kDemoVerdiensterhebungFormular, "VER4607_", "VER4607_", 3, 3);
  TRef<TZMVFormular> form = NeuesBenchFormular(*halter.Get(), formularId, 1001, 0, host::DemoVerdiensterhebungVon(),
                                                host::DemoVerdiensterhebungBis());
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  ZMVFormular* view = fenster.ansicht;
  auto* klasse = dynamic_cast<ZMVBerKlasse4406*>(view->GetBerechnung());
  PruefeVerdienst(klasse != nullptr, "no calculation of the survey");
  const auto auffrischen = [&] { view->RefreshAllPages(false, false); };
  auffrischen();  // warm, as an open window
  // Every third of the added employees is a full-time man or woman of a
  // group; the page of the full-time employees counts some of them.
  view->ShowPage(2);
  PruefeVerdienst(!view->GetItemText(1149).IsEmpty() && !view->GetItemText(1148).IsEmpty(), "no full-time totals");
  VerdiensterhebungMessung m;
  m.werte = klasse->GetGeleseneWerte();
  m.monate = 3LL * (n + 6);  // the period's list: the added employees and six of the demo's own
  PruefeVerdienst(m.werte >= 3LL * n * static_cast<long long>(std::size(kNamen)), "the refresh read " +
                                                                                    std::to_string(m.werte) + " values");
  const auto entferne = [](const std::string& text) {
    PruefeVerdienst(std::remove(text.c_str()) == 0 && std::remove(druckkern::PdfZu(text).c_str()) == 0, "filed files");
  };
  // The protocol's title and its pages as the refresh printed them.
  std::string titel;
  std::vector<druckkern::Seite> gedruckt;
  std::string bruttoFormel;
  {
    VerdienstBeschQuartalReport report(nullptr, &u.Satz(), klasse);
    PruefeVerdienst(report.Go(0, 0) == 0, "protocol: " + report.GetFehler());
    gedruckt = report.GetSeiten();
    bruttoFormel = report.GetBruttoFormel().Bytes();
    std::ifstream text(report.GetAblage());
    std::getline(text, titel);
    entferne(report.GetAblage());
  }
  PtString bruttoText;
  bruttoText.Bytes() = bruttoFormel;
  VerdienstBoden boden(*view, *klasse);
  ProtokollBoden protokoll(*klasse, u.Satz(), bruttoText);
  const PtString titelText(titel.c_str());
  PruefeProtokollBoden(protokoll.Seiten(titelText), gedruckt);
  std::string abgelegt, fehler;
  const auto lege = [&] {
    abgelegt = druckkern::LegeAb(titelText, protokoll.Seiten(titelText), fehler);
    PruefeVerdienst(!abgelegt.empty(), "floor: " + fehler);
  };
  for (int runde = 0; runde < runden; ++runde) {
    const double vorher = *lohnlesungen;
    const double w = bench::Zeit(auffrischen);
    const double lesen = *lohnlesungen - vorher;
    double bodenLesen = 0;
    const double b = bench::Zeit([&] {
      bodenLesen = boden.Lauf(db);
      lege();
    });
    entferne(abgelegt);
    m.runden.Neu(w, b);
    m.lesungen.Neu(lesen, bodenLesen);
    m.ohneLesungen.Neu(w - lesen, b - bodenLesen);
  }
  PruefeVerdienst(*lohnlesungen > 0, "the refresh's reads of many were not timed");
  PruefeVerdienstBoden(*view, boden);
  m.arbeitnehmer = n + 6;
  for (int runde = -1; runde < runden; ++runde) {
    std::vector<druckkern::Seite> seiten;
    const double w = bench::Zeit([&] {
      VerdienstBeschQuartalReport report(nullptr, &u.Satz(), klasse);
      PruefeVerdienst(report.Go(0, 0) == 0, "protocol: " + report.GetFehler());
      seiten = report.GetSeiten();
      abgelegt = report.GetAblage();
    });
    entferne(abgelegt);
    if (runde < 0) PruefeProtokollBoden(protokoll.Seiten(titelText), seiten);
    const double b = bench::Zeit(lege);
    entferne(abgelegt);
    long long zeilen = 0;
    for (const druckkern::Seite& seite : seiten) zeilen += static_cast<long long>(seite.zeilen.size());
    PruefeVerdienst(zeilen >= n, "the protocol printed " + std::to_string(zeilen) + " lines");
    m.zeilen = zeilen;
    if (runde >= 0) m.protokoll.Neu(w, b);
  }
  fenster.rahmen->SendMessage(WM_CLOSE);
  return m;
}
