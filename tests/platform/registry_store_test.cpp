/*
 * Exercises RegistryStore, a store of keys and typed values kept in one text file under the user's
 * config folder. Each test first creates a TempProgramFolder so the store's file lands in a
 * scratch folder. Stores are made in inner blocks and destroyed there, and a fresh store then
 * reads back what the file holds. Key paths use backslashes, and key and value names compare
 * without case. A damaged file reads as empty, gives one warning through the message sink, and is
 * set aside under a numbered ".damaged" name once the store writes again.
 */
#include "platform/registry_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

using platform::RegistryRoot;
using platform::RegistryStore;
using platform::RegistryValue;

TEST(RegistryStore, LivesInOneFileUnderTheUserConfigFolder) {
  test::TempProgramFolder temp;
  // The file is the config folder, then "nuvel", then "registry.reg".
  EXPECT_EQ(RegistryStore::DefaultFile(), std::filesystem::path(temp.ConfigFolder()) / "nuvel" / "registry.reg");
  { RegistryStore().WriteString("Software\\X", "v", "1"); }
  EXPECT_TRUE(std::filesystem::exists(RegistryStore::DefaultFile()));
}

TEST(RegistryStore, ValuesSurviveAReloadWithTheirTypes) {
  test::TempProgramFolder temp;
  // The string holds quotes, a backslash, control characters, an embedded NUL (appended on its
  // own, since a literal would end there) and high bytes, so reading it back intact shows the file
  // format escapes each of them.
  const std::string odd = std::string("quote\" back\\slash tab\t cr\r lf\n nul") + '\0' + "\xE0\xFA end";
  {
    RegistryStore store;
    EXPECT_TRUE(store.WriteString("Software\\A\\B", "text", odd));
    EXPECT_TRUE(store.WriteInteger("Software\\A\\B", "number", -5));
    EXPECT_TRUE(store.WriteString("Software\\A\\B", "", "default"));
    EXPECT_TRUE(store.WriteInteger("Software\\A", "max", 0x7FFFFFFF));
    // The key is created with no values; finding it after the reload shows keys without values are
    // saved too.
    EXPECT_TRUE(store.CreateKey("Software\\Empty\\Key"));
  }
  RegistryStore store;
  // The key path is given in lower case and the value name in upper case, and the value is still
  // found.
  EXPECT_EQ(store.ReadString("software\\a\\b", "TEXT"), odd);
  EXPECT_EQ(store.ReadInteger("Software\\A\\B", "number"), -5);
  EXPECT_EQ(store.ReadString("Software\\A\\B", ""), "default");
  EXPECT_EQ(store.ReadInteger("Software\\A", "max"), 0x7FFFFFFF);
  EXPECT_TRUE(store.KeyExists("Software\\Empty\\Key"));
  // A value is read only as the type it was written with.
  EXPECT_EQ(store.ReadString("Software\\A\\B", "number"), std::nullopt);
  EXPECT_EQ(store.ReadInteger("Software\\A\\B", "text"), std::nullopt);
  EXPECT_EQ(store.KeyNames("Software\\A"), (std::vector<std::string>{"B"}));
  // Value names come back in the order they were written, with the empty name last because it was
  // written last.
  EXPECT_EQ(store.ValueNames("Software\\A\\B"), (std::vector<std::string>{"text", "number", ""}));
}

TEST(RegistryStore, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
  test::TempProgramFolder temp;
  RegistryStore store;
  store.WriteString("Software\\MixedCase", "Value", "1");
  // This write differs only in case, so it reaches the same key and value: the data is replaced,
  // while the spelling first used is kept.
  store.WriteString("SOFTWARE\\mixedcase", "VALUE", "2");
  EXPECT_EQ(store.KeyNames("software"), (std::vector<std::string>{"MixedCase"}));
  EXPECT_EQ(store.ValueNames("Software\\MixedCase"), (std::vector<std::string>{"Value"}));
  EXPECT_EQ(store.ReadString("Software\\MixedCase", "value"), "2");
}

TEST(RegistryStore, RootsAreSeparate) {
  test::TempProgramFolder temp;
  RegistryStore store;
  store.WriteString("K", "v", "user");
  // SetRoot switches the tree that later calls act on; the Users root has its own "K", and the
  // current user's "K" is unchanged.
  store.SetRoot(RegistryRoot::Users);
  EXPECT_FALSE(store.KeyExists("K"));
  store.WriteString("K", "v", "users");
  store.SetRoot(RegistryRoot::CurrentUser);
  EXPECT_EQ(store.ReadString("K", "v"), "user");
}

