#include "editor/heb_text_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/command_numbers.h"
#include "core/exceptions.h"
#include "core/conv_mode.h"
#include "core/logical_line.h"
#include "core/shared_state.h"
#include "editor/para_list.h"
#include "editor/save_document.h"
#include "tests/support/recording_message_sink.h"
#include "editor/clipboard_service.h"
#include "tests/editor/heb_editor_test_support.h"
#include "tests/support/reading_order.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

// A temporary program folder that the settings read.
struct TProgramFolder {
  TProgramFolder() : saved(ProgPath) { ProgPath = folder.Folder(); }
  ~TProgramFolder() { ProgPath = saved; }
  test::TempProgramFolder folder;
  std::string saved;
};

TEST(HebTextEditorFonts, FromTheSettings) {
  struct Case {
    std::string ini;
    FontDescriptor english;
    FontDescriptor hebrew;
    bool hebScreenFont;
  };
  const Case cases[] = {
      {"", {"Courier New", 11, {}}, {"VoraziRARO Vor", 11, {}}, true},
      {"[GENPREFS]\r\nCurFont=Arial~12~3\r\n", {"Arial", 12, {3}}, {"VoraziRARO Vor", 11, {}}, true},
      {"[GENPREFS]\r\nCurFont2=DejaVu Sans Mono~14~0\r\n", {"Courier New", 11, {}}, {"DejaVu Sans Mono", 14, {}},
       false},
      // A malformed value falls back to that font's default.
      {"[GENPREFS]\r\nCurFont=Arial\r\nCurFont2=Mono~big~1\r\n", {"Courier New", 11, {}},
       {"VoraziRARO Vor", 11, {}}, true},
  };
  for (const Case& c : cases) {
    TProgramFolder program;
    program.folder.WriteFile("NuvelW.INI", c.ini);
    const TEditorFontSettings fonts = ReadEditorFontSettings();
    EXPECT_EQ(fonts.English, c.english) << c.ini;
    EXPECT_EQ(fonts.Hebrew, c.hebrew) << c.ini;
    THebTextEditor editor;  // never raises for a bad setting
    EXPECT_EQ(editor.HebScreenFont(), c.hebScreenFont) << c.ini;
  }
}

TEST(HebTextEditor, StartValues) {
  test::TempProgramFolder folder;
  THebTextEditor editor;
  EXPECT_EQ(editor.Disk_Conv(), 255);
  EXPECT_EQ(editor.Tr_Type_FL(), -1);
  EXPECT_TRUE(editor.Engm());
  EXPECT_FALSE(editor.SEng());
  EXPECT_FALSE(editor.OV());
  EXPECT_FALSE(editor.PersistentBlocks());
  EXPECT_FALSE(editor.ParaList().PersistentBlocks());
  EXPECT_FALSE(editor.SheimFiltered());
  EXPECT_FALSE(editor.EngSheimFiltered());
  editor.SetDisk_Conv(9);  // not checked
  EXPECT_EQ(editor.Disk_Conv(), 9);
}

TEST(HebTextEditor, AppendParaTextSplitsLongLinesAtWordBreaks) {
  test::TempProgramFolder folder;
  THebTextEditor editor;
  std::string line;
  while (line.size() < 40000) line += "word ";
  line.resize(40000);
  const auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size());
  EXPECT_EQ(editor.AppendParaText(bytes, 40000), 0);
  ASSERT_EQ(editor.ParaCount(), 3);  // two pieces before the last, empty paragraph
  const auto first = editor.GetPara(1);
  EXPECT_LE(first.size(), 32767u);
  // Cut where a word starts; the trailing blank of each paragraph is trimmed.
  const auto second = editor.GetPara(2);
  EXPECT_EQ(std::string(first.end() - 4, first.end()), "word");
  EXPECT_EQ(std::string(second.begin(), second.begin() + 5), "word ");
  EXPECT_EQ(first.size() + 1 + second.size() + 1, 40000u);
  // Only the first FirstLength bytes are taken.
  const std::string abc = "abcdef";
  EXPECT_EQ(editor.AppendParaText(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(abc.data()), 6), 3), 0);
  const auto third = editor.GetPara(3);
  EXPECT_EQ(std::string(third.begin(), third.end()), "abc");
  // An empty line given as a span with no storage at all.
  EXPECT_EQ(editor.AppendParaText(std::span<const uint8_t>(), 0), 0);
  EXPECT_TRUE(editor.GetPara(4).empty());
  // A paragraph limit that is reached is returned, not raised.
  editor.SetParaLimit(2);
  EXPECT_NE(editor.AppendParaText(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(abc.data()), 6), 6), 0);
}

