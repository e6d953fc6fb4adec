#include "editor/para_image.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/large_pages.h"
#include "platform/page_prefault.h"

namespace nuvel {

namespace {

// Seven bits a byte, the lowest first; the top bit says more follow.
uint8_t* PutNumber(uint8_t* out, uint64_t v) {
  while (v >= 0x80) {
    *out++ = static_cast<uint8_t>(v | 0x80);
    v >>= 7;
  }
  *out++ = static_cast<uint8_t>(v);
  return out;
}

uint64_t GetNumber(const uint8_t*& p) {
  uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t b = *p++;
    v |= uint64_t{b & 0x7Fu} << shift;
    if ((b & 0x80) == 0) return v;
  }
}

// A paragraph's distance from the one before, signed, as an unsigned number.
uint64_t Zigzag(int64_t d) { return d >= 0 ? uint64_t(d) << 1 : (uint64_t(-(d + 1)) << 1) | 1; }
int64_t Unzigzag(uint64_t v) { return (v & 1) == 0 ? int64_t(v >> 1) : -int64_t(v >> 1) - 1; }

// The most a paragraph's two numbers take: a 32-bit distance and length.
constexpr std::size_t kHeadingMax = 10;

// The fresh room a large image is made present in ahead of its texts, a
// stretch at a time, and how far ahead.
constexpr std::size_t kPrefaultStep = std::size_t{1} << 20;
constexpr std::size_t kPrefaultAhead = 2 * kPrefaultStep;
constexpr std::size_t kPrefaultFrom = std::size_t{64} << 10;
// Images from this size on are offered for large pages.
constexpr std::size_t kLargePagesFrom = std::size_t{4} << 20;

}  // namespace

void TParaImage::TFree::operator()(uint8_t* p) const { std::free(p); }

bool TParaImage::Reserve(std::size_t textBytes, std::size_t paras, TAllocHook hook) {
  const std::size_t need = textBytes + paras * kHeadingMax;
  if (need <= capacity_) return true;
  if (hook != nullptr && !hook(need)) return false;
  auto* grown = static_cast<uint8_t*>(std::realloc(data_.get(), need));
  if (grown == nullptr) return false;
  data_.release();
  data_.reset(grown);
  capacity_ = need;
  prefaulted_ = size_;
  // A large image is offered for large pages: made present 4 KB at a time,
  // its memory takes far longer than the copying into it.
  if (need >= kLargePagesFrom) platform::AdviseLargePages(grown, need);
  return true;
}

TParaImage& TParaImage::operator=(TParaImage&& other) noexcept {
  data_ = std::move(other.data_);
  size_ = std::exchange(other.size_, 0);
  prefaulted_ = std::exchange(other.prefaulted_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  count_ = std::exchange(other.count_, 0);
  firstPara_ = std::exchange(other.firstPara_, 0);
  lastPara_ = std::exchange(other.lastPara_, 0);
  return *this;
}

bool TParaImage::Add(uint32_t para, std::span<const uint8_t> text) {
  if (size_ + kHeadingMax + text.size() > capacity_ &&
      !Reserve(size_ + size_ / 2 + text.size(), 1)) {
    return false;
  }
  if (count_ == 0) firstPara_ = para;
  if (size_ >= kPrefaultFrom && size_ + kPrefaultAhead > prefaulted_ && prefaulted_ < capacity_) {
    // A command that changes many paragraphs fills the room as fast as the
    // system can hand it out a page at a time; once the image is that
    // large, the pages ahead are made present on another thread meanwhile
    // (whole pages within the room).
    const std::size_t until = std::min(capacity_, prefaulted_ + kPrefaultStep);
    platform::PrefaultAhead(data_.get() + prefaulted_, until - prefaulted_);
    prefaulted_ = until;
  }
  uint8_t* out = data_.get() + size_;
  out = PutNumber(out, Zigzag(int64_t{para} - int64_t{lastPara_}));
  out = PutNumber(out, text.size());
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  size_ = static_cast<std::size_t>(out - data_.get()) + text.size();
  lastPara_ = para;
  ++count_;
  return true;
}

void TParaImage::Fit() {
  if (capacity_ - size_ <= size_ / 10) return;
  if (size_ == 0) {
    data_.reset();
    capacity_ = 0;
    return;
  }
  // Shrinking a block gives its rest back where it lies.
  if (auto* fitted = static_cast<uint8_t*>(std::realloc(data_.get(), size_))) {
    data_.release();
    data_.reset(fitted);
    capacity_ = size_;
  }
}

void TParaImage::ForEach(const std::function<void(uint32_t, std::span<const uint8_t>)>& each) const {
  const uint8_t* p = data_.get();
  int64_t para = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    para += Unzigzag(GetNumber(p));
    const auto length = static_cast<std::size_t>(GetNumber(p));
    each(static_cast<uint32_t>(para), std::span<const uint8_t>(p, length));
    p += length;
  }
}

}  // namespace nuvel
