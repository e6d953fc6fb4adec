/*
 * Gives the text of each file message in the interface language: FileMessageFormat looks a message
 * up in the string library under its English id and the Hebrew id derived from it, and falls back
 * on the English text held here when the answer is empty. FileMessageText fills that format's "%s"
 * slots in order. FileErrorReason turns a system error number into one of the reason messages, and
 * GroupedNumber writes a count with its thousands grouped; both give strings for those slots.
 */
#include "core/file_messages.h"

#include <cstring>
#include <string>

#include "core/message_texts.h"

namespace nuvel {
namespace {

// The Hebrew text's id.
constexpr uint32_t HebrewId(uint32_t id) { return id + (id >= 43100 ? 50 : 100); }

// The built-in English format of each message. Its "%s" slots must match the header's comment for
// the id, because FileMessageText fills them strictly by position.
std::string_view EnglishText(FileMessage id) {
  switch (id) {
    case FileMessage::IsFolder: return "%s is a folder, not a file.";
    case FileMessage::NotRegularFile:
      return "%s is not a regular file (a device or a pipe) and cannot be opened as a document.";
    case FileMessage::CannotRead: return "Cannot read the file %s: %s.";
    case FileMessage::CannotWrite: return "The document was not saved to %s: %s. The file is as it was.";
    case FileMessage::CannotWriteTempFolder:
      return "The document was not saved to %s: its folder cannot be written, and the temporary folder %s, where "
             "the file is then put together, cannot be used: %s. The file is as it was.";
    case FileMessage::CannotWriteCopyKept:
      return "The document was not saved to %s: %s. The file's previous content is in %s.";
    case FileMessage::ReadOnlyFile: return "%s is read-only and was not changed. Save the document under another name?";
    case FileMessage::BackupFailed:
      return "The backup copy %s could not be made: %s. The earlier backup copy is as it was, and the document "
             "was not saved.";
    case FileMessage::BackupMade: return "The backup copy %s holds the file as it was before.";
    case FileMessage::BackupKept: return "The backup copy %s is as it was.";
    case FileMessage::ChangedOnDisk:
      return "%s has been changed by another program since it was opened here. Save it anyway and replace those "
             "changes?";
    case FileMessage::ChangedReload: return "%s has been changed by another program. Load it again?";
    case FileMessage::DamagedFile:
      return "The file %s is damaged; the part that could be read is shown. When the document is saved, the file "
             "as it was is kept as the backup copy.";
    case FileMessage::DataFilesProblem:
      return "Some of the program's data files are missing or damaged. The program runs without them; installing "
             "it again restores them.";
    case FileMessage::DataFileMissing: return "%s is missing: %s.";
    case FileMessage::DataFileDamaged: return "%s is damaged (%s): %s.";
    case FileMessage::DataFileUnreadable: return "%s cannot be read (%s): %s.";
    case FileMessage::UseStringLibrary: return "messages and Hebrew interface texts cannot be shown";
    case FileMessage::UseConversionTables: return "texts are read and saved without character conversion";
    case FileMessage::SettingsFolderUnwritable:
      return "The settings folder %s cannot be written: %s. Settings, the list of recent files and window "
             "positions will not be kept.";
    case FileMessage::UnfinishedSave:
      return "The last save of %s was cut off, so the file may hold neither its old text nor its new one.";
    case FileMessage::UnfinishedSaveSavedWhole:
      return "A save of %s was cut off, but the file was saved whole after that, so it holds the text of that "
             "later save.";
    case FileMessage::UnfinishedSaveKeepsText: return "Putting it back first keeps the file's current text in %s.";
    case FileMessage::CopyInTempFolder:
      return "No folder of your own could be used, so while %s was written in place the copy of its old text was "
             "kept in the temporary folder %s. Should such a save be cut off, only a run with the same TMPDIR "
             "offers that text back.";
    case FileMessage::UnfinishedSaveCopy:
      return "Its text from before that save is in %s. Put it back into the file? (No keeps the file as it is and "
             "removes the copy.)";
    case FileMessage::UnfinishedSaveBackup:
      return "Its text from before that save is in the backup copy %s. Put it back into the file? (No keeps the "
             "file as it is.)";
    case FileMessage::RestoreFailed:
      return "The old text could not be put back into %s: %s. It stays in %s and is offered again when the file "
             "is next opened.";
    case FileMessage::EbookDamaged:
      return "The e-book %s is damaged: %s. The part that could be read is shown. When the document is saved, the "
             "book as it was is kept as the backup copy.";
    case FileMessage::FileTooLarge:
      return "%s is too large to open: it holds %s bytes, and a document holds at most %s bytes. It was not read.";
    case FileMessage::EbookCutShort: return "the file ends before its last record";
    case FileMessage::EbookBadRecord: return "text record %s of %s cannot be decoded to its end";
    case FileMessage::EbookBadRecords:
      return "%s of its %s text records cannot be decoded to their end, the first of them record %s";
    case FileMessage::EbookTextLength: return "%s bytes of text were read where the book gives %s";
    case FileMessage::DamageNoStringLibrary: return "it is not a string library";
    case FileMessage::DamageTextsMissing: return "it lacks texts that every message needs";
    case FileMessage::DamageTablesShort: return "it is shorter than the %s bytes its conversion tables take";
    case FileMessage::DamageChecksum: return "its checksum does not match its content";
    case FileMessage::DamageTablesNotAscii: return "its conversion tables change the ASCII characters";
    case FileMessage::DamageIndexShort: return "it is shorter than the %s bytes of its index";
    case FileMessage::DamageIndexPastEnd: return "its index points past its end: the file is cut short";
    case FileMessage::DamageIndexOrder: return "its index is out of order";
    case FileMessage::DamageWordUnreadable: return "a word of the group %s cannot be read";
    case FileMessage::DamageNoWordClasses: return "it names no dictionary of a class of words";
    case FileMessage::UseSpelling: return "the speller may take correct words for misspelt ones";
    case FileMessage::ReasonPermission: return "permission denied";
    case FileMessage::ReasonDiskFull: return "the disk is full";
    case FileMessage::ReasonNameTooLong: return "the name is too long";
    case FileMessage::ReasonMissing: return "the file or its folder does not exist";
    case FileMessage::ReasonReadOnlySystem: return "the disk can only be read";
    case FileMessage::ReasonIsFolder: return "it is a folder";
    case FileMessage::ReasonInputOutput: return "the disk could not be read or written";
    case FileMessage::ReasonNotAFolder: return "a part of the path is not a folder";
    case FileMessage::ReasonLinkLoop: return "its symbolic links go round in a loop";
    case FileMessage::ReasonTooLarge: return "the file is too large";
    case FileMessage::ReasonNotRegular: return "it is not a regular file";
    case FileMessage::ReasonReadOnlyFile: return "the file is read-only";
    case FileMessage::ReasonOther: return "%s";
    case FileMessage::ReasonNoMemory: return "there is not enough memory";
    case FileMessage::NoMemoryForDocument: return "There is not enough memory for another document.";
    case FileMessage::ReplaceAllWithoutUndo: return "This Replace All cannot be undone. Go on?";
  }
  // Reached only by a FileMessage value the switch does not name, such as a number cast to the
  // enum; its text is empty.
  return {};
}

}  // namespace

// The string library is asked with both ids. For example, IsFolder (37700) is asked as 37700 and
// 37800, and DamagedFile (43100) as 43100 and 43150, since HebrewId adds 50 from 43100 on.
std::string FileMessageFormat(FileMessage id) {
  const auto eng = static_cast<uint32_t>(id);
  std::string text = GetMessageText(eng, HebrewId(eng));
  // An empty answer, whether the library lacks the id or holds an empty text there, gives the
  // English text, so the format is empty only for an id EnglishText does not name.
  if (text.empty()) text = std::string(EnglishText(id));
  return text;
}

// Makes one pass over the format. Each "%s" takes the next argument; arguments beyond the slots
// are dropped, and a slot with no argument left becomes empty. For example, CannotRead with
// {"a.txt"} gives "Cannot read the file a.txt: .".
std::string FileMessageText(FileMessage id, const std::vector<std::string>& args) {
  const std::string format = FileMessageFormat(id);
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // The bounds check lets a '%' at the very end be copied as itself. A '%' followed by any other
    // letter is copied too, so only "%s" is a slot.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (next < args.size()) out += args[next++];
      // Steps over the 's', so an argument that itself holds "%s" is copied and never filled
      // again.
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// Several error numbers that the user need not tell apart share one reason, such as EACCES and
// EPERM, or ENOSPC and EDQUOT. Each reason's text comes through FileMessageFormat, so it is in the
// interface language.
std::string FileErrorReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return FileMessageFormat(FileMessage::ReasonPermission);
    case ENOSPC:
    case EDQUOT: return FileMessageFormat(FileMessage::ReasonDiskFull);
    case ENAMETOOLONG: return FileMessageFormat(FileMessage::ReasonNameTooLong);
    case ENOENT: return FileMessageFormat(FileMessage::ReasonMissing);
    case EROFS: return FileMessageFormat(FileMessage::ReasonReadOnlySystem);
    case EISDIR: return FileMessageFormat(FileMessage::ReasonIsFolder);
    case EIO: return FileMessageFormat(FileMessage::ReasonInputOutput);
    case ENOTDIR: return FileMessageFormat(FileMessage::ReasonNotAFolder);
    case ELOOP: return FileMessageFormat(FileMessage::ReasonLinkLoop);
    case EFBIG: return FileMessageFormat(FileMessage::ReasonTooLarge);
    case ENODEV:
    case ENXIO: return FileMessageFormat(FileMessage::ReasonNotRegular);
    // Memory, or a thread the system could not give.
    case ENOMEM:
    case EAGAIN: return FileMessageFormat(FileMessage::ReasonNoMemory);
    default: break;
  }
  // Any other number puts the system's text from strerror into ReasonOther's single slot, so the
  // string library's text for that id can set words around it.
  return FileMessageText(FileMessage::ReasonOther, {std::strerror(error)});
}

// A comma goes before each digit where the digits left to its end are a multiple of three. For
// 1234567 (seven digits) that is at i = 1 (six left) and i = 4 (three left), giving "1,234,567"; 0
// gives "0". The separator is always a comma, whatever the interface language.
std::string GroupedNumber(uint64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace nuvel
