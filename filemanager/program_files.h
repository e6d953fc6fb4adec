#pragma once
// Which files the file manager runs rather than opens, and what the
// desktop's opener ("xdg-open") answers about them.
#include <string_view>

namespace nuvel {

// True for a name whose extension begins ".EXE", ".COM" or ".BAT" (the dot
// and three more characters, without regard to ASCII case): the file
// manager's Open runs it in its folder.
bool IsProgramFile(std::string_view name);

// True when the opener's exit status says no program on this system opens
// the file (3: no program for its type; 4: the program found failed).
bool OpenerFoundNoProgram(int exitStatus);

}  // namespace nuvel
