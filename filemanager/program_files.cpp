/*
 * Decides which names are programs from the extension after the last dot of the final path part,
 * and reads the opener's exit status.
 */
#include "filemanager/program_files.h"

#include "platform/ascii_case.h"

namespace nuvel {

bool IsProgramFile(std::string_view name) {
  const size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  // The dot plus at most three characters: "x.EXEC" compares ".EXE" and matches, while "x.EX"
  // compares ".EX" and fails.
  const std::string_view ext = name.substr(dot, 4);
  return platform::EqualsNoCase(ext, ".EXE") || platform::EqualsNoCase(ext, ".COM") ||
         platform::EqualsNoCase(ext, ".BAT");
}

bool OpenerFoundNoProgram(int exitStatus) { return exitStatus == 3 || exitStatus == 4; }

}  // namespace nuvel
