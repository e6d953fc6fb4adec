// The plain-text and Unicode readers on arbitrary bytes: no read past the
// input, paragraphs within the limits each reader keeps, every reader comes
// to the end of its input, the fast UTF-8 check agrees with the
// character-at-a-time decoder, and every road of the plain-run decoder gives
// what the one by table gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "formats/text_form.h"
#include "formats/text_readers.h"
#include "formats/utf8_windows1255.h"

namespace {

class CheckingSink : public nuvel::TParaSink {
 public:
  explicit CheckingSink(std::size_t limit) : limit_(limit) {}
  uint16_t AppendParaText(std::span<const uint8_t> text) override {
    if (text.size() > limit_) std::abort();
    return 0;
  }

 private:
  std::size_t limit_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t which = data[0] % 10;
  // An exact-size copy, so that a read past the end is caught.
  const std::vector<uint8_t> file(data + 1, data + size);
  nuvel::TReaderInput in(file);
  CheckingSink sink(nuvel::kLineBufferSize);
  switch (which) {
    case 0: nuvel::ReadLines(in, sink); break;
    case 1: nuvel::ReadDosText(in, sink); break;
    case 2: nuvel::ReadSmartDos(in, sink, false); break;
    case 3: nuvel::ReadSmartDos(in, sink, true); break;
    case 4:
      in.lineEndChar = nuvel::kEinsteinLineEnd;
      nuvel::ReadSmartDos(in, sink, true);
      break;
    case 5: nuvel::Read3B2(in, sink, "<body>"); break;
    case 6: nuvel::ReadNulRecords(in, sink); break;
    case 7: nuvel::ReadUnicodeText(in, sink, true); return 0;
    case 8: {
      // UTF-8, and what sniffing makes of the same bytes.
      nuvel::TUnicodeReadNotes notes;
      nuvel::ReadUnicodeText(in, sink, false, nuvel::TTextForm::Utf8, &notes);
      (void)nuvel::SniffTextForm(file);
      // The check sixteen bytes at a time says what reading the bytes a
      // character at a time says.
      bool valid = true, multiByte = false;
      for (std::size_t i = 0; valid && i < file.size();) {
        char32_t cp = 0;
        const std::size_t n = nuvel::DecodeUtf8(file, i, cp);
        valid = n != 0;
        multiByte = multiByte || n > 1;
        i += n;
      }
      const nuvel::TUtf8Check check = nuvel::CheckUtf8(file);
      if (check.valid != valid || (valid && check.multiByte != multiByte)) std::abort();
      // A room of the input's size, and one that fills before its end.
      for (const std::size_t room : {file.size(), file.size() / 3}) {
        std::vector<uint8_t> expected(room);
        const nuvel::TUtf8Run want = nuvel::DecodeUtf8PlainRunBy(nuvel::TUtf8Road::Table, file, expected.data(), room);
        for (const nuvel::TUtf8Road road : nuvel::Utf8RoadsHere()) {
          std::vector<uint8_t> out(room);
          const nuvel::TUtf8Run got = nuvel::DecodeUtf8PlainRunBy(road, file, out.data(), room);
          if (got.read != want.read || got.written != want.written ||
              !std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got.written), expected.begin())) {
            std::abort();
          }
        }
      }
      return 0;
    }
    case 9: nuvel::ReadUnicodeText(in, sink, false, nuvel::TTextForm::Utf16BigMark); return 0;
  }
  if (!in.AtEnd()) std::abort();
  return 0;
}
