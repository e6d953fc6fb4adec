/*
 * Tests the macro key file, whose slots 1 to 41 are followed by their names. ParseMacroFile reads
 * one line per slot and then one per name, and FormatMacroFile writes the same layout back,
 * turning each CR in a macro into "{" so that only line ends hold CRs. LoadMacroKeys fills the
 * shared MacroKeys table from a path, LoadMacroKeysForDialog fills only names, and SaveMacroKeysAs
 * asks a dialog callback for a name and writes relative names into the user's data folder.
 * MacroFilePath and KeyFileReadAtStart let a user's file hide the program folder's file of the
 * same name, whatever its case.
 */
#include "core/key_macros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/exceptions.h"
#include "core/ini_location.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

// A temporary program folder with ProgPath on it and a clean macro table.
class KeyMacros : public ::testing::Test {
 protected:
  // ProgPath and MacroKeys are shared state, so both are saved here and put back in TearDown.
  // ProgPath points at the temporary folder so that relative key names resolve there, and the
  // table starts empty.
  void SetUp() override {
    saved_path_ = ProgPath;
    saved_keys_ = MacroKeys;
    ProgPath = temp_.Folder();
    KeyFileName = "DIDOD.key";
    MacroKeys.fill("");
  }
  void TearDown() override {
    ProgPath = saved_path_;
    MacroKeys = saved_keys_;
  }
  // Both ends are included: Lines(1, 3, "m") gives m1, m2 and m3, each followed by eol.
  std::string Lines(int from, int to, const std::string& prefix, const std::string& eol = "\r\n") {
    std::string out;
    for (int i = from; i <= to; ++i) out += prefix + std::to_string(i) + eol;
    return out;
  }
  test::TempProgramFolder temp_;
  std::string saved_path_;
  std::array<std::string, kMacroSlots> saved_keys_;
};

TEST_F(KeyMacros, ParsesLinesIntoSlotsAndNames) {
  struct {
    const char* what;
    std::string bytes;
    int slot;
    std::string macro;
  } cases[] = {
      {"first line", "one\r\ntwo\r\n", 1, "one"},
      {"second line", "one\r\ntwo\r\n", 2, "two"},
      {"empty line is an empty slot", "one\r\n\r\nthree\r\n", 2, ""},
      {"line after an empty one", "one\r\n\r\nthree\r\n", 3, "three"},
      {"LF line ends", "one\ntwo\nthree\n", 3, "three"},
      {"a bare LF stays in its macro", "one\r\ntwo\nthree\r\n", 2, "two\nthree"},
      {"the line after a bare LF", "one\r\ntwo\nthree\r\nfour\r\n", 3, "four"},
      {"an LF right after CR LF starts the macro", "one\r\n\ntwo\r\n", 2, "\ntwo"},
      {"CR line ends", "one\rtwo\rthree\r", 3, "three"},
      {"cut to 30", std::string(40, 'x') + "\r\nnext\r\n", 1, std::string(30, 'x')},
      {"line after a long one", std::string(40, 'x') + "\r\nnext\r\n", 2, "next"},
      {"Ctrl+Z padding ignored", "one\r\ntwo\x1A\x1A", 2, "two"},
      {"NUL padding ignored", std::string("one\r\ntwo\0\0", 10), 2, "two"},
      {"Hebrew bytes kept", "\xE0\xE1{\r\n", 1, "\xE0\xE1{"},
      {"slot past the data is empty", "one\r\n", 41, ""},
  };
  // In a CR LF file a lone LF stays inside its macro, while a file with only LF or only CR ends
  // its lines on those. Lines are cut to 30 bytes, trailing Ctrl+Z or NUL padding is dropped, and
  // bytes above 127 pass unchanged.
  for (const auto& c : cases) {
    EXPECT_EQ(ParseMacroFile(c.bytes).slots[static_cast<size_t>(c.slot)], c.macro) << c.what;
  }
  // 82 lines: the first 41 fill slots 1 to 41, and the next 41 fill names 1 to 41.
  MacroFileContent full = ParseMacroFile(Lines(1, 41, "m") + Lines(1, 41, "name"));
  EXPECT_EQ(full.slots[41], "m41");
  EXPECT_EQ(full.names[1], "name1");
  EXPECT_EQ(full.names[41], "name41");
}

