// Replace All from the replace dialog and Save after it, as a user gets
// the result to disk: the program opens a Windows-1255 file, the Replace
// command's dialog gets the word and its replacement (case sensitive, not
// whole words), its Replace All button is clicked and the Save command
// writes the file back; the time is from the click to the end of the save,
// repainting included. The text's first letter is Latin, so the file opens
// as an English document (the direction follows the first letter), its
// Hebrew phrases kept reversed, and the dialog's word is found and replaced
// through each paragraph's reading order. Beside it `LC_ALL=C sed -i
// 's/WORD/NEW/g' FILE` in interleaved rounds (both the wall time and the
// processor time, of all threads, are shown), and the engine alone (the
// editor's ReplaceText over the same text in an English document, held in
// storage order as opening makes it). The program's
// saved result is checked against sed's. Four texts: 50 MB with the word
// about once in 50 words, 50 MB with it about once in 12, 50 MB with a
// common two-letter word about once in 14 (some 750,000 replacements), and
// 200 MB as the first. Targets: Replace All and Save take at most sed -i's
// wall time; what Replace All keeps for Undo (the paragraphs it changed as
// they were, outside the undo block) is at most a tenth more than their
// size, and the rest of the memory it takes beyond the open document at most
// their size.
//
//   bench_replace [rounds] [scale]   (default 3 rounds; scale 1 = 50 and 200 MB)
#include <QApplication>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/process_run.h"
#include "bench/program_session_qt.h"
#include "bench/scratch_folder.h"
#include "bench/self_check.h"
#include "bench/storage_order_text.h"
#include "editor/search_options.h"
#include "tools/search_dlgs_qt.h"

namespace fs = std::filesystem;
using namespace nuvel::bench;
using Clock = std::chrono::steady_clock;

namespace {

// The word replaced (shalom with a final mem doubled: no random word holds
// it) and its replacement, in Windows-1255, which is the system's set for
// unpointed letters; and a common short word ("shel", which some random
// words hold too) with its replacement ("al").
const std::string kWord = "\xF9\xEC\xE5\xED\xE9\xED";
const std::string kNew = "\xEE\xEC\xE4";
const std::string kShortWord = "\xF9\xEC";
const std::string kShortNew = "\xF2\xEC";

// Lines of Hebrew and English words, CR LF ends, `word` once in about
// `every` words.
std::string MakeText(std::size_t bytes, const std::string& word, double every, std::size_t& replacedParagraphBytes) {
  std::mt19937 random(4711);
  std::vector<std::string> hebrew, english;
  for (int i = 0; i < 3000; ++i) {
    std::string w;
    for (unsigned k = 0, n = 2 + random() % 6; k < n; ++k) w += static_cast<char>(0xE0 + random() % 27);
    hebrew.push_back(w);
  }
  for (int i = 0; i < 1000; ++i) {
    std::string w;
    for (unsigned k = 0, n = 2 + random() % 7; k < n; ++k) w += static_cast<char>('a' + random() % 26);
    english.push_back(w);
  }
  std::uniform_real_distribution<double> chance(0, 1);
  std::string text;
  text.reserve(bytes + 256);
  replacedParagraphBytes = 0;
  while (text.size() < bytes) {
    const std::size_t start = text.size();
    const std::size_t length = 40 + random() % 81;
    bool holds = false;
    while (text.size() - start < length) {
      if (text.size() > start) text += ' ';
      if (chance(random) * every < 1) {
        text += word;
        holds = true;
      } else if (random() % 3 == 0) {
        text += english[random() % english.size()];
      } else {
        text += hebrew[random() % hebrew.size()];
      }
    }
    // A short word may stand inside a random word too.
    if (holds || text.find(word, start) != std::string::npos) replacedParagraphBytes += text.size() - start;
    text += "\r\n";
  }
  return text;
}

long StatusKB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  return -1;
}

void SetText(nuvel::THebEditWin* edit, const std::string& text) {
  edit->Line().Text = text;
  edit->RefreshText();
}

struct Case {
  const char* name;
  std::size_t megabytes;
  double every;
  const std::string& word;
  const std::string& replacement;
};

