#pragma once
// The program's icon: the letter nun in white on a blue square, offered in
// the sizes window frames and task bars ask for, each drawn when first asked.
#include <QIcon>

namespace nuvel {

QIcon ProgramIcon();

}  // namespace nuvel
