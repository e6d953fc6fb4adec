/*
 * Tests the reading of the text-assignment notation into entries of component, slot and id, and
 * the turning of those entries into texts through a lookup function. It also checks the built-in
 * lists for the main window, the document popup and the other windows' named routines. Every test
 * resolves ids with T, so each resolved text shows which id it read: id 40503 becomes "T40503".
 * Find then picks results out by component name and slot.
 */
#include "ui/interface_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace nuvel {
namespace {

// Writes "T" before the id's decimal digits, so an expected text names the id it came from: 40596
// gives "T40596".
std::string T(uint16_t id) { return "T" + std::to_string(id); }

// Linear scan that returns the first entry matching both the name and the slot, or nullptr when
// none does; a duplicate later in the list is never reached.
const ResolvedText* Find(const std::vector<ResolvedText>& texts, const std::string& name, TextSlot slot) {
  for (const auto& t : texts)
    if (t.component == name && t.slot == slot) return &t;
  return nullptr;
}

TEST(InterfaceTexts, NotationReadsEveryKindOfEntry) {
  // A trailing '+' gives CaptionAndHint, a bare id gives Caption, the word "hint" gives Hint,
  // "form" gives the empty component name, and "[2]" gives an Item with index 2; both ';' and a
  // newline separate entries.
  const auto list = ParseTextAssignments("File1 40499+; Calculator1 41157;\n NewBtn hint 41199; form 41099; List [2] 41301");
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].component, "File1");
  EXPECT_EQ(list[0].slot, TextSlot::CaptionAndHint);
  EXPECT_EQ(list[0].id, 40499);
  EXPECT_EQ(list[1].slot, TextSlot::Caption);
  EXPECT_EQ(list[2].slot, TextSlot::Hint);
  EXPECT_EQ(list[3].component, "");
  EXPECT_EQ(list[4].slot, TextSlot::Item);
  EXPECT_EQ(list[4].index, 2);
}

TEST(InterfaceTexts, MalformedNotationIsRefused) {
  // In order: a missing id, a non-digit id, '+' after "hint", a non-numeric index and one word too
  // many; each must throw rather than return a partial list.
  for (const char* bad : {"File1", "File1 x40", "File1 hint 40+", "File1 [x] 4", "A B C D"})
    EXPECT_THROW(ParseTextAssignments(bad), std::invalid_argument) << bad;
}

TEST(InterfaceTexts, CaptionAndHintSplitIntoTheIdAndTheNextId) {
  // Each '+' entry splits into two texts, a Caption at its id and a Hint at the next id, so two
  // entries give four texts.
  const auto texts = ResolveTexts(ParseTextAssignments("Open1 40503+; Openfile1 40503+"), T);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(Find(texts, "Open1", TextSlot::Caption)->text, "T40503");
  EXPECT_EQ(Find(texts, "Open1", TextSlot::Hint)->text, "T40504");
  // The same library text labels both items.
  EXPECT_EQ(Find(texts, "Openfile1", TextSlot::Caption)->text, "T40503");
}

TEST(InterfaceTexts, MainWindowJoinedTexts) {
  // Some main-window texts join pieces around the library text: a shortcut before a hint ("Ctrl+L
  // T40596") and an accelerator after a caption ("T40749&1").
  const auto texts = ResolveTexts(MainFormTexts(), T);
  const struct { const char* name; TextSlot slot; const char* text; } cases[] = {
      {"FindAgainCtrlL1", TextSlot::Hint, "Ctrl+L T40596"},
      {"FindAgainCtrlL1", TextSlot::Caption, "T40595"},
      {"FlipCaseCtrlJU1", TextSlot::Hint, "Ctrl+J,U T40546"},
      {"FlipCaseCtrlJU1", TextSlot::Caption, "T40545"},
      {"SetMark1", TextSlot::Caption, "T40749&1"},
      {"SetMark9", TextSlot::Caption, "T40749&9"},
      {"SetMark0", TextSlot::Caption, "T40749&0"},
      {"GoTo1", TextSlot::Caption, "T40751&1"},
      {"GoTo0", TextSlot::Caption, "T40751&0"},
      {"ConversionWizard1", TextSlot::Caption, "T41716"},
      {"ConversionWizard1", TextSlot::Hint, "T40922"},
      {"", TextSlot::Caption, "T41099"},
      {"SheimPrtBtn", TextSlot::Hint, "T40924"},
      {"Calculator1", TextSlot::Caption, "T41912"},
      {"BookmarkSet1", TextSlot::Caption, "T41909"},
      {"BookmarkGoTo1", TextSlot::Caption, "T41910"},
  };
  for (const auto& c : cases) {
    const ResolvedText* t = Find(texts, c.name, c.slot);
    // ASSERT stops at a missing entry, so the dereference on the next line never meets nullptr;
    // the name is printed to show which case failed.
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->text, c.text) << c.name;
  }
  // Items without the plus sign get no hint.
  EXPECT_EQ(Find(texts, "MoreBookmarks1", TextSlot::Hint), nullptr);
  // NewBtn is listed with "hint" only, so it has no caption entry.
  EXPECT_EQ(Find(texts, "NewBtn", TextSlot::Caption), nullptr);
}

