// .BMP files of every header kind we read, the kinds we refuse, the 1-bpp writer, and bitmaps
// stretched onto a real PDF page.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <future>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

#include "PdfProbe.h"
#include "printing/DibFile.h"
#include "printing/PageDevice.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Bgr = std::array<std::uint8_t, 3>;

void Put16(Bytes& b, unsigned v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// A .BMP file as other programs write them.
struct BmpSpec {
  std::uint32_t headerSize = 40;  // 12 core, 40 info, 108 and 124 the later versions
  bool fileHeader = true;
  int width = 0;
  int height = 0;
  int bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t clrUsed = 0;
  std::vector<Bgr> palette;
  std::vector<std::uint32_t> masks;
  int gap = 0;  // bytes between the colour table and the pixels
  Bytes pixels;
};

std::string BuildBmp(const BmpSpec& s) {
  Bytes h;
  Put32(h, s.headerSize);
  if (s.headerSize == 12) {
    Put16(h, s.width);
    Put16(h, s.height);
    Put16(h, 1);
    Put16(h, s.bits);
  } else {
    Put32(h, std::uint32_t(s.width));
    Put32(h, std::uint32_t(s.height));
    Put16(h, 1);
    Put16(h, s.bits);
    Put32(h, s.compression);
    Put32(h, s.compression == 1 || s.compression == 2 ? s.pixels.size() : 0);
    Put32(h, 2835);
    Put32(h, 2835);
    Put32(h, s.clrUsed);
    Put32(h, 0);
    while (h.size() < s.headerSize) h.push_back(0);
  }
  for (const Bgr& c : s.palette) {
    h.insert(h.end(), c.begin(), c.end());
    if (s.headerSize != 12) h.push_back(0);
  }
  for (std::uint32_t m : s.masks) Put32(h, m);
  h.insert(h.end(), s.gap, 0xEE);
  Bytes out;
  if (s.fileHeader) {
    out = {'B', 'M'};
    Put32(out, std::uint32_t(14 + h.size() + s.pixels.size()));
    Put32(out, 0);
    Put32(out, std::uint32_t(14 + h.size()));
  }
  out.insert(out.end(), h.begin(), h.end());
  out.insert(out.end(), s.pixels.begin(), s.pixels.end());
  return std::string(out.begin(), out.end());
}

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlackPx = 0xFF000000,
               kWhitePx = 0xFFFFFFFF;
const Bgr kBgrRed = {0, 0, 255}, kBgrGreen = {0, 255, 0}, kBgrBlue = {255, 0, 0},
          kBgrBlack = {0, 0, 0}, kBgrWhite = {255, 255, 255};

struct ReadCase {
  const char* name;
  BmpSpec spec;
  // Expected pixels, top row first.
  std::vector<std::vector<QRgb>> rows;
};

std::vector<ReadCase> ReadCases() {
  std::vector<ReadCase> cases;
  {  // 1 bit: rows bottom-up, most significant bit first
    BmpSpec s;
    s.width = 3, s.height = 2, s.bits = 1, s.palette = {kBgrBlack, kBgrWhite};
    s.pixels = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0};
    cases.push_back({"1 bit", s, {{kBlackPx, kWhitePx, kBlackPx}, {kWhitePx, kBlackPx, kWhitePx}}});
  }
  {  // 4 bits, a short colours-used palette
    BmpSpec s;
    s.width = 3, s.height = 1, s.bits = 4, s.clrUsed = 3;
    s.palette = {kBgrRed, kBgrGreen, kBgrBlue};
    s.pixels = {0x21, 0x00, 0, 0};
    cases.push_back({"4 bits", s, {{kBlue, kGreen, kRed}}});
  }
  {  // 8 bits
    BmpSpec s;
    s.width = 2, s.height = 2, s.bits = 8, s.clrUsed = 3;
    s.palette = {kBgrRed, kBgrGreen, kBgrBlue};
    s.pixels = {0, 1, 0, 0, 2, 2, 0, 0};
    cases.push_back({"8 bits", s, {{kBlue, kBlue}, {kRed, kGreen}}});
  }
  {  // 24 bits: no colour table, the pixels where the file header says
    BmpSpec s;
    s.width = 2, s.height = 2, s.bits = 24, s.gap = 10;
    s.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    cases.push_back({"24 bits with gap", s, {{kRed, kWhitePx}, {kBlue, kGreen}}});
  }
  {  // top-down rows
    BmpSpec s;
    s.width = 1, s.height = -2, s.bits = 24;
    s.pixels = {0, 0, 255, 0, 255, 0, 0, 0};
    cases.push_back({"24 bits top-down", s, {{kRed}, {kBlue}}});
  }
  {  // 32 bits
    BmpSpec s;
    s.width = 2, s.height = 1, s.bits = 32;
    s.pixels = {0, 255, 0, 0, 255, 255, 255, 0};
    cases.push_back({"32 bits", s, {{kGreen, kWhitePx}}});
  }
  {  // 16 bits with 5-6-5 masks
    BmpSpec s;
    s.width = 2, s.height = 1, s.bits = 16, s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    s.pixels = {0x00, 0xF8, 0x1F, 0x00};
    cases.push_back({"16 bits bit fields", s, {{kRed, kBlue}}});
  }
  {  // the old core header with a 3-byte colour table
    BmpSpec s;
    s.headerSize = 12, s.width = 3, s.height = 1, s.bits = 8;
    s.palette.assign(256, kBgrWhite);
    s.palette[0] = kBgrRed, s.palette[1] = kBgrGreen, s.palette[2] = kBgrBlue;
    s.pixels = {2, 1, 0, 0};
    cases.push_back({"core header", s, {{kBlue, kGreen, kRed}}});
  }
  {  // a DIB without the file header
    BmpSpec s;
    s.fileHeader = false, s.width = 2, s.height = 1, s.bits = 1;
    s.palette = {kBgrRed, kBgrBlue};
    s.pixels = {0b01000000, 0, 0, 0};
    cases.push_back({"no file header", s, {{kRed, kBlue}}});
  }
  {  // a core DIB without the file header
    BmpSpec s;
    s.fileHeader = false, s.headerSize = 12, s.width = 2, s.height = 1, s.bits = 1;
    s.palette = {kBgrGreen, kBgrBlue};
    s.pixels = {0b10000000, 0, 0, 0};
    cases.push_back({"core, no file header", s, {{kBlue, kGreen}}});
  }
  {  // run-length coded 8 bits: a run, a literal run, end of line, end of bitmap
    BmpSpec s;
    s.width = 4, s.height = 2, s.bits = 8, s.compression = 1, s.clrUsed = 3;
    s.palette = {kBgrRed, kBgrGreen, kBgrBlue};
    s.pixels = {4, 1, 0, 0, 0, 4, 2, 0, 2, 0, 0, 1};
    cases.push_back({"RLE8", s, {{kBlue, kRed, kBlue, kRed}, {kGreen, kGreen, kGreen, kGreen}}});
  }
  {  // run-length coded 4 bits: runs alternate their two nibbles
    BmpSpec s;
    s.width = 4, s.height = 1, s.bits = 4, s.compression = 2, s.clrUsed = 3;
    s.palette = {kBgrRed, kBgrGreen, kBgrBlue};
    s.pixels = {4, 0x12, 0, 1};
    cases.push_back({"RLE4", s, {{kGreen, kBlue, kGreen, kBlue}}});
  }
  return cases;
}