TEST(RegistryStore, DeletesKeysWithSubkeysAndValues) {
  test::TempProgramFolder temp;
  RegistryStore store;
  store.WriteString("S\\A\\B", "v", "1");
  store.WriteString("S\\A", "w", "1");
  // The delete matches "W" to "w" without case; the repeat returns false because the value is
  // already gone.
  EXPECT_TRUE(store.DeleteValue("S\\A", "W"));
  EXPECT_FALSE(store.DeleteValue("S\\A", "w"));
  // Deleting S\A also removes its subkey B, the parent S stays, and a second delete of the same
  // key returns false.
  EXPECT_TRUE(store.DeleteKey("s\\a"));
  EXPECT_FALSE(store.KeyExists("S\\A\\B"));
  EXPECT_TRUE(store.KeyExists("S"));
  EXPECT_FALSE(store.DeleteKey("S\\A"));
}

TEST(RegistryStore, MoveKeyTakesAllSubkeysAndNeverOverwrites) {
  test::TempProgramFolder temp;
  RegistryStore store;
  store.WriteString("P\\old\\GENPREFS", "ChildState", "2");
  store.WriteString("P\\old", "top", "t");
  store.WriteString("P\\taken", "x", "1");

  // The move is refused onto an existing key, into its own subkey, and from a missing key, and a
  // refused move leaves the target's values as they were.
  EXPECT_FALSE(store.MoveKey("P\\old", "P\\taken", true));
  EXPECT_EQ(store.ReadString("P\\taken", "x"), "1");
  EXPECT_FALSE(store.ValueExists("P\\taken", "top"));
  EXPECT_FALSE(store.MoveKey("P\\old", "P\\old\\inner", true));
  EXPECT_FALSE(store.MoveKey("P\\missing", "P\\new", true));

  // With false the source key is kept, so the move acts as a copy; with true the source is removed
  // afterwards.
  EXPECT_TRUE(store.MoveKey("P\\old", "P\\new", false));
  EXPECT_TRUE(store.KeyExists("P\\old"));
  EXPECT_TRUE(store.MoveKey("P\\old", "P\\newer", true));
  EXPECT_FALSE(store.KeyExists("P\\old"));
  EXPECT_EQ(store.ReadString("P\\newer\\GENPREFS", "ChildState"), "2");
  EXPECT_EQ(store.ReadString("P\\newer", "top"), "t");
  // Subkey names are listed in the order the keys were made.
  EXPECT_EQ(store.KeyNames("P"), (std::vector<std::string>{"taken", "new", "newer"}));
}

TEST(RegistryStore, RefusesKeyNamesWithControlCharacters) {
  test::TempProgramFolder temp;
  RegistryStore store;
  // A newline in the key path makes the whole write fail, so not even the parent "S" is created;
  // an empty path is refused as well.
  EXPECT_FALSE(store.WriteString("S\\bad\nname", "v", "1"));
  EXPECT_FALSE(store.KeyExists("S"));
  EXPECT_FALSE(store.CreateKey(""));
}

TEST(RegistryStore, NothingIsWrittenUntilSomethingChanges) {
  test::TempProgramFolder temp;
  { RegistryStore store; EXPECT_FALSE(store.KeyExists("S")); }
  EXPECT_FALSE(std::filesystem::exists(RegistryStore::DefaultFile()));
}

// A list the program erases and writes again on every quit (the recent
// files, the histories) leaves the file alone when it comes out the same;
// the file is replaced (a new inode) only when its text changes.
TEST(RegistryStore, AListWrittenAgainAsItWasLeavesTheFileAlone) {
  test::TempProgramFolder temp;
  // Each call uses a fresh store that deletes the list and writes it again, the way the program
  // does on each quit.
  auto writeList = [](const std::vector<std::string>& items) {
    RegistryStore store;
    store.DeleteKey("Software\\P\\List");
    store.WriteInteger("Software\\P\\List", "Count", static_cast<int32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) store.WriteString("Software\\P\\List", std::to_string(i), items[i]);
  };
  const auto file = RegistryStore::DefaultFile();
  // An inode of 0 stands for a file that stat cannot find, so the ASSERT below also checks the
  // file was written.
  auto inode = [&file]() -> ino_t {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  };

  writeList({"a.txt", "b.txt"});
  const auto first = inode();
  ASSERT_NE(first, 0u);
  writeList({"a.txt", "b.txt"});
  // The inode is unchanged, so the second, identical write did not replace the file.
  EXPECT_EQ(inode(), first);

  writeList({"b.txt", "a.txt"});
  // A different order changes the text, so the file is replaced and gets a new inode.
  EXPECT_NE(inode(), first);
  RegistryStore store;
  EXPECT_EQ(store.ReadString("Software\\P\\List", "0"), "b.txt");
  EXPECT_EQ(store.ReadString("Software\\P\\List", "1"), "a.txt");
}

