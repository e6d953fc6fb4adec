// Find, Replace, Replace All and Go to Character in a document kept in
// logical order work on the text as it reads: the same mixed text, loaded
// into a Hebrew and an English document, gives the counts of `grep -F` and
// the result of `LC_ALL=C sed` on the text in reading order; a match
// selects the smallest stored stretch that holds it; a document of the
// system's visual forms is searched in its stored order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/border_map.h"
#include "core/border_order.h"
#include "editor/editor_errors.h"
#include "editor/go_to_character.h"
#include "editor/heb_text_editor.h"
#include "editor/para_list.h"
#include "editor/reading_order_search.h"
#include "editor/search_options.h"
#include "editor/undo_buffer.h"
#include "platform/ascii_case.h"
#include "tests/editor/mixed_logical_text.h"
#include "tests/formats/formats_test_support.h"
#include "tests/support/reading_order.h"
#include "tests/support/standard_tools.h"

namespace nuvel::test {
namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

std::string Logical(bool english, std::span<const uint8_t> stored) {
  std::string s(stored.begin(), stored.end());
  return ReadingOrder(english, s);
}

// Where a match selects: the stored stretch of every occurrence of `find`
// in each paragraph's reading order, left to right, not overlapping.
struct Selection {
  int32_t para;
  int32_t begin;  // 1-based
  int32_t end;
  bool operator==(const Selection&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Selection& s) {
  return os << "para " << s.para << " [" << s.begin << ", " << s.end << ")";
}

std::vector<Selection> ExpectedSelections(const THebTextEditor& e, const std::string& find, bool matchCase) {
  std::vector<Selection> out;
  const std::string key = matchCase ? find : platform::UpperAscii(find);
  for (int32_t p = 1; p <= e.ParaCount(); ++p) {
    std::string text = Logical(e.Engm(), e.GetPara(p));
    const BorderMap map = BorderMap::OfLogical(e.Engm(), Bytes(text));
    if (!matchCase) text = platform::UpperAscii(text);
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
      const auto [first, last] = map.StoredStretch(at, at + key.size());
      out.push_back({p, static_cast<int32_t>(first) + 1, static_cast<int32_t>(last) + 1});
    }
  }
  return out;
}

std::vector<Selection> FindAll(THebTextEditor& e, const std::string& find, uint16_t options) {
  std::vector<Selection> out;
  if ((options & kSearchBackwards) != 0) {
    e.MoveCaretToPara(e.ParaCount(), e.ParaLength(e.ParaCount()) + 1, false);
  } else {
    e.MoveCaretToPara(1, 1, false);
  }
  while (e.FindText(find, options) && out.size() < 100) {
    EXPECT_EQ(e.SelBegin().Para, e.SelEnd().Para);
    out.push_back({e.SelBegin().Para, e.SelBegin().Pos, e.SelEnd().Pos});
  }
  return out;
}

int Lines(const std::vector<Selection>& found) {
  int lines = 0;
  for (size_t i = 0; i < found.size(); ++i) lines += i == 0 || found[i].para != found[i - 1].para;
  return lines;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

class ReadingOrderSearch : public FormatsTest {
 protected:
  std::filesystem::path Folder() const { return temp_.Path(""); }
  static std::vector<std::string> Stored(const THebTextEditor& e) {
    std::vector<std::string> out;
    for (int32_t p = 1; p <= e.ParaCount(); ++p) out.emplace_back(e.GetPara(p).begin(), e.GetPara(p).end());
    return out;
  }
};

struct Row {
  const char* name;
  std::string find;
  std::string with;
  bool matchCase;
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"English word, English replacement", "quick", "slow", true},
      {"English word in any case", "QUICK", "Fast", false},
      {"English word, Hebrew replacement", "quick", Own("מהיר"), true},
      {"number with separators", "1,234.50", "2,000.75", true},
      {"date", "12/05/2024", "1.1.2025", true},
      {"brackets around English", "(quick test)", "[slow run]", true},
      {"brackets around a number", "(2024)", "(5785)", true},
      {"Hebrew with points", Own("שָׁלוֹם"), Own("שָׁלוֹם") + " peace", true},
      {"Hebrew word, English replacement", Own("ירושלים"), "Jerusalem 3", true},
      {"mixed phrase across the scripts", Own("עולם") + " - Hello", "Hi " + Own("שם"), true},
      {"English word and a Hebrew one", "on 12/05/2024, quick", Own("ביום") + " 1", true},
      {"bracket and Hebrew", "[" + Own("שם") + "] {x}", "{x}", true},
      // Hebrew for Hebrew: in lines with English words beside them, with
      // numbers and brackets, and under points.
      {"Hebrew letter, longer Hebrew", "\xF9", "\xF9\xE9", true},
      {"final letter beside English, Hebrew", "\xED", "\xEE\xED", true},
      {"pointed Hebrew, shorter Hebrew", "\xF8\xC8\xE0", "\xE0", true},
      {"Hebrew word in any case, shorter", "\xF9\xED", "\xF9", false},
  };
  return rows;
}

