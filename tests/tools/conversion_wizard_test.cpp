/*
 * Tests the conversion wizard. The first tests check pure mappings: custom table indices to format
 * numbers, source and destination choices to read and write formats, and the names of destination
 * files. A navigation test walks WizardNavigation through its pages, with a WizardCustomPage
 * standing in for the custom page's widgets. The WizardFiles fixture copies the DIDOD.drf file
 * into a temporary program folder and calls LoadConvMode before any conversion runs. The file
 * tests run ConvertWizardFiles, which returns one result for each source in order. Each output is
 * checked against the C library's iconv or the iconv command, and a RecordingMessageSink answers
 * any question a save asks.
 */
#include "tools/conversion_wizard.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/conv_mode.h"
#include "editor/heb_text_editor.h"
#include "tests/support/reading_order.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/standard_tools.h"
#include "tests/support/temp_program_folder.h"
#include "tools/conversion_batch.h"
#include "tools/conversion_wizard_nav.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;
using test::Own;

TEST(ConversionWizard, CustomTablesHaveTheirModes) {
  // WizardFormatOf turns a custom table index into a format number; only indices 0 to 3 map, and
  // anything else gives nullopt.
  EXPECT_EQ(WizardFormatOf(0), 2);  // Windows (CP1255)
  EXPECT_EQ(WizardFormatOf(1), 4);  // Nuvel DOS
  EXPECT_EQ(WizardFormatOf(2), 1);  // Windows 3.11
  EXPECT_EQ(WizardFormatOf(3), 0);  // No Conversion
  EXPECT_EQ(WizardFormatOf(-1), std::nullopt);
  EXPECT_EQ(WizardFormatOf(4), std::nullopt);
}

TEST(ConversionWizard, ReadAndWriteFormatsByType) {
  struct Case {
    WizardSource source;
    WizardCustom custom;
    WizardFormat expected;
  };
  // For the custom cases, the first field of the result comes from the table through
  // WizardFormatOf and the second is the line-end choice passed through: {0, 2} gives {2, 2}, and
  // {3, -1} gives {0, nullopt} because -1 means no line-end choice; in-editor and RTF sources give
  // an empty format.
  const Case sources[] = {
      {WizardSource::InEditor, {}, {}},
      {WizardSource::NuvelDos, {}, {4, 1}},
      {WizardSource::Custom, {0, 2}, {2, 2}},
      {WizardSource::Custom, {3, -1}, {0, std::nullopt}},
      {WizardSource::PlainAscii, {}, {4, 0}},
      {WizardSource::Rtf, {}, {}},
      {WizardSource::QTextDos, {}, {4, 0}},
      {WizardSource::Einstein, {}, {4, 0}},
  };
  for (const Case& c : sources) {
    WizardChoices w;
    w.source = c.source;
    w.sourceCustom = c.custom;
    EXPECT_EQ(SourceFormat(w), c.expected) << static_cast<int>(c.source);
  }
  struct DestCase {
    WizardDest dest;
    std::string name;
    WizardCustom custom;
    WizardFormat expected;
    bool kept;
  };
  // A Nuvel Windows destination with no name converts nothing and the text stays in the editor,
  // while the paste destination always stays in the editor with format {2, 0}; a custom {1, 2}
  // becomes {4, 2} by the same table mapping as the sources.
  const DestCase dests[] = {
      {WizardDest::NuvelWindows, "a.txt", {}, {2, 0}, false},
      {WizardDest::NuvelWindows, "", {}, {}, true},  // no name: nothing converted, left in the editor
      {WizardDest::PasteToWord, "", {}, {2, 0}, true},
      {WizardDest::PasteToWord, "a.txt", {}, {2, 0}, true},
      {WizardDest::Custom, "a.txt", {1, 2}, {4, 2}, false},
      {WizardDest::NuvelDos, "a.nvs", {}, {4, 1}, false},
      {WizardDest::Rtf, "a.rtf", {}, {}, false},
      {WizardDest::Unicode, "", {}, {7, 5}, true},
  };
  for (const DestCase& c : dests) {
    WizardChoices w;
    w.dest = c.dest;
    w.dest_name = c.name;
    w.destCustom = c.custom;
    EXPECT_EQ(DestFormat(w), c.expected) << static_cast<int>(c.dest) << " " << c.name;
    EXPECT_EQ(KeptInEditor(w), c.kept) << static_cast<int>(c.dest) << " " << c.name;
  }
}

