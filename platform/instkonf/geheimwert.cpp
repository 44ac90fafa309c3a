/*
 * Turns a secret into a marked, encrypted text for storing and back, using a key file in the data
 * folder. Encrypting reads the key and makes it when the file is missing; decrypting only reads
 * it. Keys and decrypted bytes pass through GeheimerPuffer, whose allocation can fail, so Daten is
 * checked before use. GeheimerText builds growing text on such buffers. Failures are reported as
 * false with a German sentence in fehler.
 */
#include "instkonf/geheimwert.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "instkonf/instkonf.h"
#include "vakit/dateischreiber.h"
#include "vakit/ergebnis.h"

namespace {

// The installation key, outside core dumps and wiped when it leaves scope.
struct SchluesselPuffer {
  instkonf::GeheimerPuffer puffer{crypto_secretbox_KEYBYTES};
  // Const, yet it hands out writable memory: LiesSchluessel takes the buffer by const reference
  // and fills it through this pointer.
  unsigned char* data() const { return puffer.Daten(); }
  static constexpr size_t size() { return crypto_secretbox_KEYBYTES; }
};

class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

// The stack below a decryption that is wiped after it: far more than the
// library's frames take.
constexpr size_t kStapelZuLoeschen = 16384;

std::string Ordner() { return instkonf::JoinPath(InstKonfGetDataFolder(), "schluessel"); }

PtString Fehler(const std::string& text) { return PtString(text); }

bool SodiumBereit(PtString& fehler) {
  if (sodium_init() < 0) {
    fehler = Fehler("Die Verschlüsselungsbibliothek (libsodium) kann nicht gestartet werden.");
    return false;
  }
  return true;
}

// Reads the key file. 1 read, 0 no file, -1 refused (fehler says why).
int LiesSchluessel(const std::string& pfad, const SchluesselPuffer& key, PtString& fehler) {
  if (!key.data()) {
    fehler = Fehler("Für den Installationsschlüssel ist kein geschützter Speicher zu haben.");
    return -1;
  }
  // With O_NOFOLLOW a symbolic link at this name fails to open and ends in the error below, not in
  // the "no file" answer. O_CLOEXEC keeps the descriptor out of programs started by exec.
  Fd fd(::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return 0;
    fehler = Fehler("Die Schlüsseldatei " + pfad + " kann nicht gelesen werden: " + std::strerror(errno) + ".");
    return -1;
  }
  struct stat st {};
  // Checked on the open descriptor and not on the path, so type, mode and size belong to the very
  // file that is read below.
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    fehler = Fehler("Die Schlüsseldatei " + pfad + " ist keine gewöhnliche Datei.");
    return -1;
  }
  // A key others may read protects nothing: it is not used.
  if ((st.st_mode & 077) != 0) {
    fehler = Fehler("Die Schlüsseldatei " + pfad +
                    " ist auch für andere Benutzer zugänglich und wird nicht benutzt (nur der Besitzer darf sie lesen).");
    return -1;
  }
  if (st.st_size != static_cast<off_t>(key.size())) {
    fehler = Fehler("Die Schlüsseldatei " + pfad + " ist beschädigt (falsche Länge).");
    return -1;
  }
  size_t gelesen = 0;
  while (gelesen < key.size()) {
    const ssize_t r = ::read(fd.Get(), key.data() + gelesen, key.size() - gelesen);
    if (r < 0 && errno == EINTR) continue;
    // A read may deliver fewer bytes than asked, so the loop adds them up. A 0 means the file
    // became shorter after fstat, and a partial key is refused.
    if (r <= 0) {
      fehler = Fehler("Die Schlüsseldatei " + pfad + " kann nicht gelesen werden.");
      return -1;
    }
    gelesen += static_cast<size_t>(r);
  }
  return 1;
}

// Makes the key file: the new key is written whole under a name of this
// process, then linked to the file's name, which fails when another process
// was first; then everyone reads the one file that won.
bool MacheSchluessel(const std::string& pfad, PtString& fehler) {
  const std::string ordner = Ordner();
  if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST) {
    fehler = Fehler("Der Ordner " + ordner + " für den Installationsschlüssel kann nicht angelegt werden: " +
                    std::strerror(errno) + ".");
    return false;
  }
  SchluesselPuffer neu;
  if (!neu.data()) {
    fehler = Fehler("Für den Installationsschlüssel ist kein geschützter Speicher zu haben.");
    return false;
  }
  crypto_secretbox_keygen(neu.data());
  // Never removed once it has its name: another process may use it at once.
  vakit::TempDatei datei;
  std::string grund;
  int rc = datei.Schreibe(vakit::EindeutigerTempName(pfad),
                          std::string_view(reinterpret_cast<const char*>(neu.data()), neu.size()), 0600, grund)
               ? datei.Einsetzen(pfad, vakit::Einsetzart::WennFrei, grund)
               : vakit::kSchreibfehler;
  // A failed folder sync is reported as a write error although the key file already has its name;
  // the next call finds that file and uses it.
  if (rc == vakit::kGeschrieben && !vakit::SynchronisiereOrdner(ordner, grund)) rc = vakit::kSchreibfehler;
  // kNameBelegt counts as success: another process's key is in place, and the caller reads the
  // file again instead of using the key made here.
  if (rc != vakit::kGeschrieben && rc != vakit::kNameBelegt) {
    fehler = Fehler("Die Schlüsseldatei " + pfad + " kann nicht geschrieben werden: " + grund + ".");
    return false;
  }
  return true;
}

