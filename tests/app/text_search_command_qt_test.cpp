// Tools | Search Texts and Help | About in the running program.
#include <QAction>
#include <QScreen>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/document_windows_qt.h"
#include "app/main_form_qt.h"
#include "app/mdi_about_qt.h"
#include "app/mdi_child_qt.h"
#include "app/program_qt.h"
#include "app/text_search_command_qt.h"
#include "core/shared_state.h"
#include "editor/heb_edit_win_qt.h"
#include "editor/heb_text_editor.h"
#include "tests/support/program_folder_test.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_program_folder.h"
#include "textsearch/text_search_window_qt.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;

class TextSearchCommand : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    fs::create_directories(folder.Path("Texts/Tanach"));
    // A Hebrew line that reads "abc shalom": the system keeps its English
    // reversed.
    std::ofstream(folder.Path("Texts/Tanach/Bereishis.nvw"), std::ios::binary) << "molahs cba\r\n";
    ASSERT_TRUE(program.Start({"nuvel"}, nullptr));
    form = program.MainForm();
    docs = program.Documents();
  }

  QTemporaryDir dir;
  test::RecordingMessageSink sink;
  Program program;
  TMainForm* form = nullptr;
  DocumentWindows* docs = nullptr;
};

// In an English document the Hebrew search gets the Hebrew of the word at
// the caret (the Latin letters before it dropped) or of the selection, as
// it reads; a Latin word gives nothing. A Hebrew document's word is whole.
TEST_F(TextSearchCommand, SeedsTheHebrewOfTheWordOrSelectionAsItReads) {
  const std::string name = dir.filePath("mixed.txt").toStdString();
  // UTF-8: "abc" followed by alef bet gimel, a blank and "shalom".
  std::ofstream(name, std::ios::binary) << "abc\xD7\x90\xD7\x91\xD7\x92 shalom\n";
  form->Keyboard().EnglishFile = true;
  TMDIChild* c = docs->OpenFile(name, 255, false);
  ASSERT_NE(c, nullptr);
  THebTextEditor& e = c->HebDoc();
  ASSERT_TRUE(e.Engm());
  QAction* item = form->Item("SearchTexts1");
  const struct {
    int32_t para, from, to;  // reading positions from 1; from == to: the caret there, no selection
    std::string seed;
  } rows[] = {
      {1, 2, 2, "\xE0\xE1\xE2"},             // the caret on the mixed word
      {1, 10, 10, ""},                         // on "shalom"
      {1, 3, 7, "\xE0\xE1\xE2"},             // "c" and the three letters selected
      {1, 4, 12, "\xE0\xE1\xE2 shal"},        // from alef into "shalom"
  };
  for (const auto& r : rows) {
    if (TextSearchWindow()) TextSearchWindow()->SetSearchText("x");
    e.SelectReading(r.para, r.from, r.to);  // no selection where from == to
    item->trigger();
    ASSERT_NE(TextSearchWindow(), nullptr);
    EXPECT_EQ(TextSearchWindow()->SearchText(), r.seed) << r.from << "-" << r.to;
  }
  TextSearchWindow()->close();
}

TEST_F(TextSearchCommand, OpensOnceSeededWithTheWordAtTheCaret) {
  const std::string name = dir.filePath("letter.txt").toStdString();
  std::ofstream(name, std::ios::binary) << "shalom world\r\n";
  TMDIChild* c = docs->OpenFile(name, 255, false);
  ASSERT_NE(c, nullptr);
  c->HebDoc().ChooseDirection(false);  // a Hebrew document: its word is taken whole
  ASSERT_FALSE(c->HebDoc().Engm());
  int32_t para, start, end;
  c->HebDoc().SelectReading(1, 2, 2);
  ASSERT_EQ(c->HebDoc().GetCaretWord(para, start, end), "shalom");

  QAction* item = form->Item("SearchTexts1");
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  TTextSearch* w = TextSearchWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Text Search");
  EXPECT_EQ(w->SearchText(), "shalom");
  // The tree shows what the program folder's Texts holds.
  EXPECT_EQ(w->Tree().nodes[static_cast<size_t>(w->Tree().Item(1))].children.size(), 20u);

  // The search finds the word in the collection.
  w->SelectNode(w->Tree().Item(1));
  w->GoBtnClick();
  ASSERT_EQ(w->Panels().size(), 1u);

  w->close();
  EXPECT_FALSE(w->isVisible());
  item->trigger();
  EXPECT_EQ(TextSearchWindow(), w);  // the same window again
  EXPECT_TRUE(w->isVisible());

  // File | Exit destroys it; the next command makes a new one.
  w->findChild<QAction*>("Exit1")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TextSearchWindow(), nullptr);
  item->trigger();
  ASSERT_NE(TextSearchWindow(), nullptr);
  TextSearchWindow()->close();
}