TEST_F(ReadingOrderSearch, FindAndReplaceAllAgreeWithGrepAndSedInEitherDirection) {
  const std::string file = MixedLogicalFile();
  for (const Row& row : Rows()) {
    const std::string opts = row.matchCase ? "" : "I";
    const std::string sed = "s/" + SedLiteral(row.find, true) + "/" + SedLiteral(row.with, false) + "/g" + opts;
    const int grepLines = GrepCount(Folder(), row.find, file, !row.matchCase);
    const int grepOccurrences = GrepOccurrences(Folder(), row.find, file, !row.matchCase);
    ASSERT_GT(grepLines, 0) << row.name << ": the row finds nothing";
    const std::string sedResult = SedOutput(Folder(), sed, file);
    for (const bool english : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (english ? ", English document" : ", Hebrew document"));
      THebTextEditor e;
      LoadLogical(e, english, MixedLogicalLines());
      ASSERT_TRUE(e.LogicalOrder());
      const uint16_t exact = row.matchCase ? kSearchMatchCase : 0;

      const std::vector<Selection> expected = ExpectedSelections(e, row.find, row.matchCase);
      const std::vector<Selection> forwards = FindAll(e, row.find, exact);
      EXPECT_EQ(Lines(forwards), grepLines);
      EXPECT_EQ(static_cast<int>(forwards.size()), grepOccurrences);
      EXPECT_EQ(forwards, expected) << "each match selects its smallest stored stretch, in reading order";
      std::vector<Selection> backwards = FindAll(e, row.find, exact | kSearchBackwards);
      std::reverse(backwards.begin(), backwards.end());
      EXPECT_EQ(backwards, expected);

      const std::vector<std::string> before = Stored(e);
      e.MoveCaretToPara(3, 2, false);  // Replace All takes the whole text wherever the caret is
      const int32_t count = e.ReplaceText(row.find, row.with, kSearchReplaceAll | kSearchFromStart | exact);
      EXPECT_EQ(count, grepOccurrences);
      EXPECT_EQ(JoinedLines(LogicalParas(e)), sedResult);
      // Paragraphs without a match keep their bytes; the whole run is one
      // undo step.
      const std::vector<std::string> after = Stored(e);
      for (size_t i = 0; i < before.size(); ++i) {
        const bool holds = std::any_of(expected.begin(), expected.end(),
                                       [&](const Selection& s) { return s.para == static_cast<int32_t>(i) + 1; });
        if (!holds) {
          EXPECT_EQ(after[i], before[i]) << "paragraph " << i + 1;
        }
      }
      e.Undo();
      EXPECT_EQ(Stored(e), before);
    }
  }
}

// The lines of the mixed text again and again, to `count` lines.
std::vector<std::string> RepeatedLines(size_t count) {
  std::vector<std::string> lines;
  while (lines.size() < count) {
    for (const std::string& line : MixedLogicalLines()) lines.push_back(line);
  }
  lines.resize(count);
  return lines;
}

// The lines with the first `allowed` occurrences of `find` (left to right,
// line after line, each search going on behind the last replacement)
// replaced by `with`, the rest as they were.
std::vector<std::string> ReplacedUpTo(std::vector<std::string> lines, const std::string& find, const std::string& with,
                                      size_t allowed) {
  for (std::string& line : lines) {
    for (size_t at = line.find(find); at != std::string::npos && allowed > 0; at = line.find(find, at + with.size())) {
      line.replace(at, find.size(), with);
      --allowed;
    }
  }
  return lines;
}

