#pragma once
// In a build with AddressSanitizer (NUVEL_SANITIZE): what the sanitizers of
// the processes a test starts report (the built program above all) goes to a
// folder of this test program's own instead of their standard error, which
// a test may discard or never read; a report found there when a test ends
// fails that test and is shown in full. The test program's own reports stay
// on its standard error and end it at once. In other builds this does nothing.
#include <gtest/gtest.h>

#include <filesystem>

namespace nuvel::test {

class ChildSanitizerReports : public testing::EmptyTestEventListener {
 public:
  // Points the sanitizer options in this process's environment, which the
  // processes it starts inherit, at the folder. Call before the first test.
  ChildSanitizerReports();
  ~ChildSanitizerReports() override;
  ChildSanitizerReports(const ChildSanitizerReports&) = delete;
  ChildSanitizerReports& operator=(const ChildSanitizerReports&) = delete;

  void OnTestEnd(const testing::TestInfo& test) override;

  // Reports that came after the last test ended, written to standard error;
  // true when there were any.
  bool ReportsLeft();

 private:
  // Each report in the folder, removed once taken: "file:\ntext" each.
  std::string TakeReports();

  std::filesystem::path folder_;
};

}  // namespace nuvel::test