std::string Base64(const unsigned char* p, size_t n) {
  // The computed length includes the terminating zero that sodium_bin2base64 writes, so the text
  // is cut to its real length: 3 bytes reserve 5 characters and leave 4.
  std::string out(sodium_base64_encoded_len(n, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), p, n, sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

}  // namespace

namespace instkonf {

GeheimerPuffer::GeheimerPuffer(size_t groesse) : m_daten(nullptr), m_groesse(groesse) {
  // sodium_malloc needs the library initialised, and sodium_init may be called repeatedly, so a
  // buffer does not depend on an earlier SodiumBereit.
  if (sodium_init() < 0) return;
  // Between guard pages, locked where the limit of locked memory allows,
  // and wiped by sodium_free.
  m_daten = static_cast<unsigned char*>(sodium_malloc(groesse == 0 ? 1 : groesse));
  if (!m_daten) return;
  // Its pages out of core dumps, whatever the library marks itself.
  const auto seite = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  // madvise works on whole pages, so the start is rounded down and the end up. With 4096-byte
  // pages, 32 bytes at 0x12ff0 give 0x12000 to 0x14000, which is two pages.
  const auto anfang = reinterpret_cast<uintptr_t>(m_daten) & ~(seite - 1);
  const auto ende = (reinterpret_cast<uintptr_t>(m_daten) + (groesse == 0 ? 1 : groesse) + seite - 1) & ~(seite - 1);
  // A buffer that cannot be kept out of dumps is given up, and the caller sees null.
  if (::madvise(reinterpret_cast<void*>(anfang), ende - anfang, MADV_DONTDUMP) != 0) {
    sodium_free(m_daten);
    m_daten = nullptr;
  }
}

GeheimerPuffer::~GeheimerPuffer() {
  if (m_daten) sodium_free(m_daten);
}

bool GeheimerText::Haenge(std::string_view bytes) {
  if (bytes.empty()) return true;
  const size_t laenge = m_laenge + bytes.size();
  if (m_puffer && m_puffer->Groesse() >= laenge) {
    std::memcpy(m_puffer->Daten() + m_laenge, bytes.data(), bytes.size());
  } else {
    // At least doubling keeps the number of moves small: 10 bytes into an empty text take a buffer
    // of 64, and 60 more need 70 and get 128. The old buffer is replaced only after both copies,
    // so a failed allocation leaves the text as it was.
    auto neu = std::make_unique<GeheimerPuffer>(std::max(laenge, 2 * (m_puffer ? m_puffer->Groesse() : size_t{32})));
    if (!neu->Daten()) return false;
    if (m_laenge > 0) std::memcpy(neu->Daten(), m_puffer->Daten(), m_laenge);
    std::memcpy(neu->Daten() + m_laenge, bytes.data(), bytes.size());
    m_puffer = std::move(neu);  // the old buffer is wiped as it goes
  }
  m_laenge = laenge;
  return true;
}

std::string_view GeheimerText::Bytes() const {
  return m_puffer ? std::string_view(reinterpret_cast<const char*>(m_puffer->Daten()), m_laenge) : std::string_view();
}

void GeheimerText::Empty() {
  // The buffer stays for reuse; only the first m_laenge bytes have to be wiped, since text is
  // written nowhere else.
  if (m_puffer) sodium_memzero(m_puffer->Daten(), m_laenge);
  m_laenge = 0;
}

void OhneKernabbild() {
  // Not undone: the copies of a secret outlive the code that made them.
  vakit::Verwirf(::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0), "a kernel without it leaves nothing to do");
}

std::string SchluesseldateiPfad() { return JoinPath(Ordner(), "installation.key"); }

bool IstVerschluesselterWert(const PtString& value) {
  return std::string_view(value.Bytes()).starts_with(kGeheimwertMarke);
}

bool VerschluesseleGeheimwert(const PtString& klartext, PtString& gespeichert, PtString& fehler) {
  if (!SodiumBereit(fehler)) return false;
  const std::string pfad = SchluesseldateiPfad();
  if (!klartext.IsEmpty()) OhneKernabbild();
  SchluesselPuffer sk;
  int r = LiesSchluessel(pfad, sk, fehler);
  // Only a missing file leads to a new key. One that is refused (-1) is left alone, because values
  // already encrypted under it would become unreadable with another key.
  if (r == 0) {
    if (!MacheSchluessel(pfad, fehler)) return false;
    r = LiesSchluessel(pfad, sk, fehler);
    if (r == 0) fehler = Fehler("Die Schlüsseldatei " + pfad + " fehlt nach dem Anlegen.");
  }
  if (r != 1) return false;
  const std::string& bytes = klartext.Bytes();
  // Layout: 24 bytes nonce, 16 bytes authentication tag, then the ciphertext, as long as the
  // secret. A password of 8 bytes gives 48 bytes, 64 base64 characters and 70 with the marker.
  std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + bytes.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(box.data());
  // A fresh nonce for each call, so encrypting the same password twice gives different stored
  // values; they cannot be compared to see whether it changed.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(bytes.data()),
                        bytes.size(), nonce, sk.data());
  gespeichert = PtString::FromCp1252(std::string(kGeheimwertMarke) +
                                     Base64(reinterpret_cast<const unsigned char*>(box.data()), box.size()));
  return true;
}

