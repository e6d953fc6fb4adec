// Runs a 20 MB Hebrew/English text through a rule file of 500 rules, in
// memory (RunRules) and through FilterFile with its files, and prints the
// throughput. Target: at least 20 MB/s. Then the whole command path over a
// Hebrew document opened from the same text, kept in storage order (its
// text handed out as lines in reading order, filtered, turned back and read
// into the editor) against FilterFile alone over the text as it reads, the
// document's result in reading order checked against the engine's.
// Target: the path costs at most twice the engine. Its files go into a
// scratch folder of its own under TMPDIR. Usage: bench_filter.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/scratch_folder.h"
#include "bench/self_check.h"
#include "bench/storage_order_text.h"
#include "editor/heb_text_editor.h"
#include "tools/editor_hand_off.h"
#include "tools/filter_file.h"
#include "tools/rule_applier.h"
#include "tools/rule_compiler.h"

namespace fs = std::filesystem;

namespace {

// The text: 20 MB, 500 KB in the self-check.
std::size_t TextBytes() { return nuvel::bench::Sized<std::size_t>(20'000'000, 500'000); }

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string Word(std::mt19937& random, bool hebrew) {
  std::string word;
  const std::size_t length = 2 + random() % 6;
  for (std::size_t i = 0; i < length; ++i) {
    word += hebrew ? char(0xE0 + random() % 27) : char('a' + random() % 26);
  }
  return word;
}

// The rule file: English and Hebrew word replacements, digits, numbers,
// punctuation, blank lines and groups.
std::vector<std::string> MakeRules(const std::vector<std::string>& english, const std::vector<std::string>& hebrew) {
  std::vector<std::string> rules = {
      "/* benchmark rules: replacements of English and Hebrew words */",
      "MACRO HEB:[\\224-\\250]/* = */",
      "$$=$                /* blank lines */",
      "  = ",
      "{#}.{#}=&0,&1",
      "{[0-9]*}%=<&0>",
      "[,;]=.",
      "\\224\\225=\\225\\224",
      "q{?}u=Q&0U",
  };
  std::size_t e = 0;
  std::size_t h = 0;
  while (rules.size() < 502) {  // 500 rules besides the comment and the MACRO line
    if (rules.size() % 5 == 0) {
      rules.push_back(hebrew[h] + "=" + "<" + english[h] + ">");
      ++h;
    } else {
      std::string upper = english[100 + e];
      for (char& c : upper) c = char(c - 32);
      rules.push_back(english[100 + e] + "=" + upper);
      ++e;
    }
  }
  return rules;
}

int Main() {
  const nuvel::bench::ScratchFolder scratch("nuvel-bench-filter");
  const fs::path& folder = scratch.Path();
  const nuvel::bench::LoadAtStartAndEnd load;
  std::mt19937 random(20261210);
  std::vector<std::string> english;
  std::vector<std::string> hebrew;
  for (int i = 0; i < 1500; ++i) english.push_back(Word(random, false));
  for (int i = 0; i < 1500; ++i) hebrew.push_back(Word(random, true));

  std::string text;
  text.reserve(TextBytes() + 100);
  std::size_t lineLength = 0;
  while (text.size() < TextBytes()) {
    const unsigned pick = random() % 20;
    if (pick < 9) {
      text += english[random() % english.size()];
    } else if (pick < 17) {
      text += hebrew[random() % hebrew.size()];
    } else {
      text += std::to_string(random() % 10000);
      if (pick == 19) text += "." + std::to_string(random() % 100);
    }
    text += (random() % 12 == 0) ? ", " : " ";
    if ((lineLength += 8) > 70) {
      text += (random() % 10 == 0) ? "\r\n\r\n" : "\r\n";
      lineLength = 0;
    }
  }
  const std::vector<std::string> rules = MakeRules(english, hebrew);
  {
    std::ofstream file(folder / "bench.RLE", std::ios::binary);
    for (const auto& r : rules) file << r << "\r\n";
  }
  const nuvel::tools::RuleSet compiled = nuvel::tools::CompileRules(rules);
  const double mb = double(text.size()) / 1e6;
  std::printf("text: %.1f MB, rules: %zu\n", mb, compiled.rules.size());

  // Best of three runs each, so other work on the machine weighs less.
  std::vector<uint8_t> out;
  double inMemory = 1e9;
  double withFiles = 1e9;
  uintmax_t filteredSize = 0;
  for (int round = 0; round < nuvel::bench::Sized(3, 1); ++round) {
    auto start = std::chrono::steady_clock::now();
    out = nuvel::tools::RunRules(compiled, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    inMemory = std::min(inMemory, Seconds(start));

    std::ofstream(folder / "text.txt", std::ios::binary).write(text.data(), std::streamsize(text.size()));
    start = std::chrono::steady_clock::now();
    nuvel::tools::FilterFile((folder / "bench.txt").string(), (folder / "text.txt").string(),
                             (folder / "text.txt").string(), {});
    withFiles = std::min(withFiles, Seconds(start));
    filteredSize = fs::file_size(folder / "text.txt");
  }

  std::printf("RunRules in memory (best of 3): %.3f s  %.1f MB/s  (output %.1f MB)\n", inMemory, mb / inMemory,
              double(out.size()) / 1e6);
  std::printf("FilterFile, rule file (best):  %.3f s  %.1f MB/s  (output %.1f MB%s)\n", withFiles, mb / withFiles,
              double(filteredSize) / 1e6, filteredSize == out.size() ? "" : ", DIFFERENT SIZE");
  std::printf("target: at least 20 MB/s; ratio to target %.2f  %s\n", (mb / withFiles) / 20.0,
              mb / withFiles >= 20.0 ? "PASS" : "BELOW TARGET");

  // The whole path: a Hebrew document opened from the text, filtered by the
  // same rule file as the Super Find command runs it, against FilterFile
  // alone over the same lines in reading order.
  const std::string storedText = nuvel::bench::StorageOrderText(false, text);
  const std::span<const uint8_t> stored(reinterpret_cast<const uint8_t*>(storedText.data()), storedText.size());
  const auto logicalLines = [](const nuvel::THebTextEditor& editor) {
    std::vector<uint8_t> out;
    nuvel::tools::EmitEditorLines(
        editor, [&out](std::span<const uint8_t> piece) { out.insert(out.end(), piece.begin(), piece.end()); },
        editor.Engm());
    return out;
  };
  nuvel::THebTextEditor document;
  document.SetEngm(false);
  document.LoadText(stored);
  const std::vector<uint8_t> lines = logicalLines(document);
  const double documentMb = double(lines.size()) / 1e6;
  double engine = 1e9;
  double wholePath = 1e9;
  std::string engineResult;
  std::vector<uint8_t> kept;
  for (int round = 0; round < nuvel::bench::Sized(3, 1); ++round) {
    std::ofstream(folder / "lines.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(lines.data()), std::streamsize(lines.size()));
    auto start = std::chrono::steady_clock::now();
    nuvel::tools::FilterFile((folder / "bench").string(), (folder / "lines.txt").string(),
                             (folder / "lines.txt").string(), {});
    engine = std::min(engine, Seconds(start));
    std::ifstream result(folder / "lines.txt", std::ios::binary);
    engineResult.assign(std::istreambuf_iterator<char>(result), std::istreambuf_iterator<char>());

    document.LoadText(stored);
    start = std::chrono::steady_clock::now();
    nuvel::tools::FilterEditorText(document, (folder / "bench").string(), {});
    wholePath = std::min(wholePath, Seconds(start));
    kept = logicalLines(document);
  }
  // The engine's result as the editor holds a text read from a file, in
  // reading order (its trailing blanks dropped as loading drops them).
  nuvel::THebTextEditor check;
  check.LoadString(engineResult);
  const bool sameResult = nuvel::tools::EditorLines(check) == kept;
  const double ratio = wholePath / engine;
  std::printf("document: %.1f MB in %d paragraphs\n", documentMb, document.ParaCount());
  std::printf("FilterFile over its lines (best):   %.3f s  %.1f MB/s\n", engine, documentMb / engine);
  std::printf("whole path, editor to editor (best): %.3f s  %.1f MB/s  (result %s)\n", wholePath,
              documentMb / wholePath, sameResult ? "the same" : "DIFFERENT");
  std::printf("whole path / engine: %.2f  target: at most 2.00  %s\n", ratio, ratio <= 2.0 ? "PASS" : "BELOW TARGET");
  if (filteredSize != out.size() || !sameResult) return 2;
  return nuvel::bench::CheckedStatus(mb / withFiles >= 20.0 && ratio <= 2.0 ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  nuvel::bench::TakeCheckFlag(argc, argv);
  return nuvel::bench::GuardedMain(Main);
}
