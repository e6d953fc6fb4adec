/*
 * Checks the program's data files and settings folder at start-up and gathers the problems into
 * one message text. DataFileProblems checks the string library and the conversion tables through
 * Problem, which turns a missing, unreadable or damaged file into one line. StartUpProblemsMessage
 * adds the caller's extra lines and the settings-folder text. It then records through
 * NoteStartUpChecked that the check has run, so a later failing write warns only if this message
 * has not.
 */
#include "core/start_up_checks.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <span>

#include "core/data_file.h"
#include "core/file_messages.h"
#include "core/ini_location.h"
#include "core/message_texts.h"
#include "core/settings_not_kept.h"
#include "core/shared_state.h"
#include "platform/atomic_file.h"
#include "platform/file_facts.h"
#include "platform/program_path.h"
#include "platform/string_library.h"

namespace nuvel {
namespace {

// Texts every message box needs: a message in both languages and a button.
constexpr uint16_t kTextsEveryBoxNeeds[] = {38412, 41112, 45300};

// The file's problem, or empty: missing, unreadable, or `damage` gives the
// reason its bytes are not sound.
template <typename Damage>
std::string Problem(const std::string& path, FileMessage use, Damage damage) {
  std::string bytes;
  int error = 0;
  const std::string name = FileNameInMessage(path);
  if (!platform::ReadFileBytes(path, bytes, error)) {
    // Only ENOENT counts as missing; any other error number is named through FileErrorReason.
    if (error == ENOENT) return FileMessageText(FileMessage::DataFileMissing, {name, FileMessageFormat(use)});
    return FileMessageText(FileMessage::DataFileUnreadable,
                           {name, FileErrorReason(error), FileMessageFormat(use)});
  }
  // An empty reason from the damage check means the bytes are sound.
  if (const std::string why = damage(std::move(bytes)); !why.empty()) {
    return FileMessageText(FileMessage::DataFileDamaged, {name, why, FileMessageFormat(use)});
  }
  return {};
}

}  // namespace

std::vector<std::string> DataFileProblems() {
  std::vector<std::string> lines;
  auto add = [&lines](std::string line) {
    if (!line.empty()) lines.push_back(std::move(line));
  };
  add(Problem(platform::ProgramDataFile(std::string(platform::kStringLibraryName)), FileMessage::UseStringLibrary,
              [](std::string bytes) {
                const auto library = platform::StringLibrary::FromBytes(std::move(bytes));
                // Bytes that do not parse as a string library give one reason; a library missing
                // any of the needed texts gives the other.
                if (!library) return FileMessageFormat(FileMessage::DamageNoStringLibrary);
                const bool whole = std::all_of(std::begin(kTextsEveryBoxNeeds), std::end(kTextsEveryBoxNeeds),
                                               [&](uint16_t id) { return !library->Text(id).empty(); });
                return whole ? std::string() : FileMessageFormat(FileMessage::DamageTextsMissing);
              }));
  // An empty DataFileName falls back to the default tables name, so the check works even before
  // start-up has set it.
  const std::string tables = DataFileName.empty() ? std::string("DIDOD.drf") : DataFileName;
  // The tables file is looked up in the program folder regardless of case.
  const std::string tablesPath = platform::FindFileNoCase(ProgPath, tables);
  std::string tablesProblem = Problem(tablesPath, FileMessage::UseConversionTables, [](const std::string& bytes) {
    return DataFileDamage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  });
  // Told here once; each conversion that reads the file keeps quiet then.
  if (!tablesProblem.empty()) NoteDataFileDamageTold(tablesPath);
  add(std::move(tablesProblem));
  return lines;
}

std::string StartUpProblemsMessage(const std::vector<std::string>& moreDataFiles) {
  std::string message;
  std::vector<std::string> files = DataFileProblems();
  files.insert(files.end(), moreDataFiles.begin(), moreDataFiles.end());
  if (!files.empty()) {
    message = FileMessageFormat(FileMessage::DataFilesProblem);
    for (const std::string& line : files) message += "\n" + line;
  }
  const int error = SettingsFolderError();
  // Skipped when the warning has already been given in this run, so it never appears twice.
  const bool tellSettings = error != 0 && !SettingsNotKeptTold();
  if (tellSettings) {
    if (!message.empty()) message += "\n\n";
    message += FileMessageText(FileMessage::SettingsFolderUnwritable,
                               {FileNameInMessage(SettingsFolder()), FileErrorReason(error)});
  }
  // Called even when nothing was wrong, so from now on failing writes are reported as they happen.
  NoteStartUpChecked(tellSettings);
  return message;
}

}  // namespace nuvel
