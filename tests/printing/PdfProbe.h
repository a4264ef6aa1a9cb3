#pragma once
// Pages drawn through CPage onto a real PDF (595 x 842 pt at resolution 600, as the PDF
// component writes them), read back with pdftotext and pdftoppm.
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/CPage.h"

namespace kalvo::test {

class PdfPage {
 public:
  // A PDF at path with a page engine in the given mode on its first page.
  explicit PdfPage(const std::string& path, int mode = 1);
  ~PdfPage();
  CPage& Page() { return *page_; }
  PageDevice& Device() { return *device_; }
  QPdfWriter& Writer() { return *writer_; }
  // Ends the page engine and the file.
  void Finish();

 private:
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PageDevice> device_;
  std::unique_ptr<CPage> page_;
};

struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the top-left corner
};
std::vector<PdfWord> PdfWords(const std::string& pdf, int page = 1);
std::optional<PdfWord> FindWord(const std::vector<PdfWord>& words, const std::string& text);
std::string PdfText(const std::string& pdf, bool layout = false);
// What a tool prints on its standard output.
std::string RunForOutput(const std::string& program, const std::vector<std::string>& args);

// The page as 8-bit gray pixels at dpi.
QImage RenderPdfPage(const std::string& pdf, int dpi, int page = 1);
// Pixels darker than threshold in the rectangle, and the mean gray value there.
int DarkPixels(const QImage& image, const QRect& rect, int threshold = 128);
double MeanGray(const QImage& image, const QRect& rect);
// Page units of a 600-dpi page as pixels of an image rendered at dpi.
inline int Px(int units, int dpi) { return int(units * double(dpi) / 600.0 + 0.5); }
inline double Pt(int units) { return units * 72.0 / 600.0; }

}  // namespace kalvo::test
