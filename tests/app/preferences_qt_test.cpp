// The preferences dialog over the running program: settings applied at once
// to the open documents, kept after a restart, and nothing written when a
// field is wrong.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "app/document_windows_qt.h"
#include "app/main_commands_qt.h"
#include "app/main_form_flags.h"
#include "app/main_form_qt.h"
#include "app/mdi_child_qt.h"
#include "app/preferences_command_qt.h"
#include "app/preferences_dialog_qt.h"
#include "app/program_qt.h"
#include "core/color_qt.h"
#include "core/command_numbers.h"
#include "core/conv_mode.h"
#include "core/qstring_bytes_qt.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "editor/editor_widget_qt.h"
#include "editor/heb_text_editor.h"
#include "editor/heb_text_editor_widget_qt.h"
#include "platform/input_box.h"
#include "tests/support/program_fixture_qt.h"
#include "ui/screen_fonts_qt.h"

namespace nuvel {
namespace {

// Each test drives the real program through its fixture and answers dialogs through
// PreferencesHooks instead of showing them. A test that calls AttachPreferences again with other
// hooks relies on the later hooks being the ones the next command uses.
class PreferencesProgram : public test::ProgramFixture {
 protected:
  // The dialog answered by `edit`, then OK.
  void RunPreferences(std::function<void(TPreferencesDlg&)> edit) {
    PreferencesHooks hooks;
    // The hook runs in place of showing the dialog. edit fills in the fields, and returning true
    // is taken as OK, so the command then applies and stores what was set. edit is captured by
    // value, so the hook stays valid after RunPreferences returns.
    hooks.run = [edit](TPreferencesDlg& d) {
      edit(d);
      return true;
    };
    AttachPreferences(*form->Commands, *form, *docs, hooks);
    form->Commands->Run("Properties1");
  }
};

TEST_F(PreferencesProgram, DosCharacterTableShowsAndSavesAnIconvCp862File) {
  const std::string path = dir.filePath("shalom.txt").toStdString();
  // iconv writes the file, so its CP862 bytes come from a tool apart from the program's own
  // tables.
  test::ShellOutput("printf '\\327\\251\\327\\234\\327\\225\\327\\235 \\327\\242\\327\\225\\327\\234\\327\\235\\r\\n' | "
      "iconv -f UTF-8 -t CP862 > '" + path + "'");
  std::ifstream in(path, std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Checks the test's own input first: if the local iconv gave other bytes, the reading and saving
  // checks below would mean nothing.
  ASSERT_EQ(original, "\x99\x8C\x85\x8D \x92\x85\x8C\x8D\r\n");

  RunPreferences([](TPreferencesDlg& d) {
    TPreferencesDlg::SetRadioIndex(d.EditConfig, 2);  // Custom: the table is free
    // Only under Custom is this group free. Index 4 is stored as Conversion "4" and becomes the
    // current conversion mode at once, without a restart.
    TPreferencesDlg::SetRadioIndex(d.TxtConvRadio1, 4);
  });
  EXPECT_EQ(GetConvMode(), 4);
  EXPECT_EQ(ReadIniString("GENPREFS", "Conversion"), "4");

  TMDIChild* c = Open(path);
  ASSERT_NE(c, nullptr);
  // Lines are counted from 1. The bytes are those left after the chosen table was applied on
  // reading, turned into a QString to compare with the text the file was made from.
  const auto line = c->Doc().LineBytes(1);
  EXPECT_EQ(FromSystemText(std::string(line.begin(), line.end())), QString::fromUtf8("שלום עולם"));
  // Saved back unchanged: byte for byte what iconv made.
  c->HebDoc().InsertChar('x');
  c->HebDoc().DoCommand(ccBack, 0);
  ASSERT_TRUE(docs->SaveChild(*c));
  std::ifstream again(path, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), original);
}

TEST_F(PreferencesProgram, WordWrapToTheWindowWrapsALongParagraph) {
  std::string words;
  // word0 to word9 take 6 bytes each with their space, and word10 to word59 take 7: 410 bytes in
  // one paragraph.
  for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
  TMDIChild* c = Open(WriteFile("long.txt", words + "\r\n"));
  ASSERT_NE(c, nullptr);
  c->HebDoc().SetEngm(true);
  // The paragraph and the empty one after its line end.
  EXPECT_EQ(c->Doc().LineCount(), 2);
  RunPreferences([](TPreferencesDlg& d) {
    d.WordWrapCheckBox->setChecked(true);
    d.WraptoWindow->setChecked(true);
  });
  EXPECT_TRUE(form->Item("Wordwrap1")->isChecked());
  const int columns = c->Doc().VisibleColumns();
  ASSERT_GT(columns, 10);
  // More than 3 lines, one of them the empty last one, means the 410-byte paragraph was broken
  // into at least 3 lines.
  ASSERT_GT(c->Doc().LineCount(), 3);
  // Each line may hold at most one byte more than the visible columns.
  for (int n = 1; n <= c->Doc().LineCount(); ++n) EXPECT_LE(static_cast<int>(c->Doc().LineBytes(n).size()), columns + 1);
}

TEST_F(PreferencesProgram, WrapColumnColoursAndFontAppliedAtOnceAndKeptAfterRestart) {
  TMDIChild* c = Open(WriteFile("a.txt", std::string(100, 'a') + "\r\n"));
  ASSERT_NE(c, nullptr);
  RunPreferences([](TPreferencesDlg& d) {
    d.WordWrapCheckBox->setChecked(true);
    // Window wrapping is turned off so that the typed column is what wraps.
    d.WraptoWindow->setChecked(false);
    d.WrapColEdit->setText("40");
    // ClDos sets the colours as one scheme; check expects navy background, purple selection and
    // yellow text from it.
    d.findChild<QPushButton*>("ClDos")->click();
    // The second Ctrlchar button turns CtrlNums on; stored, it reads back as index 1 in
    // DialogShowsTheStoredAndLiveSettings.
    d.Ctrlchar->findChildren<QAbstractButton*>()[1]->setChecked(true);
    d.UseTabsChkBox->setChecked(true);
  });
  const QPalette app;
  // The same checks run on the document open while the dialog was used and on one opened after
  // Restart, so each setting must be both applied to open windows and stored.
  auto check = [&](TMDIChild* doc) {
    TNvcEditorWidget* w = doc->Editor();
    EXPECT_EQ(w->Editor().WrapColumn(), 40);
    EXPECT_EQ(w->palette().color(QPalette::Base), ToQColor(clNavy, app));
    EXPECT_EQ(w->palette().color(QPalette::Highlight), ToQColor(clPurple, app));
    EXPECT_EQ(w->FixedFont().Color(), ToQColor(clYellow, app));
    EXPECT_TRUE(doc->HebDoc().CtrlNums());
    EXPECT_TRUE(w->Editor().WantTab());
  };
  check(c);
  EXPECT_EQ(c->Doc().LineCount(), 4);  // 40, 40 and 20 letters, and the empty last paragraph

  PreferencesHooks hooks;
  hooks.runFontChooser = [](TFontCDlg& d) {
    // ChooseFace and ChooseSize take positions in the model's lists, not a name or a point size.
    d.Model().ChooseFace(2);
    d.Model().ChooseSize(5);  // 16
    return true;
  };
  AttachPreferences(*form->Commands, *form, *docs, hooks);
  form->Commands->Run("HebrewFont1");
  auto* heb = static_cast<THebTextEditorWidget*>(c->Editor());
  EXPECT_EQ(heb->SecondFont().Name(), "ZoridiZOZA RarUv");
  EXPECT_EQ(heb->SecondFont().Size(), 16);

  // What is checked after the restart must have been written to the store, not only held in
  // memory.
  Restart();
  EXPECT_TRUE(form->Item("Wordwrap1")->isChecked());
  EXPECT_EQ(form->Options.WrapColumn, 40);
  TMDIChild* d = Open(WriteFile("b.txt", std::string(100, 'b') + "\r\n"));
  ASSERT_NE(d, nullptr);
  check(d);
  auto* heb2 = static_cast<THebTextEditorWidget*>(d->Editor());
  EXPECT_EQ(heb2->SecondFont().Name(), "ZoridiZOZA RarUv");
  EXPECT_EQ(heb2->SecondFont().Size(), 16);
}

TEST_F(PreferencesProgram, AWrongNumberWritesNothingAndNamesTheField) {
  // A good value is stored first, so the INI exists with known content to compare after the
  // refused run.
  RunPreferences([](TPreferencesDlg& d) { d.WrapColEdit->setText("72"); });
  const std::string before = folder.ReadFile("NuvelW.INI");
  bool accepted = true;
  PreferencesHooks hooks;
  hooks.run = [&](TPreferencesDlg& d) {
    d.WrapColEdit->setText("abc");
    // A tick that is valid on its own is changed too: the refused number must keep it from being
    // applied as well, so ShowTime stays off.
    d.ShowTime1->setChecked(true);
    // TryAccept is what OK does. Its result is also the hook's return, so on a refusal the command
    // is told the dialog was not accepted.
    accepted = d.TryAccept();
    return accepted;
  };
  AttachPreferences(*form->Commands, *form, *docs, hooks);
  // Exactly one new message must come, and it names the field by its label.
  const size_t messages = sink.requests.size();
  form->Commands->Run("Properties1");
  EXPECT_FALSE(accepted);
  EXPECT_EQ(folder.ReadFile("NuvelW.INI"), before);
  EXPECT_FALSE(form->Options.Timer.ShowTime);
  ASSERT_EQ(sink.requests.size(), messages + 1);
  EXPECT_NE(sink.requests.back().text.find("Wrap column"), std::string::npos) << sink.requests.back().text;
}

TEST_F(PreferencesProgram, DialogShowsTheStoredAndLiveSettings) {
  WriteIniString("GENPREFS", "WrapColumn", "66");
  WriteIniString("GENPREFS", "Find_Cursor_Word", "1");
  WriteIniString("GENPREFS", "CtrlNums", "1");
  WriteIniString("GENPREFS", "EditConfig", "6");  // a configuration the dialog has no button for
  // The live interval is in seconds: 300 shows as 5 in the minutes box. OK stores "5" and leaves
  // the live 300 unchanged.
  form->Options.Timer.AutoSaveInt = 300;
  Preferences shown;
  PreferencesHooks hooks;
  hooks.run = [&](TPreferencesDlg& d) {
    EXPECT_EQ(d.WrapColEdit->text(), "66");
    EXPECT_TRUE(d.FindCrsrWord->isChecked());
    EXPECT_EQ(TPreferencesDlg::RadioIndex(d.Ctrlchar), 1);
    EXPECT_EQ(d.AutoSaveInt1->value(), 5);
    // The column field must not be editable while window wrapping is ticked.
    EXPECT_FALSE(d.WrapColEdit->isEnabled() && d.WraptoWindow->isChecked());
    return true;
  };
  AttachPreferences(*form->Commands, *form, *docs, hooks);
  form->Commands->Run("Properties1");
  // OK keeps them.
  EXPECT_EQ(ReadIniString("GENPREFS", "WrapColumn"), "66");
  EXPECT_EQ(ReadIniString("GENPREFS", "Find_Cursor_Word"), "1");
  EXPECT_EQ(ReadIniString("GENPREFS", "AutoSaveInt"), "5");
  EXPECT_EQ(ReadIniString("GENPREFS", "EditConfig"), "6");
  EXPECT_EQ(form->Options.Timer.AutoSaveInt, 300);
}

TEST_F(PreferencesProgram, ProgramEditorTurnsWrapOffAndUnicodeTableAllowsUnicodePaste) {
  RunPreferences([](TPreferencesDlg& d) {
    TPreferencesDlg::SetRadioIndex(d.EditConfig, 2);
    // Under Custom, table 7 turns the shared UnicodeClipboard flag on.
    TPreferencesDlg::SetRadioIndex(d.TxtConvRadio1, 7);
  });
  EXPECT_TRUE(UnicodeClipboard);
  EXPECT_EQ(ReadIniString("GENPREFS", "DISK_FMT"), "5");  // the table took the format along
  RunPreferences([](TPreferencesDlg& d) {
    d.WordWrapCheckBox->setChecked(true);
    TPreferencesDlg::SetRadioIndex(d.TxtConvRadio1, 2);
    // The second configuration button is clicked after a table and the wrap tick were set. It
    // locks both lists and overrides both choices, so Unicode paste and word wrap end off and
    // NoConversion is set.
    d.EditConfig->findChildren<QAbstractButton*>()[1]->click();
    EXPECT_FALSE(d.TxtConvRadio1->isEnabled());
    EXPECT_FALSE(d.Disk_Conv_List1->isEnabled());
  });
  EXPECT_FALSE(UnicodeClipboard);
  EXPECT_TRUE(NoConversion);
  EXPECT_FALSE(form->Item("Wordwrap1")->isChecked());
}

// Einstein, 3B2 and Unicode are both a character table and a disk format:
// choosing one of them in either list chooses it in the other; the other
// choices leave the other list as it was.
TEST_F(PreferencesProgram, TablesThatAreAlsoDiskFormatsAreChosenInBothLists) {
  RunPreferences([](TPreferencesDlg& d) {
    TPreferencesDlg::SetRadioIndex(d.EditConfig, 2);  // Custom: both lists are free
    const auto table = [&d] {
      for (const QRadioButton* r : d.TxtConvRadio1->findChildren<QRadioButton*>())
        if (r->isChecked()) return r->text().toStdString();
      return std::string();
    };
    const auto chooseTable = [&d](const char* text) {
      for (QRadioButton* r : d.TxtConvRadio1->findChildren<QRadioButton*>())
        if (r->text() == QLatin1String(text)) r->click();
    };
    const auto format = [&d] { return d.Disk_Conv_List1->currentItem()->text().toStdString(); };
    const auto chooseFormat = [&d](const char* text) {
      // Setting the current item is how a format is chosen here; the linked table follows from
      // that change.
      d.Disk_Conv_List1->setCurrentItem(d.Disk_Conv_List1->findItems(QLatin1String(text), Qt::MatchExactly).at(0));
    };
    for (const char* both : {"Einstein", "3B2", "Unicode"}) {
      SCOPED_TRACE(both);
      // Each round starts from Nuvel DOS. Choosing the table moves the format, moving the format
      // away leaves the table, and choosing the format alone brings the table along.
      chooseFormat("Nuvel DOS");
      chooseTable(both);
      EXPECT_EQ(format(), both);
      chooseFormat("Nuvel DOS");
      EXPECT_EQ(table(), both);
      chooseTable("Windows (CP 1255)");
      chooseFormat(both);
      EXPECT_EQ(table(), both);
    }
    chooseFormat("Nuvel DOS");
    // Tables that are not formats: Nuvel Dos leaves the format as it was, and DOS Text leaves the
    // Windows table.
    chooseTable("Nuvel Dos");
    EXPECT_EQ(format(), "Nuvel DOS");
    chooseTable("Windows (CP 1255)");
    chooseFormat("DOS Text");
    EXPECT_EQ(table(), "Windows (CP 1255)");
  });
}

TEST_F(PreferencesProgram, TabSizeAndTabTypes) {
  TMDIChild* c = Open(WriteFile("t.txt", "a\tb\r\n"));
  ASSERT_NE(c, nullptr);
  // Box answers every input-box request with whatever answer holds at that moment.
  struct Box : platform::InputBoxService {
    std::optional<std::string> answer;
    std::optional<std::string> Ask(const platform::InputBoxRequest&) override { return answer; }
  } box;
  // The service is global, so the previous one is kept and put back before the menu-only steps.
  platform::InputBoxService* old = platform::SetInputBoxService(&box);
  box.answer = "4";
  form->Commands->Run("TabSize1");
  EXPECT_EQ(c->Doc().TabSize(), 4);
  // A word, zero, 300 and an empty answer are all refused, each leaving the earlier 4.
  for (const char* wrong : {"abc", "0", "300", ""}) {
    box.answer = wrong;
    form->Commands->Run("TabSize1");
    EXPECT_EQ(c->Doc().TabSize(), 4) << wrong;
  }
  platform::SetInputBoxService(old);
  // Realtabs1 clears Fixedtabs1, Smarttabs1 clears Realtabs1, and the open document follows each
  // choice.
  form->Commands->Run("Realtabs1");
  EXPECT_TRUE(form->Item("Realtabs1")->isChecked());
  EXPECT_FALSE(form->Item("Fixedtabs1")->isChecked());
  EXPECT_EQ(c->Doc().TabType(), TTabType::ttReal);
  form->Commands->Run("Smarttabs1");
  EXPECT_FALSE(form->Item("Realtabs1")->isChecked());
  EXPECT_EQ(c->Doc().TabType(), TTabType::ttSmart);
}

}  // namespace
}  // namespace nuvel

