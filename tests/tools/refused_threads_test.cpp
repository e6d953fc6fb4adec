// Where the system starts no thread (a user's process limit, a container's
// limit on tasks), every piece of work the program shares out among worker
// threads is done on the calling thread instead: each road, at a size that
// starts its workers, gives the same bytes as with them, and leaves no
// descriptor open.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/conv_engine.h"
#include "editor/editor_document_io.h"
#include "editor/search_options.h"
#include "editor/heb_text_editor.h"
#include "filemanager/bounded_call.h"
#include "formats/logical_order_text.h"
#include "tests/editor/heb_editor_test_support.h"
#include "tests/formats/formats_test_support.h"
#include "tests/support/reading_order.h"
#include "tests/support/refused_threads.h"
#include "tools/editor_hand_off.h"
#include "tools/fix_rec_sort.h"
#include "tools/sort_command.h"

namespace nuvel::tools {
namespace {

namespace fs = std::filesystem;
using test::Own;

// Lines of mixed Hebrew and English words with numbers, in reading order,
// in the system's own set: `count` of them, each of about `length` bytes.
std::vector<std::string> MixedLines(std::size_t count, std::size_t length) {
  const std::vector<std::string> words = {Own("שלום"),    Own("עולם"), Own("בראשית"), "quick", "brown", "fox",
                                          Own("ירושלים"), "Nuvel",     "3,500.25", Own("ספר"), "(twice)", "12"};
  std::mt19937 random(2024);
  std::vector<std::string> lines(count);
  for (std::string& line : lines) {
    while (line.size() < length) {
      if (!line.empty()) line += ' ';
      line += words[random() % words.size()];
    }
  }
  return lines;
}

// The same lines as a file of another program: UTF-8, or Windows-1255
// (whose Hebrew letters are the system's own set's, 0x60 up), CR LF ends.
std::string FileOf(const std::vector<std::string>& lines, bool utf8) {
  std::string out;
  for (const std::string& line : lines) {
    for (const char ch : line) {
      const auto b = static_cast<uint8_t>(ch);
      if (b >= 0x80 && b <= 0x9A) {
        if (utf8) {
          const unsigned code = 0x05D0 + (b - 0x80);
          out += static_cast<char>(0xC0 | (code >> 6));
          out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          out += static_cast<char>(b + 0x60);
        }
      } else {
        out += ch;
      }
    }
    out += "\r\n";
  }
  return out;
}

class RefusedThreadsTest : public test::FormatsTest {
 protected:
  void SetUp() override {
    FormatsTest::SetUp();
    // Files of other programs are turned into storage order as they load.
    SetConvMode(kConvCp1255);
  }
  void TearDown() override {
    platform::SetThreadStartFailForTests(false);
    FormatsTest::TearDown();
  }
  static std::string TextOf(const THebTextEditor& e) { return e.Text(); }
};

TEST_F(RefusedThreadsTest, EveryThreadedRoadGivesTheSameBytesOnTheCallingThread) {
  // 60,000 paragraphs of 300 bytes: a file of 16 MB and more, read by
  // several threads, checked and converted ahead.
  const std::vector<std::string> big = MixedLines(60000, 300);
  const std::string utf8File = WriteTemp("big-utf8.txt", FileOf(big, true));
  const std::string windowsFile = WriteTemp("big-1255.txt", FileOf(big, false));
  ASSERT_GE(fs::file_size(utf8File), std::uintmax_t{16} << 20);
  ASSERT_GE(fs::file_size(windowsFile), std::uintmax_t{16} << 20);
  // 30,000 lines of 45 bytes: more than a megabyte, and units enough that
  // Replace All, Sort, the hand-off and the turn share their work out, and
  // a save converts them by parts on worker threads (over a file of 16 MB,
  // whose blocks are given back on a thread, synced as it goes).
  const std::vector<std::string> lines = MixedLines(30000, 45);
  const std::string linesFile = WriteTemp("lines.txt", FileOf(lines, false));
  std::mt19937 random(7);
  std::string records;
  while (records.size() < 60000 * 20) records += static_cast<char>('a' + random() % 16);
  const std::string recordsFile = WriteTemp("records.dat", records);

  const auto loaded = [](THebTextEditor& e, bool english, const std::vector<std::string>& text) {
    e.SetUndoBufferSize(16u << 20);
    test::LoadLogical(e, english, text);
  };
  struct Road {
    const char* what;
    std::function<std::string()> run;
  };
  const std::vector<Road> roads = {
      {"opening a UTF-8 file of 16 MB and more",
       [&] {
         THebTextEditor e;
         e.LoadFromFile(utf8File);
         return TextOf(e);
       }},
      {"opening a Windows-1255 file of 16 MB and more",
       [&] {
         THebTextEditor e;
         e.LoadFromFile(windowsFile);
         return TextOf(e);
       }},
      {"saving 30,000 paragraphs over a file of 16 MB and more",
       [&] {
         const std::string target = WriteTemp("saved.txt", test::ReadWholeFile(windowsFile));
         THebTextEditor e;
         loaded(e, false, lines);
         EXPECT_EQ(e.SaveToFile(target), TSaveOutcome::Saved);
         return test::ReadWholeFile(target);
       }},
      {"Replace All over 30,000 paragraphs",
       [&] {
         THebTextEditor e;
         loaded(e, false, lines);
         e.ReplaceText("quick", "slow", kSearchReplaceAll | kSearchFromStart | kSearchMatchCase);
         return TextOf(e);
       }},
      {"Sort of 30,000 lines",
       [&] {
         test::TFakeHebHost host{40, 10};
         THebTextEditor e;
         e.SetHost(&host);
         e.SetWordWrap(false);
         loaded(e, false, lines);
         SortText(e, {true, false});
         return TextOf(e);
       }},
      {"the fixed-record sort shared by threads",
       [&] {
         TFixRecSort sorter(20);
         sorter.SetMethod(SortMethod::ThreeWayMerge);
         sorter.SetWorkers(3);
         const std::string out = temp_.Path("sorted.dat").string();
         sorter.Sort(recordsFile, out, LeadingBytes{11});
         return test::ReadWholeFile(out);
       }},
      {"the editor's lines handed off in logical order",
       [&] {
         THebTextEditor e;
         loaded(e, false, lines);
         std::string out;
         EmitEditorLines(
             e, [&out](std::span<const uint8_t> piece) { out.append(piece.begin(), piece.end()); }, false);
         return out;
       }},
      {"lines in logical order handed back to the editor",
       [&] {
         THebTextEditor e;
         loaded(e, false, {"x"});
         ReplaceEditorText(e, linesFile, false, false);
         return TextOf(e);
       }},
      {"a loaded text turned into storage order",
       [&] {
         THebTextEditor e;
         e.LoadString(FileOf(lines, false));
         TEditorLoadTarget target(e, 255, false, false);
         TurnParagraphs(target, false);
         return TextOf(e);
       }},
      {"a call bounded in time",
       [] {
         return CallWithin<std::string>([] { return std::string("listed"); }, std::chrono::seconds(60))
             .value_or("nothing");
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    std::string withThreads, alone;
    ASSERT_NO_THROW(withThreads = road.run());
    ASSERT_FALSE(withThreads.empty());
    const std::size_t open = test::OpenDescriptors();
    {
      const test::RefusedThreads refused;
      try {
        alone = road.run();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "failed without threads: " << e.what();
      }
    }
    EXPECT_TRUE(alone == withThreads) << alone.size() << " bytes without threads, " << withThreads.size() << " with";
    EXPECT_EQ(test::OpenDescriptors(), open);
  }
}

}  // namespace
}  // namespace nuvel::tools
