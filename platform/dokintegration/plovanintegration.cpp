/*
 * Keeps a bounded, process-wide record of document renames and passes each one on to a single
 * registered output. DocumentNameChanged writes the record, Namensaenderungen hands out a copy,
 * and SetzeAusgabe and Zuruecksetzen change the output. One mutex guards both record and output,
 * but the output itself runs after the lock is released.
 */
#include "dokintegration/plovanintegration.h"

#include <deque>
#include <mutex>
#include <utility>

namespace {

struct IntegrationsZustand {
  std::mutex mutex;
  std::deque<dokintegration::Namensaenderung> aenderungen;
  std::function<void(const dokintegration::Namensaenderung&)> ausgabe;
};

IntegrationsZustand& GetIntegrationsZustand() {
  static IntegrationsZustand z;
  return z;
}

}  // namespace

namespace Korvane::CLI::PlovanIntegration {

void DocumentNameChanged(const std::string& documentId, const std::string& alterName, const std::string& neuerName) {
  IntegrationsZustand& z = GetIntegrationsZustand();
  dokintegration::Namensaenderung aenderung{documentId, alterName, neuerName};
  std::function<void(const dokintegration::Namensaenderung&)> ausgabe;
  {
    std::lock_guard<std::mutex> lock(z.mutex);
    z.aenderungen.push_back(aenderung);
    // A long session renames often: only the latest are kept.
    while (z.aenderungen.size() > dokintegration::kGemerkteNamensaenderungen) z.aenderungen.pop_front();
    // Copied under the lock, so that a SetzeAusgabe or Zuruecksetzen on another thread cannot
    // destroy the function while it runs. A replaced output may therefore still receive one last
    // notification.
    ausgabe = z.ausgabe;
  }
  // Outside the lock: the output may ask for the notifications.
  if (ausgabe) ausgabe(aenderung);
}

}  // namespace Korvane::CLI::PlovanIntegration

namespace dokintegration {

std::vector<Namensaenderung> Namensaenderungen() {
  IntegrationsZustand& z = GetIntegrationsZustand();
  std::lock_guard<std::mutex> lock(z.mutex);
  return {z.aenderungen.begin(), z.aenderungen.end()};
}

void SetzeAusgabe(std::function<void(const Namensaenderung&)> ausgabe) {
  IntegrationsZustand& z = GetIntegrationsZustand();
  std::lock_guard<std::mutex> lock(z.mutex);
  z.ausgabe = std::move(ausgabe);
}

void Zuruecksetzen() {
  IntegrationsZustand& z = GetIntegrationsZustand();
  std::lock_guard<std::mutex> lock(z.mutex);
  z.aenderungen.clear();
  z.ausgabe = nullptr;
}

}  // namespace dokintegration
