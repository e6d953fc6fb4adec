#include "app/deferred_style_icons_qt.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace nuvel {
namespace {

QImage Picture(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32); }

bool Drawn(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// The overflow arrows, made at their first painting, are the style's own
// for the direction of the moment they were asked for; every other icon is
// the style's as before, and the style is put in place once.
TEST(DeferredStyleIcons, TheOverflowArrowsAreTheStylesForTheDirectionAskedIn) {
  // The application's own style, also where a program started before this
  // test has put the style over it already.
  const auto* before = qobject_cast<const QProxyStyle*>(QApplication::style());
  const QString name = before ? before->baseStyle()->name() : QApplication::style()->name();
  const std::unique_ptr<QStyle> own(QStyleFactory::create(name));
  ASSERT_NE(own, nullptr);
  InstallDeferredStyleIcons();
  QStyle* installed = QApplication::style();
  InstallDeferredStyleIcons();
  EXPECT_EQ(QApplication::style(), installed);
  auto* over = qobject_cast<QProxyStyle*>(installed);
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->baseStyle()->name(), own->name());

  const Qt::LayoutDirection saved = QGuiApplication::layoutDirection();
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
      SCOPED_TRACE(testing::Message() << direction << " " << which);
      QGuiApplication::setLayoutDirection(direction);
      const QIcon asked = installed->standardIcon(which);
      // Painted later, in the other direction.
      QGuiApplication::setLayoutDirection(direction == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
      QStyleOption option;
      option.direction = direction;
      const QImage expected = Picture(own->standardIcon(which, &option));
      EXPECT_TRUE(Drawn(expected));
      EXPECT_FALSE(asked.isNull());
      EXPECT_EQ(Picture(asked), expected);
    }
  }
  QGuiApplication::setLayoutDirection(saved);
  // The horizontal arrow points the other way from right to left.
  QStyleOption ltr, rtl;
  ltr.direction = Qt::LeftToRight;
  rtl.direction = Qt::RightToLeft;
  EXPECT_NE(Picture(own->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &ltr)),
            Picture(own->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rtl)));
  EXPECT_EQ(Picture(installed->standardIcon(QStyle::SP_MessageBoxWarning)),
            Picture(own->standardIcon(QStyle::SP_MessageBoxWarning)));
}

// A toolbar too narrow for its buttons shows its overflow button, with the
// arrow drawn.
TEST(DeferredStyleIcons, AnOverflowingToolbarShowsItsArrow) {
  InstallDeferredStyleIcons();
  QMainWindow window;
  auto* bar = window.addToolBar(QStringLiteral("Bar"));
  for (int i = 0; i < 30; ++i) bar->addAction(QStringLiteral("Button %1").arg(i));
  window.resize(200, 100);
  window.show();
  QApplication::processEvents();
  QToolButton* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->isVisible());
  EXPECT_TRUE(Drawn(Picture(more->icon())));
  EXPECT_TRUE(Drawn(more->grab().toImage()));
}

}  // namespace
}  // namespace nuvel
