#pragma once
// The fixture of tests that run the program's parts over a temporary
// program folder of their own: an English interface (and the INI lines the
// test adds) and the shipped string library, with the program's path and
// interface language put back after the test.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/shared_state.h"
#include "tests/support/temp_program_folder.h"

namespace nuvel::test {

class ProgramFolderTest : public testing::Test {
 protected:
  // `iniLines` follow the [StartUp] section in NuvelW.INI.
  explicit ProgramFolderTest(std::string iniLines = {}) : iniLines_(std::move(iniLines)) {}

  void SetUp() override {
    savedProgPath_ = ProgPath;
    folder.WriteFile("NuvelW.INI", "[StartUp]\r\nEng_Prompts=English\r\n" + iniLines_);
    folder.CopyShippedFile("NuvStr.DLL");
  }
  void TearDown() override {
    ProgPath = savedProgPath_;
    EngPrompts = true;
  }

  TempProgramFolder folder;

 private:
  std::string iniLines_;
  std::string savedProgPath_;
};

}  // namespace nuvel::test
