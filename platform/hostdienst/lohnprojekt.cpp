#include "hostdienst/lohnprojekt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "datenkern/datenkern.h"
#include "instkonf/geheimwert.h"
#include "instkonf/instkonf.h"
#include "hostdienst/lohnstamm.h"
#include "trq/rqxml.h"
#include "vakit/dateischreiber.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"

namespace host {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS lohn_arbeitnehmer(
  nr INTEGER NOT NULL, lfd INTEGER NOT NULL, name TEXT, vorname TEXT,
  eintritt TEXT NOT NULL DEFAULT '', austritt TEXT NOT NULL DEFAULT '', PRIMARY KEY(nr, lfd));
CREATE TABLE IF NOT EXISTS lohn_wert(
  lohn_typ INTEGER NOT NULL, schluessel INTEGER NOT NULL, name TEXT NOT NULL, idx INTEGER NOT NULL DEFAULT 1,
  von TEXT NOT NULL DEFAULT '', bis TEXT NOT NULL DEFAULT '', art INTEGER NOT NULL DEFAULT 2, wert TEXT);
-- A lookup reads its rows from the index alone (no seek into the table
-- per row); it replaces the index of the key columns only.
CREATE INDEX IF NOT EXISTS lohn_wert_suche ON lohn_wert(lohn_typ, name, schluessel, idx, von, bis, art, wert);
DROP INDEX IF EXISTS lohn_wert_name;
CREATE TABLE IF NOT EXISTS lohn_ansprechpartner(
  anrede TEXT NOT NULL DEFAULT '', vorname TEXT NOT NULL DEFAULT '', name TEXT NOT NULL DEFAULT '',
  telefon TEXT NOT NULL DEFAULT '', durchwahl TEXT NOT NULL DEFAULT '', bemerkung TEXT NOT NULL DEFAULT '',
  telefax TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', kurzname TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS allerlei_wert(name TEXT PRIMARY KEY, wert TEXT NOT NULL DEFAULT '');
)";

LohnProjekt::Kernpruefung& KernpruefungHook() {
  static LohnProjekt::Kernpruefung hook;
  return hook;
}

LohnProjekt::EStatUebertragung& EStatUebertragungHook() {
  static LohnProjekt::EStatUebertragung hook;
  return hook;
}

// The text of the first element of the name in an XML text; empty without.
std::string ElementText(const std::string& xml, const std::string& name) {
  const std::string auf = "<" + name + ">";
  const size_t anfang = xml.find(auf);
  if (anfang == std::string::npos) return std::string();
  const size_t ende = xml.find('<', anfang + auf.size());
  return ende == std::string::npos ? std::string() : xml.substr(anfang + auf.size(), ende - anfang - auf.size());
}

PtString DateKey(const PtDate& d) { return d.IsDate() ? d.ToCompact() : PtString(); }

}  // namespace

LohnProjekt::LohnProjekt(TMandant* mandant, MandantenProjektIndex* index) : TLohnProject(mandant, index) {
  EnsureSchema(Base());
}

int LohnProjekt::EnsureSchema(PtBase* base) { return base ? base->EnsureSchema("lohn", kSchema) : PtErrCode::NotOpen; }

void LohnProjekt::Registriere() {
  LohnStamm::Registriere();
  GetApplication()->SetModulVorhanden(7, true);
  RQManager::SetNewHandler(7, 0, RQManager::ProjectFactory([](TProject*& out, TMandant* m, MandantenProjektIndex* i) {
                             out = new LohnProjekt(m, i);
                             return 0;
                           }));
}

void LohnProjekt::SetKernpruefung(Kernpruefung pruefung) { KernpruefungHook() = std::move(pruefung); }

PtBase* LohnProjekt::Base() const { return GetMandant() ? GetMandant()->GetBase() : nullptr; }

bool LohnProjekt::LeseStand(Stand& stand) const {
  PtBase* base = Base();
  // Read before the list: a commit between the two makes the next stand
  // differ, never a kept list look current.
  return base && base->LiesDatenstand(stand);
}

std::vector<unsigned long> LohnProjekt::AlleArbeitnehmer() {
  PtBase* base = Base();
  if (!base) return {};
  Stand stand;
  const bool behalten = LeseStand(stand);
  if (behalten && m_gelesenAlle && m_gelesenAlle->stand.Gleich(stand)) return m_gelesenAlle->keys;
  std::vector<unsigned long> keys;
  // The records in key order, each employee's last one kept: a walk of the
  // key index without a group to keep.
  PtStatement st(*base, "SELECT nr, lfd FROM lohn_arbeitnehmer ORDER BY nr, lfd");
  long long letzte = -1;
  while (st.Step()) {
    const long long nr = st.Int(0);
    const unsigned long key = Key(static_cast<unsigned long>(nr), static_cast<unsigned short>(st.Int(1)));
    if (nr == letzte)
      keys.back() = key;
    else
      keys.push_back(key);
    letzte = nr;
  }
  // A list cut short by an error is no list: a walk over part of the staff
  // would look like a walk over all of it.
  if (st.Error() != 0) return {};
  if (behalten) m_gelesenAlle.reset(new GelesenAlle{std::move(stand), keys});
  return keys;
}

void LohnProjekt::NeueListe() {
  m_walk.clear();
  m_namen.clear();
  m_walkPos = 0;
  m_bListe = true;
}

bool LohnProjekt::OeffneListe(const PtString& suche) {
  NeueListe();
  PtBase* base = Base();
  if (!base) return false;
  PtString ausblenden;
  vakit::Verwirf(AGetLocalProfileSetting(PtString("ZMV"), PtString("EELAusblendenAusgeschiedeneAN"), PtString(),
                                         ausblenden, PtString("kestramdi.ini")),
                 "a setting that cannot be read is not set: the list keeps who left");
  // Who left before the payroll month has left; without one, before today.
  PtString stichtag = DateKey(PtDate::Today());
  TVariant abrMonat;
  if (Lese(Mandant, 0, "AbrMonat", PtDate::Null(), PtDate::Null(), 1, abrMonat) && abrMonat.AsDate().IsDate())
    stichtag = DateKey(abrMonat.AsDate().FirstOfMonth());
  const bool ohneAusgeschiedene = ausblenden == "1";
  // The search text is a value compared here, never part of a statement.
  const std::string muster = suche.Utf8();
  auto klein = [](std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
  };
  const std::string kleinMuster = klein(muster);
  Stand stand;
  const bool behalten = LeseStand(stand);
  if (behalten && m_gelesenListe && m_gelesenListe->stand.Gleich(stand) && m_gelesenListe->suche == suche &&
      m_gelesenListe->stichtag == stichtag && m_gelesenListe->ohneAusgeschiedene == ohneAusgeschiedene) {
    m_walk = m_gelesenListe->keys;
    m_namen = m_gelesenListe->namen;
    return !m_walk.empty();
  }
  // The records in key order; of each employee the last one counts.
  PtStatement st(*base, "SELECT nr, lfd, name, vorname, austritt FROM lohn_arbeitnehmer ORDER BY nr, lfd");
  struct Satz {
    unsigned long nr = 0;
    unsigned short lfd = 0;
    PtString name, austritt;
  };
  const auto nimm = [&](Satz& satz) {
    if (ohneAusgeschiedene && !satz.austritt.IsEmpty() && satz.austritt.Bytes() < stichtag.Bytes()) return;
    if (!kleinMuster.empty() && klein(satz.name.Utf8()).find(kleinMuster) == std::string::npos &&
        std::to_string(satz.nr).find(muster) == std::string::npos)
      return;
    m_walk.push_back(Key(satz.nr, satz.lfd));
    m_namen.push_back(std::move(satz.name));
  };
  Satz satz;
  bool offen = false;
  while (st.Step()) {
    const auto nr = static_cast<unsigned long>(st.Int(0));
    if (offen && nr != satz.nr) nimm(satz);
    satz.nr = nr;
    satz.lfd = static_cast<unsigned short>(st.Int(1));
    satz.name = st.Text(2) + ", " + st.Text(3);
    satz.austritt = st.Text(4);
    offen = true;
  }
  if (st.Error() != 0) {
    // A list cut short by an error is no list.
    m_walk.clear();
    m_namen.clear();
    return false;
  }
  if (offen) nimm(satz);
  if (behalten)
    m_gelesenListe.reset(new GelesenListe{std::move(stand), suche, stichtag, ohneAusgeschiedene, m_walk, m_namen});
  return !m_walk.empty();
}

