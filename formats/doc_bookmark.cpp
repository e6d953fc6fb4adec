/*
 * Converts Doc text between the editor's line ends and the file's, keeping bookmark offsets in
 * step. CrLfAppender streams pieces into CR LF form: a lone LF or a lone CR becomes CR LF, and
 * each bookmark's Position is set to its FilePosition plus the bytes inserted before it. LfPieces
 * and BookmarksToFile go the other way: each CR LF becomes one LF, a lone CR becomes LF, and
 * FilePosition becomes Position minus the CRs dropped before it.
 */
#include "formats/doc_bookmark.h"

#include <algorithm>
#include <numeric>

namespace nuvel {

namespace {

// Bookmark indexes sorted by a key, so one sweep along the text moves them.
template <typename Key>
std::vector<std::size_t> SortedBy(const std::vector<TBookmark>& bookmarks, Key key) {
  std::vector<std::size_t> order(bookmarks.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The stable sort keeps bookmarks with equal offsets in their list order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key(bookmarks[a]) < key(bookmarks[b]); });
  return order;
}

// A CR that LfPieces drops: one followed by a LF.
bool IsDroppedCr(std::string_view text, std::size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
}

}  // namespace

CrLfAppender::CrLfAppender(std::string& out, std::vector<TBookmark>& bookmarks)
    : out_(out), bookmarks_(bookmarks), order_(SortedBy(bookmarks, [](const TBookmark& b) { return b.FilePosition; })) {}

// Bookmarks at or before file offset `up_to` have seen every byte added so far
// and no byte added after it.
void CrLfAppender::Settle(int64_t up_to) {
  while (next_ < order_.size() && bookmarks_[order_[next_]].FilePosition <= up_to) {
    TBookmark& b = bookmarks_[order_[next_++]];
    // For example, a bookmark at file offset 10 with two LFs inserted before it gets Position 12.
    b.Position = b.FilePosition + added_;
  }
}

void CrLfAppender::AddLineFeedAfterCr() {
  // A bookmark on the CR itself settles before the LF is added, so it stays before the inserted
  // byte.
  Settle(offset_ - 1);  // the CR's own offset
  out_.push_back('\n');
  ++added_;
  pending_cr_ = false;
}

void CrLfAppender::Append(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size()) {
    // A CR at the end of one piece waits here, so that a LF opening the next piece pairs with it
    // instead of getting a second CR.
    if (pending_cr_) {
      if (piece[i] == '\n') {
        out_.push_back('\n');
        pending_cr_ = false;
        // This LF was in the input, so only offset_ advances and added_ stays as it is.
        ++offset_;
        ++i;
        continue;
      }
      AddLineFeedAfterCr();
    }
    // The bytes up to the next line end go over as they are.
    std::size_t end = i;
    while (end < piece.size() && piece[end] != '\r' && piece[end] != '\n') ++end;
    out_.append(piece.data() + i, end - i);
    offset_ += static_cast<int64_t>(end - i);
    i = end;
    if (i == piece.size()) break;
    if (piece[i] == '\r') {
      out_.push_back('\r');
      pending_cr_ = true;
    } else {
      // A lone LF gets a CR inserted before it. Bookmarks up to the LF's offset settle before the
      // count grows, so a bookmark on the LF lands on the inserted CR.
      Settle(offset_);
      out_ += "\r\n";
      ++added_;
    }
    ++offset_;
    ++i;
  }
}

void CrLfAppender::Finish() {
  if (pending_cr_) AddLineFeedAfterCr();
  // Every bookmark still waiting lies past the last byte, so it takes the full count.
  Settle(INT64_MAX);
}

LfPieces::LfPieces(std::string_view text) : text_(text) {
  length_ = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The length is counted up front, so callers can size output and records before reading any
    // piece.
    if (IsDroppedCr(text, i)) --length_;
  }
}

std::string_view LfPieces::Next(std::size_t max) {
  buffer_.clear();
  while (buffer_.size() < max && at_ < text_.size()) {
    std::size_t i = at_++;
    // The dropped-CR test looks at the whole text, so a CR LF split across two Next calls still
    // collapses.
    if (IsDroppedCr(text_, i)) continue;
    buffer_.push_back(text_[i] == '\r' ? '\n' : text_[i]);
  }
  return buffer_;
}

void BookmarksToFile(std::string_view text, std::vector<TBookmark>& bookmarks) {
  auto order = SortedBy(bookmarks, [](const TBookmark& b) { return b.Position; });
  std::size_t next = 0;
  int64_t removed = 0;
  auto settle = [&](int64_t up_to) {
    while (next < order.size() && bookmarks[order[next]].Position <= up_to) {
      TBookmark& b = bookmarks[order[next++]];
      // For example, a Position of 20 with one CR LF before it becomes FilePosition 19. A bookmark
      // on a dropped CR settles before removed grows, so it maps to where the LF lands.
      b.FilePosition = b.Position - removed;
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDroppedCr(text, i)) {
      settle(static_cast<int64_t>(i));
      ++removed;
    }
  }
  settle(INT64_MAX);
}

std::string DocTextToCrLf(std::string_view text, std::vector<TBookmark>& bookmarks) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  CrLfAppender appender(out, bookmarks);
  appender.Append(text);
  appender.Finish();
  return out;
}

std::string DocTextToLf(std::string_view text, std::vector<TBookmark>& bookmarks) {
  BookmarksToFile(text, bookmarks);
  LfPieces pieces(text);
  std::string out;
  out.reserve(pieces.Length());
  // Next fills up to max bytes whenever any remain, so an empty view means the text is used up.
  for (std::string_view p; !(p = pieces.Next(65536)).empty();) out += p;
  return out;
}

}  // namespace nuvel