// A document long enough that Replace All shares its paragraphs out among
// threads gives sed's result, paragraphs without a match keep their bytes,
// and the whole run is one undo step; where the text's size limit is met,
// the replacements stop at the same match in a long document as in a short
// one, those before it made.
TEST_F(ReadingOrderSearch, ReplaceAllOverALongDocumentAgreesWithSedAndStopsAtTheLimit) {
  const std::vector<std::string> lines = RepeatedLines(20000);
  const std::string file = JoinedLines(lines);
  for (const size_t r : {size_t{0}, size_t{2}, size_t{7}, size_t{9}, size_t{12}, size_t{13}, size_t{14}, size_t{15}}) {
    const Row& row = Rows()[r];
    const std::string sed = "s/" + SedLiteral(row.find, true) + "/" + SedLiteral(row.with, false) + "/g";
    const std::string sedResult = SedOutput(Folder(), sed, file);
    const int grepOccurrences = GrepOccurrences(Folder(), row.find, file);
    for (const bool english : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (english ? ", English document" : ", Hebrew document"));
      THebTextEditor e;
      e.SetUndoBufferSize(16u << 20);  // room for the whole run's record
      LoadLogical(e, english, lines);
      const std::vector<std::string> before = Stored(e);
      EXPECT_EQ(e.ReplaceText(row.find, row.with, kSearchReplaceAll | kSearchFromStart | kSearchMatchCase),
                grepOccurrences);
      EXPECT_EQ(JoinedLines(LogicalParas(e)), sedResult);
      const std::vector<std::string> after = Stored(e);
      for (size_t i = 0; i < before.size(); ++i) {
        if (Logical(english, Bytes(before[i])).find(row.find) == std::string::npos) {
          ASSERT_EQ(after[i], before[i]) << "paragraph " << i + 1;
        }
      }
      e.Undo();
      EXPECT_EQ(Stored(e), before);
    }
  }
  // "quick" grows by two bytes a replacement; the limit leaves room for
  // `allowed` of them, which ends inside the paragraph "quick quick,
  // quickly" (the text holds "quick" seven times in its eight lines).
  for (const bool english : {false, true}) {
    for (const size_t count : {size_t{200}, lines.size()}) {
      SCOPED_TRACE(std::string(english ? "English" : "Hebrew") + " document of " + std::to_string(count) + " lines");
      const std::vector<std::string> some(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
      const size_t allowed = 7 * (count / 16) + 5;
      THebTextEditor e;
      uint16_t told = 0;
      e.OnError = [&told](TNvcCustomEditor&, uint16_t code) { told = code; };
      LoadLogical(e, english, some);
      e.ParaList().SetByteLimit(static_cast<uint32_t>(e.ParaList().ByteCount() + 2 * allowed + 1));
      EXPECT_EQ(e.ReplaceText("quick", "quicker", kSearchReplaceAll | kSearchFromStart | kSearchMatchCase),
                kEditorTextTooLarge);
      EXPECT_EQ(told, kEditorTextTooLarge);
      EXPECT_EQ(LogicalParas(e), ReplacedUpTo(some, "quick", "quicker", allowed));
    }
  }
}

// A Hebrew word whose end is also its start ("aa" in "aaa") is replaced
// where it reads first, in a long document of either direction as in sed.
TEST_F(ReadingOrderSearch, ReplaceAllOfAWordWhoseEndIsItsStartAgreesWithSed) {
  const std::vector<std::string> some = {"x \xE0\xE0\xE0 y", "\xE0\xE0\xE0\xE0 z", "w \xE0\xE0\xE0\xE0\xE0",
                                         "\xE0\xE1\xE0\xE1\xE0 v"};
  std::vector<std::string> lines;
  while (lines.size() < 8000) lines.insert(lines.end(), some.begin(), some.end());
  const std::string file = JoinedLines(lines);
  for (const auto& [find, with] : {std::pair<std::string, std::string>{"\xE0\xE0", "\xE2"},
                                   std::pair<std::string, std::string>{"\xE0\xE1\xE0", "\xE3\xE3"}}) {
    const std::string sedResult =
        SedOutput(Folder(), "s/" + SedLiteral(find, true) + "/" + SedLiteral(with, false) + "/g", file);
    for (const bool english : {false, true}) {
      SCOPED_TRACE(english ? "English document" : "Hebrew document");
      THebTextEditor e;
      LoadLogical(e, english, lines);
      EXPECT_EQ(e.ReplaceText(find, with, kSearchReplaceAll | kSearchFromStart | kSearchMatchCase),
                GrepOccurrences(Folder(), find, file));
      EXPECT_EQ(JoinedLines(LogicalParas(e)), sedResult);
    }
  }
}

