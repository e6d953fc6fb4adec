// A file kept in logical order opens in the direction its first strong
// letter asks for; the RTF's first paragraph direction comes first; files
// of the system's visual forms open in the direction where their Hebrew
// words' final letters stand; files without letters keep the document's
// direction.
#include "formats/content_direction.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/load_document.h"
#include "tests/formats/formats_test_support.h"
#include "tests/formats/load_test_target.h"

namespace nuvel::test {
namespace {

// Each case puts a different kind of leading non-letter before the first strong letter: digits,
// signs, brackets, a point or a maqaf. The maqaf case expects false, so the maqaf decides the
// direction as a Hebrew letter would.
TEST(ContentDirection, FirstStrongLetterDecides) {
  struct Case {
    const char* what;
    std::string bytes;
    TTextForm form;
    // nullopt means no strong letter was found, as in the no-letter, empty and cut-short UTF-8
    // cases.
    std::optional<bool> english;
  } cases[] = {
      {"English", "The quick brown fox", TTextForm::Bytes, true},
      {"Hebrew before English", "\xF9\xEC\xE5\xED hello", TTextForm::Bytes, false},
      {"digits, signs and brackets before the letter", "12.5% (2024) - \xE0\xE1", TTextForm::Bytes, false},
      {"digits before English", "(1) one", TTextForm::Bytes, true},
      {"a point before its letter is no letter", "\xC8\xE0", TTextForm::Bytes, false},
      {"maqaf", "\xCE" "abc", TTextForm::Bytes, false},
      {"no letter", "123 - (45) ...\r\n", TTextForm::Bytes, std::nullopt},
      {"empty", "", TTextForm::Bytes, std::nullopt},
      {"UTF-8 English after a mark", "\xEF\xBB\xBF" "- Hi \xD7\xA9", TTextForm::Utf8Mark, true},
      {"UTF-8 Hebrew", "2024 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc", TTextForm::Utf8, false},
      {"UTF-8 Latin-1 letter", "\xC3\xA9t\xC3\xA9", TTextForm::Utf8, true},
      {"UTF-8 cut short", "\xD7", TTextForm::Utf8, std::nullopt},
      {"UTF-16 little-endian", std::string("\xFF\xFE\x31\x00\xD0\x05\x41\x00", 8), TTextForm::Utf16Mark, false},
      {"UTF-16 little-endian English", std::string("\x20\x00\x41\x00\xD0\x05", 6), TTextForm::Utf16, true},
      {"UTF-16 big-endian", std::string("\xFE\xFF\x00\x41\x05\xD0", 6), TTextForm::Utf16BigMark, true},
  };
  for (const Case& c : cases) {
    // The function takes a byte vector, so each string, embedded zeros included, is copied into
    // one.
    const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(EnglishByFirstLetter(bytes, c.form), c.english) << c.what;
  }
}

// A load target that takes the direction the content chooses.
class FollowingTarget : public TestLoadTarget {
 public:
  // Stores the direction the load chooses and counts the calls, so a test can tell a chosen
  // direction from one never set.
  void SetEnglishDocument(bool e) override {
    english = e;
    ++told;
  }
  // Stays 0 when the load leaves the document's direction alone.
  int told = 0;
};

class LoadDirection : public FormatsTest {};

// The l.rtf case shows that a footer group's \ltrpar does not count, only the first body
// paragraph's \rtlpar. Without a paragraph direction the RTF falls back to its first strong
// letter.
TEST_F(LoadDirection, LogicalFilesTakeTheirContentsDirection) {
  struct Case {
    const char* what;
    const char* name;
    // Handed to SetConvMode before the load; these cases use 0 and 2.
    int mode;
    std::string file;
    bool startEnglish;
    bool english;           // the direction after the load
    const char* firstPara;  // in storage order
  } cases[] = {
      {"English text in a Hebrew setting", "a.txt", 2, "The quick (brown) fox 12\r\n\xF9\xEC\xE5\xED\r\n", false, true,
       "The quick (brown) fox 12"},
      {"Hebrew text in an English setting", "h.txt", 2, "\xF9\xEC\xE5\xED abc\r\n", true, false,
       "\xF9\xEC\xE5\xED cba"},
      {"English inside Hebrew, stored reversed", "m.txt", 2, "\xF9\xEC\xE5\xED hello world\r\n", true, false,
       "\xF9\xEC\xE5\xED dlrow olleh"},
      {"UTF-8 English", "u.txt", 0, "Hello \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\n", false, true, "Hello \xED\xE5\xEC\xF9"},
      {"RTF without a paragraph direction", "r.rtf", 0, "{\\rtf1 abc \\'f9\\'ec\\par}", false, true, "abc \xEC\xF9"},
      {"RTF whose first paragraph is right to left", "l.rtf", 0, "{\\rtf1 {\\footer\\ltrpar x}\\rtlpar abc \\'f9\\'ec\\par}",
       true, false, "cba \xF9\xEC"},
      {"RTF whose first paragraph is left to right", "t.rtf", 0, "{\\rtf1\\ltrpar \\'f9\\'ec abc\\par}", false, true,
       "\xEC\xF9 abc"},
  };
  for (const Case& c : cases) {
    SetConvMode(c.mode);
    FollowingTarget t;
    t.english = c.startEnglish;
    // The file is written into the temporary program folder under a name whose extension matches
    // its content.
    const TLoadResult r = LoadDocument(t, WriteTemp(c.name, c.file));
    // All of these forms are logical order, unlike the .NVW and .NVS files below.
    EXPECT_TRUE(r.logicalOrder) << c.what;
    EXPECT_EQ(r.englishByContent, std::optional<bool>(c.english)) << c.what;
    // Each case starts in the direction opposite to its expected result, so a load that ignored
    // the content would fail here.
    EXPECT_EQ(t.english, c.english) << c.what;
    ASSERT_FALSE(t.paras.Paras().empty()) << c.what;
    // Paragraph text is compared in storage order: in a Hebrew document the English runs come out
    // reversed ("abc" as "cba"), and in an English one the Hebrew runs do.
    EXPECT_EQ(S(t.paras.Paras()[0]), c.firstPara) << c.what;
  }
}

// The direction in force at a paragraph's first text decides, whatever
// order the controls come in: LibreOffice writes "\ltrpar ... \qr\rtlpar"
// in every right-to-left paragraph. Files made by LibreOffice from the flat
// ODT files beside them, and files written by hand (see the README there).
TEST_F(LoadDirection, RtfParagraphDirectionInForceAtTheFirstText) {
  // Fixtures come from rtf/direction under the fixture folder. They cover \ltrpar and \rtlpar in
  // both orders, a \pard that clears the direction, a direction set after the first text, and a
  // first paragraph with no text.
  struct Case {
    const char* file;
    bool english;           // the direction after the load
    const char* firstPara;  // in storage order
  } cases[] = {
      {"lo_hebrew_first.rtf", false, "\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED cba"},
      {"lo_hebrew_first_english_text.rtf", false, "swodniW \xE2\xF8\xF1\xE4 \xE7\xE3\xF9\xE4"},
      {"lo_english_first.rtf", true, "Hello world \xED\xE5\xEC\xF9"},
      {"lo_english_first_hebrew_text.rtf", true, "\xED\xE5\xEC\xF9 and hello"},
      {"ltrpar_then_rtlpar.rtf", false, "\xE0\xE1 cba"},
      {"rtlpar_then_ltrpar.rtf", true, "\xE1\xE0 abc"},
      {"rtlpar_cleared_by_pard.rtf", true, "abc \xE1\xE0"},
      {"rtlpar_after_first_text.rtf", true, "abc \xE1\xE0"},
      {"first_paragraph_without_text.rtf", false, "\xE0\xE1 cba"},
  };
  for (const Case& c : cases) {
    // Both starting directions are tried, so the expected direction cannot come from the
    // document's own setting.
    for (bool startEnglish : {true, false}) {
      SetConvMode(0);
      FollowingTarget t;
      t.english = startEnglish;
      const TLoadResult r = LoadDocument(t, FixturePath(std::string("rtf/direction/") + c.file).string());
      EXPECT_EQ(r.englishByContent, std::optional<bool>(c.english)) << c.file;
      EXPECT_EQ(t.english, c.english) << c.file;
      // The first non-empty paragraph is compared, since first_paragraph_without_text.rtf opens
      // with one that has no text.
      std::string first;
      for (const auto& p : t.paras.Paras()) {
        if (!p.empty()) {
          first = S(p);
          break;
        }
      }
      EXPECT_EQ(first, c.firstPara) << c.file;
    }
  }
}

// TFinalLetterCount tallies Hebrew words with a final-form letter last, as stored in reading
// order, against those with it first, as stored reversed. English() gives false or true by the
// larger side and nullopt on a tie or when nothing was counted.
TEST(ContentDirection, FinalLettersOfHebrewWordsShowTheStoredOrder) {
  // שלום, עולם, ילדים as a Hebrew document stores them (as they read).
  const std::string shalom = "\xF9\xEC\xE5\xED";
  const std::string olam = "\xF2\xE5\xEC\xED";
  const std::string reversed = "\xED\xE5\xEC\xF9";  // שלום as an English document stores it
  struct Case {
    const char* what;
    std::vector<std::string> paras;
    // last counts words ending in a final letter, first those starting with one. In the maqaf case
    // both words are counted, one each side, which gives a tie.
    int last, first;
    std::optional<bool> english;
  } cases[] = {
      {"Hebrew", {shalom + " " + olam + ", abc"}, 2, 0, false},
      {"English with a Hebrew word", {"hello " + reversed + " world"}, 0, 1, true},
      {"no Hebrew", {"hello world 123"}, 0, 0, std::nullopt},
      {"words without a final letter", {"\xE0\xE1 \xE2\xE3\xE4"}, 0, 0, std::nullopt},
      {"one-letter words do not count", {"\xED \xEF \xF3"}, 0, 0, std::nullopt},
      {"a tie", {shalom, reversed}, 1, 1, std::nullopt},
      // Points do not end a word, before or after its letters.
      {"points after the final letter", {"\xF9\xD1\xC8\xEC\xC9\xE5\xED\xC0 ."}, 1, 0, false},
      {"points before the final letter", {"\xC0\xED\xE5\xC9\xEC\xC8\xD1\xF9"}, 0, 1, true},
      // The system's pointed final kaf (with sheva, dagesh, qamats).
      {"pointed final last", {"\xEC\x87 \xEE\xEC\x8A \xE3\x92"}, 3, 0, false},
      {"pointed final first", {"\x87\xEC"}, 0, 1, true},
      {"a maqaf ends a word", {"\xE1\xED\xCE\xED\xE1"}, 1, 1, std::nullopt},
      {"mixed, more Hebrew", {shalom + " " + olam, "abc " + reversed, olam}, 3, 1, false},
  };
  // A fresh counter per case; a case's paragraphs all add to the same tally.
  for (const Case& c : cases) {
    TFinalLetterCount count;
    for (const std::string& p : c.paras) {
      count.Add(std::span(reinterpret_cast<const uint8_t*>(p.data()), p.size()));
    }
    EXPECT_EQ(count.FinalLast(), c.last) << c.what;
    EXPECT_EQ(count.FinalFirst(), c.first) << c.what;
    EXPECT_EQ(count.English(), c.english) << c.what;
  }
  // Counting stops once one side leads by 20: later words change nothing.
  TFinalLetterCount count;
  std::string words;
  // Nineteen words leave a lead of 19, below the limit, so Add returns true to ask for more.
  for (int i = 0; i < 19; ++i) words += shalom + " ";
  auto bytes = [](const std::string& s) { return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };
  EXPECT_TRUE(count.Add(bytes(words)));
  // The second batch reaches a lead of 20 and counting stops there. Add returns false, and
  // FinalLast is 20 rather than 38.
  EXPECT_FALSE(count.Add(bytes(words)));
  EXPECT_EQ(count.FinalLast(), 20);
  std::string english;
  for (int i = 0; i < 50; ++i) english += reversed + " ";
  // After the stop, even 50 words pointing the other way change nothing, so the answer stays
  // Hebrew.
  EXPECT_FALSE(count.Add(bytes(english)));
  EXPECT_EQ(count.English(), std::optional<bool>(false));
}

// .NVW and .NVS files are never logical order; their direction comes from the final-letter count,
// not from the first letter.
TEST_F(LoadDirection, VisualFormsOpenInTheDirectionTheirFinalLettersShow) {
  const std::string hebrew = "\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED cat\r\n";  // שלום עולם tac
  const std::string english = "Cat cat " + std::string("\xED\xE5\xEC\xF9") + "\r\n";
  // Points around the letters and a pointed final form must still be seen as word ends.
  const std::string pointed = "\xF9\xD1\xC8\xEC\xC9\xE5\xED\xC0 \xEC\x87\r\n";
  std::string mixed;
  // Three reversed words against five in reading order give a Hebrew majority.
  for (int i = 0; i < 3; ++i) mixed += "\xED\xE5\xEC\xF9 abc\r\n";  // three words reversed
  for (int i = 0; i < 5; ++i) mixed += "\xF9\xEC\xE5\xED abc\r\n";  // five as they read
  // The same words in the Nuvel DOS codes of .NVS (alef at 0x80).
  const std::string nvsHebrew = "\x99\x8C\x85\x8D \x92\x85\x8C\x8D\r\n";
  const std::string nvsEnglish = "Cat \x8D\x85\x8C\x99\r\n";
  struct Case {
    const char* what;
    const char* name;
    std::string file;
    std::optional<bool> english;  // nullopt: the document's own
  } cases[] = {
      {"Hebrew .NVW", "h.nvw", hebrew, false},
      {"English .NVW", "e.nvw", english, true},
      {"pointed .NVW", "p.nvw", pointed, false},
      {"mixed .NVW", "m.nvw", mixed, false},
      {".NVW without Hebrew", "n.nvw", "hello world\r\n", std::nullopt},
      {"Hebrew .NVS", "h.nvs", nvsHebrew, false},
      {"English .NVS", "e.nvs", nvsEnglish, true},
  };
  for (const Case& c : cases) {
    for (bool startEnglish : {true, false}) {
      // The trace names the case and its starting direction for every failing expectation inside
      // it.
      SCOPED_TRACE(std::string(c.what) + (startEnglish ? ", English setting" : ", Hebrew setting"));
      SetConvMode(0);
      FollowingTarget t;
      t.english = startEnglish;
      const TLoadResult r = LoadDocument(t, WriteTemp(c.name, c.file));
      EXPECT_FALSE(r.logicalOrder);
      EXPECT_EQ(r.englishByContent, c.english);
      // When the content gives no answer, the starting direction stays.
      EXPECT_EQ(t.english, c.english.value_or(startEnglish));
    }
  }
}

// Each case leaves englishByContent empty: no Hebrew, a tie of one word each way, a DOS text mode,
// or a logical file with digits but no letter.
TEST_F(LoadDirection, VisualFormsAndLetterlessFilesKeepTheDocumentsDirection) {
  struct Case {
    const char* what;
    const char* name;
    int mode;
    std::string file;
    bool logical;
  } cases[] = {
      {"a .NVW without Hebrew", "v.nvw", 0, "hello world\r\n", false},
      {"a .NVW whose words are even", "e.nvw", 0, "\xF9\xEC\xE5\xED \xED\xE5\xEC\xF9\r\n", false},
      {"DOS text", "d.txt", 1, "hello\r\n", false},
      {"numbers alone", "n.txt", 2, "12 (34) 5.6\r\n", true},
  };
  for (const Case& c : cases) {
    for (bool english : {true, false}) {
      SetConvMode(c.mode);
      FollowingTarget t;
      t.english = english;
      // Both starting directions are tried, to show neither is overwritten.
      const TLoadResult r = LoadDocument(t, WriteTemp(c.name, c.file));
      EXPECT_EQ(r.logicalOrder, c.logical) << c.what;
      EXPECT_EQ(r.englishByContent, std::nullopt) << c.what;
      // No call at all, not even one that repeats the current direction.
      EXPECT_EQ(t.told, 0) << c.what;
      EXPECT_EQ(t.english, english) << c.what;
    }
  }
}

}  // namespace
}  // namespace nuvel::test
