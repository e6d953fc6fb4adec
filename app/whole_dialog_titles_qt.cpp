#include "app/whole_dialog_titles_qt.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace nuvel {

QString ShownWindowTitle(const QWidget* window) {
  QString title = window->windowTitle();
  title.remove(QStringLiteral("[*]"));
  const QString name = QGuiApplication::applicationDisplayName();
  if (!name.isEmpty() && !title.endsWith(name)) {
    if (!title.isEmpty()) title += QStringLiteral(" \u2014 ");
    title += name;
  }
  return title;
}

int TitleBarWidth(const QWidget* window) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The bar is about a line and a half high; its icon and three buttons are
  // about as wide as it is high each, with a margin at each end.
  const int bar = metrics.height() * 3 / 2 + 6;
  return metrics.horizontalAdvance(ShownWindowTitle(window)) + 4 * bar + 2 * metrics.height();
}

namespace {

void Widen(QWidget* dialog) {
  int needed = TitleBarWidth(dialog);
  if (const QScreen* screen = dialog->screen()) needed = std::min(needed, screen->availableGeometry().width());
  if (dialog->width() >= needed && dialog->minimumWidth() >= std::min(needed, dialog->maximumWidth())) return;
  if (dialog->minimumWidth() == dialog->maximumWidth()) {
    // A dialog of a fixed size (a message box sets its own as it shows)
    // keeps its height.
    if (dialog->width() < needed) dialog->setFixedWidth(needed);
    return;
  }
  if (dialog->maximumWidth() < needed) dialog->setMaximumWidth(needed);
  if (dialog->minimumWidth() < needed) dialog->setMinimumWidth(needed);
  if (dialog->width() < needed) dialog->resize(needed, dialog->height());
}

}  // namespace

bool WholeDialogTitles::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Show || type == QEvent::WindowTitleChange || type == QEvent::Resize) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog != nullptr && dialog->isWindow() && (type == QEvent::Show || dialog->isVisible())) {
      if (type != QEvent::Resize) Widen(dialog);
      // Once more when the dialog has laid itself out: a message box fixes
      // its size as it shows and again whenever its layout asks.
      QTimer::singleShot(0, dialog, [dialog] { Widen(dialog); });
    }
  }
  return QObject::eventFilter(watched, event);
}

void InstallWholeDialogTitles() {
  static QPointer<WholeDialogTitles> filter;
  if (filter || qApp == nullptr) return;
  filter = new WholeDialogTitles(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace nuvel
