#pragma once
// The host's document integration (Korvane.CLI.PlovanIntegration), as far as
// the module tells it something: while the module runs embedded in the
// host's document management, the name of the document it shows changed.
// Which document the integration has current is the base tools' answer
// (KORVANE::VAKIT::GetCurrentPlovanDocumentInfo, vakit/embedded.h).
//
// The stand-in records every notification; the host program registers an
// output that logs each one.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Korvane::CLI::PlovanIntegration {

// The document's name changed from alterName to neuerName. Texts are UTF-8.
void DocumentNameChanged(const std::string& documentId, const std::string& alterName, const std::string& neuerName);

}  // namespace Korvane::CLI::PlovanIntegration

namespace dokintegration {

// One notification as the integration received it.
struct Namensaenderung {
  std::string dokument;
  std::string alt;
  std::string neu;
};

// How many of the latest notifications are kept.
inline constexpr size_t kGemerkteNamensaenderungen = 64;

// The notifications since the start or Zuruecksetzen, oldest first: all of
// them up to kGemerkteNamensaenderungen, beyond that the latest ones.
std::vector<Namensaenderung> Namensaenderungen();
// Runs with every notification once it is recorded (the host logs it);
// null removes it.
void SetzeAusgabe(std::function<void(const Namensaenderung&)> ausgabe);
// Forgets the notifications and the output.
void Zuruecksetzen();

}  // namespace dokintegration
