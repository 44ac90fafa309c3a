#pragma once
// Secrets stored in the databases (an account's password): encrypted and
// authenticated (libsodium's secretbox) under the installation key, a file
// of the data folder outside the databases ("schluessel/installation.key",
// readable by its owner only, made on first need). A stored value is the
// marker "$sbx1$" and the base64 of nonce and box. A copied database alone
// gives no password; a changed value is refused, never read as garbage.
#include <string>

#include "objdb/ptstring.h"

namespace instkonf {

// The marker that starts every encrypted value.
inline constexpr const char* kGeheimwertMarke = "$sbx1$";

// The key file of the current data folder (InstKonfSetDataFolder).
std::string SchluesseldateiPfad();

// True when value carries the marker (it was written encrypted).
bool IstVerschluesselterWert(const PtString& value);

// Encrypts a secret (its Windows-1252 bytes) for storing: true and the
// marked value; false and one German line in fehler (key file not usable).
// Makes the key file when there is none; two processes doing so at once end
// with one key.
[[nodiscard]] bool VerschluesseleGeheimwert(const PtString& klartext, PtString& gespeichert, PtString& fehler);

// Reads a stored secret: a marked value is decrypted; one without the
// marker (an older installation's plain text) is given back as it is, to be
// encrypted by the next save. False and one German line in fehler when the
// value was changed, belongs to another key, or the key file is missing or
// not usable; klartext is then empty. Never makes a key file.
[[nodiscard]] bool EntschluesseleGeheimwert(const PtString& gespeichert, PtString& klartext, PtString& fehler);

}  // namespace instkonf