// Enter is kept as "{", so that the line ends stay the only CRs of the file
// and every later slot and name stays on its own line.
TEST_F(KeyMacros, MacrosWithLineEndCharactersKeepTheirSlots) {
  std::array<std::string, kMacroSlots> slots;
  MacroNames names;
  slots[1] = "a b\rc d";
  slots[2] = "<Hello>x";
  slots[3] = "\tx\ny";       // Tab and Ctrl+J
  slots[4] = "\r{z\r";       // Ctrl+M, a typed "{", Enter at the end
  slots[5] = "\n";
  slots[41] = "\x01\x1A\x02last";
  for (int slot = 1; slot <= 41; ++slot) names[static_cast<size_t>(slot)] = "name" + std::to_string(slot);
  names[6] = "two\r\nlines";
  const std::string bytes = FormatMacroFile(slots, names);
  // 41 slot lines and 41 name lines give 82 line ends, so no CR is left inside any slot or name.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 82);
  // These 31 bytes are slots 1 to 4: each CR became "{", while the Tab and the LF stayed.
  EXPECT_EQ(bytes.substr(0, 31), "a b{c d\r\n<Hello>x\r\n\tx\ny\r\n{{z{\r\n");

  const MacroFileContent back = ParseMacroFile(bytes);
  EXPECT_EQ(back.slots[1], "a b{c d");
  EXPECT_EQ(back.slots[2], "<Hello>x");
  EXPECT_EQ(back.slots[3], "\tx\ny");
  EXPECT_EQ(back.slots[4], "{{z{");
  EXPECT_EQ(back.slots[5], "\n");
  EXPECT_EQ(back.slots[6], "");
  // Ctrl+Z inside a line is kept; only trailing padding is dropped.
  EXPECT_EQ(back.slots[41], "\x01\x1A\x02last");
  EXPECT_EQ(back.names[1], "name1");
  // A name loses its CR and LF rather than having them turned into "{".
  EXPECT_EQ(back.names[6], "twolines");
  EXPECT_EQ(back.names[41], "name41");
}

TEST_F(KeyMacros, TenLinesFillTenSlotsAndSlotZeroCopiesSlotTen) {
  // Loading replaces every slot, so a slot past the file's ten lines is cleared, not left stale.
  MacroKeys[20] = "stale";
  temp_.WriteFile("DIDOD.key", Lines(1, 10, "macro"));
  LoadMacroKeys(temp_.Folder() + "DIDOD.key");
  EXPECT_EQ(MacroKeys[1], "macro1");
  EXPECT_EQ(MacroKeys[10], "macro10");
  EXPECT_EQ(MacroKeys[0], "macro10");
  for (int slot = 11; slot <= 41; ++slot) EXPECT_EQ(MacroKeys[static_cast<size_t>(slot)], "") << slot;
}

TEST_F(KeyMacros, MissingFileChangesNothing) {
  MacroKeys[3] = "kept";
  LoadMacroKeys(temp_.Folder() + "nothing.key");
  EXPECT_EQ(MacroKeys[3], "kept");
}

