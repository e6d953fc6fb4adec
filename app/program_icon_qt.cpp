#include "app/program_icon_qt.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <map>
#include <memory>

namespace nuvel {

namespace {

// The sizes window frames and task bars ask for.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

QPixmap DrawProgramIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x4e, 0x9a));
  const qreal radius = size / 6.0;
  p.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(size * 3 / 4);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(0x05E0)));  // nun
  p.end();
  return pixmap;
}

// Draws each size the first time it is asked for: a start on a platform
// that shows no window icon draws none, and the fonts are not loaded for it
// before the main window needs them.
class ProgramIconEngine : public QIconEngine {
 public:
  ProgramIconEngine() : drawn_(std::make_shared<std::map<int, QPixmap>>()) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return QSize(side, side);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    if (side <= 0) return {};
    auto it = drawn_->find(side);
    if (it == drawn_->end()) it = drawn_->emplace(side, DrawProgramIcon(side)).first;
    if (mode == QIcon::Normal || mode == QIcon::Active) return it->second;
    QStyleOption option;
    return QApplication::style()->generatedIconPixmap(mode, it->second, &option);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : kIconSizes) sizes.append(QSize(side, side));
    return sizes;
  }

  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("NuvelProgramIcon"); }
  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

 private:
  // Shared by the copies QIcon makes, so that each size is drawn once.
  std::shared_ptr<std::map<int, QPixmap>> drawn_;
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

}  // namespace nuvel