bool EntschluesseleGeheimwert(const PtString& gespeichert, GeheimerText& klartext, PtString& fehler) {
  klartext.Empty();
  const PtString ohneSpeicher = Fehler("Für das Kennwort ist kein geschützter Speicher zu haben.");
  if (!IstVerschluesselterWert(gespeichert)) {
    // An older installation's password in the clear is one as well.
    if (!gespeichert.IsEmpty()) OhneKernabbild();
    if (klartext.Haenge(gespeichert.Bytes())) return true;
    fehler = ohneSpeicher;
    return false;
  }
  if (!SodiumBereit(fehler)) return false;
  const std::string pfad = SchluesseldateiPfad();
  const std::string_view b64 = std::string_view(gespeichert.Bytes()).substr(std::strlen(kGeheimwertMarke));
  // Base64 text is longer than what it encodes, so its own length is room enough. nonce points
  // into box, which must not be resized from here on.
  std::string box(b64.size(), '\0');
  size_t len = 0;
  const auto* nonce = reinterpret_cast<const unsigned char*>(box.data());
  // With null for the end pointer, characters left over after the base64 count as an error. The
  // shortest valid content is 40 bytes, nonce and tag of an empty secret.
  const bool lesbar =
      sodium_base642bin(reinterpret_cast<unsigned char*>(box.data()), box.size(), b64.data(), b64.size(), nullptr,
                        &len, nullptr, sodium_base64_VARIANT_ORIGINAL) == 0 &&
      len >= crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  if (!lesbar) {
    fehler = Fehler("Der verschlüsselte Wert ist beschädigt; das Kennwort muss neu eingegeben werden.");
    return false;
  }
  SchluesselPuffer sk;
  const int r = LiesSchluessel(pfad, sk, fehler);
  // No key is made here: a new one could not open a value encrypted under the lost one.
  if (r == 0) {
    fehler = Fehler("Der Installationsschlüssel " + pfad +
                    " fehlt; das verschlüsselte Kennwort kann nicht gelesen werden und muss neu eingegeben werden.");
    return false;
  }
  if (r != 1) return false;
  const size_t n = len - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
  // n is 0 for an empty secret; the buffer still allocates one byte, so null means only that no
  // memory was had.
  GeheimerPuffer klar(n);
  if (!klar.Daten()) {
    fehler = ohneSpeicher;
    return false;
  }
  // Called before the box is opened, so the process is already out of core dumps when the clear
  // text appears.
  if (n > 0) OhneKernabbild();
  const bool offen = crypto_secretbox_open_easy(klar.Daten(), nonce + crypto_secretbox_NONCEBYTES,
                                                len - crypto_secretbox_NONCEBYTES, nonce, sk.data()) == 0;
  // The library opens the first bytes of the box in a block on its stack
  // and leaves them there.
  sodium_stackzero(kStapelZuLoeschen);
  // Tested only after the stack is wiped, so the wipe happens on failure too.
  if (!offen) {
    fehler = Fehler("Der verschlüsselte Wert wurde verändert oder gehört zu einem anderen Installationsschlüssel (" +
                    pfad + "); das Kennwort muss neu eingegeben werden.");
    return false;
  }
  if (klartext.Haenge(std::string_view(reinterpret_cast<const char*>(klar.Daten()), n))) return true;
  fehler = ohneSpeicher;
  return false;
}

bool EntschluesseleGeheimwert(const PtString& gespeichert, PtString& klartext, PtString& fehler) {
  GeheimerText klar;
  const bool gelesen = EntschluesseleGeheimwert(gespeichert, klar, fehler);
  // The text is copied into an ordinary PtString here, while klar wipes its own copy on return. On
  // failure klartext is emptied, so no earlier content remains in it.
  klartext = gelesen ? PtString::FromCp1252(klar.Bytes()) : PtString();
  return gelesen;
}

}  // namespace instkonf
