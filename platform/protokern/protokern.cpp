#include "protokern/protokern.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "trq/tmandant.h"

namespace {
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS vuro_benutzer(name TEXT PRIMARY KEY, admin INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS vuro_recht(
  benutzer TEXT NOT NULL, mandant_nr INTEGER NOT NULL, anwendung TEXT NOT NULL, name TEXT NOT NULL,
  maske INTEGER NOT NULL, PRIMARY KEY(benutzer, mandant_nr, anwendung, name));
)";

int Schema(PtBase* global) { return global ? global->EnsureSchema("protokern", kSchema) : PtErrCode::NotOpen; }

PtBase* CurrentGlobal() {
  RQManager* ws = GetCurrentRQManager();
  return ws ? ws->GetGlobalBase() : nullptr;
}

PtString CurrentUser() {
  RQManager* ws = GetCurrentRQManager();
  return ws ? ws->GetUserName() : PtString();
}
}  // namespace

namespace protokern {

int SetzeBenutzer(PtBase* global, const PtString& name, bool admin) {
  if (int rc = Schema(global)) return rc;
  return PtStatement(*global, "INSERT OR REPLACE INTO vuro_benutzer(name, admin) VALUES(?, ?)")
      .BindAll(name, admin)
      .Run();
}

int SetzeRecht(PtBase* global, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
               const PtString& name, unsigned long mask) {
  if (int rc = Schema(global)) return rc;
  return PtStatement(*global,
                     "INSERT OR REPLACE INTO vuro_recht(benutzer, mandant_nr, anwendung, name, maske) "
                     "VALUES(?, ?, ?, ?, ?)")
      .BindAll(benutzer, mandantNr, application, name, static_cast<long long>(mask))
      .Run();
}

int EntzieheRecht(PtBase* global, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
                  const PtString& name) {
  if (int rc = Schema(global)) return rc;
  return PtStatement(*global,
                     "DELETE FROM vuro_recht WHERE benutzer = ? AND mandant_nr = ? AND anwendung = ? AND name = ?")
      .BindAll(benutzer, mandantNr, application, name)
      .Run();
}

namespace {

// What the user administration says for every client alike.
enum class Benutzerstand { kUnlesbar, kAlles, kNichts, kGelistet };

// From the count of listed users and whether this one is listed as
// administrator and at all.
Benutzerstand StandAus(int64_t anzahl, bool admin, bool gelistet) {
  if (anzahl == 0 || admin) return Benutzerstand::kAlles;  // no user administration, or an administrator
  return gelistet ? Benutzerstand::kGelistet : Benutzerstand::kNichts;
}

Benutzerstand StandDes(PtBase* global, const PtString& benutzer) {
  if (Schema(global) != 0) return Benutzerstand::kUnlesbar;
  PtStatement users(*global, "SELECT COUNT(*), MAX(name = ?1 AND admin <> 0), MAX(name = ?1) FROM vuro_benutzer");
  users.Bind(1, benutzer);
  if (!users.Step()) return Benutzerstand::kUnlesbar;
  return StandAus(users.Int(0), users.Int(1) == 1, users.Int(2) == 1);
}

// The masks of a listed user's right on the client and on every client:
// held when one was found and they hold every bit asked.
struct Rechtsmasken {
  bool gefunden = false;
  unsigned long bits = 0;
  void Nimm(int64_t maske) {
    gefunden = true;
    bits |= static_cast<unsigned long>(maske) & 0xFFFFFFFFul;
  }
  int Antwort(unsigned long mask) const { return gefunden && (bits & mask) == mask ? 1 : 0; }
};

// The right of a listed user: 1 held, 0 not, -1 unreadable.
int RechtDesGelisteten(PtBase* global, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
                       const PtString& name, unsigned long mask) {
  PtStatement st(*global,
                 "SELECT maske FROM vuro_recht WHERE benutzer = ? AND anwendung = ? AND name = ? "
                 "AND (mandant_nr = ? OR mandant_nr = 0)");
  st.BindAll(benutzer, application, name, mandantNr);
  Rechtsmasken masken;
  while (st.Step()) masken.Nimm(st.Int(0));
  if (st.Error() != 0) return -1;
  return masken.Antwort(mask);
}

}  // namespace

namespace {

// The answers read on one connection to the global database, valid while
// its data stand is unchanged: a right granted or withdrawn by this or any
// other connection changes the stand, and the next question reads again.
// Pages ask the same few rights on every drawing.
class GemerkteRechte : public PtConnectionState {
 public:
  explicit GemerkteRechte(PtBase&) {}
  using Stand = PtBase::Datenstand;
  struct Frage {
    PtString benutzer;
    unsigned long mandantNr = 0;
    PtString application, name;
    unsigned long mask = 0;
    bool operator==(const Frage&) const = default;
  };
  // The answer kept for the question at this stand; -1 when none is.
  int Antwort(const Stand& stand, const Frage& frage) {
    if (!m_stand.Gleich(stand)) {
      m_stand = stand;
      m_antworten.clear();
    }
    for (const auto& [f, antwort] : m_antworten)
      if (f == frage) return antwort;
    return -1;
  }
  // An answer read after the stand was taken, kept while the stand is the
  // one the answers are kept for.
  void Merke(const Stand& stand, Frage frage, int antwort) {
    if (!m_stand.Gleich(stand) || m_antworten.size() >= kHoechstens) return;
    m_antworten.emplace_back(std::move(frage), antwort);
  }