bool LohnProjekt::OeffneZeitraum(const PtDate& from, const PtDate& to) {
  NeueListe();
  PtBase* base = Base();
  if (!base) return false;
  const PtString von = DateKey(from.IsDate() ? from : to), bis = DateKey(to.IsDate() ? to : from);
  Stand stand;
  const bool behalten = LeseStand(stand);
  if (behalten && m_gelesenZeitraum && m_gelesenZeitraum->stand.Gleich(stand) && m_gelesenZeitraum->von == von &&
      m_gelesenZeitraum->bis == bis) {
    m_walk = m_gelesenZeitraum->keys;
    m_namen = m_gelesenZeitraum->namen;
    return true;
  }
  // The dates are values bound to the statement; an open entry or exit
  // ('') is no bound.
  PtStatement st(*base,
                 "SELECT nr, lfd, name, vorname FROM lohn_arbeitnehmer WHERE (eintritt = '' OR eintritt <= ?1) "
                 "AND (austritt = '' OR austritt >= ?2) ORDER BY nr, lfd");
  st.BindStatic(1, bis).BindStatic(2, von);
  while (st.Step()) {
    m_walk.push_back(Key(static_cast<unsigned long>(st.Int(0)), static_cast<unsigned short>(st.Int(1))));
    m_namen.push_back(st.Text(2) + ", " + st.Text(3));
  }
  if (st.Error() != 0) {
    // A list cut short by an error is no list.
    m_walk.clear();
    m_namen.clear();
    return false;
  }
  if (behalten) m_gelesenZeitraum.reset(new GelesenZeitraum{std::move(stand), von, bis, m_walk, m_namen});
  return true;
}

void LohnProjekt::SortiereListe(bool nachName, bool absteigend) {
  std::vector<size_t> folge(m_walk.size());
  std::iota(folge.begin(), folge.end(), size_t{0});
  const auto nummer = [this](size_t i) { return m_walk[i] & 0x7FFFFFF; };
  const auto vor = [&](size_t a, size_t b) {
    if (nachName && m_namen[a].Bytes() != m_namen[b].Bytes())
      return absteigend ? m_namen[b].Bytes() < m_namen[a].Bytes() : m_namen[a].Bytes() < m_namen[b].Bytes();
    return absteigend ? nummer(b) < nummer(a) : nummer(a) < nummer(b);
  };
  m_walkPos = 0;
  // A list in that order already (as opened: by number) stays as it is.
  if (std::is_sorted(folge.begin(), folge.end(), vor)) return;
  std::stable_sort(folge.begin(), folge.end(), vor);
  std::vector<unsigned long> keys;
  std::vector<PtString> namen;
  keys.reserve(folge.size());
  namen.reserve(folge.size());
  for (size_t i : folge) {
    keys.push_back(m_walk[i]);
    namen.push_back(std::move(m_namen[i]));
  }
  m_walk = std::move(keys);
  m_namen = std::move(namen);
  m_walkPos = 0;
}

LohnProjekt::Gefunden LohnProjekt::Finde(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                                         const PtDate& to, int index, Zeile& zeile) const {
  PtBase* base = Base();
  if (!base) return Gefunden::Nein;
  // Rows valid in the asked period (open bounds match every period); among
  // them the one that starts last, at equal starts the one of the asked key
  // before a client's common row (key 0). One seek of the index either way:
  // the client's rows lie between its common ones and those of its own key.
  // The best row is picked here, since an IN list or an ORDER BY would build
  // a temporary table on every lookup.
  // The texts by the asked bounds: none (both open), one day (its date
  // bound once for both), or a period; an open bound asks no condition of
  // the row's, so that a row is weighed only by what the read asks.
  enum Grenzen { kOffen, kEinTag, kZeitraum };
  static const std::array<std::array<std::string, 3>, 2> kTexte = [] {
    constexpr const char* kSchluessel[2] = {"schluessel = ?4",
                                            "schluessel BETWEEN 0 AND ?4 AND (schluessel = 0 OR schluessel = ?4)"};
    constexpr const char* kGrenzen[3] = {"", " AND (von = '' OR von <= ?5) AND (bis = '' OR bis >= ?5)",
                                         " AND (von = '' OR von <= ?5) AND (bis = '' OR bis >= ?6)"};
    std::array<std::array<std::string, 3>, 2> texte;
    for (int g = 0; g < 2; ++g)
      for (int z = 0; z < 3; ++z)
        texte[g][z] = std::string("SELECT rowid, art, wert, von, schluessel FROM lohn_wert WHERE lohn_typ = ?1 AND "
                                  "name = ?2 AND ") +
                      kSchluessel[g] + " AND idx = ?3" + kGrenzen[z];
    return texte;
  }();
  // The client's common rows only for a client key of its own.
  const bool gemeinsam = lohnType == Mandant && key != 0;
  // The texts outlive the statement's steps: bound without a copy. A date
  // stands for each bound as soon as one is a date (the other then
  // takes it).
  const PtString upTo = DateKey(to.IsDate() ? to : from);
  const Grenzen grenzen = upTo.IsEmpty() ? kOffen : from == to ? kEinTag : kZeitraum;
  const PtString since = grenzen == kZeitraum ? DateKey(from.IsDate() ? from : to) : PtString();
  PtStatement st(*base, kTexte[gemeinsam][grenzen]);
  st.Bind(1, lohnType).BindStatic(2, name).Bind(3, index).Bind(4, key);
  if (grenzen != kOffen) st.BindStatic(5, upTo);
  if (grenzen == kZeitraum) st.BindStatic(6, since);
  bool gefunden = false;
  PtString besterVon;
  long long besterKey = 0;
  while (st.Step()) {
    PtString von = st.Text(3);
    const long long schluessel = st.Int(4);
    // At a tie the first row in the index's order stays.
    if (gefunden && (von.Bytes() < besterVon.Bytes() || (von.Bytes() == besterVon.Bytes() && schluessel <= besterKey)))
      continue;
    gefunden = true;
    besterVon = std::move(von);
    besterKey = schluessel;
    zeile.rowid = st.Int(0);
    zeile.art = static_cast<int>(st.Int(1));
    zeile.wert = st.Text(2);
  }
  // A walk the database broke off found nothing it can vouch for.
  if (st.Error() != 0) return Gefunden::Lesefehler;
  return gefunden ? Gefunden::Ja : Gefunden::Nein;
}

int LohnProjekt::LeseWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                          int index, TVariant& value) const {
  Zeile zeile;
  switch (Finde(lohnType, key, name, from, to, index, zeile)) {
    case Gefunden::Ja:
      Uebernimm(zeile, value);
      return 0;
    case Gefunden::Lesefehler:
      return Lesefehler;
    case Gefunden::Nein:
      break;
  }
  return LeseOhneZeile(lohnType, key, name, from, to, value) ? 0 : -1;
}

bool LohnProjekt::LeseOhneZeile(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                                const PtDate& to, TVariant& value, Staemme* staemme) const {
  // Values of the employee record itself, and the client's payroll month
  // for every employee, when no value of that name is stored.
  // Asked of every value not stored: the ASCII names compared as bytes.
  if (lohnType != Arbeitnehmer) return false;
  if (Stammwert(key, name, from, to, value, staemme)) return true;
  using namespace std::string_view_literals;
  const std::string_view n(name.Bytes());
  if (n == "AbrMonatVon"sv || n == "AbrMonatBis"sv)
    return Abrechnungsmonat(key, n == "AbrMonatVon"sv, from, to, value);
  if (n == "AbrMonat"sv) return Lese(Mandant, 0, name, PtDate::Null(), PtDate::Null(), 1, value);
  return false;
}

