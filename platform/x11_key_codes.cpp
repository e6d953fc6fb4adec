/*
 * Translates between key numbers: evdev codes, X keycodes with their keysyms, and virtual keys.
 * Keys of the main block are read by where they sit on the keyboard, from the row tables, so a
 * letter key maps the same under any layout. Other keys are read by keysym, from the table of
 * pairs. The reverse functions search the same tables, and 0 means no key.
 */
#include "platform/x11_key_codes.h"

#include <utility>

#include "platform/virtual_keys.h"

namespace nuvel::platform {

namespace {

// Each row is indexed by the evdev code minus the row's first code, so code 16 gives 'Q' and 27
// gives VK_OEM_6. The codes between rows (14, 15, 28, 29, 42) give 0.
constexpr uint8_t kRowDigits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_PLUS};  // 2..13
constexpr uint8_t kRowQ[] = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_4, VK_OEM_6};  // 16..27
constexpr uint8_t kRowA[] = {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_1, VK_OEM_7, VK_OEM_3};  // 30..41
constexpr uint8_t kRowZ[] = {VK_OEM_5, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2};  // 43..53

// Keysyms of the keys outside the main block (X11's keysymdef.h values).
constexpr std::pair<uint32_t, uint8_t> kKeysyms[] = {
    {0xFF08, VK_BACK},     {0xFF09, VK_TAB},       {0xFF0D, VK_RETURN},   {0xFF1B, VK_ESCAPE},
    {0x0020, VK_SPACE},    {0xFF50, VK_HOME},      {0xFF51, VK_LEFT},     {0xFF52, VK_UP},
    {0xFF53, VK_RIGHT},    {0xFF54, VK_DOWN},      {0xFF55, VK_PRIOR},    {0xFF56, VK_NEXT},
    {0xFF57, VK_END},      {0xFF63, VK_INSERT},    {0xFFFF, VK_DELETE},   {0xFF13, VK_PAUSE},
    {0xFF6B, VK_CANCEL},   {0xFF61, VK_SNAPSHOT},  {0xFF67, VK_APPS},     {0xFFE1, VK_SHIFT},
    {0xFFE2, VK_SHIFT},    {0xFFE3, VK_CONTROL},   {0xFFE4, VK_CONTROL},  {0xFFE9, VK_MENU},
    {0xFFEA, VK_MENU},     {0xFE03, VK_MENU},      {0xFFE5, VK_CAPITAL},  {0xFF7F, VK_NUMLOCK},
    {0xFF14, VK_SCROLL},   {0xFFEB, VK_LWIN},      {0xFFEC, VK_RWIN},     {0xFF8D, VK_RETURN},
    {0xFFAA, VK_MULTIPLY}, {0xFFAB, VK_ADD},       {0xFFAD, VK_SUBTRACT}, {0xFFAE, VK_DECIMAL},
    {0xFFAF, VK_DIVIDE},   {0xFF95, VK_HOME},      {0xFF96, VK_LEFT},     {0xFF97, VK_UP},
    {0xFF98, VK_RIGHT},    {0xFF99, VK_DOWN},      {0xFF9A, VK_PRIOR},    {0xFF9B, VK_NEXT},
    {0xFF9C, VK_END},      {0xFF9E, VK_INSERT},    {0xFF9F, VK_DELETE},
};

}  // namespace

uint8_t VirtualKeyOfEvdev(uint32_t code) {
  if (code >= 2 && code <= 13) return kRowDigits[code - 2];
  if (code >= 16 && code <= 27) return kRowQ[code - 16];
  if (code >= 30 && code <= 41) return kRowA[code - 30];
  if (code >= 43 && code <= 53) return kRowZ[code - 43];
  if (code == 86) return VK_OEM_102;
  return 0;
}

// Searches the forward map from code 2 through 86 and returns the first match. Only row keys and
// code 86 can match.
uint32_t EvdevOfVirtualKey(uint8_t vk) {
  for (uint32_t code = 2; code <= 86; ++code)
    if (VirtualKeyOfEvdev(code) == vk) return code;
  return 0;
}

uint8_t VirtualKeyOfXKey(uint32_t xKeycode, uint32_t keysym) {
  // An X keycode here is the evdev code plus 8, so keycode 24 gives evdev 16 and then 'Q'. A key's
  // position wins over its keysym.
  if (xKeycode > 8) {
    if (const uint8_t vk = VirtualKeyOfEvdev(xKeycode - 8)) return vk;
  }
  // The keysyms for F1 to F24 run without gaps, so 0xFFC0 gives VK_F1 + 2.
  if (keysym >= 0xFFBE && keysym <= 0xFFD5) return static_cast<uint8_t>(VK_F1 + (keysym - 0xFFBE));  // F1..F24
  if (keysym >= 0xFFB0 && keysym <= 0xFFB9) return static_cast<uint8_t>(VK_NUMPAD0 + (keysym - 0xFFB0));
  for (const auto& [sym, vk] : kKeysyms)
    if (sym == keysym) return vk;
  return 0;
}

uint32_t KeysymOfVirtualKey(uint8_t vk) {
  if (vk >= VK_F1 && vk <= VK_F24) return 0xFFBEu + (vk - VK_F1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return 0xFFB0u + (vk - VK_NUMPAD0);
  if (vk == VK_SHIFT) return 0xFFE1;
  if (vk == VK_CONTROL) return 0xFFE3;
  if (vk == VK_MENU) return 0xFFE9;
  // A virtual key listed more than once gives its first entry, so VK_HOME gives 0xFF50, not
  // 0xFF95.
  for (const auto& [sym, v] : kKeysyms)
    if (v == vk) return sym;
  return 0;
}

}  // namespace nuvel::platform
