/*
 * Reads a prefix rule file's CLASS, NEEDAFFIX and PFX lines into a trie keyed on the letters each
 * prefix appends. Each node holds rules made of a strip string, a condition of one character set
 * per position, and the flags that share them. Finish then turns flags into bit masks over the
 * classes: the classes each rule serves, and the classes whose flags include none of the NEEDAFFIX
 * flags. AddRule calls must come before Finish, as they do in Parse and OneLetterPrefixes.
 */
#include "tools/spell_prefix_rules.h"

#include "tools/spell_word_sources.h"

namespace nuvel {

namespace {

// Splits on runs of blanks and tabs; a blank line gives no fields.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The length of the UTF-8 character that starts with `b`.
std::size_t Utf8Length(std::uint8_t b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  // Any other lead byte, a continuation byte included, is taken as four bytes; OneChar's bounds
  // check rejects it near the end of the text.
  return 4;
}

// One UTF-8 character in the dictionary code; false when it has none.
bool OneChar(std::string_view text, std::size_t& at, char& out) {
  const std::size_t len = Utf8Length(static_cast<std::uint8_t>(text[at]));
  if (at + len > text.size()) return false;
  const std::string code = HebrewUtf8ToDicCode(text.substr(at, len));
  at += len;
  // A character with no single dictionary-code byte fails; `at` has already moved past it, but
  // every caller stops on false.
  if (code.size() != 1) return false;
  out = code[0];
  return true;
}

// A strip or append field: "0" is nothing; continuation flags after "/"
// are not used by the checker.
bool AffixString(std::string_view field, std::string& out) {
  // Everything from "/" on is dropped, so "0/x" is also nothing.
  field = field.substr(0, field.find('/'));
  out.clear();
  if (field == "0") return true;
  for (std::size_t i = 0; i < field.size();) {
    char c = 0;
    if (!OneChar(field, i, c)) return false;
    out += c;
  }
  return true;
}

// The next line of `text`, taken off it, without its line end.
std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  // A last line without "\n" consumes the rest of the text, which ends the callers' loops.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Takes a CLASS line's class (its fields `f`) into `classes`: a plain file
// name in the rule file's folder, up to the 32nd class.
void TakeClass(const std::vector<std::string_view>& f, std::vector<TSpPrefixRules::Class>& classes) {
  // A name containing "/" is dropped, which keeps every class file in the rule file's folder.
  // Classes past kSpellMaxClasses are dropped too, so each class keeps one bit of SpellClassMask.
  if (classes.size() < kSpellMaxClasses && f[1].find('/') == std::string_view::npos) {
    // A missing flag field, or "-", gives the class no flags.
    std::string flags = f.size() >= 3 && f[2] != "-" ? std::string(f[2]) : std::string();
    classes.push_back({std::string(f[1]), std::move(flags)});
  }
}

}  // namespace

std::vector<TSpPrefixRules::Class> TSpPrefixRules::ReadClasses(std::string_view text) {
  std::vector<Class> classes;
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    // Only a line that starts with the word is looked at whole.
    const std::size_t start = line.find_first_not_of(" \t");
    // The five-character test lets "CLASSES" through, but Fields then requires the first field to
    // be exactly CLASS.
    if (start == std::string_view::npos || line.substr(start, 5) != "CLASS") continue;
    const std::vector<std::string_view> f = Fields(line);
    if (f[0] == "CLASS" && f.size() >= 2) TakeClass(f, classes);
  }
  return classes;
}

bool TSpPrefixRules::Rule::Matches(std::string_view root) const {
  // One set is tested per leading character of the root, so a root shorter than the condition
  // never matches.
  if (root.size() < condition.size()) return false;
  for (std::size_t i = 0; i < condition.size(); ++i) {
    if (!condition[i].test(static_cast<std::uint8_t>(root[i]))) return false;
  }
  return true;
}

