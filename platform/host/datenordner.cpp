/*
 * Builds a data folder from a list of files held in memory and fills the client databases by SQL
 * script. The plain files are copied first; then a workstation is opened on the folder, each entry
 * of the section "Mandanten" becomes a client, and the script named after that client's database
 * file runs in it. A failure ends the work with a reason in fehler and leaves what was already
 * written in place. The same kind of list can be read from a folder on disk.
 */
#include "host/datenordner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/lohnprojekt.h"
#include "instkonf/instkonf.h"
#include "objdb/codepage.h"
#include "trq/tmandant.h"

namespace fs = std::filesystem;

namespace host {

// Statements run one after another up to the first error; those before it stay in effect unless a
// transaction encloses them. SQLite allocates the message, so it is copied into fehler before
// sqlite3_free releases it.
bool FuehreSkriptAus(PtBase& base, const std::string& utf8Sql, std::string& fehler) {
  std::string sql = objdb::Utf8ToCp1252(utf8Sql);
  char* msg = nullptr;
  if (sqlite3_exec(base.Handle(), sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    fehler = msg ? msg : "SQL-Fehler";
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// A folder that cannot be opened gives an empty list, as the iterator then starts at its end.
// Paths are relative with forward slashes, the form that the comparison with "mandanten/" in
// ErzeugeDatenordner relies on.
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
    // rfind with position 0 tests the start of the path only. Scripts stay out of the folder even
    // when no client uses them.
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

  // The profile reader takes a path, so the list passes through a temporary file. The inner block
  // closes the stream, which puts the text on disk before Load reads it.
  fs::path liste = fs::path(ordner) / ".mandanten.ini";
  {
    std::ofstream out(liste, std::ios::binary | std::ios::trunc);
    out << mandanten->inhalt;
  }
  instkonf::IniFile ini(liste.string());
  ini.Load();
  fs::remove(liste, ec);
  RQManager ws(ordner);
  if (!ws.IsOpen()) {
    fehler = ws.GetError();
    return false;
  }
  auto it = ini.Sections().find("Mandanten");
  if (it == ini.Sections().end()) return true;
  for (const auto& [nummer, wert] : it->second) {
    PtString nr(nummer);
    // Nine digits at most keep the number within a 32-bit unsigned long: 999999999 fits, while ten
    // digits could overflow.
    if (!nr.IsNumber() || nr.Len() > 9 || nr.ToULong() == 0) {
      fehler = "mandanten.ini: ungültige Mandantennummer \"" + nummer + "\"";
      return false;
    }
    // "Muster|lohn.db" under number 7 gives the name "Muster" and the file "lohn.db". Without a
    // bar the whole value is the name and the file becomes "m7.db".
    size_t bar = wert.find('|');
    std::string name = wert.substr(0, bar);
    std::string datei = bar == std::string::npos ? "m" + nummer + ".db" : wert.substr(bar + 1);
    TMandant* m = ws.CreateMandant(nr.ToULong(), PtString(name), datei);
    if (!m || !m->GetBase()) {
      fehler = "Mandant kann nicht angelegt werden: " + nummer;
      return false;
    }
    LohnProjekt::EnsureSchema(m->GetBase());
    // "m7.db" leads to "mandanten/m7.sql". A client without such a script is no error and keeps
    // just its schema.
    std::string skript = "mandanten/" + fs::path(datei).stem().string() + ".sql";
    for (const auto& d : dateien) {
      if (d.pfad == skript && !FuehreSkriptAus(*m->GetBase(), d.inhalt, fehler)) {
        fehler = skript + ": " + fehler;
        return false;
      }
    }
  }
  return true;
}

}  // namespace host