TEST(InterfaceTexts, IdsOfAListIncludeTheHintIds) {
  const auto ids = TextIdsOf(ParseTextAssignments("File1 40499+; NewBtn hint 41199"));
  // The '+' entry gives two ids, 40499 and 40500, and they come before the hint entry's id in list
  // order.
  EXPECT_EQ(ids, (std::vector<uint16_t>{40499, 40500, 41199}));
}

TEST(InterfaceTexts, OtherWindowsSpecialTexts) {
  const auto about = ResolveTexts(FindTextRoutine("SetHebCaps_TextAboutBox")->texts, T);
  // The about box's caption loses its first character: "T40725" becomes "40725".
  EXPECT_EQ(Find(about, "", TextSlot::Caption)->text, "40725") << "the first character dropped";
  const auto search = ResolveTexts(FindTextRoutine("SetHebCaps_TextSearch")->texts, T);
  EXPECT_EQ(Find(search, "NvcLabel1", TextSlot::Caption)->text, "\xE8\xF7\xF1\xE8\xE9\xED");
  EXPECT_EQ(Find(search, "FNextBtn", TextSlot::Hint)->text, "Ctrl+L T40596");
  const auto prefs = ResolveTexts(FindTextRoutine("SetHebCaps_PreferencesDlg")->texts, T);
  EXPECT_EQ(Find(prefs, "Button3", TextSlot::Caption)->text, "...T41103");
  std::vector<std::string> memo;
  for (const auto& t : ResolveTexts(FindTextRoutine("SetHebCaps_WizrdFrm")->texts, T))
    if (t.component == "Memo3" && t.slot == TextSlot::Line) memo.push_back(t.text);
  // The memo's lines keep their empty lines between texts, in order.
  EXPECT_EQ(memo, (std::vector<std::string>{"T41739", "", "T41740", "", "T41741"}));
  // Literal texts and empty lines read no library id.
  const auto ids = TextIdsOf(FindTextRoutine("SetHebCaps_WizrdFrm")->texts);
  // No zero id appears, so literal texts and empty lines add nothing to the id list.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 0);
  EXPECT_EQ(FindTextRoutine("SetHebCaps_MainForm")->window, "MainForm");
  EXPECT_TRUE(FindTextRoutine("SetHebCaps_PreferencesDlg")->rightToLeft);
  // An unknown routine name gives nullptr rather than throwing.
  EXPECT_EQ(FindTextRoutine("NoSuchRoutine"), nullptr);
  EXPECT_EQ(TextRoutines().size(), 25u) << "the main window's, the popup's and twenty-three windows'";
}

TEST(InterfaceTexts, DocumentPopupList) {
  // In the popup list a caption and a hint can come from unrelated ids, as with Redo1's 41915 and
  // 40522, and not only from an id and the next one.
  const auto texts = ResolveTexts(MdiChildTexts(), T);
  EXPECT_EQ(Find(texts, "InstallonPalm1", TextSlot::Caption)->text, "T40777");
  EXPECT_EQ(Find(texts, "CutS1", TextSlot::Hint)->text, "T40524");
  EXPECT_EQ(Find(texts, "Undo1", TextSlot::Caption)->text, "T40519");
  EXPECT_EQ(Find(texts, "Redo1", TextSlot::Caption)->text, "T41915");
  EXPECT_EQ(Find(texts, "Redo1", TextSlot::Hint)->text, "T40522");
  EXPECT_EQ(Find(texts, "FindAgain2", TextSlot::Caption)->text, "T41916");
  EXPECT_EQ(Find(texts, "FindAgain2", TextSlot::Hint)->text, "T40596");
}

}  // namespace
}  // namespace nuvel
