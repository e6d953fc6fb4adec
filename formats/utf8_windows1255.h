#pragma once
// UTF-8 text against Windows-1255 bytes a stretch at a time, for the large
// files of other programs: checking that bytes are UTF-8, decoding the plain
// run of a line (characters the code page holds as one byte of the same
// character) and encoding bytes back. Each does what the character-at-a-time
// routines of text_form.h and windows1255.h do, sixteen bytes at a time where
// the bytes are ASCII (and, decoding where the processor has SSSE3, Hebrew
// letters and points too), and by table for the other two-byte characters
// (Latin-1 and the rest of the Hebrew block) in between.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nuvel {

struct TUtf8Check {
  bool valid = true;       // every sequence is valid UTF-8 (as DecodeUtf8 takes it)
  bool multiByte = false;  // at least one sequence is longer than a byte
};
TUtf8Check CheckUtf8(std::span<const uint8_t> bytes);

struct TUtf8Run {
  std::size_t read = 0;     // bytes of `in` taken
  std::size_t written = 0;  // bytes put in `out`
};
// Decodes the start of `in` into at most `room` bytes at `out`, as long as
// each character is one Windows-1255 byte that reads back as the same
// character and is none of zero, CR and LF. Stops before the first other
// character (a line end, a zero, a character of three or four bytes, one the
// code page holds otherwise or not at all, a byte that is not UTF-8), at the
// end of `in` or when `room` is full.
// The run may write any of the `room` bytes past those it puts there.
TUtf8Run DecodeUtf8PlainRun(std::span<const uint8_t> in, uint8_t* out, std::size_t room);

// The ways DecodeUtf8PlainRun can go, each giving the same: a character at
// a time by table (any processor); sixteen bytes at a time over ASCII
// (SSE2); sixteen bytes at a time over ASCII, Hebrew letters and points
// (SSSE3, where the processor has it). DecodeUtf8PlainRun takes the fastest
// the processor allows.
enum class TUtf8Road { Table, Ascii16, Hebrew16 };
// The roads this processor can take.
std::vector<TUtf8Road> Utf8RoadsHere();
// DecodeUtf8PlainRun by the given road (by table where it is not here).
TUtf8Run DecodeUtf8PlainRunBy(TUtf8Road road, std::span<const uint8_t> in, uint8_t* out, std::size_t room);

// Appends the UTF-8 of Windows-1255 bytes (each through Windows1255ToUnicode).
void AppendWindows1255AsUtf8(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);

}  // namespace nuvel
