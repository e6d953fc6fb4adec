/*
 * Passes a document window's loads and saves straight to the editor's own LoadFromFile and
 * SaveToFile.
 */
#include "app/document_io.h"

#include "editor/text_file_editor.h"

namespace nuvel {

void LoadDocumentFile(TNvcCustomTextFileEditor& doc, const std::string& name) { doc.LoadFromFile(name); }

TSaveOutcome SaveDocumentFile(TNvcCustomTextFileEditor& doc, const std::string& name) { return doc.SaveToFile(name); }

}  // namespace nuvel
