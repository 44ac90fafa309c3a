// Stage (F), the Anlage FB of a partnership form 526: the demo client 1003
// with n partners in its shareholder register; the print job gets one Anlage
// FB per partner and prints them (two pages each, filled from the register)
// into the list manager. Its cost per partner must not grow with the
// register: each partner is reached by its position, never by walking from
// the first. The floor makes the same pages by the least means: it reads
// the client's name and tax number, the finance offices' formats and how
// the register takes shares by one prepared query each, and every partner
// with what its pages show by one prepared query (the entry, its share for
// the year, its attributes and version at the reference date); it makes
// each page's lines from these values in the order of the page's layout
// (read once), formatting tax numbers, dates and amounts as the pages show
// them, and files them (druckkern::LegeAb: text and PDF written, synced and
// linked in). Its filed text is checked equal to the print's, byte for byte.
#include "anlagefb_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "boden.h"
#include "druckkern/druckkern.h"
#include "fiskalkit/fiskalkit.h"
#include "pruefe.h"
#include "rahmen32/rahmen32.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "tax/anlagefb.h"
#include "tax/zmvberklassest502_526.h"
#include "trq/tgesellschafter.h"
#include "trq/tmandant.h"

namespace {

using bench::Zeit;
constexpr int kJahr = 2017;

const bench::Pruefer PruefeAnlage("Anlage FB");

// Partners after the register's own up to n in all, each with one
// attribute row, one share and one version; the number of partners.
long LegeGesellschafterAn(sqlite3* db, long n) {
  bench::Sql sql(db);
  const long erste = sql.Zahl("SELECT COUNT(*) FROM gs_gesellschafter");
  const long long oid = sql.Zahl("SELECT COALESCE(MAX(oid), 0) FROM gs_gesellschafter");
  sql.Exec("BEGIN IMMEDIATE");
  const bench::Anweisung g = sql.Prepare(
      "INSERT INTO gs_gesellschafter(oid, pos, nr, anrede, name1, name2, strasse, plz, ort, land, adresse_a, "
      "geburtsdatum, datum1, steuernummer, idnr, finanzamt, finanzamt_nr) VALUES (?1, ?2, ?3, 'Frau', "
      "'Name' || ?3, 'Vorname', 'Weg 1', '10961', 'Berlin', 'D', 'Vorname Name' || ?3, '19800101', '20160101', "
      "'30/230/77777', '67890123458', 'Finanzamt Berlin-Kreuzberg', '1130')");
  const bench::Anweisung m = sql.Prepare(
      "INSERT INTO gs_merkmal(gesellschafter, ab, art, zweit, dritt, janein) VALUES (?1, '20160101', 1, 0, 2, 0)");
  const bench::Anweisung b = sql.Prepare(
      "INSERT INTO gs_beteiligung(gesellschafter, pos, gueltig_ab, einlage, kapital, zaehler, nenner) "
      "VALUES (?1, 0, '20160101', 1000, 1000, '1', ?2)");
  const bench::Anweisung v = sql.Prepare("INSERT INTO gs_version(gesellschafter, pos, ab, kapges_prozent) VALUES (?1, 0, '20160101', 0)");
  for (long i = 0; i < n - erste; ++i) {
    const long long id = oid + 1 + i;
    sqlite3_bind_int64(g, 1, id);
    sqlite3_bind_int64(g, 2, erste + i);
    sqlite3_bind_int64(g, 3, erste + i + 1);
    PruefeAnlage(sqlite3_step(g) == SQLITE_DONE, "partner");
    sqlite3_reset(g);
    for (const bench::Anweisung* a : {&m, &b, &v}) {
      sqlite3_stmt* st = *a;
      sqlite3_bind_int64(st, 1, id);
      if (a == &b) sqlite3_bind_text(b, 2, std::to_string(n).c_str(), -1, SQLITE_TRANSIENT);
      PruefeAnlage(sqlite3_step(st) == SQLITE_DONE, "partner rows");
      sqlite3_reset(st);
    }
  }
  sql.Exec("COMMIT");
  return std::max(n, erste);
}

// What the floor's pages show, each a text (a tick box: non-empty when
// ticked).
enum AnlagenFeld : uint8_t {
  kKeins, kMandant, kSteuernummerGesellschaft, kLfdNr, kNr, kAnrede, kTitel, kName, kVorname, kZusatz, kGeburt,
  kAdresseA, kStrasse, kAdresseB, kAdresseC, kAdresseD, kPlz, kOrt, kLand, kAmt, kSteuernummer, kIdNr, kDatum1,
  kDatum2, kBruch, kZaehler, kNenner, kProzent, kKapital, kEinlage, kKapGes, kArt, kZweit, kDritt, kDrittHaken, kJa,
  kFelder
};
// The items of both pages the view fills, by id; any other item stays
// empty.
constexpr struct {
  UINT id;
  AnlagenFeld feld;
} kFeldZuId[] = {
    {10286, kMandant}, {10219, kSteuernummerGesellschaft}, {10751, kLfdNr}, {20481, kNr}, {21828, kAnrede},
    {21831, kTitel}, {10024, kName}, {10482, kVorname}, {21834, kZusatz}, {21961, kGeburt}, {10488, kAdresseA},
    {10483, kStrasse}, {22260, kAdresseB}, {22261, kAdresseC}, {22262, kAdresseD}, {21838, kPlz}, {21836, kOrt},
    {21453, kLand}, {10485, kAmt}, {10486, kSteuernummer}, {10019, kIdNr}, {21276, kDatum1}, {10494, kDatum1},
    {10495, kDatum2}, {10539, kBruch}, {10490, kZaehler}, {10489, kNenner}, {10538, kProzent}, {10492, kKapital},
    {10496, kEinlage}, {21178, kKapGes}, {20683, kArt}, {10487, kZweit}, {10498, kDrittHaken}, {10499, kDritt},
    {21454, kJa}};

// The partner's texts and dates the pages show as stored, by their column
// in the floor's query.
struct FeldSpalte {
  AnlagenFeld feld;
  int spalte;
};
constexpr FeldSpalte kTexte[] = {{kAnrede, 1},   {kZusatz, 6},    {kStrasse, 7},   {kPlz, 8},
                                 {kOrt, 9},      {kLand, 10},     {kAdresseA, 11}, {kAdresseB, 12},
                                 {kAdresseC, 13}, {kAdresseD, 14}, {kIdNr, 19},     {kAmt, 20}};
constexpr FeldSpalte kDaten[] = {{kGeburt, 15}, {kDatum1, 16}, {kDatum2, 17}};

// One printed line of a page: a text of the page itself, a tick box, or a
// value after its label (printed only when the value is not empty).
struct VorlagenZeile {
  enum Art : uint8_t { kText, kHaken, kWert } art;
  AnlagenFeld feld;
  PtString text;   // the text; a box's ticked line; a value's "label: "
  PtString ohne;   // a box's unticked line
};

// A page's lines as the print makes them from its layout, read once: in
// the layout's order, buttons left out, a label (the static left of its
// value on the value's line) printed with its value only.
std::vector<VorlagenZeile> SeitenVorlage(const PtString& name) {
  Layout layout;
  std::string fehler;
  PruefeAnlage(LeseLayout(LayoutPfad(name), layout, fehler), "the floor's layout: " + fehler);
  const std::vector<LayoutEintrag>& e = layout.eintraege;
  auto istWert = [](const LayoutEintrag& x) {
    return x.art != ItemArt::Static && x.art != ItemArt::Button && x.art != ItemArt::Check && x.art != ItemArt::Radio;
  };
  std::vector<int> beschriftung(e.size(), -1);
  std::vector<bool> istBeschriftung(e.size(), false);
  for (size_t i = 0; i < e.size(); ++i) {
    PruefeAnlage(e[i].tabelle == 0 && e[i].koepfe.empty() && e[i].definition.IsEmpty(),
                 "the floor knows pages without tables and computed items");
    if (!istWert(e[i])) continue;
    const CRect& f = e[i].rect;
    for (size_t j = 0; j < e.size(); ++j) {
      const CRect& a = e[j].rect;
      const int mitte = (a.top + a.bottom) / 2;
      const bool links = mitte >= f.top - 2 && mitte <= f.bottom + 2 && a.right <= f.left + 4;
      if (e[j].art == ItemArt::Static && !e[j].text.IsEmpty() && links &&
          (beschriftung[i] < 0 || a.right > e[static_cast<size_t>(beschriftung[i])].rect.right))
        beschriftung[i] = static_cast<int>(j);
    }
    PruefeAnlage(beschriftung[i] >= 0, "the floor knows values labelled on their line only");
    istBeschriftung[static_cast<size_t>(beschriftung[i])] = true;
  }
  std::vector<VorlagenZeile> zeilen;
  for (size_t i = 0; i < e.size(); ++i) {
    AnlagenFeld feld = kKeins;
    for (const auto& f : kFeldZuId)
      if (f.id == e[i].id) feld = f.feld;
    if (e[i].art == ItemArt::Button || istBeschriftung[i]) continue;
    if (e[i].art == ItemArt::Check || e[i].art == ItemArt::Radio)
      zeilen.push_back({VorlagenZeile::kHaken, feld, PtString("[x] ") + e[i].text, PtString("[ ] ") + e[i].text});
    else if (e[i].art == ItemArt::Static && !e[i].text.IsEmpty())
      zeilen.push_back({VorlagenZeile::kText, kKeins, e[i].text, PtString()});
    else if (istWert(e[i]) && feld != kKeins)
      zeilen.push_back({VorlagenZeile::kWert, feld, e[static_cast<size_t>(beschriftung[i])].text + PtString(": "),
                        PtString()});
  }
  return zeilen;
}

// A stored date ("JJJJMMTT") as the pages show it, "TT.MM.JJJJ"; empty when
// it is none.
PtString DatumText(const unsigned char* t, int n) {
  if (!t || n != 8 || std::any_of(t, t + 8, [](unsigned char c) { return c < '0' || c > '9'; })) return PtString();
  const int monat = (t[4] - '0') * 10 + (t[5] - '0');
  const int tag = (t[6] - '0') * 10 + (t[7] - '0');
  if (monat < 1 || monat > 12 || tag < 1 || tag > 31) return PtString();
  const char text[10] = {static_cast<char>(t[6]), static_cast<char>(t[7]), '.', static_cast<char>(t[4]),
                         static_cast<char>(t[5]), '.', static_cast<char>(t[0]), static_cast<char>(t[1]),
                         static_cast<char>(t[2]), static_cast<char>(t[3])};
  return PtString::FromCp1252(std::string_view(text, sizeof text));
}

// A tax number's digits in an office's format ("9" a digit); the number as
// it is when its digits do not fill the format.
PtString Formatiert(const std::string& format, const PtString& nummer) {
  std::string ziffern;
  for (char c : nummer.Bytes())
    if (c >= '0' && c <= '9') ziffern += c;
  std::string aus;
  size_t n = 0;
  for (char c : format) {
    if (c != '9')
      aus += c;
    else if (n < ziffern.size())
      aus += ziffern[n++];
    else
      return nummer;
  }
  return n == 0 || n != ziffern.size() ? nummer : PtString::FromCp1252(aus);
}

// The floor: the client's name and number, how the register takes shares,
// and every partner with what its pages show, each by one prepared query;
// the pages' lines made from them as the print makes them.
class AnlagenBoden {
 public:
  AnlagenBoden(sqlite3* db, sqlite3* global, TMandant* mandant, int jahr)
      : m_mandant(mandant),
        m_seite1(SeitenVorlage(PtString("*AnlageFB" + std::to_string(jahr) + "_1.RRC"))),
        m_seite2(SeitenVorlage(PtString("*AnlageFB" + std::to_string(jahr) + "_2.RRC"))) {
    bench::Sql sql(db), globalSql(global);
    m_stamm = sql.Prepare("SELECT name1, name2, steuernummer, abw_steuernummer_firma FROM stamm_mandant WHERE nr = ?1");
    m_erfassung = sql.Prepare("SELECT anteilserfassung FROM gs_verzeichnis WHERE oid = 1");
    m_bezirk = globalSql.Prepare("SELECT format FROM stamm_finanzamt WHERE bezirk = ?1 ORDER BY nr LIMIT 1");
    m_amt = globalSql.Prepare("SELECT format FROM stamm_finanzamt WHERE nr = ?1");
    // Per partner (in the register's order): its row; its share for the
    // year (the last by position that began by the year's end) and the
    // reference date (the share's start when it began in the year, else
    // the year's first day); the kind at the year's first day (page 1) and
    // the attributes at the reference date (page 2); the corporations'
    // share of the version at the reference date, else of the first one.
    m_partner = sql.Prepare(
        "WITH a AS (SELECT g.*, b.gesellschafter IS NOT NULL AS mit_anteil, b.einlage, b.zaehler, b.nenner, "
        "CASE WHEN substr(b.gueltig_ab, 1, 4) = ?2 THEN b.gueltig_ab ELSE ?1 END AS tag "
        "FROM gs_gesellschafter g LEFT JOIN gs_beteiligung b ON b.gesellschafter = g.oid AND b.pos = "
        "(SELECT max(pos) FROM gs_beteiligung x WHERE x.gesellschafter = g.oid AND x.gueltig_ab < ?3)) "
        "SELECT a.nr, a.anrede, a.titel, a.akad_grad, a.name1, a.name2, a.namenszusatz, a.strasse, a.plz, a.ort, "
        "a.land, a.adresse_a, a.adresse_b, a.adresse_c, a.adresse_d, a.geburtsdatum, a.datum1, a.datum2, "
        "a.steuernummer, a.idnr, a.finanzamt, a.finanzamt_nr, a.mit_anteil, a.einlage, a.zaehler, a.nenner, "
        "CASE WHEN a.tag = ?1 THEN m.art ELSE (SELECT art FROM gs_merkmal WHERE gesellschafter = a.oid AND ab <= ?1 "
        "ORDER BY ab DESC LIMIT 1) END, m.art, m.zweit, m.dritt, m.janein, "
        "coalesce((SELECT kapges_prozent FROM gs_version v WHERE v.gesellschafter = a.oid AND v.ab <= a.tag "
        "ORDER BY v.ab DESC, v.pos LIMIT 1), (SELECT kapges_prozent FROM gs_version v WHERE v.gesellschafter = "
        "a.oid AND v.pos = 0), 0) "
        "FROM a LEFT JOIN gs_merkmal m ON m.gesellschafter = a.oid AND m.ab = (SELECT max(ab) FROM gs_merkmal "
        "WHERE gesellschafter = a.oid AND ab <= a.tag) ORDER BY a.pos");
    const std::string jahrText = std::to_string(jahr);
    sqlite3_bind_text(m_partner, 1, (jahrText + "0101").c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(m_partner, 2, jahrText.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(m_partner, 3, std::to_string(jahr + 1).c_str(), -1, SQLITE_TRANSIENT);
  }
  AnlagenBoden(const AnlagenBoden&) = delete;
  AnlagenBoden& operator=(const AnlagenBoden&) = delete;

  // Every partner's two pages, as the print files them.
  std::vector<std::vector<PtString>> Seiten() {
    m_aemter.clear();
    LiesMandant();
    std::vector<std::vector<PtString>> seiten;
    sqlite3_stmt* st = m_partner;
    auto da = [st](int c) { return sqlite3_column_type(st, c) != SQLITE_NULL; };
    auto text = [st](int c) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
      return t ? PtString(std::string_view(t, static_cast<size_t>(sqlite3_column_bytes(st, c)))) : PtString();
    };
    auto datum = [st](int c) { return DatumText(sqlite3_column_text(st, c), sqlite3_column_bytes(st, c)); };
    std::array<PtString, kFelder> w;
    w[kMandant] = m_mandantName;
    w[kSteuernummerGesellschaft] = m_steuernummer;
    static const char* const kArtText[] = {"", "0", "1", "3", "5"};
    for (long pos = 1; sqlite3_step(st) == SQLITE_ROW; ++pos) {
      for (int f = kLfdNr; f < kFelder; ++f) w[static_cast<size_t>(f)].Empty();
      const long nr = da(0) ? static_cast<long>(sqlite3_column_int64(st, 0)) : 0;
      w[kLfdNr] = PtString(pos);
      if (nr != 0) w[kNr] = PtString(nr);
      w[kTitel] = text(2);
      if (PtString grad = text(3); !grad.IsEmpty()) w[kTitel] += PtString(" ") + grad;
      w[kName] = text(4);
      w[kVorname] = text(5);
      PtString kopfName = w[kName] + PtString(" ") + w[kVorname];
      kopfName.Trim();
      // A partner that is no person has its name whole in the name.
      if (const int art = static_cast<int>(sqlite3_column_int64(st, 26));
          da(26) && art != 0 && art != 1 && !w[kVorname].IsEmpty()) {
        if (!w[kName].IsEmpty()) w[kName] += PtString(" ");
        w[kName] += w[kVorname];
        w[kVorname].Empty();
      }
      for (const auto& [feld, spalte] : kTexte) w[feld] = text(spalte);
      for (const auto& [feld, spalte] : kDaten) w[feld] = datum(spalte);
      w[kSteuernummer] = text(18);
      if (da(18) && (da(20) || da(21))) w[kSteuernummer] = AmtsFormat(text(21), w[kSteuernummer]);
      if (sqlite3_column_int(st, 22) != 0) {
        w[kZaehler] = text(24);
        w[kNenner] = text(25);
        w[kBruch] = "x";
        if (const double einlage = sqlite3_column_double(st, 23); einlage > 0) w[kEinlage] = BetragZuText(einlage);
      }
      w[kKapGes] = BetragZuText(sqlite3_column_double(st, 31));
      if (const long long art = sqlite3_column_int64(st, 27); da(27) && art >= 0 && art <= 4)
        w[kArt] = kArtText[art];
      if (const long long zweit = sqlite3_column_int64(st, 28); da(28) && zweit == 0)
        w[kZweit] = " ";
      else if (da(28) && zweit >= 1 && zweit <= 9)
        w[kZweit] = PtString(zweit);
      if (da(29)) {
        static const char* const kDrittText[] = {"", "", "2", "1", "2", "3"};
        const long long dritt = sqlite3_column_int64(st, 29);
        if (dritt == 1) w[kDrittHaken] = "x";
        if (dritt >= 0 && dritt <= 5) w[kDritt] = kDrittText[dritt];
      }
      if (da(30) && sqlite3_column_int64(st, 30) != 0) w[kJa] = "1";

      char kopf[40];
      std::snprintf(kopf, sizeof kopf, "GS Anlage FB Nr. %4d", static_cast<int>(nr));
      const PtString nameTeil = kopfName.IsEmpty() ? PtString() : PtString(" – ") + kopfName;
      seiten.push_back(Zeilen(PtString(kopf) + PtString(" – Seite 1") + nameTeil, m_seite1, w));
      seiten.push_back(Zeilen(PtString(kopf) + PtString(" – Seite 2") + nameTeil, m_seite2, w));
    }
    const int rc = sqlite3_errcode(sqlite3_db_handle(st));
    sqlite3_reset(st);
    PruefeAnlage(rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW, "the floor's partners");
    return seiten;
  }

 private:
  static std::vector<PtString> Zeilen(PtString kopf, const std::vector<VorlagenZeile>& vorlage,
                                      const std::array<PtString, kFelder>& w) {
    std::vector<PtString> zeilen;
    zeilen.reserve(vorlage.size() + 1);
    zeilen.push_back(std::move(kopf));
    for (const VorlagenZeile& z : vorlage) {
      const PtString& wert = w[z.feld];
      if (z.art == VorlagenZeile::kText)
        zeilen.push_back(z.text);
      else if (z.art == VorlagenZeile::kHaken)
        zeilen.push_back(wert.IsEmpty() ? z.ohne : z.text);
      else if (!wert.IsEmpty())
        zeilen.push_back(z.text + wert);
    }
    return zeilen;
  }

  // The client's name and the partnership's tax number (the one the 526
  // form recorded, else the client's), formatted for the office of its
  // district; the register takes shares as fractions (checked).
  void LiesMandant() {
    sqlite3_bind_int64(m_stamm, 1, static_cast<sqlite3_int64>(m_mandant->GetMandantNr()));
    PruefeAnlage(sqlite3_step(m_stamm) == SQLITE_ROW, "the floor's client");
    auto text = [this](int c) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stamm, c));
      return PtString(t ? t : "");
    };
    const PtString name1 = text(0), name2 = text(1);
    m_mandantName = name1;
    if (!name1.IsEmpty() && !name2.IsEmpty()) m_mandantName += PtString(" ");
    m_mandantName += name2;
    m_steuernummer = GetSteuernummerFormular526(m_mandant);
    if (m_steuernummer.IsEmpty()) m_steuernummer = text(3).IsEmpty() ? text(2) : text(3);
    sqlite3_reset(m_stamm);
    if (const long bezirk = m_steuernummer.ToLong(); bezirk > 0) {
      sqlite3_bind_int64(m_bezirk, 1, bezirk);
      if (sqlite3_step(m_bezirk) == SQLITE_ROW)
        m_steuernummer = Formatiert(reinterpret_cast<const char*>(sqlite3_column_text(m_bezirk, 0)), m_steuernummer);
      sqlite3_reset(m_bezirk);
    }
    const int erfassung = sqlite3_step(m_erfassung) == SQLITE_ROW ? sqlite3_column_int(m_erfassung, 0) : -1;
    sqlite3_reset(m_erfassung);
    PruefeAnlage(
        erfassung == TGesellschafterVerzeichnis::kBruch || erfassung == TGesellschafterVerzeichnis::kBruchMitKapital,
        "the floor knows registers that take shares as fractions only");
  }

  // A partner's tax number formatted for its office (by the office's
  // number, each office read once a round), else as it is.
  PtString AmtsFormat(PtString amtNr, const PtString& nummer) {
    amtNr.Trim();
    if (!amtNr.IsNumber() || amtNr.Len() > 9) return nummer;
    auto it = m_aemter.find(amtNr.Bytes());
    if (it == m_aemter.end()) {
      std::optional<std::string> format;
      sqlite3_bind_int64(m_amt, 1, amtNr.ToLong());
      if (sqlite3_step(m_amt) == SQLITE_ROW) format = reinterpret_cast<const char*>(sqlite3_column_text(m_amt, 0));
      sqlite3_reset(m_amt);
      it = m_aemter.emplace(amtNr.Bytes(), std::move(format)).first;
    }
    return it->second ? Formatiert(*it->second, nummer) : nummer;
  }

  TMandant* m_mandant;
  std::vector<VorlagenZeile> m_seite1, m_seite2;
  bench::Anweisung m_stamm, m_erfassung, m_bezirk, m_amt, m_partner;
  PtString m_mandantName, m_steuernummer;
  std::map<std::string, std::optional<std::string>> m_aemter;
};

// A file's bytes.
std::string Inhalt(const std::string& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  PruefeAnlage(ein.good(), "the filed print " + pfad);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

}  // namespace

AnlageFBMessung MesseAnlageFB(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  TMandant* kaiser = u.Demo().Mandant(1003);
  PruefeAnlage(kaiser != nullptr, "client 1003");
  sqlite3* db = kaiser->GetBase()->Handle();
  n = LegeGesellschafterAn(db, n);
  AnlagenBoden boden(db, u.Demo().Arbeitsplatz().GetGlobalBase()->Handle(), kaiser, kJahr);
  const PtString titel("ZMV Anlage FB");
  AnlageFBMessung m;
  for (int runde = 0; runde < runden; ++runde) {
    std::string ablage;
    size_t anlagen = 0;
    const double w = Zeit([&] {
      CTFormularHandler job(titel);
      PruefeAnlage(ZMVBerKlasseST526::AddGesellschafterAnlagenFB(kaiser, &job, kJahr), "attachments");
      anlagen = job.Infos().size();
      PruefeAnlage(job.Drucke(ablage) == 0, "print");
    });
    PruefeAnlage(anlagen == static_cast<size_t>(n), "one Anlage FB per partner");
    std::string bodenAblage, fehler;
    size_t seiten = 0;
    const double b = Zeit([&] {
      const std::vector<std::vector<PtString>> s = boden.Seiten();
      seiten = s.size();
      bodenAblage = druckkern::LegeAb(titel, s, fehler);
    });
    PruefeAnlage(seiten == static_cast<size_t>(2 * n) && !bodenAblage.empty(), "floor: " + fehler);
    // The floor filed the road's pages, byte for byte.
    PruefeAnlage(Inhalt(bodenAblage) == Inhalt(ablage), "the floor's pages differ from the print's (" + bodenAblage +
                                                            ", " + ablage + ")");
    m.runden.Neu(w, b);
    m.seiten = static_cast<long long>(seiten) / std::max(n, 1L);
  }
  m.partner = n;
  return m;
}
