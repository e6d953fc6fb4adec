/*
 * Reads and writes the program's settings in an INI file and a registry store, and runs the
 * start-up that fills the shared state. INI reads use the file that IniFileToRead gives, while
 * writes go to IniFileName. A failed write moves the profile into memory and warns the user once.
 * Registry values sit under a key built from a base, the current version and a subkey; a list is
 * stored as a Count value plus items H0, H1 and so on. InitStartUpIn sets ProgPath, which every
 * INI path here depends on.
 */
#include "core/settings.h"

#include <charconv>
#include <filesystem>

#include "core/ini_location.h"
#include "core/key_macros.h"
#include "core/registry_migration.h"
#include "core/settings_not_kept.h"
#include "core/shared_state.h"
#include "platform/atomic_file.h"
#include "platform/message_sink.h"
#include "platform/profile.h"
#include "platform/program_path.h"
#include "platform/registry_store.h"

namespace nuvel {

std::string RegistryKeyOf(std::string_view subkey) {
  return std::string(kRegistryBaseKey) + std::string(kCurrentVersion) + "\\" + std::string(subkey);
}

std::string IniFileName() { return IniFileFor(ProgPath, IniBaseName); }

std::string ReadIniString(std::string_view section, std::string_view key) {
  // A missing key gives kNotFound rather than an empty result, so callers compare against that
  // value.
  return platform::GetPrivateProfileString(section, key, IniFileToRead(ProgPath, IniBaseName))
      .value_or(std::string(kNotFound));
}

// Only the exact text "1" is true; "true", "01" and kNotFound all read as false.
bool ReadIniBool(std::string_view section, std::string_view key) { return ReadIniString(section, key) == "1"; }

void WriteIniString(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  const std::string file = IniFileName();
  int error = 0;
  // Success, or a failure that reports error 0, returns at once; only a failure with a system
  // error number goes to the in-memory path below.
  if (platform::WritePrivateProfileString(section, key, value, file, error) || error == 0) return;
  // The file cannot be written (its disk is full, say) and stays as it was.
  // The run goes on with its settings in memory, reading back what it
  // writes, and the user is told that they will not be kept.
  std::string bytes;
  // The file's present bytes start the in-memory copy, so settings already in the file still read
  // back for the rest of the run.
  platform::ReadFileBytes(file, bytes);
  platform::KeepProfileInMemory(file, std::move(bytes));
  // The same write is made again, this time into the in-memory copy.
  platform::WritePrivateProfileString(section, key, value, file);
  TellSettingsNotKept(std::filesystem::path(file).parent_path().string() + "/", error);
}

std::string ReadRegString(std::string_view subkey, std::string_view name) {
  platform::RegistryStore store;
  auto value = store.ReadString(RegistryKeyOf(subkey), name);
  // An empty stored value counts as absent, and both give kNotFound.
  if (!value || value->empty()) return std::string(kNotFound);
  return *value;
}

void WriteRegString(std::string_view subkey, std::string_view name, std::string_view value) {
  platform::RegistryStore store;
  store.WriteString(RegistryKeyOf(subkey), name, value);
}

void LoadRegStrings(std::string_view subkey, std::vector<std::string>& list) {
  platform::RegistryStore store;
  const std::string key = RegistryKeyOf(subkey);
  std::string count_text = store.ReadString(key, "Count").value_or("");
  int32_t count = 0;
  auto [end, ec] = std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
  // The whole Count text must parse as a number; an empty, partly numeric or non-numeric count
  // loads nothing, and so does a negative one.
  if (count_text.empty() || ec != std::errc() || end != count_text.data() + count_text.size()) return;
  for (int32_t i = 0; i < count; ++i) {
    auto item = store.ReadString(key, "H" + std::to_string(i));
    // Reading stops at the first missing or empty item, so only the items before a gap load; they
    // are appended to whatever list already holds.
    if (!item || item->empty()) break;
    list.push_back(std::move(*item));
  }
}

void SaveRegStrings(std::string_view subkey, const std::vector<std::string>& list) {
  platform::RegistryStore store;
  const std::string key = RegistryKeyOf(subkey);
  // Count is written first, and LoadRegStrings reads no more H items than it says.
  store.WriteString(key, "Count", std::to_string(list.size()));
  for (size_t i = 0; i < list.size(); ++i) store.WriteString(key, "H" + std::to_string(i), list[i]);
}

namespace {

// The first-run defaults go to the user's own copy of the INI file, a file the
// program never reads back: they only mark that the program has run.
void WriteFirstRunDefaults() {
  const std::string folder = SettingsFolder();
  const std::string file = folder + IniBaseName + ".INI";
  struct Default {
    const char* section;
    const char* key;
    std::string value;
  };
  const Default defaults[] = {{"FILES", "PPATH", ProgPath},
                              {"GENPREFS", "ENG_FILE", "0"},
                              {"GENPREFS", "ENG_PROMPTS", "1"},
                              {"GENPREFS", "WordWrap", "1"},
                              {"GENPREFS", "WrapToWindow", "1"}};
  for (const Default& d : defaults) {
    int error = 0;
    // A failure with an error number stops the remaining defaults and is reported through
    // TellSettingsNotKept; a failure reporting error 0 moves on to the next default.
    if (!platform::WritePrivateProfileString(d.section, d.key, d.value, file, error) && error != 0) {
      TellSettingsNotKept(folder, error);
      return;
    }
  }
}

}  // namespace

bool InitStartUpIn(const std::string& program_folder) {
  MigrateOlderVersionKey();

  ProgPath = program_folder;
  if (ProgPath.empty()) {
    platform::ShowMessage("Invalid Program Path");
    return false;
  }
  // ENG_FILE missing from the file that is read marks a first run.
  if (ReadIniString("GENPREFS", "ENG_FILE") == kNotFound) WriteFirstRunDefaults();

  DataFileName = "DIDOD.drf";
  KeyFileName = kStartKeyFileName;
  // KeyFileName has to be set before the macro file path is built from it.
  LoadMacroKeys(MacroFilePath(KeyFileName));

  DageshState = false;
  VowelSkip = false;

  DigitTable.fill(false);
  // After the fill, only the bytes '0'..'9' and '.' are marked true.
  for (int c = '0'; c <= '9'; ++c) DigitTable[static_cast<size_t>(c)] = true;
  DigitTable['.'] = true;
  return true;
}

bool InitStartUp() { return InitStartUpIn(platform::ProgramFolder()); }

}  // namespace nuvel