TEST_F(ReadingOrderSearch, ReplaceOneByOneGivesSedsResult) {
  // Replace replaces the match the last search selected and goes on to the
  // next, forwards as sed does and backwards too.
  const std::string file = MixedLogicalFile();
  for (const Row& row : Rows()) {
    const std::string sed = "s/" + SedLiteral(row.find, true) + "/" + SedLiteral(row.with, false) + "/g" +
                            (row.matchCase ? "" : "I");
    const std::string sedResult = SedOutput(Folder(), sed, file);
    for (const bool english : {false, true}) {
      for (const bool up : {false, true}) {
        SCOPED_TRACE(std::string(row.name) + (english ? ", English document" : ", Hebrew document") +
                     (up ? ", up" : ", down"));
        THebTextEditor e;
        LoadLogical(e, english, MixedLogicalLines());
        if (up) {
          e.MoveCaretToPara(e.ParaCount(), 1, false);
        } else {
          e.MoveCaretToPara(1, 1, false);
        }
        const uint16_t options = kSearchReplace | (row.matchCase ? kSearchMatchCase : 0) | (up ? kSearchBackwards : 0);
        int replaced = 0;
        for (int step = 0; step < 100; ++step) {
          const int32_t r = e.ReplaceText(row.find, row.with, options);
          if (r < 0) break;
          replaced += r;
        }
        EXPECT_EQ(replaced, GrepOccurrences(Folder(), row.find, file, !row.matchCase));
        EXPECT_EQ(JoinedLines(LogicalParas(e)), sedResult);
      }
    }
  }
}

TEST_F(ReadingOrderSearch, ReplaceAllInASelectionKeepsToIt) {
  // Lines 2 to 4 selected from the start of the second: the first line's
  // and the last's matches stay.
  const std::vector<std::string> lines = {"quick one", Own("שלום") + " quick, quick", "quick " + Own("עולם"),
                                          "quick end"};
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English document" : "Hebrew document");
    THebTextEditor e;
    LoadLogical(e, english, lines);
    e.SelectRange(2, 1, 4, 1, true);
    EXPECT_EQ(e.ReplaceText("quick", "slow", kSearchReplaceAll | kSearchInSelection | kSearchMatchCase), 3);
    EXPECT_EQ(LogicalParas(e), (std::vector<std::string>{"quick one", Own("שלום") + " slow, slow",
                                                         "slow " + Own("עולם"), "quick end"}));
  }
}

TEST_F(ReadingOrderSearch, AReplacementChangesOnlyTheStoredBytesBetweenTheFirstAndLastChanged) {
  // A long Hebrew paragraph with one English phrase: the undo record holds
  // the replaced word, not the paragraph.
  std::string line;
  for (int i = 0; i < 20; ++i) line += Own("מילה ארוכה ");
  line += "the quick brown fox ";
  for (int i = 0; i < 20; ++i) line += Own("עוד מילים ");
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English document" : "Hebrew document");
    THebTextEditor e;
    LoadLogical(e, english, {line});
    ASSERT_EQ(e.ReplaceText("quick", "slow", kSearchReplaceAll | kSearchFromStart | kSearchMatchCase), 1);
    TUndoRecord record;
    ASSERT_TRUE(e.ParaList().UndoBuffer().PeekUndo(record));
    EXPECT_LE(record.OldBytes().size(), 5u);
    EXPECT_LE(record.NewBytes().size(), 4u);
  }
}

