#include "hostdienst/datenordner.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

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

bool ErzeugeDatenordner(const std::string& ordner, const std::vector<DatenordnerDatei>& dateien, std::string& fehler) {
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
    fs::path ziel = fs::path(ordner) / d.pfad;
    fs::create_directories(ziel.parent_path(), ec);
    std::ofstream out(ziel, std::ios::binary | std::ios::trunc);
    out << d.inhalt;
    if (!out) {
      fehler = "Datei kann nicht geschrieben werden: " + ziel.string();
      return false;
    }
  }
  if (!mandanten) return true;

  fs::path liste = fs::path(ordner) / ".mandanten.ini";
  {
    std::ofstream out(liste, std::ios::binary | std::ios::trunc);
    out << mandanten->inhalt;
  }
  instkonf::IniFile ini(liste.string());
  ini.Load();
  fs::remove(liste, ec);
  std::vector<std::string> datenbanken;
  if (!BaueDatenbanken(ordner, dateien, ini, datenbanken, fehler)) return false;
  // Built without waiting for the disk: each database written to it once,
  // now that its connections are closed, with the folders that list them.
  std::string datei;
  if (const int rc = PtBase::SyncDatenbanken(datenbanken, datei)) {
    fehler = "Die Datenbanken des neuen Datenordners können nicht auf den Datenträger geschrieben werden (" + datei +
             ": " + vakit::SystemGrund(rc) + ")";
    return false;
  }
  return true;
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
  if (bDa && !bLeer && !bNeu) {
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

  // Built beside its place: "daten/" names the folder "daten" too.
  fs::path ziel = fs::absolute(ordner, ec).lexically_normal();
  if (!ziel.has_filename()) ziel = ziel.parent_path();
  const std::string praefix = ziel.filename().string() + ".entsteht-";
  fs::path bau = ziel.parent_path() / (praefix + std::to_string(::getpid()));
  fs::remove_all(bau, ec);
  // What the build of a killed run left beside the folder goes when the
  // folder is built again; a build in progress holds its folder and stays.
  vakit::RaeumeVerlasseneOrdnerAuf(ziel.parent_path().string(), praefix);
  vakit::OrdnerSperre gehalten;
  if (!fs::create_directories(bau, ec) || !gehalten.Halte(bau.string())) {
    fehler = "Der Datenordner \"" + ordner + "\" kann nicht angelegt werden.";
    fs::remove_all(bau, ec);
    return -1;
  }
  if (!ErzeugeDatenordner(bau.string(), dateien, fehler)) {
    fs::remove_all(bau, ec);
    return -1;
  }
  {
    std::ofstream kennung(bau / kKennung, std::ios::binary | std::ios::trunc);
    kennung << "Datenordner von zmvhost\n";
    if (!kennung) {
      fehler = "Die Kennung des Datenordners kann nicht geschrieben werden: " + (bau / kKennung).string();
      fs::remove_all(bau, ec);
      return -1;
    }
  }
  // A missing or empty folder is replaced; one that another run completed
  // meanwhile is taken as it is.
  fs::rename(bau, ziel, ec);
  if (ec) {
    fs::remove_all(bau, ec);
    if (fs::exists(ziel / "global.db", ec)) return 0;
    fehler = "Der Datenordner \"" + ordner + "\" kann nicht angelegt werden.";
    return -1;
  }
  // The folder's new name on the disk too.
  if (const int rc = PtBase::SyncDatei(ziel.parent_path().string())) {
    fehler = "Der Datenordner \"" + ordner + "\" kann nicht angelegt werden (" + vakit::SystemGrund(rc) + ").";
    return -1;
  }
  return 1;
}

}  // namespace host
