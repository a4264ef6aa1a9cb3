/*
 * Draws test pages into real PDF files and reads them back through the command-line tools
 * pdftotext and pdftoppm. A PdfPage stacks writer, painter, device and page engine, and the file
 * is complete only after Finish or the destructor, so reading has to wait until then. Text comes
 * back as words with their boxes in points, pages as gray images whose pixels can be counted or
 * averaged. A tool that fails raises no error here: it shows as empty text, an empty word list or
 * a null image.
 */
#include "PdfProbe.h"

#include <unistd.h>

#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>

#include "platform/Process.h"
#include "support/TestSupport.h"

namespace kalvo::test {
namespace {

std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
  for (auto [from, to] : entities) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
      s.replace(pos, std::strlen(from), to);
      pos += std::strlen(to);
    }
  }
  return s;
}

}  // namespace

// Tests read what the tools print; they are started with an argument list like every
// outside program.
std::string RunForOutput(const std::string& program, const std::vector<std::string>& args) {
  QProcess process;
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  process.start(QString::fromStdString(program), list);
  // The limit is two minutes. The wait also returns false when the program could not be started;
  // the exit code and the error output are not passed on.
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
  }
  return process.readAllStandardOutput().toStdString();
}

PdfPage::PdfPage(const std::string& path, int mode) {
  writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(path));
  writer_->setPageSize(QPageSize(QSizeF(595, 842), QPageSize::Point));
  // Without margins the device covers the whole sheet, so page units count from the paper's edge.
  writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
  writer_->setResolution(600);
  painter_ = std::make_unique<QPainter>(writer_.get());
  device_ = std::make_unique<PageDevice>(*painter_);
  page_ = std::make_unique<CPage>(PageRect{0, 0, device_->HorzRes(), device_->VertRes()}, *device_,
                                  mode);
}

PdfPage::~PdfPage() { Finish(); }

void PdfPage::Finish() {
  // Taken down in reverse order of construction, since each object works on the one before it. The
  // destructor calls this again after an explicit Finish, which the null check on the painter
  // allows.
  page_.reset();
  device_.reset();
  if (painter_) painter_->end();
  painter_.reset();
  writer_.reset();
}

std::vector<PdfWord> PdfWords(const std::string& pdf, int page) {
  std::string html = RunForOutput(
      "pdftotext", {"-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  std::vector<PdfWord> words;
  // Compiled once and kept. The text group may stop at "<" because a literal one arrives escaped
  // as an entity.
  static const std::regex re(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
      "</word>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    words.push_back(
        {Unescape(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return words;
}

std::optional<PdfWord> FindWord(const std::vector<PdfWord>& words, const std::string& text) {
  // The first exact match in the tool's output order wins; a word printed twice needs a loop over
  // the list.
  for (const PdfWord& w : words)
    if (w.text == text) return w;
  return std::nullopt;
}

std::string PdfText(const std::string& pdf, bool layout) {
  std::vector<std::string> args;
  if (layout) args.push_back("-layout");
  args.push_back(pdf);
  args.push_back("-");
  return RunForOutput("pdftotext", args);
}

QImage RenderPdfPage(const std::string& pdf, int dpi, int page) {
  std::string prefix = std::filesystem::temp_directory_path() / "kalvo-raster-XXXXXX";
  int fd = ::mkstemp(prefix.data());
  if (fd >= 0) ::close(fd);
  // mkstemp only serves to find an unused name. With -singlefile the tool appends just ".pgm" to
  // it, without a page number.
  std::filesystem::remove(prefix);
  RunProcess("pdftoppm",
             {"-r", std::to_string(dpi), "-f", std::to_string(page), "-l", std::to_string(page),
              "-gray", "-singlefile", pdf, prefix},
             120000);
  QImageReader::setAllocationLimit(1024);  // a 600-dpi page is larger than the default
  QImage image(QString::fromStdString(prefix + ".pgm"));
  std::filesystem::remove(prefix + ".pgm");
  return image.convertToFormat(QImage::Format_Grayscale8);
}

int DarkPixels(const QImage& image, const QRect& rect, int threshold) {
  int n = 0;
  // Clipping to the image keeps the direct line access within bounds. Each pixel is read as one
  // byte, so the image must be 8-bit gray, as RenderPdfPage returns it.
  QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = r.left(); x <= r.right(); ++x)
      if (line[x] < threshold) ++n;
  }
  return n;
}

double MeanGray(const QImage& image, const QRect& rect) {
  QRect r = rect.intersected(image.rect());
  // -1 lies outside the gray range 0 to 255 and marks a rectangle that misses the image, or a null
  // image; it also avoids dividing by zero.
  if (r.isEmpty()) return -1;
  double sum = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = r.left(); x <= r.right(); ++x) sum += line[x];
  }
  return sum / (double(r.width()) * r.height());
}

}  // namespace kalvo::test