TEST_F(KeyMacros, WholeFileIsReadBeyondTheOldByteLimits) {
  // 41 macros of 30 characters and their names: well over 2000 bytes.
  std::string bytes;
  // 28 letters and a two-digit number keep each macro at exactly 30 bytes, so none is cut. 41
  // lines of 32 bytes plus 41 names of 29 or 30 bytes come to 2533 bytes.
  for (int i = 1; i <= 41; ++i) bytes += std::string(28, 'a') + (i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  bytes += Lines(1, 41, std::string(26, 'n'));
  ASSERT_GT(bytes.size(), 2000u);
  temp_.WriteFile("big.key", bytes);
  LoadMacroKeys(temp_.Folder() + "big.key");
  EXPECT_EQ(MacroKeys[41], std::string(28, 'a') + "41");
  MacroNames names;
  LoadMacroKeysForDialog(names, "big.key");
  EXPECT_EQ(names[41], std::string(26, 'n') + "41");
}

TEST_F(KeyMacros, DialogLoaderTakesNamesAndTheNameMarker) {
  std::string bytes = "abc&;Greeting\r\n" + Lines(2, 41, "m") + Lines(1, 41, "name");
  temp_.WriteFile("DIDOD.KEY", bytes);
  MacroKeys[1] = "untouched";
  MacroNames names;
  names[5] = "old";
  LoadMacroKeysForDialog(names, "DIDOD.key");  // relative to the program folder, any case
  // The text after the "&;" marker in slot 1 names that slot, taking the place of its name line.
  // The old name in slot 5 is overwritten, and MacroKeys is left alone.
  EXPECT_EQ(names[1], "Greeting");
  EXPECT_EQ(names[2], "name2");
  EXPECT_EQ(names[5], "name5");
  EXPECT_EQ(MacroKeys[1], "untouched");
  LoadMacroKeys(temp_.Folder() + "DIDOD.KEY");
  // LoadMacroKeys keeps the whole line, marker included.
  EXPECT_EQ(MacroKeys[1], "abc&;Greeting");
}

TEST_F(KeyMacros, SaveAndLoadRoundTripByteForByte) {
  MacroNames names;
  for (int slot = 1; slot <= 41; ++slot) {
    // Every seventh slot and every fifth name is empty, and each macro holds a "{", an "&" and a
    // byte above 127, to check that all of them survive a save and load.
    MacroKeys[static_cast<size_t>(slot)] = slot % 7 == 0 ? "" : "k" + std::to_string(slot) + "{&1\xE0";
    names[static_cast<size_t>(slot)] = slot % 5 == 0 ? "" : "n" + std::to_string(slot);
  }
  MacroSaveDialog seen;
  ASSERT_TRUE(SaveMacroKeysAs(
      [&](const MacroSaveDialog& d) {
        seen = d;
        return std::optional<std::string>("saved.key");
      },
      names));
  // The callback sees the dialog's title, its filter in description|pattern form, the offered name
  // and the starting folder.
  EXPECT_EQ(seen.title, "Save DIDOD.key As");
  EXPECT_EQ(seen.filter, "Nuvel Macros|*.KEY");
  EXPECT_EQ(seen.file_name, "DIDOD.key");
  EXPECT_EQ(seen.initial_dir, UserDataFolder());

  // A relative name is saved in the user's data folder, never the program folder.
  const std::string first = test::ReadWholeFile(UserDataFolder() + "saved.key");
  EXPECT_FALSE(std::filesystem::exists(temp_.Path("saved.key")));
  EXPECT_EQ(first, FormatMacroFile(MacroKeys, names));
  // Eight bytes: k, 1, {, &, 1, the byte E0, then CR LF.
  EXPECT_EQ(first.substr(0, 8), "k1{&1\xE0\r\n");

  auto before = MacroKeys;
  MacroKeys.fill("");
  LoadMacroKeys(MacroFilePath("saved.key"));
  MacroNames loaded;
  // A different case still finds the same file.
  LoadMacroKeysForDialog(loaded, "SAVED.key");
  for (int slot = 1; slot <= 41; ++slot) EXPECT_EQ(MacroKeys[static_cast<size_t>(slot)], before[static_cast<size_t>(slot)]);
  ASSERT_TRUE(SaveMacroKeysAs([](const MacroSaveDialog&) { return std::optional<std::string>("again.key"); }, loaded));
  // Saving the names that were read back gives the first file byte for byte.
  EXPECT_EQ(test::ReadWholeFile(UserDataFolder() + "again.key"), first);
}

// A user's key file hides the program folder's of the same name.
TEST_F(KeyMacros, TheUsersKeyFileComesBeforeTheFactoryOne) {
  temp_.WriteFile("DIDOD.key", Lines(1, 41, "factory") + Lines(1, 41, "n"));
  EXPECT_EQ(MacroFilePath("DIDOD.key"), temp_.Folder() + "DIDOD.key");
  std::filesystem::create_directories(UserDataFolder());
  std::ofstream(UserDataFolder() + "didod.KEY", std::ios::binary) << Lines(1, 41, "mine") + Lines(1, 41, "n");
  // Once the user has a file of the same name in any case, its real name is returned; an absolute
  // path passes through unchanged.
  EXPECT_EQ(MacroFilePath("DIDOD.key"), UserDataFolder() + "didod.KEY");
  EXPECT_EQ(MacroFilePath("/elsewhere/x.key"), "/elsewhere/x.key");
  LoadMacroKeys(MacroFilePath("DIDOD.key"));
  EXPECT_EQ(MacroKeys[1], "mine1");
}

TEST_F(KeyMacros, CancelledSaveWritesNothingAndFailedSaveRaises) {
  MacroNames names;
  // An empty answer is a cancel: false is returned and nothing is written.
  EXPECT_FALSE(SaveMacroKeysAs([](const MacroSaveDialog&) { return std::optional<std::string>(); }, names));
  EXPECT_TRUE(std::filesystem::is_empty(temp_.Folder()));
  // A folder standing where blocked.key would go makes the write fail, which surfaces as
  // EInOutError.
  std::filesystem::create_directories(std::filesystem::path(UserDataFolder()) / "blocked.key" / "x");
  EXPECT_THROW(SaveMacroKeysAs([](const MacroSaveDialog&) { return std::optional<std::string>("blocked.key"); }, names),
               EInOutError);
}

// A new user has no data folder: the save dialog finds it made, so the file
// it offers goes where every start reads it, and is read back there.
TEST_F(KeyMacros, AFirstSaveGoesWhereTheNextStartReadsIt) {
  ASSERT_FALSE(std::filesystem::exists(UserDataFolder()));
  MacroKeys[1] = "first day";
  MacroNames names;
  names[1] = "greeting";
  bool folderThere = false;
  // A file dialog answers with a whole path: in the folder it opened in.
  const auto saved = SaveMacroKeysAs(
      [&](const MacroSaveDialog& d) {
        // The data folder exists by the time the callback runs, so SaveMacroKeysAs makes it before
        // asking.
        folderThere = std::filesystem::is_directory(d.initial_dir);
        return std::optional<std::string>(d.initial_dir + d.file_name);
      },
      names);
  EXPECT_TRUE(folderThere);
  ASSERT_EQ(saved, UserDataFolder() + "DIDOD.key");
  EXPECT_TRUE(KeyFileReadAtStart(*saved));
  MacroKeys.fill("");
  // A fresh start from the program folder reads the user's file back into MacroKeys.
  ASSERT_TRUE(InitStartUpIn(temp_.Folder()));
  EXPECT_EQ(MacroKeys[1], "first day");
  MacroNames reread;
  LoadMacroKeysForDialog(reread, KeyFileName);
  EXPECT_EQ(reread[1], "greeting");
}

// Which key file the next start reads: the user's DIDOD.key (any case of
// its name), else the program folder's; no other.
TEST_F(KeyMacros, OnlyOneKeyFileIsReadAtStart) {
  const std::filesystem::path elsewhere = std::filesystem::path(temp_.DataHome()) / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::ofstream(elsewhere / "DIDOD.key") << "x\r\n";
  temp_.WriteFile("DIDOD.key", "factory\r\n");
  EXPECT_TRUE(KeyFileReadAtStart(temp_.Folder() + "DIDOD.key")) << "no file of the user's yet";
  std::filesystem::create_directories(UserDataFolder());
  std::ofstream(UserDataFolder() + "didod.KEY") << "mine\r\n";
  std::ofstream(UserDataFolder() + "other.key") << "other\r\n";
  EXPECT_TRUE(KeyFileReadAtStart(UserDataFolder() + "didod.KEY"));
  // A ./ inside the path still names the same file.
  EXPECT_TRUE(KeyFileReadAtStart(UserDataFolder() + "./didod.KEY"));
  EXPECT_FALSE(KeyFileReadAtStart(temp_.Folder() + "DIDOD.key")) << "hidden by the user's";
  EXPECT_FALSE(KeyFileReadAtStart(UserDataFolder() + "other.key"));
  // The right name in another folder is not the file read.
  EXPECT_FALSE(KeyFileReadAtStart((elsewhere / "DIDOD.key").string()));
  EXPECT_FALSE(KeyFileReadAtStart(UserDataFolder() + "missing.key"));
}

// A name keeps 30 characters, as its slot does: what is saved is what the
// next start reads.
TEST_F(KeyMacros, NamesAreSavedAsLongAsTheyAreRead) {
  std::array<std::string, kMacroSlots> slots;
  MacroNames names;
  slots[1] = std::string(30, 'm');
  names[1] = std::string(40, 'n');
  names[2] = std::string(29, 'o') + "\r\np";
  const std::string bytes = FormatMacroFile(slots, names);
  const MacroFileContent read = ParseMacroFile(bytes);
  // The 40-byte name is cut to 30 on save. In the second name the CR LF is dropped, leaving 29 o's
  // and a p, exactly 30.
  EXPECT_EQ(read.names[1], std::string(30, 'n'));
  EXPECT_EQ(read.names[2], std::string(29, 'o') + "p");
  // Formatting what was read gives the same bytes, so save and load agree.
  EXPECT_EQ(FormatMacroFile(read.slots, read.names), bytes);
}

TEST_F(KeyMacros, ReadsTheHandMadeFixture) {
  LoadMacroKeys(test::FixturePath("keymacros/sample.key").string());
  // The fixture keeps Enter as "{" and the name marker inside the macro text, and slot 0 again
  // copies slot 10.
  EXPECT_EQ(MacroKeys[1], "Dear Sir,{{");
  EXPECT_EQ(MacroKeys[2], "");
  EXPECT_EQ(MacroKeys[3], "Yours{&;Closing");
  EXPECT_EQ(MacroKeys[10], "ten");
  EXPECT_EQ(MacroKeys[0], "ten");
}

}  // namespace
}  // namespace nuvel
