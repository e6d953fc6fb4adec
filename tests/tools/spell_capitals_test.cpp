// English words in capitals, capitalised, in lower case and of mixed case
// against the dictionary the build makes from hunspell-en-us. The answers
// are Hunspell's (`hunspell -d en_US -l`, 1.7.1 with en_US 2020.12.07),
// taken once and kept here: a word in capitals is found where the list has
// it in any case ("LONDON" as "London", "MCDONALD" as "McDonald"), a word of
// mixed case only as the list has it, a possessive only where the list
// holds it; and a proper noun in lower case, which Hunspell flags, is taken
// through its capitalised form (the one difference).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_program_folder.h"
#include "tools/spell_engine.h"

namespace nuvel {
namespace {

struct Row {
  const char* word;
  bool hunspell;  // Hunspell takes it
  bool ours;      // the engine takes it
};

// Where the two differ the row says why.
const Row kRows[] = {
    {"LONDON", true, true},
    {"London", true, true},
    {"london", false, true},  // a word is also looked up with its first letter capitalised
    {"MONDAY", true, true},
    {"Monday", true, true},
    {"monday", false, true},  // likewise
    {"PARIS", true, true},
    {"Paris", true, true},
    {"JANUARY", true, true},
    {"January", true, true},
    {"AMERICA", true, true},
    {"BOSTON", true, true},
    {"SHAKESPEARE", true, true},
    {"Shakespeare", true, true},
    {"HOUSE", true, true},
    {"House", true, true},
    {"house", true, true},
    {"THE", true, true},
    {"WALKING", true, true},
    {"Walking", true, true},
    {"HOUSSE", false, false},
    {"Housse", false, false},
    {"housse", false, false},
    {"LONDONN", false, false},
    {"Londonn", false, false},
    {"NASA", true, true},
    {"Nasa", false, false},
    {"nasa", false, false},
    {"IBM", true, true},
    {"Ibm", false, false},
    {"ibm", false, false},
    {"LoNDON", false, false},
    {"lONDON", false, false},
    {"LONDON'S", true, true},
    {"London's", true, true},
    {"DON'T", true, true},
    {"Don't", true, true},
    {"don't", true, true},
    {"DoN'T", false, false},
    // Possessives the list does not hold.
    {"took's", false, false},
    {"humble's", false, false},
    {"pes's", false, false},
    {"TOOK'S", false, false},
    {"Humble's", false, false},
    {"london's", false, true},  // the proper noun again
    {"Nasa's", false, false},
    // Possessives it holds.
    {"house's", true, true},
    {"House's", true, true},
    {"HOUSE'S", true, true},
    {"NASA's", true, true},
    {"word's", true, true},
    // Entries of mixed case, in capitals and otherwise.
    {"McDonald", true, true},
    {"MCDONALD", true, true},
    {"MCDONALD'S", true, true},
    {"Mcdonald", false, false},
    {"mcdonald", false, false},
    {"McDONALD", false, false},
    {"iPhone", true, true},
    {"IPHONE", true, true},
    {"IPhone", false, false},
    {"Iphone", false, false},
    {"iphone", false, false},
    {"PostgreSQL", true, true},
    {"POSTGRESQL", true, true},
    {"Postgresql", false, false},
    {"O'BRIEN", true, true},
    {"O'brien", false, false},
    {"o'brien", false, false},
    // Capitals inside a word of the list.
    {"rePrisal", false, false},
    {"hOUSE", false, false},
    {"houSe", false, false},
    {"WalKing", false, false},
    {"LoNDON", false, false},
    {"lONDON", false, false},
};

TEST(SpellCapitals, WordsInCapitalsAreFoundAsHunspellFindsThem) {
  test::RecordingMessageSink sink;
  const test::TempProgramFolder scratch;
  TSpellFiles files;
  files.EnglishDic = std::string(NUVEL_PROGRAM_DIR) + "/NUVHSPE.DIC";
  files.HebrewDic = std::string(NUVEL_PROGRAM_DIR) + "/NUVHSPH.DIC";
  files.EnglishUser = scratch.Folder() + "user-en.tmp";
  files.HebrewUser = scratch.Folder() + "user-he.tmp";
  TSpellEngine engine;
  ASSERT_TRUE(engine.OpenDictionaries(files));
  for (const Row& r : kRows) {
    const TWordCheck check = engine.CheckWord(r.word, true, false, 255, false);
    EXPECT_TRUE(check.Checked) << r.word;
    EXPECT_EQ(check.Found, r.ours) << r.word << (r.ours == r.hunspell ? " (as Hunspell)" : "");
  }
}

}  // namespace
}  // namespace nuvel
