/*
 * Converts files for the wizard. Each source is loaded into a new editor with the source type's
 * disk format and conversion mode, then cleaned up, optionally protected, and saved with the
 * destination type's format and mode. WizardConversion builds a one-off conversion from the
 * editor's own, so the editor's conversion setting is left as it was. ConvertWizardFiles checks
 * each source before reading it and turns every failure, thrown exceptions included, into that
 * file's message, so the loop carries on with the next source.
 */
#include "tools/conversion_batch.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "editor/heb_text_editor.h"

namespace nuvel {

namespace {

// The editor's conversion with the wizard type's mode, when it has one.
ConvContext WizardConversion(const THebTextEditor& editor, std::optional<int> mode) {
  // With no mode the editor's own conversion is used unchanged; with one, only the mode differs.
  return mode ? editor.Conversion().WithMode(*mode) : editor.Conversion();
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // equivalent fails with ec set when either path does not exist, so a destination not yet created
  // counts as a different file and the conversion goes ahead.
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

void LoadForWizard(THebTextEditor& editor, const std::string& source, const WizardChoices& c) {
  const WizardFormat f = SourceFormat(c);
  // A type without a disk format passes 255 to the editor rather than keeping the editor's
  // previous value.
  editor.SetDisk_Conv(static_cast<uint8_t>(f.diskFormat.value_or(255)));
  editor.LoadFromFileWith(source, WizardConversion(editor, f.mode));
  CleanUpSource(editor, c.source);
}

void KeepForWizard(THebTextEditor& editor, const WizardChoices& c) {
  const WizardFormat f = DestFormat(c);
  // Only what the destination type defines is changed; an absent format or mode leaves the
  // editor's current value in place.
  if (f.diskFormat) editor.SetDisk_Conv(static_cast<uint8_t>(*f.diskFormat));
  if (f.mode) editor.SetTr_Type_FL(*f.mode);
}

TSaveOutcome SaveForWizard(THebTextEditor& editor, const std::string& dest, const WizardChoices& c) {
  const WizardFormat f = DestFormat(c);
  if (f.diskFormat) editor.SetDisk_Conv(static_cast<uint8_t>(*f.diskFormat));
  return editor.SaveToFileWith(dest, WizardConversion(editor, f.mode));
}

std::vector<WizardFileResult> ConvertWizardFiles(const WizardChoices& c,
                                                 const std::function<void(THebTextEditor&)>& protect) {
  std::vector<WizardFileResult> results;
  // With several sources each destination is derived in the chosen folder from its source's name;
  // a single source uses the destination name as given.
  const bool many = c.sources.size() > 1;
  for (const std::string& source : c.sources) {
    WizardFileResult r;
    r.source = source;
    r.dest = many ? DestinationInFolder(source, c.dest_name, c.dest) : WizardDestinationName(c.dest_name, c.dest);
    try {
      std::error_code ec;
      // The error_code overload does not throw, so a missing or unreadable source is reported as
      // "not found".
      if (!std::filesystem::is_regular_file(source, ec)) {
        r.message = "not found";
      } else if (r.dest.empty()) {
        r.message = "no destination";
      } else if (SameFile(source, r.dest)) {
        r.message = "the destination is the source file itself";
      } else {
        // A new editor per file keeps one file's text and settings from carrying into the next.
        THebTextEditor editor;
        editor.SetEngm(c.englishDocument);
        LoadForWizard(editor, source, c);
        if (c.sheim && protect) protect(editor);
        switch (SaveForWizard(editor, r.dest, c)) {
          case TSaveOutcome::Saved: r.ok = true; break;
          case TSaveOutcome::Cancelled: r.message = "the save was cancelled"; break;
          case TSaveOutcome::Refused:
          case TSaveOutcome::Failed: r.message = "the destination was not written"; break;
        }
      }
    } catch (const std::exception& e) {
      // Any std::exception from loading, protection or saving becomes this file's message, and the
      // loop goes on.
      r.message = e.what();
    }
    results.push_back(std::move(r));
  }
  return results;
}

}  // namespace nuvel
