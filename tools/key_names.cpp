/*
 * Holds a fixed table of bracketed key names, sorted without regard to ASCII case, each with the
 * character it types or a scan code. It converts between the key-macro editor's memo text and the
 * stored macro string. Every lookup goes through Find, a binary search that works only because the
 * table is sorted with the same comparison it searches with. TextAsKeys turns memo text into keys
 * and DisplayAsText turns keys back into text. The length checks and the unit-moving helpers all
 * parse names with KnownNameAt, so caret moves, deletions and insert limits agree with what is
 * stored.
 */
#include "tools/key_names.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/virtual_keys.h"

namespace nuvel {

namespace {

using namespace platform;

// The most characters a stored macro keeps: StoreTextAsKeys cuts to it and FitsInMacro tests
// against it.
constexpr size_t kMaxMacroChars = 30;

// Only ASCII a to z change, by the fixed offset between the cases; every other byte, 8-bit letters
// included, stays as it is.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Compares without regard to ASCII case, byte by byte.
int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Bytes are compared as unsigned, so 8-bit characters sort after ASCII ones.
    const auto x = static_cast<uint8_t>(Upper(a[i]));
    const auto y = static_cast<uint8_t>(Upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When all common bytes are equal, a string that is a prefix of the other sorts first, e.g. "ab"
  // before "AbC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The names live as long as the program, in one list built once.
struct Table {
  // Owns the name strings that the records view; names is filled once in the constructor and never
  // changed afterwards.
  std::vector<std::string> names;
  // Sorted by name, in the order that Find's binary search expects.
  std::vector<KeyNameRecord> records;
  Table() {
    std::vector<std::pair<std::string, std::pair<uint8_t, uint8_t>>> rows;
    auto add = [&rows](std::string name, uint8_t code, uint8_t scan) {
      // Every name gets its brackets here, so tokens are matched with their "<" and ">" included.
      rows.push_back({"<" + name + ">", {code, scan}});
    };
    add("BkSp", 8, 0);
    add("Enter", 13, 0);
    add("Tab", 9, 0);
    static constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (int i = 0; i < 26; ++i) {
      const std::string letter(1, static_cast<char>('A' + i));
      // Ctrl with a letter types its place in the alphabet (Ctrl+A 1, Ctrl+Z 26) and has no scan
      // code.
      add("Ctrl+" + letter, static_cast<uint8_t>(i + 1), 0);
      // Alt with a letter types nothing and is known only by its scan code from kLetterScan, in
      // alphabet order.
      add("Alt+" + letter, 0, kLetterScan[i]);
    }
    // Alt+1 to Alt+9 take 120 to 128: for d = 1, 119 + 1 gives 120.
    for (int d = 1; d <= 9; ++d) add("Alt+" + std::to_string(d), 0, static_cast<uint8_t>(119 + d));
    add("Alt+0", 0, 129);
    add("Alt+-", 0, 130);
    add("Alt+=", 0, 131);
    // F1..F10 59..68; with Shift 84..93, Ctrl 94..103, Alt 104..113;
    // F11 and F12 133/134, with Shift 135/136, Ctrl 137/138, Alt 139/140.
    for (int f = 1; f <= 12; ++f) {
      const std::string key = "F" + std::to_string(f);
      // For f = 3, base(59, 133) gives 59 + 2 = 61; for f = 12 it gives 133 + 1 = 134.
      const auto base = [f](int ten, int eleven) {
        return static_cast<uint8_t>(f <= 10 ? ten + f - 1 : eleven + (f - 11));
      };
      add(key, 0, base(59, 133));
      add("Shift+" + key, 0, base(84, 135));
      add("Ctrl+" + key, 0, base(94, 137));
      add("Alt+" + key, 0, base(104, 139));
    }
    add("Home", 0, 71);
    add("Up", 0, 72);
    add("PgUp", 0, 73);
    add("Left", 0, 75);
    add("Right", 0, 77);
    add("End", 0, 79);
    add("Down", 0, 80);
    add("PgDn", 0, 81);
    add("Ins", 0, 82);
    add("Del", 0, 83);
    add("Shift+Tab", 0, 15);
    add("Ctrl+Left", 0, 115);
    add("Ctrl+Right", 0, 116);
    add("Ctrl+End", 0, 117);
    add("Ctrl+PgDn", 0, 118);
    add("Ctrl+Home", 0, 119);
    add("Ctrl+PgUp", 0, 132);
    // Sorting with CompareNoCase rather than the strings' own order is what lets Find search with
    // case ignored.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return CompareNoCase(a.first, b.first) < 0; });
    // Names are copied out first, so the views made in the next loop point at strings that no
    // longer move.
    names.reserve(rows.size());
    for (const auto& r : rows) names.push_back(r.first);
    for (size_t i = 0; i < rows.size(); ++i) {
      records.push_back({names[i], rows[i].second.first, rows[i].second.second});
    }
  }
};

// Built once on first use and kept to the end of the program, so the pointers from Find and the
// span from KeyNameTable stay valid.
const Table& TheTable() {
  static const Table table;
  return table;
}

// Binary search for a whole bracketed token with case ignored: "<enter>" finds the "<Enter>"
// record, but "<Enter>x" finds none. Returns a pointer into the table, or null when there is no
// match.
const KeyNameRecord* Find(std::string_view token) {
  const auto& r = TheTable().records;
  size_t lo = 0, hi = r.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    const int c = CompareNoCase(token, r[mid].name);
    if (c == 0) return &r[mid];
    if (c < 0) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return nullptr;
}

// The length of the known bracketed name that starts at `at`, 0 when none.
size_t KnownNameAt(std::string_view text, size_t at) {
  if (at >= text.size() || text[at] != '<') return 0;
  const size_t close = text.find('>', at + 1);
  // Names are at most 15 characters long, so a longer span cannot be one and is not looked up.
  if (close == std::string_view::npos || close - at + 1 > 15) return 0;
  const size_t next = text.find('<', at + 1);
  // A "<" before the ">" means any name starts at that later "<": in "<<Tab>", position 0 gives 0
  // and position 1 gives 5.
  if (next != std::string_view::npos && next < close) return 0;
  // Example: in "a<Enter>b" at 1, close is 7, the token is "<Enter>", and 7 is returned.
  return Find(text.substr(at, close - at + 1)) ? close - at + 1 : 0;
}

}  // namespace

std::span<const KeyNameRecord> KeyNameTable() { return TheTable().records; }

std::string TextToKey(std::string_view token) {
  const KeyNameRecord* r = Find(token);
  // Unknown tokens, such as "<abc>", stay as typed, brackets included.
  if (!r) return std::string(token);
  // A key that types nothing stores nothing, so "<F1>" gives an empty string.
  if (r->code == 0) return {};
  return std::string(1, static_cast<char>(r->code));
}

namespace {

// The macro string of a memo's text, whole.
std::string TextAsKeys(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      out.push_back(text[i++]);
      continue;
    }
    // "<<" is the way to store a single "<": "a<<b" gives "a<b".
    if (i + 1 < text.size() && text[i + 1] == '<') {
      out.push_back('<');
      i += 2;
      continue;
    }
    // The token runs to the next "<" or ">", or to the end when there is neither. A ">" belongs to
    // the token, while a "<" starts the next one. For example, "<ab<Tab>" gives "<ab", kept as it
    // is, and a tab, four characters in all.
    size_t end = text.find_first_of("<>", i + 1);
    if (end == std::string_view::npos) {
      end = text.size();
    } else if (text[end] == '>') {
      ++end;
    }
    out += TextToKey(text.substr(i, end - i));
    i = end;
  }
  return out;
}

// How much of a paste is looked at: far more than a memo that stores 30
// characters can show, even in names of keys that type nothing.
constexpr size_t kMostLookedAt = 1024;

}  // namespace