struct DamageCase {
  const char* name;
  const char* content;
};

// Lets gtest print a case by its name instead of dumping the raw content.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedRegistry : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRegistry, ReadsAsEmptyWithOneWarningAndKeepsTheDamagedFile) {
  test::TempProgramFolder temp;
  test::RecordingMessageSink sink;
  auto file = RegistryStore::DefaultFile();
  std::filesystem::create_directories(file.parent_path());
  {
    std::ofstream out(file, std::ios::binary);
    out << GetParam().content;
  }
  {
    RegistryStore store;
    EXPECT_TRUE(store.KeyNames("").empty());
    // A second store opened on the same damaged file does not add a second warning.
    RegistryStore again;  // the same damage is reported only once
  }
  ASSERT_EQ(sink.requests.size(), 1u);
  EXPECT_EQ(sink.requests[0].type, platform::MsgDlgType::Warning);
  {
    RegistryStore store;
    // This write moves the damaged file aside to ".damaged" and writes a new file holding only the
    // new value.
    store.WriteString("S", "v", "new");
  }
  EXPECT_EQ(test::ReadWholeFile(file.string() + ".damaged"), GetParam().content);
  EXPECT_EQ(RegistryStore().ReadString("S", "v"), "new");
  // Rewriting and reloading add no warning, so the count stays at the single one from the damage.
  EXPECT_EQ(sink.requests.size(), 1u);
}

TEST(DamagedRegistryAgain, EachDamageKeepsItsOwnNumberedCopy) {
  test::TempProgramFolder temp;
  test::RecordingMessageSink sink;
  const auto file = RegistryStore::DefaultFile();
  std::filesystem::create_directories(file.parent_path());
  // Each damage ends with an unclosed "[", so each file fails to read and is set aside in turn.
  const std::string damages[] = {"first damage [", "second damage [", "third damage ["};
  for (const std::string& damage : damages) {
    {
      std::ofstream out(file, std::ios::binary);
      out << damage;
    }
    RegistryStore store;
    store.WriteString("S", "v", "new");
  }
  // The first copy is plain ".damaged" and later ones get ".2" and ".3", so an earlier copy is
  // never overwritten.
  EXPECT_EQ(test::ReadWholeFile(file.string() + ".damaged"), damages[0]);
  EXPECT_EQ(test::ReadWholeFile(file.string() + ".damaged.2"), damages[1]);
  EXPECT_EQ(test::ReadWholeFile(file.string() + ".damaged.3"), damages[2]);
  ASSERT_EQ(sink.requests.size(), 3u);
  // Each warning names the copy the damage is kept in.
  EXPECT_NE(sink.requests[1].text.find(file.string() + ".damaged.2."), std::string::npos) << sink.requests[1].text;
  EXPECT_EQ(RegistryStore().ReadString("S", "v"), "new");
}

// Each case names its test after its name field; the contents cover a value before any key, an
// unknown root, an unclosed header, an unclosed quote, an unknown escape, a dword too short, and
// raw binary.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedRegistry,
                         ::testing::Values(DamageCase{"ValueBeforeKey", "\"v\"=\"1\"\n"},
                                           DamageCase{"UnknownRoot", "[HKEY_NOWHERE\\x]\n"},
                                           DamageCase{"UnclosedHeader", "[HKEY_CURRENT_USER\\x\n"},
                                           DamageCase{"UnclosedQuote", "[HKEY_CURRENT_USER\\x]\n\"v\"=\"1\n"},
                                           DamageCase{"BadEscape", "[HKEY_CURRENT_USER\\x]\n\"v\"=\"\\q\"\n"},
                                           DamageCase{"ShortDword", "[HKEY_CURRENT_USER\\x]\n\"v\"=dword:12\n"},
                                           DamageCase{"Binary", "\x01\x02\xFF["}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuvel
