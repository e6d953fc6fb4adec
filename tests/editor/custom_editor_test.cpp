/*
 * Exercises TNvcCustomEditor both alone and through TEditorFixture, whose editor and fake host
 * record the caret, repaints and errors. The first group covers defaults, range checks in setters,
 * selection clamping, copying text into a caller's buffer, loading and appending under the
 * paragraph, length and byte limits, errors raised or handed to OnError, markers and undo
 * grouping. The second group attaches one editor to another so both share one paragraph list. It
 * then edits in one view and checks that the other view's caret, selection, top line and repaints
 * follow the text. Positions are 1-based: Line and Col index display lines, Para and Pos index
 * paragraphs and their bytes.
 */
#include "editor/custom_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exceptions.h"
#include "tests/editor/editor_test_support.h"

namespace nuvel {
namespace {

using test::ParasOf;
using test::TEditorFixture;

// A fresh editor has no host and no text. An empty text still counts as one line of length zero.
// ByteLimit and ParaLimit start at the largest int32 value, and ParaLengthLimit starts at 32767.
TEST(CustomEditorTest, StartsWithTheDocumentedValues) {
  TNvcCustomEditor e;
  EXPECT_FALSE(e.AutoIndent());
  EXPECT_EQ(e.ByteLimit(), 2147483647u);
  EXPECT_TRUE(e.HideSelection());
  EXPECT_TRUE(e.InsertMode());
  EXPECT_EQ(e.LeftMargin(), 15);
  EXPECT_EQ(e.RightMargin(), 5);
  EXPECT_EQ(e.ParaLengthLimit(), 32767u);
  EXPECT_EQ(e.ParaLimit(), 2147483647u);
  EXPECT_FALSE(e.ReadOnly());
  EXPECT_EQ(e.ScrollBars(), TScrollStyle::ssBoth);
  EXPECT_EQ(e.TabSize(), 8);
  EXPECT_EQ(e.TabType(), TTabType::ttReal);
  EXPECT_TRUE(e.TrimWhiteSpace());
  EXPECT_EQ(e.UndoBufferSize(), 8192u);
  EXPECT_TRUE(e.WantEnter());
  EXPECT_FALSE(e.WantTab());
  EXPECT_FALSE(e.WordWrap());
  EXPECT_TRUE(e.WrapAtLeft());
  EXPECT_EQ(e.WrapColumn(), 80);
  EXPECT_EQ(e.WordDelimiters().size(), 35u);
  EXPECT_EQ(e.TextLength(), 0);
  EXPECT_EQ(e.LineCount(), 1);
}

// Each rejected value leaves the earlier one in place: 0 and 40000 for the paragraph length (the
// ceiling is 32767), 0 paragraphs, a negative byte count, a zero tab size or wrap column, and a
// negative margin.
TEST(CustomEditorTest, SettersIgnoreValuesOutOfRange) {
  TNvcCustomEditor e;
  e.SetParaLengthLimit(0);
  e.SetParaLengthLimit(40000);
  EXPECT_EQ(e.ParaLengthLimit(), 32767u);
  e.SetParaLimit(0);
  EXPECT_EQ(e.ParaLimit(), 2147483647u);
  e.SetByteLimit(-5);
  EXPECT_EQ(e.ByteLimit(), 2147483647u);
  e.SetTabSize(0);
  EXPECT_EQ(e.TabSize(), 8);
  e.SetWrapColumn(0);
  EXPECT_EQ(e.WrapColumn(), 80);
  e.SetLeftMargin(-1);
  EXPECT_EQ(e.LeftMargin(), 15);
}

// Word wrap, ScrollPastEnd and a cleared WrapAtLeft do not coexist. Turning wrap on clears
// ScrollPastEnd and forces WrapAtLeft back on. Turning ScrollPastEnd on afterwards switches wrap
// off.
TEST(CustomEditorTest, WrapSettingsExcludeEachOther) {
  TNvcCustomEditor e;
  e.SetScrollPastEnd(true);
  e.SetWrapAtLeft(false);
  e.SetWordWrap(true);
  EXPECT_FALSE(e.ScrollPastEnd());
  EXPECT_TRUE(e.WrapAtLeft());
  e.SetWrapAtLeft(false);
  EXPECT_TRUE(e.WrapAtLeft()) << "always on while wrapping";
  e.SetScrollPastEnd(true);
  EXPECT_FALSE(e.WordWrap());
}

// One SetSelection call: the two corners as given (unordered, possibly outside the text), then the
// sorted, clamped selection and the caret it must produce.
struct SelectionCase {
  int32_t l1, c1, l2, c2;
  bool caretAtEnd;
  int32_t beginLine, beginCol, endLine, endCol, caretLine, caretCol;
};
void PrintTo(const SelectionCase& c, std::ostream* os) {
  *os << c.l1 << ':' << c.c1 << " to " << c.l2 << ':' << c.c2 << (c.caretAtEnd ? " caret at end" : " caret at start");
}

class SetSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

// The lines are "first", "second" and "end", so their end columns are 6, 7 and 4. Any line past 3,
// or any column past a line's end, is pulled back to these.
TEST_P(SetSelectionTest, ClampsToTheTextAndPlacesTheCaret) {
  const SelectionCase& c = GetParam();
  TEditorFixture f;
  f.editor.LoadString("first\r\nsecond\r\nend");
  f.editor.SetSelection(c.l1, c.c1, c.l2, c.c2, c.caretAtEnd);
  int32_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
  ASSERT_TRUE(f.editor.GetSelection(l1, c1, l2, c2));
  EXPECT_EQ(l1, c.beginLine);
  EXPECT_EQ(c1, c.beginCol);
  EXPECT_EQ(l2, c.endLine);
  EXPECT_EQ(c2, c.endCol);
  EXPECT_EQ(f.editor.CaretLine(), c.caretLine);
  EXPECT_EQ(f.editor.CaretCol(), c.caretCol);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetSelectionTest,
    ::testing::Values(SelectionCase{5, 1, 2, 1, false, 2, 1, 3, 1, 3, 1},    // line 5 is line 3
                      SelectionCase{1, 2, 2, 3, true, 1, 2, 2, 3, 2, 3},     // in order, caret at end
                      SelectionCase{2, 3, 1, 2, true, 1, 2, 2, 3, 1, 2},     // reversed
                      SelectionCase{1, 99, 0, 0, false, 1, 1, 1, 6, 1, 6},   // columns to the line
                      SelectionCase{3, 9, 3, 1, false, 3, 1, 3, 4, 3, 4}));  // last line's end

// With no text there is nothing to clamp to, so no selection appears.
TEST(CustomEditorTest, SetSelectionOnAnEmptyTextDoesNothing) {
  TEditorFixture f;
  f.editor.SetSelection(1, 1, 1, 5, true);
  EXPECT_FALSE(f.editor.HasSelection());
}

// The text to load, the length of the span handed to GetText, and the bytes expected before the
// terminating zero.
struct GetTextCase {
  std::string text;
  size_t size;
  std::string expected;
};
void PrintTo(const GetTextCase& c, std::ostream* os) { *os << c.size << " bytes of a " << c.text.size() << "-byte text"; }

class GetTextTest : public ::testing::TestWithParam<GetTextCase> {};

// The buffer is four bytes longer than the span and filled with 0xEE, so a byte written past the
// span shows at buffer[c.size]. GetText keeps room for a zero after what it copies, and the count
// it returns leaves that zero out.
TEST_P(GetTextTest, CopiesWhatFitsAndReturnsTheBytesWritten) {
  const GetTextCase& c = GetParam();
  TNvcCustomEditor e;
  e.LoadString(c.text);
  std::vector<uint8_t> buffer(c.size + 4, 0xEE);
  const int32_t n = e.GetText(std::span<uint8_t>(buffer.data(), c.size));
  EXPECT_EQ(n, static_cast<int32_t>(c.expected.size()));
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + n), c.expected);
  if (c.size > 0) {
    EXPECT_EQ(buffer[static_cast<size_t>(n)], 0) << "zero-terminated";
  }
  EXPECT_EQ(buffer[c.size], 0xEE) << "nothing written past the buffer";
}

// A 5-byte span holds "abcd" plus the zero, and a 0-byte span gets nothing, not even the zero. A
// line end is never split: 4 bytes would fit "ab\r", but only "ab" is copied, while 5 bytes take
// the whole CR LF.
INSTANTIATE_TEST_SUITE_P(Cases, GetTextTest,
                         ::testing::Values(GetTextCase{"abcdef", 0, ""}, GetTextCase{"abcdef", 5, "abcd"},
                                           GetTextCase{"abcdef", 7, "abcdef"},
                                           GetTextCase{"abcdef", 100, "abcdef"},
                                           GetTextCase{"ab\r\ncd", 100, "ab\r\ncd"},
                                           GetTextCase{"ab\r\ncd", 5, "ab\r\n"},
                                           GetTextCase{"ab\r\ncd", 4, "ab"},
                                           GetTextCase{"ab\r\n", 100, "ab\r\n"}));

// A bare LF ends a paragraph just as CR LF does, and a final line end leaves an empty last
// paragraph. Loading is not an edit, so afterwards nothing is modified or undoable.
TEST(CustomEditorTest, LoadTextSplitsAtEveryKindOfLineEnd) {
  TNvcCustomEditor e;
  e.LoadString("one\r\ntwo\nthree\r\n");
  EXPECT_EQ(ParasOf(e), (std::vector<std::string>{"one", "two", "three", ""}));
  EXPECT_FALSE(e.Modified());
  EXPECT_FALSE(e.CanUndo());
}

// The line is 40000 bytes of words and blanks, with its last byte set to 'z' so it ends inside a
// word. Only the 32767-byte paragraph length limit forces the cut.
TEST(CustomEditorTest, AppendParaCutsALongLineAtTheLastWordStartBeforeTheLimit) {
  TNvcCustomEditor e;
  std::string line;
  while (line.size() < 40000) line += "word" + std::to_string(line.size() % 97) + " ";
  line.resize(40000);
  line.back() = 'z';
  ASSERT_EQ(e.AppendPara(line), 0);
  const auto paras = ParasOf(e);
  ASSERT_EQ(paras.size(), 3u) << "two pieces before the empty last paragraph";
  EXPECT_LE(paras[0].size(), 32767u);
  EXPECT_GT(paras[0].size(), 32700u);
  // The first piece ends where the word that crosses the limit starts.
  const size_t cut = line.rfind(' ', 32766) + 1;
  // rfind from index 32766 finds the last blank within the first 32767 bytes. The second piece
  // starts at the word after that blank and runs to the end of the line.
  EXPECT_EQ(paras[1], line.substr(cut));
  EXPECT_EQ(paras[0], line.substr(0, cut - 1)) << "its trailing blank trimmed";
  EXPECT_EQ(paras[2], "");
}

// An empty argument still adds an empty paragraph, placed before the empty paragraph that stays
// last.
TEST(CustomEditorTest, AppendParaOfAnEmptyLineAddsAnEmptyParagraph) {
  TNvcCustomEditor e;
  e.AppendPara("a");
  e.AppendPara("");
  e.AppendPara("b");
  EXPECT_EQ(ParasOf(e), (std::vector<std::string>{"a", "", "b", ""}));
}

// The trailing empty paragraph is not counted, so with a limit of 2 the third append is the one
// refused, returning 265. With a byte limit of 8, an 8-byte line is already refused, returning
// 267.
TEST(CustomEditorTest, AppendParaReturnsTheLimitError) {
  TNvcCustomEditor e;
  e.SetParaLimit(2);
  EXPECT_EQ(e.AppendPara("a"), 0);
  EXPECT_EQ(e.AppendPara("b"), 0) << "the empty last paragraph does not count";
  EXPECT_EQ(e.AppendPara("c"), 265);
  TNvcCustomEditor f;
  f.SetByteLimit(8);
  EXPECT_EQ(f.AppendPara("abcdefgh"), 267);
}

// A nonzero code with no OnError throws EEditorError carrying that code, and zero throws nothing.
// Once OnError is set, the handler receives the code instead of a throw.
TEST(CustomEditorTest, ErrorsRaiseEditorErrorWithoutAHandler) {
  TNvcCustomEditor e;
  try {
    e.DoOnError(268);
    FAIL() << "no exception";
  } catch (const EEditorError& error) {
    EXPECT_EQ(error.EditorCode(), 268);
  }
  EXPECT_NO_THROW(e.DoOnError(0));
  uint16_t seen = 0;
  e.OnError = [&](TNvcCustomEditor&, uint16_t& code) { seen = code; };
  EXPECT_NO_THROW(e.DoOnError(265));
  EXPECT_EQ(seen, 265);
}

TEST(CustomEditorTest, BadPositionsRaiseTheirExceptions) {
  TEditorFixture f;
  f.editor.LoadString("abc\r\ndef");
  EXPECT_THROW(f.editor.SetCaretPosition(0, 1), EInvalidLineOrPara);
  EXPECT_THROW(f.editor.SetCaretPosition(3, 1), EInvalidLineOrPara);
  EXPECT_THROW(f.editor.SetMarkerAt(3, 1, 0), EInvalidLineOrCol);
  EXPECT_NO_THROW(f.editor.SetMarkerAt(100, 1, 1));
  int32_t col = 0;
  EXPECT_EQ(f.editor.GetMarkerPosition(3, col), -1);
  f.editor.SetMarkerAt(3, 2, 2);
  EXPECT_EQ(f.editor.GetMarkerPosition(3, col), 2);
  EXPECT_EQ(col, 2);
  f.editor.SetCaretPosition(1, 1);
  // The marker number comes from the key, not from the command.
  EXPECT_TRUE(f.editor.DoCommand(ccGotoMarker0 + 3, '3'));
  EXPECT_EQ(f.editor.CaretLine(), 2);
  EXPECT_EQ(f.editor.CaretCol(), 2);
}

// Columns 1 to 7 select the six bytes "Hello\xE0". With the flag false 'H' matches 'h'; with it
// true it does not. 0xE0 and 0xC0 differ by the same bit as ASCII upper and lower case, yet they
// compare unequal.
TEST(CustomEditorTest, SelectionEqualsFoldsOnlyAsciiLetters) {
  TEditorFixture f;
  f.editor.LoadString("Hello\xE0 world");
  f.editor.SetSelection(1, 1, 1, 7, true);
  EXPECT_TRUE(f.editor.SelectionEquals("hello\xE0", false));
  EXPECT_FALSE(f.editor.SelectionEquals("hello\xE0", true));
  EXPECT_FALSE(f.editor.SelectionEquals("hello\xC0", false)) << "no folding above ASCII";
  EXPECT_FALSE(f.editor.SelectionEquals("hello", false)) << "length must match";
  EXPECT_FALSE(f.editor.SelectionEquals("", false));
}

// The paragraph length limit is 10, and columns 3 to 5 select "cd". After the refusal both the
// text and the selection stay. "123" gives 8 - 2 + 3 = 9 bytes, which is accepted and yields
// "ab123efgh". In the second part the empty OnError keeps the refusal from throwing out of
// InsertChar.
TEST(CustomEditorTest, ReplacingASelectionChecksTheLimitsFirst) {
  TEditorFixture f;
  f.editor.SetParaLengthLimit(10);
  f.editor.LoadString("abcdefgh\r\nxy");
  f.editor.SetSelection(1, 3, 1, 5, true);
  EXPECT_EQ(f.editor.InsertString("12345"), 268) << "8 - 2 + 5 bytes exceed 10";
  EXPECT_EQ(ParasOf(f.editor), (std::vector<std::string>{"abcdefgh", "xy"})) << "text unchanged";
  EXPECT_TRUE(f.editor.HasSelection());
  EXPECT_EQ(f.editor.InsertString("123"), 0);
  EXPECT_EQ(ParasOf(f.editor), (std::vector<std::string>{"ab123efgh", "xy"}));
  // Typing over a selection that spans paragraphs joins what is left.
  f.editor.LoadString("abcdefgh\r\nijklmnop");
  f.editor.OnError = [](TNvcCustomEditor&, uint16_t&) {};
  f.editor.SetSelection(1, 8, 2, 2, true);
  f.editor.InsertChar('Z');
  EXPECT_EQ(ParasOf(f.editor), (std::vector<std::string>{"abcdefgh", "ijklmnop"}))
      << "7 + 1 + 7 bytes would exceed 10";
}

