#pragma once
// A save that writes a file in place (a file with more than one hard link,
// one whose owner a new file cannot be given, one in a folder that cannot be
// written) overwrites the file's own bytes, so a kill in the middle would
// leave neither the old text nor the new. Before its first byte goes into
// the file, the old content is in a safety copy, synced, and a marker naming
// the file and that copy is written and synced beside the copy (named after
// it: SaveMarkerName); a second marker in the user's settings folder lets
// the file be found by any of its names. The copy lies beside the file, or,
// for a folder the user cannot write, in the user's own folder
// (user_save_folder.h), where every run of that user looks whatever its
// TMPDIR or settings folder. The markers go once the file holds the new
// content whole, and then the copy.
//
// A marker that outlives its save tells the next opening of the file where
// its last good text is. Markers lie in folders other users may write too,
// so one is believed only when the user that wrote it could have made that
// save: its owner is the running user, the superuser, or the owner of the
// file it names. A run therefore offers a cut-off save to the user who made
// it, and to any user who opens the file when the file's owner or the
// superuser made it. The copy must be the file the marker is named after, a
// regular file of the marker's owner, and the file must still be the one
// the save wrote (the same inode, on the same file system); nothing is
// followed through a symbolic link or waited on as a pipe. A marker that
// fails is neither acted on nor removed.
//
// A later run that saves the file whole while such a marker is pending
// writes into the marker what it wrote (size, time, inode): the offer then
// says that the file was saved whole after the cut-off. Putting the old
// text back first keeps the file's current text (KeepCurrentTextAt).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_facts.h"
#include "platform/temporary_files.h"

namespace nuvel::platform {

struct UnfinishedSave {
  std::string marker;  // the marker beside the copy
  std::string index;   // the marker in a settings folder; empty when none was found
  std::string target;  // the file the save was writing
  std::string copy;    // the file's content before that save
  bool copyIsBackup = false;  // the copy is the user's backup file: it stays
  long process = 0;    // the process that was saving
  uint64_t device = 0, inode = 0;  // the file's identity, the same for all its links
  // The file as a later run wrote it whole after the cut-off (no `exists`
  // when none did), and whether the file is still just that.
  FileStamp written;
  bool savedWhole = false;
  unsigned owner = 0;  // the user that wrote the marker
};

// The folder of the settings-folder markers: "unfinished-saves" in the
// user's settings folder.
std::string UnfinishedSaveFolder();

// Writes and syncs the marker of a save of `target` whose old content is in
// `copy`: beside the copy (made whole under another name and renamed into
// place), and, when `indexFolder` is not empty, a second one there (made
// when missing; a settings folder that cannot be written only loses the
// finding of the file by its other names). The path of the marker beside
// the copy, or empty with errno set when it could not be written whole; the
// settings-folder marker's path goes to `index` (empty when none was written).
std::string WriteUnfinishedSaveMarker(const std::string& indexFolder, const std::string& target,
                                      const std::string& copy, bool copyIsBackup, std::string* index = nullptr);
// Removes a marker whose save ended, and syncs its folder.
void RemoveUnfinishedSaveMarker(const std::string& marker);

// Every marker in `folder` that passes the checks above, of either kind:
// the markers beside copies there, and the settings-folder markers (each
// with the marker beside its copy). A settings-folder marker cut short by a
// kill (its file was not touched yet), or whose save was forgotten, and a
// marker of this user's whose copy is gone, are removed once their process
// has ended.
std::vector<UnfinishedSave> UnfinishedSaves(const std::string& folder);
// The copies the settings-folder markers in `folder` hold, which no sweep may remove.
FileIds HeldCopies(const std::string& folder);

// The unfinished saves of the file `path` (by its name, its links followed,
// or by its identity) whose process has ended and whose copy holds other
// text than the file: found beside the file, in the system's temporary
// folder, in the user's own folders and through the settings-folder markers
// in `folder`. A save whose file holds the copy's text already is forgotten
// on the way.
std::vector<UnfinishedSave> UnfinishedSavesOf(const std::string& folder, const std::string& path);

// Forgets the saves of ended runs whose markers are beside their copies in
// `folder` and that are seen to have finished: the file holds the copy's
// text, or the copy is gone. The copy of any other stays.
void SettleUnfinishedSaves(const std::string& folder);

// Where putting a save's old text back keeps the file's current text first:
// the backup file `backup` when the file's folder can be written and that is
// not the copy being put back, else a new name that no sweep removes in the
// user's own folder (in the temporary folder when the user has none); empty
// when no such name is free.
std::string KeepCurrentTextAt(const UnfinishedSave& save, const std::string& backup);
// Keeps the file's current text at `keep` (KeepCurrentTextAt), puts the
// copy's text back into the file through the one atomic write (in place
// where the file needs it), and then forgets the save. On a failure the
// markers and the copy stay.
AtomicWriteResult RestoreUnfinishedSave(const UnfinishedSave& save, const std::string& folder,
                                        const std::string& keep);
// Forgets the save: the markers go, then the copy unless it is the backup
// file; the names removed are those of the marker's own folder, and only
// while the marker still passes the checks.
void ForgetUnfinishedSave(const UnfinishedSave& save);

// Writes into the pending markers of ended runs for `target` (found as
// UnfinishedSavesOf finds them, through the settings-folder markers in
// `folder`) that this run's `written` save of the file was whole.
void RecordCompletedSave(const std::string& folder, const std::string& target, const FileStamp& written);

// Removes the program's temporary files of ended runs in `folder`, whatever
// file they were for, except the copies of saves not seen to finish (held by
// the markers beside them, or by those in `markerFolder`).
int SweepTemporaryFiles(const std::string& folder, const std::string& markerFolder);
// At start: settles the saves the settings-folder markers in `markerFolder`
// name, and sweeps the system's temporary folder and the user's own folders,
// where saves put together the files of folders they cannot write.
void SweepSavesOfEndedRuns(const std::string& markerFolder);

}  // namespace nuvel::platform
