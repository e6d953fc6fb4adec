#pragma once
// The caret's column as the status bar shows it. In a document kept in
// reading order it counts the characters of the caret's line from the
// line's logical start, as the line reads (an English phrase in a Hebrew
// line counts from its left end, like the rest of the line in its own
// order); in a document kept in storage order it is the caret's cell.
#include <cstddef>
#include <cstdint>
#include <span>

namespace nuvel {

class THebTextEditor;

// The column, from 1, of logical caret `logicalCaret` of a paragraph stored
// as `para` in a document of direction `english`, on the wrapped line that
// holds the stored bytes [lineOffset, lineOffset + lineLength): the
// characters read on that line before the caret, plus 1.
int32_t ReadingColumnOf(bool english, std::span<const uint8_t> para, int32_t lineOffset, int32_t lineLength,
                        std::size_t logicalCaret);

// The column the status bar shows for `editor`'s caret.
int32_t ReadingColumn(const THebTextEditor& editor);

}  // namespace nuvel
