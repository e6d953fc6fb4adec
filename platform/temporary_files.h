#pragma once
// The temporary files a save makes: the new content put together before it
// replaces the file, the safety copy of the old content while a file is
// written in place, and a backup copy on its way into place. Each is named
// ".<name>.nuvel-<process>-<random>.tmp" after the file it is for, so that a
// later save of that file, or the sweep at start, knows it and its owner,
// and removes it once that process has ended. A copy that a marker of an
// unfinished save holds (a file named after the copy, beside it: see
// SaveMarkerName) is the only good text of its file and stays, whichever
// run or user sweeps the folder.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace nuvel::platform {

// The temporary-file name prefix of this program for a file named `name`
// (without folder): ".<name>.nuvel-".
std::string TemporaryNamePrefix(std::string_view name);

// Creates a new temporary file for `name` in `folder` with `mode` (the
// process's file-creation mask applies), open for reading and writing; its
// path goes to `path`. -1 with errno set when none could be made.
int CreateTemporaryFile(const std::string& folder, std::string_view name, unsigned mode, std::string& path);

// The process that made the temporary file named `entry` (a name without
// folder), when it is one of this program's temporary files for `name`; for
// any file when `name` is empty. 0 when it is none.
long TemporaryFileOwner(std::string_view entry, std::string_view name = {});

// The name of the marker of an unfinished save whose copy of the old text is
// the file named `copyName`: ".<copyName>.nuvel-save", in the copy's folder.
std::string SaveMarkerName(std::string_view copyName);
// True for a name SaveMarkerName gives.
bool IsSaveMarkerName(std::string_view entry);
// The name of the copy the marker named `entry` is for; empty when `entry`
// is no marker's name.
std::string CopyNameOfMarker(std::string_view entry);

// Removes this program's temporary files for `name` in `folder` (for every
// name when `name` is empty) whose process has ended: regular files of this
// process's user only, except the files in `held` and those a marker beside
// them holds. Returns how many went.
using FileIds = std::set<std::pair<uint64_t, uint64_t>>;  // device and inode
int RemoveLeftovers(const std::string& folder, std::string_view name, const FileIds& held);

// The system's temporary folder: $TMPDIR, else /tmp.
std::string SystemTempFolder();

// Makes the entries of `folder` durable: a file made, renamed or removed there
// survives a crash once this returns.
void SyncFolder(const std::string& folder);

// True while the process `pid` runs (or cannot be told apart from one that does).
bool ProcessRuns(long pid);

}  // namespace nuvel::platform
