// Opening a text file in the built program, as a user does from the command
// line: start, load, first paint, quit. The program runs as its own process
// on the offscreen platform with a private program, settings, runtime and
// temporary folder, driven by an input script that quits once the window is
// shown (the pointed file, which opens as changed, and its peer have a
// letter typed and taken back first, so that quitting asks both whether to
// save, and both answer No).
//
// The files: 50 MB of pointed Hebrew as people type it (real words, the
// points of a letter in the orders keyboards give them, so that the file
// opens as changed) and 50 MB of the same words without points, in
// Windows-1255; and 50 and 200 MB of Hebrew and English text without
// points, each also as UTF-8 (the same characters, a Hebrew letter two
// bytes), the form most files of other programs have.
// Timed beside `cat FILE > OUT` on the same files, in interleaved rounds;
// the medians are compared. Targets: opening 50 MB of Windows-1255 takes at
// most 25 times cat's time and at most 0.225 s; the pointed file at most
// 1.3 times the processor time of the same words without points; the same
// text opens from UTF-8 in at most 1.5 times its time from Windows-1255
// (whole process, 50 and 200 MB); 200 MB of Windows-1255 is shown, less the
// time the program takes to start and quit without a file, in at most 8
// times cat's time.
//
// Usage: bench_open_file [rounds] [program folder holding nuvel]
// (default 7 rounds; the build tree's program folder, ../program beside bench/).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/process_run.h"
#include "bench/scratch_folder.h"
#include "bench/self_check.h"
#include "bench/typed_pointed_text.h"
#include "bench/windows1255_text.h"
#include "formats/utf8_windows1255.h"
#include "platform/program_path.h"

namespace {

namespace fs = std::filesystem;
using namespace nuvel::bench;

// The files: 50 and 200 MB, 1 and 2 MB in the self-check.
std::size_t FileSize() { return Sized<std::size_t>(50u * 1024 * 1024, 1024 * 1024); }
std::size_t LargeFileSize() { return Sized<std::size_t>(200u * 1024 * 1024, 2 * 1024 * 1024); }
constexpr double kCatTarget = 25.0;
constexpr double kPointsTarget = 1.3;
constexpr double kWallTarget = 0.225;
constexpr double kUtf8Target = 1.5;
constexpr double kLargeCatTarget = 8.0;

// The same text as UTF-8.
std::string AsUtf8(const std::string& windows1255) {
  std::vector<uint8_t> utf8;
  nuvel::AppendWindows1255AsUtf8(
      std::span(reinterpret_cast<const uint8_t*>(windows1255.data()), windows1255.size()), utf8);
  return std::string(utf8.begin(), utf8.end());
}

int Main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : Sized(7, 1);
  const fs::path built = argc > 2 ? fs::path(argv[2])
                                   : fs::path(nuvel::platform::ProgramFile()).parent_path().parent_path() / "program";
  if (!fs::exists(built / "nuvel")) {
    std::fprintf(stderr, "No program at %s\n", (built / "nuvel").c_str());
    return 2;
  }

  // A private folder for everything the program and the files need.
  const ScratchFolder scratch("nuvel-bench-open");
  const fs::path& root = scratch.Path();
  const fs::path program = root / "program";
  fs::copy(built, program, fs::copy_options::recursive);
  WriteFile(program / "NuvelW.INI", "[StartUp]\r\nEng_Prompts=English\r\n[GENPREFS]\r\nConversion=2\r\n");
  for (const char* d : {"config", "home", "runtime", "tmp"}) fs::create_directories(root / d);
  fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  // Quit as soon as the window has been shown and painted.
  WriteFile(root / "open.script", "menu Exit1\n");
  // The pointed file opens as changed, and quitting asks whether to save it:
  // it and its peer without points have a letter typed and taken back
  // first, so that both are asked, and both answer No.
  WriteFile(root / "edit.script", "type x\nkey Backspace\nmenu Exit1\nkey N\n");
  const fs::path plainFile = root / "plain.txt";
  const fs::path pointedFile = root / "pointed.txt";
  const fs::path barePointedFile = root / "pointed-without-points.txt";
  const fs::path utf8File = root / "plain-utf8.txt";
  const fs::path largeFile = root / "large.txt";
  const fs::path largeUtf8File = root / "large-utf8.txt";
  {
    const std::string plain = MakeWindows1255Text(FileSize(), false);
    WriteFile(plainFile, plain);
    WriteFile(utf8File, AsUtf8(plain));
  }
  const std::string pointed = MakeTypedPointedText(FileSize(), true);
  WriteFile(pointedFile, pointed);
  WriteFile(barePointedFile, MakeTypedPointedText(FileSize(), false));
  const PointedShare share = SharesOfPoints(pointed);
  {
    const std::string large = MakeWindows1255Text(LargeFileSize(), false);
    WriteFile(largeFile, large);
    WriteFile(largeUtf8File, AsUtf8(large));
  }
  PrintLoad("at the start");

  const std::vector<std::string> env = {
      "QT_QPA_PLATFORM=offscreen",
      "XDG_CONFIG_HOME=" + (root / "config").string(),
      "HOME=" + (root / "home").string(),
      "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
      "TMPDIR=" + (root / "tmp").string(),
  };
  const std::string nuvel = (program / "nuvel").string();
  // The program's output and errors go to a file; a run that fails, or
  // waits (a question on quitting left unanswered), ends the benchmark.
  auto open = [&](const fs::path& file, const char* script = "open.script") {
    std::vector<std::string> argv = {nuvel};
    if (!file.empty()) argv.push_back(file.string());
    std::vector<std::string> withScript = env;
    withScript.push_back("NUVEL_INPUT_SCRIPT=" + (root / script).string());
    const ProcessResult r =
        Run({argv, withScript, {}, root / "program-output.txt", root / "program-errors.txt", {}, 120});
    if (!r.ok) throw std::runtime_error("the program failed: " + ReadFile(root / "program-errors.txt"));
    return r;
  };
  // cat writes the file's bytes to a file of its own, as a user keeps them.
  const fs::path catOut = root / "cat.out";
  auto cat = [&](const fs::path& file) {
    const ProcessResult r = Run({{"cat", file.string()}, {}, {}, catOut, {}, {}});
    if (!r.ok || !SameFileBytes(catOut, file)) throw std::runtime_error("cat failed");
    // cat's output goes to the disk before the next run is timed, so that
    // the program is not timed while the system writes back cat's file.
    FlushToDisk(catOut);
    return r.wall;
  };

