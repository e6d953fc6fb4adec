// The keystroke recorder fed by real X keys in the built program: each key
// a user presses is recorded once, with the US layout and with the desktop's
// Hebrew layout, where menu shortcuts work by the key's place.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/virtual_keys.h"
#include "tests/support/x_key_rows_qt.h"
#include "tools/macro_records.h"

namespace nuvel::test {
namespace {

using XKeystrokeRecorder = XKeyRowsTest;

// The keys a recording holds that go down, other than Shift, Ctrl and Alt.
std::optional<std::vector<uint8_t>> KeysDown(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const auto events = ParseMacroRecords(bytes);
  if (!events) return std::nullopt;
  std::vector<uint8_t> keys;
  for (const MacroEvent& e : *events) {
    const auto k = KeyOfRecord(e);
    if (k && k->down && !IsModifierKey(k->vk)) keys.push_back(k->vk);
  }
  return keys;
}

TEST_F(XKeystrokeRecorder, EachKeyIsRecordedOnce) {
  using namespace platform;
  // Ctrl+Shift+R starts and stops a recording; the steps between are
  // recorded: two letters, Enter, Backspace, Select All (Ctrl+A, a menu
  // shortcut) and Right.
  const std::vector<uint8_t> keys = {'A', 'B', VK_RETURN, VK_BACK, 'A', VK_RIGHT};
  const XKeyRow rows[] = {
      // An empty file is saved as UTF-8 under the desktop's locale, its
      // last line without a line end, as Backspace left it.
      {"US layout", "", {"key ctrl+shift+r", "type ab", "key Return BackSpace ctrl+a Right", "key ctrl+shift+r"},
       "ab"},
      // The same keys by their places: the letters type Hebrew, and the
      // shortcuts are found by the place of their letters.
      {"the desktop's Hebrew layout", "",
       {"key ctrl+shift+27", "key 38 56 Return BackSpace ctrl+38 Right", "key ctrl+shift+27"}, "שנ",
       "il", "ctrl+39"},
  };
  const std::filesystem::path recording = Run().data / "nuvel" / "Didod.mcr";
  for (const XKeyRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(recording);
    PlayRows({&row, 1});
    // The recording was written when the stop key came, before the save.
    EXPECT_EQ(KeysDown(recording), keys);
  }
}

}  // namespace
}  // namespace nuvel::test
