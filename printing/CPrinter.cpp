/*
 * Turns one print context, with its page-unit rectangle, text and style flags, into painting on a
 * page device's QPainter. The methods add the centring offset to x, map the rectangle's corners to
 * device pixels and build fonts, pens and brushes from the flags for that one call. For texts, the
 * rectangle that DrawText returns is mapped back to page units and written into the context. The
 * class keeps no state of its own, so results travel only through the context and the return
 * value.
 */
#include "printing/CPrinter.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <vector>

#include "printing/PageDevice.h"

namespace kalvo {
namespace {

// The low byte is red and the third one blue, so 0x0000FF becomes pure red and 0xFF0000 pure blue.
QColor ToQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The stock brushes: gray, light gray, dark gray, black.
bool FillColour(unsigned fill, QColor& colour) {
  if (fill & FillFlags::Gray)
    colour = QColor(128, 128, 128);
  else if (fill & FillFlags::LightGray)
    colour = QColor(192, 192, 192);
  else if (fill & FillFlags::DarkGray)
    colour = QColor(64, 64, 64);
  else if (fill & FillFlags::Black)
    colour = QColor(0, 0, 0);
  else
    return false;
  return true;
}

unsigned DrawTextFormat(unsigned flags) {
  unsigned f = kDtNoPrefix;
  if (flags & TextFlags::Center)
    f |= kDtCenter;
  else if (flags & TextFlags::Right)
    f |= kDtRight;
  if (flags & TextFlags::VCenter) f |= kDtVCenter;
  if (flags & TextFlags::ExpandTabs) f |= kDtExpandTabs;
  if (flags & TextFlags::NoClip) f |= kDtNoClip;
  f |= (flags & TextFlags::SingleLine) ? kDtSingleLine : kDtWordBreak;
  return f;
}

// Both corners are mapped, not a corner and a size, so an offset or a flipped axis in the mapping
// is carried through. The result is not sorted.
DeviceRect ToDevice(const PageDevice& d, int left, int top, int right, int bottom) {
  DevicePoint a = d.LogicalToDevice(left, top);
  DevicePoint b = d.LogicalToDevice(right, bottom);
  return {a.x, a.y, b.x, b.y};
}

DeviceRect ToLogical(const PageDevice& d, const DeviceRect& r) {
  DevicePoint a = d.DeviceToLogical(r.left, r.top);
  DevicePoint b = d.DeviceToLogical(r.right, r.bottom);
  return {a.x, a.y, b.x, b.y};
}

// Styled lines look as they would on a 96-dpi screen, whatever the surface's resolution;
// like the system's pens, only thin lines carry a style.
QPen MakePen(const PageDevice& d, int penWidth, unsigned lineFlags, bool allStyles) {
  int w = d.PenWidthToDevice(penWidth);
  QPen pen(ToQColor(d.TextColor()));
  pen.setWidth(w);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  if (w > 1) return pen;
  std::vector<qreal> pattern;
  if (lineFlags & LineFlags::Dashed)
    pattern = {18, 6};
  else if (lineFlags & LineFlags::Dotted)
    pattern = {3, 3};
  else if (allStyles && (lineFlags & LineFlags::DashDot))
    pattern = {9, 6, 3, 6};
  else if (allStyles && (lineFlags & LineFlags::DashDotDot))
    pattern = {9, 3, 3, 3, 3, 3};
  if (pattern.empty()) return pen;
  // The patterns are in 96-dpi pixels. At 600 dpi the scale is 6.25, so 18, 6 becomes 112.5, 37.5;
  // on coarse surfaces no piece gets shorter than one pixel.
  double scale = d.DpiX() / 96.0;
  QList<qreal> dashes;
  for (qreal p : pattern) dashes.append(std::max(1.0, p * scale));
  // Qt counts dash lengths in pen widths, so the width has to be exactly 1 for the entries to mean
  // pixels. Flat caps keep the gaps open, where round ones would lengthen both ends of a dash.
  pen.setWidth(1);
  pen.setCapStyle(Qt::FlatCap);
  pen.setDashPattern(dashes);
  return pen;
}

}  // namespace

QFont CPrinter::MakeFont(const std::string& faceName, int pointSize, unsigned textFlags, int dpiY) {
  QFont font(QString::fromStdString(faceName));
  // Ten points at 600 dpi give 83 pixels. The lower bound is there because QFont does not accept a
  // pixel size of zero or less.
  font.setPixelSize(std::max(1, MulDiv(pointSize, dpiY, 72)));
  font.setWeight((textFlags & TextFlags::Bold) ? QFont::Bold : QFont::Normal);
  font.setItalic(textFlags & TextFlags::Italic);
  font.setUnderline(textFlags & TextFlags::Underline);
  font.setStrikeOut(textFlags & TextFlags::StrikeOut);
  // Layouts were measured without kerning and ligatures.
  font.setKerning(false);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

TextMetrics CPrinter::SurfaceTextMetrics(const PageDevice& device) {
  TextMetrics tm =
      MeasureTextMetrics(MakeFont("Arial", 10, 0, device.DpiY()), device.Painter().device());
  if (device.MapMode() == kMapText) return tm;
  // The record is in page units, as the surface reports it in its current mapping.
  DevicePoint o = device.DeviceToLogical(0, 0);
  // Lengths are converted as the distance between two mapped points; taking o away removes any
  // origin offset of the mapping, which would otherwise end up in the widths and heights.
  auto w = [&](int v) { return device.DeviceToLogical(v, 0).x - o.x; };
  auto h = [&](int v) { return device.DeviceToLogical(0, v).y - o.y; };
  tm.height = h(tm.height);
  tm.ascent = h(tm.ascent);
  tm.descent = h(tm.descent);
  tm.aveCharWidth = w(tm.aveCharWidth);
  tm.maxCharWidth = w(tm.maxCharWidth);
  return tm;
}

void CPrinter::MeasureText(PrintContext& c) const {
  if (c.text.empty() || !c.device) return;
  const PageDevice& d = *c.device;
  const int off = c.horizontalOffset;
  DeviceRect rect = ToDevice(d, c.left + off, c.top, c.right + off, c.bottom);
  QFont font = MakeFont(c.faceName, c.pointSize, c.textFlags, d.DpiY());
  DeviceRect m = DrawText(d.Painter(), font, QString::fromStdString(c.text), rect,
                          DrawTextFormat(c.textFlags) | kDtCalcRect, QColor());
  DeviceRect lm = ToLogical(d, m);
  // Recorded in the caller's coordinates, so a text continued at the last right edge does not
  // get the centring offset twice.
  c.textHeight = lm.bottom - lm.top;
  c.drawnLeft = lm.left - off;
  c.drawnTop = lm.top;
  c.drawnRight = lm.right - off;
  c.drawnBottom = lm.bottom;
  c.lastRight = c.drawnRight;
}

int CPrinter::PrintText(PrintContext& c, double lineSpacing,
                        const TextMetrics& surfaceMetrics) const {
  if (c.text.empty() || !c.device) return 2 * c.pointSize;
  PageDevice& d = *c.device;
  QPainter& p = d.Painter();
  const int off = c.horizontalOffset;
  int right = c.right + off;
  // The offset is kept free on the right as well. With a page width of 2000 and an offset of 50, a
  // right edge of 1980 moves to 2030 and is cut to 1950.
  if (right > c.pageWidth - off) right = c.pageWidth - off;
  DeviceRect rect = ToDevice(d, c.left + off, c.top, right, c.bottom);
  QFont font = MakeFont(c.faceName, c.pointSize, c.textFlags, d.DpiY());
  const unsigned format = DrawTextFormat(c.textFlags);
  const QString text = QString::fromStdString(c.text);
  // Right and bottom both zero mean the caller gave no box; the text's own measured rectangle
  // takes its place, for the frame below as well as for the drawing.
  if (c.right == 0 && c.bottom == 0) rect = DrawText(p, font, text, rect, format | kDtCalcRect, {});

  ColorRef colour = d.TextColor();
  if (c.textFlags & TextFlags::Boxed) {
    // Dark text would be hard to see on these fills, so it turns white. The fill flags of an
    // unboxed text have no effect.
    if (c.fillFlags & (FillFlags::DarkGray | FillFlags::Black)) colour = kWhite;
    p.save();
    QColor fill;
    p.setBrush(FillColour(c.fillFlags, fill) ? QBrush(fill) : QBrush(Qt::NoBrush));
    p.setPen(QPen(Qt::black, 0));  // the surface's own pen
    p.drawRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    p.restore();
  }
  // Drawing lays the text out as measuring does and gives the same rectangle.
  DeviceRect m = DrawText(p, font, text, rect, format, ToQColor(colour));
  DeviceRect lm = ToLogical(d, m);
  c.textHeight = lm.bottom - lm.top;
  c.drawnLeft = lm.left - off;
  c.drawnTop = lm.top;
  c.drawnRight = lm.right - off;
  c.drawnBottom = lm.bottom;
  c.lastRight = c.drawnRight;
  c.textMetrics = surfaceMetrics;
  return int(c.pointSize * lineSpacing);
}

void CPrinter::DrawLine(const PrintContext& c, int penWidth) const {
  if (!c.device) return;
  const PageDevice& d = *c.device;
  QPainter& p = d.Painter();
  DeviceRect r =
      ToDevice(d, c.left + c.horizontalOffset, c.top, c.right + c.horizontalOffset, c.bottom);
  p.save();
  // True lets a line use DashDot and DashDotDot; DrawBox passes false, so there these two flags
  // give a solid outline.
  p.setPen(MakePen(d, penWidth, c.lineFlags, true));
  p.drawLine(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
  p.restore();
}

void CPrinter::DrawBox(const PrintContext& c, int penWidth) const {
  if (!c.device) return;
  const PageDevice& d = *c.device;
  QPainter& p = d.Painter();
  DeviceRect r =
      ToDevice(d, c.left + c.horizontalOffset, c.top, c.right + c.horizontalOffset, c.bottom);
  p.save();
  QColor fill;
  p.setBrush(FillColour(c.fillFlags, fill) ? QBrush(fill) : QBrush(Qt::NoBrush));
  p.setPen(MakePen(d, penWidth, c.lineFlags, false));
  QPolygon polygon;
  polygon << QPoint(r.left, r.top) << QPoint(r.right, r.top) << QPoint(r.right, r.bottom)
          << QPoint(r.left, r.bottom);
  p.drawPolygon(polygon);
  p.restore();
}

void CPrinter::FillRect(const PrintContext& c) const {
  if (!c.device) return;
  QColor fill;
  if (!FillColour(c.fillFlags, fill)) return;
  const PageDevice& d = *c.device;
  DeviceRect r =
      ToDevice(d, c.left + c.horizontalOffset, c.top, c.right + c.horizontalOffset, c.bottom);
  // Width and height are plain differences, so the pixel column at r.right and the row at r.bottom
  // stay unpainted and adjoining fills do not overlap.
  d.Painter().fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), fill);
}

}  // namespace kalvo
