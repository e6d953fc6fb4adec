// Paragraph storage benchmark: texts of mixed Hebrew and English paragraphs
// (20,000 paragraphs a megabyte), wrapped at 80 columns, loaded paragraph by
// paragraph, then random jumps to paragraphs and lines, typing at random
// places and undoing it. A vector of strings split from the same bytes is the
// baseline, loaded in rounds in turn with the list (medians compared). The
// sizes in megabytes are the arguments (1 5 25 50 when none are given); each
// prints its figures and its ratios against their targets, and the exit
// status is 0 only when every target is met.
//   bench_storage [MB...]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/mixed_text.h"
#include "bench/self_check.h"
#include "editor/para_list.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Memory the process holds: its resident pages. The list keeps its nodes
// and texts in memory mapped for them as well as on the heap, so the heap's
// own count would miss most of it.
size_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long size = 0, resident = 0;
  const int got = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  return got == 2 ? resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

// Set when a count differs from the text's: an error, not a missed target.
bool mismatch = false;

const char* Verdict(double ratio, double target) { return ratio <= target ? "PASS" : "BELOW TARGET"; }

// Returns true when every target is met.
bool RunSize(double megabytes) {
  const auto kParagraphs = static_cast<uint32_t>(megabytes * 20000);
  std::printf("=== %.0f MB ===\n", megabytes);
  std::vector<uint32_t> starts;
  const std::string text = nuvel::bench::MakeMixedText(kParagraphs, &starts);
  starts.push_back(static_cast<uint32_t>(text.size()) + 2);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  auto paragraph = [&](uint32_t i) {
    return std::span<const uint8_t>(bytes + starts[i], starts[i + 1] - starts[i] - 2);
  };
  std::printf("text: %zu bytes, %u paragraphs\n", text.size(), kParagraphs);

  // Baseline: the same bytes split into strings.
  auto loadBaseline = [&] {
    const auto t0 = Clock::now();
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < kParagraphs; ++i) {
      auto p = paragraph(i);
      lines.emplace_back(reinterpret_cast<const char*>(p.data()), p.size());
    }
    const double seconds = Seconds(t0);
    if (lines.size() != kParagraphs) {
      std::printf("BASELINE MISMATCH\n");
      mismatch = true;
    }
    return seconds;
  };
  // Load through AppendPara, wrapping at 80; with `resident`, the peak of
  // the process's resident memory is followed as it goes.
  auto loadList = [&](nuvel::TNvcParaList& list, size_t* resident) {
    list.SetWrapColumn(80);
    // As a Hebrew document read from another program's file: its English
    // words are kept whole on their screen lines.
    list.SetWrapRuns(nuvel::TWrapRuns::HebrewDocument);
    const auto t0 = Clock::now();
    for (uint32_t i = 0; i < kParagraphs - 1; ++i) {
      list.AppendPara(paragraph(i), false);
      if (resident != nullptr && (i & 0xFFFF) == 0) *resident = std::max(*resident, ResidentBytes());
    }
    // The last paragraph of the text goes into the list's own last paragraph.
    list.InsertText(nullptr, list.ParaCount(), paragraph(kParagraphs - 1), 1);
    list.UndoBuffer().Clear();
    return Seconds(t0);
  };
  // Rounds of the two in turn, each list gone before the next round, the
  // last one kept for the rest: the machine may be busy with other work,
  // and the medians of interleaved rounds keep a busy spell from deciding
  // the ratio.
  constexpr int kLoadRounds = 5;
  std::vector<double> baselines, loads;
  for (int round = 0; round + 1 < kLoadRounds; ++round) {
    baselines.push_back(loadBaseline());
    malloc_trim(0);
    nuvel::TNvcParaList list(nullptr, true, 65535);
    loads.push_back(loadList(list, nullptr));
  }
  baselines.push_back(loadBaseline());
  malloc_trim(0);
  const size_t residentBefore = ResidentBytes();
  size_t residentPeak = residentBefore;
  nuvel::TNvcParaList list(nullptr, true, 65535);
  loads.push_back(loadList(list, &residentPeak));
  const double baseline = nuvel::bench::Median(baselines);
  const double load = nuvel::bench::Median(loads);
  std::printf("baseline vector<string> load: %.3f s (median of %d)\n", baseline, kLoadRounds);
  // The first round takes the system's fresh memory, which may first have
  // to be made whole into large pages; later rounds may find it ready.
  std::printf("first round: list %.3f s, baseline %.3f s\n", loads.front(), baselines.front());
  residentPeak = std::max(residentPeak, ResidentBytes());
  const double storage = static_cast<double>(residentPeak - residentBefore);
  std::printf("list load: %.3f s (median of %d), %u paragraphs, %u lines, %lld bytes\n", load, kLoadRounds,
              list.ParaCount(), list.LineCount(), static_cast<long long>(list.ByteCount()));
  const bool whole = list.ByteCount() == static_cast<int64_t>(text.size());
  if (!whole) {
    std::printf("BYTE COUNT MISMATCH\n");
    mismatch = true;
  }
  std::printf("list memory (resident): %.1f MB\n", storage / 1e6);

  // Jumps against steps.
  std::mt19937 rng(7);
  constexpr uint32_t kSteps = 2000000;
  constexpr uint32_t kJumps = 200000;
  uint64_t sink = 0;
  auto firstByte = [](nuvel::TParaNode* node) { return node->Length() > 0 ? node->GetText()[0] : 0u; };
  // Best of many short rounds, a round of steps and a round of jumps in
  // turn: the machine may be busy with other work, and a busy spell then
  // slows both sides of a ratio instead of only one.
  auto timePair = [&](auto&& step, auto&& jump) {
    double bestStep = 1e9, bestJump = 1e9;
    const uint32_t stepsPerRound = kSteps / 10, jumpsPerRound = kJumps / 10;
    for (uint32_t round = 0; round < 30; ++round) {
      auto s = Clock::now();
      for (uint32_t i = (round % 10) * stepsPerRound, end = i + stepsPerRound; i < end; ++i) step(i);
      bestStep = std::min(bestStep, Seconds(s) / stepsPerRound);
      s = Clock::now();
      for (uint32_t i = (round % 10) * jumpsPerRound, end = i + jumpsPerRound; i < end; ++i) jump(i);
      bestJump = std::min(bestJump, Seconds(s) / jumpsPerRound);
    }
    return std::pair{bestStep, bestJump};
  };
  std::vector<uint32_t> targets(kJumps);
  for (auto& t : targets) t = 1 + rng() % kParagraphs;
  const auto [paraStep, paraJump] =
      timePair([&](uint32_t i) { sink += firstByte(list.GetParaNode(1 + i % kParagraphs)); },
               [&](uint32_t i) { sink += firstByte(list.GetParaNode(targets[i])); });
  // The same without reading the text: the lookup and the node alone.
  const auto [nodeStep, nodeJump] =
      timePair([&](uint32_t i) { sink += list.GetParaNode(1 + i % kParagraphs)->Length(); },
               [&](uint32_t i) { sink += list.GetParaNode(targets[i])->Length(); });
  const uint32_t lines = list.LineCount();
  std::vector<uint32_t> lineTargets(kJumps);
  for (auto& t : lineTargets) t = 1 + rng() % lines;
  std::span<const uint8_t> line;
  const auto [lineStep, lineJump] = timePair(
      [&](uint32_t i) {
        list.GetLineText(1 + i % lines, line);
        sink += line.empty() ? 0 : line[0];
      },
      [&](uint32_t i) {
        list.GetLineText(lineTargets[i], line);
        sink += line.empty() ? 0 : line[0];
      });
  std::printf("paragraph: step %.1f ns, jump %.1f ns; line: step %.1f ns, jump %.1f ns\n", paraStep * 1e9,
              paraJump * 1e9, lineStep * 1e9, lineJump * 1e9);
  std::printf("paragraph node alone: step %.1f ns, jump %.1f ns\n", nodeStep * 1e9, nodeJump * 1e9);

  // For comparison: a jump by walking the links from the nearest of the first
  // paragraph, the last one and the previous target, as a plain list does.
  double walkJump = 0;
  {
    const auto& nodes = list.Nodes();
    uint32_t cachePara = 1;
    nuvel::TParaNodeHandle cacheNode = list.Head();
    const auto w0 = Clock::now();
    constexpr uint32_t kWalks = 200;
    for (uint32_t i = 0; i < kWalks; ++i) {
      const uint32_t n = targets[i] % kParagraphs + 1;
      const uint32_t fromHead = n - 1, fromTail = kParagraphs - n;
      const uint32_t fromCache = n > cachePara ? n - cachePara : cachePara - n;
      nuvel::TParaNodeHandle h = 0;
      if (fromCache <= fromHead && fromCache <= fromTail) {
        h = cacheNode;
        for (uint32_t k = cachePara; k < n; ++k) h = nodes[h].Next;
        for (uint32_t k = cachePara; k > n; --k) h = nodes[h].Prev;
      } else if (fromHead <= fromTail) {
        h = list.Head();
        for (uint32_t k = 1; k < n; ++k) h = nodes[h].Next;
      } else {
        h = list.Tail();
        for (uint32_t k = kParagraphs; k > n; --k) h = nodes[h].Prev;
      }
      cachePara = n;
      cacheNode = h;
      sink += nodes[h].Length();
    }
    walkJump = Seconds(w0) / kWalks;
  }
  std::printf("paragraph jump by walking the links: %.1f us\n", walkJump * 1e6);

  // Typing 1,000 characters at random places, then undoing them.
  std::vector<std::pair<uint32_t, uint32_t>> places(1000);
  for (auto& [para, pos] : places) {
    para = 1 + rng() % kParagraphs;
    pos = 1 + rng() % (list.ParaLength(para) + 1);
  }
  const uint8_t letter[1] = {'x'};
  const auto k0 = Clock::now();
  for (const auto& [para, pos] : places) list.InsertText(nullptr, para, letter, pos);
  const double typing = Seconds(k0) / 1000;
  nuvel::TParaPos caret;
  uint32_t undone = 0;
  const auto u0 = Clock::now();
  while (list.CanUndo()) {
    list.Undo(nullptr, caret);
    ++undone;
  }
  const double undo = Seconds(u0) / std::max<uint32_t>(undone, 1);
  bool restored = list.ByteCount() == static_cast<int64_t>(text.size());
  for (uint32_t i = 0; i < 1000 && restored; ++i) {
    auto node = list.GetParaNode(places[i].first);
    auto want = paragraph(places[i].first - 1);
    restored = node->Bytes().size() == want.size() &&
               std::equal(want.begin(), want.end(), node->Bytes().begin());
  }
  std::printf("typing: %.2f us a character; undo: %u steps, %.2f us each; text restored: %s\n", typing * 1e6,
              undone, undo * 1e6, restored ? "yes" : "NO");

  const double loadRatio = load / baseline;
  const double memoryRatio = storage / static_cast<double>(text.size());
  const double paraRatio = paraJump / paraStep;
  const double lineRatio = lineJump / lineStep;
  std::printf("\nratios at %.0f MB (target):\n", megabytes);
  std::printf("  load / baseline          %.2f (<= 3)    %s\n", loadRatio, Verdict(loadRatio, 3));
  std::printf("  peak memory / text size  %.2f (<= 2.5)  %s\n", memoryRatio, Verdict(memoryRatio, 2.5));
  std::printf("  paragraph jump / step    %.2f (<= 20)   %s\n", paraRatio, Verdict(paraRatio, 20));
  std::printf("  line jump / step         %.2f (<= 20)   %s\n", lineRatio, Verdict(lineRatio, 20));
  std::printf("  node-only jump / step    %.2f (the lookup without reading the text)\n", nodeJump / nodeStep);
  std::printf("  link-walk jump / step    %.0f (the plain list, for comparison)\n", walkJump / paraStep);
  std::printf("(checksum %llu)\n\n", static_cast<unsigned long long>(sink));
  return loadRatio <= 3 && memoryRatio <= 2.5 && paraRatio <= 20 && lineRatio <= 20 && restored && whole;
}

}  // namespace

int main(int argc, char** argv) {
  nuvel::bench::TakeCheckFlag(argc, argv);
  const nuvel::bench::LoadAtStartAndEnd load;
  std::vector<double> sizes;
  for (int i = 1; i < argc; ++i) {
    const double mb = std::atof(argv[i]);
    if (mb <= 0) {
      std::fprintf(stderr, "usage: %s [MB...]\n", argv[0]);
      return 2;
    }
    sizes.push_back(mb);
  }
  if (sizes.empty()) sizes = nuvel::bench::Sized(std::vector<double>{1, 5, 25, 50}, std::vector<double>{0.25});
  bool all = true;
  for (double mb : sizes) all = RunSize(mb) && all;
  std::printf("all targets: %s\n", mismatch ? "ERROR" : all ? "PASS" : "BELOW TARGET");
  return nuvel::bench::StatusOf(all, !mismatch);
}