class DibFile : public test::KalvoTest {};

TEST_F(DibFile, ReadsEveryHeaderKind) {
  for (const ReadCase& c : ReadCases()) {
    const std::string path = Dir().File("read.bmp");
    test::WriteBytes(path, BuildBmp(c.spec));
    std::optional<PackedDib> dib = DibOpenFile(path);
    ASSERT_TRUE(dib) << c.name;
    DibHeader h;
    ASSERT_TRUE(DibGetInfo(*dib, h));
    EXPECT_EQ(h.size, 40u) << c.name;  // core headers come back as info headers
    QImage img = DibToImage(*dib);
    ASSERT_FALSE(img.isNull()) << c.name;
    ASSERT_EQ(img.height(), int(c.rows.size())) << c.name;
    for (int y = 0; y < img.height(); ++y) {
      ASSERT_EQ(img.width(), int(c.rows[y].size())) << c.name;
      for (int x = 0; x < img.width(); ++x)
        EXPECT_EQ(img.pixel(x, y), c.rows[y][x]) << c.name << " at " << x << "," << y;
    }
  }
}

TEST_F(DibFile, RefusesOtherHeadersAndBrokenFiles) {
  BmpSpec good;
  good.width = 2, good.height = 1, good.bits = 24, good.pixels.assign(8, 0);
  struct Case {
    const char* name;
    std::string bytes;
  };
  auto with = [&](auto change) {
    BmpSpec s = good;
    change(s);
    return BuildBmp(s);
  };
  std::string truncatedHeader = BuildBmp(good).substr(0, 30);
  BmpSpec rle;
  rle.width = 4, rle.height = 1, rle.bits = 8, rle.compression = 1, rle.clrUsed = 1;
  rle.palette = {kBgrRed}, rle.pixels = {4, 0, 0, 1};
  std::string shortRle = BuildBmp(rle);
  shortRle.resize(shortRle.size() - 2);
  const Case cases[] = {
      {"OS/2 2 header (64)", with([](BmpSpec& s) { s.headerSize = 64; })},
      {"truncated header", truncatedHeader},
      {"zero width", with([](BmpSpec& s) { s.width = 0; })},
      {"zero height", with([](BmpSpec& s) { s.height = 0; })},
      {"3 bits per pixel", with([](BmpSpec& s) { s.bits = 3; })},
      {"JPEG inside", with([](BmpSpec& s) { s.compression = 4; })},
      {"RLE8 on 24 bits", with([](BmpSpec& s) { s.compression = 1; })},
      {"colour table of 300", with([](BmpSpec& s) { s.bits = 8, s.clrUsed = 300; })},
      {"huge", with([](BmpSpec& s) { s.width = 30000, s.height = 30000; })},
      // 62 bytes that declare 32767 x 32767 pixels (128 MiB of rows) and hold none of them.
      {"declares far more than it holds",
       with([](BmpSpec& s) {
         s.width = 32767, s.height = 32767, s.bits = 1, s.palette = {kBgrBlack, kBgrWhite};
         s.pixels.clear();
       })},
      {"holds less than half its rows",
       with([](BmpSpec& s) { s.width = 4, s.height = 10, s.pixels.assign(4 * 12, 0); })},
      {"short coded data", shortRle},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    const std::string path = Dir().File("bad.bmp");
    test::WriteBytes(path, c.bytes);
    EXPECT_FALSE(DibOpenFile(path)) << c.name;
  }
  // The later versions of the info header, as image editors write them, are read.
  for (std::uint32_t size : {52u, 56u, 108u, 124u}) {
    const std::string path = Dir().File("later.bmp");
    test::WriteBytes(path, with([&](BmpSpec& s) { s.headerSize = size; }));
    EXPECT_TRUE(DibOpenFile(path)) << size;
  }
  EXPECT_FALSE(DibOpenFile(Dir().File("missing.bmp")));
  EXPECT_FALSE(DibOpenFile(""));
}

