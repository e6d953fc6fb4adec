/*
 * Tests the settings layer: INI reads and writes, the registry-like store, string lists, start-up
 * set-up and the behaviour on a full disk. INI values live in nuvel/settings/NuvelW.INI under the
 * user's config folder. A missing file, key or value reads as the text "NotFound", and a null
 * value removes its key. SettingsTest points the global ProgPath at a temporary program folder for
 * each test and puts it back afterwards. The full-disk tests use a write-space limit so that
 * writes fail, then check that settings stay in memory for the run, that the user is warned just
 * once, and that files from before are left as they were.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/settings_not_kept.h"
#include "core/shared_state.h"
#include "platform/atomic_file.h"
#include "platform/registry_store.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

// A temporary program folder with ProgPath pointing at it.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgPath;
    // ProgPath is global, so the old value is saved first and restored in TearDown; later tests
    // depend on that.
    ProgPath = temp_.Folder();
  }
  void TearDown() override { ProgPath = saved_; }
  test::TempProgramFolder temp_;
  std::string saved_;
};

TEST_F(SettingsTest, IniFileIsNuvelWIniInTheUsersSettingsFolder) {
  temp_.WriteFile("nuvelw.ini", "[StartUp]\r\nEng_Prompts=No\r\n");
  // The file name, section and key are written in one case and read in another, yet the value is
  // still found.
  EXPECT_EQ(ReadIniString("startup", "ENG_PROMPTS"), "No");
  EXPECT_EQ(IniFileName(), temp_.ConfigFolder() + "nuvel/settings/NuvelW.INI");
}

TEST_F(SettingsTest, MissingFileOrKeyReadsNotFoundAndFirstWriteCreatesTheFile) {
  // Nothing has been written yet, so the first write must create the file along with its folder.
  EXPECT_EQ(ReadIniString("GENPREFS", "ENG_FILE"), "NotFound");
  WriteIniString("GENPREFS", "ENG_FILE", "0");
  EXPECT_EQ(ReadIniString("GENPREFS", "ENG_FILE"), "0");
  EXPECT_EQ(ReadIniString("GENPREFS", "Other"), "NotFound");
  // The file uses CRLF line ends, with the section header on the line before its keys.
  EXPECT_EQ(test::ReadWholeFile(IniFileName()), "[GENPREFS]\r\nENG_FILE=0\r\n");
}

TEST_F(SettingsTest, ValuesComeBackWholeNotCutAt98) {
  // The folder name is 120 characters long, well past 98, so a value cut at a fixed length would
  // fail here.
  const std::string path = "/home/someone/" + std::string(120, 'p') + "/doc.nvw";
  WriteIniString("REOPEN", "File1", path);
  EXPECT_EQ(ReadIniString("REOPEN", "File1"), path);
}

TEST_F(SettingsTest, NullValueRemovesTheKey) {
  WriteIniString("REOPEN", "File1", "a");
  WriteIniString("REOPEN", "File1", std::nullopt);
  EXPECT_EQ(ReadIniString("REOPEN", "File1"), "NotFound");
}

TEST_F(SettingsTest, BooleansAreTrueOnlyForExactlyOne) {
  // The values are given with LF line ends only, and they must still be read.
  temp_.WriteFile("NuvelW.INI", "[G]\nOne=1\nZero=0\nSpace=1 x\nYes=yes\nTrue=True\nTwo=2\nEmpty=\n");
  struct {
    const char* key;
    bool expected;
  } cases[] = {{"One", true},   {"Zero", false}, {"Space", false}, {"Yes", false},
               {"True", false}, {"Two", false},  {"Empty", false}, {"Missing", false}};
  // Only the exact text "1" counts as true. "1 x", "yes", "True", an empty value and a missing key
  // all read false.
  for (const auto& c : cases) EXPECT_EQ(ReadIniBool("G", c.key), c.expected) << c.key;
}

TEST_F(SettingsTest, RegistryStringsLiveUnderTheVersionKey) {
  EXPECT_EQ(ReadRegString("GENPREFS", "ChildState"), "NotFound");
  WriteRegString("GENPREFS", "ChildState", "2");
  // Section and key match whatever their case.
  EXPECT_EQ(ReadRegString("genprefs", "childstate"), "2");
  platform::RegistryStore store;
  // The value is stored under the fixed versioned path, with the section name as the last part.
  EXPECT_EQ(store.ReadString("Software\\Marvek Ila\\NuvelText\\3.55\\GENPREFS", "ChildState"), "2");
  // An empty value reads as absent.
  WriteRegString("GENPREFS", "Empty", "");
  EXPECT_EQ(ReadRegString("GENPREFS", "Empty"), "NotFound");
}

TEST_F(SettingsTest, RegistryListRoundTripWithAShorterSecondList) {
  SaveRegStrings("History_Find", {"one", "two", "three", "four", "five"});
  // The second save rewrites Count and H0 and H1, but leaves H2 to H4 in place.
  SaveRegStrings("History_Find", {"alpha", "beta"});
  std::vector<std::string> list{"kept"};
  // The load appends after what the list already holds, and reads only Count items.
  LoadRegStrings("History_Find", list);
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "alpha", "beta"}));
  // The longer list's tail stays in the key, unread.
  EXPECT_EQ(ReadRegString("History_Find", "Count"), "2");
  EXPECT_EQ(ReadRegString("History_Find", "H4"), "five");
}

TEST_F(SettingsTest, RegistryListItemsKeepLongTexts) {
  const std::string long_item(400, 'z');
  SaveRegStrings("History_File", {long_item});
  std::vector<std::string> list;
  LoadRegStrings("History_File", list);
  EXPECT_EQ(list, std::vector<std::string>{long_item});
}

// A missing, non-numeric, partly numeric or negative Count loads nothing. A gap stops the load at
// the first missing item, and a Count larger than the stored items loads the items that exist.
TEST_F(SettingsTest, BrokenRegistryListsLoadWhatIsSound) {
  struct {
    const char* count;
    std::vector<std::string> items;  // H0.. written as given; "" leaves a gap
    std::vector<std::string> expected;
  } cases[] = {
      {nullptr, {"a"}, {}},
      {"abc", {"a"}, {}},
      {"2x", {"a", "b"}, {}},
      {"-1", {"a"}, {}},
      {"3", {"a", "", "c"}, {"a"}},
      {"5", {"a", "b"}, {"a", "b"}},
  };
  for (const auto& c : cases) {
    // The key is cleared before each case so that items written by an earlier case cannot show up.
    platform::RegistryStore().DeleteKey(RegistryKeyOf("L"));
    {
      platform::RegistryStore store;
      if (c.count) store.WriteString(RegistryKeyOf("L"), "Count", c.count);
      for (size_t i = 0; i < c.items.size(); ++i) {
        if (!c.items[i].empty()) store.WriteString(RegistryKeyOf("L"), "H" + std::to_string(i), c.items[i]);
      }
    }
    std::vector<std::string> list;
    LoadRegStrings("L", list);
    EXPECT_EQ(list, c.expected) << (c.count ? c.count : "(no count)");
  }
}

TEST_F(SettingsTest, InitStartUpNamesFilesLoadsMacrosAndFillsTheDigitTable) {
  // The first line fills MacroKeys[1], and the tenth line goes to MacroKeys[0].
  temp_.WriteFile("DIDOD.KEY", "m1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nten\r\n");
  // Both flags are set true first, so the check below proves that InitStartUpIn clears them.
  DageshState = VowelSkip = true;
  ASSERT_TRUE(InitStartUpIn(temp_.Folder()));
  EXPECT_EQ(ProgPath, temp_.Folder());
  EXPECT_EQ(DataFileName, "DIDOD.drf");
  EXPECT_EQ(KeyFileName, "DIDOD.key");
  EXPECT_EQ(MacroKeys[1], "m1");
  EXPECT_EQ(MacroKeys[0], "ten");
  EXPECT_FALSE(DageshState);
  EXPECT_FALSE(VowelSkip);
  // Only '0' to '9' and '.' are marked in the digit table.
  for (int c = 0; c < 256; ++c) {
    bool digit = (c >= '0' && c <= '9') || c == '.';
    EXPECT_EQ(DigitTable[static_cast<size_t>(c)], digit) << c;
  }
  // The first-run defaults never land in the program's own INI file.
  EXPECT_EQ(ReadIniString("GENPREFS", "WordWrap"), "NotFound");
}

TEST_F(SettingsTest, InitStartUpWithoutAProgramFolderSaysSoAndAsksToEnd) {
  test::RecordingMessageSink sink;
  // An empty program folder fails the start-up and posts a single plain message.
  EXPECT_FALSE(InitStartUpIn(""));
  ASSERT_EQ(sink.requests.size(), 1u);
  EXPECT_EQ(sink.requests[0].text, "Invalid Program Path");
  EXPECT_TRUE(sink.requests[0].plain);
}

// With the settings folder's disk full, a run goes on with its settings in
// memory and reads back what it wrote; it says once, at the first write that
// fails, that they will not be kept, naming the folder and the reason; the
// settings file from before is left as it was, and no empty one is made.
TEST(SettingsOnAFullDisk, AreKeptForTheRunAndToldOnce) {
  constexpr char kFactory[] = "[GENPREFS]\r\nKEY=factory\r\n";
  constexpr char kBefore[] = "[GENPREFS]\r\nKEY=before\r\nOLD=1\r\n";
  struct Case {
    const char* what;
    const char* factory;  // the program folder's settings; null: none
    const char* before;   // the user's settings from an earlier run; null: none
    bool firstStart;      // the run starts as a first run does
  } cases[] = {
      {"settings from an earlier run", kFactory, kBefore, false},
      {"a first run, from the factory settings", kFactory, nullptr, false},
      {"a first run without factory settings", nullptr, nullptr, false},
      {"a first run's start", kFactory, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folders and its own once-per-run warning.
    test::TempProgramFolder temp;  // a run of its own
    if (c.factory) temp.WriteFile("NuvelW.INI", c.factory);
    const std::filesystem::path user = temp.ConfigFolder() + "nuvel/settings/NuvelW.INI";
    if (c.before) {
      std::filesystem::create_directories(user.parent_path());
      std::ofstream(user, std::ios::binary) << c.before;
    }
    test::RecordingMessageSink sink;
    // From here on, writes fail as they would on a full disk.
    platform::SetWriteSpaceLimitForTests(0);
    if (c.firstStart) {
      EXPECT_TRUE(InitStartUpIn(temp.Folder()));
    }
    WriteIniString("GENPREFS", "KEY", "mine");
    WriteIniString("REOPEN", "File1", "/home/u/letter.txt");
    WriteIniString("GENPREFS", "OLD", std::nullopt);
    platform::SetWriteSpaceLimitForTests(-1);
    // The limit is lifted, yet the files are checked below as unchanged: once a write has failed,
    // later writes stay in memory.
    WriteIniString("StartUp", "WindowState", "2");  // the run goes on as it began
    EXPECT_EQ(ReadIniString("GENPREFS", "KEY"), "mine");
    EXPECT_EQ(ReadIniString("REOPEN", "File1"), "/home/u/letter.txt");
    EXPECT_EQ(ReadIniString("GENPREFS", "OLD"), "NotFound");
    // Three failing writes produce a single warning.
    EXPECT_EQ(sink.requests.size(), 1u);
    for (const platform::MessageRequest& told : sink.requests) {
      EXPECT_NE(told.text.find("will not be kept"), std::string::npos) << told.text;
      EXPECT_NE(told.text.find("the disk is full"), std::string::npos) << told.text;
      EXPECT_NE(told.text.find(temp.ConfigFolder() + "nuvel/"), std::string::npos) << told.text;
      EXPECT_EQ(told.type, platform::MsgDlgType::Warning);
    }
    if (c.before) {
      EXPECT_EQ(test::ReadWholeFile(user), c.before);
      // The settings folder still holds only the old file, with nothing new beside it.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(user.parent_path()), std::filesystem::directory_iterator()),
                1);
    } else {
      EXPECT_FALSE(std::filesystem::exists(user));
      // No file is made in the settings folder or in the folder above it.
      EXPECT_FALSE(std::filesystem::exists(temp.ConfigFolder() + "nuvel/NuvelW.INI"));
    }
  }
}

// The settings store (the per-user registry file, which holds the e-book
// settings) on a full disk is told as the settings file is: once a run,
// whichever of the two fails first, and its file from before stays as it was.
TEST(SettingsOnAFullDisk, TheSettingsStoresWritesAreToldWithTheSettingsFiles) {
  for (const bool storeFirst : {true, false}) {
    SCOPED_TRACE(storeFirst ? "the store fails first" : "the settings file fails first");
    test::TempProgramFolder temp;
    const std::filesystem::path store = platform::RegistryStore::DefaultFile();
    { platform::RegistryStore().WriteString("Software\\Nuvel\\Books", "Scan", "before"); }
    const std::string before = test::ReadWholeFile(store);
    ASSERT_FALSE(before.empty());
    // After this call, failures of the store report through the same once-per-run warning that the
    // INI writes use.
    TellSettingsStoreWriteFailures();
    test::RecordingMessageSink sink;
    platform::SetWriteSpaceLimitForTests(0);
    // In this order the INI write fails first, and it is the one that gets told.
    if (!storeFirst) WriteIniString("GENPREFS", "KEY", "mine");
    for (const char* value : {"first", "second"}) {
      platform::RegistryStore written;
      written.WriteString("Software\\Nuvel\\Books", "Scan", value);
      // Flush reports the failed write by returning false.
      EXPECT_FALSE(written.Flush());
    }
    EXPECT_EQ(sink.requests.size(), 1u) << "told at the first write that failed";
    // This later INI failure adds no second warning, whichever side failed first.
    WriteIniString("GENPREFS", "KEY", "again");
    platform::SetWriteSpaceLimitForTests(-1);
    // Clears the reporting set up by TellSettingsStoreWriteFailures so that it does not carry past
    // this case.
    platform::SetRegistryWriteFailed(nullptr);
    ASSERT_EQ(sink.requests.size(), 1u);
    EXPECT_NE(sink.requests[0].text.find("will not be kept"), std::string::npos) << sink.requests[0].text;
    EXPECT_NE(sink.requests[0].text.find("the disk is full"), std::string::npos) << sink.requests[0].text;
    EXPECT_NE(sink.requests[0].text.find(temp.ConfigFolder() + "nuvel/"), std::string::npos) << sink.requests[0].text;
    // The store file keeps its content from before both failed flushes.
    EXPECT_EQ(test::ReadWholeFile(store), before);
  }
}

}  // namespace
}  // namespace nuvel