std::string StoreTextAsKeys(std::string_view text) {
  std::string out = TextAsKeys(text);
  // Anything past the first 30 stored characters is dropped.
  if (out.size() > kMaxMacroChars) out.resize(kMaxMacroChars);
  return out;
}

// Counts after conversion, so "<Enter>" counts 1 and "<F1>" counts 0.
size_t StoredLength(std::string_view text) { return TextAsKeys(text).size(); }

bool FitsInMacro(std::string_view text) { return StoredLength(text) <= kMaxMacroChars; }

std::string_view FittingInsertion(std::string_view before, std::string_view inserted, std::string_view after) {
  const std::string head(before);
  const std::string tail(after);
  size_t fits = 0;
  // The text around changes what a unit stores (a "<" before "Enter>" makes
  // one key of seven characters), so each longer start is tried whole, up to
  // the first that does not fit.
  for (size_t end = 0; end < inserted.size() && end < kMostLookedAt;) {
    // A known name at this point is added as one step, so a name is never taken in part; any other
    // byte is one step.
    const size_t name = KnownNameAt(inserted, end);
    end += name != 0 ? name : 1;
    // Each trial converts the whole text, so that text around the insertion is counted as it will
    // actually be stored.
    if (!FitsInMacro(head + std::string(inserted.substr(0, end)) + tail)) break;
    fits = end;
  }
  // The result views `inserted`, so it lives only as long as that text does.
  return inserted.substr(0, fits);
}