TEST_F(DibFile, ShortUncompressedFilesKeepTheirMissingRowsZeroed) {
  BmpSpec s;
  s.width = 1, s.height = 2, s.bits = 8, s.clrUsed = 2, s.palette = {kBgrRed, kBgrBlue};
  s.pixels = {1, 0, 0, 0};  // the bottom row only
  const std::string path = Dir().File("short.bmp");
  test::WriteBytes(path, BuildBmp(s));
  auto dib = DibOpenFile(path);
  ASSERT_TRUE(dib);
  QImage img = DibToImage(*dib);
  EXPECT_EQ(img.pixel(0, 1), kBlue);
  EXPECT_EQ(img.pixel(0, 0), kRed);
}

// A picture is never decoded larger than its print box shows: a run-length file that declares
// the largest size and codes nothing but its end comes out as the box's pixels, and sampling
// picks the nearest source pixel of every kind of file.
TEST_F(DibFile, DecodingIsBoundByTheBoxNotByTheHeader) {
  BmpSpec empty;
  empty.width = 32767, empty.height = 32767, empty.bits = 8, empty.compression = 1;
  empty.clrUsed = 2, empty.palette = {kBgrRed, kBgrBlue};
  empty.pixels = {0, 0, 2, 1, 0, 1};  // end of line, two blue pixels, end of bitmap
  const std::string path = Dir().File("rle.bmp");
  test::WriteBytes(path, BuildBmp(empty));
  auto dib = DibOpenFile(path);
  ASSERT_TRUE(dib);
  QImage small = DibToImage(*dib, QSize(40, 30));
  ASSERT_EQ(small.size(), QSize(40, 30));
  EXPECT_EQ(small.pixel(0, 29), kRed) << "the bottom row is all index 0";
  EXPECT_EQ(small.pixel(39, 0), kRed);

  struct Case {
    const char* name;
    BmpSpec spec;
  };
  // 4 x 2 pixels: columns red, green, blue, red on the top row; blue, red, green, blue below.
  BmpSpec plain;
  plain.width = 4, plain.height = 2, plain.bits = 8, plain.clrUsed = 3;
  plain.palette = {kBgrRed, kBgrGreen, kBgrBlue};
  plain.pixels = {2, 0, 1, 2, 0, 1, 2, 0};
  BmpSpec coded = plain;
  coded.compression = 1;
  coded.pixels = {0, 4, 2, 0, 1, 2, 0, 0, 0, 4, 0, 1, 2, 0, 0, 1};
  for (const Case& c : {Case{"plain", plain}, Case{"run-length", coded}}) {
    const std::string file = Dir().File("four.bmp");
    test::WriteBytes(file, BuildBmp(c.spec));
    auto four = DibOpenFile(file);
    ASSERT_TRUE(four) << c.name;
    QImage whole = DibToImage(*four);
    ASSERT_EQ(whole.size(), QSize(4, 2)) << c.name;
    EXPECT_EQ(whole.pixel(3, 0), kRed) << c.name;
    EXPECT_EQ(whole.pixel(0, 1), kBlue) << c.name;
    QImage half = DibToImage(*four, QSize(2, 1));
    ASSERT_EQ(half.size(), QSize(2, 1)) << c.name;
    EXPECT_EQ(half.pixel(0, 0), kRed) << c.name;   // column 0 of the top row
    EXPECT_EQ(half.pixel(1, 0), kBlue) << c.name;  // column 2 of the top row
    EXPECT_EQ(DibToImage(*four, QSize(10, 10)).size(), QSize(4, 2)) << "never enlarged";
  }
}

