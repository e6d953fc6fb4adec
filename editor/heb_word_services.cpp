// Word services of the bilingual editor: statistics, the word at the caret
// and word-by-word iteration (the spell checker's road through the text),
// read in the paragraph's reading order.
#include <algorithm>

#include "editor/heb_text_editor.h"

namespace nuvel {

// Words are runs of non-delimiter bytes, counted in stored order and never spanning paragraphs.
// charPos adds the lengths of all paragraphs before the caret's, then the caret's own place:
// paragraphs of 4 and 6 bytes with the caret at position 2 of the third give 12.
void THebTextEditor::GetFileStats(int64_t& words, int64_t& charPos) const {
  words = 0;
  charPos = 0;
  const int32_t caretPara = CaretPara();
  for (int32_t p = 1; p <= ParaCount(); ++p) {
    const auto text = GetPara(p);
    bool inWord = false;
    for (uint8_t b : text) {
      const bool delimiter = IsDelimiter(b);
      if (!delimiter && !inWord) ++words;
      inWord = !delimiter;
    }
    if (p < caretPara) charPos += static_cast<int64_t>(text.size());
  }
  // In a document kept in reading order the caret's place in its paragraph
  // is counted as the paragraph reads, as the status bar's column is.
  if (LogicalOrder() && caretPara >= 1 && caretPara <= ParaCount()) {
    // The logical caret counts from 0 and is clamped to the paragraph's length, so adding 1 makes
    // it a position like CaretPos.
    charPos += static_cast<int64_t>(std::min(LogicalCaret(0), GetPara(caretPara).size())) + 1;
  } else {
    charPos += CaretPos();
  }
}

// One reading is cached and reused while it still reads the same stored bytes in the same order.
// The returned reference therefore holds only until the next call for another paragraph. The order
// comes from Engm() only in logical order; otherwise it is left unset.
const TReadingPara& THebTextEditor::ReadingPara(int32_t para) const {
  const std::span<const uint8_t> stored = GetPara(para);
  const std::optional<bool> order = logicalOrder_ ? std::optional<bool>(Engm()) : std::nullopt;
  if (!reading_ || !reading_->Reads(stored, order)) reading_.emplace(stored, order);
  return *reading_;
}

int32_t THebTextEditor::ReadingPos(int32_t para, int32_t pos) const {
  // The paragraph's start is where it starts to read, whatever its first
  // cell holds.
  if (!logicalOrder_ || pos <= 1 || pos > ParaLength(para)) return pos;
  // Positions are 1-based: position 3 reads as ReadingOf(2) + 1.
  return static_cast<int32_t>(ReadingPara(para).ReadingOf(static_cast<size_t>(pos - 1))) + 1;
}

void THebTextEditor::SelectReading(int32_t para, int32_t from, int32_t to) {
  // A from or to below 1 is treated as 1.
  const auto [first, last] = ReadingPara(para).StoredStretch(static_cast<size_t>(std::max(from, 1) - 1),
                                                             static_cast<size_t>(std::max(to, 1) - 1));
  SelectRange(para, static_cast<int32_t>(first) + 1, para, static_cast<int32_t>(last) + 1, true);
}

uint16_t THebTextEditor::ReplaceReading(int32_t para, int32_t from, int32_t to, std::span<const uint8_t> text) {
  const TStoredEdit edit = ReadingPara(para).Replace(static_cast<size_t>(std::max(from, 1) - 1),
                                                     static_cast<size_t>(std::max(to, 1) - 1), text);
  // An edit that changes nothing returns 0 without touching the text.
  if (edit.From == edit.To && edit.Bytes.empty()) return 0;
  return ReplaceRange(para, static_cast<int32_t>(edit.From) + 1, edit.Bytes, para, static_cast<int32_t>(edit.To) + 1);
}

std::string THebTextEditor::GetCaretWord(int32_t& para, int32_t& start, int32_t& endPos) const {
  para = CaretPara();
  const TReadingPara& reading = ReadingPara(para);
  const auto text = reading.Text();
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = CaretPos() - 1;
  auto delim = [&](int32_t k) { return IsDelimiter(text[static_cast<size_t>(k)]); };
  // If the caret is before the start, past the end, or reads on a delimiter, the word is empty and
  // start equals endPos.
  if (i < 0 || i >= length || delim(static_cast<int32_t>(reading.ReadingOf(static_cast<size_t>(i))))) {
    start = i >= 0 && i < length ? static_cast<int32_t>(reading.ReadingOf(static_cast<size_t>(i))) + 1 : CaretPos();
    endPos = start;
    return {};
  }
  // The scans run on the reading text. Back to the delimiter before the word, then forward past
  // it; then forward to the word's last byte. In "ab cd" with the caret reading on 'd', start is
  // 4, endPos is 6 (one past the end, 1-based) and the word is "cd".
  i = static_cast<int32_t>(reading.ReadingOf(static_cast<size_t>(i)));
  while (i > 0 && !delim(i)) --i;
  while (i < length - 1 && delim(i)) ++i;
  int32_t e = i;
  while (e < length - 1 && !delim(e)) ++e;
  while (e >= 1 && delim(e)) --e;
  start = i + 1;
  endPos = e + 2;
  return std::string(text.begin() + i, text.begin() + e + 1);
}

bool THebTextEditor::GetNextWord(int32_t& para, int32_t& pos, std::string& word, int32_t* start) const {
  word.clear();
  while (para >= 1 && para <= ParaCount()) {
    const TReadingPara& reading = ReadingPara(para);
    const auto text = reading.Text();
    const auto length = static_cast<int32_t>(text.size());
    // pos is a 0-based reading index, although start is returned 1-based.
    int32_t i = std::max(pos, 0);
    while (i < length && IsDelimiter(text[static_cast<size_t>(i)])) ++i;
    if (i >= length) {
      // The next paragraph from its first byte.
      ++para;
      pos = 0;
      continue;
    }
    while (i > 0 && !IsDelimiter(text[static_cast<size_t>(i - 1)])) --i;
    auto inWord = [&](int32_t k) {
      const uint8_t b = text[static_cast<size_t>(k)];
      // An apostrophe always stays inside a word. A double quote stays only when a non-delimiter
      // follows it.
      if (b == '\'' || !IsDelimiter(b)) return true;
      return b == '"' && k + 1 < length && !IsDelimiter(text[static_cast<size_t>(k + 1)]);
    };
    int32_t e = i;
    while (e + 1 < length && inWord(e + 1)) ++e;
    const int32_t last = e;
    while (e > i && IsDelimiter(text[static_cast<size_t>(e)])) --e;
    word.assign(text.begin() + i, text.begin() + e + 1);
    // The next search starts past the byte that ended the word: in "ab cd" from 0, the word is
    // "ab" and pos becomes 3, where "cd" begins.
    pos = last + 2;
    if (start) *start = i + 1;
    return true;
  }
  // Only reached once the paragraphs run out, with word left empty.
  return false;
}

}  // namespace nuvel