TEST(ConversionWizard, DestinationNames) {
  // An RTF destination gets ".RTF" appended unless the name already ends in ".rtf", other
  // destinations keep the name, and an empty name stays empty.
  EXPECT_EQ(WizardDestinationName("out.doc", WizardDest::Rtf), "out.doc.RTF");
  EXPECT_EQ(WizardDestinationName("out.rtf", WizardDest::Rtf), "out.rtf");
  EXPECT_EQ(WizardDestinationName("out.doc", WizardDest::NuvelDos), "out.doc");
  EXPECT_EQ(WizardDestinationName("", WizardDest::Rtf), "");
  // In a folder, the source's file name keeps its stem and its extension is replaced (or added) by
  // the destination's own, in lower case.
  EXPECT_EQ(DestinationInFolder("/a/b/letter.txt", "/out", WizardDest::Rtf), "/out/letter.rtf");
  EXPECT_EQ(DestinationInFolder("/a/b/letter", "/out", WizardDest::NuvelDos), "/out/letter.nvs");
}

TEST(ConversionWizard, NavigationThroughTheCustomPage) {
  WizardChoices c;
  WizardNavigation nav;
  WizardCustomPage shown;
  nav.Show(c);
  EXPECT_EQ(nav.Page(), 0);
  EXPECT_FALSE(nav.BackEnabled());
  EXPECT_EQ(nav.SidePicture(), -1);
  // The first Next leaves the opening page for the source page; the source is chosen only then, as
  // the user would on that page.
  nav.Next(c, shown);
  c.source = WizardSource::Custom;
  nav.Next(c, shown);
  ASSERT_EQ(nav.Page(), kWizardCustomPage);
  // CustomFor tells which page the custom page was entered from: 1 for the source page here, 3 for
  // the destination page later.
  EXPECT_EQ(nav.CustomFor(), 1);
  EXPECT_EQ(shown.table, -1);
  shown.table = 1;
  shown.lineEnds = 2;
  // Back returns to the source page and keeps the choice for the next visit.
  nav.Back(c, shown);
  EXPECT_EQ(nav.Page(), 1);
  EXPECT_EQ(c.sourceCustom, (WizardCustom{1, 2}));
  shown = {};
  nav.Next(c, shown);
  EXPECT_EQ(shown.table, 1);
  nav.Next(c, shown);
  EXPECT_EQ(nav.Page(), 2);
  EXPECT_EQ(nav.SidePicture(), 4);
  nav.Next(c, shown);
  c.dest = WizardDest::Custom;
  nav.Next(c, shown);
  EXPECT_EQ(nav.CustomFor(), 3);
  // The destination's custom page starts empty rather than showing the source's table.
  EXPECT_EQ(shown.table, -1) << "the destination has choices of its own";
  shown.table = 0;
  nav.Next(c, shown);
  EXPECT_EQ(nav.Page(), kWizardSummaryPage);
  EXPECT_EQ(c.destCustom.table, 0);
  EXPECT_FALSE(nav.NextEnabled());
  EXPECT_TRUE(nav.FinishEnabled());
  // Showing the dialog again forgets both sides' choices.
  nav.Show(c);
  EXPECT_EQ(c.sourceCustom, WizardCustom{});
  EXPECT_EQ(c.destCustom, WizardCustom{});
}

