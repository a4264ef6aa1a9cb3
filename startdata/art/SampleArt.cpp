// Build tool: the sample letterhead logo and the sample signature of the start profile, drawn
// for the fictitious business of the start data and written as Windows bitmaps. One pixel is a
// tenth of a millimetre, so the profile's logo and signature sizes print them unscaled.
//   kalvo_sample_art OUTPUTFOLDER
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <string>

namespace {

const QColor kBrand(0x1b, 0x6b, 0x80);
const QColor kInk(0x2b, 0x2b, 0x2b);

QFont Font(int pixels, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// 70 x 25 mm: a mark and the name of the business.
QImage Logo() {
  QImage image(700, 250, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kBrand);
  p.drawRoundedRect(QRectF(10, 20, 210, 210), 36, 36);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(52, 62, 126, 22));
  p.drawRect(QRectF(52, 114, 126, 22));
  p.drawRect(QRectF(52, 166, 86, 22));
  p.setPen(kInk);
  p.setFont(Font(66, true));
  p.drawText(QPointF(250, 105), QStringLiteral("Beispiel"));
  p.drawText(QPointF(250, 178), QStringLiteral("Bürowelt"));
  p.setPen(kBrand);
  p.setFont(Font(30, false));
  p.drawText(QPointF(252, 226), QStringLiteral("Büromöbel · Kaffee · Schulungen"));
  return image;
}

// 50 x 15 mm: a signature in dark blue ink.
QImage Signature() {
  QImage image(500, 150, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(0x1a, 0x2a, 0x6c), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  QPainterPath path(QPointF(30, 118));
  path.cubicTo(40, 60, 55, 20, 70, 30);
  path.cubicTo(82, 40, 80, 95, 92, 100);
  path.cubicTo(104, 96, 108, 30, 122, 32);
  path.cubicTo(136, 36, 130, 100, 145, 104);
  path.cubicTo(165, 106, 175, 70, 190, 72);
  path.cubicTo(205, 76, 196, 104, 214, 102);
  path.cubicTo(232, 98, 236, 64, 252, 66);
  path.cubicTo(270, 70, 258, 104, 280, 100);
  path.cubicTo(300, 96, 306, 50, 322, 46);
  path.cubicTo(334, 44, 324, 100, 344, 98);
  path.cubicTo(368, 94, 380, 70, 398, 76);
  path.cubicTo(414, 82, 404, 104, 430, 96);
  p.drawPath(path);
  QPainterPath underline(QPointF(40, 128));
  underline.cubicTo(160, 116, 320, 118, 470, 110);
  p.drawPath(underline);
  return image;
}

bool Write(const QImage& image, const std::string& file) {
  // Eight bits a pixel keep the files small; the palette holds the few colours used.
  return image.convertToFormat(QImage::Format_Indexed8).save(QString::fromStdString(file), "BMP");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kalvo_sample_art OUTPUTFOLDER\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const std::string folder = std::string(argv[1]) + "/";
  for (const auto& [image, name] : {std::pair{Logo(), "logo.bmp"}, {Signature(), "unterschrift.bmp"}}) {
    if (!Write(image, folder + name)) {
      std::fprintf(stderr, "kalvo_sample_art: cannot write %s%s\n", folder.c_str(), name);
      return 1;
    }
  }
  return 0;
}
