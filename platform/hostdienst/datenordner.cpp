#include "hostdienst/datenordner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string_view>

#include "hostdienst/lohnprojekt.h"
#include "instkonf/instkonf.h"
#include "objdb/codepage.h"
#include "stammkern/mandantkopie.h"
#include "stammkern/stammdaten.h"
#include "trq/globalnachtrag.h"
#include "trq/tkanzleistempel.h"
#include "trq/tmandant.h"
#include "vakit/arbeitsordner.h"
#include "vakit/dateischreiber.h"
#include "vakit/ergebnis.h"

namespace fs = std::filesystem;

namespace host {

namespace {
// The installation's own master data, run in the global database.
constexpr const char* kGlobalSkript = "stammdaten.sql";
constexpr const char* kNurNeu = "sie wird nicht neu angelegt, nur --neu ersetzt den Datenordner durch einen neuen.";

// The databases of a new data folder from its scripts and client list, each
// built in one unit by a workstation that does not wait for the disk; their
// files in datenbanken.
bool BaueDatenbanken(const std::string& ordner, const std::vector<DatenordnerDatei>& dateien,
                     const instkonf::IniFile& ini, std::vector<std::string>& datenbanken, std::string& fehler);
}  // namespace

bool FuehreSkriptAus(PtBase& base, const std::string& utf8Sql, std::string& fehler) {
  // Payroll text without a Windows-1252 form is marked, never guessed: the
  // records refuse it with a line naming the field.
  std::string sql;
  objdb::Utf8ToCp1252(utf8Sql, sql, objdb::kOhneCp1252);
  char* msg = nullptr;
  if (sqlite3_exec(base.Handle(), sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    fehler = msg ? msg : "SQL-Fehler";
    sqlite3_free(msg);
    return false;
  }
  return true;
}

std::vector<DatenordnerDatei> LeseDateien(const std::string& wurzel) {
  std::vector<DatenordnerDatei> out;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(wurzel, ec)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    out.push_back({fs::relative(e.path(), wurzel).generic_string(), ss.str()});
  }
  return out;
}

namespace {

std::function<void(datenordnertest::Schritt, const std::string&)>& Beobachter() {
  static std::function<void(datenordnertest::Schritt, const std::string&)> beobachter;
  return beobachter;
}

void Melde(datenordnertest::Schritt schritt, const std::string& pfad) {
  if (Beobachter()) Beobachter()(schritt, pfad);
}

// One file of a new data folder through the writer: synced under its name;
// its folder is synced once, when all are written (SynchronisiereOrdner).
bool SchreibeNeu(const fs::path& ziel, std::string_view inhalt, std::string& fehler) {
  vakit::TempDatei datei;
  std::string grund;
  if (!datei.Schreibe(vakit::EindeutigerTempName(ziel.string()), inhalt, 0644, grund) ||
      datei.Einsetzen(ziel.string(), vakit::Einsetzart::Ersetzen, grund) != vakit::kGeschrieben) {
    fehler = "Die Datei \"" + ziel.string() + "\" kann nicht geschrieben werden (" + grund + ")";
    return false;
  }
  Melde(datenordnertest::Schritt::Datei, ziel.string());
  return true;
}

// The folders of a new data folder, each synced once its entries are all
// there, the deeper before the one that holds them; the data folder itself
// is not among them (its last entry is the marker, BereiteDatenordner).
bool SynchronisiereUnterordner(const fs::path& ordner, std::string& fehler) {
  std::error_code ec;
  std::vector<fs::path> unterordner;
  for (fs::recursive_directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) unterordner.push_back(it->path());
  if (ec) {
    fehler = "Der Ordner \"" + ordner.string() + "\" kann nicht gelesen werden (" + vakit::SystemGrund(ec.value()) + ")";
    return false;
  }
  std::sort(unterordner.begin(), unterordner.end(), [](const fs::path& a, const fs::path& b) {
    return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
  });
  for (const fs::path& u : unterordner) {
    std::string grund;
    if (!vakit::SynchronisiereOrdner(u.string(), grund)) {
      fehler = "Der Ordner \"" + u.string() + "\" kann nicht auf den Datenträger geschrieben werden (" + grund + ")";
      return false;
    }
    Melde(datenordnertest::Schritt::Ordner, u.string());
  }
  return true;
}

// The data folder's files and databases; every file and every folder below
// it synced, the folder itself not yet.
bool FuelleDatenordner(const std::string& ordner, const std::vector<DatenordnerDatei>& dateien, std::string& fehler) {
  std::error_code ec;
  fs::create_directories(ordner, ec);
  if (ec) {
    fehler = "Ordner kann nicht angelegt werden: " + ordner;
    return false;
  }
  const DatenordnerDatei* mandanten = nullptr;
  for (const auto& d : dateien) {
    if (d.pfad == "mandanten.ini") {
      mandanten = &d;
      continue;
    }
    if (d.pfad == kGlobalSkript) continue;
    if (d.pfad.rfind("mandanten/", 0) == 0) continue;
    const fs::path ziel = fs::path(ordner) / d.pfad;
    fs::create_directories(ziel.parent_path(), ec);
    if (ec) {
      fehler = "Ordner kann nicht angelegt werden: " + ziel.parent_path().string();
      return false;
    }
    if (!SchreibeNeu(ziel, d.inhalt, fehler)) return false;
  }
  if (mandanten) {
    // The client list is read from a file of its own, which goes again.
    const fs::path liste = fs::path(ordner) / ".mandanten.ini";
    if (!SchreibeNeu(liste, mandanten->inhalt, fehler)) return false;
    instkonf::IniFile ini(liste.string());
    const bool gelesen = ini.Load();
    fs::remove(liste, ec);
    if (!gelesen) {
      fehler = "mandanten.ini kann nicht gelesen werden";
      return false;
    }
    std::vector<std::string> datenbanken;
    if (!BaueDatenbanken(ordner, dateien, ini, datenbanken, fehler)) return false;
    // Built without waiting for the disk: each database written to it once,
    // now that its connections are closed (their folders below).
    for (const std::string& datenbank : datenbanken)
      for (const std::string& teil : {datenbank, datenbank + "-wal"}) {
        if (!fs::exists(teil, ec)) continue;
        if (const int rc = PtBase::SyncDatei(teil)) {
          fehler = "Die Datenbanken des neuen Datenordners können nicht auf den Datenträger geschrieben werden (" +
                   teil + ": " + vakit::SystemGrund(rc) + ")";
          return false;
        }
        Melde(datenordnertest::Schritt::Datei, teil);
      }
  }
  return SynchronisiereUnterordner(ordner, fehler);
}

bool SynchronisiereNeuenOrdner(const fs::path& ordner, std::string& fehler) {
  std::string grund;
  if (!vakit::SynchronisiereOrdner(ordner.string(), grund)) {
    fehler = "Der Ordner \"" + ordner.string() + "\" kann nicht auf den Datenträger geschrieben werden (" + grund + ")";
    return false;
  }
  Melde(datenordnertest::Schritt::Ordner, ordner.string());
  return true;
}

}  // namespace

bool ErzeugeDatenordner(const std::string& ordner, const std::vector<DatenordnerDatei>& dateien, std::string& fehler) {
  return FuelleDatenordner(ordner, dateien, fehler) && SynchronisiereNeuenOrdner(ordner, fehler);
}

namespace {

bool BaueDatenbanken(const std::string& ordner, const std::vector<DatenordnerDatei>& dateien,
                     const instkonf::IniFile& ini, std::vector<std::string>& datenbanken, std::string& fehler) {
  RQManager ws(ordner, RQManager::Anlage::Aufbau);
  if (ws.GetGlobalBase()) datenbanken.push_back(ws.GetGlobalBase()->GetPath());
  if (!ws.IsOpen()) {
    fehler = ws.GetError();
    return false;
  }
  // Each database is built in one unit: one write to the disk, not one per
  // statement of its scripts. A run that ends meanwhile leaves the folder
  // beside its place, never in it (BereiteDatenordner).
  PtStoreUnit globalEinheit(ws.GetGlobalBase());
  if (globalEinheit.Begun()) {
    fehler = "Die globale Datenbank kann nicht angelegt werden (Fehler " + std::to_string(globalEinheit.Begun()) + ")";
    return false;
  }
  std::vector<std::unique_ptr<PtStoreUnit>> mandantEinheiten;
  // The installation's master data (banks, finance offices, office
  // stamps) before the clients that refer to them.
  if (StammdatenSchemaGlobal(ws.GetGlobalBase()) != 0 || KanzleiStempelSchema(ws.GetGlobalBase()) != 0) {
    fehler = "Die Stammdaten der Installation können nicht angelegt werden";
    return false;
  }
  for (const auto& d : dateien)
    if (d.pfad == kGlobalSkript && !FuehreSkriptAus(*ws.GetGlobalBase(), d.inhalt, fehler)) {
      fehler = std::string(kGlobalSkript) + ": " + fehler;
      return false;
    }
  auto fertig = [&] {
    for (const auto& einheit : mandantEinheiten)
      if (const int rc = einheit->Commit()) {
        fehler = "Eine Mandantendatenbank kann nicht angelegt werden (Fehler " + std::to_string(rc) + ")";
        return false;
      }
    if (const int rc = globalEinheit.Commit()) {
      fehler = "Die globale Datenbank kann nicht angelegt werden (Fehler " + std::to_string(rc) + ")";
      return false;
    }
    return true;
  };
  auto it = ini.Sections().find("Mandanten");
  if (it == ini.Sections().end()) return fertig();
  for (const auto& [nummer, wert] : it->second) {
    PtString nr(nummer);
    if (!nr.IsNumber() || nr.Len() > 9 || nr.ToULong() == 0) {
      fehler = "mandanten.ini: ungültige Mandantennummer \"" + nummer + "\"";
      return false;
    }
    size_t bar = wert.find('|');
    std::string name = wert.substr(0, bar);
    std::string datei = bar == std::string::npos ? "m" + nummer + ".db" : wert.substr(bar + 1);
    TMandant* m = ws.CreateMandant(nr.ToULong(), PtString(name), datei);
    if (!m || !m->GetBase()) {
      fehler = "Mandant kann nicht angelegt werden: " + nummer;
      return false;
    }
    datenbanken.push_back(m->GetBase()->GetPath());
    mandantEinheiten.push_back(std::make_unique<PtStoreUnit>(m->GetBase()));
    if (const int rc = mandantEinheiten.back()->Begun()) {
      fehler = "Mandant " + nummer + ": die Datenbank kann nicht angelegt werden (Fehler " + std::to_string(rc) + ")";
      return false;
    }
    if (LohnProjekt::EnsureSchema(m->GetBase()) != 0 || StammdatenSchema(m->GetBase()) != 0 ||
        GlobalNachtrag::Bereite(m->GetBase()) != 0) {
      fehler = "Mandant " + nummer + ": die Stammdaten können nicht angelegt werden";
      return false;
    }
    std::string skript = "mandanten/" + fs::path(datei).stem().string() + ".sql";
    for (const auto& d : dateien) {
      if (d.pfad == skript && !FuehreSkriptAus(*m->GetBase(), d.inhalt, fehler)) {
        fehler = skript + ": " + fehler;
        return false;
      }
    }
  }
  // The global copies of the clients' kinds and projects, from what the
  // scripts wrote.
  if (int rc = MandantKopie::Ergaenze(&ws)) {
    fehler = "Die Mandantenliste kann nicht ergänzt werden (Fehler " + std::to_string(rc) + ")";
    return false;
  }
  return fertig();
}

}  // namespace

bool IstDatenordner(const std::string& ordner) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(ordner) / kKennung, ec);
}

