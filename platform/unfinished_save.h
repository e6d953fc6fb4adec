#pragma once
// A save that writes a file in place (a file with more than one hard link,
// one whose owner a new file cannot be given, one in a folder that cannot be
// written) overwrites the file's own bytes, so a kill in the middle would
// leave neither the old text nor the new. Before its first byte goes into
// the file, the old content is in a safety copy, synced, and a marker naming
// the file and that copy is written and synced beside the copy (named after
// it: SaveMarkerName), where every run sees it whatever its settings folder
// or user; a second marker in the user's settings folder lets the file be
// found by any of its names. The markers go once the file holds the new
// content whole, and then the copy. A marker that outlives its save tells
// the next opening of the file, by any run, where its last good text is; the
// copy it names is swept only once its save is seen to have finished (the
// file holds the copy's text), and otherwise goes only when the user has
// said whether to put it back.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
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

// Every whole marker in `folder`, of either kind: the markers beside copies
// there, and the settings-folder markers (each with the marker beside its
// copy when there is one). A settings-folder marker cut short by a kill (its
// file was not touched yet) is removed once its process has ended.
std::vector<UnfinishedSave> UnfinishedSaves(const std::string& folder);
// The copies the settings-folder markers in `folder` hold, which no sweep may remove.
FileIds HeldCopies(const std::string& folder);

// The unfinished saves of the file `path` (by its name, its links followed,
// or by its identity) whose process has ended and whose copy holds other
// text than the file: found beside the file, in the system's temporary
// folder and through the settings-folder markers in `folder`. A marker whose
// copy is gone, or whose file holds the copy's text already, is forgotten
// on the way.
std::vector<UnfinishedSave> UnfinishedSavesOf(const std::string& folder, const std::string& path);

// Forgets the saves of ended runs whose markers are beside their copies in
// `folder` and that are seen to have finished: the file holds the copy's
// text, or the copy is gone. The copy of any other stays.
void SettleUnfinishedSaves(const std::string& folder);

// Puts the copy's text back into the file, through the one atomic write
// (in place where the file needs it), and then forgets the save. On a
// failure the markers and the copy stay.
AtomicWriteResult RestoreUnfinishedSave(const UnfinishedSave& save, const std::string& folder);
// Forgets the save: the markers go, then the copy unless it is the backup file.
void ForgetUnfinishedSave(const UnfinishedSave& save);

// Removes the program's temporary files of ended runs in `folder`, whatever
// file they were for, except the copies of saves not seen to finish (held by
// the markers beside them, or by those in `markerFolder`): at start, in the
// system's temporary folder, where saves put together the files of folders
// they cannot write.
int SweepTemporaryFiles(const std::string& folder, const std::string& markerFolder);

}  // namespace nuvel::platform
