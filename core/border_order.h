#pragma once
// Turning a line between logical order, in which every other program keeps
// text, and the document's storage order, in which it is shown cell by cell:
// an English document shows its lines left to right and keeps a Hebrew
// phrase reversed; a Hebrew document shows them right to left and keeps an
// English phrase or a number reversed.
//
// What the screen then shows follows the Unicode bidirectional algorithm for
// ordinary mixed text, with the document's direction as the paragraph's:
// - in a Hebrew document, a stretch without Hebrew letters that holds a Latin
//   letter is one left-to-right run from its first letter or digit to its
//   last; a stretch of numbers alone is one run per number (digits with the
//   separators and signs the algorithm joins to them: 12.5, 2024/05/12,
//   50%, 03-1234567); brackets outside the runs are mirrored;
// - in an English document, a stretch without Latin letters is one
//   right-to-left run from its first Hebrew letter or point to its last; the
//   numbers inside it still read left to right, and its brackets are
//   mirrored.
// The algorithm itself cannot be undone where it shows two texts alike (a
// number before or after an English word inside Hebrew); here every run is
// decided by what it holds, never by its neighbours' order, so that the
// turn back gives every line again exactly: loading and saving an unedited
// file gives back its bytes. Where brackets make two lines show alike, one
// shows so and the other keeps every word whole and reading in its own
// direction (see core/border_whole_words.h); no line shows a word
// backwards.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace nuvel {

// Turns `line` (bytes of the system's set) in place from logical order
// into storage order, and back; each undoes the other on every line. A
// line without paired brackets, and in an English document one without
// Hebrew, turns the same way both ways. In an English document a line
// without any Hebrew is kept as it is.
void LogicalToStorage(bool englishDocument, std::span<uint8_t> line);
void StorageToLogical(bool englishDocument, std::span<uint8_t> line);

// The same turns, moving `places` (as long as the line) as they move the
// bytes: afterwards places[k] is what was beside the byte now at k. With
// places[k] = k beforehand, byte k of the turned line is the byte that was
// at places[k] (its bracket shown the other way round where the turn
// mirrors it). core/border_map.h builds the map between the two orders on it.
void LogicalToStorage(bool englishDocument, std::span<uint8_t> line, std::span<uint32_t> places);
void StorageToLogical(bool englishDocument, std::span<uint8_t> line, std::span<uint32_t> places);

// The stretches [first, second) that the turn of a line without digits and
// brackets moves, in order, found from its bytes' kinds without turning it
// (stretches of one byte, which the turn leaves as they are, are left out).
// False, with nothing found, for a line that holds a digit or a bracket:
// only the turn itself tells what moves there.
bool FindPlainTurnRuns(bool englishDocument, std::span<const uint8_t> line,
                       std::vector<std::pair<uint32_t, uint32_t>>& runs);

// True when `bytes` is not empty and holds Hebrew letters and points alone.
bool HebrewBytesOnly(std::span<const uint8_t> bytes);
// True when the turn of `line`, either way and in a document of either
// direction, is the one read from its bytes' kinds alone: a line without
// digits and brackets, whose turn in a Hebrew document reverses each
// stretch from the first to the last Latin letter between Hebrew bytes,
// in an English document each from the first to the last Hebrew byte
// between Latin letters, and moves nothing else. A run of Hebrew letters
// and points then stands at the same place in a Hebrew document's two
// orders, and reversed inside its stretch in an English document's; and
// exchanging it for other Hebrew bytes (not none) changes no stretch the
// turn reverses.
bool TurnsByKindsAlone(std::span<const uint8_t> line);


}  // namespace nuvel
