#pragma once
// The form a file of plain ASCII bytes is read in. Such a file is both
// Windows-1255 and UTF-8 text. Under a locale whose character set is UTF-8
// it is taken as UTF-8, so that what is typed into it is saved as the
// desktop's other programs read it. That holds where the bytes choose the
// form (files of other programs, read as lines or as Unicode text) and no
// edit configuration fixes the reading; the system's own forms (.NVW, .NVS,
// the DOS formats, 3B2) and the configurations (3B2, which forces
// Windows-1255, Nuvel DOS, Tag, Program Editor, NUL records) keep reading
// such a file as bytes.
#include <cstdint>
#include <span>

#include "core/conv_context.h"
#include "formats/load_rule.h"

namespace nuvel {

// A file with no byte above 0x7F; an empty file too, which is then written
// as the locale's text like the files of plain ASCII.
bool IsPlainAscii(std::span<const uint8_t> bytes);

// Whether a plain ASCII file loaded by `rule` under `config` is read as
// UTF-8, `localeIsUtf8` telling the locale's character set.
bool ReadsAsciiAsUtf8(const TLoadRule& rule, TEditConfig config, bool localeIsUtf8);

// The same, with the locale of the environment (see CurrentCharsetLocale).
bool ReadsAsciiAsUtf8(const TLoadRule& rule, TEditConfig config);

}  // namespace nuvel
