// The Hebrew texts of the preferences, screen-font and keyboard windows
// reach the components they name, and the windows a Hebrew user meets show
// no English text left over and no path back to front.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <fstream>
#include <set>
#include <string>

#include "app/mdi_about_qt.h"
#include "core/shared_state.h"
#include "filemanager/change_form_qt.h"
#include "filemanager/fm_form_qt.h"
#include "filemanager/view_form_qt.h"
#include "textsearch/text_search_window_qt.h"
#include "tools/calendar_dialogs_qt.h"
#include "tools/chr_entry_dlg_qt.h"
#include "tools/phrase_dic_qt.h"
#include "tools/speller_dialogs_qt.h"
#include "app/preferences_dialog_qt.h"
#include "platform/string_library.h"
#include "tests/support/temp_program_folder.h"
#include "tools/search_dlgs_qt.h"
#include "ui/interface_texts.h"
#include "ui/interface_texts_qt.h"
#include "ui/onscreen_keyboard_qt.h"
#include "ui/screen_fonts_qt.h"

namespace nuvel {
namespace {

TEST(DialogTexts, EveryNamedComponentIsThere) {
  test::TempProgramFolder folder;
  folder.CopyShippedFile("NuvStr.DLL");
  const auto library = platform::StringLibrary::Load();
  ASSERT_TRUE(library);
  const struct {
    const char* routine;
    std::function<std::unique_ptr<QWidget>()> make;
    std::set<std::string> absent;  // named by the texts, not built
  } cases[] = {
      {"SetHebCaps_PreferencesDlg", [] { return std::make_unique<TPreferencesDlg>(); }, {"Header1"}},
      {"SetHebCaps_FontCDlg", [] { return std::make_unique<TFontCDlg>(); }, {}},
      {"SetHebCaps_FontFixDlg", [] { return std::make_unique<TFontFixDlg>(); }, {}},
      {"SetHebCaps_Key_Form", [] { return std::make_unique<TKey_Form>(OnScreenKeyboardTarget{}); }, {}},
      {"SetHebCaps_FMForm", [] { return std::make_unique<TFMForm>(1, FileManagerHost{}, nullptr); }, {}},
      {"SetHebCaps_ChangeForm", [] { return std::make_unique<TChangeForm>("Copy", "/tmp", "a.txt"); }, {}},
      {"SetHebCaps_FileAttrForm", [] { return std::make_unique<TFileAttrForm>("a.txt", "/tmp", "", 0); }, {}},
      {"SetHebCaps_PhraseDic", [] { return std::make_unique<TPhraseDic>(); }, {}},
      {"SetHebCaps_ChrEntryDlg", [] { return std::make_unique<TChrEntryDlg>(); }, {}},
      {"SetHebCaps_TextSearch", [&] { return std::make_unique<TTextSearch>(folder.Folder(), TTextSearch::Hooks{}); }, {}},
      // The converters' spin boxes carry no caption of their own here.
      {"SetHebCaps_grgf", [] { return std::make_unique<Tgrgf>(nullptr, true); }, {"day", "year"}},
      {"SetHebCaps_hebf", [] { return std::make_unique<Thebf>(nullptr, true); }, {"Label4", "year"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.routine);
    const TextRoutine* routine = nullptr;
    for (const TextRoutine& r : TextRoutines())
      if (r.name == c.routine) routine = &r;
    ASSERT_NE(routine, nullptr);
    const std::unique_ptr<QWidget> window = c.make();
    EXPECT_EQ(window->objectName().toStdString(), routine->window);
    for (const std::string& missing :
         AssignTexts(window.get(), ResolveTexts(routine->texts, [&](uint16_t id) { return library->Text(id); })))
      EXPECT_TRUE(c.absent.count(missing)) << missing;
  }
}

bool HasLatin(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 128 && c.isLetter()) return true;
  return false;
}

bool HasHebrew(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA) return true;
  return false;
}

// What a user of the window reads under `root`: its title, the texts and
// tooltips of its shown buttons, labels, group boxes and tabs, the items and
// column captions of its lists and boxes, and its menus; each with the
// widget that shows it.
struct Shown {
  const QWidget* widget;
  QString text;
};

std::vector<Shown> ShownTexts(QWidget* root) {
  std::vector<Shown> out;
  out.push_back({root, root->windowTitle()});
  const auto visible = [root](const QWidget* w) { return w == root || w->isVisibleTo(root); };
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!visible(w)) continue;
    if (!qobject_cast<QMenu*>(w)) out.push_back({w, w->toolTip()});
    if (auto* b = qobject_cast<QAbstractButton*>(w)) out.push_back({w, b->text()});
    if (auto* l = qobject_cast<QLabel*>(w)) out.push_back({w, l->text()});
    if (auto* g = qobject_cast<QGroupBox*>(w)) out.push_back({w, g->title()});
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) out.push_back({w, t->tabText(i)});
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) out.push_back({w, c->itemText(i)});
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      const QAbstractItemModel* m = v->model();
      if (auto* tree = qobject_cast<QTreeView*>(v); tree && !tree->isHeaderHidden())
        for (int c = 0; c < m->columnCount(); ++c) out.push_back({w, m->headerData(c, Qt::Horizontal).toString()});
      for (int r = 0; r < m->rowCount(); ++r) out.push_back({w, m->index(r, 0).data().toString()});
    }
  }
  for (QMenuBar* bar : root->findChildren<QMenuBar*>()) {
    for (QAction* a : bar->actions()) {
      out.push_back({bar, a->text()});
      if (!a->menu()) continue;
      for (QAction* item : a->menu()->actions())
        if (item->isVisible() && !item->isSeparator()) out.push_back({bar, item->text()});
    }
  }
  return out;
}

