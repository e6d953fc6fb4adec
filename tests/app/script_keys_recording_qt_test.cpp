// The keys of the input script (the built program driving itself, as the
// tests drive it) reach the keystroke recorder as a keyboard's keys do: each
// key once, whether a menu shortcut takes it or the editor types it.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/virtual_keys.h"
#include "tests/support/program_run_qt.h"
#include "tools/macro_records.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScriptKeysRecording, EachScriptKeyIsRecordedOnce) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ProgramRun run(fs::path(root.path().toStdString()));
  const fs::path file = run.documents / "a.txt";
  ProgramRun::Write(file, "text\n");
  // Typed keys, a key the editor takes (End) and one a menu shortcut takes
  // (Ctrl+S, which saves, so the program ends unasked).
  ASSERT_EQ(run.Run("menu Record1\nkey End\ntype xy\nkey Ctrl+S\nmenu Record1\nmenu Exit1\n",
                    {QString::fromStdString(file.string())}),
            0)
      << run.errors;
  EXPECT_EQ(ReadAll(file), "textxy\n");
  const auto events = ParseMacroRecords(ReadAll(run.data / "nuvel" / "Didod.mcr"));
  ASSERT_TRUE(events);
  std::vector<uint8_t> down;
  for (const MacroEvent& e : *events) {
    const auto k = KeyOfRecord(e);
    if (k && k->down && !IsModifierKey(k->vk)) down.push_back(k->vk);
  }
  EXPECT_EQ(down, (std::vector<uint8_t>{platform::VK_END, 'X', 'Y', 'S'}));
}

}  // namespace
}  // namespace nuvel
