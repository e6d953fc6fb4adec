// Files of other programs loaded and saved unedited come back byte for byte,
// and the document then counts as unmodified; files the system cannot keep
// as they are count as modified.
#include <gtest/gtest.h>

#include "editor/save_document.h"
#include "formats/load_document.h"
#include "tests/formats/formats_test_support.h"
#include "tests/formats/load_test_target.h"

namespace nuvel::test {
namespace {

class FileRoundTrip : public FormatsTest {
 protected:
  struct Trip {
    std::string saved;
    TParagraphs stored;
    bool modified = false;
    TLoadResult load;
  };
  // Loads `bytes` as `name` and saves the unedited document to bytes.
  // With `saveName`, the document is saved under that name instead, as
  // Save As does.
  // `added` paragraphs (storage order) go after the loaded ones, as typed.
  Trip LoadAndSave(const std::string& name, const std::string& bytes, uint8_t disk, bool english = true,
                   const std::string& saveName = {}, const std::vector<std::vector<uint8_t>>& added = {}) {
    const std::string path = WriteTemp(name, bytes);
    TestLoadTarget t;
    t.diskConv = disk;
    t.english = english;
    Trip trip;
    trip.load = LoadDocument(t, path);
    trip.modified = t.modified;
    TSaveRequest request;
    request.fileName = saveName.empty() ? path : temp_.Path(saveName).string();
    request.text = t.paras.Paras();
    request.text.insert(request.text.end(), added.begin(), added.end());
    // The empty paragraph the editor holds after the lines read, unless it
    // drops it after a file's last line that has no line end.
    if (!t.lastLineRead) request.text.emplace_back();
    request.diskConv = disk;
    request.englishDocument = english;
    trip.stored = t.paras.Paras();
    request.lfLineEnds = trip.load.lfLineEnds;
    request.textForm = trip.load.textForm;
    request.finalLineEnd = trip.load.finalLineEnd;
    request.lastLine = trip.load.lastLine;
    std::vector<uint8_t> out;
    EXPECT_TRUE(BuildSaveBytes(request, SaveRuleFor(request), out));
    trip.saved.assign(out.begin(), out.end());
    return trip;
  }
};

TEST_F(FileRoundTrip, UneditedFilesComeBackByteForByte) {
  struct Case {
    const char* what;
    int mode;
    uint8_t disk;
    std::string file;
    TTextForm form;
  } cases[] = {
      {"Windows-1255 with points in canonical order", 2, 0,
       "\xF9\xC8\xD1\xEC\xE5\xC9\xED abc\r\n\xE1\xC8\xCC\xF8\xC8\xE0 \xF9\xC4\xD1\r\n", TTextForm::Bytes},
      {"Windows-1255 with LF line ends", 2, 0, "\xE0\xE1\xC7\xCC\xE2\n", TTextForm::Bytes},
      {"UTF-8 without a mark", 0, 0, "\xD7\xA9\xD6\xB8\xD7\x81\xD7\x9C\xD7\x95\xD6\xB9\xD7\x9D abc \xE2\x82\xAA\n",
       TTextForm::Utf8},
      {"UTF-8 in mode 2 with a disk format of DOS text", 2, 2, "\xD7\x91\xD6\xBC\n\xD7\x92\n", TTextForm::Utf8},
      {"UTF-8 with a mark and CR LF, no final line end", 2, 0, "\xEF\xBB\xBF\xD7\x90\xE2\x80\x8F\r\nb",
       TTextForm::Utf8Mark},
      {"UTF-16 with its mark, as a .txt", 0, 0, std::string("\xFF\xFE\xD0\x05\x20\x00\x41\x00\r\x00\n\x00", 12),
       TTextForm::Utf16Mark},
      {"UTF-16 without a mark, as Unicode text", 0, 5, std::string("\xD0\x05\xB8\x05\x41\x00", 6), TTextForm::Utf16},
      {"UTF-16 without a mark, found by its characters", 2, 0, ReadWholeFile(FixturePath("unicode/hello_utf16le.txt")),
       TTextForm::Utf16},
      {"UTF-16 of Hebrew alone without a mark", 0, 2, ReadWholeFile(FixturePath("unicode/shalom_utf16le.txt")),
       TTextForm::Utf16},
      {"UTF-16 big-endian with its mark", 0, 0, ReadWholeFile(FixturePath("unicode/hello_utf16be.txt")),
       TTextForm::Utf16BigMark},
      {"UTF-16 big-endian of pointed Hebrew without a mark", 2, 0,
       ReadWholeFile(FixturePath("unicode/shalom_utf16be.txt")), TTextForm::Utf16Big},
      {"UTF-16 big-endian without a mark, as DOS text", 0, 2, std::string("\0a\0\n\x05\xD0", 6), TTextForm::Utf16Big},
  };
  for (const auto& c : cases) {
    for (bool english : {true, false}) {
      SetConvMode(c.mode);
      const Trip trip = LoadAndSave("f.txt", c.file, c.disk, english);
      EXPECT_EQ(trip.load.textForm, c.form) << c.what;
      EXPECT_EQ(trip.saved, c.file) << c.what << english;
      EXPECT_FALSE(trip.modified) << c.what;
      EXPECT_FALSE(trip.load.losses.Any()) << c.what;
    }
  }
}

// Every form comes back as it was with and without a line end after its
// last line. Unicode text and the lines of other programs keep a last line
// without one as the text's last paragraph; the system's visual forms keep
// their empty last paragraph and leave out the line end their file lacked.
TEST_F(FileRoundTrip, EveryFormKeepsItsLastLineEndOrItsWant) {
  struct Case {
    const char* what;
    const char* name;
    int mode;
    uint8_t disk;
    std::string lines;    // the file without its last line end
    std::string lineEnd;  // the line end it has after its last line, when it has one
    TLastLineEnd without;  // how a file without one is kept
  } const cases[] = {
      {"UTF-8", "a.txt", 2, 0, "abc\n\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\n", TLastLineEnd::Open},
      {"UTF-16 with its mark", "a.txt", 0, 0, std::string("\xFF\xFE\xD0\x05\r\x00\n\x00\x41\x00", 10),
       std::string("\r\x00\n\x00", 4), TLastLineEnd::Open},
      {"Windows-1255 lines with CR LF", "a.txt", 2, 0, "abc\r\n\xF9\xEC\xE5\xED", "\r\n", TLastLineEnd::Open},
      {"Windows-1255 lines with LF", "a.txt", 2, 0, "abc\n\xF9\xEC\xE5\xED", "\n", TLastLineEnd::Open},
      {".NVW", "a.nvw", 2, 0, "abc\r\n\xE0\xE1", "\r\n", TLastLineEnd::Unended},
      {".NVS", "a.nvs", 2, 0, "abc\x14\r\n\x80\x81\x14", "\r\n", TLastLineEnd::Unended},
      {"DOS text", "a.txt", 2, 2, "abc \r\n\r\n\xE0\xE1 ", "\r\n", TLastLineEnd::Unended},
  };
  for (const auto& c : cases) {
    for (const bool ended : {true, false}) {
      for (const bool english : {true, false}) {
        SCOPED_TRACE(std::string(c.what) + (ended ? ", ended" : ", without a last line end") +
                     (english ? ", English" : ", Hebrew"));
        SetConvMode(c.mode);
        const std::string file = c.lines + (ended ? c.lineEnd : "");
        const Trip trip = LoadAndSave(c.name, file, c.disk, english);
        EXPECT_EQ(trip.saved, file);
        EXPECT_FALSE(trip.modified);
        EXPECT_EQ(trip.load.lastLine, ended ? TLastLineEnd::Ended : c.without);
      }
    }
  }
}

// Windows-1255 text, Unicode text and RTF come in logical order and are
// kept in the document's storage order; the system's own formats and DOS
// text are kept as they are.
TEST_F(FileRoundTrip, LogicalFilesAreTurnedIntoStorageOrder) {
  struct Case {
    const char* what;
    const char* name;
    int mode;
    uint8_t disk;
    bool english;
    std::string file;
    std::string stored;
  } cases[] = {
      {"Windows-1255, Hebrew document", "a.txt", 2, 0, false, "\xF7\xE5\xE1\xF5 test file 1234 \xE6\xE4\r\n",
       "\xF7\xE5\xE1\xF5 4321 elif tset \xE6\xE4"},
      {"Windows-1255, English document", "a.txt", 2, 0, true, "see \xF9\xEC\xE5\xED 12.5 \xE1\xE9\xFA here\r\n",
       "see \xFA\xE9\xE1 12.5 \xED\xE5\xEC\xF9 here"},
      {"UTF-8, Hebrew document", "a.txt", 0, 0, false, "\xD7\x90 2024/05/12 \xD7\x91\n", "\xE0 21/50/4202 \xE1"},
      {"RTF, Hebrew document", "a.rtf", 0, 0, false, "{\\rtf1\\ansi\\ansicpg1255 \\'e0 abc \\'e1\\par}",
       "\xE0 cba \xE1"},
      {"the system's own format", "a.nvw", 2, 0, false, "\xE0 abc\r\n", "\xE0 abc"},
      {"DOS text", "a.txt", 2, 2, false, "\xE0 abc\r\n", "\xE0 abc "},
      {"another mode", "a.txt", 4, 0, false, "x abc\r\n", "x abc"},
  };
  for (const auto& c : cases) {
    SetConvMode(c.mode);
    const Trip trip = LoadAndSave(c.name, c.file, c.disk, c.english);
    ASSERT_FALSE(trip.stored.empty()) << c.what;
    EXPECT_EQ(S(trip.stored[0]), c.stored) << c.what;
  }
}

TEST_F(FileRoundTrip, WhatCannotBeKeptIsCountedAndMarksTheDocument) {
  struct Case {
    const char* what;
    int mode;
    std::string file;
    uint64_t lost;
    uint64_t nul;
  } cases[] = {
      {"dagesh before the vowel", 2, "\xE1\xCC\xC8\r\n", 0, 0},
      {"curly quotes and an en dash", 2, "\x93\xE0\x94 \x96\r\n", 3, 0},
      {"UTF-8 emoji and Arabic", 0, "a\xF0\x9F\x98\x80\xD8\xB3\n", 2, 0},
      {"a zero byte", 2, std::string("has\0nul\r\n", 9), 0, 1},
      // Zero bytes trimmed from the end are counted with those dropped inside.
      {"zero bytes inside and at the end", 2, std::string("a\0b\r\n\0\0\x1A", 8), 0, 3},
      {"a file of zero bytes", 2, std::string(100000, '\0'), 0, 100000},
  };
  for (const auto& c : cases) {
    SetConvMode(c.mode);
    const Trip trip = LoadAndSave("f.txt", c.file, 0);
    EXPECT_NE(trip.saved, c.file) << c.what;
    EXPECT_TRUE(trip.modified) << c.what;
    EXPECT_EQ(trip.load.losses.lostChars, c.lost) << c.what;
    EXPECT_EQ(trip.load.losses.nulBytes, c.nul) << c.what;
  }
  // Zero bytes only at the end are the file's end, trimmed without a word.
  SetConvMode(2);
  const Trip padded = LoadAndSave("f.txt", std::string("text\r\n\0\0", 8), 0);
  EXPECT_FALSE(padded.modified);
  EXPECT_EQ(padded.load.losses.nulBytes, 0u);
}

// What a line holds is read the same wherever in a long line it stands:
// after English text of any length, a pointed word, points out of order, a
// character without a byte and a sign with a look-alike text are converted,
// counted and mark the document as they do at the start of a line.
TEST_F(FileRoundTrip, ALineIsReadTheSameWhereverItsPointsStand) {
  struct Case {
    const char* what;
    std::string tail;
    bool modified;
    uint64_t lost;
  } cases[] = {
      {"a pointed word", "\xF9\xC8\xD1\xEC\xE5\xC9\xED", false, 0},
      {"a dagesh before the vowel", "\xE1\xCC\xC8", true, 0},
      {"an en dash", "\x96", true, 1},
      {"an ellipsis", "\x85", true, 1},
  };
  SetConvMode(2);
  for (const auto& c : cases) {
    const Trip alone = LoadAndSave("f.txt", c.tail + "\r\n", 0);
    ASSERT_EQ(alone.stored.size(), 1u) << c.what;
    EXPECT_EQ(alone.modified, c.modified) << c.what;
    EXPECT_EQ(alone.load.losses.lostChars, c.lost) << c.what;
    for (const std::size_t before : {1u, 62u, 63u, 64u, 65u, 127u, 128u, 300u}) {
      std::string english;
      while (english.size() + 1 < before) english += static_cast<char>('a' + english.size() % 26);
      english += ' ';
      const Trip late = LoadAndSave("f.txt", english + c.tail + "\r\n", 0);
      ASSERT_EQ(late.stored.size(), 1u) << c.what << " after " << before;
      EXPECT_EQ(S(late.stored[0]), english + S(alone.stored[0])) << c.what << " after " << before;
      EXPECT_EQ(late.modified, c.modified) << c.what << " after " << before;
      EXPECT_EQ(late.load.losses.lostChars, c.lost) << c.what << " after " << before;
    }
  }
}

// The UTF-8 of Windows-1255 text made of ASCII, Hebrew letters and points
// and the ellipsis, worked out by the code page's own layout.
std::string Utf8Of(std::string_view windows1255) {
  std::string out;
  auto put = [&out](unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  };
  for (const char c : windows1255) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      put(b);
    } else if (b >= 0xC0 && b <= 0xD2) {
      put(0x05B0 + (b - 0xC0));
    } else if (b >= 0xE0 && b <= 0xFA) {
      put(0x05D0 + (b - 0xE0));
    } else if (b == 0x85) {
      put(0x2026);
    } else {
      ADD_FAILURE() << "no UTF-8 here for byte " << int{b};
    }
  }
  return out;
}