TEST_F(ReadingOrderSearch, WholeWordsAreToldByTheLettersBesideTheMatchAsItReads) {
  // "quick" as a word: not in "quickly", whose letters after it stand before
  // it in a Hebrew document's storage.
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English document" : "Hebrew document");
    THebTextEditor e;
    LoadLogical(e, english, {Own("שלום") + " quickly quick " + Own("עולם")});
    EXPECT_EQ(e.ReplaceText("quick", "slow", kSearchReplaceAll | kSearchFromStart | kSearchWholeWord), 1);
    EXPECT_EQ(LogicalParas(e), std::vector<std::string>{Own("שלום") + " quickly slow " + Own("עולם")});
  }
}

// Replace All is one undo step whatever its size: the paragraphs it
// changes are kept as they were outside the undo block, which holds a
// few dozen records. 50,000 replacements in a 50,000-line UTF-8 file,
// undone and saved, give the file back byte for byte; redo and undo
// exchange the two texts again. What the kept texts take is at most a
// tenth more than the changed lines take in the file.
TEST_F(ReadingOrderSearch, ReplaceAllOfAnySizeUndoesToTheFileItWas) {
  std::string file;
  std::size_t changedBytes = 0;
  for (int n = 1; n <= 50000; ++n) {
    const std::string line = "line number " + std::to_string(n) + " \xD7\xA9\xD7\x95\xD7\xA8\xD7\x94";  // שורה
    file += line + "\n";
    changedBytes += line.size() - 4 + 2;  // a Hebrew letter in one byte, and a line end of two
  }
  const std::string path = WriteTemp("lines.txt", file);
  THebTextEditor e;
  e.SetDirectionFromContent(true);
  e.LoadFromFile(path);
  ASSERT_TRUE(e.LogicalOrder());
  ASSERT_LT(e.UndoBufferSize(), 50000u * 14) << "the block cannot hold the replacements' records";
  EXPECT_EQ(e.ReplaceText("number", "NUM", kSearchReplaceAll | kSearchFromStart | kSearchMatchCase), 50000);
  const std::size_t kept = e.ParaList().UndoBuffer().ImageBytes();
  EXPECT_GT(kept, 0u);
  EXPECT_LE(kept, changedBytes + changedBytes / 10);
  const std::vector<std::string> replaced = Stored(e);
  e.Undo();
  e.SaveToFile(path);
  EXPECT_EQ(temp_.ReadFile("lines.txt"), file);
  e.Redo();
  EXPECT_EQ(Stored(e), replaced);
  e.Undo();
  e.SaveToFile(path);
  EXPECT_EQ(temp_.ReadFile("lines.txt"), file);
}

// Where memory cannot hold the paragraphs Replace All would change, the
// question comes before anything changes; "No" leaves the text as it is,
// "Yes" replaces without the way back.
TEST_F(ReadingOrderSearch, ReplaceAllAsksFirstWhenItCannotBeUndone) {
  for (const bool goOn : {false, true}) {
    SCOPED_TRACE(goOn ? "Yes" : "No");
    THebTextEditor e;
    LoadLogical(e, false, {Own("שורה") + " number 1", "number 2", "number 3"});
    const std::vector<std::string> before = Stored(e);
    e.ReplaceImageAllocHook = [](std::size_t) { return false; };
    int asked = 0;
    e.ConfirmReplaceWithoutUndo = [&] {
      ++asked;
      EXPECT_EQ(Stored(e), before) << "asked after the text changed";
      return goOn;
    };
    e.ReplaceText("number", "NUM", kSearchReplaceAll | kSearchFromStart | kSearchMatchCase);
    EXPECT_EQ(asked, 1);
    if (goOn) {
      EXPECT_EQ(LogicalParas(e), (std::vector<std::string>{Own("שורה") + " NUM 1", "NUM 2", "NUM 3"}));
    } else {
      EXPECT_EQ(Stored(e), before);
      EXPECT_FALSE(e.CanUndo());
    }
  }
  // With the memory there nothing is asked.
  THebTextEditor e;
  LoadLogical(e, false, {"number 1"});
  int asked = 0;
  e.ConfirmReplaceWithoutUndo = [&] { return ++asked > 0; };
  e.ReplaceText("number", "NUM", kSearchReplaceAll | kSearchFromStart);
  EXPECT_EQ(asked, 0);
}

