/*
 * Lays out a text in a rectangle, in device pixels, and either paints it or only measures it.
 * DrawText first normalises tabs and line breaks, then splits the text into lines, with
 * WrapParagraph breaking them to the rectangle's width on request, and last places each line by
 * its alignment. Wrapping, alignment and the returned rectangle take their widths from one
 * LineMeasure, so a measuring pass and a drawing pass with the same font, device and layout flags
 * get the same lines.
 */
#include "printing/DrawText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kalvo {
namespace {

// Ascent and descent are rounded first and then added, so baseline and line distance fit together:
// 10.4 and 3.4 give 10 + 3 = 13, though their sum 13.8 would round to 14.
TextMetrics MetricsOf(const QFontMetricsF& fm) {
  TextMetrics tm;
  tm.ascent = int(std::lround(fm.ascent()));
  tm.descent = int(std::lround(fm.descent()));
  tm.height = tm.ascent + tm.descent;
  tm.aveCharWidth = int(std::lround(fm.averageCharWidth()));
  tm.maxCharWidth = int(std::lround(fm.maxWidth()));
  return tm;
}

// Keeps a reference to the font metrics, which must outlive it. The lower bound of 1 on the
// average width keeps the tab stop above zero, as NextTabStop divides by it.
class LineMeasure {
 public:
  LineMeasure(const QFontMetricsF& fm, bool expandTabs, int aveCharWidth)
      : m_fm(fm), m_expandTabs(expandTabs), m_tabStop(8.0 * std::max(1, aveCharWidth)) {}

  double Width(const QString& line) const {
    if (!m_expandTabs) return m_fm.horizontalAdvance(line);
    double x = 0;
    qsizetype start = 0;
    for (;;) {
      qsizetype tab = line.indexOf(u'\t', start);
      x += m_fm.horizontalAdvance(line.mid(start, tab < 0 ? -1 : tab - start));
      if (tab < 0) return x;
      x = NextTabStop(x);
      start = tab + 1;
    }
  }
  // Moves strictly forward: with stops every 40 pixels, 39 goes to 40 and 40 goes to 80.
  double NextTabStop(double x) const { return (std::floor(x / m_tabStop) + 1) * m_tabStop; }
  double Advance(const QString& piece) const { return m_fm.horizontalAdvance(piece); }

 private:
  const QFontMetricsF& m_fm;
  bool m_expandTabs;
  double m_tabStop;
};

// Greedy word wrap at blanks: a line takes words while they fit; the first word of a line is
// taken even when it alone is too wide; blanks at a break are dropped.
void WrapParagraph(const QString& para, double maxWidth, const LineMeasure& m, QStringList& out) {
  const qsizetype n = para.size();
  if (n == 0) {
    out.append(QString());
    return;
  }
  // Advances are never negative, so no part is wider than the whole: a paragraph that fits up
  // to its last word is the one line the word-by-word pass would give, without its trailing
  // blanks, as that pass drops them at the end too.
  qsizetype last = n;
  while (last > 0 && para[last - 1] == u' ') --last;
  if (last > 0 && m.Width(para.first(last)) <= maxWidth) {
    out.append(para.first(last));
    return;
  }
  qsizetype i = 0;
  while (i < n) {
    qsizetype end = -1;
    qsizetype j = i;
    while (j < n) {
      qsizetype k = j;
      while (k < n && para[k] == u' ') ++k;
      qsizetype w = k;
      while (w < n && para[w] != u' ') ++w;
      if (w == k) {  // only blanks remain
        if (end < 0) end = n;
        break;
      }
      // Measured from the start of the line, blanks between words included. With room for 10 and
      // characters 1 wide, "aaaa bbbb cccc" gives 4, 9 and 14, so the line ends after "bbbb". A
      // tab is no break here, only a blank is.
      double width = m.Width(para.mid(i, w - i));
      if (end >= 0 && width > maxWidth) break;
      end = w;
      j = w;
      if (width > maxWidth) break;
    }
    if (end < 0) end = n;
    out.append(para.mid(i, end - i));
    i = end;
    while (i < n && para[i] == u' ') ++i;
  }
}

}  // namespace

int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  long long p = (long long)a * b;
  long long q = c;
  bool negative = (p < 0) != (q < 0);
  p = std::llabs(p);
  q = std::llabs(q);
  // Adds half the divisor before dividing, with both sides doubled to stay in whole numbers: -7 ×
  // 1 ÷ 2 gives (14 + 2) / 4 = 4, then -4.
  long long r = (p * 2 + q) / (q * 2);
  return int(negative ? -r : r);
}

TextMetrics MeasureTextMetrics(const QFont& font, QPaintDevice* device) {
  return MetricsOf(QFontMetricsF(font, device));
}

DeviceRect DrawText(QPainter& painter, const QFont& font, const QString& text, DeviceRect rect,
                    unsigned format, QColor color) {
  const QFontMetricsF fm(font, painter.device());
  const TextMetrics tm = MetricsOf(fm);
  const bool expandTabs = format & kDtExpandTabs;
  const LineMeasure measure(fm, expandTabs, tm.aveCharWidth);

  QString body = text;
  if (!expandTabs) body.replace(u'\t', u' ');
  QStringList lines;
  if (format & kDtSingleLine) {
    // One line: line breaks do not break it.
    body.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    body.replace(u'\n', u' ');
    body.replace(u'\r', u' ');
    lines.append(body);
  } else {
    // The pair goes first, or "\r\n" would become two breaks with an empty line between.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(u'\r', u'\n');
    const QStringList paragraphs = body.split(u'\n');
    for (const QString& para : paragraphs) {
      if (format & kDtWordBreak)
        WrapParagraph(para, rect.right - rect.left, measure, lines);
      else
        lines.append(para);
    }
  }

  const bool draw = !(format & kDtCalcRect);
  if (draw) {
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    if (!(format & kDtNoClip))
      painter.setClipRect(
          QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
  }
  int y = rect.top;
  if ((format & kDtSingleLine) && (format & kDtVCenter))
    y = rect.top + (rect.bottom - rect.top) / 2 - tm.height / 2;
  int maxWidth = 0;
  for (const QString& line : lines) {
    // Rounded up to whole pixels; the small subtraction keeps a floating-point 120.0000001 at 120
    // instead of 121.
    int width = int(std::ceil(measure.Width(line) - 1e-6));
    maxWidth = std::max(maxWidth, width);
    if (draw && !line.isEmpty()) {
      int x = rect.left;
      if (format & kDtCenter)
        x = (rect.left + rect.right - width) / 2;
      else if (format & kDtRight)
        x = rect.right - width;
      const double baseline = y + tm.ascent;
      if (!expandTabs) {
        painter.drawText(QPointF(x, baseline), line);
      } else {
        double cx = x;
        qsizetype start = 0;
        for (;;) {
          qsizetype tab = line.indexOf(u'\t', start);
          QString piece = line.mid(start, tab < 0 ? -1 : tab - start);
          if (!piece.isEmpty()) painter.drawText(QPointF(cx, baseline), piece);
          cx += measure.Advance(piece);
          if (tab < 0) break;
          // Stops count from the line's own left edge, as in Width, so a centred or right-aligned
          // line fills the width it was placed by.
          cx = x + measure.NextTabStop(cx - x);
          start = tab + 1;
        }
      }
    }
    y += tm.height;
  }
  if (draw) painter.restore();
  // The size of the text itself, not cut to the rectangle; an empty text still counts as one line.
  return {rect.left, rect.top, rect.left + maxWidth, rect.top + int(lines.size()) * tm.height};
}

}  // namespace kalvo
