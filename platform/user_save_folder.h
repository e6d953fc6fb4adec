#pragma once
// The one folder of a user where a save into a folder that user cannot
// write keeps the copy of the file's old text and the marker that names it,
// so that every run of that user finds them, whatever its TMPDIR, settings
// folder or $HOME: ".local/state/nuvel/unfinished-saves" under the home the
// password database gives for the user id, else "nuvel-<uid>" in /var/tmp.
// A folder is used only when it is the user's own and no other user may
// write it (nor any folder below the home on the way to it), reached
// without following a symbolic link below the home or /var/tmp; one that
// is missing is made, readable by its user alone.
#include <string>
#include <vector>

namespace nuvel::platform {

// The folder under `home` for this process's user; empty when it cannot be
// used safely (or is missing and `make` is false).
std::string UserSaveFolderUnderHome(const std::string& home, bool make);
// "nuvel-<uid>" in `shared` (a folder every user may write, like /var/tmp)
// for this process's user; empty when it cannot be used safely (or is
// missing and `make` is false).
std::string UserSaveFolderIn(const std::string& shared, bool make);

// The folder a save keeps its copy in: the one under the home when that can
// be used, else the one in /var/tmp, made when missing; empty when neither
// can be used safely.
std::string UserSaveFolder();
// Both of this user's folders that exist and can be used safely, for the
// lookups and the sweep at start.
std::vector<std::string> UserSaveFolders();

// For tests: the home and the shared folder the two folders above are in,
// instead of the password database's home and /var/tmp; empty strings
// undo it.
void SetUserSaveFolderBasesOverride(const std::string& home, const std::string& shared);

}  // namespace nuvel::platform