// A paragraph already longer than a limit lowered after loading: deleting
// from inside it across paragraphs would join the rest to it, which the list
// refuses. The deletion is refused whole, before anything goes, and the view
// stays on the text it shows.
TEST(CustomEditorTest, DeletingAcrossParagraphsRefusesATooLongJoinBeforeDeleting) {
  // The paragraphs are 17, 15, 0 and 4 bytes, and the limit of 10 comes after loading, so
  // paragraph 1 is already too long. The selection runs from its end, column 18, to the end of
  // "zeta", which would leave it at 17 bytes. OnError gets 266, and the text, the caret at 4:5 and
  // the selection all stay.
  TEditorFixture f;
  f.editor.LoadString("alpha beta  gamma\r\n\tdelta, epsilon\r\n\r\nzeta");
  f.editor.SetParaLengthLimit(10);
  uint16_t reported = 0;
  f.editor.OnError = [&](TNvcCustomEditor&, uint16_t& code) { reported = code; };
  f.editor.SetSelection(1, 18, 4, 5, true);
  f.editor.DoCommand(ccDel, 0);
  EXPECT_EQ(reported, 266);
  EXPECT_EQ(ParasOf(f.editor), (std::vector<std::string>{"alpha beta  gamma", "\tdelta, epsilon", "", "zeta"}))
      << "text whole";
  EXPECT_EQ(f.editor.CaretPara(), 4);
  EXPECT_EQ(f.editor.CaretPos(), 5);
  EXPECT_TRUE(f.editor.HasSelection());

  // From the start of the long paragraph nothing is joined to it.
  reported = 0;
  // Starting at column 1 removes the long paragraph as well. What is left is one empty paragraph
  // within the limit, with the caret at 1:1.
  f.editor.SetSelection(1, 1, 4, 5, true);
  f.editor.DoCommand(ccDel, 0);
  EXPECT_EQ(reported, 0);
  EXPECT_EQ(ParasOf(f.editor), (std::vector<std::string>{""}));
  EXPECT_EQ(f.editor.CaretLine(), 1);
  EXPECT_EQ(f.editor.CaretCol(), 1);
  EXPECT_FALSE(f.editor.HasSelection());
}

// The caret sits between "a" and "b". The two CR LF pairs split the paragraph twice, "b" follows
// the last piece, and the caret ends after "3". One Undo removes the whole insertion. When
// read-only, InsertString returns 0 and changes nothing.
TEST(CustomEditorTest, InsertTextSplitsLinesInOneUndoGroup) {
  TEditorFixture f;
  f.editor.LoadString("ab");
  f.editor.SetCaretPosition(1, 2);
  ASSERT_EQ(f.editor.InsertString("1\r\n2\r\n3"), 0);
  EXPECT_EQ(ParasOf(f.editor), (std::vector<std::string>{"a1", "2", "3b"}));
  EXPECT_EQ(f.editor.CaretLine(), 3);
  EXPECT_EQ(f.editor.CaretCol(), 2);
  f.editor.Undo();
  EXPECT_EQ(ParasOf(f.editor), (std::vector<std::string>{"ab"}));
  f.editor.SetReadOnly(true);
  EXPECT_EQ(f.editor.InsertString("x"), 0);
  EXPECT_EQ(ParasOf(f.editor), (std::vector<std::string>{"ab"}));
}

TEST(CustomEditorTest, ClearKeepsTheLimitsAndResetsTheView) {
  TEditorFixture f;
  f.editor.SetParaLengthLimit(100);
  f.editor.SetTabSize(4);
  f.editor.LoadString("abc\r\ndef");
  f.editor.SetCaretPosition(2, 3);
  f.editor.Clear(true);
  EXPECT_EQ(f.editor.ParaLengthLimit(), 100u);
  EXPECT_EQ(f.editor.TabSize(), 4);
  EXPECT_EQ(f.editor.TextLength(), 0);
  EXPECT_EQ(f.editor.CaretLine(), 1);
  EXPECT_EQ(f.editor.CaretCol(), 1);
  EXPECT_EQ(f.editor.TopLine(), 1);
}

