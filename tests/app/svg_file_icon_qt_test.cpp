#include "app/svg_file_icon_qt.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <fstream>

#include "app/main_form_qt.h"
#include "core/shared_state.h"

namespace nuvel {
namespace {

// A red square on the left half, a blue one on the right, 2:1.
constexpr char kWideSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
    "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/>"
    "<rect x='10' y='0' width='10' height='10' fill='#0000ff'/></svg>";

QImage Picture(const QIcon& icon, QSize size, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture is read from the file when a size is first asked for, drawn
// whole at that size, in its proportions, in the middle; a disabled button
// gets the style's greyed form of it.
TEST(SvgFileIcon, DrawsTheFileAtTheSizeAskedKeepingItsProportions) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wide.svg"));
  const QIcon icon = SvgFileIcon(path);
  ASSERT_FALSE(icon.isNull());
  // Written after the icon was made: nothing was read before the painting.
  std::ofstream(path.toStdString(), std::ios::binary) << kWideSvg;

  const QImage image = Picture(icon, QSize(40, 40));
  ASSERT_EQ(image.size(), QSize(40, 40));
  // 40 x 20 in the middle: rows 10 .. 29.
  EXPECT_EQ(QColor(image.pixel(5, 20)), QColor(0xff, 0, 0));
  EXPECT_EQ(QColor(image.pixel(34, 20)), QColor(0, 0, 0xff));
  EXPECT_EQ(qAlpha(image.pixel(5, 4)), 0);
  EXPECT_EQ(qAlpha(image.pixel(34, 35)), 0);

  const QImage disabled = Picture(icon, QSize(40, 40), QIcon::Disabled);
  const QColor grey(disabled.pixel(5, 20));
  EXPECT_NE(grey, QColor(0xff, 0, 0));
  EXPECT_EQ(qAlpha(disabled.pixel(5, 4)), 0);

  // A copy of the icon shares what was drawn.
  const QIcon copy = icon;
  EXPECT_EQ(copy.pixmap(QSize(40, 40)).cacheKey(), icon.pixmap(QSize(40, 40)).cacheKey());
}

// The toolbar's glyphs come from the program folder: each one there draws
// something at the toolbar's size; a missing one gives no icon.
TEST(SvgFileIcon, EveryToolbarGlyphOfTheProgramFolderDraws) {
  const std::string saved = ProgPath;
  ProgPath = std::string(NUVEL_PROGRAM_DIR) + "/";
  const QStringList glyphs = QDir(QStringLiteral(NUVEL_PROGRAM_DIR "/icons")).entryList({QStringLiteral("*.svg")});
  EXPECT_GE(glyphs.size(), 20);
  for (const QString& file : glyphs) {
    SCOPED_TRACE(file.toStdString());
    const QIcon icon = ToolbarIcon(QFileInfo(file).completeBaseName());
    ASSERT_FALSE(icon.isNull());
    const QImage image = Picture(icon, QSize(20, 20));
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 128) ++drawn;
    EXPECT_GT(drawn, 20);
  }
  EXPECT_TRUE(ToolbarIcon(QStringLiteral("NoSuchGlyph")).isNull());
  ProgPath = saved;
}

}  // namespace
}  // namespace nuvel
