// The key-macro editor: the memo that writes keys as text, the groups of
// the digit keys' macros, and saving them.
#include "core/key_macros.h"
#include "tools/macro_dialog_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/ini_location.h"
#include "core/message_texts.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_program_folder.h"
#include "tools/key_names.h"

namespace nuvel {
namespace {

using namespace platform;

class MacroEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitStartUpIn(folder.Folder()));
    saved_ = MacroKeys;
    for (auto& m : MacroKeys) m.clear();
  }
  void TearDown() override { MacroKeys = saved_; }
  // A memo that has the focus in a shown window.
  THotMemo* ShownMemo(QWidget& window) {
    auto* memo = new THotMemo(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    memo->setFocus();
    return memo;
  }

  test::TempProgramFolder folder;
  test::RecordingMessageSink sink;
  std::array<std::string, kMacroSlots> saved_;
};

TEST_F(MacroEditor, TheMemoWritesKeysAsText) {
  struct Step {
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;  // the memo afterwards
  } steps[] = {
      {Qt::Key_A, Qt::NoModifier, "a"},
      {Qt::Key_Tab, Qt::NoModifier, "a<Tab>"},
      {Qt::Key_Return, Qt::NoModifier, "a<Tab><Enter>"},
      {Qt::Key_B, Qt::ControlModifier, "a<Tab><Enter><Ctrl+B>"},
      {Qt::Key_3, Qt::AltModifier, "a<Tab><Enter><Ctrl+B><Alt+3>"},
      {Qt::Key_Backspace, Qt::NoModifier, "a<Tab><Enter><Ctrl+B>"},  // a name goes as one
      {Qt::Key_Left, Qt::NoModifier, "a<Tab><Enter><Ctrl+B>"},
      {Qt::Key_Backspace, Qt::NoModifier, "a<Tab><Ctrl+B>"},
      {Qt::Key_F1, Qt::NoModifier, "a<Tab><F1><Ctrl+B>"},
      {Qt::Key_P, Qt::ControlModifier, "a<Tab><F1><Ctrl+B>"},  // the next key as its text
      {Qt::Key_Backspace, Qt::NoModifier, "a<Tab><F1><BkSp><Ctrl+B>"},
      {Qt::Key_Home, Qt::NoModifier, "a<Tab><F1><BkSp><Ctrl+B>"},
      {Qt::Key_Delete, Qt::NoModifier, "<Tab><F1><BkSp><Ctrl+B>"},
      {Qt::Key_Delete, Qt::NoModifier, "<F1><BkSp><Ctrl+B>"},
      {Qt::Key_PageUp, Qt::NoModifier, "<PgUp><F1><BkSp><Ctrl+B>"},
      {Qt::Key_Exclam, Qt::ShiftModifier, "<PgUp>!<F1><BkSp><Ctrl+B>"},
  };
  QWidget window;
  THotMemo* memo = ShownMemo(window);
  for (const Step& s : steps) {
    QTest::keyClick(memo, static_cast<Qt::Key>(s.key), s.mods);
    EXPECT_EQ(memo->toPlainText().toStdString(), s.text);
  }
  EXPECT_EQ(StoreTextAsKeys(memo->Bytes()), std::string("!\b\x02"));
}

TEST_F(MacroEditor, TheMemoTakesKeysThatShortcutsAndFocusWouldTake) {
  QWidget window;
  THotMemo* memo = ShownMemo(window);
  auto* other = new QLineEdit(&window);
  (void)other;
  bool fired = false;
  auto* action = new QAction(&window);
  action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_5));
  window.addAction(action);
  QObject::connect(action, &QAction::triggered, [&] { fired = true; });
  QTest::keyClick(memo, Qt::Key_5, Qt::AltModifier);
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_FALSE(fired);
  EXPECT_TRUE(memo->hasFocus());
  EXPECT_EQ(memo->toPlainText(), QString("<Alt+5><Tab>"));
}

TEST_F(MacroEditor, HebrewTypingGoesThroughTheKeyboardLayer) {
  QWidget window;
  THotMemo* memo = ShownMemo(window);
  memo->KeyType = TKeytype::Hebrew;
  QTest::keyClicks(memo, "t");  // alef's key on the Hebrew layout
  EXPECT_EQ(memo->Bytes(), "\xE0");
}