TEST_F(DibFile, MonochromeWriterGivesTheBarcodeFileLayout) {
  QImage bitmap(230, 48, QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  for (int y = 0; y < 48; ++y) {
    bitmap.setPixel(0, y, qRgb(0, 0, 0));
    bitmap.setPixel(229, y, qRgb(0, 0, 0));
  }
  bitmap.setPixel(100, 0, qRgb(20, 20, 20));     // dark counts as black
  bitmap.setPixel(101, 0, qRgb(200, 200, 200));  // light counts as white
  auto dib = BitmapToDib(bitmap);
  ASSERT_TRUE(dib);
  const std::string path = Dir().File("mono.bmp");
  ASSERT_TRUE(WriteDibFile(path, *dib));
  const std::string f = test::ReadBytes(path);
  ASSERT_EQ(f.size(), 1598u);
  auto u32 = [&](size_t at) {
    return std::uint32_t(std::uint8_t(f[at])) | std::uint32_t(std::uint8_t(f[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(f[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(f[at + 3])) << 24;
  };
  EXPECT_EQ(f.substr(0, 2), "BM");
  EXPECT_EQ(u32(2), 1598u);
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 62u);  // bits offset
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 230u);
  EXPECT_EQ(u32(22), 48u);
  EXPECT_EQ(std::uint8_t(f[28]), 1);  // bits per pixel
  EXPECT_EQ(u32(34), 1536u);          // 48 rows of 32 bytes
  EXPECT_EQ(f.substr(54, 8), std::string("\0\0\0\0\xFF\xFF\xFF\0", 8));
  // Bottom row first; the leftmost pixel is the high bit.
  EXPECT_EQ(std::uint8_t(f[62]), 0x7F);
  EXPECT_EQ(std::uint8_t(f[62 + 28]), 0xF8);  // pixel 229 is bit 2 of byte 28; then padding
  auto back = DibOpenFile(path);
  ASSERT_TRUE(back);
  QImage img = DibToImage(*back);
  EXPECT_EQ(img.size(), QSize(230, 48));
  EXPECT_EQ(img.pixel(0, 10), kBlackPx);
  EXPECT_EQ(img.pixel(1, 10), kWhitePx);
  EXPECT_EQ(img.pixel(100, 0), kBlackPx);
  EXPECT_EQ(img.pixel(101, 0), kWhitePx);

  EXPECT_FALSE(BitmapToDib(bitmap, kBiBitfields));
  EXPECT_FALSE(BitmapToDib(bitmap, kBiRle8));
  EXPECT_FALSE(BitmapToDib(QImage()));
  EXPECT_FALSE(WriteDibFile(Dir().File("no/such/folder/x.bmp"), *dib));
}

TEST_F(DibFile, HeaderHelpers) {
  DibHeader h;
  h.bitCount = 1;
  EXPECT_EQ(DibColorCount(h), 2);
  EXPECT_EQ(DibPaletteSize(h), 8);
  h.bitCount = 8;
  h.clrUsed = 17;
  EXPECT_EQ(DibColorCount(h), 17);
  h.size = 12;  // core headers have no colours-used field
  EXPECT_EQ(DibColorCount(h), 256);
  EXPECT_EQ(DibPaletteSize(h), 768);
  h.size = 40;
  h.clrUsed = 0;
  h.bitCount = 24;
  EXPECT_EQ(DibColorCount(h), 0);
}

// Bitmaps are stretched into their rectangle exactly, without the centring offset.
TEST_F(DibFile, PrintedBitmapsFillTheirRectangle) {
  BmpSpec square;
  square.width = 4, square.height = 4, square.bits = 8, square.clrUsed = 3;
  square.palette = {kBgrRed, kBgrGreen, kBgrBlue};
  square.pixels.assign(16, 2);                            // all blue
  for (int x = 0; x < 4; ++x) square.pixels[12 + x] = 0;  // top row red
  const std::string bmp = Dir().File("square.bmp");
  test::WriteBytes(bmp, BuildBmp(square));
  BmpSpec v5 = square;
  v5.headerSize = 124;
  const std::string later = Dir().File("later.bmp");
  test::WriteBytes(later, BuildBmp(v5));

  const std::string pdf = Dir().File("bitmaps.pdf");
  {
    test::PdfPage p(pdf);
    CPage& page = p.Page();
    // Drawn pictures and a missing file have nothing to tell.
    EXPECT_EQ(page.PrintBitmapInch(1.0, 1.0, 2.0, 3.0, bmp), "");    // 2 x 1 inch
    EXPECT_EQ(page.PrintBitmapInch(3.0, 1.0, 4.0, 3.0, later), "");  // a V5 header: the same
    EXPECT_EQ(page.PrintBitmapInch(5.0, 1.0, 6.0, 3.0, Dir().File("missing.bmp")), "");
    EXPECT_EQ(page.PrintBitmap(4200, 600, 4800, 1200, bmp), "");
    EXPECT_EQ(page.SaveDepth(), 0u);
  }
  const int dpi = 100;
  QImage img = test::RenderPdfPage(pdf, dpi);
  auto gray = [&](int x, int y) { return qGray(img.pixel(x, y)); };
  // Exactly 200 x 100 pixels from (100, 100); red top quarter, blue below.
  EXPECT_NEAR(gray(102, 102), 76, 12);
  EXPECT_NEAR(gray(297, 120), 76, 12);
  EXPECT_NEAR(gray(200, 160), 29, 12);
  EXPECT_NEAR(gray(297, 197), 29, 12);
  EXPECT_EQ(gray(98, 150), 255);
  EXPECT_EQ(gray(302, 150), 255);
  EXPECT_EQ(gray(200, 98), 255);
  EXPECT_EQ(gray(200, 202), 255);
  EXPECT_NEAR(gray(102, 302), 76, 12);  // V5 file
  EXPECT_NEAR(gray(200, 360), 29, 12);
  EXPECT_EQ(test::MeanGray(img, QRect(90, 490, 220, 120)), 255);  // missing file
  EXPECT_NEAR(gray(101, 701), 76, 12);  // unit form, also without the offset
  EXPECT_EQ(gray(98, 750), 255);
}

TEST_F(DibFile, ABitmapDrawnSmallerIsAveragedAndOneDrawnLargerStaysSharp) {
  // A checker board of single black and white pixels.
  BmpSpec checker;
  checker.width = 8, checker.height = 8, checker.bits = 8, checker.clrUsed = 2;
  checker.palette = {kBgrBlack, kBgrWhite};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) checker.pixels.push_back(std::uint8_t((x + y) % 2));
  const std::string bmp = Dir().File("checker.bmp");
  test::WriteBytes(bmp, BuildBmp(checker));
  const std::optional<PackedDib> dib = DibOpenFile(bmp);
  ASSERT_TRUE(dib);
  const struct {
    int size;
    bool grey;  // every pixel between black and white
  } cases[] = {{4, true}, {32, false}};
  for (const auto& c : cases) {
    QImage image(c.size, c.size, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
      QPainter painter(&image);
      PageDevice device(painter);
      ASSERT_TRUE(DibStretchDraw(device, 0, 0, c.size, c.size, *dib, 0, 0, 8, 8));
    }
    int between = 0, sharp = 0;
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x) {
        const int g = qGray(image.pixel(x, y));
        (g > 60 && g < 195 ? between : sharp) += g == 0 || g == 255 || (g > 60 && g < 195);
      }
    EXPECT_EQ(between, c.grey ? c.size * c.size : 0) << c.size;
    EXPECT_EQ(sharp, c.grey ? 0 : c.size * c.size) << c.size;
  }
}

// A picture file that is there but cannot be read leaves its box empty, the rest of the page
// prints, and the user learns once which file it was, however many pages show it; a missing
// file stays quiet as before.
TEST_F(DibFile, AnUnreadablePictureIsNamedOnceAndTheRestPrints) {
  BmpSpec hostile;
  hostile.width = 32767, hostile.height = 32767, hostile.bits = 1;
  hostile.palette = {kBgrBlack, kBgrWhite};
  const std::string logo = Dir().File("logo.bmp");
  test::WriteBytes(logo, BuildBmp(hostile));
  ASSERT_EQ(test::ReadBytes(logo).size(), 62u);
  const std::string pdf = Dir().File("damaged.pdf");
  // What the boxes hand up for the caller to tell; nothing is shown here.
  std::vector<std::string> told;
  auto draw = [&](CPage& page, double top, const std::string& file) {
    if (std::string text = page.PrintBitmapInch(top, 1.0, top + 1.0, 3.0, file); !text.empty())
      told.push_back(text);
  };
  {
    test::PdfPage p(pdf);
    draw(p.Page(), 1.0, logo);
    draw(p.Page(), 3.0, logo);  // the next page's logo: said already
    draw(p.Page(), 5.0, Dir().File("missing.bmp"));
    p.Page().PrintFormat(2000, 100, "%s", "Rechnung");
  }
  {  // a PDF's next page has a page engine of its own
    test::PdfPage next(Dir().File("next.pdf"));
    draw(next.Page(), 1.0, logo);
  }
  ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
  EXPECT_EQ(told[0], UnreadableBitmapMessage(logo));
  EXPECT_NE(told[0].find("'" + logo + "'"), std::string::npos);
  EXPECT_TRUE(Prompter().Transcript().empty());
  EXPECT_EQ(test::MeanGray(test::RenderPdfPage(pdf, 50), QRect(45, 45, 110, 60)), 255);
}

// The image objects a PDF holds: pdfimages lists every use of one, with its object number.
int PdfImageCount(const std::string& pdf) {
  std::istringstream list(test::RunForOutput("pdfimages", {"-list", pdf}));
  std::set<std::string> objects;
  std::string line;
  for (int n = 0; std::getline(list, line); ++n) {
    std::istringstream fields(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    if (n >= 2 && f.size() > 10) objects.insert(f[10]);
  }
  return int(objects.size());
}

std::string OneColourBmp(const Bgr& colour, int size = 4) {
  BmpSpec s;
  s.width = size, s.height = size, s.bits = 8, s.clrUsed = 1;
  s.palette = {colour};
  s.pixels.assign(size_t(size * size), 0);
  return BuildBmp(s);
}

// A logo on every page and the code line's glyphs, many of each: the file holds each picture
// once, and each is still drawn in every box.
TEST_F(DibFile, EachPictureIsHeldOnceInThePdfHoweverOftenItIsDrawn) {
  const std::string red = Dir().File("red.bmp"), blue = Dir().File("blue.bmp");
  test::WriteBytes(red, OneColourBmp(kBgrRed));
  test::WriteBytes(blue, OneColourBmp(kBgrBlue));
  const std::string pdf = Dir().File("many.pdf");
  {
    test::PdfPage p(pdf);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(p.Page().PrintBitmapInch(1.0, 0.5 + k, 1.5, 1.0 + k, red), "");
      EXPECT_EQ(p.Page().PrintBitmapInch(2.0, 0.5 + k, 2.5, 1.0 + k, blue), "");
    }
    // A box of another size: a picture smaller than both boxes is the same image in each.
    EXPECT_EQ(p.Page().PrintBitmapInch(3.0, 1.0, 4.0, 3.0, red), "");
  }
  EXPECT_EQ(PdfImageCount(pdf), 2);
  const QImage img = test::RenderPdfPage(pdf, 100);
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(qGray(img.pixel(75 + 100 * k, 125)), 76, 12) << k;
    EXPECT_NEAR(qGray(img.pixel(75 + 100 * k, 225)), 29, 12) << k;
  }
  EXPECT_NEAR(test::MeanGray(img, QRect(110, 310, 180, 80)), 76, 12);
}

