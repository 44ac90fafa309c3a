#pragma once
// Files of a data folder, as the host program carries its default one.
#include <cstddef>
#include <vector>

namespace host {
struct EingebetteteDatei {
  const char* pfad;  // relative to the data folder
  const char* daten;
  size_t laenge;
};
// The default data folder built into the program.
const std::vector<EingebetteteDatei>& EingebetteteDateien();
}  // namespace host
