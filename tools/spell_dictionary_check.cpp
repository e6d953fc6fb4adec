/*
 * Checks the spelling dictionaries on disk and turns each damaged one into a message line. It
 * checks the English dictionary first. For Hebrew it checks either the single main dictionary or,
 * when a rule file sits beside it, every class file that rule file names. Each damaged path is
 * recorded in a process-wide set, so later reports can tell it was already told.
 */
#include "tools/spell_dictionary_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "core/file_messages.h"
#include "core/message_texts.h"
#include "tools/spell_alphabet.h"
#include "tools/spell_dic.h"
#include "tools/spell_hebrew_dictionary.h"
#include "tools/spell_prefix_rules.h"

namespace nuvel {
namespace {

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Why the dictionary at `path` is damaged, from its size and index; empty
// when it is sound or cannot be read at all.
std::string IndexDamage(const std::string& path, int letters) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // When the size or the file cannot be read, no reason is given, so that file adds no problem
  // line.
  if (ec) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // The read is capped at the file size: with 30 letters at most 30·30·4 = 3600 bytes are read,
  // and a shorter file is read whole.
  const std::size_t indexSize = static_cast<std::size_t>(letters) * static_cast<std::size_t>(letters) * 4;
  std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, indexSize)), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // gcount trims the head to what was actually read if the read stopped short.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return SpellIndexDamage(head, size, letters);
}

// The line for a damaged file, noted as told.
std::string Told(const std::string& path, const std::string& reason) {
  // The first-telling result is not used here: the line is returned either way, and only the path
  // is recorded.
  FirstTellingOfSpellDamage(path);
  return SpellDamageLine(path, reason);
}

}  // namespace

std::string SpellDamageLine(const std::string& path, const std::string& reason) {
  return FileMessageText(FileMessage::DataFileDamaged,
                         {FileNameInMessage(path), reason, FileMessageFormat(FileMessage::UseSpelling)});
}

bool FirstTellingOfSpellDamage(const std::string& path) {
  // These statics are shared across threads and the mutex guards the set; insert's second is true
  // only the first time a path is seen.
  static std::mutex lock;
  static std::set<std::string> told;
  const std::lock_guard<std::mutex> hold(lock);
  return told.insert(path).second;
}

std::vector<std::string> SpellDictionaryProblems(const TSpellFiles& files) {
  std::vector<std::string> lines;
  auto check = [&lines](const std::string& path, int letters) {
    // A missing or non-regular file is skipped without a line.
    if (!IsRegularFile(path)) return;
    if (std::string why = IndexDamage(path, letters); !why.empty()) lines.push_back(Told(path, why));
  };
  check(files.EnglishDic, BuildEnglishAlphabet().n);

  const int hebrew = BuildHebrewAlphabet().n;
  const std::string& main = files.HebrewDic;
  // The folder keeps its trailing slash. With no slash, rfind gives npos, npos + 1 wraps to 0, and
  // the folder is empty.
  const std::string folder = main.substr(0, main.rfind('/') + 1);
  const std::string rulePath = SpellFileInFolder(folder, SpellRuleFileName(main).substr(folder.size()));
  if (!IsRegularFile(rulePath)) {
    check(main, hebrew);
    return lines;
  }
  std::ifstream in(rulePath, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = std::move(read).str();
  const std::vector<TSpPrefixRules::Class> classes = TSpPrefixRules::ReadClasses(text);
  // A rule file with no usable CLASS line is reported itself, and then no class file is checked.
  if (classes.empty()) {
    lines.push_back(Told(rulePath, FileMessageFormat(FileMessage::DamageNoWordClasses)));
    return lines;
  }
  for (const TSpPrefixRules::Class& c : classes) check(SpellFileInFolder(folder, c.fileName), hebrew);
  return lines;
}

}  // namespace nuvel