namespace nuvel {
namespace {

TEST_F(PreferencesProgram, EnglishFontGoesToEveryDocumentAndIsKeptWhole) {
  TMDIChild* a = Open(WriteFile("a.txt", "a\r\n"));
  TMDIChild* b = Open(WriteFile("b.txt", "b\r\n"));
  ASSERT_TRUE(a && b);
  const std::string longName = "Nuvel Typewriter Extra Long Family";
  PreferencesHooks hooks;
  QFont started;
  // The start font is kept to compare with the active document's font. The answer is a long family
  // name at size 13.
  hooks.chooseFont = [&](const QFont& start) -> std::optional<QFont> {
    started = start;
    QFont f(QString::fromStdString(longName), 13);
    return f;
  };
  AttachPreferences(*form->Commands, *form, *docs, hooks);
  const QString before = b->Editor()->FixedFont().Font().family();  // b is the active one
  form->Commands->Run("Font1");
  EXPECT_EQ(started.family(), before);
  for (TMDIChild* c : {a, b}) EXPECT_EQ(c->Editor()->FixedFont().Name(), longName);
  // CurFont starts with the family and a '~' before further fields. Comparing the name with its
  // separator shows the long name was stored whole, not cut short.
  EXPECT_EQ(ReadIniString("GENPREFS", "CurFont").substr(0, longName.size() + 1), longName + "~");
  // Cancelled: nothing changes.
  hooks.chooseFont = [](const QFont&) { return std::optional<QFont>(); };
  // Attached again so the cancelling hook is the one Font1 uses; the first run's font stays.
  AttachPreferences(*form->Commands, *form, *docs, hooks);
  form->Commands->Run("Font1");
  EXPECT_EQ(a->Editor()->FixedFont().Name(), longName);
}

}  // namespace
}  // namespace nuvel
