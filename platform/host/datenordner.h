#pragma once
// A data folder of the host: the global database with its clients, one
// database per client, the profiles ("ini/"), the setup destinations
// ("setup.ini") and whatever the destinations hold (the form catalogue).
//
// It is made from a set of files: every file is copied into the folder,
// except "mandanten.ini" (section "Mandanten": number = name|database file)
// and the payroll data "mandanten/<database file without .db>.sql", which
// go into the databases.
#include <string>
#include <vector>

#include "objdb/ptbase.h"

namespace host {

struct DatenordnerDatei {
  std::string pfad;  // relative
  std::string inhalt;
};

// Makes the data folder from the files; false and a reason when it fails.
bool ErzeugeDatenordner(const std::string& ordner, const std::vector<DatenordnerDatei>& dateien, std::string& fehler);
// Reads every file below a folder (the fixtures).
std::vector<DatenordnerDatei> LeseDateien(const std::string& wurzel);
// Runs a UTF-8 SQL script in a database; its texts become Windows-1252.
bool FuehreSkriptAus(PtBase& base, const std::string& utf8Sql, std::string& fehler);

}  // namespace host
