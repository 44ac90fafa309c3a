#pragma once
// A data folder of the host: the global database with its clients, one
// database per client, the profiles ("ini/"), the setup destinations
// ("setup.ini") and whatever the destinations hold (the form catalogue).
//
// It is made from a set of files: every file is copied into the folder,
// except "mandanten.ini" (section "Mandanten": number = name|database file),
// the client data "mandanten/<database file without .db>.sql" (payroll and
// master data) and the installation's master data "stammdaten.sql" (banks,
// finance offices, office stamps), which go into the databases.
#include <functional>
#include <string>
#include <vector>

#include "objdb/ptbase.h"

namespace host {

struct DatenordnerDatei {
  std::string pfad;  // relative
  std::string inhalt;
};

// Makes the data folder from the files, each file through the file writer,
// every file and folder synced; false and a reason when it fails.
[[nodiscard]] bool ErzeugeDatenordner(const std::string& ordner, const std::vector<DatenordnerDatei>& dateien, std::string& fehler);
// The marker file that a data folder made by this program carries; only
// such a folder may be replaced.
inline constexpr const char* kKennung = ".zmvhost-datenordner";
bool IstDatenordner(const std::string& ordner);

// Opens the data folder for a run: with bNeu a folder that carries the
// marker (or is empty or missing) is made anew, any other is refused; a
// missing (or empty) data folder is made from the files; one whose
// "global.db" is missing or empty is refused. Making is atomic: the folder
// is built beside its place ("<name>.entsteht-XXXXXX", a name of its own,
// held by its run), every file and folder of it synced and the marker last,
// and moved there complete, so runs started together, and a crash at any
// point, leave either no folder or a whole one; a run that finds the folder
// made by another meanwhile takes it. 1 made, 0 there already, -1 refused
// or failed (fehler says why, in German).
[[nodiscard]] int BereiteDatenordner(const std::string& ordner, const std::vector<DatenordnerDatei>& dateien, bool bNeu,
                       std::string& fehler);
// Reads every file below a folder (the fixtures).
std::vector<DatenordnerDatei> LeseDateien(const std::string& wurzel);
// Runs a UTF-8 SQL script in a database; its texts become Windows-1252, a
// character without a 1252 form the control SUB (objdb::kOhneCp1252).
bool FuehreSkriptAus(PtBase& base, const std::string& utf8Sql, std::string& fehler);

}  // namespace host

// The test hook of a new data folder's build: each step is told as it is
// done, so that a test can record what is synced and stop the build there
// as a kill or a power cut would.
namespace host::datenordnertest {

enum class Schritt {
  Datei,       // a file written and synced under its name (a database: synced)
  Ordner,      // a folder synced (the build's, the data folder's parent)
  Umbenennen,  // the build whole, about to take the data folder's name
  Umbenannt,   // moved to the data folder's name, its parent not yet synced
};
// An empty function ends it.
void Beobachte(std::function<void(Schritt, const std::string& pfad)> beobachter);

}  // namespace host::datenordnertest
