/*
 * Holds two run-wide flags so the not-kept warning is shown at most once a run, and defers it to
 * the start-up check until that check has run. StartUpProblemsMessage calls NoteStartUpChecked;
 * after that, the first failing write gives the warning.
 */
#include "core/settings_not_kept.h"

#include "core/file_messages.h"
#include "core/ini_location.h"
#include "core/message_texts.h"
#include "platform/message_sink.h"
#include "platform/registry_store.h"

namespace nuvel {
namespace {

bool gTold = false;
bool gStartUpChecked = false;

}  // namespace

void TellSettingsNotKept(const std::string& folder, int error) {
  if (gTold) return;
  // An unwritable settings folder found before the check is left to the start-up message; gTold
  // stays false so that a later call can still warn.
  if (!gStartUpChecked && SettingsFolderError() != 0) return;
  gTold = true;
  platform::MessageRequest request;
  request.text =
      FileMessageText(FileMessage::SettingsFolderUnwritable, {FileNameInMessage(folder), FileErrorReason(error)});
  request.type = platform::MsgDlgType::Warning;
  platform::ShowMessageRequest(request);
}

void TellSettingsStoreWriteFailures() {
  platform::SetRegistryWriteFailed([](const std::filesystem::path& folder, int error) {
    TellSettingsNotKept(folder.string() + "/", error);
  });
}

bool SettingsNotKeptTold() { return gTold; }

void NoteStartUpChecked(bool told) {
  gStartUpChecked = true;
  gTold = gTold || told;
}

void ResetSettingsNotKeptForTests() {
  gTold = false;
  gStartUpChecked = false;
}

}  // namespace nuvel