TEST_F(MacroEditor, GroupsShowTheirSlotsAndTheHiddenRowKeepsItsMacro) {
  MacroKeys[1] = "one\r";
  MacroKeys[11] = std::string("\x00\x3B", 2);
  MacroKeys[20] = "kept";
  TMacroDialogN dialog;
  EXPECT_FALSE(dialog.Button4->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.RowLabels[0]->text(), QString("^1"));
  EXPECT_EQ(dialog.RowLabels[9]->text(), QString("^0"));
  EXPECT_EQ(dialog.Memos[0]->toPlainText(), QString("one<Enter>"));
  dialog.Memos[1]->setPlainText("two<Tab>");
  dialog.Descriptions[1]->setText("second");
  dialog.Button2->click();
  EXPECT_EQ(MacroKeys[2], "two\t");
  EXPECT_EQ(dialog.Names()[2], "second");
  EXPECT_EQ(dialog.RowLabels[0]->text(), QString("Alt+1"));
  EXPECT_EQ(dialog.Memos[0]->toPlainText(), QString("<F1>"));
  EXPECT_FALSE(dialog.Memos[9]->isVisibleTo(&dialog));
  dialog.Memos[9]->setPlainText("changed");
  dialog.Button3->click();
  EXPECT_EQ(MacroKeys[20], "kept");
  EXPECT_EQ(dialog.RowLabels[9]->text(), QString("Ctrl+Alt+10"));
  EXPECT_TRUE(dialog.Memos[9]->isVisibleTo(&dialog));
  EXPECT_EQ(MacroKeys[11], std::string());  // "<F1>" types nothing
}

// In a right-to-left dialog (the Hebrew interface) the key names and the
// group buttons still read "^1" and "1-10".
TEST_F(MacroEditor, KeyNamesReadLeftToRightInARightToLeftDialog) {
  TMacroDialogN dialog;
  dialog.setLayoutDirection(Qt::RightToLeft);
  for (QLabel* label : dialog.RowLabels) EXPECT_TRUE(label->isLeftToRight());
  for (QPushButton* b : {dialog.Button1, dialog.Button2, dialog.Button3}) EXPECT_TRUE(b->isLeftToRight());
  EXPECT_TRUE(dialog.Memos[0]->isRightToLeft());
}

TEST_F(MacroEditor, OkAsksAndSavesTheKeyFileOrSaysItCouldNot) {
  TMacroDialogN dialog;
  dialog.Memos[4]->setPlainText("five");
  std::string asked;
  dialog.AskSaveName = [&](const MacroSaveDialog& d) -> std::optional<std::string> {
    asked = d.title;
    return folder.Folder() + "mine.key";
  };
  sink.answers = {mrYes};
  dialog.OKBtnClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(asked, "Save DIDOD.key As");
  MacroKeys[5].clear();
  LoadMacroKeys(folder.Folder() + "mine.key");
  EXPECT_EQ(MacroKeys[5], "five");

  // A file that cannot be written: said so, the dialog stays, the old file whole.
  TMacroDialogN again;
  again.Memos[4]->setPlainText("other");
  std::filesystem::create_directory(folder.Path("folder.key"));
  again.AskSaveName = [&](const MacroSaveDialog&) -> std::optional<std::string> {
    return folder.Folder() + "folder.key";
  };
  sink.answers = {mrYes};
  const size_t before = sink.requests.size();
  again.OKBtnClick();
  EXPECT_NE(again.result(), QDialog::Accepted);
  EXPECT_EQ(sink.requests.size(), before + 2);
  EXPECT_EQ(sink.requests.back().type, MsgDlgType::Error);
  // Cancel at the question leaves it open; No closes without a file.
  sink.answers = {mrCancel};
  again.OKBtnClick();
  EXPECT_NE(again.result(), QDialog::Accepted);
  sink.answers = {mrNo};
  again.OKBtnClick();
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_EQ(MacroKeys[5], "other");
}

