// Windows-1255 text read a letter and its points at a time, as the load
// reads pointed text (a table of clusters and one of words, kept from one
// input to the next as from one paragraph to the next), on arbitrary bytes:
// it makes what the composition makes, refuses with nothing made, and where
// it says saving gives the paragraph back, saving does.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/conv_cp1255_clusters.h"
#include "core/conv_cp1255_runs.h"
#include "core/conv_engine.h"
#include "tests/fuzz/cp1255_like_table.h"

namespace {

nuvel::ConvSettings Settings(const nuvel::ConvTableBytes& table, bool out) {
  nuvel::ConvSettings s;
  s.mode = nuvel::kConvCp1255;
  s.out = out;
  s.table = table.data();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const nuvel::ConvTableBytes kOut = nuvel::fuzz::Cp1255Like(true);
  static const nuvel::ConvTableBytes kIn = nuvel::fuzz::Cp1255Like(false);
  static const nuvel::ConvSettings in = Settings(kIn, false);
  static const nuvel::ConvSettings out = Settings(kOut, true);
  static nuvel::TCp1255Clusters clusters(in, out, [] {
    std::array<bool, 256> counted{};
    for (int b = 0x80; b <= 0x9F; ++b) counted[b] = true;
    return counted;
  }());
  // Each line a paragraph.
  std::vector<uint8_t> got, expected, back;
  for (std::size_t at = 0; at <= size;) {
    std::size_t end = at;
    while (end < size && data[end] != '\n') ++end;
    // An exact-size copy, so that a read past the paragraph is caught.
    const std::vector<uint8_t> para(data + at, data + end);
    got.assign(3, 'x');
    nuvel::TCp1255Clusters::TFound found;
    if (clusters.Convert(para, got, found)) {
      expected.assign(3, 'x');
      nuvel::ComposeCp1255Runs(in, para, expected);
      if (got != expected) std::abort();
      if (found.provenBack) {
        nuvel::WriteCp1255Runs(out, std::span<const uint8_t>(got).subspan(3), back);
        if (back != para) std::abort();
      }
    } else if (got.size() != 3) {
      std::abort();
    }
    at = end + 1;
  }
  return 0;
}