TEST(HebTextEditor, CutWord) {
  test::TempProgramFolder folder;
  struct Case {
    std::string text;
    int32_t caret;
    std::string cut;
    std::string left;
  };
  const Case cases[] = {
      {"one two three", 6, "two ", "one three"},   // inside the word, with the blank after it
      {"one two three", 8, "two ", "one three"},   // on the blank after the word
      {"one two three", 1, "one ", "two three"},
      {"one two", 8, "two", "one "},               // at the line end
  };
  for (const Case& c : cases) {
    test::THebEditorFixture f(40, 5);
    f.editor.LoadString(c.text);
    f.editor.SetCaretPosition(1, c.caret);
    f.editor.CutWord();
    EXPECT_EQ(f.editor.cut, c.cut) << c.text << " @" << c.caret;
    EXPECT_EQ(f.Para(1), c.left) << c.text << " @" << c.caret;
  }
  // A selection is cut as it stands; a read-only editor changes nothing.
  test::THebEditorFixture f(40, 5);
  f.editor.LoadString("one two three");
  f.editor.SetSelection(1, 2, 1, 4, true);
  f.editor.CutWord();
  EXPECT_EQ(f.editor.cut, "ne");
  f.editor.SetReadOnly(true);
  f.editor.SetCaretPosition(1, 3);
  f.editor.CutWord();
  EXPECT_EQ(f.Para(1), "o two three");
  EXPECT_FALSE(f.editor.HasSelection());
}

TEST(HebTextEditor, LoadsThroughTheFormatsAndKeepsTheLineEnds) {
  TProgramFolder program;
  test::TempProgramFolder& folder = program.folder;
  struct Case {
    std::string bytes;
    std::vector<std::string> paras;
    bool modified;
    bool lf;
  };
  // The readers append before the editor's last, empty paragraph, which
  // goes where the file's last line has no line end. An empty file is
  // plain ASCII, which a UTF-8 locale reads as UTF-8 with LF line ends.
  test::ScopedLocale locale("C.UTF-8");
  const Case cases[] = {
      {"one\r\ntwo\r\nthree", {"one", "two", "three"}, false, false},
      {"one\ntwo\n", {"one", "two", ""}, false, true},
      {"", {""}, false, true},
      {std::string("a\0b\r\n", 5), {"ab", ""}, true, false},
  };
  for (const Case& c : cases) {
    folder.WriteFile("doc.txt", c.bytes);
    test::THebEditorFixture f(40, 5);
    f.editor.SetFileName(folder.Folder() + "doc.txt");
    f.editor.SetIsOpen(true);
    EXPECT_TRUE(f.editor.IsOpen());
    std::vector<std::string> paras;
    for (int32_t n = 1; n <= f.editor.ParaCount(); ++n) paras.push_back(f.Para(n));
    EXPECT_EQ(paras, c.paras);
    EXPECT_EQ(f.editor.Modified(), c.modified);
    EXPECT_EQ(f.editor.LfLineEnds(), c.lf);
    EXPECT_FALSE(f.editor.CanUndo());
  }
  test::THebEditorFixture f(40, 5);
  f.editor.SetFileName(folder.Folder() + "missing.txt");
  EXPECT_THROW(f.editor.SetIsOpen(true), EInOutError);
  EXPECT_FALSE(f.editor.IsOpen());
}

