// Build tool: renders the code-line characters of the payment slip from the OCR-B font into
// the monochrome glyph bitmaps (x0.bmp ... xb.bmp) that the start data ship. A site without the
// OCR font still prints a readable code line from them.
//   kalvo_glyphs FONTFILE OUTPUTFOLDER
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "printing/DibFile.h"
#include "printing/render/CodeLine.h"

namespace {

// The glyph box at 600 dpi, the resolution the PDF surface draws at.
constexpr double kDpi = 600.0;
const int kWidth = int(std::lround(kalvo::kGlyphWidth / 254.0 * kDpi));
const int kHeight = int(std::lround(kalvo::kGlyphHeight / 254.0 * kDpi));
const QString kCharacters = QStringLiteral("0123456789+<>");

QRectF InkOf(const QFont& font) {
  QFontMetricsF metrics(font);
  QRectF ink;
  for (QChar c : kCharacters) ink = ink.united(metrics.tightBoundingRect(QString(c)));
  return ink;
}

QImage Glyph(const QFont& font, QChar c, double baseline) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (c != u' ') {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Qt::black);
    // OCR-B is monospaced: every character stands centred on its advance.
    const double advance = QFontMetricsF(font).horizontalAdvance(QString(c));
    p.drawText(QPointF((kWidth - advance) / 2.0, baseline), QString(c));
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kalvo_glyphs FONTFILE OUTPUTFOLDER\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || families.isEmpty()) {
    std::fprintf(stderr, "kalvo_glyphs: cannot load the font %s\n", argv[1]);
    return 1;
  }
  QFont font(families.first());
  font.setStyleStrategy(QFont::PreferOutline);
  // Scaled so the tallest character fills nine tenths of the box, none wider than the box.
  font.setPixelSize(100);
  QRectF ink = InkOf(font);
  double scale = std::min(0.9 * kHeight / ink.height(), 0.95 * kWidth / ink.width());
  font.setPixelSize(std::max(1, int(100 * scale)));
  ink = InkOf(font);
  const double baseline = (kHeight - ink.height()) / 2.0 - ink.top();

  const std::string folder = std::string(argv[2]) + "/";
  for (QChar c : kCharacters + u' ') {
    std::optional<kalvo::PackedDib> dib = kalvo::BitmapToDib(Glyph(font, c, baseline));
    const std::string file = folder + kalvo::GlyphFileName(char(c.unicode()));
    if (!dib || !kalvo::WriteDibFile(file, *dib)) {
      std::fprintf(stderr, "kalvo_glyphs: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