TEST(ConversionWizard, EinsteinAndQTextCleanUps) {
  THebTextEditor e;
  e.LoadString("a\xC9" "b\xDB" "c\xDE" "d\xA5\xFB\xD9\xCA\xCB");
  // Going by the expected text, the clean-up drops the marker bytes between the letters and turns
  // two of them into a space and a hyphen.
  CleanUpEinstein(e);
  EXPECT_EQ(e.Text(), "ab c-d");

  THebTextEditor q;
  q.SetEngm(true);
  // The QText clean-up must collapse the double space, turn each marker byte into a line end and
  // then join the lines back into one paragraph; it also switches the editor to Hebrew.
  q.LoadString("one  two\xAF three\xAF" "four");
  CleanUpQTextDos(q);
  EXPECT_FALSE(q.Engm()) << "a QText document is Hebrew";
  // The marks became line ends, and the lines one paragraph again.
  const auto first = q.GetPara(1);
  EXPECT_EQ(std::string(first.begin(), first.end()), "one two three four") << q.Text();
}

// UTF-8 of a file's bytes in `charset`, through the C library's iconv.
std::string Utf8Of(const std::string& bytes, const char* charset) {
  // iconv_open signals an unknown charset with (iconv_t)-1; returning that as text makes the
  // comparison fail with a readable message.
  iconv_t cd = iconv_open("UTF-8", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "(no iconv for " + std::string(charset) + ")";
  // Four output bytes for each input byte, plus some slack, leaves room for UTF-8 of the
  // single-byte code pages and of UTF-16 input.
  std::string out(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* o = out.data();
  size_t outLeft = out.size();
  // The return value isn't checked; whatever was converted before any stop is kept, and the
  // comparison with the expected text shows any shortfall.
  iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  // The string is cut to the bytes actually written.
  out.resize(out.size() - outLeft);
  return out;
}

class WizardFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The file is copied before LoadConvMode is called, and both directories are created before
    // any test writes a file.
    folder.CopyShippedFile("DIDOD.drf");
    LoadConvMode();
    fs::create_directories(in());
    fs::create_directories(out());
  }
  fs::path in() const { return folder.Path("in"); }
  fs::path out() const { return folder.Path("out"); }
  static void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  test::TempProgramFolder folder;
};

// "shalom olam" and "sefer" in Windows-1255 and in the DOS code page 862.
const std::string kWin1255 = "\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED\r\n\xF1\xF4\xF8\r\n";
const std::string kCp862 = "\x99\x8C\x85\x8D \x92\x85\x8C\x8D\r\n\x91\x94\x98\r\n";
// The expected UTF-8 of both byte strings above, including the CR LF line ends, so each round trip
// is compared with one text.
const std::string kUtf8 = "שלום עולם\r\nספר\r\n";

TEST_F(WizardFiles, EachSourceIntoEachCodePageAndBack) {
  Write(in() / "windows.txt", kWin1255);
  Write(in() / "dos.txt", kCp862);
  struct Source {
    const char* file;
    WizardSource type;
    WizardCustom custom;
  };
  // Line ends as the Nuvel Windows format has them: a line a paragraph.
  const Source sources[] = {{"windows.txt", WizardSource::Custom, {0, 0}}, {"dos.txt", WizardSource::Custom, {1, 0}}};
  struct Target {
    WizardDest type;
    WizardCustom custom;
    const char* charset;  // for iconv
    const char* ext;
  };
  const Target targets[] = {{WizardDest::Custom, {0, 0}, "CP1255", ".txt"},
                            {WizardDest::Custom, {1, 0}, "CP862", ".txt"},
                            {WizardDest::Unicode, {}, "UTF-16", ".txt"}};
  for (const Source& s : sources) {
    for (const Target& t : targets) {
      WizardChoices c;
      c.source = s.type;
      c.sourceCustom = s.custom;
      c.dest = t.type;
      c.destCustom = t.custom;
      c.sources = {(in() / s.file).string()};
      c.dest_name = (out() / (std::string("converted") + t.ext)).string();
      const auto results = ConvertWizardFiles(c, nullptr);
      ASSERT_EQ(results.size(), 1u);
      ASSERT_TRUE(results[0].ok) << results[0].message;
      // The output is read back through iconv in the target's own charset, so every target can be
      // compared with the same UTF-8 text.
      const std::string text = Utf8Of(test::ReadWholeFile(results[0].dest), t.charset);
      EXPECT_EQ(text, kUtf8) << s.file << " into " << t.charset;
    }
  }
  // The sources are as they were.
  EXPECT_EQ(test::ReadWholeFile(in() / "windows.txt"), kWin1255);
  EXPECT_EQ(test::ReadWholeFile(in() / "dos.txt"), kCp862);
}