void LohnProjekt::Uebernimm(const Zeile& zeile, TVariant& value) {
  switch (zeile.art) {
    case TVariant::Double: value.Set(zeile.wert.ToDouble()); break;
    case TVariant::Long: value.Set(zeile.wert.ToLong()); break;
    default: value.Set(zeile.wert); break;
  }
}

PtString LohnProjekt::Formatiert(const TVariant& value) {
  return value.GetKind() == TVariant::Double ? StrmFmt::FormatNumber(value.AsDouble(), NUMBER_STYLE_THOUSANDS, 2)
                                             : value.AsString();
}

namespace {

// A bound of a search as the statement compares it: DateKey's text
// ("JJJJMMTT", empty for an open bound) held in place, so that the
// searches of a read keep no text of their own.
struct Grenze {
  char text[16] = {};
  uint8_t laenge = 0;
  std::string_view View() const { return {text, laenge}; }
  bool Offen() const { return laenge == 0; }
};

// Keys asked close together are read by one walk over their range in the
// index instead of a seek each: at least this many, at most this far apart
// (the walk passes over the rows of the keys not asked between them).
constexpr size_t kLaufMindestens = 8;
constexpr unsigned long kLuecke = 4;

Grenze GrenzeVon(const PtDate& d) {
  Grenze g;
  const PtString key = DateKey(d);
  g.laenge = static_cast<uint8_t>(std::min(key.Bytes().size(), sizeof g.text));
  std::copy_n(key.Bytes().data(), g.laenge, g.text);
  return g;
}

}  // namespace

// What a read of many works in, kept from one read to the next: once its
// vectors and the best rows' texts have grown, a read allocates nothing
// for them. Its steps, in the order GetWerte takes them: the requests made
// searches (LohnProjekt::BereiteSuchenVor), the searches grouped by their
// value (Gruppiere), the groups split into walks over close keys and
// groups read by their own seeks (TeileAuf), both read (LiesEinzeln,
// LiesLaeufe), and the answers made (LohnProjekt::Beantworte).
struct LohnProjekt::Lesepuffer {
  static constexpr size_t kKeine = static_cast<size_t>(-1);
  struct Suche {
    size_t anfrage;
    unsigned long key;
    Grenze bisSpaetestens, ab;  // the period's bounds as Finde binds them
    size_t naechste = kKeine;   // the next search of its group
  };
  struct Gruppe {
    size_t erste;  // the search whose request gives type, name and index
    Grenze bisSpaetestens, ab;
    size_t letzte;   // the group's searches: from erste on by Suche::naechste
    size_t ordnung;  // its first search's place in the order
  };
  // A search's value as numbers, by which the searches are sorted.
  struct Ordnung {
    int typ;
    uint64_t wert;  // index and name's number
    unsigned long key;
    size_t suche;
  };
  std::vector<Ordnung> ordnung, sortiert;
  std::vector<size_t> namensende;  // by the name's number: where its searches end
  std::vector<unsigned long> ohneZeile;
  std::unordered_map<std::string_view, int> namen;
  struct Bester {
    bool gefunden = false;
    std::string von;
    long long key = 0;
    Zeile zeile;
  };
  // The requests as rows of the statement: a client key of its own asks
  // the client's common rows (key 0) too, in a row before its own, so that
  // the rows of one request come in the index's order as Finde reads them.
  std::vector<Suche> suchen;
  // The key and index each request is read with: a value of the current
  // row of the employee list or walk (IndexAktuell) is the employee's own
  // value, as GetWert reads it, so it joins the others.
  std::vector<std::pair<unsigned long, int>> gelesen;
  std::vector<Gruppe> gruppen;
  std::vector<std::pair<size_t, size_t>> laeufe;  // first group, groups
  std::vector<size_t> einzeln;
  std::vector<Bester> beste;
  // The bounds of the last date made: the requests of a read ask few dates.
  PtDate letztesDatum = PtDate::Null();
  Grenze letzteGrenze;
  Grenze Von(const PtDate& d) {
    if (!(d == letztesDatum)) {
      letztesDatum = d;
      letzteGrenze = GrenzeVon(d);
    }
    return letzteGrenze;
  }

  // The bounds that take both: an open bound opens them.
  static void Weite(Grenze& bisSpaetestens, Grenze& ab, const Grenze& sBis, const Grenze& sAb) {
    if (!bisSpaetestens.Offen() && (sBis.Offen() || bisSpaetestens.View() < sBis.View())) bisSpaetestens = sBis;
    if (!ab.Offen() && (sAb.Offen() || sAb.View() < ab.View())) ab = sAb;
  }
  // The value of a search but its key.
  static bool GleicherWert(const Ordnung& x, const Ordnung& y) { return x.typ == y.typ && x.wert == y.wert; }
  unsigned long SchluesselVon(const Gruppe& g) const { return suchen[g.erste].key; }

  void Gruppiere(const std::vector<WertAnfrage>& anfragen);
  void TeileAuf(const std::vector<WertAnfrage>& anfragen);
  void Wiege(const Gruppe& g, const PtStatement& st);
  [[nodiscard]] bool LiesEinzeln(PtBase& base, const std::vector<WertAnfrage>& anfragen);
  [[nodiscard]] bool LiesLaeufe(PtBase& base, const std::vector<WertAnfrage>& anfragen);
};

LohnProjekt::~LohnProjekt() = default;

int LohnProjekt::GetWerte(std::vector<WertAnfrage>& anfragen) {
  PtBase* base = Base();
  if (!m_lesepuffer) m_lesepuffer = std::make_unique<Lesepuffer>();
  Lesepuffer& p = *m_lesepuffer;
  BereiteSuchenVor(anfragen, base);
  p.Gruppiere(anfragen);
  p.TeileAuf(anfragen);
  if (p.beste.size() < anfragen.size()) p.beste.resize(anfragen.size());
  for (size_t i = 0; i < anfragen.size(); ++i) p.beste[i].gefunden = false;
  // Without a database no request is left to search.
  if (base && (!p.LiesEinzeln(*base, anfragen) || !p.LiesLaeufe(*base, anfragen))) return PtErrCode::Error;
  return Beantworte(anfragen, base) ? 0 : PtErrCode::Error;
}

void LohnProjekt::BereiteSuchenVor(std::vector<WertAnfrage>& anfragen, PtBase* base) {
  Lesepuffer& p = *m_lesepuffer;
  p.suchen.clear();
  p.gelesen.assign(anfragen.size(), {0, 0});
  for (size_t i = 0; i < anfragen.size(); ++i) {
    WertAnfrage& a = anfragen[i];
    a.value.Clear();
    a.text = PtString();
    a.rc = -1;
    unsigned long key = a.key;
    int index = a.index;
    if (base && a.lohnType == Arbeitnehmer && a.index == IndexAktuell && !(a.key == 0 && a.name == "Anzahl")) {
      if (key == 0 && m_walkPos >= m_walk.size()) {
        p.gelesen[i] = {0, IndexAktuell};
        continue;  // no current row: not found, as GetWert answers
      }
      if (key == 0) key = m_walk[m_walkPos];
      index = 1;
    }
    // A value over the bounds is the employee's value of index 1.
    if (base && a.lohnType == Arbeitnehmer && a.index == IndexWert && a.key != 0) index = 1;
    p.gelesen[i] = {key, index};
    if (index < 0 || !base) {
      // The walks and lists, and what GetWert answers without a database.
      a.rc = a.bFormatiert ? GetWertFormatted(a.lohnType, a.key, a.name, a.from, a.to, a.text, a.index)
                           : GetWert(a.lohnType, a.key, a.name, a.from, a.to, a.value, a.index);
      continue;
    }
    const Grenze von = p.Von(a.from), bis = p.Von(a.to);
    const Grenze bisSpaetestens = bis.Offen() ? von : bis;
    const Grenze ab = von.Offen() ? bis : von;
    if (a.lohnType == Mandant && key != 0) p.suchen.push_back({i, 0, bisSpaetestens, ab});
    p.suchen.push_back({i, key, bisSpaetestens, ab});
  }
}