// Shin and sin with and without dagesh, dots and vowels, in the order they
// are typed and in Unicode's canonical order, in Windows-1255 and UTF-8,
// read into documents of both directions and saved unedited. A pointed
// letter of the system's set comes back with its points in canonical order;
// a shin with dagesh and no dot has no byte of its own and becomes the one
// with dagesh and sin dot, so that it is saved with a sin dot: each such
// letter is counted as lost, and told.
TEST_F(FileRoundTrip, PointedShinAndSinComeBackOrTellTheLoss) {
  struct Case {
    const char* what;
    std::string word;   // Windows-1255
    std::string saved;  // empty: the word itself
    uint64_t lost;
  } cases[] = {
      {"a bare shin", "\xF9", "", 0},
      {"shin dot", "\xF9\xD1", "", 0},
      {"sin dot", "\xF9\xD2", "", 0},
      {"qamats, shin dot", "\xF9\xC8\xD1", "", 0},
      {"dagesh, shin dot", "\xF9\xCC\xD1", "", 0},
      {"dagesh, sin dot", "\xF9\xCC\xD2", "", 0},
      {"qamats, dagesh, shin dot", "\xF9\xC8\xCC\xD1", "", 0},
      {"patah, dagesh, sin dot", "\xF9\xC7\xCC\xD2", "", 0},
      {"holam without a dot", "\xF9\xC9", "", 0},
      {"holam, shin dot", "\xF9\xC9\xD1", "", 0},
      {"holam, sin dot", "\xF9\xC9\xD2", "", 0},
      {"holam, dagesh, sin dot", "\xF9\xC9\xCC\xD2", "", 0},
      // Typed with the dot or dagesh first: saved in canonical order.
      {"shin dot, qamats", "\xF9\xD1\xC8", "\xF9\xC8\xD1", 0},
      {"sin dot, hiriq", "\xF9\xD2\xC4", "\xF9\xC4\xD2", 0},
      {"shin dot, dagesh", "\xF9\xD1\xCC", "\xF9\xCC\xD1", 0},
      {"sin dot, dagesh", "\xF9\xD2\xCC", "\xF9\xCC\xD2", 0},
      {"dagesh, shin dot, qamats", "\xF9\xCC\xD1\xC8", "\xF9\xC8\xCC\xD1", 0},
      {"shin dot, dagesh, qamats", "\xF9\xD1\xCC\xC8", "\xF9\xC8\xCC\xD1", 0},
      {"sin dot, holam", "\xF9\xD2\xC9", "\xF9\xC9\xD2", 0},
      // No byte for a shin with dagesh and no dot: it gains a sin dot.
      {"dagesh without a dot", "\xF9\xCC", "\xF9\xCC\xD2", 1},
      {"qamats, dagesh without a dot", "\xF9\xC8\xCC", "\xF9\xC8\xCC\xD2", 1},
      {"dagesh, qamats without a dot", "\xF9\xCC\xC8", "\xF9\xC8\xCC\xD2", 1},
      {"holam, dagesh without a dot", "\xF9\xC9\xCC", "\xF9\xC9\xCC\xD2", 1},
      {"dagesh, holam without a dot", "\xF9\xCC\xC9", "\xF9\xC9\xCC\xD2", 1},
      {"ha-shamayim without the dot", "\xE4\xC7\xF9\xC8\xCC\xEE\xC7\xE9\xC4\xED",
       "\xE4\xC7\xF9\xC8\xCC\xD2\xEE\xC7\xE9\xC4\xED", 1},
      {"two of them", "\xF9\xCC \xF9\xC8\xCC", "\xF9\xCC\xD2 \xF9\xC8\xCC\xD2", 2},
      // A line that the table of clusters leaves to the letter-by-letter
      // road: the ellipsis is written as three periods, and counted too.
      {"beside an ellipsis", "\xF9\xCC\x85", "\xF9\xCC\xD2...", 2},
      {"shin dot beside an ellipsis", "\xF9\xCC\xD1\x85", "\xF9\xCC\xD1...", 1},
  };
  SetConvMode(2);
  for (const Case& c : cases) {
    const std::string saved = c.saved.empty() ? c.word : c.saved;
    // The word between English and a number, so that each direction turns
    // the line.
    const std::string windows = "abc " + c.word + " 12\r\n";
    const std::string windowsBack = "abc " + saved + " 12\r\n";
    for (const bool utf8 : {false, true}) {
      const std::string file = utf8 ? Utf8Of(windows) : windows;
      const std::string back = utf8 ? Utf8Of(windowsBack) : windowsBack;
      for (const bool english : {true, false}) {
        SCOPED_TRACE(std::string(c.what) + (utf8 ? " in UTF-8" : " in Windows-1255") +
                     (english ? ", English document" : ", Hebrew document"));
        const Trip trip = LoadAndSave("f.txt", file, 0, english);
        EXPECT_EQ(trip.load.textForm, utf8 ? TTextForm::Utf8 : TTextForm::Bytes);
        EXPECT_EQ(trip.saved, back);
        EXPECT_EQ(trip.modified, back != file);
        EXPECT_EQ(trip.load.losses.lostChars, c.lost);
      }
    }
  }
}

