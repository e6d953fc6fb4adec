// Saving a document after one edit, as a user does: the program opens the
// file, a key is typed at the start of the text and the Save command runs
// from the main window's menu (the save converts the text, writes it to a
// temporary file, syncs it and renames it over the file). The documents: 50
// and 200 MB of Windows-1255 text, each also read from and saved back to
// UTF-8 (the same characters, a Hebrew letter two bytes). Timed beside
// `dd if=FILE of=COPY bs=1M conv=fsync`, which writes and syncs the same
// bytes, in interleaved rounds; both results are checked. Target: the save
// takes at most twice dd's time (median of the rounds' ratios), in either
// form.
//
//   bench_save [megabytes] [rounds]   (default 50 and 200 MB, 5 rounds)
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/process_run.h"
#include "bench/program_session_qt.h"
#include "bench/scratch_folder.h"
#include "bench/self_check.h"
#include "bench/windows1255_text.h"
#include "formats/utf8_windows1255.h"

namespace fs = std::filesystem;
using namespace nuvel::bench;

namespace {

// The same text as UTF-8.
std::string AsUtf8(const std::string& windows1255) {
  std::vector<uint8_t> utf8;
  nuvel::AppendWindows1255AsUtf8(
      std::span(reinterpret_cast<const uint8_t*>(windows1255.data()), windows1255.size()), utf8);
  return std::string(utf8.begin(), utf8.end());
}

// One document saved `rounds` times, each after a typed key, beside dd.
void SaveRows(const ScratchFolder& scratch, ProgramSession& session, const std::string& name,
              const std::string& original, int rounds, Targets& targets) {
  const fs::path file = scratch / "document.txt", copy = scratch / "dd-copy.txt";
  WriteFile(file, original);
  const std::string rest = original.substr(original.find("\r\n"));
  nuvel::TMDIChild& window = session.Open(file);
  std::printf("%s: %.1f MB, %d paragraphs\n", name.c_str(), original.size() / 1048576.0,
              window.HebDoc().ParaCount());
  std::vector<double> ours, dd, ratios;
  for (int round = 0; round < rounds; ++round) {
    // One edit: a key typed at the start of the text.
    window.HebDoc().MoveCaretToPara(1, 1, false);
    ProgramSession::TypeKey(window.Editor(), Qt::Key_X, QStringLiteral("x"));
    if (!window.HebDoc().Modified()) throw std::runtime_error("the typed key did not change the document");
    ours.push_back(session.Run("Save1"));
    if (window.HebDoc().Modified()) throw std::runtime_error("the document was not saved");
    const ProcessResult r =
        Run({{"dd", "if=" + file.string(), "of=" + copy.string(), "bs=1M", "conv=fsync"}, {}, {}, scratch / "dd.txt",
             scratch / "dd-errors.txt", {}});
    if (!r.ok) throw std::runtime_error("dd failed");
    dd.push_back(r.wall);
    ratios.push_back(ours.back() / dd.back());
  }
  session.CloseAll();
  // The saved file: the original with one byte more a round in its first
  // line; dd's copy: the saved file.
  const std::string saved = ReadFile(file);
  if (saved.size() != original.size() + static_cast<std::size_t>(rounds) ||
      saved.compare(saved.size() - rest.size(), rest.size(), rest) != 0)
    targets.Failed(name + ": save", "the saved file is not the original with the typed keys");
  if (ReadFile(copy) != saved) targets.Failed(name + ": dd", "dd's copy differs from the file");
  const double mb = saved.size() / 1048576.0;
  std::printf("  Save command:  %.3f s (%.0f MB/s); %d messages so far\n", Median(ours), mb / Median(ours),
              session.messages.count);
  std::printf("  dd conv=fsync: %.3f s (%.0f MB/s)\n", Median(dd), mb / Median(dd));
  targets.AtMost(name + ": save / dd conv=fsync (median of pairs)", Median(ratios), 2.0);
}

int Main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 0;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : Sized(5, 1);
  if (megabytes < 0 || rounds <= 0) {
    std::fprintf(stderr, "usage: %s [megabytes] [rounds]\n", argv[0]);
    return 2;
  }
  const std::vector<long> sizes = megabytes > 0 ? std::vector<long>{megabytes}
                                                 : Sized(std::vector<long>{50, 200}, std::vector<long>{2});
  const ScratchFolder scratch("nuvel-bench-save");
  PrintLoad("at the start");
  ProgramSession session(scratch, "[GENPREFS]\r\nConversion=2\r\n");
  Targets targets;
  for (const long size : sizes) {
    const std::string text = MakeWindows1255Text(static_cast<std::size_t>(size) << 20, false);
    const std::string mb = std::to_string(size) + " MB";
    SaveRows(scratch, session, mb + " Windows-1255", text, rounds, targets);
    SaveRows(scratch, session, mb + " as UTF-8", AsUtf8(text), rounds, targets);
  }
  PrintLoad("at the end");
  return CheckedStatus(targets.ExitStatus());
}

}  // namespace

int main(int argc, char** argv) {
  TakeCheckFlag(argc, argv);
  return GuardedMain([&] { return Main(argc, argv); });
}