// A path or a name shown as one isolated run (after a mark that sets the
// line's direction).
bool IsIsolatedRun(QString text) {
  while (!text.isEmpty() && (text.front() == QChar(0x200E) || text.front() == QChar(0x200F))) text.remove(0, 1);
  return text.size() > 2 && (text.front() == QChar(0x2066) || text.front() == QChar(0x2068)) &&
         text.back() == QChar(0x2069);
}

// Texts that hold a Latin letter and no Hebrew one, less those `kept`
// (names of formats, keys and the like), single letters (the faces of keys)
// and names and paths shown as one isolated run.
std::vector<std::string> EnglishLeft(QWidget* root, const std::set<QString>& kept) {
  std::vector<std::string> left;
  for (const Shown& s : ShownTexts(root)) {
    if (s.text.size() < 2 || !HasLatin(s.text) || HasHebrew(s.text) || kept.count(s.text)) continue;
    if (IsIsolatedRun(s.text)) continue;
    left.push_back(s.widget->objectName().toStdString() + ": " + s.text.toStdString());
  }
  return left;
}

// Paths ("/tmp/...") shown in a right-to-left widget that are not one
// isolated left-to-right run: those read "tmp/.../".
std::vector<std::string> PathsOutOfOrder(QWidget* root) {
  std::vector<std::string> wrong;
  for (const Shown& s : ShownTexts(root)) {
    const int slash = s.text.indexOf(QLatin1Char('/'));
    if (slash < 0 || slash + 1 >= s.text.size() || !s.text[slash + 1].isLetter()) continue;
    if (s.widget->layoutDirection() == Qt::LeftToRight && !HasHebrew(s.text)) continue;
    if (s.text.contains(QChar(0x2066)) || s.text.contains(QChar(0x2068))) continue;
    wrong.push_back(s.widget->objectName().toStdString() + ": " + s.text.toStdString());
  }
  return wrong;
}

