#include "app/deferred_style_icons_qt.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <memory>

namespace nuvel {

namespace {

// The style's icon, asked of it at the first use.
class DeferredStyleIconEngine : public QIconEngine {
 public:
  DeferredStyleIconEngine(QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
      : made_(std::make_shared<Made>(Made{style, which, direction, {}, false})) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // The style's arrows are pictures of its own, never missing.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("NuvelDeferredStyleIcon"); }
  QIconEngine* clone() const override { return new DeferredStyleIconEngine(*this); }

 private:
  struct Made {
    QPointer<QStyle> style;
    QStyle::StandardPixmap which;
    Qt::LayoutDirection direction;
    QIcon icon;
    bool done;
  };

  const QIcon& Icon() {
    if (!made_->done && made_->style) {
      QStyleOption option;
      option.direction = made_->direction;
      made_->icon = made_->style->standardIcon(made_->which, &option);
      made_->done = true;
    }
    return made_->icon;
  }

  // Shared by the copies QIcon makes, so that the icon is asked for once.
  std::shared_ptr<Made> made_;
};

class DeferredIconsStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
      return QProxyStyle::standardIcon(which, option, widget);
    // The direction the style would take now: the option's, else the
    // application's.
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    return QIcon(new DeferredStyleIconEngine(baseStyle(), which, direction));
  }
};

}  // namespace

void InstallDeferredStyleIcons() {
  QStyle* current = QApplication::style();
  if (current == nullptr || dynamic_cast<DeferredIconsStyle*>(current) != nullptr) return;
  // The same style afresh, under this one; the application lets its own go.
  QApplication::setStyle(new DeferredIconsStyle(current->name()));
}

}  // namespace nuvel
