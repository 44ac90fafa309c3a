/*
 * Makes GUIDs and their text form through libuuid; texts queued by SetzeNaechsteGuids go out
 * first, random GUIDs follow once the queue is empty, and g_mutex guards the queue.
 */
#include "windows/guid.h"

#include <uuid/uuid.h>

#include <cstring>
#include <deque>
#include <mutex>

namespace {

std::mutex g_mutex;
std::deque<std::string> g_naechste;

}  // namespace

long CoCreateGuid(GUID* guid) {
  if (!guid) return -1;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_naechste.empty()) {
      uuid_t u;
      std::string text = g_naechste.front();
      g_naechste.pop_front();
      // The text has already left the queue, so one that does not parse fails this call alone.
      if (uuid_parse(text.c_str(), u) != 0) return -1;
      std::memcpy(guid->bytes, u, sizeof guid->bytes);
      return 0;
    }
  }
  uuid_t u;
  uuid_generate_random(u);
  std::memcpy(guid->bytes, u, sizeof guid->bytes);
  return 0;
}

long UuidToStringA(const GUID* guid, std::string& text) {
  text.clear();
  if (!guid) return -1;
  uuid_t u;
  std::memcpy(u, guid->bytes, sizeof u);
  // 36 characters and the ending 0.
  char puffer[37];
  uuid_unparse_lower(u, puffer);
  text = puffer;
  return 0;
}

namespace windows {

void SetzeNaechsteGuids(std::vector<std::string> texte) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_naechste.assign(texte.begin(), texte.end());
}

}  // namespace windows