// The A key typed into the search input gives what it gives in the document
// the search starts from: "a" under its English keyboard, shin under its
// Hebrew one.
TEST_F(TextSearchCommand, TheInputTypesAsTheDocumentsKeyboard) {
  const std::string name = dir.filePath("keys.txt").toStdString();
  std::ofstream(name, std::ios::binary) << "\n";
  TMDIChild* c = docs->OpenFile(name, 255, false);
  ASSERT_NE(c, nullptr);
  const struct {
    TKeytype keys;
    std::string typed;
  } rows[] = {{TKeytype::English, "a"}, {TKeytype::Hebrew, "\xF9"}, {TKeytype::English, "a"}};
  for (const auto& r : rows) {
    c->HebDoc().SetKeyType(r.keys);
    form->Item("SearchTexts1")->trigger();
    ASSERT_NE(TextSearchWindow(), nullptr);
    QTest::keyClick(TextSearchWindow()->SearchEdit(), Qt::Key_A);
    EXPECT_EQ(TextSearchWindow()->SearchText(), r.typed) << static_cast<int>(r.keys);
  }
  TextSearchWindow()->close();
}

// The window comes back where the user left it and as large, whether it was
// closed or destroyed by its File | Exit.
TEST_F(TextSearchCommand, KeepsItsSizeAndPlaceBetweenRuns) {
  QAction* item = form->Item("SearchTexts1");
  const QRect places[] = {{120, 90, 640, 420}, {30, 40, 700, 380}};
  item->trigger();
  TTextSearch* w = TextSearchWindow();
  ASSERT_NE(w, nullptr);
  w->setGeometry(places[0]);
  w->close();
  w->findChild<QAction*>("Exit1")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(TextSearchWindow(), nullptr);

  item->trigger();
  w = TextSearchWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->geometry(), places[0]);
  // Moved again and left by File | Exit while shown.
  w->setGeometry(places[1]);
  w->findChild<QAction*>("Exit1")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  item->trigger();
  ASSERT_NE(TextSearchWindow(), nullptr);
  EXPECT_EQ(TextSearchWindow()->geometry(), places[1]);
  TextSearchWindow()->close();
}

// Its own size is wider than a small screen, and a place kept from a larger
// screen lies beyond this one's edge: either way it opens whole on the
// screen, so the catalogue on its right-to-left side is in reach.
TEST_F(TextSearchCommand, OpensWholeOnTheScreen) {
  QAction* item = form->Item("SearchTexts1");
  item->trigger();
  TTextSearch* w = TextSearchWindow();
  ASSERT_NE(w, nullptr);
  const QRect screen = w->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(w->frameGeometry()))
      << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
      << w->frameGeometry().height() << " on " << screen.width() << "x" << screen.height();
  w->setGeometry(screen.right() - 100, 40, 640, 420);
  w->findChild<QAction*>("Exit1")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  item->trigger();
  w = TextSearchWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(screen.contains(w->frameGeometry())) << w->frameGeometry().x();
  EXPECT_EQ(w->size(), QSize(640, 420));
  w->close();
}

TEST_F(TextSearchCommand, AboutBoxShowsTheVersionAndMemory) {
  QString version, memory, load;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<TMdiAbout*>(QApplication::activeModalWidget())) {
      version = box->Label3->text();
      memory = box->PhysMem->text();
      load = box->FreeRes->text();
      box->accept();
    }
  });
  form->Item("About1")->trigger();
  EXPECT_EQ(version, "Nuvel Text Editor v.3.55");
  EXPECT_TRUE(memory.endsWith(" MB")) << memory.toStdString();
  EXPECT_TRUE(load.endsWith(" %")) << load.toStdString();

  TMdiAbout fixed(nullptr, MemoryFigures{67108864ull, 16777216ull});
  EXPECT_EQ(fixed.PhysMem->text(), "66 MB");
  EXPECT_EQ(fixed.FreeRes->text(), "75 %");
  EXPECT_FALSE(fixed.ProductionMark->isVisibleTo(&fixed));
}

}  // namespace
}  // namespace nuvel