// What a standard tool makes of a file: the command's output, byte for byte.
std::string Iconv(const fs::path& file, const char* to) {
  // The path is wrapped in single quotes so that the shell doesn't split it.
  const std::string command = std::string("iconv -f cp1255 -t ") + to + " '" + file.string() + "'";
  return test::ShellOutput(command);
}

// Windows-1255 text in reading order, as another program writes it: Hebrew
// with English, numbers and brackets inside, English lines, Hebrew with
// points, Windows line ends.
TEST_F(WizardFiles, LogicalFormsComeOutAsAStandardToolWritesThem) {
  const std::string text = Own("שלום עולם - Hello world 123\r\nשורה שנייה: ירושלים (2024)\r\n") +
                           "An English line, 3,500.25 (twice)\r\n" + Own("[אבג] 12/05/2024 סוף\r\n") +
                           Own("סֵפֶר לִקְרֹא, page 7\r\n");
  Write(in() / "b.txt", text);
  struct Case {
    const char* what;
    WizardDest dest;
    WizardCustom custom;
    const char* ext;
    const char* iconvTo;  // the standard tool's form of the same text
  };
  const Case cases[] = {
      {"Unicode", WizardDest::Unicode, {}, ".txt", "utf-16"},
      {"Custom, Windows (CP1255), Windows line ends", WizardDest::Custom, {0, 0}, ".txt", "cp1255"},
  };
  // Both document directions must give the same bytes as the iconv command, so a text already in
  // reading order is written unchanged whatever the direction of the document.
  for (const bool english : {false, true}) {
    for (const Case& k : cases) {
      WizardChoices c;
      c.source = WizardSource::Custom;
      c.sourceCustom = {0, 0};
      c.dest = k.dest;
      c.destCustom = k.custom;
      c.englishDocument = english;
      c.sources = {(in() / "b.txt").string()};
      c.dest_name = (out() / (std::string("converted") + k.ext)).string();
      const auto results = ConvertWizardFiles(c, nullptr);
      ASSERT_EQ(results.size(), 1u);
      ASSERT_TRUE(results[0].ok) << results[0].message;
      EXPECT_EQ(test::ReadWholeFile(results[0].dest), Iconv(in() / "b.txt", k.iconvTo))
          << k.what << (english ? " from an English document" : " from a Hebrew document");
    }
  }
}

TEST_F(WizardFiles, SeveralFilesIntoAFolderAndOneFailureDoesNotStopTheOthers) {
  Write(in() / "a.txt", kWin1255);
  Write(in() / "b.txt", kWin1255);
  WizardChoices c;
  c.source = WizardSource::Custom;
  c.sourceCustom = {0, 0};
  c.dest = WizardDest::NuvelDos;
  // The missing file sits between two good ones, and its failed result keeps its place in the
  // results.
  c.sources = {(in() / "a.txt").string(), (in() / "missing.txt").string(), (in() / "b.txt").string()};
  c.dest_name = out().string();
  const auto results = ConvertWizardFiles(c, nullptr);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].ok) << results[0].message;
  EXPECT_FALSE(results[1].ok);
  EXPECT_TRUE(results[2].ok) << results[2].message;
  // A folder as the destination name gives the source's stem with the Nuvel DOS extension.
  EXPECT_EQ(results[2].dest, (out() / "b.nvs").string());
  // Read back as Nuvel DOS: the same text.
  // Both in the direction the files were converted in.
  THebTextEditor back;
  // Both editors load in the same direction, so any difference in the text comes from the round
  // trip alone.
  back.SetEngm(c.englishDocument);
  WizardChoices r;
  r.source = WizardSource::NuvelDos;
  LoadForWizard(back, results[2].dest, r);
  THebTextEditor original;
  original.SetEngm(c.englishDocument);
  LoadForWizard(original, (in() / "b.txt").string(), c);
  EXPECT_EQ(back.Text(), original.Text());
  // A destination that is the source itself is refused, and the source kept.
  c.sources = {(in() / "a.txt").string()};
  c.dest = WizardDest::Custom;
  c.destCustom = {1, 2};
  // The destination is the source file itself, with a custom format that would rewrite it.
  c.dest_name = (in() / "a.txt").string();
  const auto self = ConvertWizardFiles(c, nullptr);
  EXPECT_FALSE(self[0].ok);
  EXPECT_EQ(test::ReadWholeFile(in() / "a.txt"), kWin1255);
}