std::string DisplayAsText(std::string_view keys) {
  const auto records = KeyNameTable();
  std::string out;
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto b = static_cast<uint8_t>(keys[i]);
    if (b == '{') {  // plays as Enter, and the key file keeps Enter so
      out += "<Enter>";
      continue;
    }
    // The test for '{' comes first because this range holds it. Bytes 127, 128 and 251 to 255 go
    // on to the named lookups below.
    if ((b >= 32 && b <= 126) || (b >= 129 && b <= 250)) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    if (b == 0) {
      // A 0 at the very end is dropped and ends the output.
      if (i + 1 >= keys.size()) break;
      const auto scan = static_cast<uint8_t>(keys[++i]);
      // Linear search of the name-sorted table: the first name with code 0 and this scan code is
      // shown, and a scan code with no record shows nothing.
      const auto it = std::find_if(records.begin(), records.end(),
                                   [scan](const KeyNameRecord& r) { return r.code == 0 && r.scan == scan; });
      if (it != records.end()) out += it->name;
      continue;
    }
    // The key's own name before a Ctrl+letter that types the same code.
    const KeyNameRecord* named = nullptr;
    for (const KeyNameRecord& r : records) {
      if (r.code != b) continue;
      // A byte typed both by a named key and by Ctrl with a letter shows the key's name: 13 gives
      // "<Enter>" rather than "<Ctrl+M>", while 1 gives "<Ctrl+A>".
      if (!named || (named->name.starts_with("<Ctrl+") && !r.name.starts_with("<Ctrl+"))) named = &r;
    }
    if (named) {
      out += named->name;
    } else {
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

std::string KeyName(uint8_t vk) {
  // Letter and digit virtual key codes equal their uppercase ASCII characters, so the code itself
  // is the name.
  if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(vk));
  if (vk >= '0' && vk <= '9') return std::string(1, static_cast<char>(vk));
  // Relies on F1 to F24 and the ten numpad digits having consecutive codes: VK_F1 + 2 gives "F3".
  if (vk >= VK_F1 && vk <= VK_F24) return "F" + std::to_string(vk - VK_F1 + 1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return "Num " + std::to_string(vk - VK_NUMPAD0);
  switch (vk) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    case VK_PAUSE: return "Pause";
    case VK_MULTIPLY: return "Num *";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_DECIMAL: return "Num Del";
    case VK_DIVIDE: return "Num /";
    case VK_OEM_1: return ";";
    case VK_OEM_PLUS: return "=";
    case VK_OEM_COMMA: return ",";
    case VK_OEM_MINUS: return "-";
    case VK_OEM_PERIOD: return ".";
    case VK_OEM_2: return "/";
    case VK_OEM_3: return "`";
    case VK_OEM_4: return "[";
    case VK_OEM_5: return "\\";
    case VK_OEM_6: return "]";
    case VK_OEM_7: return "'";
    // An empty name makes KeyToText write nothing for the key.
    default: return {};
  }
}

std::string KeyToText(uint8_t vk, bool shift, bool ctrl, bool alt) {
  const auto wrap = [ctrl, alt](const std::string& name) {
    // Ctrl is tested first, so Ctrl+Alt+A is written as "<Ctrl+A>".
    if (ctrl) return "<Ctrl+" + name + ">";
    if (alt) return "<Alt+" + name + ">";
    return name;
  };
  if (vk >= 'A' && vk <= 'Z') return wrap(std::string(1, static_cast<char>(vk)));
  if (vk >= '0' && vk <= '9') {
    // The shifted digit is taken from the string by index, where index 0 is ")", so Shift+1 gives
    // "!".
    return wrap(std::string(1, shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk)));
  }
  struct Shifted { uint8_t vk; char ch; };
  static constexpr Shifted kShifted[] = {
      {VK_OEM_1, ':'}, {VK_OEM_PLUS, '+'}, {VK_OEM_COMMA, '<'}, {VK_OEM_MINUS, '_'},
      {VK_OEM_PERIOD, '>'}, {VK_OEM_2, '?'}, {VK_OEM_3, '~'}, {VK_OEM_4, '{'},
      {VK_OEM_5, '|'}, {VK_OEM_6, '}'}, {VK_OEM_7, '"'},
  };
  // A shifted punctuation key gives its shifted character alone, and Ctrl and Alt are not written.
  if (shift) {
    for (const Shifted& s : kShifted) {
      if (s.vk == vk) return std::string(1, s.ch);
    }
  }
  const std::string name = KeyName(vk);
  if (name.empty()) return {};
  // Shift with any other named key is written as "<Shift+name>" with Ctrl and Alt dropped, e.g.
  // "<Shift+F1>".
  if (shift) return "<Shift+" + name + ">";
  // One-character names here are punctuation: without a modifier they are written as themselves,
  // ";" and not "<;>".
  if (name.size() == 1) return ctrl || alt ? wrap(name) : name;
  if (ctrl) return "<Ctrl+" + name + ">";
  if (alt) return "<Alt+" + name + ">";
  // Longer names are bracketed: VK_LEFT gives "<Left>", and with Ctrl "<Ctrl+Left>".
  return "<" + name + ">";
}

