#pragma once
// The texts of many paragraphs as they were before one command changed
// them, kept outside the undo block as one record: a command that changes
// thousands of paragraphs at once (Replace All) stays one undo step however
// few of its records the block could hold. Undoing puts the texts back and
// keeps the ones it replaced, so that redoing is the same exchange.
//
// The texts are packed one after the other, each behind its paragraph's
// distance from the one before and its length (a byte or two each for
// most paragraphs), so the image takes about what the paragraphs take in
// a file with their line ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>

namespace nuvel {

class TParaImage {
 public:
  // Answers false to refuse memory of the given size (tests use it).
  using TAllocHook = bool (*)(std::size_t bytes);

  TParaImage() = default;
  TParaImage(TParaImage&& other) noexcept { *this = std::move(other); }
  TParaImage& operator=(TParaImage&& other) noexcept;

  // Makes room for `textBytes` of text in `paras` paragraphs before
  // anything is put in, so that adding them cannot run out of memory
  // halfway; false when memory cannot hold that much.
  bool Reserve(std::size_t textBytes, std::size_t paras, TAllocHook hook = nullptr);
  // Adds paragraph `para`'s text; each paragraph at most once. False, and
  // the image no longer whole, when it outgrows the room reserved and
  // memory cannot give more.
  bool Add(uint32_t para, std::span<const uint8_t> text);
  // Gives back the room reserved beyond a tenth more than the texts take.
  void Fit();

  bool Empty() const { return count_ == 0; }
  std::size_t Count() const { return count_; }
  uint32_t FirstPara() const { return firstPara_; }
  // The memory the image takes.
  std::size_t Bytes() const { return capacity_; }

  // Calls `each(para, text)` for every paragraph, in the order added.
  void ForEach(const std::function<void(uint32_t, std::span<const uint8_t>)>& each) const;

 private:
  struct TFree {
    void operator()(uint8_t* p) const;
  };
  // One block from malloc: a large reservation is address space the
  // texts fill as they come, and giving its rest back shrinks it in place.
  std::unique_ptr<uint8_t, TFree> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
  // The room before this offset has been written or asked to be made
  // present ahead of the texts (see Add).
  std::size_t prefaulted_ = 0;
  uint32_t firstPara_ = 0;
  uint32_t lastPara_ = 0;
};

}  // namespace nuvel
