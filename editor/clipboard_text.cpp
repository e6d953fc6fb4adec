/*
 * Turns the editor's byte text into the two clipboard forms, and turns a clipboard paste back into
 * byte text. BuildClipboardCopy converts each chunk with the document's conversion into CR LF
 * separated bytes plus UTF-16 text in logical order; in the Unicode mode it gives only the wide
 * text. ClipboardCopyOfBytes wraps bytes unchanged. TextFromClipboard uses the wide text in the
 * Unicode mode; otherwise it prefers the program's own bytes and falls back to wide text read as
 * Windows-1255, then returns the result to storage order line by line.
 */
#include "editor/clipboard_text.h"

#include <algorithm>
#include <memory>

#include "core/charset.h"
#include "core/conv_engine.h"
#include "core/cp1255_look_alikes.h"
#include "core/point_order.h"
#include "core/border_order.h"
#include "formats/windows1255.h"

namespace nuvel {
namespace {

void BlankControlBytes(std::vector<uint8_t>& text) {
  for (uint8_t& b : text) {
    // Bytes 1..9 become spaces; byte 0 and bytes from 10 up, including LF and CR, are kept.
    if (b > 0 && b < 10) b = ' ';
  }
}

// Plain text of another program ends its lines with LF or CR LF: each line
// end becomes CR LF, as the byte text has it.
void CrLfLineEnds(std::vector<uint8_t>& text) {
  if (std::find(text.begin(), text.end(), uint8_t{10}) == text.end()) return;
  std::vector<uint8_t> out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR is added only before an LF that has none, so existing pairs stay single: "a\nb\r\n"
    // becomes "a\r\nb\r\n".
    if (text[i] == 10 && (i == 0 || text[i - 1] != 13)) out.push_back(13);
    out.push_back(text[i]);
  }
  text.swap(out);
}

}  // namespace

namespace {

// The chunk in logical order as the desktop's plain text: its pointed
// letters as letters and points in Unicode's canonical order.
std::u16string DesktopText(std::vector<uint8_t> chunk, bool turn, bool englishDocument, const PreparedConv& cp1255) {
  // Turned to logical order first, so the desktop text reads in logical order whatever the storage
  // order is.
  if (turn) StorageToLogical(englishDocument, chunk);
  std::vector<uint8_t> out;
  ConvertBytes(cp1255.Settings(), chunk, out);
  PutPointsInCanonicalOrder(out);
  return DecodeWindows1255(out);
}

}  // namespace

TClipboardCopy BuildClipboardCopy(std::span<const std::vector<uint8_t>> chunks, const ConvContext& conversion,
                                  bool englishDocument) {
  TClipboardCopy out;
  std::vector<uint8_t> text;
  const bool turns = !conversion.NoConversion();
  if (conversion.mode == kConvUnicode) {
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      // In the Unicode mode, chunks are joined by a single LF, unlike the CR LF used for the byte
      // form below.
      if (i > 0) text.push_back(10);
      std::vector<uint8_t> chunk = chunks[i];
      if (turns) StorageToLogical(englishDocument, chunk);
      text.insert(text.end(), chunk.begin(), chunk.end());
    }
    BlankControlBytes(text);
    out.unicodeOnly = true;
    out.unicodeText.resize(text.size());
    // One wide character per byte: the buffer is sized to the byte count before it is filled.
    HebToWideBuffer(text, std::span<char16_t>(out.unicodeText.data(), out.unicodeText.size()));
    return out;
  }
  const int mode = conversion.mode;
  // Windows programs take logical order; the plain text of the desktop is
  // always logical, whatever the byte text is.
  const bool reorder = mode == kConvCp1255 && turns;
  // Points are put in order only when a conversion takes place and the output is Windows-1255 or
  // the Windows fonts mode, or Windows-1255 is forced.
  const bool pointsInOrder = turns && (mode == kConvCp1255 || mode == kConvWindowsFonts || conversion.ForceCp1255());
  std::u16string desktop;
  // The table of mode 2 going out, prepared once for a whole copy.
  std::optional<PreparedConv> cp1255;
  // When the converted bytes are themselves Windows-1255 in logical order, the desktop text is
  // decoded from them; otherwise each chunk gets a separate Windows-1255 conversion.
  if (!reorder) cp1255.emplace(kConvCp1255, true);
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    if (i > 0) desktop += u'\n';
    // DesktopText gets its own copy, so the chunk converted below still starts in storage order.
    if (!reorder) desktop += DesktopText(chunks[i], turns, englishDocument, *cp1255);
    std::vector<uint8_t> chunk = chunks[i];
    if (reorder) StorageToLogical(englishDocument, chunk);
    ConvertWholeText(conversion, true, chunk);
    if (pointsInOrder) PutPointsInCanonicalOrder(chunk);
    BlankControlBytes(chunk);
    if (reorder) desktop += DecodeWindows1255(chunk);
    text.insert(text.end(), chunk.begin(), chunk.end());
    // CR LF goes only between chunks, never after the last one.
    if (i + 1 < chunks.size()) text.insert(text.end(), {13, 10});
  }
  for (char16_t& c : desktop) {
    // The desktop text gets the same blanking of 1..9 that the bytes received chunk by chunk.
    if (c > 0 && c < 10) c = u' ';
  }
  out.unicodeText = std::move(desktop);
  out.bytes = std::move(text);
  return out;
}

