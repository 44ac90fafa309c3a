#include "instkonf/instkonf.h"

#include <map>
#include <tuple>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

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

bool IniFile::Save() const {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
  std::ofstream out(m_path, std::ios::trunc);
  if (!out) return false;
  for (const auto& [section, keys] : m_sections) {
    out << "[" << section << "]\n";
    for (const auto& [key, value] : keys) out << key << "=" << value << "\n";
    out << "\n";
  }
  return static_cast<bool>(out);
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

int AGetLocalProfileSetting(const PtString& section, const PtString& key, const PtString& def, PtString& value,
                            const PtString& file) {
  if (auto it = Laufwerte().find(LaufSchluessel(file, section, key)); it != Laufwerte().end()) {
    value = it->second;
    return 1;
  }
  instkonf::IniFile ini(ProfilePath(file));
  std::string v;
  if (ini.Load() && ini.Get(section.Utf8(), key.Utf8(), v)) {
    value = PtString(v);
    return 1;
  }
  value = def;
  return 0;
}

int AWriteLocalProfileSetting(const PtString& section, const PtString& key, const PtString& value,
                              const PtString& file) {
  if (auto it = Laufwerte().find(LaufSchluessel(file, section, key)); it != Laufwerte().end()) {
    if (it->second == value) return 1;
    Laufwerte().erase(it);
  }
  instkonf::IniFile ini(ProfilePath(file));
  ini.Load();
  ini.Set(section.Utf8(), key.Utf8(), value.Utf8());
  return ini.Save() ? 1 : 0;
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