// The searches of one value (type, name, key and index) over several
// bounds, as an evaluation asks a value for each month, walk its rows
// once: over the bounds that take all of theirs (an open bound opens the
// group's), each row then weighed for every search whose own bounds it
// meets. The searches are grouped by sorting them by their value, the
// key last, so that the groups of one name over many employees lie side
// by side in the keys' order; which group is read first decides nothing,
// as each search weighs only its group's rows.
void LohnProjekt::Lesepuffer::Gruppiere(const std::vector<WertAnfrage>& anfragen) {
  gruppen.clear();
  // Sorted as numbers: each name numbered once a read, so that the many
  // searches of one name over many employees are not told apart by
  // comparing its text.
  ordnung.clear();
  namen.clear();
  for (size_t i = 0; i < suchen.size(); ++i) {
    const WertAnfrage& a = anfragen[suchen[i].anfrage];
    const uint32_t name = static_cast<uint32_t>(
        namen.try_emplace(std::string_view(a.name.Bytes()), static_cast<int>(namen.size())).first->second);
    // Index and name in one number: only equal values need to be told.
    const uint64_t wert = (uint64_t{static_cast<uint32_t>(gelesen[suchen[i].anfrage].second)} << 32) | name;
    ordnung.push_back(Ordnung{a.lohnType, wert, suchen[i].key, i});
  }
  // At equal values in the order asked: a group's searches keep it.
  const auto vor = [](const Ordnung& x, const Ordnung& y) {
    if (x.typ != y.typ) return x.typ < y.typ;
    if (x.wert != y.wert) return x.wert < y.wert;
    if (x.key != y.key) return x.key < y.key;
    return x.suche < y.suche;
  };
  // First by the name's number, keeping the order asked (counted into
  // place), then each name's searches sorted only where they are not yet:
  // a survey asks a name of its employees in the list's order of keys.
  std::vector<size_t>& ende = namensende;
  ende.assign(namen.size() + 1, 0);
  for (const Ordnung& o : ordnung) ++ende[(o.wert & 0xFFFFFFFFu) + 1];
  for (size_t n = 1; n < ende.size(); ++n) ende[n] += ende[n - 1];
  sortiert.resize(ordnung.size());
  for (const Ordnung& o : ordnung) sortiert[ende[o.wert & 0xFFFFFFFFu]++] = o;
  ordnung.swap(sortiert);
  for (size_t n = 0, anfang = 0; n + 1 < ende.size(); anfang = ende[n++]) {
    const auto a = ordnung.begin() + static_cast<std::ptrdiff_t>(anfang);
    const auto e = ordnung.begin() + static_cast<std::ptrdiff_t>(ende[n]);
    if (!std::is_sorted(a, e, vor)) std::sort(a, e, vor);
  }
  for (size_t k = 0; k < ordnung.size(); ++k) {
    const size_t i = ordnung[k].suche;
    Suche& s = suchen[i];
    if (k == 0 || !GleicherWert(ordnung[k - 1], ordnung[k]) || ordnung[k - 1].key != ordnung[k].key) {
      gruppen.push_back(Gruppe{i, s.bisSpaetestens, s.ab, i, k});
      continue;
    }
    Gruppe& g = gruppen.back();
    Weite(g.bisSpaetestens, g.ab, s.bisSpaetestens, s.ab);
    suchen[g.letzte].naechste = i;
    g.letzte = i;
  }
}

// An employee value asked for many employees whose keys lie close
// together (as a survey asks a name of the employees of its list) is
// read by one walk over the keys' range in the index, as one seek per
// employee costs more than the few rows of the keys not asked between
// them. Other groups are read by their own seeks.
void LohnProjekt::Lesepuffer::TeileAuf(const std::vector<WertAnfrage>& anfragen) {
  laeufe.clear();
  einzeln.clear();
  for (size_t g = 0; g < gruppen.size();) {
    size_t ende = g + 1;
    if (anfragen[suchen[gruppen[g].erste].anfrage].lohnType == Arbeitnehmer)
      while (ende < gruppen.size() && GleicherWert(ordnung[gruppen[ende].ordnung], ordnung[gruppen[g].ordnung]) &&
             SchluesselVon(gruppen[ende]) - SchluesselVon(gruppen[ende - 1]) <= kLuecke)
        ++ende;
    if (ende - g >= kLaufMindestens) {
      laeufe.emplace_back(g, ende - g);
    } else {
      for (size_t e = g; e < ende; ++e) einzeln.push_back(e);
    }
    g = ende;
  }
}

// A row of the group weighed for each of its searches.
void LohnProjekt::Lesepuffer::Wiege(const Gruppe& g, const PtStatement& st) {
  // The row's texts as views, valid until the next step: copied only
  // into the best row of a search, into texts kept from earlier reads.
  const std::string_view vonText = st.Bytes(4), bisText = st.Bytes(6);
  const long long schluessel = st.Int(5);
  for (size_t i = g.erste; i != kKeine; i = suchen[i].naechste) {
    const Suche& s = suchen[i];
    // The search's own bounds, as Finde binds them.
    if (!s.bisSpaetestens.Offen() && !vonText.empty() && s.bisSpaetestens.View() < vonText) continue;
    if (!s.ab.Offen() && !bisText.empty() && bisText < s.ab.View()) continue;
    Bester& b = beste[s.anfrage];
    // As Finde picks: the row that starts last, at equal starts the one
    // of the asked key; at a tie the first in the index's order.
    const std::string_view besterVon(b.von);
    if (b.gefunden && (vonText < besterVon || (vonText == besterVon && schluessel <= b.key))) continue;
    b.gefunden = true;
    b.von.assign(vonText);
    b.key = schluessel;
    b.zeile.rowid = st.Int(1);
    b.zeile.art = static_cast<int>(st.Int(2));
    b.zeile.wert.Bytes().assign(st.Bytes(3));
  }
}

// The groups read by their own seeks: a statement of a fixed number of
// rows (those left over unbound, so matching nothing), one text per size
// prepared once; a few requests (a row of a list) take the short one, so
// that no unused rows are walked. False on an SQL error.
bool LohnProjekt::Lesepuffer::LiesEinzeln(PtBase& base, const std::vector<WertAnfrage>& anfragen) {
  constexpr size_t kZeilen = 32, kWenige = 8;
  const auto text = [](size_t zeilen) {
    std::string sql = "WITH r(i, typ, name, schluessel, idx, bis_spaetestens, ab) AS (VALUES ";
    for (size_t z = 0; z < zeilen; ++z) sql += z == 0 ? "(?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?)";
    // CROSS JOIN keeps the requests the outer loop: the rows of each come
    // from the index in its order.
    sql += ") SELECT r.i, w.rowid, w.art, w.wert, w.von, w.schluessel, w.bis FROM r CROSS JOIN lohn_wert w "
           "WHERE w.lohn_typ = r.typ AND w.name = r.name AND w.schluessel = r.schluessel AND w.idx = r.idx "
           "AND (r.bis_spaetestens = '' OR w.von = '' OR w.von <= r.bis_spaetestens) "
           "AND (r.ab = '' OR w.bis = '' OR w.bis >= r.ab)";
    return sql;
  };
  static const std::string kText = text(kZeilen), kTextWenige = text(kWenige);
  for (size_t von = 0; von < einzeln.size(); von += kZeilen) {
    const size_t zeilen = einzeln.size() - von <= kWenige ? kWenige : kZeilen;
    PtStatement st(base, zeilen == kWenige ? kTextWenige : kText);
    if (!st.IsValid()) return false;
    for (size_t z = 0; z < zeilen && von + z < einzeln.size(); ++z) {
      const Gruppe& g = gruppen[einzeln[von + z]];
      const Suche& s = suchen[g.erste];
      const WertAnfrage& a = anfragen[s.anfrage];
      const int q = static_cast<int>(z) * 7;
      st.Bind(q + 1, static_cast<long long>(einzeln[von + z]))
          .Bind(q + 2, a.lohnType)
          .BindStatic(q + 3, a.name)
          .Bind(q + 4, s.key)
          .Bind(q + 5, gelesen[s.anfrage].second)
          .BindStatic(q + 6, g.bisSpaetestens.View())
          .BindStatic(q + 7, g.ab.View());
    }
    while (st.Step()) Wiege(gruppen[static_cast<size_t>(st.Int(0))], st);
    if (st.Error() != 0) return false;
  }
  return true;
}

