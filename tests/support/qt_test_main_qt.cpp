// Test entry for the Qt test programs: a QApplication on the offscreen
// platform (no display is ever needed), then every GoogleTest case. In a
// sanitizer build, what the processes a test starts report fails that test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/child_sanitizer_reports.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  nuvel::test::ChildSanitizerReports reports;
  // The listeners' list would delete the watcher; it is released before that.
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  listeners.Append(&reports);
  const int failed = RUN_ALL_TESTS();
  listeners.Release(&reports);
  return reports.ReportsLeft() ? 1 : failed;
}
