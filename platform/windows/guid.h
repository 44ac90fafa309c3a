#pragma once
// The GUID functions of Windows (COM and RPC run-time) that the module calls:
// a new GUID from the system's random source (a random version-4 GUID) and
// its text form.
#include <string>
#include <vector>

struct GUID {
  unsigned char bytes[16];
};

// 0 (S_OK) and a new GUID; non-zero when no GUID can be made.
long CoCreateGuid(GUID* guid);
// 0 (RPC_S_OK) and the text form of the GUID: 36 lower-case characters,
// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"; non-zero without GUID.
long UuidToStringA(const GUID* guid, std::string& text);

namespace windows {
// Test hook: the next GUIDs that CoCreateGuid hands out, in order, each
// given in its text form; after them it makes random ones again.
void SetzeNaechsteGuids(std::vector<std::string> texte);
}  // namespace windows
