#pragma once
// Search | Find a File and its toolbar button: the program's own window for
// finding files by name, made at the first use. Each time it is shown while
// no search runs, it looks in the active document's folder, else in the
// home folder; a file it finds opens as the file manager's Open opens one.
#include <memory>

namespace nuvel {

class DocumentWindows;
class FileManagerPrompts;
class MainCommands;
class TFindFileForm;
class TMainForm;

// `prompts` asks for another folder (null: the dialog on the screen).
void AttachFindAFile(MainCommands& on, TMainForm& form, DocumentWindows& docs,
                     std::shared_ptr<FileManagerPrompts> prompts);

// The window once made; null before.
TFindFileForm* FindAFileWindow();

}  // namespace nuvel
