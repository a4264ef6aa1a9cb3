// Writes the program's icon for the desktop's launcher: kalvo-N.png for each size given and
// kalvo.svg, all drawn by the same code as the window's icon.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>

#include "core/ui/ProgramIcon.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) return 2;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      kalvo::DrawProgramIcon(p, size);
    }
    const QString path = folder + QString("/kalvo-%1.png").arg(size);
    if (!image.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  // The drawing's units are the viewBox's, so the SVG scales to any size.
  QSvgGenerator svg;
  svg.setFileName(folder + "/kalvo.svg");
  svg.setSize(QSize(128, 128));
  svg.setViewBox(QRect(0, 0, 128, 128));
  svg.setTitle("Kalvento");
  {
    QPainter p;
    if (!p.begin(&svg)) {
      std::fprintf(stderr, "cannot write %s/kalvo.svg\n", qPrintable(folder));
      return 1;
    }
    kalvo::DrawProgramIcon(p, 128);
  }
  return 0;
}
