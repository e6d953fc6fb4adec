#include "app/program_icon_qt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace nuvel {
namespace {

// The icon is drawn when asked for, in every size offered: a blue square
// with rounded corners and the white letter in its middle.
TEST(ProgramIcon, DrawsEachOfferedSizeWhenAskedWithTheLetterOnBlue) {
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> offered = icon.availableSizes();
  const QList<QSize> sizes = {QSize(16, 16), QSize(24, 24), QSize(32, 32),
                              QSize(48, 48), QSize(64, 64), QSize(128, 128)};
  EXPECT_EQ(offered, sizes);
  for (const QSize& size : sizes) {
    SCOPED_TRACE(size.width());
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), size);
    const int side = size.width();
    // The corner lies outside the rounded square.
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 64);
    // The middle of the left edge is the square's blue.
    EXPECT_EQ(QColor(image.pixel(1, side / 2)), QColor(0x1f, 0x4e, 0x9a));
    int white = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (QColor(image.pixel(x, y)) == QColor(Qt::white)) ++white;
    EXPECT_GT(white, side / 4) << "no letter drawn";
  }
}

TEST(ProgramIcon, DrawsASizeOnceForEveryCopyOfTheIcon) {
  const QIcon icon = ProgramIcon();
  const QIcon copy = icon;
  const qint64 first = icon.pixmap(QSize(32, 32)).cacheKey();
  EXPECT_EQ(copy.pixmap(QSize(32, 32)).cacheKey(), first);
  EXPECT_EQ(icon.actualSize(QSize(40, 32)), QSize(32, 32));
}

}  // namespace
}  // namespace nuvel
