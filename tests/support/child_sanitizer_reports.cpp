#include "tests/support/child_sanitizer_reports.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace nuvel::test {

namespace fs = std::filesystem;

namespace {

// GCC says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// Adds `option` to the options in the environment variable `name`. The
// sanitizers of this process read theirs at start, so only the processes
// started from now on see it.
void AddOption(const char* name, const std::string& option) {
  const char* old = std::getenv(name);
  std::string value = old != nullptr ? old : "";
  if (!value.empty()) value += ':';
  value += option;
  ::setenv(name, value.c_str(), 1);
}

}  // namespace

ChildSanitizerReports::ChildSanitizerReports() {
  if (!kSanitized) return;
  folder_ = fs::temp_directory_path() / ("nuvel-sanitizer-reports-" + std::to_string(::getpid()));
  fs::create_directories(folder_);
  // Programs that tests run as another user write here too.
  fs::permissions(folder_, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
  // Each process names its report "report.<its process number>".
  const std::string logPath = "log_path=" + (folder_ / "report").string();
  AddOption("ASAN_OPTIONS", logPath);   // AddressSanitizer and its leak check
  AddOption("UBSAN_OPTIONS", logPath);  // UndefinedBehaviorSanitizer
}

ChildSanitizerReports::~ChildSanitizerReports() {
  if (folder_.empty()) return;
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string ChildSanitizerReports::TakeReports() {
  std::string reports;
  if (folder_.empty()) return reports;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) files.push_back(entry.path());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    reports += file.filename().string() + ":\n" + std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
    fs::remove(file, ec);
  }
  return reports;
}

void ChildSanitizerReports::OnTestEnd(const testing::TestInfo&) {
  // Called while the test is still the current one, before its result is
  // printed, so a failure added here is the test's.
  const std::string reports = TakeReports();
  if (!reports.empty()) ADD_FAILURE() << "A process this test started reported through its sanitizers:\n" << reports;
}

bool ChildSanitizerReports::ReportsLeft() {
  const std::string reports = TakeReports();
  if (reports.empty()) return false;
  std::cerr << "A process started by these tests reported through its sanitizers after its test ended:\n"
            << reports;
  return true;
}

}  // namespace nuvel::test
