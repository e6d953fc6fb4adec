/*
 * Turns the caret's place into the status bar's column: ReadingColumn gathers the caret's
 * paragraph, wrapped line and logical caret from the editor, and ReadingColumnOf counts from the
 * lowest logical place among that line's stored bytes.
 */
#include "editor/reading_column.h"

#include <algorithm>

#include "core/logical_line.h"
#include "editor/heb_text_editor.h"

namespace nuvel {

int32_t ReadingColumnOf(bool english, std::span<const uint8_t> para, int32_t lineOffset, int32_t lineLength,
                        std::size_t logicalCaret) {
  const auto offset = static_cast<std::size_t>(std::clamp<int32_t>(lineOffset, 0, static_cast<int32_t>(para.size())));
  // With the clamped offset, keeps the slice inside the paragraph even for a negative length or an
  // offset past its end.
  const auto length = std::min(static_cast<std::size_t>(std::max(lineLength, 0)), para.size() - offset);
  const LogicalLine line(english, para);
  // A wrapped line holds whole runs: its characters are one stretch of the
  // paragraph read in order, which starts at the first of them.
  std::size_t first = length == 0 ? std::min(logicalCaret, line.size()) : line.size();
  // E.g. stored bytes [10,15) reading as logical 12..16 with caret 14 give first 12, so column 3.
  for (std::size_t s = offset; s < offset + length; ++s) first = std::min(first, line.LogicalOf(s));
  const std::size_t into = logicalCaret > first ? logicalCaret - first : 0;
  // The cap keeps a caret past the line's end at the line's length plus 1.
  return static_cast<int32_t>(std::min(into, length)) + 1;
}

int32_t ReadingColumn(const THebTextEditor& editor) {
  if (!editor.LogicalOrder()) return editor.CaretCol();
  const int32_t para = editor.CaretPara();
  if (para < 1 || para > editor.ParaCount()) return editor.CaretCol();
  const int32_t line = editor.CaretLine();
  // A line out of range counts as empty, which gives column 1.
  const int32_t length =
      line >= 1 && line <= editor.LineCount() ? static_cast<int32_t>(editor.LineBytes(line).size()) : 0;
  return ReadingColumnOf(editor.Engm(), editor.GetPara(para), editor.CaretLineOffset(), length,
                         editor.LogicalCaret(0));
}

}  // namespace nuvel
