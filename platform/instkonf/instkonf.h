#pragma once
// Setup and profiles of the installation. Everything lives in one data
// folder (InstKonfSetDataFolder): the profiles "kestramdi.ini", "todebug.ini"
// and "app.ini" as INI files in its folder "ini", and the setup destinations
// in its file "setup.ini" (section "Ziele": number or name = folder, relative
// folders count from the data folder).
//
// Several workstations share the profiles: a change is one short step under
// a lock of the profile's folder (the profile read again, the key changed,
// the whole file written anew under a temporary name and put in its place),
// so that changes of different keys all stay and a reader finds the old or
// the new profile, never a part of one.
#include <chrono>
#include <map>
#include <string>

#include "objdb/ptstring.h"

// Sets the data folder; the configuration is read again on the next use.
// What runs killed while writing left in it and its folders (the file
// writer's temporary files) goes now.
void InstKonfSetDataFolder(const std::string& folder);
const std::string& InstKonfGetDataFolder();

// Reads section/key of a profile into value. Answers non-zero when the key
// was found (value may be empty then); otherwise value gets the default and
// the answer is 0.
int AGetLocalProfileSetting(const PtString& section, const PtString& key, const PtString& def, PtString& value,
                            const PtString& file);
// Writes section/key = value into a profile; non-zero on success.
int AWriteLocalProfileSetting(const PtString& section, const PtString& key, const PtString& value,
                              const PtString& file);
// How long a change of a profile waits for another workstation's change of
// the same folder's profiles (10 seconds; tests shorten it).
void InstKonfSetzeProfilWarten(std::chrono::milliseconds warten);
// Values of a profile for this process only (the switches of one run of the
// host): they answer before the profile's own and never reach its file. A
// write of the same value leaves the file alone; a write of another value
// goes to the file and ends the run value. An empty file name clears all.
void InstKonfSetzeLaufwert(const PtString& file, const PtString& section, const PtString& key, const PtString& value);
void InstKonfLoescheLaufwerte();
// A number of a profile; the default when the key is missing or no number.
long AGetLocalProfileNum(const PtString& section, const PtString& key, long def, const PtString& file);

// The setup destinations: folders by number or name. A folder always ends
// with "/", so a file name can be appended directly.
class CDestinationManager {
 public:
  // The folder of destination key; def when there is none.
  PtString Get(int key, const PtString& def = PtString()) const;
  // The folder of a named destination ("datapath", ...); def when none.
  PtString GetValue(const PtString& name, const PtString& def = PtString()) const;
  void Set(const PtString& keyOrName, const std::string& folder);
  void Reload();

 private:
  friend CDestinationManager* GetDestinationManager();
  void EnsureLoaded() const;
  mutable bool m_loaded = false;
  mutable std::map<std::string, std::string> m_folders;  // key text -> folder, UTF-8
};

CDestinationManager* GetDestinationManager();

namespace instkonf {
// AWriteLocalProfileSetting with the reason of a failure: one German line
// in fehler (the profile named).
[[nodiscard]] bool SchreibeProfilwert(const PtString& section, const PtString& key, const PtString& value,
                                      const PtString& file, PtString& fehler);

// A small INI file: sections of key=value lines, UTF-8 on disk.
class IniFile {
 public:
  explicit IniFile(std::string path);
  bool Load();  // false when the file is missing or cannot be read
  // Writes the file whole in place of the old one (whose mode it keeps);
  // false and the system's reason in fehler.
  [[nodiscard]] bool Save(std::string& fehler) const;
  bool Get(const std::string& section, const std::string& key, std::string& value) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);
  const std::map<std::string, std::map<std::string, std::string>>& Sections() const { return m_sections; }

 private:
  std::string m_path;
  std::map<std::string, std::map<std::string, std::string>> m_sections;  // sections and keys compare exactly
  std::map<std::string, std::string> m_lowerNames;  // lower-case section -> section
};
// Joins a folder and a name with exactly one "/".
std::string JoinPath(const std::string& folder, const std::string& name);
// The same for a name written with the host's "\" separators
// ("import\zmv\Statadr.csv"): each becomes "/" first.
std::string JoinHostPath(const std::string& folder, const std::string& name);
// A path as a line a person reads names it: relative to the folder where
// it lies in it ("." for the folder itself), else, and for an empty path,
// as it is. A relative path or folder counts from the working folder, as
// the system opens it ("daten/dfue/EEEL0001" in the folder "daten" is
// "dfue/EEEL0001"). Links are followed on both sides, so a folder reached
// by another name still counts.
std::string PfadIn(const std::string& folder, const std::string& path);
// The same for the data folder (InstKonfGetDataFolder): "dfue/EEEL0001"
// rather than the machine's whole path.
std::string ImDatenordner(const std::string& path);
PtString ImDatenordner(const PtString& path);
}  // namespace instkonf