TEST(HebTextEditor, SavesACopyAndKeepsLfLineEnds) {
  TProgramFolder program;
  test::TempProgramFolder& folder = program.folder;
  folder.WriteFile("doc.txt", "one\ntwo\n");
  test::THebEditorFixture f(40, 5);
  f.editor.SetFileName(folder.Folder() + "doc.txt");
  f.editor.SetIsOpen(true);
  f.editor.SetCaretPosition(1, 4);
  f.editor.InsertString("!");
  ASSERT_TRUE(f.editor.Modified());
  f.editor.SaveToFile(folder.Folder() + "doc.txt");
  EXPECT_EQ(folder.ReadFile("doc.txt"), "one!\ntwo\n");
  EXPECT_FALSE(f.editor.Modified());
  EXPECT_TRUE(f.editor.CanUndo());

  // A Palm name is refused and the document stays modified.
  f.editor.InsertString("?");
  EXPECT_EQ(f.editor.SaveToFile(folder.Folder() + "book.pdb"), TSaveOutcome::Refused);
  EXPECT_TRUE(f.editor.Modified());
  EXPECT_EQ(folder.ReadFile("book.pdb"), "");
  // A folder that cannot be made raises and keeps the flag.
  folder.WriteFile("plain", "x");
  EXPECT_THROW(f.editor.SaveToFile(folder.Folder() + "plain/doc.txt"), EInOutError);
  EXPECT_TRUE(f.editor.Modified());
}