// ---- Two views of one text ----

struct TTwoViews {
  // View b attaches to a after a has loaded three paragraphs, so b takes a's text and not the
  // reverse. Each view owns its own fixture and fake host.
  TTwoViews() {
    a.editor.LoadString("hello world\r\nsecond line\r\nthird");
    b.editor.Attach(&a.editor);
  }
  TEditorFixture a;
  TEditorFixture b;
};

// Both views return the very same paragraph list object, and Views() lists both of them.
TEST(EditorViewsTest, AttachSharesTheTextAndJoinsTheRing) {
  TTwoViews v;
  EXPECT_EQ(&v.a.editor.ParaList(), &v.b.editor.ParaList());
  EXPECT_EQ(v.a.editor.Views().size(), 2u);
  EXPECT_EQ(v.b.editor.Text(), v.a.editor.Text());
}

// An edit made through view a, view b's caret before it, and where b's caret must be afterwards.
struct ViewEditCase {
  const char* name;
  void (*edit)(TNvcCustomEditor& a);
  int32_t otherPara, otherPos;      // the other view's caret before
  int32_t expectPara, expectPos;    // and after
};
void PrintTo(const ViewEditCase& c, std::ostream* os) { *os << c.name; }

class EditorViewsEditTest : public ::testing::TestWithParam<ViewEditCase> {};

// Besides the paragraph position, b's line and column are converted back with LineToPara. So b's
// line map must also be rebuilt for the changed text.
TEST_P(EditorViewsEditTest, TheOtherViewsCaretFollowsTheText) {
  const ViewEditCase& c = GetParam();
  TTwoViews v;
  v.b.editor.MoveCaretToPara(c.otherPara, c.otherPos, false);
  c.edit(v.a.editor);
  EXPECT_EQ(v.b.editor.CaretPara(), c.expectPara) << c.name;
  EXPECT_EQ(v.b.editor.CaretPos(), c.expectPos) << c.name;
  EXPECT_EQ(v.a.editor.Text(), v.b.editor.Text());
  // Line and column agree with the paragraph position.
  int32_t para = v.b.editor.CaretLine();
  int32_t col = v.b.editor.CaretCol();
  v.b.editor.LineToPara(para, col);
  EXPECT_EQ(para, c.expectPara);
  EXPECT_EQ(col, c.expectPos);
}

// On "hello world", with b at byte 7 (the "w"): inserting at 1 moves it to 8, and inserting at 9
// leaves it. Deleting byte 1 gives 6, and deleting bytes 5-8 gives 5, the start of the removed
// range. Splitting at the blank, byte 6, moves byte 8 to 2:3, since " world" keeps its blank.
// Joining at 12 sends 2:3 to 1:14, that is 11 bytes plus 3. Deleting paragraph 2 puts b at the
// start of "third".
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorViewsEditTest,
    ::testing::Values(
        ViewEditCase{"insert before", [](TNvcCustomEditor& a) { a.SetCaretPosition(1, 1); a.InsertChar('X'); },
                     1, 7, 1, 8},
        ViewEditCase{"insert after", [](TNvcCustomEditor& a) { a.SetCaretPosition(1, 9); a.InsertChar('X'); },
                     1, 7, 1, 7},
        ViewEditCase{"delete before", [](TNvcCustomEditor& a) { a.SetCaretPosition(1, 1); a.DoCommand(ccDel, 0); },
                     1, 7, 1, 6},
        ViewEditCase{"delete over", [](TNvcCustomEditor& a) { a.SetSelection(1, 5, 1, 9, true); a.DeleteSelection(); },
                     1, 7, 1, 5},
        ViewEditCase{"split before", [](TNvcCustomEditor& a) { a.SetCaretPosition(1, 6); a.NewLine(true, true); },
                     1, 8, 2, 3},
        ViewEditCase{"split above", [](TNvcCustomEditor& a) { a.SetCaretPosition(1, 6); a.NewLine(true, true); },
                     3, 2, 4, 2},
        ViewEditCase{"join", [](TNvcCustomEditor& a) { a.SetCaretPosition(1, 12); a.DoCommand(ccDel, 0); },
                     2, 3, 1, 14},
        ViewEditCase{"para delete", [](TNvcCustomEditor& a) { a.SetCaretPosition(2, 1); a.DeleteLine(); },
                     2, 5, 2, 1},
        ViewEditCase{"para delete below", [](TNvcCustomEditor& a) { a.SetCaretPosition(1, 1); a.DeleteLine(); },
                     3, 4, 2, 4},
        // Undoing lines typed at the end removes the last paragraphs: a
        // caret that followed them goes back to the end of the text, not to
        // the start of the last paragraph.
        ViewEditCase{"last paras undone",
                     [](TNvcCustomEditor& a) { a.SetCaretPosition(3, 6); a.InsertString("\r\nmore\r\n"); a.Undo(); },
                     3, 6, 3, 6}));