// A picture changed between two boxes is drawn as it is now: rewritten by the program (the
// barcode of the next document, faster than the file's times may tell) or by someone else.
TEST_F(DibFile, APictureChangedDuringTheRunIsReadAgain) {
  const std::string code = Dir().File("Code.bmp"), logo = Dir().File("logo.bmp");
  auto mono = [](Qt::GlobalColor colour) {
    QImage image(32, 8, QImage::Format_RGB32);
    image.fill(colour);
    return *BitmapToDib(image);
  };
  ASSERT_TRUE(WriteDibFile(code, mono(Qt::black)));
  test::WriteBytes(logo, OneColourBmp(kBgrRed));
  const std::string pdf = Dir().File("changed.pdf");
  {
    test::PdfPage p(pdf);
    EXPECT_EQ(p.Page().PrintBitmapInch(1.0, 1.0, 1.5, 3.0, code), "");
    EXPECT_EQ(p.Page().PrintBitmapInch(3.0, 1.0, 3.5, 3.0, logo), "");
    ASSERT_TRUE(WriteDibFile(code, mono(Qt::white)));
    test::WriteBytes(logo, OneColourBmp(kBgrBlue));
    // Another program's edit of the same size, seen by its later time.
    const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, logo.c_str(), later, 0), 0);
    EXPECT_EQ(p.Page().PrintBitmapInch(2.0, 1.0, 2.5, 3.0, code), "");
    EXPECT_EQ(p.Page().PrintBitmapInch(4.0, 1.0, 4.5, 3.0, logo), "");
  }
  const QImage img = test::RenderPdfPage(pdf, 100);
  EXPECT_LT(test::MeanGray(img, QRect(110, 110, 180, 30)), 10);
  EXPECT_EQ(test::MeanGray(img, QRect(110, 210, 180, 30)), 255);
  EXPECT_NEAR(test::MeanGray(img, QRect(110, 310, 180, 30)), 76, 12);
  EXPECT_NEAR(test::MeanGray(img, QRect(110, 410, 180, 30)), 29, 12);
}