// Macros holding keys that type line-end characters, saved from the editor
// and read back at the next start: every slot and every name in its place.
TEST_F(MacroEditor, SavedMacrosComeBackSlotForSlotAfterARestart) {
  struct Row {
    int group, row;
    const char* memo;
    const char* name;
    std::string slot;  // as the next start reads it
    const char* shown; // as the editor shows it then
  } rows[] = {
      {1, 0, "a b<Enter>c d", "enter", "a b{c d", "a b<Enter>c d"},
      {1, 1, "<Hello>x", "hello", "<Hello>x", "<Hello>x"},
      {1, 2, "<Tab>x<Ctrl+J>y", "tab and LF", "\tx\ny", "<Tab>x<Ctrl+J>y"},
      {1, 3, "<Ctrl+M>{z", "CR and brace", "{{z", "<Enter><Enter>z"},
      {1, 9, "<Ctrl+A><Ctrl+Z>ten", "ctrl", "\x01\x1Aten", "<Ctrl+A><Ctrl+Z>ten"},
      {3, 0, "<Ctrl+B>", "alt", "\x02", "<Ctrl+B>"},
      {3, 9, "last<Enter>", "last name", "last{", "last<Enter>"},
  };
  auto slotOf = [](const Row& r) { return static_cast<size_t>((r.group - 1) * 10 + r.row + 1); };
  {
    TMacroDialogN dialog;
    for (int group : {1, 3}) {
      if (group == 3) dialog.Button3->click();
      for (const Row& r : rows) {
        if (r.group != group) continue;
        dialog.Memos[static_cast<size_t>(r.row)]->setPlainText(QString::fromLatin1(r.memo));
        dialog.Descriptions[static_cast<size_t>(r.row)]->setText(QString::fromLatin1(r.name));
      }
    }
    dialog.AskSaveName = [](const MacroSaveDialog& d) -> std::optional<std::string> { return d.file_name; };
    sink.answers = {mrYes};
    dialog.OKBtnClick();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
  }
  for (auto& m : MacroKeys) m.clear();
  ASSERT_TRUE(InitStartUpIn(folder.Folder()));
  TMacroDialogN reopened;
  for (int slot = 1; slot <= 41; ++slot) {
    const Row* row = nullptr;
    for (const Row& r : rows) {
      if (slotOf(r) == static_cast<size_t>(slot)) row = &r;
    }
    EXPECT_EQ(MacroKeys[static_cast<size_t>(slot)], row ? row->slot : std::string()) << slot;
    EXPECT_EQ(reopened.Names()[static_cast<size_t>(slot)], row ? std::string(row->name) : std::string()) << slot;
  }
  for (int group : {1, 3}) {
    if (group == 3) reopened.Button3->click();
    for (const Row& r : rows) {
      if (r.group != group) continue;
      EXPECT_EQ(reopened.Memos[static_cast<size_t>(r.row)]->toPlainText().toStdString(), r.shown);
    }
  }
}

// A memo and a description take 30 characters, typed or pasted, as the
// macro and its name keep them (a key name counted as what it stores), and
// show the same after a restart.
TEST_F(MacroEditor, MemoAndDescriptionShowWhatTheMacroKeeps) {
  const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  const std::string thirty = forty.substr(0, 30);
  {
    TMacroDialogN dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    THotMemo* typed = dialog.Memos[0];
    typed->setFocus();
    QTest::keyClicks(typed, QString::fromStdString(forty));
    EXPECT_EQ(typed->Bytes(), thirty);
    // 28 characters and an Enter fill a macro: one key more is not taken.
    THotMemo* named = dialog.Memos[1];
    named->setFocus();
    QTest::keyClicks(named, QString::fromStdString(forty.substr(0, 28)));
    QTest::keyClick(named, Qt::Key_Return);
    QTest::keyClick(named, Qt::Key_Tab);
    QTest::keyClick(named, Qt::Key_F1);  // types nothing: it takes no place
    QTest::keyClick(named, Qt::Key_Tab);
    EXPECT_EQ(named->Bytes(), forty.substr(0, 28) + "<Enter><Tab><F1>");
    QApplication::clipboard()->setText(QString::fromStdString(forty));
    dialog.Memos[2]->paste();
    EXPECT_EQ(dialog.Memos[2]->Bytes(), thirty);
    dialog.Memos[3]->SetBytes(std::string(20, 'x'));
    dialog.Memos[3]->moveCursor(QTextCursor::End);
    dialog.Memos[3]->paste();
    EXPECT_EQ(dialog.Memos[3]->Bytes(), std::string(20, 'x') + forty.substr(0, 10));
    QLineEdit* description = dialog.Descriptions[0];
    description->setFocus();
    QTest::keyClicks(description, QString::fromStdString(forty));
    EXPECT_EQ(description->text().toStdString(), thirty);
    dialog.Descriptions[1]->paste();
    EXPECT_EQ(dialog.Descriptions[1]->text().toStdString(), thirty);
    dialog.AskSaveName = [](const MacroSaveDialog& d) -> std::optional<std::string> {
      return d.initial_dir + d.file_name;
    };
    sink.answers = {mrYes};
    dialog.OKBtnClick();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
  }
  for (auto& m : MacroKeys) m.clear();
  ASSERT_TRUE(InitStartUpIn(folder.Folder()));
  EXPECT_EQ(MacroKeys[1], thirty);
  EXPECT_EQ(MacroKeys[2], forty.substr(0, 28) + "{\t");
  EXPECT_EQ(MacroKeys[3], thirty);
  TMacroDialogN reopened;
  EXPECT_EQ(reopened.Memos[0]->Bytes(), thirty);
  EXPECT_EQ(reopened.Memos[1]->Bytes(), forty.substr(0, 28) + "<Enter><Tab>");
  EXPECT_EQ(reopened.Descriptions[0]->text().toStdString(), thirty);
  EXPECT_EQ(reopened.Descriptions[1]->text().toStdString(), thirty);
}

