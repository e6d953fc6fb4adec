#include "app/keep_on_screen_qt.h"

#include <QScreen>
#include <QWidget>

#include "app/window_placement.h"

namespace nuvel {

void KeepOnItsScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  const PlaceRect kept = KeepOnScreen({frame.x(), frame.y(), frame.width(), frame.height()},
                                      {room.x(), room.y(), room.width(), room.height()});
  if (kept == PlaceRect{frame.x(), frame.y(), frame.width(), frame.height()}) return;
  // The window system's frame stays as it is around the window's own size.
  const QSize border = frame.size() - window.size();
  window.resize(kept.width - border.width(), kept.height - border.height());
  window.move(kept.x, kept.y);
}

}  // namespace nuvel
