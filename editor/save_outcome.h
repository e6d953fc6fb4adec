#pragma once
// What a save of a document came to, for the command that asked for it to
// act on: only a save that wrote the file may give the window the file's
// name, put it in the reopen list, close the window or pass for a file
// converted.
#include <cstdint>

namespace nuvel {

enum class TSaveOutcome : uint8_t {
  Saved,      // the file now holds the document
  Cancelled,  // the user answered a question before the write with No or Cancel; nothing written
  Refused,    // the file may not be written so (a Palm e-book name, which the user is told; no name); nothing written
  Failed,     // the write failed; the file as it was is whole, and the error says why
};

}  // namespace nuvel
