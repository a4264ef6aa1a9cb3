/*
 * Draws the program's icon from shapes and hands it out through an icon engine, so no pixmap is
 * made until one is needed. ProgramIcon returns one shared icon around the engine, whose drawing
 * and size calls go on to DrawnIcon. That renders the drawing into six pixmaps on first use and
 * keeps them, so the first such call needs a running QGuiApplication.
 */
#include "core/ui/ProgramIcon.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace kalvo {

// A sheet of paper with a folded corner and the program's "K" on a blue tile.
void DrawProgramIcon(QPainter& p, int size) {
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x4e, 0x8c));
  p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.16, s * 0.16);

  const QRectF sheet(s * 0.22, s * 0.12, s * 0.56, s * 0.76);
  // At size 100 the sheet spans 22 to 78 across and the cut runs from (62,12) to (78,28); the flap
  // drawn below shares that diagonal.
  const qreal fold = s * 0.16;
  QPainterPath page;
  page.moveTo(sheet.topLeft());
  page.lineTo(sheet.right() - fold, sheet.top());
  page.lineTo(sheet.right(), sheet.top() + fold);
  page.lineTo(sheet.bottomRight());
  page.lineTo(sheet.bottomLeft());
  page.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(page);
  QPainterPath corner;
  corner.moveTo(sheet.right() - fold, sheet.top());
  corner.lineTo(sheet.right() - fold, sheet.top() + fold);
  corner.lineTo(sheet.right(), sheet.top() + fold);
  corner.closeSubpath();
  p.setBrush(QColor(0xb8, 0xc8, 0xe0));
  p.drawPath(corner);

  QFont font("DejaVu Sans");
  font.setBold(true);
  // Pixels, not points, keep the letter in proportion at any screen resolution. Size 16 gives
  // int(7.36) = 7; the floor of 6 applies below size 14.
  font.setPixelSize(std::max(6, int(s * 0.46)));
  p.setFont(font);
  p.setPen(QColor(0x1f, 0x4e, 0x8c));
  p.drawText(sheet.adjusted(0, fold * 0.5, 0, 0), Qt::AlignCenter, "K");
}

namespace {

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  // A new pixmap's content is undefined, and the tile's rounded corners leave some of it
  // uncovered.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  DrawProgramIcon(p, size);
  return pixmap;
}

const QIcon& DrawnIcon() {
  static const QIcon icon = [] {
    QIcon i;
    for (int size : {16, 24, 32, 48, 64, 128}) i.addPixmap(DrawIcon(size));
    return i;
  }();
  return icon;
}

// The icon is drawn when something first shows it: a run without a window, or on a platform
// that shows no window icons, never draws it.
class ProgramIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    DrawnIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return DrawnIcon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return DrawnIcon().pixmap(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return DrawnIcon().availableSizes(mode, state);
  }
  QString key() const override { return QStringLiteral("KalvoProgramIcon"); }
  // The engine holds no state, so a fresh one equals a copy.
  QIconEngine* clone() const override { return new ProgramIconEngine; }
  bool isNull() override { return false; }
};

}  // namespace

const QIcon& ProgramIcon() {
  static const QIcon icon(new ProgramIconEngine);
  return icon;
}

}  // namespace kalvo