// Taking a character away can join what was text into a key name, or break
// one up: an edit that would make the memo store more than 30 characters is
// not made, by a key or by the menu.
TEST_F(MacroEditor, AnEditThatWouldStoreMoreThanAMacroKeepsIsNotMade) {
  QWidget window;
  THotMemo* memo = ShownMemo(window);
  // 25 characters, "<x" and an Enter: 28 stored. Without the "x", "<<" is
  // one "<" and "Enter>" six characters more: 32.
  const std::string text = std::string(25, 'a') + "<x<Enter>";
  memo->SetBytes(text);
  QTextCursor c = memo->textCursor();
  c.setPosition(27);
  memo->setTextCursor(c);
  QTest::keyClick(memo, Qt::Key_Backspace);
  EXPECT_EQ(memo->Bytes(), text);
  c.setPosition(26);
  memo->setTextCursor(c);
  QTest::keyClick(memo, Qt::Key_Delete);
  EXPECT_EQ(memo->Bytes(), text);
  // The menu's Cut of the same "x" is put back.
  c.setPosition(26);
  c.setPosition(27, QTextCursor::KeepAnchor);
  memo->setTextCursor(c);
  memo->cut();
  QApplication::processEvents();
  EXPECT_EQ(memo->Bytes(), text);
  EXPECT_EQ(StoredLength(memo->Bytes()), 28u);
  // An edit that stays within 30 is made.
  c.setPosition(1);
  memo->setTextCursor(c);
  QTest::keyClick(memo, Qt::Key_Backspace);
  EXPECT_EQ(memo->Bytes(), text.substr(1));
}

// Macros saved in another file than the one every start reads: the user is
// told which file a start reads and that Read New File loads the other.
TEST_F(MacroEditor, ASaveElsewhereSaysWhichFileAStartReads) {
  folder.CopyShippedFile("NuvStr.DLL");
  const std::string startFile = UserDataFolder() + "DIDOD.key";
  struct Case {
    const char* what;
    std::string chosen;  // as the file dialog answers
    bool told;
  } cases[] = {
      {"the file a start reads", startFile, false},
      {"another name", UserDataFolder() + "letters.key", true},
      {"another folder", folder.DataHome() + "DIDOD.key", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMacroDialogN dialog;
    dialog.Memos[0]->SetBytes("hi");
    dialog.AskSaveName = [&](const MacroSaveDialog&) -> std::optional<std::string> { return c.chosen; };
    sink.requests.clear();
    sink.answers = {mrYes};
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(test::ReadWholeFile(c.chosen).substr(0, 4), "hi\r\n");
    ASSERT_EQ(sink.requests.size(), c.told ? 2u : 1u);
    if (!c.told) continue;
    const MessageRequest& note = sink.requests[1];
    EXPECT_EQ(note.type, MsgDlgType::Information);
    EXPECT_NE(note.text.find(FileNameInMessage(c.chosen)), std::string::npos) << note.text;
    EXPECT_NE(note.text.find(FileNameInMessage(startFile)), std::string::npos) << note.text;
    EXPECT_NE(note.text.find("Read New File"), std::string::npos) << note.text;
  }
}

}  // namespace
}  // namespace nuvel