// The walks over close keys: the walk over a range gives the rows of a key
// in the index's order, as the seek of its group does. False on an SQL
// error.
bool LohnProjekt::Lesepuffer::LiesLaeufe(PtBase& base, const std::vector<WertAnfrage>& anfragen) {
  static const std::string kBereich =
      "SELECT 0, w.rowid, w.art, w.wert, w.von, w.schluessel, w.bis FROM lohn_wert w "
      "WHERE w.lohn_typ = ?1 AND w.name = ?2 AND w.schluessel BETWEEN ?3 AND ?4 AND w.idx = ?5 "
      "AND (?6 = '' OR w.von = '' OR w.von <= ?6) AND (?7 = '' OR w.bis = '' OR w.bis >= ?7)";
  for (const auto& [erste, anzahl] : laeufe) {
    const auto lauf = gruppen.begin() + static_cast<std::ptrdiff_t>(erste);
    const auto laufEnde = lauf + static_cast<std::ptrdiff_t>(anzahl);
    Grenze bisSpaetestens = lauf->bisSpaetestens, ab = lauf->ab;
    for (auto g = lauf; g != laufEnde; ++g) Weite(bisSpaetestens, ab, g->bisSpaetestens, g->ab);
    const Suche& s = suchen[lauf->erste];
    const WertAnfrage& a = anfragen[s.anfrage];
    PtStatement st(base, kBereich);
    if (!st.IsValid()) return false;
    st.Bind(1, a.lohnType)
        .BindStatic(2, a.name)
        .Bind(3, s.key)
        .Bind(4, SchluesselVon(*(laufEnde - 1)))
        .Bind(5, gelesen[s.anfrage].second)
        .BindStatic(6, bisSpaetestens.View())
        .BindStatic(7, ab.View());
    // The rows come by key, so the group of a row's key is looked for from
    // the last one found on (a key not asked between them has none).
    auto g = lauf;
    while (st.Step()) {
      const unsigned long schluessel = static_cast<unsigned long>(st.Int(5));
      if (g == laufEnde || schluessel < SchluesselVon(*g)) g = lauf;
      g = std::lower_bound(g, laufEnde, schluessel,
                           [&](const Gruppe& x, unsigned long k) { return SchluesselVon(x) < k; });
      if (g != laufEnde && SchluesselVon(*g) == schluessel) Wiege(*g, st);
    }
    if (st.Error() != 0) return false;
  }
  return true;
}

bool LohnProjekt::Beantworte(std::vector<WertAnfrage>& anfragen, PtBase* base) {
  Lesepuffer& p = *m_lesepuffer;
  // The records of the employees whose value of a record's name is not
  // stored, read before their answers are made.
  Staemme staemme;
  std::vector<unsigned long>& ohneZeile = p.ohneZeile;
  ohneZeile.clear();
  for (size_t i = 0; i < anfragen.size(); ++i) {
    const auto [key, index] = p.gelesen[i];
    if (index >= 0 && base && !p.beste[i].gefunden && anfragen[i].lohnType == Arbeitnehmer &&
        IstStammname(anfragen[i].name))
      ohneZeile.push_back(key);
  }
  std::sort(ohneZeile.begin(), ohneZeile.end());
  ohneZeile.erase(std::unique(ohneZeile.begin(), ohneZeile.end()), ohneZeile.end());
  if (!LiesStaemme(ohneZeile, staemme)) return false;
  for (size_t i = 0; i < anfragen.size(); ++i) {
    WertAnfrage& a = anfragen[i];
    const auto [key, index] = p.gelesen[i];
    if (index < 0 || !base) continue;
    bool ok = true;
    if (p.beste[i].gefunden)
      Uebernimm(p.beste[i].zeile, a.value);
    else
      ok = LeseOhneZeile(a.lohnType, key, a.name, a.from, a.to, a.value, &staemme);
    a.rc = ok ? 0 : -1;
    if (ok && a.bFormatiert) {
      a.text = Formatiert(a.value);
      a.value.Clear();
    }
  }
  return true;
}

void LohnProjekt::LiesStammAus(PtStatement& st, int erste, Stamm& s) {
  s.vorhanden = true;
  s.name = st.Text(erste);
  s.vorname = st.Text(erste + 1);
  s.eintritt = st.Text(erste + 2);
  s.austritt = st.Text(erste + 3);
}

LohnProjekt::Stamm LohnProjekt::LiesStamm(unsigned long key) const {
  Stamm s;
  PtBase* base = Base();
  if (!base) return s;
  PtStatement st(*base, "SELECT name, vorname, eintritt, austritt FROM lohn_arbeitnehmer WHERE nr = ? AND lfd = ?");
  st.BindAll(key & 0x7FFFFFF, static_cast<unsigned short>(key >> 27));
  if (st.Step()) LiesStammAus(st, 0, s);
  return s;
}

bool LohnProjekt::IstStammname(const PtString& name) {
  // Asked whenever a value is not stored: the ASCII names compared as bytes.
  static constexpr std::string_view kNamen[] = {"name", "Name", "vorname", "Vorname", "NameVorname", "PersNummer",
                                                "PersLfdNr", "Eintritt", "Austritt"};
  // As views: their lengths compared before their bytes.
  const std::string_view gefragt(name.Bytes());
  // Most names asked are longer than any of them.
  static constexpr size_t kLaengster = [] {
    size_t laenge = 0;
    for (std::string_view n : kNamen) laenge = std::max(laenge, n.size());
    return laenge;
  }();
  if (gefragt.size() > kLaengster) return false;
  bool bekannt = false;
  for (std::string_view n : kNamen) bekannt = bekannt || gefragt == n;
  return bekannt;
}

bool LohnProjekt::LiesStaemme(const std::vector<unsigned long>& keys, Staemme& staemme) const {
  PtBase* base = Base();
  if (!base) return true;
  // Many records of close numbers and one running number are read by one
  // walk over the numbers; the others are left to their own reads.
  const auto nr = [](unsigned long key) { return key & 0x7FFFFFF; };
  const auto lfd = [](unsigned long key) { return key >> 27; };
  for (size_t ab = 0; ab < keys.size();) {
    size_t ende = ab + 1;
    while (ende < keys.size() && lfd(keys[ende]) == lfd(keys[ab]) && nr(keys[ende]) - nr(keys[ende - 1]) <= kLuecke)
      ++ende;
    if (ende - ab >= kLaufMindestens) {
      const auto lauf = keys.begin() + static_cast<std::ptrdiff_t>(ab);
      const auto laufEnde = keys.begin() + static_cast<std::ptrdiff_t>(ende);
      // A key of the run without its record has none (as its own read says).
      for (auto k = lauf; k != laufEnde; ++k) staemme[*k] = Stamm{};
      PtStatement st(*base,
                     "SELECT nr, lfd, name, vorname, eintritt, austritt FROM lohn_arbeitnehmer "
                     "WHERE nr BETWEEN ? AND ? AND lfd = ?");
      st.BindAll(nr(*lauf), nr(*(laufEnde - 1)), static_cast<unsigned short>(lfd(*lauf)));
      while (st.Step()) {
        const unsigned long key =
            static_cast<unsigned long>(st.Int(0)) | (static_cast<unsigned long>(st.Int(1)) << 27);
        if (!std::binary_search(lauf, laufEnde, key)) continue;
        LiesStammAus(st, 2, staemme[key]);
      }
      if (st.Error() != 0) return false;
    }
    ab = ende;
  }
  return true;
}