// Text typed and deleted in a paragraph below the other view's top, caret
// and selection leaves them where they are, and its window still shows the
// change.
TEST(EditorViewsTest, TextChangedBelowTheOtherViewKeepsItsPlacesAndRepaintsIt) {
  // View b selects from 1:3 to 2:4. View a then types and deletes in paragraph 3, below all of it.
  // b's own host.invalidations counts b's repaints.
  TTwoViews v;
  v.b.editor.SetSelection(1, 3, 2, 4, true);
  const int32_t top = v.b.editor.TopLine();
  for (const bool deleting : {false, true}) {
    const int before = v.b.host.invalidations;
    v.a.editor.SetCaretPosition(3, 2);
    if (deleting) {
      v.a.editor.DoCommand(ccDel, 0);
    } else {
      v.a.editor.InsertString("XY");
    }
    EXPECT_EQ(v.b.editor.SelBegin().Para, 1);
    EXPECT_EQ(v.b.editor.SelBegin().Pos, 3);
    EXPECT_EQ(v.b.editor.SelEnd().Para, 2);
    EXPECT_EQ(v.b.editor.SelEnd().Pos, 4);
    EXPECT_EQ(v.b.editor.TopLine(), top);
    EXPECT_GT(v.b.host.invalidations, before) << (deleting ? "delete" : "insert");
  }
  EXPECT_EQ(v.b.editor.Text(), v.a.editor.Text());
}

// A selection in the other view that ends where lines are typed grows over
// them; undoing the typing removes the paragraphs it ended in, the last one
// of the text among them. The selection must come back as it was, its start
// still before its end.
TEST(EditorViewsTest, UndoingLinesTypedAtTheOtherViewsSelectionEndKeepsItInOrder) {
  // The insertion uses bare LFs, which split paragraphs here too. Afterwards b's selection end
  // sits at 5:1, the start of the new empty last paragraph. The Undo removes paragraphs 4 and 5,
  // and every field of the end, Line and Col included, must return to 3:6.
  TTwoViews v;
  TNvcCustomEditor& a = v.a.editor;
  TNvcCustomEditor& b = v.b.editor;
  b.SetSelection(3, 5, 3, 6, true);  // the "d" of "third", caret after it
  a.SetCaretPosition(3, 6);          // the end of the text
  ASSERT_EQ(a.InsertString("\n]\n"), 0);
  ASSERT_EQ(ParasOf(b), (std::vector<std::string>{"hello world", "second line", "third", "]", ""}));
  EXPECT_EQ(b.SelEnd().Para, 5);
  EXPECT_EQ(b.SelEnd().Pos, 1);

  a.Undo();
  ASSERT_EQ(ParasOf(b), (std::vector<std::string>{"hello world", "second line", "third"}));
  EXPECT_EQ(b.SelBegin().Para, 3);
  EXPECT_EQ(b.SelBegin().Pos, 5);
  EXPECT_EQ(b.SelEnd().Para, 3);
  EXPECT_EQ(b.SelEnd().Pos, 6);
  EXPECT_EQ(b.SelEnd().Line, 3);
  EXPECT_EQ(b.SelEnd().Col, 6);
  EXPECT_FALSE(b.SelEnd() < b.SelBegin());
  EXPECT_EQ(b.CaretPara(), 3);
  EXPECT_EQ(b.CaretPos(), 6);
  EXPECT_EQ(b.SelMoving(), (TParaPos{3, 6}));
  int32_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
  ASSERT_TRUE(b.GetSelection(line1, col1, line2, col2));
  EXPECT_EQ(line1, 3);
  EXPECT_EQ(col1, 5);
  EXPECT_EQ(line2, 3);
  EXPECT_EQ(col2, 6);
}

