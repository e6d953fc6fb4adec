/*
 * Keeps the file manager windows and their Window menu entries. Make takes a free number from
 * numbers_, builds a TFMForm with the shared host and prompts, and owns it in windows_; Show gives
 * a window its first place, and Closed and Remove take windows away and give their numbers back.
 * The window numbered 1 is the first, and Second is the latest other one; UpdateWindowMenu runs
 * after each Make and Remove so the two menu items follow the list. AttachFileManagers ties the
 * host callbacks to the document windows and main commands, and sets how new windows are placed
 * and when settings are saved.
 */
#include "app/file_managers_qt.h"

#include "app/find_file_command_qt.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "app/document_windows_qt.h"
#include "app/file_manager_count.h"
#include "app/find_file_command_qt.h"
#include "app/main_commands_qt.h"
#include "app/main_form_qt.h"
#include "app/mdi_child_qt.h"
#include "app/keep_on_screen_qt.h"
#include "app/window_placement.h"
#include "core/message_texts.h"
#include "core/qstring_bytes_qt.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "editor/heb_text_editor.h"
#include "filemanager/file_viewers_qt.h"
#include "ui/interface_texts_qt.h"

namespace nuvel {

FileManagers::FileManagers(FileManagerHost host, std::shared_ptr<FileManagerPrompts> prompts, QObject* parent)
    : QObject(parent), host_(std::move(host)), prompts_(std::move(prompts)) {
  // Set in the constructor, before any window is made, so the host each window is given carries
  // it.
  host_.newWindow = [this] { NewWindow(); };
}

FileManagers::~FileManagers() {
  // The callbacks are cleared first so that no window calls back into Closed while the list is
  // being destroyed.
  for (auto& w : windows_) w->OnClosed = nullptr;
  windows_.clear();
}

void FileManagers::SaveAll() {
  // At least 1 is written, even when no window was made.
  WriteIniString("FileManager", "Number", std::to_string(std::max<size_t>(windows_.size(), 1)));
  if (TFMForm* first = First()) {
    // '1' means minimized, '2' maximized and '0' anything else.
    const char state = first->isMinimized() ? '1' : first->isMaximized() ? '2' : '0';
    WriteIniString("FileManager", "WindowState", std::string(1, state));
  }
  for (auto& w : windows_) w->SaveWindowSettings();
}

TFMForm* FileManagers::Make() {
  const auto number = numbers_.Take();
  // With no number left there is no window and nothing is added.
  if (!number) return nullptr;
  auto window = std::make_unique<TFMForm>(*number, host_, prompts_);
  window->OnClosed = [this](TFMForm& w) { Closed(w); };
  if (!EngPrompts) SetHebCaps(window.get(), "SetHebCaps_FMForm");
  windows_.push_back(std::move(window));
  // The menu is refreshed so that Second, and the second item, pick up the new window.
  UpdateWindowMenu();
  return windows_.back().get();
}

void FileManagers::Show(TFMForm& window) {
  if (!window.Placed()) {
    // The index counts the other windows already visible: with two of them showing, the new one is
    // placed as index 2.
    int index = 0;
    for (const auto& w : windows_)
      if (w.get() != &window && w->isVisible()) ++index;
    if (PlaceNew) PlaceNew(window, index);
    // Marked so that later calls keep the place the window has since been given.
    window.MarkPlaced();
  }
  window.show();
  // A place kept from a larger screen is brought back onto this one.
  KeepOnItsScreen(window);
}

void FileManagers::StartUp() {
  const bool showing = ReadIniString("FileManager", "Showing") == "1";
  const bool second = FileManagerWindowCount(ReadIniString("FileManager", "Number")) > 1;
  // A first window that stays hidden is made when it is first asked for;
  // a second one takes the number after it, so it is made first then.
  if (!showing && !second) return;
  // When only a second window is asked for, the first is still made here, hidden, so that it takes
  // number 1.
  TFMForm* first = Make();
  if (first && showing) Show(*first);
  if (second) {
    if (TFMForm* w = Make()) Show(*w);
  }
}

TFMForm* FileManagers::FirstMade() {
  TFMForm* first = First();
  return first ? first : Make();
}

TFMForm* FileManagers::NewWindow() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TFMForm* w = Make();
  QApplication::restoreOverrideCursor();
  if (w) Show(*w);
  return w;
}

void FileManagers::ShowFirst() {
  TFMForm* first = FirstMade();
  if (!first) return;
  // A minimized first window is restored before it is shown and raised.
  if (first->isMinimized()) first->showNormal();
  Show(*first);
  first->raise();
  first->activateWindow();
}

TFMForm* FileManagers::First() const {
  for (const auto& w : windows_) {
    if (w->Number() == 1) return w.get();
  }
  return nullptr;
}

TFMForm* FileManagers::Second() const {
  // Searched from the back so that the most recently added window other than number 1 wins.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->Number() != 1) return it->get();
  }
  return nullptr;
}

std::vector<TFMForm*> FileManagers::Windows() const {
  std::vector<TFMForm*> out;
  for (const auto& w : windows_) out.push_back(w.get());
  return out;
}

void FileManagers::Closed(TFMForm& window) {
  if (window.Number() == 1) {
    // The first window stays, hidden; the others go with it.
    for (TFMForm* w : Windows()) {
      if (w != &window) Remove(w);
    }
    return;
  }
  Remove(&window);
}

