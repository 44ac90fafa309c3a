#pragma once
// Files of a data folder, as the host program carries its default one.
#include <cstddef>
#include <vector>

#include "hostdienst/datenordner.h"

namespace host {
struct EingebetteteDatei {
  const char* pfad;  // relative to the data folder
  const char* daten;
  size_t laenge;
};
// The default data folder built into the program.
const std::vector<EingebetteteDatei>& EingebetteteDateien();
// The same as the files a data folder is made from. (vorfuehrung.cpp)
std::vector<DatenordnerDatei> EingebauterDatenordner();
}  // namespace host
