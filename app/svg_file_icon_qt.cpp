/*
 * Makes a QIcon whose engine reads an SVG file only when a pixmap of some size and mode is first
 * asked for, and caches each result. paint scales the rect by the device's pixel ratio and asks
 * pixmap for that size. pixmap draws the Normal mode from the file and gets the other modes from
 * the style, made from the Normal pixmap. Copies of the engine share one cache.
 */
#include "app/svg_file_icon_qt.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace nuvel {

namespace {

class SvgFileIconEngine : public QIconEngine {
 public:
  explicit SvgFileIconEngine(QString path)
      : path_(std::move(path)), drawn_(std::make_shared<std::map<std::tuple<int, int, int>, QPixmap>>()) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // Without a device the ratio is 1. At ratio 2 a 16x16 rect asks for 32x32, and the ratio set
    // on the pixmap makes it still fill 16x16.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pm = pixmap(rect.size() * ratio, mode, state);
    pm.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, pm);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    if (size.isEmpty()) return {};
    // Active is drawn as Normal and shares Normal's cache entry.
    if (mode == QIcon::Active) mode = QIcon::Normal;
    // The state is not part of the key, so On and Off get the same picture.
    const auto key = std::make_tuple(size.width(), size.height(), static_cast<int>(mode));
    if (auto it = drawn_->find(key); it != drawn_->end()) return it->second;
    QPixmap pm;
    if (mode == QIcon::Normal) {
      // The picture keeps its proportions, in the middle of the size asked.
      QImageReader reader(path_, "svg");
      const QSize own = reader.size();
      // A 100x50 picture asked for at 32x32 is fitted to 32x16 and placed 8 rows down. A file that
      // reports no size is scaled to the full size asked.
      const QSize fitted = own.isEmpty() ? size : own.scaled(size, Qt::KeepAspectRatio);
      reader.setScaledSize(fitted);
      const QImage image = reader.read();
      pm = QPixmap(size);
      pm.fill(Qt::transparent);
      // A file that cannot be read leaves a transparent pixmap of the size asked, and that pixmap
      // is cached like any other.
      if (!image.isNull()) {
        QPainter p(&pm);
        p.drawImage((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, image);
      }
    } else {
      QStyleOption option;
      // The inner call fills the Normal cache entry first, so later modes reuse it.
      pm = QApplication::style()->generatedIconPixmap(mode, pixmap(size, QIcon::Normal, QIcon::Off), &option);
    }
    drawn_->emplace(key, pm);
    return pm;
  }

  // The size asked is reported whatever the picture's proportions, since pixmap fills that whole
  // size.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("NuvelSvgFile"); }
  // A clone copies the path and the shared cache pointer, not the cached pixmaps.
  QIconEngine* clone() const override { return new SvgFileIconEngine(*this); }

 private:
  QString path_;
  // Shared by the copies QIcon makes, so that each size is drawn once.
  std::shared_ptr<std::map<std::tuple<int, int, int>, QPixmap>> drawn_;
};

}  // namespace

QIcon SvgFileIcon(const QString& path) { return QIcon(new SvgFileIconEngine(path)); }

}  // namespace nuvel