// The windows a Hebrew user meets, built and given their Hebrew texts as
// the program does: nothing English is left but names of formats and keys,
// and no path reads back to front.
TEST(DialogTexts, NoEnglishIsLeftInHebrew) {
  test::TempProgramFolder folder;
  folder.CopyShippedFile("NuvStr.DLL");
  QTemporaryDir dir;
  const std::string path = dir.filePath("notes.txt").toStdString();
  std::ofstream(path) << "x";
  struct InterfaceInHebrew {
    InterfaceInHebrew() {
      EngPrompts = false;
      QApplication::setLayoutDirection(Qt::RightToLeft);
    }
    ~InterfaceInHebrew() {
      EngPrompts = true;
      QApplication::setLayoutDirection(Qt::LeftToRight);
    }
  } hebrew;
  const std::set<QString> keys = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
                                  "Tab", "Caps", "Enter", "Shift", "Ctrl", "Alt", "Esc"};
  const struct {
    const char* routine;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* part;  // the part of the window looked at; empty: all of it
    std::set<QString> kept;
  } cases[] = {
      // "E" shows the keyboard of the search field (English, "H" Hebrew).
      {"SetHebCaps_HebFindDlg", [] { return std::make_unique<THebFindDlg>(); }, "", {"E"}},
      {"SetHebCaps_HebReplDlg", [] { return std::make_unique<THebReplDlg>(); }, "", {"E"}},
      {"SetHebCaps_MdiAbout",
       [] { return std::make_unique<TMdiAbout>(nullptr, MemoryFigures{67108864ull, 16777216ull}); }, "",
       {"Marvek Ila", "66 MB"}},
      {"SetHebCaps_PreferencesDlg", [] { return std::make_unique<TPreferencesDlg>(); }, "", {"3B2", "RTF"}},
      {"SetHebCaps_FontCDlg", [] { return std::make_unique<TFontCDlg>(); }, "",
       {QString::fromUtf8("AaBcCcDd \u05D0\u05D1\u05D2\u05D3\u05E9\u05DC")}},
      {"SetHebCaps_Key_Form", [] { return std::make_unique<TKey_Form>(OnScreenKeyboardTarget{}); }, "", keys},
      {"SetHebCaps_ChrEntryDlg", [] { return std::make_unique<TChrEntryDlg>(); }, "", {}},
      {"SetHebCaps_PhraseDic", [] { return std::make_unique<TPhraseDic>(); }, "", {}},
      {"SetHebCaps_FMForm",
       [&] {
         auto fm = std::make_unique<TFMForm>(1, FileManagerHost{}, nullptr);
         fm->ShowFolder(dir.path().toStdString());
         return fm;
       },
       "", {"NVS", "NVW", "DOS", "...", "notes.txt", "txt"}},
      {"SetHebCaps_ChangeForm",
       [&] { return std::make_unique<TChangeForm>("Copy", dir.path().toStdString(), "notes.txt"); }, "", {}},
      {"SetHebCaps_FileAttrForm",
       [&] { return std::make_unique<TFileAttrForm>("notes.txt", dir.path().toStdString(), "2026/12/11", 0); },
       "", {"2026/12/11"}},
      {"SetHebCaps_grgf", [] { return std::make_unique<Tgrgf>(nullptr, true); }, "", {}},
      {"SetHebCaps_hebf", [] { return std::make_unique<Thebf>(nullptr, true); }, "", {}},
      // ^X, ^X^, X^: where the word is, drawn with the caret.
      {"SetHebCaps_TextSearch", [&] { return std::make_unique<TTextSearch>(folder.Folder(), TTextSearch::Hooks{}); },
       "", {"^X", "^X^", "X^"}},
      // The file view window applies its texts itself.
      {"",
       [] {
         auto v = std::make_unique<TViewForm>(TViewFormHost{});
         v->SetHebCaps();
         return v;
       },
       "", {"1:1 (XXX)"}},
      {"", [] { return std::make_unique<TSplOKDlg>(); }, "", {"OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.routine);
    const std::unique_ptr<QWidget> window = c.make();
    if (*c.routine) {
      ASSERT_TRUE(SetHebCaps(window.get(), c.routine));
    }
    window->setLayoutDirection(Qt::RightToLeft);
    QWidget* part = *c.part ? window->findChild<QWidget*>(QString::fromLatin1(c.part)) : window.get();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(EnglishLeft(part, c.kept), std::vector<std::string>{});
    EXPECT_EQ(PathsOutOfOrder(part), std::vector<std::string>{});
  }
}

// Preferences' special files: in Hebrew each kind is named in Hebrew, its
// extension one left-to-right run (".NVW", the dot first, where the line
// starts), in English as the form has them.
TEST(DialogTexts, SpecialFilesNameTheirExtensionsDotFirst) {
  test::TempProgramFolder folder;
  folder.CopyShippedFile("NuvStr.DLL");
  for (bool hebrew : {false, true}) {
    SCOPED_TRACE(hebrew ? "Hebrew" : "English");
    TPreferencesDlg dialog;
    if (hebrew) {
      ASSERT_TRUE(SetHebCaps(&dialog, "SetHebCaps_PreferencesDlg"));
    }
    auto* list = dialog.findChild<QListWidget*>("SpecialTypes");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->layoutDirection(), hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    const QString lrm(QChar(0x200E));
    for (int i = 0; i < list->count(); ++i) {
      const QString item = list->item(i)->text();
      SCOPED_TRACE(item.toStdString());
      if (!hebrew) {
        EXPECT_TRUE(item.startsWith(QLatin1Char('.')));
        continue;
      }
      // The extensions between two left-to-right marks, then the Hebrew name.
      ASSERT_TRUE(item.startsWith(lrm + QLatin1Char('.')));
      const int end = item.indexOf(lrm, 1);
      ASSERT_GT(end, 1);
      EXPECT_FALSE(HasHebrew(item.mid(1, end - 1)));
      EXPECT_TRUE(HasHebrew(item.mid(end)));
    }
  }
}

}  // namespace
}  // namespace nuvel