void FileManagers::Remove(TFMForm* window) {
  // Cleared first so that the window no longer reaches Closed once it is being removed.
  window->OnClosed = nullptr;
  window->hide();
  window->SaveWindowSettings();
  // The number is given back, so the next Make can reuse it.
  numbers_.Release(window->Number());
  // Freed once the event that closed it is done with it.
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    if (it->get() == window) {
      // Ownership leaves the unique_ptr and the object is deleted later, so it outlives the event
      // now being handled; the erase then drops the emptied pointer.
      it->release()->deleteLater();
      windows_.erase(it);
      break;
    }
  }
  UpdateWindowMenu();
}

void FileManagers::AttachWindowMenu(TMainForm& form) {
  QMenu* menu = form.Menu(QStringLiteral("Window1"));
  // Without a "Window1" menu firstItem_ stays null, and UpdateWindowMenu then does nothing.
  if (!menu) return;
  // The first window's item takes a letter of its caption, the second's the
  // first digit of its number.
  itemCaption_ = EngPrompts ? QStringLiteral("File Manager ")
                            : FromSystemText(GetMessageText(41669, 41669)) + QLatin1Char(' ');
  firstCaption_ = EngPrompts ? QStringLiteral("&File Manager ")
                             : FromSystemText(GetMessageText(41913, 41913)) + QLatin1Char(' ');
  menu->addSeparator();
  firstItem_ = menu->addAction(firstCaption_);
  firstItem_->setObjectName(QStringLiteral("FileForm1"));
  connect(firstItem_, &QAction::triggered, this, [this] { ShowFirst(); });
  secondItem_ = menu->addAction(itemCaption_ + QStringLiteral(":&2"));
  secondItem_->setObjectName(QStringLiteral("FileForm2"));
  connect(secondItem_, &QAction::triggered, this, [this] {
    if (TFMForm* w = Second()) {
      Show(*w);
      w->raise();
      w->activateWindow();
    }
  });
  UpdateWindowMenu();
}

void FileManagers::UpdateWindowMenu() {
  if (!firstItem_) return;
  TFMForm* second = Second();
  // ":1" is added only while a second window exists, so that the two items can be told apart.
  firstItem_->setText(second ? firstCaption_ + QStringLiteral(":1") : firstCaption_);
  secondItem_->setVisible(second != nullptr);
  if (second) {
    QString end = QString::fromStdString(FileWindowCaptionEnd(second->Number()));
    // An ampersand after the colon makes the digit the accelerator: ":3" becomes ":&3".
    if (end.startsWith(QLatin1Char(':'))) end.insert(1, QLatin1Char('&'));
    secondItem_->setText(itemCaption_ + end);
  }
}

FileManagers* AttachFileManagers(TMainForm& form, DocumentWindows& docs, std::shared_ptr<FileManagerPrompts> prompts) {
  FileManagerHost host;
  host.activateIfOpen = [&docs](const std::string& path) { return docs.ActivateIfOpen(path); };
  host.openFile = [&docs](const std::string& path, int format) {
    docs.OpenFile(path, static_cast<uint8_t>(format), true);
  };
  // View shows the file in a file view window of its own.
  if (ProgramFileViewers() != nullptr) {
    host.viewFile = [](const std::string& path) {
      if (TFileViewers* viewers = ProgramFileViewers()) viewers->View(path);
    };
  }
  host.formatChosen = [&docs] {
    // It acts only on the active document window; with none, nothing changes.
    if (TMDIChild* child = docs.ActiveChild()) child->HebDoc().SetDisk_Conv(255);
  };
  MainCommands* commands = form.Commands;
  // Gives false when there are no commands or no State callback.
  host.formatLocked = [commands] { return commands && commands->State ? commands->State().formatLocked : false; };
  if (commands) AttachFindAFile(*commands, form, docs, prompts);
  // Parented to the main form, which therefore owns and deletes it.
  auto* managers = new FileManagers(std::move(host), std::move(prompts), &form);
  if (commands) commands->On("FileManager1", [managers] { managers->ShowFirst(); });
  managers->AttachWindowMenu(form);
  // A window never placed opens inside the window area, off the menus and
  // the toolbar, on the side the interface's lines start.
  managers->PlaceNew = [&form, &docs](TFMForm& window, int index) {
    QWidget* area = docs.Area();
    // With no window area, or while the main form is hidden, the window is left where the window
    // system puts it.
    if (!area || !form.isVisible()) return;
    const QRect workspace(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QRect screen = form.screen() ? form.screen()->availableGeometry() : form.frameGeometry();
    // The frame the window system puts around the window, as the main
    // window's own shows it.
    const QSize frame = form.frameGeometry().size() - form.geometry().size();
    // Sizes go in with the frame added, and the result has the frame taken off again for resize.
    const PlaceRect at = ToolWindowPlace(
        window.width() + frame.width(), window.height() + frame.height(),
        {screen.x(), screen.y(), screen.width(), screen.height()},
        {workspace.x(), workspace.y(), workspace.width(), workspace.height()},
        form.layoutDirection() == Qt::RightToLeft, index, 24);
    window.resize(at.width - frame.width(), at.height - frame.height());
    window.move(at.x, at.y);
  };
  // The main form's save of its tool windows writes the file managers' settings too.
  form.SaveToolWindows = [managers] { managers->SaveAll(); };
  return managers;
}

}  // namespace nuvel
