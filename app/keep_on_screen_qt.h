#pragma once
// A top-level window kept whole on the screen it is on: a window that
// remembers a place from a larger screen, or whose own size is larger than
// a small screen, is moved, and cut when need be, so that nothing of it
// (in a right-to-left window, the side its lines start on) is out of reach.
class QWidget;

namespace nuvel {

void KeepOnItsScreen(QWidget& window);

}  // namespace nuvel