size_t UnitStartBefore(std::string_view text, size_t caret) {
  // A caret past the end is taken as the end; at 0 there is nothing before it.
  if (caret == 0 || caret > text.size()) return caret == 0 ? 0 : text.size();
  if (text[caret - 1] == '>') {
    const size_t open = text.rfind('<', caret - 1);
    // Only a known name ending exactly at the caret is one unit. In "ab<Tab>" with caret 7, open
    // is 2 and the name is 5 long, so 2 is returned. In "ab<xy>" the caret steps back by one.
    if (open != std::string_view::npos && KnownNameAt(text, open) == caret - open) return open;
  }
  return caret - 1;
}

size_t UnitEndAfter(std::string_view text, size_t caret) {
  if (caret >= text.size()) return text.size();
  // A known name starting at the caret is skipped whole, so "<Enter>" moves it by 7.
  if (const size_t n = KnownNameAt(text, caret)) return caret + n;
  return caret + 1;
}

size_t UnitStartAround(std::string_view text, size_t pos) {
  // Neither position 0 nor the end can lie inside a name.
  if (pos == 0 || pos >= text.size()) return pos;
  const size_t open = text.rfind('<', pos - 1);
  if (open == std::string_view::npos) return pos;
  const size_t n = KnownNameAt(text, open);
  // Only the nearest "<" before pos is tried. In "x<Enter>y", pos 4 gives 1, while pos 8 sits just
  // past the name and stays where it is.
  return n != 0 && pos < open + n ? open : pos;
}

}  // namespace nuvel