TSpPrefixRules TSpPrefixRules::Parse(std::string_view text) {
  TSpPrefixRules r;
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    const std::vector<std::string_view> f = Fields(line);
    // Blank lines and lines whose first field starts with "#" are skipped.
    if (f.empty() || f[0][0] == '#') continue;
    if (f[0] == "CLASS" && f.size() >= 2) {
      TakeClass(f, r.classes_);
    } else if (f[0] == "NEEDAFFIX" && f.size() >= 2 && f[1].size() == 1) {
      // Each NEEDAFFIX line adds one flag, and the flags accumulate.
      r.needAffix_ += f[1][0];
    } else if (f[0] == "PFX" && f.size() >= 5 && f[1].size() == 1) {
      std::string strip, append;
      // A rule whose strip or append has an unmappable character is skipped whole.
      if (!AffixString(f[2], strip) || !AffixString(f[3], append)) continue;
      // The condition: letters, "." and bracketed sets.
      std::vector<CharSet> condition;
      const std::string_view c = f[4];
      bool ok = true;
      for (std::size_t i = 0; i < c.size() && ok;) {
        CharSet set;
        if (c[i] == '.') {
          set.set();
          ++i;
        } else if (c[i] == '[') {
          ++i;
          const bool negate = i < c.size() && c[i] == '^';
          if (negate) ++i;
          while (i < c.size() && c[i] != ']' && ok) {
            char ch = 0;
            ok = OneChar(c, i, ch);
            if (ok) set.set(static_cast<std::uint8_t>(ch));
          }
          // A set with no closing "]" fails the whole condition; otherwise i steps past the "]".
          ok = ok && i < c.size();
          ++i;
          // "[^...]" takes every byte not listed, by flipping all bits of the set.
          if (negate) set.flip();
        } else {
          char ch = 0;
          ok = OneChar(c, i, ch);
          if (ok) set.set(static_cast<std::uint8_t>(ch));
        }
        condition.push_back(set);
      }
      // A rule whose strip and append are both empty ("0 0") is dropped.
      if (ok && (!append.empty() || !strip.empty())) r.AddRule(f[1][0], std::move(strip), std::move(append), std::move(condition));
    }
  }
  r.Finish();
  return r;
}

TSpPrefixRules TSpPrefixRules::OneLetterPrefixes(std::string fileName) {
  TSpPrefixRules r;
  // One class, the given file with flag p, and one rule per prefix letter whose one-position
  // any-byte condition needs a root of at least one letter.
  r.classes_.push_back({std::move(fileName), "p"});
  CharSet any;
  any.set();
  // ב ה ו כ ל מ ש in the dictionary code.
  for (char letter : {'\x81', '\x84', '\x85', '\x8B', '\x8C', '\x8E', '\x99'}) r.AddRule('p', "", std::string(1, letter), {any});
  r.Finish();
  return r;
}

void TSpPrefixRules::AddRule(char flag, std::string strip, std::string append, std::vector<CharSet> condition) {
  // Node 0 is the root, so a child index of 0 means there is no child.
  std::uint32_t node = 0;
  for (const char c : append) {
    std::uint32_t next = Child(node, static_cast<std::uint8_t>(c));
    if (next == 0) {
      next = static_cast<std::uint32_t>(nodes_.size());
      // The link is made through nodes_[node] before nodes_ grows, so no reference into the vector
      // is used after it reallocates.
      nodes_[node].children.emplace_back(static_cast<std::uint8_t>(c), next);
      nodes_.emplace_back();
    }
    node = next;
  }
  std::vector<Rule>& rules = nodes_[node].rules;
  longestAppend_ = std::max(longestAppend_, append.size());
  // Flags with the same prefix, strip and condition share one rule.
  for (Rule& rule : rules) {
    if (rule.strip == strip && rule.condition == condition) {
      // A flag already present is not added twice.
      if (rule.flags.find(flag) == std::string::npos) rule.flags += flag;
      return;
    }
  }
  // The class mask starts at 0 and is filled in by Finish.
  rules.push_back({std::move(strip), std::move(condition), 0, std::string(1, flag)});
}

void TSpPrefixRules::Finish() {
  // The masks are rebuilt from scratch each time Finish runs.
  bare_ = 0;
  for (std::size_t i = 0; i < classes_.size(); ++i) {
    // With NEEDAFFIX x, classes flagged "xp" and "p" set only bit 1. With no NEEDAFFIX line,
    // find_first_of on an empty set finds nothing, so every class is bare.
    if (classes_[i].flags.find_first_of(needAffix_) == std::string::npos) bare_ |= SpellClassMask{1} << i;
  }
  for (Node& node : nodes_) {
    for (Rule& rule : node.rules) {
      rule.classes = 0;
      for (std::size_t i = 0; i < classes_.size(); ++i) {
        // A rule serves each class that shares any of its flags: a rule flagged "bc" reaches
        // classes with "b" or "c".
        if (classes_[i].flags.find_first_of(rule.flags) != std::string::npos) rule.classes |= SpellClassMask{1} << i;
      }
    }
  }
}

}  // namespace nuvel
