#pragma once
// Loading and saving a document window's text through the bilingual
// editor's own load and save (the document formats' readers and writers).
#include <string>

#include "editor/save_outcome.h"

namespace nuvel {

class TNvcCustomTextFileEditor;

// Reads `name` into the editor. Throws EInOutError when the file cannot be read.
void LoadDocumentFile(TNvcCustomTextFileEditor& doc, const std::string& name);

// Writes the editor's text under `name`: Saved when the file now holds the
// text, Cancelled or Refused (having said why) when nothing was written.
// Throws EInOutError with the writer's message when the write failed; the
// old file then stays whole and the document stays modified.
TSaveOutcome SaveDocumentFile(TNvcCustomTextFileEditor& doc, const std::string& name);

}  // namespace nuvel