// A file whose save the user cancels (at the question about points the
// destination's form cannot hold), or whose destination may not be
// written, is listed as not converted and nothing is written for it; the
// others are converted.
TEST_F(WizardFiles, AFileWhoseSaveIsCancelledOrRefusedIsNotConverted) {
  // Bet with dagesh: the Nuvel DOS form (.nvs) has no place for the dagesh.
  Write(in() / "a.txt", kWin1255);
  Write(in() / "pointed.txt", "\xE1\xCC\xE9\r\n");
  Write(in() / "b.txt", kWin1255);
  WizardChoices c;
  c.source = WizardSource::Custom;
  c.sourceCustom = {0, 0};
  c.dest = WizardDest::NuvelDos;
  c.sources = {(in() / "a.txt").string(), (in() / "pointed.txt").string(), (in() / "b.txt").string()};
  c.dest_name = out().string();
  {
    test::RecordingMessageSink sink;
    // The sink answers its questions in order; only pointed.txt asks one, so the single mrCancel
    // cancels that save and leaves a.txt and b.txt to convert.
    sink.answers = {platform::mrCancel};
    const auto results = ConvertWizardFiles(c, nullptr);
    ASSERT_EQ(results.size(), 3u);
    ASSERT_EQ(sink.requests.size(), 1u);
    EXPECT_NE(sink.requests[0].text.find("cannot hold all the points"), std::string::npos) << sink.requests[0].text;
    EXPECT_TRUE(results[0].ok) << results[0].message;
    EXPECT_FALSE(results[1].ok);
    EXPECT_EQ(results[1].message, "the save was cancelled");
    EXPECT_FALSE(fs::exists(out() / "pointed.nvs"));
    EXPECT_TRUE(results[2].ok) << results[2].message;
    EXPECT_TRUE(fs::exists(out() / "b.nvs"));
  }
  {
    // Save anyway: converted.
    test::RecordingMessageSink sink;
    // Answering mrYes to the same question saves anyway, and the dagesh is lost in the output.
    sink.answers = {platform::mrYes};
    c.sources = {(in() / "pointed.txt").string()};
    c.dest_name = (out() / "pointed.nvs").string();
    const auto results = ConvertWizardFiles(c, nullptr);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok) << results[0].message;
    EXPECT_TRUE(fs::exists(out() / "pointed.nvs"));
  }
  {
    // A Palm e-book name is refused, and said so.
    test::RecordingMessageSink sink;
    c.dest = WizardDest::Custom;
    c.sources = {(in() / "a.txt").string()};
    // With no answers queued, the refusal is still shown through the sink as a message, and no
    // file is created.
    c.dest_name = (out() / "book.pdb").string();
    const auto results = ConvertWizardFiles(c, nullptr);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_FALSE(results[0].message.empty());
    ASSERT_EQ(sink.requests.size(), 1u);
    EXPECT_EQ(sink.requests[0].text, "No Loading Over Here!");
    EXPECT_FALSE(fs::exists(out() / "book.pdb"));
  }
  // None of the attempts changed the pointed source file.
  EXPECT_EQ(test::ReadWholeFile(in() / "pointed.txt"), "\xE1\xCC\xE9\r\n");
}

}  // namespace
}  // namespace nuvel
