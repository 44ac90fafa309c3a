#pragma once
// Secrets stored in the databases (an account's password): encrypted and
// authenticated (libsodium's secretbox) under the installation key, a file
// of the data folder outside the databases ("schluessel/installation.key",
// readable by its owner only, made on first need). A stored value is the
// marker "$sbx1$" and the base64 of nonce and box. A copied database alone
// gives no password; a changed value is refused, never read as garbage.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "objdb/ptstring.h"

namespace instkonf {

// A buffer for a secret (a key, a decrypted password) kept out of core
// dumps: its pages are marked not to be dumped and, where the system
// allows, locked in memory; it is wiped when it goes. Daten is null when no
// such buffer could be had.
class GeheimerPuffer {
 public:
  explicit GeheimerPuffer(size_t groesse);
  ~GeheimerPuffer();
  GeheimerPuffer(const GeheimerPuffer&) = delete;
  GeheimerPuffer& operator=(const GeheimerPuffer&) = delete;
  unsigned char* Daten() const { return m_daten; }
  size_t Groesse() const { return m_groesse; }

 private:
  unsigned char* m_daten;
  size_t m_groesse;
};

// A secret as text (a password, the credentials of an exchange built from
// it) whose bytes stay in a GeheimerPuffer: it grows into a new buffer and
// the old one is wiped, and it is never copied. Appending fails (and
// appends nothing) when no such buffer can be had.
class GeheimerText {
 public:
  GeheimerText() = default;
  GeheimerText(const GeheimerText&) = delete;
  GeheimerText& operator=(const GeheimerText&) = delete;
  [[nodiscard]] bool Haenge(std::string_view bytes);
  // The Windows-1252 bytes, valid until the next change.
  std::string_view Bytes() const;
  bool IsEmpty() const { return m_laenge == 0; }
  // Wipes the text.
  void Empty();

 private:
  std::unique_ptr<GeheimerPuffer> m_puffer;
  size_t m_laenge = 0;
};

// Keeps the process out of core dumps from now on. The two operations below
// call it whenever they hold a secret in the clear: the password goes on as
// a text (into a dialog's item, the credentials of an exchange) whose copies
// no marked buffer can follow, and freed memory keeps them until it is
// reused, so the process stays out of dumps for the rest of its life.
void OhneKernabbild();

// The marker that starts every encrypted value.
inline constexpr const char* kGeheimwertMarke = "$sbx1$";

// The key file of the current data folder (InstKonfSetDataFolder).
std::string SchluesseldateiPfad();

// True when value carries the marker (it was written encrypted).
bool IstVerschluesselterWert(const PtString& value);

// Encrypts a secret (its Windows-1252 bytes) for storing: true and the
// marked value; false and one German line in fehler (key file not usable).
// Makes the key file when there is none; two processes doing so at once end
// with one key. A secret that is not empty keeps the process out of core
// dumps.
[[nodiscard]] bool VerschluesseleGeheimwert(const PtString& klartext, PtString& gespeichert, PtString& fehler);

// Reads a stored secret: a marked value is decrypted; one without the
// marker (an older installation's plain text) is given back as it is, to be
// encrypted by the next save. False and one German line in fehler when the
// value was changed, belongs to another key, or the key file is missing or
// not usable; klartext is then empty. Never makes a key file. A secret
// read in the clear keeps the process out of core dumps.
[[nodiscard]] bool EntschluesseleGeheimwert(const PtString& gespeichert, PtString& klartext, PtString& fehler);
// The same into guarded memory: the secret is in no ordinary memory of the
// process afterwards (for a password handed on without being shown).
[[nodiscard]] bool EntschluesseleGeheimwert(const PtString& gespeichert, GeheimerText& klartext, PtString& fehler);

}  // namespace instkonf