 private:
  static constexpr size_t kHoechstens = 64;
  Stand m_stand;
  std::vector<std::pair<Frage, int>> m_antworten;
};

int LiesRecht(PtBase* global, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
              const PtString& name, unsigned long mask);

}  // namespace

int Recht(PtBase* global, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
          const PtString& name, unsigned long mask) {
  if (Schema(global) != 0) return -1;
  // The stand is taken before the right is read, so that a change made
  // meanwhile makes the next question read again. Inside a write
  // transaction there is no stand (what it changed may be rolled back):
  // read every time.
  GemerkteRechte::Stand stand;
  if (!global->LiesDatenstand(stand)) return LiesRecht(global, benutzer, mandantNr, application, name, mask);
  GemerkteRechte& gemerkt = global->State<GemerkteRechte>();
  GemerkteRechte::Frage frage{benutzer, mandantNr, application, name, mask};
  if (const int antwort = gemerkt.Antwort(stand, frage); antwort >= 0) return antwort;
  const int antwort = LiesRecht(global, benutzer, mandantNr, application, name, mask);
  // A store that could not be read is asked again.
  if (antwort >= 0) gemerkt.Merke(stand, std::move(frage), antwort);
  return antwort;
}

namespace {

int LiesRecht(PtBase* global, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
              const PtString& name, unsigned long mask) {
  // One read: whether users are listed at all, this one and as
  // administrator (the row of kind 0), and the masks of his right on the
  // client and on every client (rows of kind 1).
  PtStatement st(*global,
                 "SELECT 0, COUNT(*), MAX(name = ?1 AND admin <> 0), MAX(name = ?1) FROM vuro_benutzer "
                 "UNION ALL SELECT 1, maske, 0, 0 FROM vuro_recht WHERE benutzer = ?1 AND anwendung = ?2 "
                 "AND name = ?3 AND mandant_nr IN (?4, 0)");
  st.BindAll(benutzer, application, name, mandantNr);
  Benutzerstand stand = Benutzerstand::kUnlesbar;
  Rechtsmasken masken;
  while (st.Step()) {
    if (st.Int(0) == 0)
      stand = StandAus(st.Int(1), st.Int(2) == 1, st.Int(3) == 1);
    else
      masken.Nimm(st.Int(1));
  }
  if (st.Error() != 0) return -1;
  switch (stand) {
    case Benutzerstand::kUnlesbar: return -1;
    case Benutzerstand::kAlles: return 1;
    case Benutzerstand::kNichts: return 0;
    case Benutzerstand::kGelistet: break;
  }
  return masken.Antwort(mask);
}

}  // namespace

std::vector<unsigned long> FilterMandant(PtBase* global, const PtString& benutzer,
                                         const std::vector<unsigned long>& mandanten, const PtString& application) {
  // Whether the user is listed is asked once for all the clients; a right
  // that cannot be read is not held.
  switch (StandDes(global, benutzer)) {
    case Benutzerstand::kUnlesbar:
    case Benutzerstand::kNichts: return {};
    case Benutzerstand::kAlles: return mandanten;
    case Benutzerstand::kGelistet: break;
  }
  std::vector<unsigned long> out;
  for (unsigned long nr : mandanten)
    if (RechtDesGelisteten(global, benutzer, nr, kProjekt, application, 0) == 1) out.push_back(nr);
  return out;
}

bool HatRecht(PtBase* global, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
              const PtString& name, unsigned long mask) {
  // A right that cannot be read is not held.
  return Recht(global, benutzer, mandantNr, application, name, mask) == 1;
}

bool HatRecht(unsigned long mandantNr, const PtString& application, const PtString& name, unsigned long mask) {
  return HatRecht(CurrentGlobal(), CurrentUser(), mandantNr, application, name, mask);
}

int ProjektRechtBedingung(PtBase* global, const PtString& benutzer, const PtString& application, const char* nrSpalte,
                          RechtBedingung& bedingung) {
  bedingung = RechtBedingung{};
  // Whether the user is listed, and as administrator, is the same for every
  // row: asked once, as Recht asks it.
  const Benutzerstand stand = StandDes(global, benutzer);
  if (stand == Benutzerstand::kUnlesbar) return -1;
  if (stand == Benutzerstand::kAlles) {
    bedingung.sql.replace(0, bedingung.sql.size(), 1, '1');
  } else if (stand == Benutzerstand::kGelistet) {
    // A right of the client or of every client (0), of any mask.
    std::string sql = "EXISTS(SELECT 1 FROM vuro_recht r WHERE r.benutzer = ? AND r.mandant_nr IN (";
    sql += nrSpalte;
    sql += ", 0) AND r.anwendung = ? AND r.name = ?)";
    bedingung.sql = std::move(sql);
    bedingung.werte = {benutzer, PtString(kProjekt), application};
  }
  return 0;
}

int ProjektRechtBedingung(const PtString& application, const char* nrSpalte, RechtBedingung& bedingung) {
  return ProjektRechtBedingung(CurrentGlobal(), CurrentUser(), application, nrSpalte, bedingung);
}

unsigned long MandantNrZurBase(PtBase* base) {
  RQManager* ws = GetCurrentRQManager();
  if (!ws || !base) return 0;
  for (TMandant* m : ws->GetMandanten())
    if (m->GetBase() == base) return m->GetMandantNr();
  return 0;
}

}  // namespace protokern

PtString VuroGetUserName(PtBase*, int) { return CurrentUser(); }

int VuroGetProjektRight(PtBase* mandantBase, const PtString& project, int) {
  unsigned long nr = protokern::MandantNrZurBase(mandantBase);
  if (nr == 0) return -1;  // not a client database of this workstation
  return protokern::Recht(CurrentGlobal(), CurrentUser(), nr, protokern::kProjekt, project, 0);
}

int VuroGetMandantRight(PtBase*, unsigned long mandantNr, unsigned char right, const PtString& project) {
  return protokern::HatRecht(mandantNr, project, PtString(static_cast<int>(right)), 0) ? 1 : 0;
}

int VuroGetAttributRight(PtBase* base, const PtString& attribut, int, const PtString& application) {
  return protokern::HatRecht(protokern::MandantNrZurBase(base), application, attribut, 0) ? 1 : 0;
}

std::vector<unsigned long> VuroFilterMandant(PtBase*, const std::vector<unsigned long>& mandanten,
                                             const PtString& application) {
  return protokern::FilterMandant(CurrentGlobal(), CurrentUser(), mandanten, application);
}
