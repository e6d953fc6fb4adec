#include "platform/x11_key_codes.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace nuvel::platform {
namespace {

// X key codes of a pc105 keyboard (evdev code + 8) and the keysyms of their
// first level, as the US and Israeli layouts give them.
TEST(X11KeyCodes, KeysOfTheMainBlockGoByTheirPlace) {
  const struct {
    uint32_t xKeycode;
    uint32_t keysym;
    uint8_t vk;
  } rows[] = {
      {38, 0x61, 'A'},            // a
      {38, 0xCF9, 'A'},           // shin, on the same key with the Hebrew layout
      {27, 0x72, 'R'},            // r
      {10, 0x31, '1'},            // 1
      {19, 0x30, '0'},            // 0
      {20, 0x2D, VK_OEM_MINUS},   // -
      {47, 0x3B, VK_OEM_1},       // ;
      {61, 0x2F, VK_OEM_2},       // /
      {94, 0x3C, VK_OEM_102},     // the extra key left of Z
  };
  for (const auto& r : rows) {
    EXPECT_EQ(VirtualKeyOfXKey(r.xKeycode, r.keysym), r.vk) << r.xKeycode;
    EXPECT_EQ(EvdevOfVirtualKey(r.vk) + 8, r.xKeycode) << int(r.vk);  // played back on the same key
  }
}

TEST(X11KeyCodes, OtherKeysGoByTheirKeysymBothWays) {
  const struct {
    uint32_t keysym;
    uint8_t vk;
  } rows[] = {
      {0xFF0D, VK_RETURN}, {0xFF08, VK_BACK},  {0xFF09, VK_TAB},    {0xFF1B, VK_ESCAPE}, {0x0020, VK_SPACE},
      {0xFF51, VK_LEFT},   {0xFF54, VK_DOWN},  {0xFF50, VK_HOME},   {0xFFFF, VK_DELETE}, {0xFF13, VK_PAUSE},
      {0xFFE1, VK_SHIFT},  {0xFFE3, VK_CONTROL}, {0xFFE9, VK_MENU}, {0xFFBE, VK_F1},     {0xFFC7, 0x79},  // F10
      {0xFFB5, VK_NUMPAD0 + 5},
  };
  for (const auto& r : rows) {
    // The X key code of a key outside the main block does not count.
    EXPECT_EQ(VirtualKeyOfXKey(36, r.keysym), r.vk) << std::hex << r.keysym;
    EXPECT_EQ(KeysymOfVirtualKey(r.vk), r.keysym) << int(r.vk);
  }
  // The right-hand modifiers, Break and keys of no virtual key.
  EXPECT_EQ(VirtualKeyOfXKey(105, 0xFFE4), VK_CONTROL);
  EXPECT_EQ(VirtualKeyOfXKey(108, 0xFFEA), VK_MENU);
  EXPECT_EQ(VirtualKeyOfXKey(127, kXkBreak), VK_CANCEL);
  EXPECT_EQ(VirtualKeyOfXKey(200, 0x1008FF11), 0);  // a multimedia key
  EXPECT_EQ(KeysymOfVirtualKey('A'), 0u);           // the main block plays by place
}

}  // namespace
}  // namespace nuvel::platform
