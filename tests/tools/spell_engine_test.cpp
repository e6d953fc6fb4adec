/*
 * Tests the word helpers and TSpellEngine: telling English words from Hebrew ones, moving Hebrew
 * letters between the Windows code and the dictionary code, dropping points, checking words,
 * ordering suggestions, and finding and writing user lists. Each engine test first opens
 * dictionaries, from a fixture's files or from the settings, and only then calls CheckWord.
 * Suggestions are read after a CheckWord that did not find the word. A RecordingMessageSink
 * collects what the engine reports, so a test can require that nothing was reported or that
 * exactly one message was.
 */
#include "tools/spell_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ini_location.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "platform/program_path.h"
#include "tests/support/recording_message_sink.h"
#include "tests/tools/spell_test_support.h"

namespace nuvel {
namespace {

using test::kMore;
using test::kSefer;
using test::kShalom;
using test::kTsahal;

// Reverses the bytes, giving a word as it is stored when it runs against the document's direction;
// R("abc") is "cba".
std::string R(std::string s) { return std::string(s.rbegin(), s.rend()); }

TEST(SpellWords, LanguageAndCodes) {
  struct Case {
    std::string word;
    bool english;
  };
  const Case cases[] = {{"word", true}, {"don't", true}, {"3.5", true}, {"A.B.", true},
                        {kShalom, false}, {kTsahal, false}, {"ab" + kShalom, false}, {"x-y", false}};
  // Digits and dots still count as English ("3.5", "A.B."), while a hyphen or any Hebrew letter,
  // even after Latin ones, makes the word not English.
  for (const Case& c : cases) EXPECT_EQ(IsEnglishWord(c.word), c.english) << c.word;
  // Only the letters move; geresh and gershayim stay.
  EXPECT_EQ(WinToDic(kTsahal), "\x96\x84\"\x8C");
  EXPECT_EQ(DicToWin(WinToDic(kTsahal)), kTsahal);
  // The Reversed forms convert the letters and also reverse their order: two letters in come back
  // converted and swapped.
  EXPECT_EQ(WinToDicReversed("\xE0\xE1"), "\x81\x80");
  EXPECT_EQ(DicToWinReversed("\x81\x80"), "\xE0\xE1");
  EXPECT_EQ(WinToDic("\x99'"), "\x99'");  // a pointed form is not a letter of the code
  // Points go; a precomposed pointed letter becomes its letter.
  EXPECT_EQ(WithoutPoints("\x99\xC9\xEC\xE5\xC9\xED"), kShalom);
}

// UserList(true) is the English list and UserList(false) the Hebrew one; a kUserWordReplaced entry
// carries its replacement in the pair's first field.
TEST(SpellEngine, CheckWord) {
  test::TSpellFixture fx;
  test::RecordingMessageSink sink;
  TSpellEngine engine;
  ASSERT_TRUE(engine.OpenDictionaries(fx.files));
  engine.UserList(true).Add("Nuvel", {"", kUserWordAdded});
  engine.UserList(true).Add("teh", {"the", kUserWordReplaced});
  engine.UserList(false).Add(kMore + "\xE9", {"", kUserWordAdded});
  struct Case {
    const char* name;
    std::string word;
    bool docEnglish;
    bool found;
    bool checked;
    bool replaced = false;
    std::string replacement = {};
  };
  // checked false marks words the engine skips without judging them (one character, digits, an
  // inner dot); replaced and replacement default to no replacement.
  const Case cases[] = {
      {"in the dictionary", "the", true, true, true},
      {"capitalised", "The", true, true, true},
      {"all capitals", "THE", true, true, true},
      {"capital inside", "tHe", true, false, true},
      {"possessive in the list", "Word's", true, true, true},
      {"possessive in the list, in capitals", "WORD'S", true, true, true},
      {"possessive not in the list", "Cat's", true, false, true},
      {"possessive of a user word", "Nuvel's", true, true, true},
      {"possessive of a user word, in capitals", "NUVEL'S", true, true, true},
      {"possessive of a user word, capital inside", "NuVel's", true, false, true},
      {"user word, capital inside", "nuVel", true, false, true},
      {"entry of mixed case", "McDonald", true, true, true},
      {"entry of mixed case, in capitals", "MCDONALD", true, true, true},
      {"entry of mixed case, capitalised", "Mcdonald", true, false, true},
      {"entry of mixed case, in lower case", "mcdonald", true, false, true},
      {"entry of mixed case, other capitals", "McDONALD", true, false, true},
      {"a proper noun in lower case", "london", true, true, true},
      {"a proper noun in capitals", "LONDON", true, true, true},
      {"misspelled", "tabel", true, false, true},
      {"user word", "Nuvel", true, true, true},
      {"user word in lower case", "nuvel", true, true, true},
      {"near a user word", "nuvels", true, false, true},
      {"automatic replacement", "teh", true, false, true, true, "the"},
      {"one character", "x", true, false, false},
      {"a number", "2nd", true, false, false},
      {"a dot second", "a.b", true, false, false},
      {"paragraph mark dropped", "cat\x14", true, true, true},
      {"apostrophe after a plural", "tables'", true, true, true},
      {"apostrophe after a misspelling", "tabels'", true, false, true},
      {"Hebrew", kShalom, false, true, true},
      {"Hebrew with a prefix letter", "\xE5" + kShalom, false, true, true},
      {"two prefix letters", "\xE5\xE4" + kShalom, false, false, true},
      {"not a prefix letter", "\xE0" + kShalom, false, false, true},
      {"gershayim", kTsahal, false, true, true},
      {"Hebrew in quotes", "\"" + kShalom + "\"", false, true, true},
      {"Hebrew after an apostrophe", "'" + kSefer, false, true, true},
      {"misspelled Hebrew in quotes", "\"" + kShalom + "\xE9\"", false, false, true},
      {"points", "\x99\xC9\xEC\xE5\xC9\xED", false, true, true},
      {"Hebrew stored reversed in an English document", R(kSefer), true, true, true},
      {"English stored reversed in a Hebrew document", "tac", false, true, true},
      {"Hebrew user word after a prefix letter", "\xEC" + kMore + "\xE9", false, true, true},
  };
  for (const Case& c : cases) {
    // The third argument is false here; in the suggestion test it is the suggestOnly flag.
    const TWordCheck r = engine.CheckWord(c.word, c.docEnglish, false);
    EXPECT_EQ(r.Found, c.found) << c.name;
    EXPECT_EQ(r.Checked, c.checked) << c.name;
    EXPECT_EQ(r.Replaced, c.replaced) << c.name;
    // Word is compared only for automatic replacements, where it holds the replacement, "the" for
    // "teh".
    if (c.replaced) {
      EXPECT_EQ(r.Word, c.replacement) << c.name;
    }
  }
  // None of the cases above may report anything, so the single message below can only come from
  // the next check.
  EXPECT_TRUE(sink.requests.empty());
  // A Hebrew word with a character outside its alphabet is reported and
  // skipped.
  const TWordCheck bad = engine.CheckWord(kShalom + "q", false, false);
  // The stray Latin letter stops the check: the word is not checked, and the message names the
  // character.
  EXPECT_FALSE(bad.Checked);
  ASSERT_EQ(sink.requests.size(), 1u);
  EXPECT_EQ(sink.requests[0].text, "Unexpected non-English char: q");
}

TEST(SpellEngine, SuggestionsCloserFirstAndInTheWindowsCode) {
  test::TSpellFixture fx;
  TSpellEngine engine;
  ASSERT_TRUE(engine.OpenDictionaries(fx.files));
  struct Case {
    std::string word;
    bool docEnglish;
    bool suggestOnly;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      // The likely slips first (swapped letters, then a neighbour key, then
      // another letter), from any group; then the group's words further off.
      {"teh", true, false, {"the", "ten", "tea", "tell"}},
      {"Teh", true, false, {"The", "Ten", "Tea", "Tell"}},
      {"tabel", true, false, {"table", "tables"}},
      {"tab", true, true, {"table", "tables"}},
      {kShalom + "\xE9", false, false, {kShalom}},
      {R(kShalom + "\xE9"), true, false, {kShalom}},
  };
  // ASSERT stops a case at the first miss, because Suggestions() and SuggestionWords are only
  // meaningful after a word was not found.
  for (const Case& c : cases) {
    const TWordCheck r = engine.CheckWord(c.word, c.docEnglish, c.suggestOnly);
    ASSERT_FALSE(r.Found) << c.word;
    ASSERT_NE(engine.Suggestions(), nullptr) << c.word;
    // Passing IsUpper brings the suggestions back in the word's own case, as "Teh" gives "The",
    // "Ten", and so on; the reversed Hebrew word typed in an English document is suggested in its
    // normal order.
    EXPECT_EQ(engine.SuggestionWords(r.IsUpper), c.words) << c.word;
  }
}

TEST(SpellEngine, UserListsFromTheSettingsAndBackThroughAFile) {
  test::TSpellFixture fx;
  test::RecordingMessageSink sink;
  // Relative names: dictionaries from the program folder, user lists from
  // the user's own folder.
  const std::string folder = fx.folder.Folder();
  // Both the program path and the platform override point at the fixture folder so that relative
  // names in the settings resolve there; the override is cleared at the end so later tests see the
  // default.
  ProgPath = folder;
  platform::SetProgramFolderOverride(folder);
  const TSpellFiles files = SpellFilesFromSettings();
  EXPECT_EQ(files.EnglishDic, folder + "NUVHSPE.DIC");
  EXPECT_EQ(files.HebrewUser, UserDataFolder() + "NuvSpelH.tmp");
  {
    TSpellEngine engine;
    ASSERT_TRUE(engine.OpenDictionaries());
    engine.UserList(true).Add("Nuvel", {"", kUserWordAdded});
    engine.UserList(true).Add("skip", {"skip", kUserWordIgnored});
    engine.UserList(true).Add("teh", {"the", kUserWordReplaced});
    // FinishSpelling writes the English list and closes the engine. Added words are written alone,
    // replacements as "word replacement", ignored words not at all, each line ending in CRLF.
    engine.FinishSpelling();
    EXPECT_FALSE(engine.IsOpen());
  }
  std::ifstream in(UserDataFolder() + "NuvSpelE.tmp", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "Nuvel\r\nteh the\r\n");
  TSpellEngine again;
  ASSERT_TRUE(again.OpenDictionaries());
  // A fresh engine reads the list back: the added word is found, and the ignored word, which was
  // not written, is flagged again.
  EXPECT_TRUE(again.CheckWord("Nuvel", true, false).Found);
  EXPECT_FALSE(again.CheckWord("skip", true, false).Found);
  again.FinishSpelling();
  platform::SetProgramFolderOverride("");
  EXPECT_TRUE(sink.requests.empty());
}

// A list an earlier version kept in the settings folder goes on being used
// until the data folder has one.
TEST(SpellEngine, AUserListInTheSettingsFolderIsUsedWhileTheDataFolderHasNone) {
  test::TSpellFixture fx;
  std::filesystem::create_directories(SettingsFolder());
  // A list only in the settings folder is chosen for English, while the Hebrew list, which has no
  // such file, still points at the data folder.
  std::ofstream(SettingsFolder() + "NuvSpelE.tmp") << "Nuvel\r\n";
  EXPECT_EQ(SpellFilesFromSettings().EnglishUser, SettingsFolder() + "NuvSpelE.tmp");
  EXPECT_EQ(SpellFilesFromSettings().HebrewUser, UserDataFolder() + "NuvSpelH.tmp");
  std::filesystem::create_directories(UserDataFolder());
  // Once the data folder holds its own list, that one wins, so these steps must run in this order.
  std::ofstream(UserDataFolder() + "NuvSpelE.tmp") << "Nuvel\r\n";
  EXPECT_EQ(SpellFilesFromSettings().EnglishUser, UserDataFolder() + "NuvSpelE.tmp");
}

TEST(SpellEngine, AMissingDictionaryChecksNothing) {
  test::TSpellFixture fx;
  test::RecordingMessageSink sink;
  TSpellFiles files = fx.files;
  files.HebrewDic = fx.folder.Folder() + "missing.DIC";
  TSpellEngine engine;
  // One missing dictionary fails the whole open even though the English one exists: the engine
  // stays closed and reports the path once.
  EXPECT_FALSE(engine.OpenDictionaries(files));
  EXPECT_FALSE(engine.IsOpen());
  ASSERT_EQ(sink.requests.size(), 1u);
  EXPECT_EQ(sink.requests[0].text, "Cannot Find " + files.HebrewDic);
  // With the engine closed, CheckWord judges nothing rather than flagging the word.
  EXPECT_FALSE(engine.CheckWord("teh", true, false).Checked);
}

}  // namespace
}  // namespace nuvel
