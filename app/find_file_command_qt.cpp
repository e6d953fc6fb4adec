/*
 * Wires the Find a File command to a single search window kept in a guarded pointer. The command
 * builds the window on its first use, with hooks that open a found file and ask for a folder.
 * Every later use shows, raises and focuses that same window, and refills its folder only while no
 * search runs.
 */
#include "app/find_file_command_qt.h"

#include <QLineEdit>
#include <QPointer>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/document_windows_qt.h"
#include "app/file_name_parts.h"
#include "app/keep_on_screen_qt.h"
#include "app/main_commands_qt.h"
#include "app/main_form_qt.h"
#include "app/mdi_child_qt.h"
#include "app/new_doc_numbers.h"
#include "filemanager/find_file_form_qt.h"
#include "filemanager/fm_form_qt.h"

namespace nuvel {

namespace {

// Becomes null if the window is destroyed, so the next command builds a fresh one.
QPointer<TFindFileForm> findWindow;

// The active document's folder, else the home folder.
std::string StartFolder(DocumentWindows& docs) {
  if (const TMDIChild* c = docs.ActiveChild()) {
    const std::string name = c->Caption();
    std::error_code ec;
    if (!IsUntitledName(name)) {
      const std::string folder(FolderOf(name));
      if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder;
    }
  }
  // With HOME unset, the search starts at the root folder.
  const char* home = std::getenv("HOME");
  return home ? home : "/";
}

void ShowFindAFile(TMainForm& form, DocumentWindows& docs, const std::shared_ptr<FileManagerPrompts>& prompts) {
  if (!findWindow) {
    TFindFileForm::Hooks hooks;
    hooks.open = [&docs](const std::string& path) {
      if (!docs.ActivateIfOpen(path)) docs.OpenFile(path, 255, true);
    };
    // The hook holds its own share of the prompts; `form` outlives the window, because the form is
    // the window's parent.
    std::shared_ptr<FileManagerPrompts> ask = prompts;
    hooks.chooseFolder = [ask, &form](const std::string& start) -> std::optional<std::string> {
      if (ask) return ask->Folder(start);
      return ScreenFileManagerPrompts(&form)->Folder(start);
    };
    findWindow = new TFindFileForm(std::move(hooks), &form);
  }
  // A running search keeps its folder.
  if (!findWindow->Searching()) findWindow->SetFolder(StartFolder(docs));
  findWindow->show();
  KeepOnItsScreen(*findWindow);
  findWindow->raise();
  findWindow->activateWindow();
  findWindow->NamedEdit->setFocus();
}

}  // namespace

TFindFileForm* FindAFileWindow() { return findWindow.data(); }

void AttachFindAFile(MainCommands& on, TMainForm& form, DocumentWindows& docs,
                     std::shared_ptr<FileManagerPrompts> prompts) {
  on.On("FindaFile1", [&form, &docs, prompts] { ShowFindAFile(form, docs, prompts); });
}

}  // namespace nuvel