// Punctuation that the system's set has no byte for is replaced and
// counted; where one character is not close enough, by a short text.
TEST_F(FileRoundTrip, PunctuationWithoutAByteBecomesTheClosestText) {
  struct Case {
    const char* what;
    int mode;
    std::string file;
    std::string stored;
    uint64_t lost;
  } cases[] = {
      {"Windows-1255", 2, "wait\x85 5\x80, x\x99 9\x89 \x93q\x94\r\n", "wait... 5EUR, xTM 9%o \"q\"", 6},
      {"UTF-8", 0, "wait\xE2\x80\xA6 5\xE2\x82\xAC\n", "wait... 5EUR", 2},
      {"the same bytes in the DOS table", 4, "\x85\x80\r\n", "\xE5\xE0", 0},
  };
  for (const auto& c : cases) {
    SetConvMode(c.mode);
    const Trip trip = LoadAndSave("f.txt", c.file, 0);
    ASSERT_EQ(trip.stored.size(), 1u) << c.what;
    EXPECT_EQ(S(trip.stored[0]), c.stored) << c.what;
    EXPECT_EQ(trip.load.losses.lostChars, c.lost) << c.what;
  }
}

// Text that is not valid UTF-8 goes the 8-bit road; the Program Editor
// configuration and rule files never take a file for Unicode text.
TEST_F(FileRoundTrip, OnlyValidUtf8IsReadAsUnicode) {
  SetConvMode(2);
  EXPECT_EQ(LoadAndSave("a.txt", "\xE0\xE1 abc\r\n", 0).load.textForm, TTextForm::Bytes);
  EXPECT_EQ(LoadAndSave("a.txt", "plain ascii\r\n", 0).load.textForm, TTextForm::Bytes);
  EXPECT_EQ(LoadAndSave("a.rle", "\xD7\x90=\xD7\x91\r\n", 0).load.textForm, TTextForm::Bytes);
  NoConversion = true;
  EXPECT_EQ(LoadAndSave("a.txt", "\xD7\x90\n", 0).load.textForm, TTextForm::Bytes);
  NoConversion = false;
}

