// Options | Restore Factory Settings with the shipped first-start copy: the
// user's settings file becomes that copy, the registry store's lists and
// options are gone, and the next start sees the factory settings.
#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/menu_lists_qt.h"
#include "core/menu_mru_qt.h"
#include "core/settings.h"
#include "platform/message_sink.h"
#include "platform/registry_store.h"
#include "tests/support/program_fixture_qt.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;

class RestoreFactory : public test::ProgramFixture {
 protected:
  MainMenuLists& Lists() { return *form->findChild<MainMenuLists*>(); }
};

TEST_F(RestoreFactory, TheShippedCopyHoldsNoSettingAndSaysWhatItIs) {
  const std::string shipped = test::ReadWholeFile(fs::path(NUVEL_PROGRAM_DIR) / "INIBakup");
  ASSERT_FALSE(shipped.empty());
  // Comment lines only: a first start reads every setting as missing.
  for (size_t at = 0; at < shipped.size(); at = shipped.find('\n', at) + 1) {
    EXPECT_EQ(shipped[at], ';') << shipped.substr(at);
    if (shipped.find('\n', at) == std::string::npos) break;
  }
}

TEST_F(RestoreFactory, SettingsAndListsReturnToTheFirstStart) {
  folder.CopyShippedFile("INIBakup");
  shipped = test::ProgramFolderFiles(folder.Folder());  // the program folder as installed
  const std::string factory = folder.ReadFile("INIBakup");
  const std::string kept = WriteFile("kept.txt", "first\r\n");
  const std::string recent = WriteFile("recent.txt", "second\r\n");

  // A changed preference, an option kept in the registry, and a reopen
  // list both written by an earlier run and grown in this one.
  WriteIniString("GENPREFS", "AutoSave", "1");
  form->Item("SheimHashemProtection1")->trigger();
  ASSERT_TRUE(form->Item("SheimHashemProtection1")->isChecked());
  ASSERT_NE(docs->OpenFile(kept, 255, true), nullptr);
  Restart();
  ASSERT_EQ(Lists().ReopenMRU()->ItemsList(), QStringList{QString::fromStdString(kept)});
  ASSERT_NE(docs->OpenFile(recent, 255, true), nullptr);
  ASSERT_EQ(Lists().ReopenMRU()->ItemsList().size(), 2);
  ASSERT_EQ(ReadRegString("GENPREFS", "HebSheimProt"), "1");

  sink.answers = {platform::mrOk};
  form->Item("RestoreFactorySettings1")->trigger();
  EXPECT_FALSE(form->isVisible());
  program.reset();  // whatever the program's end writes is written now

  EXPECT_EQ(test::ReadWholeFile(IniFileName()), factory);
  EXPECT_EQ(test::ReadWholeFile(platform::RegistryStore::DefaultFile()), "");
  platform::RegistryStore registry;
  EXPECT_TRUE(registry.KeyNames("Software").empty());

  Start();
  EXPECT_TRUE(Lists().ReopenMRU()->ItemsList().isEmpty());
  EXPECT_TRUE(Lists().Favorites()->ItemsList().isEmpty());
  EXPECT_FALSE(form->Item("SheimHashemProtection1")->isChecked());
  EXPECT_EQ(ReadIniString("GENPREFS", "AutoSave"), kNotFound);
}

}  // namespace
}  // namespace nuvel