bool LohnProjekt::Stammwert(unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                            TVariant& value, Staemme* staemme) const {
  if (!IstStammname(name) || !Base()) return false;
  const std::string_view gefragt(name.Bytes());
  unsigned long nr = key & 0x7FFFFFF;
  unsigned short lfd = static_cast<unsigned short>(key >> 27);
  Stamm eigen;
  const Stamm* s = &eigen;
  if (staemme) {
    auto it = staemme->find(key);
    if (it == staemme->end()) it = staemme->emplace(key, LiesStamm(key)).first;
    s = &it->second;
  } else {
    eigen = LiesStamm(key);
  }
  if (!s->vorhanden) return false;
  using namespace std::string_view_literals;
  if (gefragt == "name"sv || gefragt == "Name"sv) {
    value.Set(s->name);
  } else if (gefragt == "vorname"sv || gefragt == "Vorname"sv) {
    value.Set(s->vorname);
  } else if (gefragt == "NameVorname"sv) {
    // Joined as bytes: the separator is ASCII.
    std::string voll;
    voll.reserve(s->name.Bytes().size() + 2 + s->vorname.Bytes().size());
    voll.append(s->name.Bytes()).append(", ").append(s->vorname.Bytes());
    value.Set(PtString::FromCp1252(voll));
  } else if (gefragt == "PersNummer"sv) {
    value.Set(static_cast<long>(nr));
  } else if (gefragt == "PersLfdNr"sv) {
    value.Set(static_cast<long>(lfd));
  } else {
    const bool eintritt = gefragt == "Eintritt"sv;
    PtDate d = PtDate::Parse(eintritt ? s->eintritt : s->austritt);
    if (!d.IsDate()) return false;
    // An entry is answered from its own month on: asked for an earlier
    // month, the record does not exist yet (a re-entry shows so).
    if (eintritt && (from.IsDate() || to.IsDate()) && (to.IsDate() ? to : from) < d.FirstOfMonth()) return false;
    // An exit is answered for the months of the asked period only.
    if (!eintritt && (from.IsDate() || to.IsDate())) {
      PtDate first = (from.IsDate() ? from : to).FirstOfMonth();
      PtDate last = (to.IsDate() ? to : from).LastOfMonth();
      if (d < first || d > last) return false;
    }
    value.Set(d.ToString());
  }
  return true;
}

bool LohnProjekt::Abrechnungsmonat(unsigned long key, bool erster, const PtDate& from, const PtDate& to,
                                   TVariant& value) const {
  const PtDate tag = from.IsDate() ? from : to;
  TVariant von, bis;
  if (!tag.IsDate() || !Lese(Arbeitnehmer, key, "AbrMonatFirst", PtDate::Null(), PtDate::Null(), 1, von) ||
      !Lese(Arbeitnehmer, key, "AbrMonatLast", PtDate::Null(), PtDate::Null(), 1, bis))
    return false;
  const PtDate ab = von.AsDate(), letzter = bis.AsDate();
  if (!ab.IsDate() || !letzter.IsDate() || tag < ab.FirstOfMonth() || letzter.LastOfMonth() < tag) return false;
  value.Set((erster ? tag.FirstOfMonth() : tag.LastOfMonth()).ToString());
  return true;
}

int LohnProjekt::AktuelleLfdNr(unsigned long number, const PtDate& at) const {
  PtBase* base = Base();
  if (!base) return -1;
  PtStatement st(*base,
                 "SELECT lfd FROM lohn_arbeitnehmer WHERE nr = ? AND (? = '' OR eintritt = '' OR eintritt <= ?) "
                 "ORDER BY lfd DESC LIMIT 1");
  PtString d = DateKey(at);
  st.BindAll(number, d, d);
  if (!st.Step()) return -1;
  return static_cast<int>(st.Int(0));
}

int LohnProjekt::GetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                         TVariant& value, int index) {
  if (lohnType == Arbeitnehmer && index == IndexErster &&
      (name == "keineStorniertenAN" || (name.IsEmpty() && value.GetKind() == TVariant::String &&
                                        !value.AsString().IsEmpty()))) {
    if (!OeffneListe(value.GetKind() == TVariant::String ? value.AsString() : PtString())) return -1;
    value.Set(static_cast<long>(m_walk[0]));
    return 0;
  }
  if (lohnType == Arbeitnehmer && index == IndexSortiere && m_bListe) {
    SortiereListe(key == 1, value.AsLong() == 1);
    return 0;
  }
  if (lohnType == Arbeitnehmer && index == IndexZeile && m_bListe) {
    const long zeile = value.AsLong();
    if (zeile < 0 || static_cast<size_t>(zeile) >= m_walk.size()) return -1;
    m_walkPos = static_cast<size_t>(zeile);
    value.Set(static_cast<long>(m_walk[m_walkPos]));
    return 0;
  }
  if (lohnType == Arbeitnehmer && index == IndexErster && key == 0 && name.IsEmpty() &&
      (from.IsDate() || to.IsDate())) {
    if (!OeffneZeitraum(from, to)) return -1;
    value.Set(static_cast<long>(m_walk.empty() ? 0 : m_walk[0]));
    return 0;
  }
  if (lohnType == Arbeitnehmer && index == IndexWert) {
    if (key == 0) return -1;
    return LeseWert(lohnType, key, name, from, to, 1, value);
  }
  if (lohnType == Arbeitnehmer && index == IndexErster && key == 0 && name.IsEmpty()) {
    m_bListe = false;
    m_walk = AlleArbeitnehmer();
    m_walkPos = 0;
    if (m_walk.empty()) return -1;
    value.Set(static_cast<long>(m_walk[0]));
    return 0;
  }
  if (lohnType == Arbeitnehmer && index == IndexNaechster && key == 0 && name.IsEmpty()) {
    if (m_walkPos + 1 >= m_walk.size()) return -1;
    value.Set(static_cast<long>(m_walk[++m_walkPos]));
    return 0;
  }
  if (lohnType == Arbeitnehmer && index == IndexAktuell) {
    if (key == 0 && name == "Anzahl") {
      value.Set(static_cast<long>(m_bListe ? m_walk.size() : AlleArbeitnehmer().size()));
      return 0;
    }
    unsigned long k = key;
    if (k == 0) {
      if (m_walkPos >= m_walk.size()) return -1;
      k = m_walk[m_walkPos];
    }
    return LeseWert(lohnType, k, name, from, to, 1, value);
  }
  if (lohnType == Arbeitnehmer && index == IndexLfdNr && name.IsEmpty()) {
    int lfd = AktuelleLfdNr(key, from.IsDate() ? from : to);
    if (lfd < 0) return -1;
    value.Set(static_cast<long>(lfd));
    return 0;
  }
  if (lohnType == Arbeitnehmer && index == IndexKonvertiert && key == 0 && name.IsEmpty()) {
    // The database carries every conversion up to its stand: 0 answers
    // "converted", 1 "still to convert".
    long asked = value.AsLong();
    TVariant stand;
    long done = Lese(Mandant, 0, "KonvertierungsStand", PtDate::Null(), PtDate::Null(), 1, stand) ? stand.AsLong() : 0;
    value.Set(static_cast<long>(done >= asked ? 0 : 1));
    return 0;
  }
  return LeseWert(lohnType, key, name, from, to, index, value);
}

int LohnProjekt::Vorschlaege(const TMonatJahr& von, const TMonatJahr& bis, std::vector<Vorschlag>& liste) const {
  liste.clear();
  PtBase* base = Base();
  if (!base) return -1;
  const PtString erster = DateKey(von.GetDate()), letzter = DateKey(bis.GetDate().LastOfMonth());
  PtStatement st(*base,
                 "SELECT schluessel, idx, von FROM lohn_wert WHERE lohn_typ = 2 AND name = 'EELMeldungGrund' "
                 "AND wert <> '' AND (von = '' OR von <= ?2) AND (bis = '' OR bis >= ?1) ORDER BY schluessel, idx, von");
  st.BindStatic(1, erster).BindStatic(2, letzter);
  std::vector<std::pair<PtString, PtString>> gesehen;  // key and absence start of each listed absence
  // A value that could not be read makes the list unknown, never shorter.
  bool lesefehler = false;
  while (!lesefehler && st.Step()) {
    const auto key = static_cast<unsigned long>(st.Int(0));
    const int idx = static_cast<int>(st.Int(1));
    const PtString gueltig = st.Text(2);
    // The absence's values as the month of the proposal lists them.
    const PtDate tag = PtDate::Parse(gueltig.Bytes() > erster.Bytes() ? gueltig : erster);
    auto text = [&](const char* name) {
      TVariant v;
      const int rc = LeseWert(Arbeitnehmer, key, PtString(name), tag, tag, idx, v);
      if (rc == Lesefehler) lesefehler = true;
      return rc == 0 ? v.AsString() : PtString();
    };
    // An absence whose certificate is made carries its reference: nothing
    // is left to propose.
    if (!text("EELFormularID").IsEmpty() || lesefehler) continue;
    Vorschlag v;
    v.emplace_back("nummer", PtString(static_cast<long>(key & 0x7FFFFFF)));
    v.emplace_back("lfdnummer", PtString(static_cast<long>(key >> 27)));
    for (const char* name : {"name", "vorname", "FehlzeitID", "FehlzeitVon", "FehlzeitBis", "FehlzeitGrund",
                             "FehlzeitBeschMonat", "FehlzeitLArbTag"})
      v.emplace_back(name, text(name));
    v.emplace_back("iNr", PtString(static_cast<long>(idx)));
    std::pair<PtString, PtString> kennung{PtString(static_cast<long>(key)), v[5].second};
    if (std::find(gesehen.begin(), gesehen.end(), kennung) != gesehen.end()) continue;
    gesehen.push_back(std::move(kennung));
    liste.push_back(std::move(v));
  }
  if (lesefehler || st.Error() != 0) {
    liste.clear();
    return Lesefehler;
  }
  return 0;
}

int LohnProjekt::GetWertFormatted(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                                  const PtDate& to, PtString& text, int index) {
  TVariant v;
  int rc = GetWert(lohnType, key, name, from, to, v, index);
  if (rc != 0) return rc;
  text = Formatiert(v);
  return 0;
}

int LohnProjekt::SetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                         TVariant& value, int index) {
  PtBase* base = Base();
  if (!base || name.IsEmpty()) return -1;
  PtString von = DateKey(from), bis = DateKey(to);
  int kind = value.GetKind() == TVariant::Empty ? TVariant::String : value.GetKind();
  PtString text = kind == TVariant::Double ? PtString::FromDouble(value.AsDouble(), 6) : value.AsString();
  // A value of the same period is replaced. A value written at a date (no
  // start given) replaces the value valid then, as a read at that date
  // finds it; otherwise the period gets a value of its own.
  long long rowid = 0;
  PtStatement same(*base, "SELECT rowid FROM lohn_wert WHERE lohn_typ = ? AND schluessel = ? AND name = ? AND idx = ? "
                          "AND von = ? AND bis = ?");
  same.BindAll(lohnType, key, name, index, von, bis);
  if (same.Step()) {
    rowid = same.Int(0);
  } else if (same.Error() != 0) {
    return -1;  // unread, a new row could double the value
  } else if (!from.IsDate()) {
    Zeile zeile;
    const Gefunden g = Finde(lohnType, key, name, from, to, index, zeile);
    if (g == Gefunden::Lesefehler) return -1;
    if (g == Gefunden::Ja) rowid = zeile.rowid;
  }
  int rc = rowid != 0 ? PtStatement(*base, "UPDATE lohn_wert SET art = ?, wert = ? WHERE rowid = ?")
                            .BindAll(kind, text, rowid)
                            .Run()
                      : PtStatement(*base, "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) "
                                           "VALUES(?,?,?,?,?,?,?,?)")
                            .BindAll(lohnType, key, name, index, von, bis, kind, text)
                            .Run();
  return rc == 0 ? 0 : -1;
}

int LohnProjekt::GetANinMonat(unsigned long number, unsigned short lfdNr, PtDate month,
                              std::vector<unsigned long>& keys) {
  keys.clear();
  PtBase* base = Base();
  if (!base || !month.IsDate()) return -1;
  PtDate first = month.FirstOfMonth(), last = month.LastOfMonth();
  PtStatement st(*base,
                 "SELECT lfd FROM lohn_arbeitnehmer WHERE nr = ? AND lfd <= ? AND (eintritt = '' OR eintritt <= ?) "
                 "AND (austritt = '' OR austritt >= ?) ORDER BY lfd");
  st.BindAll(number, lfdNr, last.ToCompact(), first.ToCompact());
  while (st.Step()) keys.push_back(Key(number, static_cast<unsigned short>(st.Int(0))));
  // Keys the walk did not reach are not none.
  if (st.Error() != 0) {
    keys.clear();
    return Lesefehler;
  }
  return keys.empty() ? -1 : 0;
}

int LohnProjekt::GetAbrMonat(int, int& value, PtDate& date) {
  TVariant v;
  value = 0;
  if (!Lese(Mandant, 0, "AbrMonat", PtDate::Null(), PtDate::Null(), 1, v)) return -1;
  PtDate d = v.AsDate();
  if (!d.IsDate()) return -1;
  date = d;
  return 0;
}

int LohnProjekt::GetMeldeMonat(unsigned long key, TMonatJahr& month) {
  TVariant v;
  if (Lese(Arbeitnehmer, key, "MeldeMonat", PtDate::Null(), PtDate::Null(), 1, v) && v.AsDate().IsDate()) {
    month = TMonatJahr(v.AsDate());
    return 0;
  }
  int mode = 0;
  PtDate d = PtDate::Null();
  if (GetAbrMonat(0, mode, d) != 0) return -1;
  month = TMonatJahr(d);
  return 0;
}

int LohnProjekt::GetPrevAN(unsigned long number, unsigned short lfdNr, unsigned long& prevNumber,
                           unsigned short& prevLfdNr) {
  PtBase* base = Base();
  if (!base || lfdNr == 0) return -1;
  PtStatement st(*base, "SELECT lfd FROM lohn_arbeitnehmer WHERE nr = ? AND lfd < ? ORDER BY lfd DESC LIMIT 1");
  st.BindAll(number, lfdNr);
  if (!st.Step()) return st.Error() != 0 ? Lesefehler : -1;
  prevNumber = number;
  prevLfdNr = static_cast<unsigned short>(st.Int(0));
  return 0;
}

int LohnProjekt::StartKernpruefung(std::ostream& log, const PtString& pruefDatei, const PtString& vorlaufDatei,
                                   const PtString& version, PtString& info, const PtString& ergebnisDatei) {
  if (KernpruefungHook()) return KernpruefungHook()(log, pruefDatei, vorlaufDatei, version, info, ergebnisDatei);
  return 0;
}

void LohnProjekt::SetEStatUebertragung(EStatUebertragung uebertragung) {
  EStatUebertragungHook() = std::move(uebertragung);
}

int LohnProjekt::StartEStatUebertragung(std::ostream& log, PtString payloadDatei,
                                        const instkonf::GeheimerText& zugang, PtString operation, PtString& leer,
                                        PtString ergebnisDatei) {
  if (EStatUebertragungHook()) return EStatUebertragungHook()(log, payloadDatei, zugang, operation, leer, ergebnisDatei);
  std::string antwort;
  if (operation == PtString("VVESend")) {
    std::ifstream ein(payloadDatei.Utf8(), std::ios::binary);
    const std::string payload((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    const unsigned long nr = GetMandant() ? GetMandant()->GetMandantNr() : 0;
    const std::string jahr = ElementText(payload, "jahr"), quartal = ElementText(payload, "quartal");
    antwort = "DEMO-" + std::to_string(nr) + (jahr.empty() ? "" : "-" + jahr + "-" + quartal) + "\n";
  } else if (operation == PtString("VVEReceive")) {
    // The reference is the part after the second ";", the only part taken
    // out of guarded memory.
    const std::string_view z = zugang.Bytes();
    const size_t erstes = z.find(';');
    const size_t zweites = erstes == std::string_view::npos ? erstes : z.find(';', erstes + 1);
    const std::string referenz =
        zweites == std::string_view::npos ? std::string() : PtString::FromCp1252(z.substr(zweites + 1)).Utf8();
    antwort = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<DatML-RAW-D version=\"2.0\" xmlns=\"http://www.statistikaemter.example/schema/datml-raw/2.0/de\">\n"
              "<protokoll><dokumentinstanz><eingangsstempel>" + referenz +
              "</eingangsstempel></dokumentinstanz></protokoll>\n"
              "<pruefprotokoll><pruefung><syntax pruefstatus=\"OK\"/><semantik pruefstatus=\"OK\"/>"
              "<autorisierung pruefstatus=\"OK\"/><daten pruefstatus=\"OK\"/></pruefung>\n"
              "<dokument pruefstatus=\"OK\" dokumentstatus=\"angenommen\"><nachricht pruefstatus=\"OK\">"
              "<meldung pruefstatus=\"OK\"/></nachricht></dokument></pruefprotokoll>\n"
              "</DatML-RAW-D>\n";
  } else {
    log << "Unbekannte Operation\n";
    return -8;
  }
  // The answer of a sending is kept by the module beside its order: written
  // whole and synced, owner-only as the module made it.
  vakit::Schreibart art;
  art.modus = 0600;
  std::string fehler;
  if (vakit::SchreibeDatei(ergebnisDatei.Utf8(), "ErgebnisAnf\n" + antwort + "ErgebnisEnd\n", art, fehler) !=
      vakit::kGeschrieben) {
    log << "Ergebnisdatei nicht geschrieben: " << fehler << "\n";
    return -8;
  }
  return 0;
}

int LohnProjekt::SimulierteAbrechnung(RQXMLItem* konfiguration, int) {
  auto fehler = [](const PtString& text) {
    GetMessageQueue() << error << text << endl;
    return -1;
  };
  if (!konfiguration || konfiguration->GetName() != PtString("Konfiguration"))
    return fehler("Die fiktive Abrechnung erwartet eine Konfiguration.");
  auto param = [&](const char* name) { return konfiguration->GetParam(PtString(name)); };
  TMandant* mandant = GetMandant();
  PtBase* base = Base();
  if (!mandant || !base || param("mandant") != PtString(mandant->GetMandantNr()))
    return fehler(PtString("Die fiktive Abrechnung gilt nicht für den Mandanten ") + param("mandant") + ".");
  if (param("abrart") != PtString("3"))
    return fehler(PtString("Die Abrechnungsart ") + param("abrart") + " ist keine fiktive Abrechnung.");
  const PtString funktion = param("Funktion");
  if (funktion != PtString("BEA") && funktion != PtString("EEL"))
    return fehler(PtString("Die fiktive Abrechnung kennt die Funktion '") + funktion + "' nicht.");
  const PtString monatText = param("monat");
  const PtDate monat(1, monatText.Left(2).ToInt(), monatText.Copy(3).ToInt());
  if (monatText.Len() != 7 || monatText[2] != '.' || !monat.IsDate())
    return fehler(PtString("Der Abrechnungsmonat '") + monatText + "' ist kein Monat.");
  const PtString nrText = param("personal-nr"), lfdText = param("personal-lfd");
  if (!nrText.IsNumber() || !lfdText.IsNumber()) return fehler("Die Personalnummer der fiktiven Abrechnung fehlt.");
  PtStatement an(*base, "SELECT 1 FROM lohn_arbeitnehmer WHERE nr = ? AND lfd = ?");
  an.BindAll(nrText.ToLong(), lfdText.ToLong());
  if (!an.Step())
    return fehler(PtString("Den Arbeitnehmer ") + nrText + "/" + lfdText + " gibt es in der Lohnabrechnung nicht.");
  const unsigned long key = Key(nrText.ToULong(), static_cast<unsigned short>(lfdText.ToULong()));

  // Gross to net of one pair of values; a gross that is not there is left.
  auto netto = [&](const char* brutto, const char* basis, const char* ziel) {
    TVariant b, ebz;
    if (!Lese(Arbeitnehmer, key, PtString(brutto), monat, monat, 1, b)) return 0;
    double bemessung = b.AsDouble();
    if (basis && Lese(Arbeitnehmer, key, PtString(basis), monat, monat, 1, ebz) && ebz.AsDouble() > 0)
      bemessung = ebz.AsDouble();
    TVariant n(std::round((b.AsDouble() - bemessung * kAbzugsquote) * 100) / 100);
    return SetWert(Arbeitnehmer, key, PtString(ziel), monat, monat, n, 1);
  };
  int rc = 0;
  if (funktion == PtString("BEA")) {
    rc = netto("BEA_FiktivBrutto", "BEA_FiktivBruttoEBZ", "BEA_FiktivNetto");
  } else {
    rc = netto("EEL_FiktivBrutto", nullptr, "EEL_FiktivNetto");
    if (rc == 0) rc = netto("EEL_VereinbBrutto", nullptr, "EEL_VereinbNetto");
  }
  if (rc != 0) return fehler("Das Ergebnis der fiktiven Abrechnung konnte nicht gespeichert werden.");
  return 0;
}

int LohnProjekt::GetAdresse(const PtDate& bis, unsigned long, unsigned long key, PtString& anschrift, PtString& name1,
                            PtString& name2, PtString& kurzbez, PtString& branche, PtString& strasse, PtString& plz,
                            PtString& ort, int modus1, int modus2, int modus3, int) {
  auto text = [&](int typ, unsigned long k, const char* name) {
    TVariant v;
    return Lese(typ, k, PtString(name), bis, bis, 1, v) ? v.AsString() : PtString();
  };
  name2 = kurzbez = branche = PtString();
  if (modus2 == 0 && modus3 == 1) {
    name1 = text(Mandant, 0, "DEUEVDfuAbgName1");
    strasse = text(Mandant, 0, "DEUEVDfuAbgStraBetrieb");
    plz = text(Mandant, 0, "DEUEVDfuAbgPLZBetrieb");
    ort = text(Mandant, 0, "DEUEVDfuAbgOrtBetrieb");
    anschrift = name1;
    return name1.IsEmpty() ? -1 : 0;
  }
  if (modus2 == 1 && modus3 == 1) {
    const long kasse = text(Arbeitnehmer, key, "AnnNr").ToLong();
    if (kasse <= 0) return -1;
    const auto nr = static_cast<unsigned long>(kasse);
    name1 = text(Krankenkasse, nr, modus1 == 2 ? "KMName" : "Name");
    kurzbez = text(Krankenkasse, nr, "KurzBez");
    branche = text(Krankenkasse, nr, "Branche");
    strasse = text(Krankenkasse, nr, "Strasse");
    plz = text(Krankenkasse, nr, "PLZ");
    ort = text(Krankenkasse, nr, "Ort");
    anschrift = name1;
    return name1.IsEmpty() ? -1 : 0;
  }
  return -1;
}

int LohnProjekt::GetVorgabeZeitraum(int vj, PtDate& von, PtDate& bis) {
  if (vj <= 0) return -1;
  von = PtDate(1, 1, vj);
  bis = PtDate(31, 12, vj);
  return 0;
}

}  // namespace host