// Only regular files are pictures; opening one never waits. A FIFO named as the logo would
// otherwise hold the page until someone writes to it.
TEST_F(DibFile, AFifoOrAFolderInAPicturesPlaceIsSkippedAtOnce) {
  const std::string fifo = Dir().File("logo.bmp"), folder = Dir().File("folder.bmp");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directories(folder);
  const std::string pdf = Dir().File("fifo.pdf");
  // Each is there but no picture: it is named for the caller to tell.
  std::vector<std::string> told;
  auto drawing = std::async(std::launch::async, [&] {
    test::PdfPage p(pdf);
    told.push_back(p.Page().PrintBitmapInch(1.0, 1.0, 2.0, 3.0, fifo));
    told.push_back(p.Page().PrintBitmapInch(3.0, 1.0, 4.0, 3.0, folder));
    p.Page().PrintFormat(2000, 100, "%s", "Rechnung");
  });
  if (drawing.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "the page waits for a writer of the FIFO";
    // Let the blocked reader see an end, so the test can end.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  } else {
    EXPECT_FALSE(DibOpenFile(fifo));
    EXPECT_FALSE(DibOpenFile(folder));
  }
  drawing.get();
  EXPECT_EQ(told, (std::vector<std::string>{UnreadableBitmapMessage(fifo),
                                            UnreadableBitmapMessage(folder)}));
  EXPECT_NE(test::PdfText(pdf).find("Rechnung"), std::string::npos);
  EXPECT_EQ(test::MeanGray(test::RenderPdfPage(pdf, 50), QRect(45, 45, 110, 60)), 255);
}

}  // namespace
}  // namespace kalvo