namespace {

// The build of a new data folder beside its place: a name no other process
// can have, held (a lock on the folder) from the moment this process knows
// it is its own, so that the sweep of another run, which takes the lock
// before it removes a build, leaves it; and removed only while held.
class Baustelle {
 public:
  Baustelle() = default;
  ~Baustelle() { Entferne(); }
  Baustelle(const Baustelle&) = delete;
  Baustelle& operator=(const Baustelle&) = delete;

  // "<praefix>XXXXXX" in eltern, made (mkdir fails on a name that is there)
  // and held; a build that another run's sweep took between the two goes
  // to it, and the next name is tried.
  [[nodiscard]] bool Lege(const fs::path& eltern, const std::string& praefix, std::string& fehler) {
    static constexpr char kZeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device zufall;
    std::uniform_int_distribution<size_t> wahl(0, sizeof(kZeichen) - 2);
    int grund = 0;
    for (int versuch = 0; versuch < 100; ++versuch) {
      std::string name = praefix;
      for (int i = 0; i < 6; ++i) name += kZeichen[wahl(zufall)];
      const fs::path pfad = eltern / name;
      // The mode of any new folder (the umask's), as the data folder has.
      if (::mkdir(pfad.c_str(), 0777) != 0) {
        grund = errno;
        if (grund == EEXIST) continue;
        break;
      }
      const int fd = ::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      m_fd = fd;
      m_pfad = pfad;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &m_gehalten) == 0 && IstNochDieselbe()) return true;
      // Another run's sweep held it first and removes it.
      ::close(fd);
      m_fd = -1;
      m_pfad.clear();
    }
    fehler = grund ? vakit::SystemGrund(grund) : vakit::SystemGrund(EEXIST);
    return false;
  }
  const fs::path& Pfad() const { return m_pfad; }
  // Whether the name still names the folder this process holds.
  [[nodiscard]] bool IstNochDieselbe() const {
    struct stat jetzt {};
    return m_fd >= 0 && ::lstat(m_pfad.c_str(), &jetzt) == 0 && jetzt.st_dev == m_gehalten.st_dev &&
           jetzt.st_ino == m_gehalten.st_ino;
  }
  // After the build took the data folder's name: nothing left to remove,
  // and the lock goes.
  void Uebergeben() {
    m_pfad.clear();
    Loese();
  }
  // Removes the build, only while held and still under its name.
  void Entferne() {
    if (!m_pfad.empty() && IstNochDieselbe()) {
      std::error_code ec;
      fs::remove_all(m_pfad, ec);
    }
    m_pfad.clear();
    Loese();
  }

 private:
  void Loese() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

  fs::path m_pfad;
  int m_fd = -1;
  struct stat m_gehalten {};
};