TEST_F(ReadingOrderSearch, AVisualFormIsSearchedInItsStoredOrder) {
  SetConvMode(0);
  const std::string path = WriteTemp("visual.nvw", "\xF9\xEC\xE5\xED kciuq\r\n");
  THebTextEditor e;
  e.SetEngm(false);
  e.LoadFromFile(path);
  ASSERT_FALSE(e.LogicalOrder());
  EXPECT_FALSE(e.FindText("quick", kSearchFromStart));
  EXPECT_TRUE(e.FindText("kciuq", kSearchFromStart));
  EXPECT_EQ(e.ReplaceText("kciuq", "wols", kSearchReplaceAll | kSearchFromStart), 1);
  EXPECT_EQ(std::string(e.GetPara(1).begin(), e.GetPara(1).end()), "\xF9\xEC\xE5\xED wols");
}

TEST_F(ReadingOrderSearch, GoToCharacterGoesOnInReadingOrder) {
  // The character's places in the stored line (from 1), in the order the
  // line reads. A Hebrew document keeps the line as it reads but for its
  // Latin and number runs, reversed (brackets outside them stay where they
  // are); an English document keeps it but for its Hebrew runs, reversed
  // with the numbers inside them still reading left to right.
  struct Case {
    std::string line;
    uint8_t ch;
    std::vector<int32_t> hebrew, english;
  };
  const Case cases[] = {
      // "abc cab" is one run of a Hebrew document: its c's stand at 5 and 3.
      {"abc cab " + Own("שלום") + " c", 'c', {5, 3, 14}, {3, 5, 14}},
      // In the English document "(12)" after the second Hebrew word joins its
      // run (a bracket pair takes the direction of the Hebrew before it, as
      // the bidirectional algorithm has it): that run, 12 to 20, reversed
      // with "12" still reading 1 then 2, puts its "(" at 15.
      {Own("שלום") + " (abc) " + Own("עולם") + " (12)", '(', {6, 17}, {6, 15}},
      // In the English document the numbers after the Hebrew words join
      // their run, so the whole line is one right-to-left run with each
      // number still reading left to right inside it: it shows
      // "21 אבג 12 גבא" read from the left, "12" at 8 and 9, "21" at 1 and 2.
      {Own("אבג") + " 12 " + Own("גבא") + " 21", '1', {6, 12}, {8, 2}},
      {Own("ירושלים") + " and " + Own("יפו"), static_cast<uint8_t>(Own("י")[0]), {1, 6, 13}, {7, 2, 15}},
  };
  for (const Case& c : cases) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(Logical(english, Bytes(c.line)) + (english ? ", English document" : ", Hebrew document"));
      THebTextEditor e;
      LoadLogical(e, english, {"", c.line});
      const std::vector<int32_t>& expected = english ? c.english : c.hebrew;
      std::vector<int32_t> visited;
      e.MoveCaretToPara(1, 1, false);
      while (GoToCharacter(e, c.ch) && visited.size() < 20) {
        EXPECT_EQ(e.CaretPara(), 2);
        visited.push_back(e.CaretPos());
      }
      EXPECT_EQ(visited, expected);
    }
  }
}

TEST(StoredPrefilter, NeverPassesOverAParagraphThatHoldsThePatternAsItReads) {
  // Random mixed lines, and patterns cut from them at random.
  const std::vector<std::string> pieces = {
      "abc", "Hello", "Quick", Own("שלום"), Own("אב"), "12", "1,234.50", "2024/05/12", " ", ", ", "(", ")", "[", "]",
      "-", ".", ":", "\"", "%", Own("שָׁלוֹם"), "\x85\xE0", "q", Own("י"), "{x}"};
  std::mt19937 random(43);
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    for (int n = 1 + static_cast<int>(random() % 10); n > 0; --n) line += pieces[random() % pieces.size()];
    const size_t from = random() % line.size();
    const std::string pattern = line.substr(from, 1 + random() % (line.size() - from));
    const bool matchCase = random() % 2 == 0;
    const TStoredPrefilter filter(matchCase ? pattern : platform::UpperAscii(pattern), matchCase);
    for (const bool english : {false, true}) {
      const std::string stored = Turned(english, line);
      ASSERT_TRUE(filter.MayHold(Bytes(stored))) << "line " << line << " pattern " << pattern << " english " << english;
    }
  }
  // It does pass over paragraphs without the pattern's longest run.
  const TStoredPrefilter quick("quick" + Own("שלום"), true);
  EXPECT_FALSE(quick.MayHold(Bytes(Turned(false, Own("שלום") + " quack"))));
  EXPECT_TRUE(quick.MayHold(Bytes(Turned(false, Own("שלום") + " quick"))));
}

