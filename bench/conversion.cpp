// Conversion speed over 50 MB of mixed Hebrew and English text, once without
// points and once with them: mode 2 (Windows-1255) in through ConvertWholeText
// as loading and the clipboard run it, and out as saving runs it (with the
// points put in canonical order), beside the C library's iconv turning the
// same Windows-1255 bytes into UTF-16 in the same run. Target: each of the
// four at least 3 times iconv's speed on the same file.
//
// Usage: bench_conversion [program folder holding DIDOD.drf]
// (default: the build tree's program folder, ../program beside bench/).
#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/self_check.h"
#include "bench/bench_report.h"
#include "core/charset.h"
#include "core/conv_context.h"
#include "core/conv_table.h"
#include "core/shared_state.h"
#include "formats/text_conversion.h"
#include "platform/program_path.h"

namespace {

// The text: 50 MB, 512 KB in the self-check.
std::size_t TextSize() { return nuvel::bench::Sized<std::size_t>(50u * 1024 * 1024, 512u * 1024); }
// False once a conversion has not given the bytes it should.
bool resultsAgree = true;
constexpr double kTarget = 3.0;

// Mixed text of the system's own set: English words, Hebrew words, digits,
// punctuation, line ends (CR LF). With `points`, the Hebrew words carry
// vowels, dagesh and dots, partly as the set's own pointed letters.
std::vector<uint8_t> MakeText(bool points) {
  std::mt19937 random(5784);
  const char* english[] = {"the", "editor", "converts", "text", "between", "character", "sets", "and", "Unicode"};
  const std::vector<std::vector<uint8_t>> pointed = {
      {0xF9, 0xC8, 0xEC, 0x8D, 0xED},            // shalom
      {0x81, 0xC0, 0xF8, 0xC5, 0xE0, 0xF9, 0xC4, 0xE9, 0xFA},
      {0xF1, 0xC5, 0xF4, 0xC6, 0xF8},            // sefer
      {0x98, 0xC8, 0xEE, 0xC7, 0xE9, 0xED},
      {0xE3, 0xC8, 0xE1, 0xC8, 0xF8},
      {0x9B, 0xC8, 0xF0, 0xC8, 0xE4},
      {0xEB, 0xC0, 0xFA, 0xC8, 0x81, 0xC4, 0xE9, 0xED},
      {0x8D, 0xEC, 0xED},
      {0xE9, 0xC0, 0xF8, 0xC8, 0x8D, 0xF9, 0xC8, 0xEC, 0xC4, 0xE9, 0xED},
  };
  const std::vector<std::vector<uint8_t>> plain = {
      {0xF9, 0xEC, 0xE5, 0xED}, {0xE1, 0xF8, 0xE0, 0xF9, 0xE9, 0xFA}, {0xF1, 0xF4, 0xF8},
      {0xF9, 0xEE, 0xE9, 0xED}, {0xE3, 0xE1, 0xF8},   {0xF9, 0xF0, 0xE4},
      {0xEB, 0xFA, 0xE1, 0xE9, 0xED}, {0xE5, 0xEC, 0xED}, {0xE9, 0xF8, 0xE5, 0xF9, 0xEC, 0xE9, 0xED},
  };
  const auto& hebrew = points ? pointed : plain;
  std::vector<uint8_t> text;
  text.reserve(TextSize() + 64);
  while (text.size() < TextSize()) {
    const unsigned pick = random() % 10;
    if (pick < 4) {
      const char* w = english[random() % std::size(english)];
      text.insert(text.end(), w, w + std::char_traits<char>::length(w));
    } else if (pick < 9) {
      const auto& w = hebrew[random() % hebrew.size()];
      text.insert(text.end(), w.begin(), w.end());
    } else {
      const char* p[] = {"1999", ",", ".", "-", "(12)"};
      const char* s = p[random() % std::size(p)];
      text.insert(text.end(), s, s + std::char_traits<char>::length(s));
    }
    if (random() % 12 == 0) {
      text.push_back('\r');
      text.push_back('\n');
    } else {
      text.push_back(' ');
    }
  }
  return text;
}

// The time `f` takes, in seconds.
template <typename F>
double Time(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return d.count();
}

double MBs(std::size_t bytes, double s) { return static_cast<double>(bytes) / (1024.0 * 1024.0) / s; }

const char* Verdict(double ratio) { return ratio >= kTarget ? "PASS" : "BELOW TARGET"; }

// Measures one text; true when both ratios reach the target and the
// conversions give the expected bytes.
bool RunText(bool points) {
  using namespace nuvel;
  const std::vector<uint8_t> own = MakeText(points);
  std::vector<uint8_t> cp1255;
  ConvertParagraphOut(PreparedConv(kConvCp1255, true).Settings(), own, cp1255);
  const ConvContext windows{kConvCp1255};
  const char* kind = points ? "with points" : "without points";

  // Five rounds of the three conversions in turn, the best of each kept:
  // the machine may be busy with other work, and a busy spell then slows
  // both sides of a ratio instead of only one.
  std::vector<uint8_t> work;
  std::vector<char> utf16(cp1255.size() * 2 + 16);
  std::size_t iconv_units = 0;
  double in_s = 1e9, out_s = 1e9, iconv_s = 1e9;
  bool in_ok = true, out_ok = true;
  for (int round = 0; round < nuvel::bench::Sized(5, 1); ++round) {
    work = cp1255;
    in_s = std::min(in_s, Time([&] {
                      ConvertWholeText(windows, false, work);
                    }));
    in_ok = in_ok && work == own;
    out_s = std::min(out_s, Time([&] {
                       ConvertParagraphOut(PreparedConv(kConvCp1255, true).Settings(), own, work);
                     }));
    out_ok = out_ok && work == cp1255;
    iconv_s = std::min(iconv_s, Time([&] {
                         iconv_t cd = iconv_open("UTF-16LE", "CP1255");
                         char* in = reinterpret_cast<char*>(cp1255.data());
                         std::size_t inleft = cp1255.size();
                         char* out = utf16.data();
                         std::size_t outleft = utf16.size();
                         iconv(cd, &in, &inleft, &out, &outleft);
                         iconv(cd, nullptr, nullptr, &out, &outleft);
                         iconv_close(cd);
                         iconv_units = static_cast<std::size_t>(out - utf16.data()) / 2;
                       }));
  }

  // Both directions handle the same file: its bytes read in, or written out.
  const double in_ratio = iconv_s / in_s;
  const double out_ratio = iconv_s / out_s;
  std::printf("text %s: %.1f MB own set, %.1f MB Windows-1255\n", kind, own.size() / 1048576.0,
              cp1255.size() / 1048576.0);
  std::printf("  iconv Windows-1255 -> UTF-16:      %8.1f MB/s (%zu units)\n", MBs(cp1255.size(), iconv_s),
              iconv_units);
  std::printf("  mode 2 in  (Windows-1255 -> own):  %8.1f MB/s  ratio %5.2f  target %.0f  %s%s\n",
              MBs(cp1255.size(), in_s), in_ratio, kTarget, Verdict(in_ratio), in_ok ? "" : "  MISMATCH");
  std::printf("  mode 2 out (own -> Windows-1255):  %8.1f MB/s  ratio %5.2f  target %.0f  %s%s\n",
              MBs(cp1255.size(), out_s), out_ratio, kTarget, Verdict(out_ratio), out_ok ? "" : "  MISMATCH");
  resultsAgree = resultsAgree && in_ok && out_ok;
  return in_ok && out_ok && in_ratio >= kTarget && out_ratio >= kTarget;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace nuvel;
  bench::TakeCheckFlag(argc, argv);
  const bench::LoadAtStartAndEnd load;
  std::string folder = argc > 1 ? std::string(argv[1])
                                : (std::filesystem::path(platform::ProgramFile()).parent_path().parent_path() /
                                   "program")
                                      .string();
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  ProgPath = folder;
  DataFileName = "DIDOD.drf";
  if (PreparedConv(kConvCp1255, true).Table()[0x98] != kComposeMark) {
    std::fprintf(stderr, "No conversion tables in %sDIDOD.drf\n", folder.c_str());
    return 1;
  }
  bool all = RunText(false);
  all = RunText(true) && all;
  {
    const std::vector<uint8_t> own = MakeText(true);
    std::vector<char16_t> wide(own.size());
    double uni_s = 1e9;
    for (int round = 0; round < 3; ++round) uni_s = std::min(uni_s, Time([&] { HebToWideBuffer(own, wide); }));
    std::printf("Unicode out (own -> UTF-16):          %8.1f MB/s\n", MBs(own.size(), uni_s));
  }
  std::printf("all targets: %s\n", all ? "PASS" : "BELOW TARGET");
  return bench::StatusOf(all, resultsAgree);
}
