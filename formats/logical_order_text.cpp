#include "formats/logical_order_text.h"

#include <algorithm>

#include "core/border_order.h"
#include "platform/ordered_work.h"

namespace nuvel {

std::span<const uint8_t> TLogicalOrderText::Para(uint32_t index) const {
  const std::span<const uint8_t> stored = stored_.Para(index);
  turned_.assign(stored.begin(), stored.end());
  StorageToLogical(english_, turned_);
  return turned_;
}

void TLogicalOrderText::ReplacePara(uint32_t index, std::span<const uint8_t> bytes) {
  std::vector<uint8_t> stored(bytes.begin(), bytes.end());
  LogicalToStorage(english_, stored);
  stored_.ReplacePara(index, stored);
}

namespace {

// Texts of fewer bytes are turned on the calling thread alone.
constexpr std::size_t kTurnAheadFrom = std::size_t{1} << 20;
// The bytes of paragraphs a worker turns at a time.
constexpr std::size_t kTurnPartBytes = std::size_t{1} << 18;

std::size_t TextBytes(const TDocumentText& text) {
  std::size_t bytes = 0;
  for (uint32_t i = 0; i < text.ParaCount() && bytes < kTurnAheadFrom; ++i) bytes += text.Para(i).size();
  return bytes;
}

}  // namespace

void TurnParagraphs(TDocumentText& text, bool englishDocument) {
  // The editor does not redraw while the pass runs.
  text.BeginUpdate();
  const uint32_t count = text.ParaCount();
  const std::size_t workers = TextBytes(text) < kTurnAheadFrom ? 0 : platform::OrderedWorkers(6);
  if (workers == 0) {
    std::vector<uint8_t> p;
    for (uint32_t i = 0; i < count; ++i) {
      const std::span<const uint8_t> para = text.Para(i);
      p.assign(para.begin(), para.end());
      LogicalToStorage(englishDocument, p);
      if (!std::equal(p.begin(), p.end(), para.begin(), para.end())) text.ReplacePara(i, p);
    }
    text.EndUpdate();
    return;
  }
  // A large text a part at a time: the calling thread copies a part's
  // paragraphs out (a paragraph's bytes are only good until the next
  // change), workers turn them, and the calling thread puts back, in order,
  // those that changed.
  struct Part {
    uint32_t first = 0;
    std::vector<uint8_t> bytes;   // the paragraphs one after another, turned in place
    std::vector<uint32_t> ends;   // where each ends
    std::vector<uint8_t> changed;  // whether the turn changed it
  };
  const std::size_t window = 2 * workers + 2;
  std::vector<Part> parts(window);
  uint32_t next = 0;
  platform::OrderedWork steps;
  steps.prepare = [&](std::size_t k) {
    if (next >= count) return false;
    Part& part = parts[k % window];
    part.first = next;
    part.bytes.clear();
    part.ends.clear();
    while (next < count && part.bytes.size() < kTurnPartBytes) {
      const std::span<const uint8_t> para = text.Para(next++);
      part.bytes.insert(part.bytes.end(), para.begin(), para.end());
      part.ends.push_back(static_cast<uint32_t>(part.bytes.size()));
    }
    return true;
  };
  steps.work = [&](std::size_t k, std::size_t) {
    Part& part = parts[k % window];
    part.changed.assign(part.ends.size(), 0);
    std::vector<uint8_t> before;
    uint32_t from = 0;
    for (std::size_t i = 0; i < part.ends.size(); ++i) {
      const std::span<uint8_t> para = std::span<uint8_t>(part.bytes).subspan(from, part.ends[i] - from);
      before.assign(para.begin(), para.end());
      LogicalToStorage(englishDocument, para);
      part.changed[i] = !std::equal(before.begin(), before.end(), para.begin(), para.end());
      from = part.ends[i];
    }
  };
  steps.finish = [&](std::size_t k) {
    const Part& part = parts[k % window];
    uint32_t from = 0;
    for (std::size_t i = 0; i < part.ends.size(); ++i) {
      if (part.changed[i] != 0)
        text.ReplacePara(part.first + static_cast<uint32_t>(i),
                         std::span<const uint8_t>(part.bytes).subspan(from, part.ends[i] - from));
      from = part.ends[i];
    }
    return true;
  };
  // Closing the update on the way out, whatever a worker threw.
  struct Update {
    TDocumentText& text;
    ~Update() { text.EndUpdate(); }
  } update{text};
  platform::RunOrderedWork(steps, workers, window);
}

}  // namespace nuvel