// A save into a form whose conversion cannot hold the document's points
// asks first, naming them; Cancel writes nothing, Save anyway writes and
// keeps the file as it was as the backup copy, and the same file is not
// asked about again.
TEST(HebTextEditor, SaveThatWouldLosePointsAsksFirst) {
  TProgramFolder program;
  test::TempProgramFolder& folder = program.folder;
  // The shipped conversion tables.
  const std::string dataFile = DataFileName;
  DataFileName = "DIDOD.drf";
  folder.CopyShippedFile("DIDOD.drf");
  struct PutBack {
    std::string name;
    ~PutBack() {
      DataFileName = name;
      SetConvMode(kConvNone);
    }
  } putBack{dataFile};
  SetConvMode(kConvCp1255);  // the documents made below convert by it
  struct Case {
    const char* file;
    std::string text;   // the document, in the system's set
    const char* named;  // in the question; null: no question
  } cases[] = {
      {"dagesh.nvs", "\x81\xC8", "dagesh: 1"},
      {"dots.nvs", "\x95 \x9B", "shin dot: 1, sin dot: 1"},
      {"segol.3t", "\xE0\xC1", "hataf segol: 1"},
      {"plain.nvs", "\xF9\xEC\xE5\xED", nullptr},
      {"windows.txt", "\x81\xC8 \x95", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::RecordingMessageSink sink;
    test::THebEditorFixture f(40, 5);
    f.editor.InsertString(c.text);
    EXPECT_EQ(f.editor.SaveToFile(folder.Folder() + c.file),
              c.named == nullptr ? TSaveOutcome::Saved : TSaveOutcome::Cancelled);
    if (c.named == nullptr) {
      EXPECT_TRUE(sink.requests.empty());
      EXPECT_FALSE(f.editor.Modified());
      continue;
    }
    ASSERT_EQ(sink.requests.size(), 1u);
    EXPECT_NE(sink.requests[0].text.find(c.named), std::string::npos) << sink.requests[0].text;
    EXPECT_EQ(sink.requests[0].buttons, platform::mbYes | platform::mbCancel);
    EXPECT_EQ(sink.requests[0].yesCaption, "Save anyway");
    EXPECT_TRUE(f.editor.Modified()) << "cancelled";
    EXPECT_FALSE(std::filesystem::exists(folder.Folder() + c.file));
  }

  // Over a file that exists: it stays as the backup copy.
  folder.WriteFile("old.nvs", "old\r\n");
  test::RecordingMessageSink sink;
  sink.answers = {platform::mrYes};
  test::THebEditorFixture f(40, 5);
  f.editor.InsertString("\x81");
  const std::string name = folder.Folder() + "old.nvs";
  EXPECT_EQ(f.editor.SaveToFile(name), TSaveOutcome::Saved);
  ASSERT_EQ(sink.requests.size(), 1u);
  EXPECT_NE(sink.requests[0].text.find("backup copy"), std::string::npos);
  EXPECT_FALSE(f.editor.Modified());
  EXPECT_EQ(test::ReadWholeFile(BackupFileName(name, f.editor.BackupExt())), "old\r\n");
  EXPECT_NE(folder.ReadFile("old.nvs"), "old\r\n");
  f.editor.InsertString("\x81");
  f.editor.SaveToFile(name);
  EXPECT_EQ(sink.requests.size(), 1u) << "asked once for the file";
  EXPECT_FALSE(f.editor.Modified());
}

class TRecordingClipboard : public TClipboardService {
 public:
  void Put(const TClipboardCopy& c) override { copy = c; }
  TClipboardPaste Read() override { return paste; }
  TClipboardCopy copy;
  TClipboardPaste paste;
};

TEST(HebTextEditor, CopyAndPasteThroughTheClipboardService) {
  TRecordingClipboard clipboard;
  TClipboardService* before = SetClipboardService(&clipboard);
  const int mode = GetConvMode();
  SetConvMode(0);
  THebTextEditor e;
  e.LoadString("ab\tc\r\nde");
  EXPECT_FALSE(e.CopyToClipboard());  // no selection
  e.SetSelection(1, 2, 2, 2, true);
  EXPECT_TRUE(e.CopyToClipboard());
  EXPECT_EQ(std::string(clipboard.copy.bytes.begin(), clipboard.copy.bytes.end()), "b c\r\nd");
  clipboard.paste.bytes = std::vector<uint8_t>{'x', 13, 10, 'y'};
  e.SetCaretPosition(1, 1);
  e.PasteFromClipboard();
  EXPECT_EQ(e.Text(), "x\r\nyab\tc\r\nde");
  e.SetReadOnly(true);
  e.PasteFromClipboard();
  EXPECT_EQ(e.Text(), "x\r\nyab\tc\r\nde");
  SetConvMode(mode);
  SetClipboardService(before);
}

// Text of other programs is pasted in reading order at the caret in
// reading order: after an English word typed into Hebrew it follows the
// word, whatever cell the caret is shown in.
TEST(HebTextEditor, PasteGoesInAtTheCaretInReadingOrder) {
  TRecordingClipboard clipboard;
  TClipboardService* before = SetClipboardService(&clipboard);
  struct Case {
    bool english;
    std::string line;
    int32_t col;
    std::u16string pasted;
    std::vector<std::string> after;
    int32_t caretCol;
  } const cases[] = {
      {false, test::Own("שלום Hello"), 11, u" world", {test::Own("שלום Hello world")}, 6},
      {true, "abc", 2, u"\u05E9\u05DC\u05D5\u05DD", {test::Own("aשלוםbc")}, 2},
      {false, test::Own("אב"), 2, u"x\r\ny", {test::Own("אx"), test::Own("yב")}, 1},
  };
  for (const Case& c : cases) {
    THebTextEditor e;
    test::LoadLogical(e, c.english, {c.line});
    e.SetCaretPosition(1, c.col);
    clipboard.paste = {};
    clipboard.paste.unicodeText = c.pasted;
    e.PasteFromClipboard();
    EXPECT_EQ(test::LogicalParas(e), c.after) << c.line;
    EXPECT_EQ(e.CaretCol(), c.caretCol) << c.line;
    e.DoCommand(ccUndo, 0);
    EXPECT_EQ(test::LogicalParas(e), std::vector<std::string>{c.line}) << "one undo step";
  }
  SetClipboardService(before);
}

// A paste moves the bookmarks and block markers of its line as an insertion
// does, in reading order: those before the caret keep their places, those
// at or after it go after the pasted text, into the last pasted line when
// the text holds line ends. Places here are logical: from the line's start
// in reading order.
TEST(HebTextEditor, PasteMovesTheMarkersOfItsLineInReadingOrder) {
  TRecordingClipboard clipboard;
  TClipboardService* before = SetClipboardService(&clipboard);
  struct Marker {
    int number;
    int32_t para;
    std::size_t place;
  };
  struct Case {
    const char* name;
    bool english;
    std::string line;
    std::size_t caret;
    std::vector<Marker> markers;  // in paragraph 1
    std::u16string pasted;
    std::vector<Marker> after;
  };
  const std::string mixedHebrew = test::Own("שלום Hello עולם");
  const std::string mixedEnglish = test::Own("Hi שלום there");
  const Case cases[] = {
      {"one line, English", true, "one two three", 7, {{1, 1, 0}, {100, 1, 7}, {101, 1, 9}}, u"XY",
       {{1, 1, 0}, {100, 1, 9}, {101, 1, 11}}},
      {"two lines, English", true, "one two three", 7, {{1, 1, 2}, {2, 1, 7}, {100, 1, 4}, {101, 1, 13}}, u"XY\nZ",
       {{1, 1, 2}, {2, 2, 1}, {100, 1, 4}, {101, 2, 7}}},
      // The caret inside "Hello", stored reversed in a Hebrew document.
      {"one line inside a turned run, Hebrew", false, mixedHebrew, 6, {{1, 1, 2}, {2, 1, 6}, {3, 1, 12}}, u"XY",
       {{1, 1, 2}, {2, 1, 8}, {3, 1, 14}}},
      {"two lines inside a turned run, Hebrew", false, mixedHebrew, 6, {{1, 1, 2}, {100, 1, 6}, {101, 1, 12}},
       u"X\r\nY", {{1, 1, 2}, {100, 2, 1}, {101, 2, 7}}},
      // The caret inside שלום, stored reversed in an English document.
      {"one line inside a turned run, English", true, mixedEnglish, 5, {{1, 1, 1}, {100, 1, 5}, {101, 1, 9}},
       u"\u05D0\u05D1", {{1, 1, 1}, {100, 1, 7}, {101, 1, 11}}},
      {"Hebrew document, Hebrew line", false, test::Own("אחת שתיים"), 4, {{0, 1, 0}, {9, 1, 4}, {101, 1, 9}},
       u"\u05D0\n\u05D1", {{0, 1, 0}, {9, 2, 1}, {101, 2, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THebTextEditor e;
    test::LoadLogical(e, c.english, {c.line, "next"});
    TNvcParaList& list = e.ParaList();
    const LogicalLine line(c.english, e.GetPara(1));
    for (const Marker& m : c.markers) {
      list.SetMarkerRaw(m.number, 1, static_cast<uint32_t>(line.StoredCaret(m.place)) + 1);
    }
    list.SetMarkerRaw(5, 2, 3);  // in the next line
    e.SetCaretPosition(1, static_cast<int32_t>(line.StoredCaret(c.caret)) + 1);
    clipboard.paste = {};
    clipboard.paste.unicodeText = c.pasted;
    e.PasteFromClipboard();
    for (const Marker& m : c.after) {
      const TParaPos at = list.Marker(m.number);
      EXPECT_EQ(at.Para, static_cast<uint32_t>(m.para)) << "marker " << m.number;
      const LogicalLine now(c.english, e.GetPara(m.para));
      EXPECT_EQ(now.CaretFor(at.Pos - 1, 0), m.place) << "marker " << m.number;
    }
    const uint32_t lines = static_cast<uint32_t>(c.after.back().para);
    EXPECT_EQ(list.Marker(5), (TParaPos{lines + 1, 3})) << "a marker of the next line moves down with it";
  }
  SetClipboardService(before);
}

// A key that replaces a selection takes the selected cells' bytes out of
// the text in reading order, and what replaces them goes where the first
// of them was: a word Find selected inside a run of the other direction is
// typed over, deleted, cut or pasted over in its place, one undo step.
TEST(HebTextEditor, AKeyOverASelectionTakesItsTextOutInReadingOrder) {
  TRecordingClipboard clipboard;
  TClipboardService* before = SetClipboardService(&clipboard);
  struct Case {
    const char* name;
    bool english;
    std::vector<std::string> lines;  // reading order
    int32_t para1, pos1, para2, pos2;  // the selection, stored places
    std::string key;                   // "x" typed, "BS", "DEL", "RET", "CUT", "PASTE"
    std::vector<std::string> after;    // reading order
  };
  // "world םולש םלוע": stored places 12 to 16 hold עולם.
  const std::string mixed = test::Own("world עולם שלום");
  // "ab םולש" and "םלוע cd": from the first's place 5 (ולש) to the
  // second's place 3 (םל).
  const std::vector<std::string> two = {test::Own("ab שלום"), test::Own("עולם cd")};
  const Case cases[] = {
      {"typed over", true, {mixed}, 1, 12, 1, 16, "X", {test::Own("world X שלום")}},
      {"Backspace", true, {mixed}, 1, 12, 1, 16, "BS", {test::Own("world  שלום")}},
      {"Delete", true, {mixed}, 1, 12, 1, 16, "DEL", {test::Own("world  שלום")}},
      {"Enter", true, {mixed}, 1, 12, 1, 16, "RET", {"world", test::Own(" שלום")}},
      {"cut", true, {mixed}, 1, 12, 1, 16, "CUT", {test::Own("world  שלום")}},
      {"pasted over", true, {mixed}, 1, 12, 1, 16, "PASTE", {test::Own("world X שלום")}},
      // "שלום dlrow עולם" in a Hebrew document: places 6 to 11 hold "world".
      {"typed over in Hebrew", false, {test::Own("שלום world עולם")}, 1, 6, 1, 11, "X", {test::Own("שלום X עולם")}},
      // Across paragraphs: what is left of each, in reading order, joined.
      {"across paragraphs", true, two, 1, 5, 2, 3, "X", {test::Own("ab םXעו cd")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THebTextEditor e;
    test::LoadLogical(e, c.english, c.lines);
    const std::vector<std::string> loaded = test::LogicalParas(e);
    e.SetCaretPosition(1, 1);
    int32_t line1 = c.para1, col1 = c.pos1, line2 = c.para2, col2 = c.pos2;
    e.ParaToLine(line1, col1);
    e.ParaToLine(line2, col2);
    e.SetSelection(line1, col1, line2, col2, true);
    clipboard.paste = {};
    clipboard.paste.unicodeText = std::u16string(1, u'X');
    if (c.key == "BS") {
      e.DoCommand(ccBack, 0);
    } else if (c.key == "DEL") {
      e.DoCommand(ccDel, 0);
    } else if (c.key == "RET") {
      e.DoCommand(ccNewLine, 0);
    } else if (c.key == "CUT") {
      e.DoCommand(ccCut, 0);
    } else if (c.key == "PASTE") {
      e.DoCommand(ccPaste, 0);
    } else {
      e.DoCommand(ccChar, static_cast<uint8_t>(c.key[0]));
    }
    EXPECT_EQ(test::LogicalParas(e), c.after);
    EXPECT_FALSE(e.HasSelection());
    e.DoCommand(ccUndo, 0);
    EXPECT_EQ(test::LogicalParas(e), loaded) << "one undo step";
  }
  SetClipboardService(before);
}

}  // namespace
}  // namespace nuvel
