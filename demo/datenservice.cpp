/*
 * Posts file orders through the message centre and reports the outcome on the console. New
 * postings are found by comparing the .xml names in the outbox before and after sending.
 */
#include "datenservice.h"

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "instkonf/instkonf.h"
#include "messagegateway/messagegateway.h"
#include "vakit/messagequeue.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> Postungen(const fs::path& ausgang) {
  std::set<std::string> namen;
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields an empty set instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(ausgang, ec))
    if (e.path().extension() == ".xml") namen.insert(e.path().filename().string());
  return namen;
}

}  // namespace

int SendeAnDatenservice(host::MeldeZentrale& zentrale, const std::vector<TRef<TAuftrag>>& dateien) {
  const fs::path ausgang(messagegateway::Ausgang(Korvane::CLI::RQ::GetDefaultQueueName("Out")));
  // Must be read before sending: with a.xml there before and a.xml and b.xml afterwards, only
  // b.xml is reported.
  const auto vorher = Postungen(ausgang);
  const int rc = zentrale.Senden(dateien, true, true);
  for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
  GetMessageQueue().Clear();
  if (rc != 0) std::cout << "  Datenservice: nicht übermittelt (Ergebnis " << rc << ")\n";
  // Runs after a failure too, so postings that did arrive are still listed.
  for (const std::string& name : Postungen(ausgang))
    if (!vorher.count(name))
      std::cout << "  An den Datenservice übermittelt: " << instkonf::ImDatenordner((ausgang / name).string()) << "\n";
  return rc;
}