  // One run of each first, so that the files and the program are cached.
  for (const fs::path& f : {plainFile, utf8File, largeFile, largeUtf8File}) {
    open(f);
    cat(f);
  }
  for (const fs::path& f : {pointedFile, barePointedFile}) {
    open(f, "edit.script");
    cat(f);
  }
  std::vector<double> catPlain, catPointed, openPlain, openPointed, cpuPlain, cpuPointed, startAlone;
  std::vector<double> openBare, cpuBare;
  std::vector<double> openUtf8, cpuUtf8, catLarge, openLarge, openLargeUtf8, cpuLarge, cpuLargeUtf8;
  for (int r = 0; r < rounds; ++r) {
    catPlain.push_back(cat(plainFile));
    ProcessResult o = open(plainFile);
    openPlain.push_back(o.wall);
    cpuPlain.push_back(o.user + o.system);
    o = open(utf8File);
    openUtf8.push_back(o.wall);
    cpuUtf8.push_back(o.user + o.system);
    o = open(barePointedFile, "edit.script");
    openBare.push_back(o.wall);
    cpuBare.push_back(o.user + o.system);
    catPointed.push_back(cat(pointedFile));
    o = open(pointedFile, "edit.script");
    openPointed.push_back(o.wall);
    cpuPointed.push_back(o.user + o.system);
    startAlone.push_back(open({}).wall);
    catLarge.push_back(cat(largeFile));
    o = open(largeFile);
    openLarge.push_back(o.wall);
    cpuLarge.push_back(o.user + o.system);
    o = open(largeUtf8File);
    openLargeUtf8.push_back(o.wall);
    cpuLargeUtf8.push_back(o.user + o.system);
  }
  const double cp = Median(catPlain), cq = Median(catPointed), cl = Median(catLarge);
  const double op = Median(openPlain), oq = Median(openPointed), ou = Median(openUtf8);
  const double ol = Median(openLarge), olu = Median(openLargeUtf8);
  const auto mb = [](const fs::path& f) { return fs::file_size(f) / 1048576.0; };
  std::printf("files: %.1f MB without points, %.1f MB as UTF-8; %.1f MB, %.1f MB as UTF-8\n", mb(plainFile),
              mb(utf8File), mb(largeFile), mb(largeUtf8File));
  std::printf("pointed text: %.1f MB, points on %.0f%% of its letters, %.0f%% of those typed out of canonical order;"
              " %.1f MB of the same words without points\n",
              mb(pointedFile), 100 * share.pointed, 100 * share.typedOrder, mb(barePointedFile));
  std::printf("medians of %d interleaved rounds; CPU is user and system time\n", rounds);
  std::printf("cat without points:  %7.3f s   open: %7.3f s wall, %7.3f s CPU\n", cp, op, Median(cpuPlain));
  std::printf("  the same as UTF-8:               open: %7.3f s wall, %7.3f s CPU\n", ou, Median(cpuUtf8));
  std::printf("cat with points:     %7.3f s   open: %7.3f s wall, %7.3f s CPU\n", cq, oq, Median(cpuPointed));
  std::printf("  the same words without points:   open: %7.3f s wall, %7.3f s CPU\n", Median(openBare),
              Median(cpuBare));
  std::printf("cat of 200 MB:       %7.3f s   open: %7.3f s wall, %7.3f s CPU\n", cl, ol, Median(cpuLarge));
  std::printf("  the same as UTF-8:               open: %7.3f s wall, %7.3f s CPU\n", olu, Median(cpuLargeUtf8));
  // What the program's start and first paint alone take, without a file.
  const double alone = Median(startAlone);
  std::printf("(start and quit without a file: %.3f s = %.1f x cat; the load itself: %.1f x cat)\n", alone,
              alone / cp, (op - alone) / cp);
  std::printf("(open with points / cat: %.1f)\n", oq / cq);
  std::printf("(UTF-8 / Windows-1255 less the start without a file: 50 MB %.2f, 200 MB %.2f)\n",
              (ou - alone) / (op - alone), (olu - alone) / (ol - alone));
  Targets targets;
  targets.AtMost("open / cat (without points)", op / cp, kCatTarget);
  targets.AtMost("open without points, wall seconds", op, kWallTarget);
  targets.AtMost("open with points / without points (CPU)", Median(cpuPointed) / Median(cpuBare), kPointsTarget);
  targets.AtMost("open UTF-8 / Windows-1255, 50 MB (whole process)", ou / op, kUtf8Target);
  targets.AtMost("open UTF-8 / Windows-1255, 200 MB (whole process)", olu / ol, kUtf8Target);
  targets.AtMost("200 MB Windows-1255: open less the empty start / cat", (ol - alone) / cl, kLargeCatTarget);
  PrintLoad("at the end");
  return CheckedStatus(targets.ExitStatus());
}

}  // namespace

int main(int argc, char** argv) {
  TakeCheckFlag(argc, argv);
  return GuardedMain([&] { return Main(argc, argv); });
}
