#include "formats/paragraph_out_conversion.h"

#include "core/conv_cp1255_runs.h"
#include "formats/text_conversion.h"

namespace nuvel {

TParagraphOutConversion::TParagraphOutConversion(int mode) {
  if (mode == kConvNone || mode == kConvUnicode) return;
  prepared_.emplace(mode, true);
  converts_ = ModeConvertsBytes(mode);
}

void TParagraphOutConversion::Convert(std::span<const uint8_t> para, std::vector<uint8_t>& out) const {
  if (!converts_ || para.empty()) {
    out.assign(para.begin(), para.end());
    return;
  }
  ConvertParagraphOut(prepared_->Settings(), para, out);
}

void TParagraphOutConversion::Append(std::span<const uint8_t> para, std::vector<uint8_t>& out,
                                     std::vector<uint8_t>& scratch) const {
  if (converts_ && !para.empty() && prepared_->Settings().mode == kConvCp1255) {
    // Converted where it goes: Windows-1255 orders a paragraph's points
    // among its own bytes, and a line end before them stops that.
    AppendCp1255Runs(prepared_->Settings(), para, out);
    return;
  }
  Convert(para, scratch);
  out.insert(out.end(), scratch.begin(), scratch.end());
}

}  // namespace nuvel
