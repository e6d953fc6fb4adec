#include "app/keep_on_screen_qt.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "app/window_placement.h"

namespace nuvel {

namespace {

FrameMargins MarginsOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inside = window.geometry();
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}

bool Framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

// The margins of a shown, framed window of the program: the window manager
// draws the same frame around the next one.
FrameMargins KnownMargins(const QWidget& window) {
  if (Framed(window)) return MarginsOf(window);
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other != &window && other->isVisible() && Framed(*other) &&
        !(other->windowFlags() & Qt::FramelessWindowHint) && other->windowType() != Qt::Popup)
      return MarginsOf(*other);
  }
  return {};
}

bool Placeable(const QWidget& window) {
  if (!window.isWindow()) return false;
  const Qt::WindowType type = window.windowType();
  if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return false;
  return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

}  // namespace

void KeepOnItsScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen || !Placeable(window)) return;
  const QRect room = screen->availableGeometry();
  const QRect inside = window.geometry();
  const PlaceRect now{inside.x(), inside.y(), inside.width(), inside.height()};
  const FrameMargins margins = KnownMargins(window);
  const PlaceRect kept = KeepClientOnScreen(now, margins, {room.x(), room.y(), room.width(), room.height()});
  if (kept == now) return;
  if (kept.width != now.width || kept.height != now.height) window.resize(kept.width, kept.height);
  // move() places the frame's corner, framed yet or not.
  if (kept.x != now.x || kept.y != now.y) window.move(kept.x - margins.left, kept.y - margins.top);
}

namespace {

// Looks every 50 ms, for at most two seconds, whether the window manager
// has framed `window`, and then keeps the frame on the screen. Qt has no
// event for the frame's coming (the window itself need not move), and a
// window system that draws no frame never gives one.
void KeepOnScreenOnceFramed(QWidget* window) {
  auto* timer = new QTimer(window);
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, window, [window, timer, left = 40]() mutable {
    if (!window->isVisible() || --left <= 0) {
      timer->deleteLater();
    } else if (Framed(*window)) {
      timer->deleteLater();
      KeepOnItsScreen(*window);
    }
  });
  timer->start();
}

}  // namespace

bool KeepWindowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (window->isWindow() && Placeable(*window)) {
      KeepOnItsScreen(*window);
      if (!Framed(*window)) KeepOnScreenOnceFramed(window);
    }
  }
  return QObject::eventFilter(watched, event);
}

void InstallKeepWindowsOnScreen() {
  static KeepWindowsOnScreen* filter = nullptr;
  if (filter) return;
  filter = new KeepWindowsOnScreen(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace nuvel
