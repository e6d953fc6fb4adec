/*
 * Keeps the unshortened text in full_ and re-elides it in the middle to the label's width on every
 * set and every resize; a path is wrapped in Unicode left-to-right isolate marks, while a message
 * is not.
 */
#include "filemanager/path_label_qt.h"

#include <QResizeEvent>

namespace nuvel {

TPathLabel::TPathLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // An ignored horizontal policy lets the layout make the label narrower than its text, which is
  // what makes eliding possible.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TPathLabel::SetPath(const QString& path) {
  full_ = path;
  path_ = true;
  setToolTip(QChar(0x2066) + path + QChar(0x2069));
  Show();
}

void TPathLabel::SetMessage(const QString& message) {
  full_ = message;
  path_ = false;
  setToolTip(message);
  Show();
}

void TPathLabel::Clear() {
  full_.clear();
  setToolTip({});
  clear();
}

QSize TPathLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void TPathLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Show();
}

void TPathLabel::Show() {
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideMiddle, contentsRect().width());
  // In a right-to-left window the line starts on the right, as its others do.
  const QString start = layoutDirection() == Qt::RightToLeft ? QString(QChar(0x200F)) : QString();
  setText(path_ ? start + QChar(0x2066) + shown + QChar(0x2069) : shown);
}

}  // namespace nuvel
