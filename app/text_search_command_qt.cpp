/*
 * Opens the Text Search window for the Search Texts command. The window is made once and kept, and
 * its input is filled from the active document's selection or caret word. Its hooks lead back to
 * the main form and to a help window. The TextSearch menu item is shown once the window has been
 * opened and hidden through the window's hook; while shown, it brings the window back.
 * AttachTextSearch binds the command and deletes the window along with the form.
 */
#include "app/text_search_command_qt.h"

#include <QAction>
#include <QPointer>

#include "app/document_windows_qt.h"
#include "app/help_window_qt.h"
#include "app/keep_on_screen_qt.h"
#include "app/main_commands_qt.h"
#include "app/main_form_qt.h"
#include "app/mdi_child_qt.h"
#include "app/program_state_store.h"
#include "app/text_search_seed.h"
#include "core/shared_state.h"
#include "editor/heb_text_editor.h"
#include "editor/reading_order_search.h"
#include "textsearch/text_search_window_qt.h"
#include "ui/interface_texts_qt.h"

namespace nuvel {

namespace {

// The QPointer reads null once the window is deleted, so the next command builds a new one.
QPointer<TTextSearch> searchWindow;

// The block when it lies in one paragraph, else the word at the caret,
// both in reading order.
std::string SeedText(THebTextEditor& e) {
  std::string text;
  int32_t l1, c1, l2, c2;
  if (e.HasSelection() && e.GetSelection(l1, c1, l2, c2)) {
    // GetPara takes paragraph coordinates, so both ends are converted first; a selection that
    // spans two paragraphs gives an empty seed.
    e.LineToPara(l1, c1);
    e.LineToPara(l2, c2);
    if (l1 == l2 && c2 > c1) {
      const auto bytes = e.GetPara(l1);
      const auto from = static_cast<size_t>(c1 - 1);
      // Columns count from 1, and the end is clamped to the paragraph's length: columns 3 up to 7
      // take the bytes at indices 2 to 5.
      const auto to = std::min(static_cast<size_t>(c2 - 1), bytes.size());
      if (from < to) {
        // In logical order the cells are reordered for reading; otherwise the bytes are taken as
        // stored.
        if (e.LogicalOrder()) {
          const std::vector<uint8_t> reading = CellsInReadingOrder(e.Engm(), bytes, from, to);
          text.assign(reading.begin(), reading.end());
        } else {
          text.assign(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
        }
      }
    }
  } else {
    int32_t para, start, end;
    // Only the word is used; the paragraph and its bounds are left unread.
    text = e.GetCaretWord(para, start, end);
  }
  return TextSearchSeed(text, e.Engm());
}

void ShowSearchWindow(TMainForm& form, DocumentWindows& docs) {
  if (!searchWindow) {
    TTextSearch::Hooks hooks;
    hooks.controller = form.MainController;
    hooks.store = &ProgramStateStore();
    hooks.returnToEditing = [&form] {
      form.show();
      form.raise();
      form.activateWindow();
    };
    hooks.hidden = [&form] {
      if (QAction* item = form.Item(QStringLiteral("TextSearch"))) item->setVisible(false);
    };
    // The help window is made on first use with the form as its parent, and every copy of the hook
    // shares it.
    auto help = std::make_shared<QPointer<THelpWindow>>();
    hooks.help = [&form, help] {
      if (!*help) *help = new THelpWindow(&form);
      (*help)->ShowContents(false);
    };
    searchWindow = new TTextSearch(ProgPath, std::move(hooks));
    // Closing only hides the window, so its state stays and the pointer stays valid.
    searchWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    searchWindow->setWindowTitle(QStringLiteral("Text Search"));
    if (!EngPrompts) SetHebCaps(searchWindow, "SetHebCaps_TextSearch");
  }
  // Without an active document, the window keeps its last text and keys.
  if (TMDIChild* c = docs.ActiveChild()) {
    searchWindow->SetSearchText(SeedText(c->HebDoc()));
    searchWindow->SetSearchKeys(c->HebDoc().KeyType());
  }
  searchWindow->show();
  KeepOnItsScreen(*searchWindow);
  searchWindow->raise();
  searchWindow->activateWindow();
  if (QAction* item = form.Item(QStringLiteral("TextSearch"))) {
    item->setVisible(true);
    // The property marks an item that is already connected, so later commands add no second
    // handler.
    if (!item->property("nuvelTextSearch").toBool()) {
      item->setProperty("nuvelTextSearch", true);
      QObject::connect(item, &QAction::triggered, &form, [] {
        if (searchWindow) {
          searchWindow->show();
          searchWindow->raise();
          searchWindow->activateWindow();
        }
      });
    }
  }
}

}  // namespace

TTextSearch* TextSearchWindow() { return searchWindow.data(); }

void AttachTextSearch(MainCommands& on, TMainForm& form, DocumentWindows& docs) {
  on.On("SearchTexts1", [&form, &docs] { ShowSearchWindow(form, docs); });
  // When the form is destroyed the window is deleted, and the QPointer then reads null.
  QObject::connect(&form, &QObject::destroyed, [] { delete searchWindow.data(); });
}

}  // namespace nuvel
