#include "app/wordstar_commands.h"

#include <gtest/gtest.h>

#include "core/command_numbers.h"
#include "core/command_table_file.h"
#include "core/exceptions.h"
#include "core/main_window_command_tables.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel {
namespace {

// The main window's controller: its stored tables, then its own commands.
TEST(WordStarCommands, FinalDefaultTableMatchesTheFixture) {
  TNvcCommandProcessor processor;
  processor.LoadTables(MainWindowCommandTables());
  AddWordStarCommands(processor);
  const TNvcCommandTable* table = processor.GetTableByName("DEFAULT");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->IsActive());
  EXPECT_EQ(CommandTableText(*table), test::ReadWholeFile(test::FixturePath("main_window/default_table.txt")));
}

TEST(WordStarCommands, KeysTranslateToTheirCommands) {
  TNvcCommandProcessor processor;
  processor.LoadTables(MainWindowCommandTables());
  AddWordStarCommands(processor);
  const platform::TShiftState ctrl{.Ctrl = true};
  const platform::TShiftState none{};
  const struct { char first; char second; bool secondCtrl; TNvcCommand command; } cases[] = {
      {'T', 0, false, ccDelWord},  {'Y', 0, false, ccDelLine},      {'U', 0, false, 320},
      {'Q', 'Y', false, ccDelEol}, {'Q', 'Y', true, ccDelEol},      {'Q', 'H', true, 307},
      {'K', 'G', false, 318},      {'K', '7', true, ccSetMarker0 + 7}, {'Q', '0', false, ccGotoMarker0},
      {'J', 'Y', true, ccUndo},
  };
  for (const auto& c : cases) {
    processor.ResetState();
    TNvcCommand got = processor.TranslateKeyShift(static_cast<uint8_t>(c.first), ctrl);
    if (c.second) {
      EXPECT_EQ(got, ccWaitSecondKey) << c.first;
      got = processor.TranslateKeyShift(static_cast<uint8_t>(c.second), c.secondCtrl ? ctrl : none);
    }
    EXPECT_EQ(got, c.command) << c.first << c.second;
  }
}

// Every two-key command of the "WordStar" and "DEFAULT" tables, with the
// WordStar option off (the "WordStar" table inactive) and on, as the Help
// lists them: the main window's own block, find and marker commands run
// either way; the rest of the WordStar table only with the option on; a
// second key neither table binds is a bad second key.
TEST(WordStarCommands, EveryTwoKeyCommandWithTheOptionOffAndOn) {
  constexpr TNvcCommand bad = ccNoSecondKey;
  const struct {
    char first;
    char second;
    TNvcCommand off;
    TNvcCommand on;
  } rows[] = {
      // Ctrl+K: block begin, end, copy, delete, move (G, V and W); open, save and close, save.
      {'K', 'B', 314, 314},         {'K', 'K', 315, 315},         {'K', 'P', 316, 316},
      {'K', 'C', bad, 316},         {'K', 'Y', 317, 317},         {'K', 'G', 318, 318},
      {'K', 'V', bad, 318},         {'K', 'R', bad, 309},         {'K', 'D', bad, 310},
      {'K', 'S', bad, 311},         {'K', 'W', bad, 319},         {'K', '0', ccSetMarker0, ccSetMarker0},
      {'K', '9', ccSetMarker9, ccSetMarker9}, {'K', 'Z', bad, bad}, {'K', 'A', bad, bad},
      // Ctrl+Q: line start and end, delete to the end and the start of the line
      // (Ctrl+Q T goes to a character with the option on), find, replace,
      // first and last page, restore the line, markers.
      {'Q', 'S', bad, ccHome},      {'Q', 'D', bad, ccEnd},       {'Q', 'Y', ccDelEol, ccDelEol},
      {'Q', 'T', ccDelBol, 313},    {'Q', 'F', 266, 266},         {'Q', 'H', 307, 307},
      {'Q', 'A', bad, 307},         {'Q', 'R', ccFirstPage, ccFirstPage}, {'Q', 'C', bad, ccLastPage},
      {'Q', 'L', bad, ccRestore},   {'Q', '0', ccGotoMarker0, ccGotoMarker0},
      {'Q', '9', ccGotoMarker9, ccGotoMarker9}, {'Q', 'Z', bad, bad},
      // Ctrl+J: flip case, undo.
      {'J', 'U', 312, 312},         {'J', 'Y', ccUndo, ccUndo},   {'J', 'X', bad, bad},
  };
  for (const bool on : {false, true}) {
    TNvcCommandProcessor processor;
    processor.LoadTables(MainWindowCommandTables());
    AddWordStarCommands(processor);
    processor.GetTableByName("WordStar")->SetIsActive(on);
    const platform::TShiftState ctrl{.Ctrl = true};
    for (const auto& r : rows) {
      for (const bool secondCtrl : {false, true}) {
        if (secondCtrl && r.second >= '0' && r.second <= '9') continue;  // Ctrl+digit is a key of its own
        processor.ResetState();
        ASSERT_EQ(processor.TranslateKeyShift(static_cast<uint8_t>(r.first), ctrl), ccWaitSecondKey) << r.first;
        const TNvcCommand got =
            processor.TranslateKeyShift(static_cast<uint8_t>(r.second), secondCtrl ? ctrl : platform::TShiftState{});
        EXPECT_EQ(got, on ? r.on : r.off)
            << "Ctrl+" << r.first << (secondCtrl ? " Ctrl+" : " ") << r.second << (on ? " on" : " off");
      }
    }
  }
}

TEST(WordStarCommands, AddingTwiceIsTheProcessorsDuplicateError) {
  TNvcCommandProcessor processor;
  processor.LoadTables(MainWindowCommandTables());
  AddWordStarCommands(processor);
  EXPECT_THROW(AddWordStarCommands(processor), ENvcException);
}

}  // namespace
}  // namespace nuvel
