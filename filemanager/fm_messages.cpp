/*
 * Turns file manager message ids into display text. A format is looked up among the program's
 * message texts and falls back to the built-in English one when that lookup gives an empty string.
 * FmMessageText fills the format's %s places in order from the arguments. FileOpErrorText picks
 * the message for a failed file operation and fills in the file's name and the system's reason for
 * the error.
 */
#include "filemanager/fm_messages.h"

#include "core/file_messages.h"
#include "core/message_texts.h"
#include "ui/message_format.h"

namespace nuvel {

namespace {

// The fallback formats. Callers pass one argument per %s, so changing the number of %s in a format
// means changing every caller of that id; CannotOpen, for example, takes the name and then the
// reason.
const char* English(FmMessage id) {
  switch (id) {
    case FmMessage::AskCopy: return "Copy %s to %s?";
    case FmMessage::AskMove: return "Move %s to %s?";
    case FmMessage::AskCompress: return "Compress %s to %s?";
    case FmMessage::AskDecompress: return "DeCompress %s to %s?";
    case FmMessage::AskRename: return "Rename %s to %s?";
    case FmMessage::AskDelete: return "Delete %s?";
    case FmMessage::AskReplace: return "%s exists. Replace it?";
    case FmMessage::AskDeleteReadOnly: return "%s is read-only. Delete it anyway?";
    case FmMessage::OntoItself: return "A file cannot be copied, moved or compressed onto itself: %s";
    case FmMessage::CannotOpen: return "Cannot open file %s: %s";
    case FmMessage::CannotCreate: return "Cannot create file %s: %s";
    case FmMessage::CannotRead: return "Cannot read file %s: %s. No copy was left behind.";
    case FmMessage::CannotWrite: return "Cannot write file %s: %s. No copy was left behind.";
    case FmMessage::CannotMove: return "Cannot move file %s: %s";
    case FmMessage::CannotRename: return "Cannot rename file %s: %s";
    case FmMessage::CannotDelete: return "Cannot delete file %s: %s";
    case FmMessage::CannotChange: return "Cannot change the attributes of %s: %s";
    case FmMessage::FolderMade: return "%s created";
    case FmMessage::FolderNotMade: return "%s was not created";
    case FmMessage::AskFolder: return "Which Directory Should I make? ";
    case FmMessage::AskFilter: return "Enter New Filter: ";
    case FmMessage::Caption: return "Nuvel File Manager";
    case FmMessage::TotalFiles: return "Total size of files is: ";
    case FmMessage::TotalSelected: return "Total selected size is: ";
    case FmMessage::BytesInFiles: return "%s  bytes in  %s  files";
    case FmMessage::OpenInEditor: return "%s is open in the editor.";
    case FmMessage::CannotCompress: return "Cannot compress or expand %s: %s";
    case FmMessage::NoAnswer: return "%s does not answer";
    case FmMessage::ChooseFileFor: return "Choose File for %s";
    case FmMessage::CannotList: return "Cannot read the folder %s: %s";
    case FmMessage::NoProgramFor: return "No program on this system runs or opens %s; it is opened as text.";
    case FmMessage::CannotReadShort: return "Cannot read: %s";
  }
  // Reached only for an id outside the listed enumerators, which then gets an empty format.
  return "";
}

}  // namespace

std::string FmMessageFormat(FmMessage id) {
  const uint32_t eng = static_cast<uint32_t>(id);
  // The lookup gets the id's numeric value and that value plus 50, so an id of value 3 asks with 3
  // and 53.
  std::string text = GetMessageText(eng, eng + 50);
  return text.empty() ? std::string(English(id)) : text;
}

std::string FmMessageText(FmMessage id, const std::vector<std::string>& args) {
  // Each string becomes one FormatArg, in the same order as the %s places.
  std::vector<FormatArg> a(args.begin(), args.end());
  return FormatMessage(FmMessageFormat(id), a);
}

std::string FileOpErrorText(const FileOpError& e) {
  const std::string name = FileNameInMessage(e.path);
  // An error of 0 carries no reason, so the reason for EINVAL stands in and every message that
  // takes a reason still gets one.
  const std::string reason = e.error ? FileErrorReason(e.error) : FileErrorReason(EINVAL);
  switch (e.failure) {
    case FileOpFailure::SameFile: return FmMessageText(FmMessage::OntoItself, {name});
    // Reuses the replace question's wording, which names only the file.
    case FileOpFailure::TargetExists: return FmMessageText(FmMessage::AskReplace, {name});
    case FileOpFailure::CannotOpen: return FmMessageText(FmMessage::CannotOpen, {name, reason});
    case FileOpFailure::CannotCreate: return FmMessageText(FmMessage::CannotCreate, {name, reason});
    case FileOpFailure::ReadFailed: return FmMessageText(FmMessage::CannotRead, {name, reason});
    case FileOpFailure::WriteFailed: return FmMessageText(FmMessage::CannotWrite, {name, reason});
    case FileOpFailure::CannotMove: return FmMessageText(FmMessage::CannotMove, {name, reason});
    case FileOpFailure::CannotRename: return FmMessageText(FmMessage::CannotRename, {name, reason});
    case FileOpFailure::CannotDelete: return FmMessageText(FmMessage::CannotDelete, {name, reason});
    case FileOpFailure::CannotChange: return FmMessageText(FmMessage::CannotChange, {name, reason});
    // FolderNotMade has a single %s, so the reason is not shown.
    case FileOpFailure::CannotMakeFolder: return FmMessageText(FmMessage::FolderNotMade, {name});
  }
  // Only a failure value outside the listed cases reaches here and gets an empty text.
  return {};
}

}  // namespace nuvel