// A data folder that is there: taken when its global database is.
int Vorhanden(const std::string& ordner, std::string& fehler) {
  std::error_code ec;
  const fs::path global = fs::path(ordner) / "global.db";
  if (!fs::is_regular_file(global, ec)) {
    fehler = "Die globale Datenbank \"" + global.string() + "\" des Datenordners fehlt; " + kNurNeu;
    return -1;
  }
  if (fs::file_size(global, ec) == 0) {
    fehler = "Die globale Datenbank \"" + global.string() + "\" des Datenordners ist leer; " + kNurNeu;
    return -1;
  }
  return 0;
}

}  // namespace

int BereiteDatenordner(const std::string& ordner, const std::vector<DatenordnerDatei>& dateien, bool bNeu,
                       std::string& fehler) {
  std::error_code ec;
  const bool bDa = fs::exists(ordner, ec);
  const bool bLeer = bDa && fs::is_directory(ordner, ec) && fs::is_empty(ordner, ec);
  if (bNeu && bDa && !bLeer) {
    if (!IstDatenordner(ordner)) {
      fehler = "Der Ordner \"" + ordner + "\" ist kein Datenordner dieses Programms (die Kennung \"" + kKennung +
               "\" fehlt); er wird nicht ersetzt. Ein Ordner, der ersetzt werden soll, ist von Hand zu löschen.";
      return -1;
    }
    fs::remove_all(ordner, ec);
    if (ec) {
      fehler = "Der Datenordner \"" + ordner + "\" kann nicht gelöscht werden: " + ec.message();
      return -1;
    }
  }
  // A data folder in use keeps its protocol and client list in global.db:
  // one that lost it is refused, never filled with an empty database.
  if (bDa && !bLeer && !bNeu) return Vorhanden(ordner, fehler);

  // Built beside its place: "daten/" names the folder "daten" too.
  fs::path ziel = fs::absolute(ordner, ec).lexically_normal();
  if (!ziel.has_filename()) ziel = ziel.parent_path();
  const fs::path eltern = ziel.parent_path();
  const std::string praefix = ziel.filename().string() + ".entsteht-";
  const std::string kannNicht = "Der Datenordner \"" + ordner + "\" kann nicht angelegt werden";
  fs::create_directories(eltern, ec);
  // What the build of a killed run left beside the folder goes when the
  // folder is built again (older than this run and held by nobody); a
  // build in progress holds its folder and stays.
  vakit::Verwirf(vakit::RaeumeVerlasseneOrdnerAuf(eltern.string(), praefix), "how many went tells nobody anything");
  Baustelle bau;
  if (std::string grund; !bau.Lege(eltern, praefix, grund)) {
    fehler = kannNicht + " (" + grund + ").";
    return -1;
  }
  // Every file and folder of the build on the disk before the marker, and
  // the marker before the build takes the folder's name: a folder under
  // that name is whole, whatever a crash stops.
  if (!FuelleDatenordner(bau.Pfad().string(), dateien, fehler) ||
      !SchreibeNeu(bau.Pfad() / kKennung, "Datenordner von zmvhost\n", fehler) ||
      !SynchronisiereNeuenOrdner(bau.Pfad(), fehler))
    return -1;
  Melde(datenordnertest::Schritt::Umbenennen, bau.Pfad().string());
  if (!bau.IstNochDieselbe()) {
    fehler = kannNicht + ": der Ordner, in dem er entstand (\"" + bau.Pfad().string() +
             "\"), ist während des Anlegens ersetzt oder entfernt worden.";
    return -1;
  }
  // A missing or empty folder is replaced; a whole one that another run
  // moved there meanwhile is taken as it is.
  if (::rename(bau.Pfad().c_str(), ziel.c_str()) != 0) {
    const int grund = errno;
    bau.Entferne();
    if (grund == EEXIST || grund == ENOTEMPTY) return IstDatenordner(ziel.string()) ? 0 : Vorhanden(ordner, fehler);
    fehler = kannNicht + " (" + vakit::SystemGrund(grund) + ").";
    return -1;
  }
  bau.Uebergeben();
  Melde(datenordnertest::Schritt::Umbenannt, ziel.string());
  // The folder's new name on the disk too.
  std::string grund;
  if (!vakit::SynchronisiereOrdner(eltern.string(), grund)) {
    fehler = kannNicht + " (" + grund + ").";
    return -1;
  }
  Melde(datenordnertest::Schritt::Ordner, eltern.string());
  return 1;
}

namespace datenordnertest {

void Beobachte(std::function<void(Schritt, const std::string&)> beobachter) { Beobachter() = std::move(beobachter); }

}  // namespace datenordnertest

}  // namespace host
