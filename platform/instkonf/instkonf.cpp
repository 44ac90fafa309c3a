#include "instkonf/instkonf.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "vakit/arbeitsordner.h"
#include "vakit/dateischreiber.h"

namespace {
std::string& DataFolder() {
  static std::string folder = ".";
  return folder;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string ProfilePath(const PtString& file) {
  // Only a plain file name is taken: a profile never lies outside the folder.
  std::string name = std::filesystem::path(file.Utf8()).filename().string();
  return instkonf::JoinPath(instkonf::JoinPath(DataFolder(), "ini"), name);
}
}  // namespace

namespace instkonf {

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  size_t start = 0;
  while (start < name.size() && name[start] == '/') ++start;
  return f + "/" + name.substr(start);
}

std::string JoinHostPath(const std::string& folder, const std::string& name) {
  std::string n = name;
  std::replace(n.begin(), n.end(), '\\', '/');
  std::string f = folder;
  std::replace(f.begin(), f.end(), '\\', '/');
  return JoinPath(f, n);
}

std::string PfadIn(const std::string& folder, const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty() || folder.empty()) return path;
  // Both as the system opens them: a relative one from the working folder.
  std::error_code ec;
  const fs::path basis = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) return path;
  const fs::path ziel = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return path;
  const fs::path relativ = ziel.lexically_relative(basis);
  if (relativ.empty() || *relativ.begin() == "..") return path;
  return relativ.generic_string();
}

std::string ImDatenordner(const std::string& path) { return PfadIn(DataFolder(), path); }

PtString ImDatenordner(const PtString& path) { return PtString(PfadIn(DataFolder(), path.Utf8())); }

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

bool IniFile::Load() {
  m_sections.clear();
  m_lowerNames.clear();
  std::ifstream in(m_path);
  if (!in) return false;
  std::string line, section;
  while (std::getline(in, line)) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[' && t.back() == ']') {
      section = Trim(t.substr(1, t.size() - 2));
      m_sections[section];
      m_lowerNames[Lower(section)] = section;
      continue;
    }
    size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    m_sections[section][Trim(t.substr(0, eq))] = Trim(t.substr(eq + 1));
    m_lowerNames[Lower(section)] = section;
  }
  return true;
}

bool IniFile::Save(std::string& fehler) const {
  std::ostringstream out;
  for (const auto& [section, keys] : m_sections) {
    out << "[" << section << "]\n";
    for (const auto& [key, value] : keys) out << key << "=" << value << "\n";
    out << "\n";
  }
  vakit::Schreibart art;
  // Whoever may read the profile now may read it afterwards, and no one else.
  if (struct stat st {}; ::stat(m_path.c_str(), &st) == 0) art.modus = st.st_mode & 0777;
  return vakit::SchreibeDatei(m_path, out.str(), art, fehler) == vakit::kGeschrieben;
}

bool IniFile::Get(const std::string& section, const std::string& key, std::string& value) const {
  // Sections and keys of Windows profiles ignore case.
  auto sn = m_lowerNames.find(Lower(section));
  if (sn == m_lowerNames.end()) return false;
  const auto& keys = m_sections.at(sn->second);
  for (const auto& [k, v] : keys) {
    if (Lower(k) == Lower(key)) {
      value = v;
      return true;
    }
  }
  return false;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  std::string name = section;
  auto sn = m_lowerNames.find(Lower(section));
  if (sn != m_lowerNames.end()) name = sn->second;
  m_lowerNames[Lower(name)] = name;
  auto& keys = m_sections[name];
  for (auto& [k, v] : keys) {
    if (Lower(k) == Lower(key)) {
      v = value;
      return;
    }
  }
  keys[key] = value;
}

}  // namespace instkonf

void InstKonfSetDataFolder(const std::string& folder) {
  DataFolder() = folder;
  GetDestinationManager()->Reload();
  // The writer sweeps a folder before it first writes there; a folder that
  // is only read from now on (the key's) is swept here.
  vakit::RaeumeTempDateienEinmalAuf(folder);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), ende; !ec && it != ende; it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) vakit::RaeumeTempDateienEinmalAuf(it->path().string());
}