TClipboardCopy ClipboardCopyOfBytes(std::span<const uint8_t> bytes) {
  TClipboardCopy out;
  out.bytes.assign(bytes.begin(), bytes.end());
  std::u16string wide(bytes.size(), u'\0');
  HebToWideBuffer(bytes, wide);
  out.unicodeText.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // A CR followed by LF is dropped, so CR LF lines become LF in the wide text; a CR on its own
    // stays.
    if (wide[i] == u'\r' && i + 1 < wide.size() && wide[i + 1] == u'\n') continue;
    out.unicodeText += wide[i];
  }
  return out;
}

std::optional<std::vector<uint8_t>> TextFromClipboard(const TClipboardPaste& paste, const ConvContext& conversion,
                                                      std::optional<bool> englishDocument) {
  // With no known document language, or with no conversion, the text is kept in the order it
  // arrived.
  const bool reorderable = englishDocument.has_value() && !conversion.NoConversion();
  auto toStorage = [&](std::vector<uint8_t>& text) {
    if (!reorderable) return;
    // Line by line: the paste may hold several.
    std::size_t start = 0;
    // i runs up to text.size() inclusive so that a last line without a line end is turned too; a
    // CR LF pair yields an empty span between the two bytes.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == 13 || text[i] == 10) {
        LogicalToStorage(*englishDocument, std::span<uint8_t>(text.data() + start, i - start));
        start = i + 1;
      }
    }
  };
  if (conversion.mode == kConvUnicode && paste.unicodeText) {
    std::vector<uint8_t> text(paste.unicodeText->size());
    WideToHebBuffer(*paste.unicodeText, text);
    // Zero bytes are dropped before line ends are fixed.
    std::erase(text, 0);
    CrLfLineEnds(text);
    toStorage(text);
    return text;
  }
  std::vector<uint8_t> text;
  bool logical = false;
  ConvContext pasted = conversion;
  if (paste.bytes) {
    text = *paste.bytes;
    // The program's own bytes count as logical only in the Windows-1255 mode; in other modes they
    // are taken as storage order and not turned.
    logical = conversion.mode == kConvCp1255;
  } else if (paste.unicodeText) {
    // Plain text of another program: logical order, taken as Windows-1255.
    text = EncodeWindows1255(*paste.unicodeText);
    CrLfLineEnds(text);
    // The conversion switches to Windows-1255 for this paste alone; pasted is a copy, so the
    // caller's context is unchanged.
    pasted.mode = kConvCp1255;
    logical = true;
  } else {
    return std::nullopt;
  }
  std::erase(text, 0);
  const int mode = pasted.WholeTextMode();
  std::vector<uint8_t> expanded;
  // Look-alike expansion runs only for a real conversion in the Windows-1255 or Windows fonts
  // whole-text mode, and replaces the text only when it returns true.
  if (!pasted.NoConversion() && (mode == kConvCp1255 || mode == kConvWindowsFonts) &&
      ExpandCp1255LookAlikes(text, expanded)) {
    text.swap(expanded);
  }
  ConvertWholeText(pasted, false, text);
  // Only logical text is turned back to storage order, after the conversion has run.
  if (logical) toStorage(text);
  return text;
}

}  // namespace nuvel
