#pragma once
// How a document's text ends against its file's last line end. The
// paragraph list always holds a last paragraph after the lines a reader
// appends (empty after a load), and the system's own writers end every line:
// the empty last paragraph stands for the line end after the file's last
// line and is never written. Files of other programs may end without one,
// and what is typed after Ctrl+End then belongs to their last line: the
// forms that remember it (Unicode text, and the lines of other programs)
// read such a file with no empty paragraph after its last line and write
// line ends between paragraphs only. The system's visual forms (.NVW,
// .NVS, DOS text, Einstein, 3B2), whose writers end every line, keep the
// empty last paragraph; only the line end after their last line is left
// out where their file had none.
#include <cstdint>

namespace nuvel {

enum class TLastLineEnd : uint8_t {
  // Every line ends with a line end; the empty last paragraph stands for the
  // one after the last line. New documents, and files that end with one.
  Ended,
  // A form that remembers it, from a file whose last line has no line end:
  // the last paragraph is that line. A line end goes between paragraphs and
  // none after the last, so an empty last paragraph made by Enter is
  // written as the line end the user made.
  Open,
  // A visual form from a file whose last line has no line end: the empty last
  // paragraph is kept and not written, and neither is the line end after the
  // last line written.
  Unended,
};

}  // namespace nuvel