// The processor time of this process so far, all its threads.
double ProcessCpuSeconds() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One text: its rows, against their targets.
void RunCase(const Case& c, int rounds, const ScratchFolder& scratch, ProgramSession& session, Targets& targets) {
  std::size_t paragraphBytes = 0;
  const std::string text = MakeText(c.megabytes << 20, c.word, c.every, paragraphBytes);
  const fs::path file = scratch / "text.txt", sedFile = scratch / "sed.txt";
  const double mb = text.size() / 1048576.0;
  // Stored as opening keeps it: an English document, as the text's first
  // letter is Latin.
  const std::string stored = StorageOrderText(true, text);
  std::vector<double> ours, oursCpu, saves, sed, sedCpu, ratios, engine;
  double beyondMB = 0;
  double imageMB = 0;  // the changed paragraphs as they were, kept for Undo
  int replaced = 0;
  for (int round = 0; round < rounds; ++round) {
    WriteFile(file, text);
    WriteFile(sedFile, text);
    // Both are on the disk before the round is timed: rewriting a file that
    // had its blocks starts the system writing the new content at once,
    // which would share the disk with the program's save.
    FlushToDisk(file);
    FlushToDisk(sedFile);
    session.Open(file);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKB("VmRSS");
    Clock::time_point start;
    double cpuStart = 0;
    session.WhenShown<nuvel::THebReplDlg>([&](nuvel::THebReplDlg& d) {
      SetText(d.FindEdit(), c.word);
      SetText(d.ReplEdit(), c.replacement);
      d.CheckBox1()->setChecked(true);
      d.CheckBox2()->setChecked(false);
      start = Clock::now();
      cpuStart = ProcessCpuSeconds();
      d.ReplaceAllBtn()->click();
      QApplication::processEvents();
    });
    session.Run("Replace1");
    beyondMB = std::max(beyondMB, (StatusKB("VmHWM") - before) / 1024.0);
    // The user's road to the result on disk goes on with the save.
    saves.push_back(session.Run("Save1"));
    ours.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    oursCpu.push_back(ProcessCpuSeconds() - cpuStart);
    if (round == 0) WriteFile(scratch / "ours.txt", ReadFile(file));
    session.CloseAll();
    // The engine alone, over the same text in an editor of its own.
    {
      nuvel::THebTextEditor e;
      e.SetEngm(true);
      e.LoadText(std::span(reinterpret_cast<const uint8_t*>(stored.data()), stored.size()));
      const auto engineStart = Clock::now();
      replaced = e.ReplaceText(c.word, c.replacement,
                               nuvel::kSearchReplaceAll | nuvel::kSearchFromStart | nuvel::kSearchMatchCase);
      engine.push_back(std::chrono::duration<double>(Clock::now() - engineStart).count());
      imageMB = e.ParaList().UndoBuffer().ImageBytes() / 1048576.0;
    }
    const ProcessResult r = Run({{"sed", "-i", "s/" + c.word + "/" + c.replacement + "/g", sedFile.string()},
                                 {"LC_ALL=C"}, {}, scratch / "sed-output.txt", {}, {}});
    if (!r.ok) throw std::runtime_error("sed failed");
    // sed's file goes to the disk before the next round is timed, as the
    // program's save put its own there: neither pays for the other's.
    FlushToDisk(sedFile);
    sed.push_back(r.wall);
    sedCpu.push_back(r.user + r.system);
    ratios.push_back(ours.back() / r.wall);
  }
  std::printf("%s: %.1f MB, %d replacements, changed paragraphs %.1f MB\n", c.name, mb, replaced,
              paragraphBytes / 1048576.0);
  std::printf("  Replace All and Save %.3f s wall (the save %.3f s), %.3f s CPU; sed -i %.3f s wall, %.3f s CPU; "
              "the engine's Replace All alone %.3f s\n",
              Median(ours), Median(saves), Median(oursCpu), Median(sed), Median(sedCpu), Median(engine));
  if (ReadFile(scratch / "ours.txt") != ReadFile(sedFile)) {
    targets.Failed(std::string(c.name) + ", result", "the saved result differs from sed's");
    return;
  }
  targets.AtMost(std::string(c.name) + ": Replace All and Save / sed -i", Median(ratios), 1.0);
  // What is kept for Undo has a target of its own; the rest of the peak
  // keeps today's.
  std::printf("  peak memory beyond the open document: %.1f MB, of it kept for Undo %.1f MB\n", beyondMB, imageMB);
  targets.AtMost(std::string(c.name) + ": memory / changed paragraphs", (beyondMB - imageMB) * 1048576.0 / paragraphBytes,
                 1.0);
  std::printf("  kept for Undo (the changed paragraphs as they were): %.1f MB\n", imageMB);
  targets.AtMost(std::string(c.name) + ": kept for Undo / changed paragraphs", imageMB * 1048576.0 / paragraphBytes,
                 1.1);
}

// Each text runs in a process of its own (this program again, with
// "--text N"), so that no text's freed memory serves the next one's peak.
int Main(int argc, char** argv) {
  const bool one = argc > 1 && std::string(argv[1]) == "--text";
  const int first = one ? 2 : 1;
  const int rounds = argc > first ? std::atoi(argv[first]) : Sized(3, 1);
  const double scale = argc > first + 1 ? std::atof(argv[first + 1]) : Sized(1.0, 0.02);
  const int text = one && argc > 4 ? std::atoi(argv[4]) : -1;
  const auto mb = [scale](double m) { return static_cast<std::size_t>(std::max(1.0, m * scale)); };
  const Case cases[] = {
      {"common word", mb(50), 50, kWord, kNew},
      {"denser word", mb(50), 12, kWord, kNew},
      {"dense short word", mb(50), 14, kShortWord, kShortNew},
      {"common word, larger text", mb(200), 50, kWord, kNew},
  };
  const int count = static_cast<int>(std::size(cases));
  if (rounds <= 0 || scale <= 0 || (one && (text < 0 || text >= count))) {
    std::fprintf(stderr, "usage: %s [rounds] [scale]\n", argv[0]);
    return 2;
  }
  const ScratchFolder scratch("nuvel-bench-replace");
  Targets targets;
  if (one) {
    ProgramSession session(scratch, "[GENPREFS]\r\nConversion=2\r\n");
    RunCase(cases[text], rounds, scratch, session, targets);
    return targets.ExitStatus();
  }
  PrintLoad("at the start");
  int worst = 0;
  for (int k = 0; k < count; ++k) {
    const fs::path out = scratch / "text-run.txt";
    const ProcessResult r = Run({{"/proc/self/exe", "--text", std::to_string(rounds), std::to_string(scale),
                                  std::to_string(k)},
                                 {}, {}, out, scratch / "text-errors.txt", {}});
    std::fputs(ReadFile(out).c_str(), stdout);
    if (!WIFEXITED(r.status)) throw std::runtime_error("the run of a text was lost");
    worst = std::max(worst, WEXITSTATUS(r.status));
    PrintLoad("after the text");
  }
  std::printf("all texts: %s\n", worst == 2 ? "ERROR" : worst == 1 ? "BELOW TARGET" : "PASS");
  return CheckedStatus(worst);
}

}  // namespace

int main(int argc, char** argv) {
  TakeCheckFlag(argc, argv);
  return GuardedMain([&] { return Main(argc, argv); });
}
