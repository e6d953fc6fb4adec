#pragma once
// The program's file manager windows: the first one shown at start-up when
// it was showing at the last end, and otherwise made when it is first asked
// for; a second one shown at start-up when [FileManager] Number asks for
// more than one (the first made before it), more with
// "New FM" up to ten, each with a number of its own. Closing the first
// window closes the others; a later window goes when closed. At the end
// [FileManager] Number keeps how many windows there were, and each window
// its settings. The File Manager menu item shows the first window; the
// Window menu lists the first and second. Search | Find a File and its
// toolbar button have a window of their own (find_file_command_qt.h).
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "filemanager/fm_form_qt.h"

class QAction;

namespace nuvel {

class DocumentWindows;
class TMainForm;

class FileManagers : public QObject {
  Q_OBJECT
 public:
  FileManagers(FileManagerHost host, std::shared_ptr<FileManagerPrompts> prompts, QObject* parent = nullptr);
  ~FileManagers() override;

  // Start-up: the first window when it was showing, and a second one when
  // the settings ask.
  void StartUp();
  // A new window, shown; null when ten are open.
  TFMForm* NewWindow();
  void ShowFirst();

  // The first window; null until it has been made.
  TFMForm* First() const;
  // The first window, made (hidden) when there is none yet; null only when
  // ten windows are open without it.
  TFMForm* FirstMade();
  // The latest window after the first (the Window menu's second entry); null when none.
  TFMForm* Second() const;
  std::vector<TFMForm*> Windows() const;

  // Writes Number, the first window's state and every window's settings.
  void SaveAll();

  // The Window menu's entries for the first and second window.
  void AttachWindowMenu(TMainForm& form);

  // Gives a window that has no place yet its first one (the n-th window
  // shown, from 0); unset, the window system places it.
  std::function<void(TFMForm&, int)> PlaceNew;

 private:
  TFMForm* Make();
  // Shows a window, giving it a place first when it has none.
  void Show(TFMForm& window);
  void Closed(TFMForm& window);
  void Remove(TFMForm* window);
  void UpdateWindowMenu();

  FileManagerHost host_;
  std::shared_ptr<FileManagerPrompts> prompts_;
  FileWindowNumbers numbers_;
  std::vector<std::unique_ptr<TFMForm>> windows_;
  QAction* firstItem_ = nullptr;
  QAction* secondItem_ = nullptr;
  QString itemCaption_;   // the file manager's name, for the second window's item
  QString firstCaption_;  // the same with a letter, for the first window's item
};

// The file manager windows of the program, with their commands on the main
// window's menu; owned by `form`.
FileManagers* AttachFileManagers(TMainForm& form, DocumentWindows& docs,
                                 std::shared_ptr<FileManagerPrompts> prompts = nullptr);

}  // namespace nuvel
