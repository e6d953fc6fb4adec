/*
 * Exercises TNvcParaList, a list of paragraphs that edits text, keeps byte, paragraph and line
 * totals, enforces limits, carries markers through edits, undoes changes and notifies attached
 * views. Each test builds a fresh list from a view (or nullptr), a flag that is true where wrapped
 * lines are wanted, and 8192. It seeds the list with Fill, runs edits and reads the paragraphs
 * back with Paras. Paragraphs and positions are numbered from 1, and the empty TParaPos marks a
 * cleared marker. Several tests undo their edit afterwards to check that the filled paragraphs
 * come back exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "editor/para_list.h"
#include "tests/editor/para_list_test_support.h"

namespace nuvel {
namespace {

using test::B;
using test::Fill;
using test::Paras;
using Strings = std::vector<std::string>;

// A new list holds one empty paragraph with no storage. Appends land before that empty paragraph,
// so it stays last. Appending with true drops the trailing blanks of "b  ". ByteCount counts 2
// bytes for the end of every paragraph but the last: "a" + 2 + "b" + 2 + "" = 6. Appending leaves
// the list unmodified.
TEST(ParaList, NewListAndAppending) {
  TNvcParaList list(nullptr, false, 8192);
  EXPECT_EQ(list.ParaCount(), 1u);
  EXPECT_EQ(list.ByteCount(), 0);
  EXPECT_EQ(list.LineCount(), 1u);
  EXPECT_EQ(list.Nodes()[list.Head()].Capacity(), 0u);
  ASSERT_EQ(list.AppendPara(B("a"), false), 0);
  ASSERT_EQ(list.AppendPara(B("b  "), true), 0);
  EXPECT_EQ(Paras(list), (Strings{"a", "b", ""}));
  EXPECT_EQ(list.ByteCount(), 6);
  EXPECT_EQ(list.LineCount(), 3u);
  EXPECT_FALSE(list.Modified());
}

// Each case sets a limit and runs one edit, expecting 0 for success or the named refusal code.
// Positions past the text count as blanks: "0123" with x at 11 makes 11 characters against a limit
// of 10. In ReplaceText the count comes before the position. For the byte limit, {"abc","de"} is
// 3+2+2 = 7 bytes, so one more byte fits a limit of 8 and two do not.
TEST(ParaList, CheckLimits) {
  struct Case {
    const char* name;
    Strings paras;
    std::function<void(TNvcParaList&)> limits;
    std::function<uint16_t(TNvcParaList&)> op;
    uint16_t expected;
  } cases[] = {
      {"empty last paragraph allows one more", {"a", "b", ""}, [](auto& l) { l.SetParaLimit(3); },
       [](auto& l) { return l.InsertParaBefore(nullptr, 1, B("x")); }, 0},
      {"full last paragraph does not", {"a", "b", "c"}, [](auto& l) { l.SetParaLimit(3); },
       [](auto& l) { return l.InsertParaBefore(nullptr, 1, B("x")); }, kEditorTooManyParas},
      {"editing beyond the paragraph limit", {"a", "b", "c", "d", "e"}, [](auto& l) { l.SetParaLimit(4); },
       [](auto& l) { return l.InsertText(nullptr, 5, B("x"), 1); }, kEditorTooManyParas},
      {"paragraph too long", {"0123456789"}, [](auto& l) { l.SetParaLengthLimit(10); },
       [](auto& l) { return l.InsertText(nullptr, 1, B("x"), 11); }, kEditorParaTooLong},
      {"padding counts", {"0123"}, [](auto& l) { l.SetParaLengthLimit(10); },
       [](auto& l) { return l.InsertText(nullptr, 1, B("x"), 11); }, kEditorParaTooLong},
      {"join too long", {"aaaaaa", "bbbbbb"}, [](auto& l) { l.SetParaLengthLimit(10); },
       [](auto& l) { return l.JoinParas(nullptr, 1, 7); }, kEditorCannotJoin},
      {"text too large", {"abc", "de"}, [](auto& l) { l.SetByteLimit(8); },
       [](auto& l) { return l.InsertText(nullptr, 2, B("xy"), 1); }, kEditorTextTooLarge},
      {"text fits exactly", {"abc", "de"}, [](auto& l) { l.SetByteLimit(8); },
       [](auto& l) { return l.InsertText(nullptr, 2, B("x"), 1); }, 0},
      {"new paragraph counts its end", {"abc"}, [](auto& l) { l.SetByteLimit(5); },
       [](auto& l) { return l.InsertParaBefore(nullptr, 1, B("x")); }, kEditorTextTooLarge},
      {"replacement growing past the limit", {"0123456789"}, [](auto& l) { l.SetParaLengthLimit(10); },
       [](auto& l) { return l.ReplaceText(nullptr, 1, B("xy"), 1, 3); }, kEditorParaTooLong},
      {"paste splitting past the paragraph limit", {"ab", "cd"}, [](auto& l) { l.SetParaLimit(2); },
       [](auto& l) {
         // InsertLines takes the paragraph and position by reference and leaves them after the
         // inserted text, so they must be variables.
         uint32_t para = 1, pos = 2;
         return l.InsertLines(nullptr, para, B("x\ny"), pos);
       },
       kEditorTooManyParas},
  };
  for (const auto& c : cases) {
    TNvcParaList list(nullptr, false, 8192);
    Fill(list, c.paras);
    c.limits(list);
    EXPECT_EQ(c.op(list), c.expected) << c.name;
    // Every refused case except the paste must leave the paragraphs exactly as filled.
    if (c.expected != 0 && std::string(c.name).find("paste") == std::string::npos) {
      EXPECT_EQ(Paras(list), c.paras) << c.name;
    }
  }
}

// Markers are placed before an edit and checked after it. Marker 0's place is also given to the
// block end, which must move just as marker 0 does. A marker inside removed text is cleared. A
// marker at an insertion point moves past the insertion. Markers after an edit shift by its net
// length: replacing "bcd" (3 at position 2) with "X" moves 6 to 4. A split sends {1,5} at position
// 4 to {2,2}, plus any indent bytes.
TEST(ParaList, MarkersFollowEveryKindOfEdit) {
  struct Case {
    const char* name;
    Strings paras;
    std::vector<TParaPos> before;
    std::function<void(TNvcParaList&)> op;
    std::vector<TParaPos> after;
  } cases[] = {
      {"insert", {"abcdef"}, {{1, 3}, {1, 2}}, [](auto& l) { l.InsertText(nullptr, 1, B("XY"), 3); },
       {{1, 5}, {1, 2}}},
      {"delete", {"abcdefgh"}, {{1, 2}, {1, 4}, {1, 7}}, [](auto& l) { l.DeleteText(nullptr, 1, 3, 3); },
       {{1, 2}, {0, 0}, {1, 4}}},
      {"split", {"abcdef", "x"}, {{1, 2}, {1, 5}, {2, 1}},
       [](auto& l) {
         uint32_t indent = 0;
         l.SplitPara(nullptr, 1, false, indent, 8, 4);
       },
       {{1, 2}, {2, 2}, {3, 1}}},
      {"split with indent", {"abcdef"}, {{1, 5}},
       [](auto& l) {
         uint32_t indent = 2;
         l.SplitPara(nullptr, 1, false, indent, 0, 4);
       },
       {{2, 4}}},
      {"join", {"abc", "def", "g"}, {{2, 2}, {3, 1}, {1, 3}}, [](auto& l) { l.JoinParas(nullptr, 1, 4); },
       {{1, 5}, {2, 1}, {1, 3}}},
      {"delete paragraph", {"a", "b", "c"}, {{2, 1}, {3, 1}}, [](auto& l) { l.DeletePara(nullptr, 2); },
       {{0, 0}, {2, 1}}},
      {"paragraph before", {"a", "b"}, {{2, 1}, {1, 1}}, [](auto& l) { l.InsertParaBefore(nullptr, 2, B("n")); },
       {{3, 1}, {1, 1}}},
      {"paragraph after", {"a", "b"}, {{2, 1}, {1, 1}}, [](auto& l) { l.InsertParaAfter(nullptr, 1, B("n")); },
       {{3, 1}, {1, 1}}},
      {"replace shorter", {"abcdefgh"}, {{1, 4}, {1, 6}, {1, 8}},
       [](auto& l) { l.ReplaceText(nullptr, 1, B("X"), 3, 2); }, {{0, 0}, {1, 4}, {1, 6}}},
      {"replace longer", {"abcd"}, {{1, 4}, {1, 2}}, [](auto& l) { l.ReplaceText(nullptr, 1, B("XYZ"), 1, 2); },
       {{1, 6}, {1, 2}}},
      {"range", {"abc", "def", "ghi"}, {{1, 2}, {2, 2}, {3, 3}},
       [](auto& l) { l.DeleteRange(nullptr, 1, 3, 3, 2); }, {{1, 2}, {0, 0}, {1, 4}}},
  };
  // A fresh list for each case keeps markers of one case from leaking into the next.
  for (const auto& c : cases) {
    TNvcParaList list(nullptr, false, 8192);
    Fill(list, c.paras);
    for (size_t i = 0; i < c.before.size(); ++i) list.SetMarkerRaw(static_cast<int>(i), c.before[i].Para, c.before[i].Pos);
    list.SetMarkerRaw(TNvcParaList::kBlockEndMarker, c.before[0].Para, c.before[0].Pos);
    c.op(list);
    for (size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(list.Marker(static_cast<int>(i)), c.after[i]) << c.name << " marker " << i;
    }
    EXPECT_EQ(list.BlockEnd(), c.after[0]) << c.name << " block end";
  }
}

TEST(ParaList, MarkerNumbers) {
  TNvcParaList list(nullptr, true, 8192);
  Fill(list, {"abc def ghi"});
  list.SetWrapColumn(4);
  list.SetMarker(3, 2, 2);  // line 2 starts at offset 4
  EXPECT_EQ(list.Marker(3), (TParaPos{1, 6}));
  list.SetMarker(100, 3, 1);
  EXPECT_EQ(list.BlockBegin(), (TParaPos{1, 9}));
  list.SetMarker(10, 1, 1);
  list.SetMarkerRaw(-1, 1, 1);
  EXPECT_EQ(list.Marker(10), (TParaPos{}));
  list.SetMarkerRaw(3, 0, 0);
  EXPECT_EQ(list.Marker(3), (TParaPos{}));
}

// LF and CR LF both break paragraphs. A CR followed by text stays in the paragraph as a byte, but
// a CR at the end of the text breaks. Blanks before a break are dropped ("ab  cd" split at 5).
// Nothing from a zero byte on is inserted, so only "x" of "x\0\ny" arrives. The end position
// points just past the inserted text.
TEST(ParaList, InsertLinesTakesEveryKindOfLineEnd) {
  struct Case {
    Strings start;
    uint32_t para, pos;
    std::string text;
    Strings expected;
    uint32_t endPara, endPos;
  } cases[] = {
      {{""}, 1, 1, "a\r\nb", {"a", "b"}, 2, 2},
      {{"xy"}, 1, 2, "1\n2\n3", {"x1", "2", "3y"}, 3, 2},
      {{"xy"}, 1, 2, "1\r\n2\r\n3", {"x1", "2", "3y"}, 3, 2},
      {{"xy"}, 1, 2, "a\rb", {"xa\rby"}, 1, 5},
      {{"xy"}, 1, 3, "a\r", {"xya", ""}, 2, 1},
      {{"xy"}, 1, 1, "p\r\nq\r\n", {"p", "q", "xy"}, 3, 1},
      {{"ab  cd"}, 1, 5, "\n", {"ab", "cd"}, 2, 1},
      {{"ab"}, 1, 2, std::string("x\0\ny", 4), {"axb"}, 1, 3},
  };
  for (const auto& c : cases) {
    TNvcParaList list(nullptr, false, 8192);
    Fill(list, c.start);
    uint32_t para = c.para, pos = c.pos;
    ASSERT_EQ(list.InsertLines(nullptr, para, B(c.text), pos), 0) << c.text;
    EXPECT_EQ(Paras(list), c.expected) << c.text;
    EXPECT_EQ(para, c.endPara) << c.text;
    EXPECT_EQ(pos, c.endPos) << c.text;
    EXPECT_TRUE(list.Modified());
    // One undo takes the whole insertion back.
    TParaPos caret;
    ASSERT_EQ(list.Undo(nullptr, caret), 0);
    EXPECT_EQ(Paras(list), c.start) << c.text;
  }
}

// SplitPara takes an indent in columns and returns the bytes it wrote. Ten columns with tab size 4
// become two tabs and two blanks, which is 4 bytes; with tab size 0 only blanks are used. Trimming
// removes blanks on both sides of the split. A position past the end gives an empty second
// paragraph without padding.
TEST(ParaList, EnterAtTheStartEndAndMiddle) {
  struct Case {
    std::string para;
    uint32_t pos;
    bool trim;
    uint32_t indent, tabSize;
    Strings expected;
    uint32_t indentBytes;
  } cases[] = {
      {"abc", 1, true, 0, 8, {"", "abc"}, 0},
      {"abc", 4, true, 0, 8, {"abc", ""}, 0},
      {"abc", 9, true, 0, 8, {"abc", ""}, 0},
      {"ab  cd", 5, true, 0, 8, {"ab", "cd"}, 0},
      {"ab  cd", 5, false, 0, 8, {"ab  ", "cd"}, 0},
      {"ab cd", 4, true, 10, 4, {"ab", "\t\t  cd"}, 4},
      {"ab cd", 4, true, 3, 0, {"ab", "   cd"}, 3},
  };
  for (const auto& c : cases) {
    TNvcParaList list(nullptr, false, 8192);
    Fill(list, {c.para});
    uint32_t indent = c.indent;
    ASSERT_EQ(list.SplitPara(nullptr, 1, c.trim, indent, c.tabSize, c.pos), 0);
    EXPECT_EQ(Paras(list), c.expected) << c.para << " at " << c.pos;
    EXPECT_EQ(indent, c.indentBytes);
    // Two paragraphs count one paragraph end of 2 bytes.
    EXPECT_EQ(list.ByteCount(), static_cast<int64_t>(c.expected[0].size() + c.expected[1].size() + 2));
    TParaPos caret;
    list.Undo(nullptr, caret);
    EXPECT_EQ(Paras(list), Strings{c.para});
  }
}

// JoinParas joins a paragraph with the next at the given position. "abc" joined at 6 gets blanks
// at 4 and 5. DeleteRange removes text from its start up to, but not including, its end position:
// {1,3}..{2,2} keeps "ab" and "kl".
TEST(ParaList, JoinDeleteAndRanges) {
  TNvcParaList list(nullptr, false, 8192);
  Fill(list, {"abc", "def", "ghi", "jkl"});
  ASSERT_EQ(list.JoinParas(nullptr, 1, 6), 0);  // past the end: blanks fill the gap
  EXPECT_EQ(Paras(list), (Strings{"abc  def", "ghi", "jkl"}));
  ASSERT_EQ(list.JoinParas(nullptr, 2, 1), 0);  // at position 1 the paragraph itself goes
  EXPECT_EQ(Paras(list), (Strings{"abc  def", "jkl"}));
  list.DeleteRange(nullptr, 1, 3, 2, 2);
  EXPECT_EQ(Paras(list), (Strings{"abkl"}));
  list.DeletePara(nullptr, 1);  // the last paragraph stays
  EXPECT_EQ(Paras(list), (Strings{"abkl"}));
  EXPECT_EQ(list.ParaCount(), 1u);

  TNvcParaList whole(nullptr, false, 8192);
  Fill(whole, {"a", "b", "c", "d"});
  whole.DeleteRange(nullptr, 2, 1, 4, 1);
  EXPECT_EQ(Paras(whole), (Strings{"a", "d"}));
  // "a" and "d" plus one paragraph end is 4 bytes.
  EXPECT_EQ(whole.ByteCount(), 4);
}

// The inserted bytes are a span of the same paragraph that is being changed, so the edit must
// still produce the right text while its source is rewritten. ReplaceText here swaps the first 2
// bytes at position 1 for "abc".
TEST(ParaList, TextOfTheSameParagraphCanBeInsertedAndUndone) {
  TNvcParaList list(nullptr, false, 8192);
  Fill(list, {"abcdefg"});
  ASSERT_EQ(list.InsertText(nullptr, 1, list.GetParaNode(1)->Bytes().subspan(0, 3), 8), 0);
  EXPECT_EQ(Paras(list), Strings{"abcdefgabc"});
  ASSERT_EQ(list.ReplaceText(nullptr, 1, list.GetParaNode(1)->Bytes().subspan(7, 3), 2, 1), 0);
  EXPECT_EQ(Paras(list), Strings{"abccdefgabc"});
  TParaPos caret;
  list.Undo(nullptr, caret);
  list.Undo(nullptr, caret);
  EXPECT_EQ(Paras(list), Strings{"abcdefg"});
}

// The view given to the constructor is the owner and the others are attached after it. When a view
// makes an edit, the views after it in the ring hear first and the editing view hears last, marked
// "own". With nullptr as the source, views hear from the owner on. Detaching the owner hands
// ownership to the next view and returns false. Only detaching the last view returns true. A wrap
// change sends each view a Resync.
TEST(ParaList, ViewsHearOfChangesInRingOrder) {
  test::TRecordingView a("A"), b("B"), c("C");
  std::vector<std::string> events;
  a.events = b.events = c.events = &events;
  TNvcParaList list(&a, false, 8192);
  list.AttachView(&b);
  list.AttachView(&c);
  list.InsertText(&b, 1, B("xy"), 1);
  EXPECT_EQ(events, (Strings{"C TextInserted 1,1,2", "A TextInserted 1,1,2", "B TextInserted 1,1,2 own"}));
  events.clear();
  uint32_t indent = 0;
  list.SplitPara(nullptr, 1, true, indent, 8, 2);  // one notification for the whole split
  EXPECT_EQ(events, (Strings{"A ParaInserted 1,2,0", "B ParaInserted 1,2,0", "C ParaInserted 1,2,0"}));
  events.clear();
  EXPECT_FALSE(list.DetachView(&a));
  EXPECT_EQ(list.Owner(), &b);
  list.JoinParas(&c, 1, 2);
  EXPECT_EQ(events, (Strings{"B ParaJoined 1,2,0", "C ParaJoined 1,2,0 own"}));
  events.clear();
  list.SetWordWrap(true);
  EXPECT_EQ(events, (Strings{"B Resync", "C Resync"}));
  EXPECT_FALSE(list.DetachView(&b));
  EXPECT_TRUE(list.DetachView(&c));
}

TEST(ParaList, WrapSettingsRewrapEverything) {
  // Records every SetBusy call so the test can tell when the list showed a busy cursor.
  struct Busy : TBusyCursorService {
    void SetBusy(bool busy) override { log.push_back(busy); }
    std::vector<bool> log;
  } busy;
  TNvcParaList list(nullptr, false, 8192);
  list.SetBusyCursorService(&busy);
  std::string word = "abcdefgh ";
  std::string para;
  // Each 9-byte word is repeated twenty times.
  for (int i = 0; i < 20; ++i) para += word;  // 180 bytes
  for (int i = 0; i < 5; ++i) list.AppendPara(B(para), false);
  EXPECT_EQ(list.LineCount(), 6u);
  list.SetWordWrap(true);  // wraps at 80: three lines a paragraph
  // Five paragraphs of three lines each, plus the empty last one, give 16 lines.
  EXPECT_EQ(list.LineCount(), 16u);
  list.SetWrapColumn(18);
  // A column of 18 holds two 9-byte words, so each paragraph takes 10 lines: 5 × 10 + 1 = 51.
  EXPECT_EQ(list.LineCount(), 51u);
  EXPECT_TRUE(busy.log.empty());  // small text: no busy cursor
  for (int i = 0; i < 60; ++i) list.AppendPara(B(para), false);
  // With 65 long paragraphs, the rewrap for the new tab size turns the busy cursor on and then
  // off.
  list.SetTabSize(4);
  EXPECT_EQ(busy.log, (std::vector<bool>{true, false}));
  std::span<const uint8_t> text;
  list.GetLineText(2, text);
  EXPECT_EQ(std::string(text.begin(), text.end()), "abcdefgh abcdefgh ");
}

// A new order of a text spread over several blocks of the index, with
// wrapped paragraphs of several lines: every paragraph and every line is
// found where the new order puts it, the totals hold, the paragraphs after
// the reordered ones stay, and nothing of the old places is kept (undo
// history, markers); the views are told to catch up.
TEST(ParaList, ReorderParasForLoadMovesWholeParagraphs) {
  // The fixed seed makes the paragraph lengths and the shuffle the same on every run.
  test::TRecordingView view("V");
  TNvcParaList list(&view, true, 8192);
  list.SetWrapColumn(20);
  std::mt19937 random(47);
  Strings paras;
  for (int i = 0; i < 1500; ++i) {
    std::string para = std::to_string(i);
    const int words = static_cast<int>(random() % 12);
    for (int w = 0; w < words; ++w) para += " word" + std::to_string(w);
    paras.push_back(para);
  }
  paras.push_back("stays before the last");
  paras.push_back("");
  Fill(list, paras);
  const uint32_t lines = list.LineCount();
  const int64_t bytes = list.ByteCount();
  // Requires many wrapped paragraphs, so line lookups must cross paragraph boundaries.
  ASSERT_GT(lines, list.ParaCount() + 1000);
  // The insert and delete leave the text as it was but create undo history, and the markers are
  // set, so the test can check that the reorder drops both.
  list.InsertText(nullptr, 3, B("x"), 1);
  list.DeleteText(nullptr, 3, 1, 1);
  list.SetMarkerRaw(2, 40, 3);
  list.SetMarkerRaw(TNvcParaList::kBlockBeginMarker, 5, 1);
  view.events->clear();

  // Only the first 1500 paragraphs are reordered; the two fixed ones after them must stay in
  // place.
  std::vector<uint32_t> order(1500);
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), random);
  list.ReorderParasForLoad(order);

  Strings expected;
  for (const uint32_t o : order) expected.push_back(paras[o]);
  expected.push_back(paras[1500]);
  expected.push_back(paras[1501]);
  EXPECT_EQ(Paras(list), expected);
  EXPECT_EQ(list.ParaCount(), expected.size());
  EXPECT_EQ(list.LineCount(), lines);
  EXPECT_EQ(list.ByteCount(), bytes);
  // Paragraphs by number and lines by number, through the rebuilt index.
  uint32_t line = 1;
  // Walks every paragraph by number and every one of its lines by running line number, so both
  // lookups go through the rebuilt index.
  for (uint32_t p = 1; p <= expected.size(); ++p) {
    const TParaNode* node = list.GetParaNode(p);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(std::string(node->Bytes().begin(), node->Bytes().end()), expected[p - 1]) << p;
    for (uint32_t k = 0; k < node->LineCount(); ++k, ++line) {
      uint32_t offset = 0;
      ASSERT_EQ(list.LineToPara(line, offset), p) << line;
    }
  }
  EXPECT_FALSE(list.CanUndo());
  EXPECT_TRUE(list.Modified());
  EXPECT_EQ(list.Marker(2), TParaPos{});
  EXPECT_EQ(list.BlockBegin(), TParaPos{});
  EXPECT_EQ(*view.events, (Strings{"V Resync"}));
}

}  // namespace
}  // namespace nuvel