const std::string& InstKonfGetDataFolder() { return DataFolder(); }

namespace {

using LaufKey = std::tuple<std::string, std::string, std::string>;
std::map<LaufKey, PtString>& Laufwerte() {
  static std::map<LaufKey, PtString> werte;
  return werte;
}
LaufKey LaufSchluessel(const PtString& file, const PtString& section, const PtString& key) {
  return {Lower(file.Utf8()), Lower(section.Utf8()), Lower(key.Utf8())};
}

}  // namespace

void InstKonfSetzeLaufwert(const PtString& file, const PtString& section, const PtString& key, const PtString& value) {
  Laufwerte()[LaufSchluessel(file, section, key)] = value;
}

void InstKonfLoescheLaufwerte() { Laufwerte().clear(); }

namespace {

// A profile's file as last read: its contents with the file's status then.
// Its status tells a change of the file (by this or another process) as
// long as a write cannot leave it equal: a file changed shortly before it
// was read could be written again within the same tick of the file
// system's clock, so it is read again until it is older than a tick can be
// long (a tenth of a second where the file system keeps fractions of
// seconds, whose clock ticks in milliseconds; else two seconds).
struct GelesenesProfil {
  bool vorhanden = false;
  bool gewiss = false;
  struct stat status {};
  instkonf::IniFile ini{std::string()};
};

std::mutex& ProfilSperre() {
  static std::mutex sperre;
  return sperre;
}

std::map<std::string, GelesenesProfil>& GeleseneProfile() {
  static std::map<std::string, GelesenesProfil> profile;
  return profile;
}

bool GleicherStand(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The value of section/key of the profile at path, read again only when
// its file changed since it was last read; false when the file or the key
// is missing.
bool LiesProfilwert(const std::string& path, const std::string& section, const std::string& key, std::string& value) {
  std::lock_guard<std::mutex> sperre(ProfilSperre());
  GelesenesProfil& p = GeleseneProfile()[path];
  struct stat jetzt {};
  const bool da = ::stat(path.c_str(), &jetzt) == 0;
  if (!(p.gewiss && da == p.vorhanden && (!da || GleicherStand(jetzt, p.status)))) {
    p.ini = instkonf::IniFile(path);
    p.vorhanden = da && p.ini.Load();
    p.status = jetzt;
    const auto gelesen = std::chrono::system_clock::now().time_since_epoch();
    // The change time: set by every write and every change of the
    // modification time, and never to the past.
    const auto geaendert = std::chrono::seconds(jetzt.st_ctim.tv_sec) + std::chrono::nanoseconds(jetzt.st_ctim.tv_nsec);
    const bool fein = jetzt.st_ctim.tv_nsec != 0 || jetzt.st_mtim.tv_nsec != 0;
    const std::chrono::nanoseconds tick = fein ? std::chrono::milliseconds(100) : std::chrono::seconds(2);
    p.gewiss = da == p.vorhanden && (!da || gelesen - geaendert > tick);
  }
  return p.vorhanden && p.ini.Get(section, key, value);
}

void VergissProfil(const std::string& path) {
  std::lock_guard<std::mutex> sperre(ProfilSperre());
  GeleseneProfile().erase(path);
}

}  // namespace

int AGetLocalProfileSetting(const PtString& section, const PtString& key, const PtString& def, PtString& value,
                            const PtString& file) {
  if (auto it = Laufwerte().find(LaufSchluessel(file, section, key)); it != Laufwerte().end()) {
    value = it->second;
    return 1;
  }
  std::string v;
  if (LiesProfilwert(ProfilePath(file), section.Utf8(), key.Utf8(), v)) {
    value = PtString(v);
    return 1;
  }
  value = def;
  return 0;
}

namespace {
std::chrono::milliseconds g_profilWarten{10000};
}  // namespace

void InstKonfSetzeProfilWarten(std::chrono::milliseconds warten) { g_profilWarten = warten; }

bool instkonf::SchreibeProfilwert(const PtString& section, const PtString& key, const PtString& value,
                                  const PtString& file, PtString& fehler) {
  if (auto it = Laufwerte().find(LaufSchluessel(file, section, key)); it != Laufwerte().end()) {
    if (it->second == value) return true;
    Laufwerte().erase(it);
  }
  const std::string path = ProfilePath(file);
  const std::string ordner = std::filesystem::path(path).parent_path().string();
  // Named as the data folder holds it, wherever that lies.
  const std::string genannt = instkonf::ImDatenordner(path);
  auto misslungen = [&](const std::string& warum) {
    fehler = PtString("Das Profil " + genannt + " kann nicht geschrieben werden: " + warum + ".");
    return false;
  };
  std::error_code ec;
  std::filesystem::create_directories(ordner, ec);
  // One change of the folder's profiles at a time, of this workstation or
  // another: held from reading the profile to its new file in place.
  vakit::OrdnerSperre sperre;
  if (!sperre.HalteDerReiheNach(ordner, g_profilWarten)) {
    if (!sperre.Belegt()) return misslungen(ec ? ec.message() : std::string(std::strerror(errno)));
    fehler = PtString("Das Profil " + genannt + " wird gerade an einem anderen Arbeitsplatz geändert; nach " +
                      std::to_string(g_profilWarten.count() / 1000) + " Sekunden Warten aufgegeben.");
    return false;
  }
  // Read again under the lock, so that what another changed meanwhile stays.
  instkonf::IniFile ini(path);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !(S_ISREG(st.st_mode) && ini.Load())) {
    fehler = PtString("Das Profil " + genannt + " kann nicht gelesen werden und bleibt, wie es ist.");
    return false;
  }
  ini.Set(section.Utf8(), key.Utf8(), value.Utf8());
  std::string grund;
  const bool gespeichert = ini.Save(grund);
  VergissProfil(path);
  return gespeichert || misslungen(grund);
}