// A file of plain ASCII is UTF-8 as much as Windows-1255: under a UTF-8
// locale it is read as UTF-8, so that Hebrew typed into it is saved as
// UTF-8. Under another locale, in the system's own forms, under an edit
// configuration, with a disk format of a DOS form, and for a file with any
// byte above 0x7F, the rules stay as they were.
TEST_F(FileRoundTrip, PlainAsciiIsReadAsUtf8UnderAUtf8Locale) {
  SetConvMode(2);
  // "shalom", typed in an English document: stored reversed.
  const std::vector<std::vector<uint8_t>> shalom = {B({0xED, 0xE5, 0xEC, 0xF9})};
  const std::string utf8 = "Hello world\n\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\n";
  const std::string windows = "Hello world\n\xF9\xEC\xE5\xED\n";
  struct Case {
    const char* what;
    const char* locale;
    const char* name;
    std::string file;
    uint8_t disk;
    bool* config;
    TTextForm form;
    std::string saved;  // with shalom added
    bool modified = false;  // marked modified by the load alone
  } cases[] = {
      {"UTF-8 locale", "he_IL.UTF-8", "a.txt", "Hello world\n", 0, nullptr, TTextForm::Utf8, utf8},
      {"UTF-8 locale spelt utf8", "C.utf8", "a", "Hello world\n", 0, nullptr, TTextForm::Utf8, utf8},
      {"disk format of Unicode text", "C.UTF-8", "a.txt", "Hello world\n", 5, nullptr, TTextForm::Utf8, utf8},
      {"another locale", "he_IL.ISO-8859-8", "a.txt", "Hello world\n", 0, nullptr, TTextForm::Bytes, windows},
      {"the C locale", "C", "a.txt", "Hello world\n", 0, nullptr, TTextForm::Bytes, windows},
      {"a byte above 0x7F", "C.UTF-8", "a.txt", "Hello \xE0\n", 0, nullptr, TTextForm::Bytes,
       "Hello \xE0\n\xF9\xEC\xE5\xED\n"},
      // An empty file, and one without a line end of its own, take the
      // locale's form and its line end, and the last line ends only where
      // the writer ended it.
      {"an empty file", "C.UTF-8", "a.txt", "", 0, nullptr, TTextForm::Utf8, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"no line end", "C.UTF-8", "a.txt", "Hello world", 0, nullptr, TTextForm::Utf8,
       "Hello world\n\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"an empty file in another locale", "C", "a.txt", "", 0, nullptr, TTextForm::Bytes, "\xF9\xEC\xE5\xED"},
      {"the system's own form", "C.UTF-8", "a.nvw", "Hello world\n", 0, nullptr, TTextForm::Bytes,
       "Hello world\n\xED\xE5\xEC\xF9\n"},
      // DOS text ends the line with a blank of its own, which the file did not have.
      {"DOS text", "C.UTF-8", "a.txt", "Hello world\n", 2, nullptr, TTextForm::Bytes, "", true},
      {"the Nuvel DOS configuration", "C.UTF-8", "a.txt", "Hello world\n", 0, &NuvDosConfig, TTextForm::Bytes, ""},
      {"the Tag configuration", "C.UTF-8", "a.txt", "Hello world\n", 0, &TagConfig, TTextForm::Bytes, ""},
  };
  for (const auto& c : cases) {
    ScopedLocale locale(c.locale);
    if (c.config != nullptr) *c.config = true;
    const Trip trip = LoadAndSave(c.name, c.file, c.disk, true, {}, shalom);
    if (c.config != nullptr) *c.config = false;
    EXPECT_EQ(trip.load.textForm, c.form) << c.what;
    EXPECT_EQ(trip.modified, c.modified) << c.what;
    if (!c.saved.empty()) {
      EXPECT_EQ(trip.saved, c.saved) << c.what;
    }
  }
}

// A rule file holds its rules as they read, whichever script: read into a
// Hebrew document an English rule is stored reversed, as if typed there, and
// saved back as it reads; the Program Editor configuration leaves the bytes
// as they are.
TEST_F(FileRoundTrip, RuleFilesKeepTheirRulesInReadingOrder) {
  SetConvMode(2);
  const std::string rules = "world=earth\r\n\xF9\xEC\xE5\xED=\xE0\r\nabc=\xE0\xE1\r\n";
  for (bool english : {false, true}) {
    const Trip trip = LoadAndSave("mine.rle", rules, 0, english);
    EXPECT_TRUE(trip.load.logicalOrder) << english;
    EXPECT_EQ(trip.saved, rules) << english;
    EXPECT_FALSE(trip.modified) << english;
  }
  const Trip hebrew = LoadAndSave("mine.rle", rules, 0, false);
  ASSERT_EQ(hebrew.stored.size(), 3u);
  EXPECT_EQ(S(hebrew.stored[0]), "htrae=dlrow");
  // A rule typed into a Hebrew document is saved as it reads; the file had
  // no line end, and gets none after the rule.
  const Trip typed = LoadAndSave("empty.rle", "", 0, false, "new.rle", {B("htrae=dlrow")});
  EXPECT_EQ(typed.saved, "world=earth");
  NoConversion = true;
  EXPECT_EQ(LoadAndSave("empty.rle", "", 0, false, "new.rle", {B("htrae=dlrow")}).saved, "htrae=dlrow");
  NoConversion = false;
}

// Save As into a form of the system's own (.NVW, .NVS, .3T) or RTF writes
// that form, whatever the document was read as; a plain Save of Unicode
// text keeps its form.
TEST_F(FileRoundTrip, SaveAsWritesTheFormItsNameChooses) {
  SetConvMode(2);
  const std::string utf8 = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc\n";
  struct Case {
    const char* name;
    std::string saved;
  } cases[] = {
      // The storage order of a Hebrew document, unconverted; by the DOS
      // table; by the 3B2 table.
      {"a.nvw", "\xF9\xEC\xE5\xED cba\n"},
      {"a.nvs", "\x99\x8C\x85\x8D cba\x14\r\n"},
      {"a.3t", "fdt \"tx1\",0,\"\"\r\n$<body>\xDB\xCE\xC7\xCF cba<>\r\n"},
      {"b.txt", utf8},
  };
  for (const auto& c : cases) {
    const Trip trip = LoadAndSave("a.txt", utf8, 0, false, c.name);
    EXPECT_EQ(trip.load.textForm, TTextForm::Utf8);
    EXPECT_EQ(trip.saved, c.saved) << c.name;
  }
}

// The bytes choose the form only where the disk format would: the system's
// own forms and the line configurations are read by their rows, whatever
// the disk format; with a disk format of Unicode text, a file whose bytes
// are not is read as Windows-1255.
TEST_F(FileRoundTrip, TheBytesChooseOnlyWhereTheDiskFormatWould) {
  SetConvMode(2);
  for (uint8_t disk = 0; disk <= 5; ++disk) {
    // An ASCII .NVW is valid UTF-8 too; it stays in storage order.
    const Trip nvw = LoadAndSave("a.nvw", "abc (def) 12\r\n", disk, false);
    EXPECT_EQ(nvw.load.textForm, TTextForm::Bytes) << int{disk};
    ASSERT_EQ(nvw.stored.size(), 1u);
    EXPECT_EQ(S(nvw.stored[0]), "abc (def) 12") << int{disk};
    EXPECT_EQ(nvw.saved, "abc (def) 12\r\n") << int{disk};
    // UTF-8 in the system's Windows format is bytes of its own set.
    EXPECT_EQ(LoadAndSave("a.nvw", "\xD7\x90\r\n", disk).stored[0], B({0xD7, 0x90})) << int{disk};
  }
  NuvDosConfig = true;
  EXPECT_EQ(LoadAndSave("a.txt", "\xD7\x90\r\n", 0).load.textForm, TTextForm::Bytes);
  NuvDosConfig = false;
  // Windows-1255 with a disk format of Unicode text: not read as UTF-16.
  const Trip w = LoadAndSave("a.txt", "\xF9\xEC\xE5\xED abc\r\n", 5, false);
  EXPECT_EQ(w.load.textForm, TTextForm::Bytes);
  ASSERT_EQ(w.stored.size(), 1u);
  EXPECT_EQ(w.stored[0], B({0xF9, 0xEC, 0xE5, 0xED, ' ', 'c', 'b', 'a'}));
  EXPECT_FALSE(w.modified);
  EXPECT_FALSE(w.load.losses.Any());
}

// Code page 862's ordinal indicators have no Windows-1255 byte, through
// which the system's Windows-1255 and Unicode text is written: like the code
// page's other characters without one, they become their look-alikes as the
// file is read, counted and told, and are saved as such.
TEST_F(FileRoundTrip, DosOrdinalIndicatorsAreCountedLookAlikes) {
  struct Save {
    int mode;
    TTextForm form;
    bool english;
    std::string bytes;
  } saves[] = {
      {2, TTextForm::Bytes, true, "1a 2o\r\n"},
      {2, TTextForm::Utf8, true, "1a 2o\r\n"},
      // A Hebrew document keeps English text reversed.
      {2, TTextForm::Bytes, false, "o2 a1\r\n"},
      {2, TTextForm::Utf16, false, std::string("o\0" "2\0 \0" "a\0" "1\0\r\0\n\0", 14)},
  };
  for (const Save& save : saves) {
    SetConvMode(4);
    const Trip trip = LoadAndSave("d.txt", "1\xA6 2\xA7\r\n", 0, save.english);
    ASSERT_EQ(trip.stored.size(), 1u);
    EXPECT_EQ(S(trip.stored[0]), "1a 2o") << save.english;
    EXPECT_EQ(trip.load.losses.lostChars, 2u) << save.english;
    EXPECT_TRUE(trip.modified) << save.english;
    SetConvMode(save.mode);
    TSaveRequest request;
    request.fileName = temp_.Path("d.txt").string();
    request.text = trip.stored;
    request.text.emplace_back();
    request.englishDocument = save.english;
    request.diskConv = 0;
    request.textForm = save.form;
    request.finalLineEnd = true;
    std::vector<uint8_t> out;
    ASSERT_TRUE(BuildSaveBytes(request, SaveRuleFor(request), out));
    EXPECT_EQ(S(out), save.bytes) << save.english << static_cast<int>(save.form);
  }
}

}  // namespace
}  // namespace nuvel::test
