// Where the caret lands in a document kept in reading order: Home and End
// go to the logical start and end of the screen line, as in other
// programs; a click past either end of a line, and the line and page moves
// that put the caret at a line's first or last column, land on that line's
// logical start or end. The caret is shown where that place shows, and the
// keys that change text act there. A line that starts or ends with a run
// of the other direction has its logical ends inside, not at its edges.
#include <algorithm>

#include "editor/heb_text_file_editor.h"

namespace nuvel {

void THebTextFILEEditor::KeepLogicalCaret(std::size_t at, std::vector<uint8_t> stored) {
  typing_ = TypingCaret{CaretPara(), CaretPos(), engm_, at, std::move(stored)};
}

void THebTextFILEEditor::PutCaretOnCharacter(int32_t para, std::size_t cell, std::size_t at) {
  MoveCaretToPara(para, static_cast<int32_t>(cell) + 1, false);
  const auto stored = GetPara(para);
  KeepLogicalCaret(at, std::vector<uint8_t>(stored.begin(), stored.end()));
}

void THebTextFILEEditor::PlaceCaretAtLineEdge(bool end) {
  const int32_t line = CaretLine();
  const int32_t para = CaretPara();
  const auto from = static_cast<std::size_t>(CaretLineOffset());
  const LogicalLine text(engm_, GetPara(para));
  const auto [at, cell] = text.LineEdge(from, from + static_cast<std::size_t>(LineLength(line)), end);
  // Kept on this screen line: the end of one line and the start of the
  // next are one place of the paragraph.
  MoveCaretTo(line, static_cast<int32_t>(cell - from) + 1, false);
  KeepLogicalCaret(at, text.Stored());
}

void THebTextFILEEditor::LandOnLogicalPlace(TNvcCommand command) {
  if (!CaretInReadingOrder() || HasSelection() || CaretPara() > ParaCount()) return;
  switch (command) {
    case ccHome:
    case ccFirstPage: PlaceCaretAtLineEdge(false); return;
    case ccEnd:
    case ccLastPage: PlaceCaretAtLineEdge(true); return;
    case ccUp:
    case ccDown:
    case ccPrevPage:
    case ccNextPage:
    case ccTopOfPage:
    case ccBotOfPage: {
      // Past the end of the line (ScrollPastEnd) the caret stays on the cells.
      const int32_t length = LineLength(CaretLine());
      if (CaretCol() == length + 1) {
        PlaceCaretAtLineEdge(true);
      } else if (CaretCol() == 1) {
        PlaceCaretAtLineEdge(false);
      }
      return;
    }
    default: return;
  }
}

bool THebTextFILEEditor::MouseDown(int32_t x, int32_t y, bool shift) {
  typing_.reset();
  const bool captured = TNvcTextFileEditor::MouseDown(x, y, shift);
  if (!captured || shift || MouseInMargin() || !CaretInReadingOrder() || HasSelection()) return captured;
  // Pixels from the edge where the line starts: the left one in an English
  // document, the right one in a Hebrew one.
  const THebGeometry g = Geometry();
  const int32_t fromStart = engm_ ? x - g.LeftMargin : g.ClientWidth - x - g.RightMargin;
  const int32_t line = CaretLine();
  const int32_t shown = ColumnOfPos(line, LineLength(line) + 1) - 1 - HorzOffset();
  if (fromStart < 0) {
    PlaceCaretAtLineEdge(false);
  } else if (fromStart >= shown * std::max(g.CharWidth, 1)) {
    PlaceCaretAtLineEdge(true);
  }
  return captured;
}

}  // namespace nuvel
