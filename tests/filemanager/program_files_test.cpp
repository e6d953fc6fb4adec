/*
 * Checks IsProgramFile against a table of names: a name counts as a program when the extension of
 * its last path component, in any case, begins with .bat, .exe or .com, so x.batch and .bat count
 * while run.ba, x.cmd and dir.exe/file do not.
 */
#include "filemanager/program_files.h"

#include <gtest/gtest.h>

namespace nuvel {
namespace {

TEST(ProgramFileNames, TheExtensionsFirstFourCharactersDecide) {
  const struct {
    const char* name;
    bool program;
  } rows[] = {
      {"run.bat", true},     {"SETUP.EXE", true},   {"Command.Com", true},  {"x.batch", true},
      {"a.b.exe", true},     {"notes.txt", false},  {"bat", false},        {"exe.txt", false},
      {".bat", true},        {"run.ba", false},     {"dir.exe/file", false}, {"dir/run.bat", true},
      {"x.cmd", false},      {"x.", false},
  };
  // The streamed name shows which row failed.
  for (const auto& r : rows) EXPECT_EQ(IsProgramFile(r.name), r.program) << r.name;
}

}  // namespace
}  // namespace nuvel
