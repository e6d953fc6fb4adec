#pragma once
// Settings that cannot be written where they belong (the settings folder
// cannot be written, its disk is full) are kept for the rest of the run
// only, and the user is told so once a run, with the folder and the
// system's reason: by the check at start-up when the folder cannot be
// written then, else at the first write that fails.
#include <string>

namespace nuvel {

// Says that the settings will not be kept, naming `folder` and the reason of
// the system's error number `error`; nothing when it was said in this run.
// Before the check at start-up has run, a settings folder that cannot be
// written is left to it, which names it with the other problems it found.
void TellSettingsNotKept(const std::string& folder, int error);

// From now on a write of the settings store (the per-user registry file)
// that fails is told as a settings write that fails.
void TellSettingsStoreWriteFailures();

// Whether it was said in this run.
bool SettingsNotKeptTold();
// The check at start-up has run; `told`: it said that settings are not kept.
void NoteStartUpChecked(bool told);

// For tests: a new run, in which nothing was checked or said.
void ResetSettingsNotKeptForTests();

}  // namespace nuvel
