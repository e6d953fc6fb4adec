#pragma once
// A top-level window kept whole on the screen it is on: a window that
// remembers a place from a larger screen, or whose own size is larger than
// a small screen, is moved, and cut when need be, so that nothing of it,
// the window manager's title bar included, is out of reach.
#include <QObject>

class QWidget;

namespace nuvel {

// Keeps `window`'s frame inside its screen's available area. While the
// window manager has not yet put its frame around a window just shown, the
// frame of another shown window of the program stands for it.
void KeepOnItsScreen(QWidget& window);

// An application event filter that keeps every window and dialog the
// program opens on its screen: once as it is shown, and once more when the
// window manager has framed it (under X11 the frame comes after the window
// is shown, and a window placed at the screen's top would have its title
// bar above it).
class KeepWindowsOnScreen : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the filter on the application once.
void InstallKeepWindowsOnScreen();

}  // namespace nuvel