TEST(CellsInReadingOrder, GiveTheSelectedTextAsItReads) {
  struct Case {
    std::string line;  // in reading order
    std::string word;  // a stretch of it
  };
  const Case cases[] = {
      {Own("שלום") + " quick brown " + Own("עולם"), "quick"},
      {Own("שלום") + " quick brown " + Own("עולם"), "quick brown"},
      {"the " + Own("ירושלים") + " road", Own("ירושלים")},
      {Own("מחיר") + " (1,234.50) " + Own("שקל"), "(1,234.50)"},
      {Own("שלום") + " Hello", Own("שלום") + " Hello"},
  };
  for (const Case& c : cases) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(Logical(english, Bytes(c.line)) + (english ? ", English document" : ", Hebrew document"));
      std::vector<uint8_t> stored;
      const BorderMap map = BorderMap::OfLogical(english, Bytes(c.line), &stored);
      const size_t at = c.line.find(c.word);
      const auto [first, last] = map.StoredStretch(at, at + c.word.size());
      const std::vector<uint8_t> whole = CellsInReadingOrder(english, stored, 0, stored.size());
      EXPECT_EQ(std::string(whole.begin(), whole.end()), c.line);
      const std::vector<uint8_t> word = CellsInReadingOrder(english, stored, first, last);
      // The stretch may hold more where the word crosses a run's edge.
      EXPECT_NE(std::string(word.begin(), word.end()).find(c.word), std::string::npos);
      if (last - first == c.word.size()) {
        EXPECT_EQ(std::string(word.begin(), word.end()), c.word);
      }
    }
  }
}

TEST(StoredChange, IsTheStretchBetweenTheFirstAndLastChangedByte) {
  struct Case {
    std::string before, after;
    size_t first, last;
    std::string fresh;
  };
  const Case cases[] = {
      {"abcdef", "abcdef", 6, 6, ""},
      {"abcdef", "abXdef", 2, 3, "X"},
      {"abcdef", "abXYZdef", 2, 3, "XYZ"},
      {"abcdef", "adef", 1, 3, ""},
      {"abcdef", "Xbcdef", 0, 1, "X"},
      {"abcdef", "abcdeX", 5, 6, "X"},
      {"aaa", "aaaa", 3, 3, "a"},
      {"", "xy", 0, 0, "xy"},
      {"fed kciuq cba", "fed wols cba", 4, 9, "wols"},
      // Longer texts, compared eight bytes at a time from each end.
      {"0123456789abcdefghij", "0123456789abcdefghij", 20, 20, ""},
      {"0123456789abcdefghij", "0123456789aXcdefghij", 11, 12, "X"},
      {"0123456789abcdefghij", "X123456789abcdefghij", 0, 1, "X"},
      {"0123456789abcdefghij", "0123456789abcdefghiX", 19, 20, "X"},
      {"0123456789abcdefghij", "01234567XY89abcdefghij", 8, 8, "XY"},
      {"0123456789abcdefghij", "0123456789ij", 10, 18, ""},
      {std::string(18, 'a'), std::string(19, 'a'), 18, 18, "a"},
      {std::string(19, 'a'), std::string(17, 'a'), 17, 19, ""},
  };
  for (const Case& c : cases) {
    const TStoredChange change = StoredChange(Bytes(c.before), Bytes(c.after));
    EXPECT_EQ(change.first, c.first) << c.before << " -> " << c.after;
    EXPECT_EQ(change.last, c.last) << c.before << " -> " << c.after;
    EXPECT_EQ(std::string(change.fresh.begin(), change.fresh.end()), c.fresh) << c.before << " -> " << c.after;
  }
}

}  // namespace
}  // namespace nuvel::test
