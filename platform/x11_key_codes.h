#pragma once
// The virtual keys of X11 keys, for recording and playing every window of an
// X11 desktop: the keys of the main block by their place on the keyboard
// (the evdev key code, the X key code less 8), whatever the layout types
// there, as the program's own key edge takes them; the other keys by their
// X keysym.
#include <cstdint>

namespace nuvel::platform {

// The virtual key of a key of the main block (letters, digits, punctuation)
// by its evdev key code; 0 for a key outside it.
uint8_t VirtualKeyOfEvdev(uint32_t code);
// The evdev key code of a virtual key of the main block; 0 for others.
uint32_t EvdevOfVirtualKey(uint8_t vk);

// The virtual key of an X key: by place for the main block, else by the
// keysym of its first level; 0 for a key without one.
uint8_t VirtualKeyOfXKey(uint32_t xKeycode, uint32_t keysym);
// The keysym that plays a virtual key outside the main block; 0 for none.
uint32_t KeysymOfVirtualKey(uint8_t vk);

// X11 keysyms the recorder looks for.
inline constexpr uint32_t kXkPause = 0xFF13;
inline constexpr uint32_t kXkBreak = 0xFF6B;

}  // namespace nuvel::platform