// Enter drops the blanks before the split point. The other view's caret and
// selection ends that stood among them go to the new end of the paragraph
// instead of staying past it.
TEST(EditorViewsTest, EnterTrimmingBlanksMovesTheOtherViewOutOfThem) {
  // "one    two" has blanks at bytes 4 to 7, and b's selection runs from byte 2 into them with the
  // caret at 7. Splitting at 8 drops those blanks, so paragraph 1 ends at byte 4. b's end, caret
  // and moving end are pulled back to 4, and a's caret goes to the start of "two".
  TEditorFixture fa;
  TEditorFixture fb;
  TNvcCustomEditor& a = fa.editor;
  TNvcCustomEditor& b = fb.editor;
  a.LoadString("one    two\r\nlast");
  b.Attach(&a);
  b.SetSelection(1, 2, 1, 7, true);  // "ne   ", caret among the blanks
  a.SetCaretPosition(1, 8);           // before "two"
  a.NewLine(true, true);
  ASSERT_EQ(ParasOf(b), (std::vector<std::string>{"one", "two", "last"}));
  EXPECT_EQ(b.SelBegin().Para, 1);
  EXPECT_EQ(b.SelBegin().Pos, 2);
  EXPECT_EQ(b.SelEnd().Para, 1);
  EXPECT_EQ(b.SelEnd().Pos, 4);
  EXPECT_EQ(b.SelEnd().Col, 4);
  EXPECT_EQ(b.CaretPara(), 1);
  EXPECT_EQ(b.CaretPos(), 4);
  EXPECT_EQ(b.CaretCol(), 4);
  EXPECT_EQ(b.SelMoving(), (TParaPos{1, 4}));
  EXPECT_EQ(a.CaretPara(), 2);
  EXPECT_EQ(a.CaretPos(), 1);
}

TEST(EditorViewsTest, TheOtherViewsTopFollowsParagraphsInsertedAbove) {
  TEditorFixture a(20, 3);
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\r\n";
  a.editor.LoadString(text);
  TEditorFixture b(20, 3);
  b.editor.Attach(&a.editor);
  b.editor.SetTopLine(10);
  ASSERT_EQ(b.editor.TopLine(), 10);
  a.editor.SetCaretPosition(2, 1);
  a.editor.InsertString("new\r\n");
  EXPECT_EQ(b.editor.TopLine(), 11) << "still shows \"line 10\"";
  EXPECT_EQ(b.editor.GetLineString(b.editor.TopLine()), "line 10");
  EXPECT_EQ(a.editor.TopLine(), 1);
}

// Destroying a while b is attached leaves the text alive in b, alone in its ring. Clear(true) on
// c, attached to b, detaches c: c gets a new empty text, and b keeps "shared" with only itself in
// its ring.
TEST(EditorViewsTest, LeavingTheRingFreesTheTextOnlyWithItsLastView) {
  auto a = std::make_unique<TEditorFixture>();
  a->editor.LoadString("shared");
  TEditorFixture b;
  b.editor.Attach(&a->editor);
  a.reset();
  EXPECT_EQ(b.editor.Text(), "shared");
  EXPECT_EQ(b.editor.Views().size(), 1u);
  // Clear leaves the ring: the other view keeps the text.
  TEditorFixture c;
  c.editor.Attach(&b.editor);
  c.editor.Clear(true);
  EXPECT_EQ(b.editor.Text(), "shared");
  EXPECT_EQ(c.editor.Text(), "");
  EXPECT_EQ(b.editor.Views().size(), 1u);
}

}  // namespace
}  // namespace nuvel