int AWriteLocalProfileSetting(const PtString& section, const PtString& key, const PtString& value,
                              const PtString& file) {
  PtString fehler;  // the host's call answers only whether it worked
  return instkonf::SchreibeProfilwert(section, key, value, file, fehler) ? 1 : 0;
}

long AGetLocalProfileNum(const PtString& section, const PtString& key, long def, const PtString& file) {
  PtString v;
  if (!AGetLocalProfileSetting(section, key, PtString(), v, file)) return def;
  v.Trim();
  bool negative = v.Len() > 0 && v[0] == '-';
  PtString digits = negative ? v.Copy(1) : v;
  if (!digits.IsNumber()) return def;
  return v.ToLong();
}

CDestinationManager* GetDestinationManager() {
  static CDestinationManager manager;
  return &manager;
}

void CDestinationManager::Reload() {
  m_loaded = false;
  m_folders.clear();
}

void CDestinationManager::EnsureLoaded() const {
  if (m_loaded) return;
  m_loaded = true;
  instkonf::IniFile ini(instkonf::JoinPath(DataFolder(), "setup.ini"));
  if (!ini.Load()) return;
  auto it = ini.Sections().find("Ziele");
  if (it == ini.Sections().end()) return;
  for (const auto& [key, folder] : it->second) {
    std::string f = folder;
    if (!f.empty() && f[0] != '/') f = instkonf::JoinPath(DataFolder(), f);
    m_folders[Lower(key)] = f;
  }
}

void CDestinationManager::Set(const PtString& keyOrName, const std::string& folder) {
  EnsureLoaded();
  m_folders[Lower(keyOrName.Utf8())] = folder;
}

PtString CDestinationManager::Get(int key, const PtString& def) const { return GetValue(PtString(key), def); }

PtString CDestinationManager::GetValue(const PtString& name, const PtString& def) const {
  EnsureLoaded();
  auto it = m_folders.find(Lower(name.Utf8()));
  if (it == m_folders.end() || it->second.empty()) return def;
  std::string f = it->second;
  if (f.back() != '/') f += '/';
  return PtString(f);
}
