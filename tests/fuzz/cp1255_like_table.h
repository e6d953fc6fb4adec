#pragma once
// The fuzz targets' Windows-1255 tables: the identity but for the bytes the
// composition and decomposition take (the pointed letters going out; holam,
// dagesh, shin dot and sin dot coming in), as the shipped tables mark them.
#include <cstdint>

#include "core/conv_engine.h"

namespace nuvel::fuzz {

inline ConvTableBytes Cp1255Like(bool out) {
  ConvTableBytes t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(i);
  if (out) {
    for (int b = 0x81; b <= 0x9B; ++b) t[b] = kComposeMark;
  } else {
    for (int b : {0xC9, 0xCC, 0xD1, 0xD2}) t[b] = kComposeMark;
  }
  return t;
}

}  // namespace nuvel::fuzz
