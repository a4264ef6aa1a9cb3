/*
 * Reads bitmap files into a packed DIB (40-byte header, colour table, masks and pixel rows in one
 * block), decodes that to a QImage and draws it into a box on the page. DibReadHeader checks the
 * sizes and brings the header variants to one form; DibReadFile adds the pixels. To draw, Place
 * works out the device box and a size limit, CutPicture decodes no more than that limit and
 * DrawPicture paints; DibPrintFile goes the same way through the picture cache. In the other
 * direction, an image becomes a black-and-white DIB that can be written to a file.
 */
#include "printing/DibFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <ext/stdio_filebuf.h>
#include <istream>

#include "platform/Files.h"
#include "printing/PageDevice.h"
#include "printing/PictureCache.h"
#include "printing/PrintContext.h"

namespace kalvo {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kV5HeaderSize = 124;

// BITMAPINFOHEADER and its later versions V2, V3, V4 and V5.
bool IsInfoHeaderVersion(std::uint32_t size) {
  return size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 ||
         size == kV5HeaderSize;
}
// Bitmaps are logos, signatures and glyphs; anything near these sizes is a broken file.
constexpr std::int64_t kMaxDimension = 32767;
constexpr std::int64_t kMaxPixelBytes = 256ll << 20;

std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
void Put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

void StoreHeader(const DibHeader& h, std::uint8_t* p) {
  Put32(p + 0, h.size);
  Put32(p + 4, std::uint32_t(h.width));
  Put32(p + 8, std::uint32_t(h.height));
  Put16(p + 12, h.planes);
  Put16(p + 14, h.bitCount);
  Put32(p + 16, h.compression);
  Put32(p + 20, h.sizeImage);
  Put32(p + 24, std::uint32_t(h.xPelsPerMeter));
  Put32(p + 28, std::uint32_t(h.yPelsPerMeter));
  Put32(p + 32, h.clrUsed);
  Put32(p + 36, h.clrImportant);
}

// Rows are padded to whole 32-bit words: 33 pixels of 1 bit give (33 + 31) / 32 = 2 words, so 8
// bytes.
std::int64_t RowBytes(std::int64_t bitCount, std::int64_t width) {
  return (bitCount * width + 31) / 32 * 4;
}

// Run-length coded rows count from the bottom up, so those two formats are refused with a negative
// height, which stands for top-down rows.
bool ValidDepth(const DibHeader& h) {
  switch (h.compression) {
    case kBiRgb:
      return h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 16 ||
             h.bitCount == 24 || h.bitCount == 32;
    case kBiRle8:
      return h.bitCount == 8 && h.height > 0;
    case kBiRle4:
      return h.bitCount == 4 && h.height > 0;
    case kBiBitfields:
      return h.bitCount == 16 || h.bitCount == 32;
    default:
      return false;
  }
}

// Offset of the pixel rows inside a packed DIB.
std::size_t BitsOffset(const DibHeader& h) {
  // An 8-bit picture with a full table has its pixels at 40 + 256 * 4 = 1064, a 16-bit one with
  // masks and no table at 40 + 12 = 52.
  return kInfoHeaderSize + std::size_t(DibColorCount(h)) * 4 +
         (h.compression == kBiBitfields ? 12 : 0);
}

// Finds where a colour mask starts and how many adjoining bits it has: 0x03E0 gives shift 5 and 5
// bits. The test against 32 keeps the shift in range for a mask that reaches the top bit. An empty
// mask keeps 0 bits and yields 0 for its channel.
struct Mask {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  explicit Mask(std::uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    while (shift + bits < 32 && ((m >> (shift + bits)) & 1)) ++bits;
  }
  int Channel(std::uint32_t v) const {
    if (!bits) return 0;
    std::uint32_t c = (v & mask) >> shift;
    std::uint32_t max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    // Scales the channel to 0 to 255: with 5 bits, 31 gives 255 and 16 gives 131. The product is
    // taken in 64 bits because a wide mask would overflow 32.
    return int(std::uint64_t(c) * 255 / max);
  }
};

// Which source pixel each of count output pixels takes (count <= size): nearest below.
std::vector<int> SampleMap(int size, int count) {
  std::vector<int> map(static_cast<std::size_t>(count));
  // Ten source pixels for four output pixels give 0, 2, 5 and 7. The result stays below size
  // because i is below count, so it can index a row directly.
  for (int i = 0; i < count; ++i) map[std::size_t(i)] = int(std::int64_t(i) * size / count);
  return map;
}

// Run-length coded rows, bottom row first, into the sampled image. Only one source row is held
// at a time: a header may declare far more pixels than any print box shows.
template <class Colour>
bool DecodeRle(const std::uint8_t* p, std::size_t n, int bitCount, int width, int height,
               const std::vector<int>& columns, const std::vector<int>& rows,
               const Colour& colour, QImage& image) {
  // The output row of each image row (top row first), -1 where none takes it.
  std::vector<int> target(std::size_t(height), -1);
  // Turns the row map round, so that flush can find in one step whether a finished source row is
  // wanted. No two output rows share a source row, as count never exceeds size.
  for (std::size_t r = 0; r < rows.size(); ++r) target[std::size_t(rows[r])] = int(r);
  std::vector<std::uint8_t> row(std::size_t(width), 0);
  int x = 0, y = 0;
  // Writes the finished row if the output takes it, then clears it, so pixels the next row leaves
  // out get index 0. y counts from the bottom row and target from the top, hence height - 1 - y.
  auto flush = [&] {
    if (y < 0 || y >= height) return;
    const int out = target[std::size_t(height - 1 - y)];
    if (out >= 0) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(out));
      for (std::size_t c = 0; c < columns.size(); ++c) line[c] = colour(row[std::size_t(columns[c])]);
    }
    std::fill(row.begin(), row.end(), 0);
  };
  auto put = [&](int index) {
    if (x < width) row[std::size_t(x)] = std::uint8_t(index);
    ++x;
  };
  std::size_t i = 0;
  while (i + 1 < n) {
    // Codes come as two bytes: a count above zero repeats the second byte, while zero makes the
    // second byte a command. In 4-bit data the repeated byte holds two indexes used in turn, so 5
    // and 0x12 give 1, 2, 1, 2, 1.
    int count = p[i], value = p[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count && x < width; ++k)
        put(bitCount == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 0x0F));
      continue;
    }
    if (value == 0) {  // end of line
      flush();
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (i + 1 >= n) return false;
      x += p[i];
      // A move within the row keeps the pixels gathered so far; only a move to a higher row writes
      // the current one out first. Rows jumped over are not written and keep the colour the image
      // was filled with.
      if (p[i + 1] != 0) {
        flush();
        y += p[i + 1];
      }
      i += 2;
    } else {  // a run of literal indexes, padded to a whole word
      // Two 4-bit indexes share a byte: five of them take 3 bytes, and the padding byte makes it
      // 4. A run that goes past the end of the data fails the whole picture.
      std::size_t bytes = bitCount == 8 ? std::size_t(value) : (std::size_t(value) + 1) / 2;
      if (i + bytes > n) return false;
      for (int k = 0; k < value && x < width; ++k)
        put(bitCount == 8 ? p[i + k] : (k % 2 == 0 ? p[i + k / 2] >> 4 : p[i + k / 2] & 0x0F));
      i += bytes + (bytes & 1);
    }
    if (y >= height) return true;
  }
  flush();
  return true;
}

}  // namespace

// Only unpacks the first 40 bytes and fails when there are fewer. It does not judge the values,
// which DibReadHeader checks for blocks read from a file.
bool DibGetInfo(const PackedDib& dib, DibHeader& h) {
  if (dib.bytes.size() < kInfoHeaderSize) return false;
  const std::uint8_t* p = dib.bytes.data();
  h.size = Le32(p);
  h.width = std::int32_t(Le32(p + 4));
  h.height = std::int32_t(Le32(p + 8));
  h.planes = Le16(p + 12);
  h.bitCount = Le16(p + 14);
  h.compression = Le32(p + 16);
  h.sizeImage = Le32(p + 20);
  h.xPelsPerMeter = std::int32_t(Le32(p + 24));
  h.yPelsPerMeter = std::int32_t(Le32(p + 28));
  h.clrUsed = Le32(p + 32);
  h.clrImportant = Le32(p + 36);
  return true;
}

// A count in the header goes before the depth, even for 24-bit pictures. The cap keeps the result
// a positive int with a broken header, and 65536 is still above the 256 that DibReadHeader
// accepts.
int DibColorCount(const DibHeader& h) {
  if (h.size != kCoreHeaderSize && h.clrUsed != 0)
    return int(std::min<std::uint32_t>(h.clrUsed, 1u << 16));
  switch (h.bitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

int DibPaletteSize(const DibHeader& h) {
  return DibColorCount(h) * (h.size == kCoreHeaderSize ? 3 : 4);
}

// All or nothing: a short read counts as 0. It also leaves the stream in a failed state, which has
// to be cleared before seeking again.
std::size_t DibReadChunked(std::istream& file, std::uint8_t* buffer, std::size_t size) {
  file.read(reinterpret_cast<char*>(buffer), std::streamsize(size));
  return std::size_t(file.gcount()) == size ? size : 0;
}

std::optional<PackedDib> DibReadHeader(std::istream& file) {
  const std::streampos start = file.tellg();
  std::uint8_t fileHeader[kFileHeaderSize];
  std::uint32_t bitsOffset = 0;
  if (DibReadChunked(file, fileHeader, kFileHeaderSize) && fileHeader[0] == 'B' &&
      fileHeader[1] == 'M') {
    bitsOffset = Le32(fileHeader + 10);
  } else {
    // A DIB without the file header starts directly with its info header.
    file.clear();
    file.seekg(start);
  }

  std::uint8_t raw[kInfoHeaderSize] = {};
  std::uint8_t laterHeader[kV5HeaderSize - kInfoHeaderSize] = {};
  if (!DibReadChunked(file, raw, 4)) return std::nullopt;
  DibHeader h;
  const std::uint32_t size = Le32(raw);
  const bool core = size == kCoreHeaderSize;
  if (core) {
    if (!DibReadChunked(file, raw + 4, kCoreHeaderSize - 4)) return std::nullopt;
    h.width = Le16(raw + 4);
    h.height = Le16(raw + 6);
    h.planes = Le16(raw + 8);
    h.bitCount = Le16(raw + 10);
  } else if (IsInfoHeaderVersion(size)) {
    if (!DibReadChunked(file, raw + 4, kInfoHeaderSize - 4)) return std::nullopt;
    PackedDib tmp;
    tmp.bytes.assign(raw, raw + kInfoHeaderSize);
    DibGetInfo(tmp, h);
    // Later versions (V2 to V5, as editors write them) begin with the same 40 bytes; their
    // colour masks come next, the rest (colour space, gamma) is not needed for a page.
    if (size > kInfoHeaderSize && !DibReadChunked(file, laterHeader, size - kInfoHeaderSize))
      return std::nullopt;
  } else {
    return std::nullopt;
  }
  // The real size stays in place until the colour table is counted, because DibColorCount ignores
  // clrUsed for the 12-byte header; it becomes 40 further down.
  h.size = size;
  if (h.width <= 0 || h.width > kMaxDimension || h.height == 0 ||
      std::abs(std::int64_t(h.height)) > kMaxDimension || h.planes != 1 || !ValidDepth(h))
    return std::nullopt;
  const int colours = DibColorCount(h);
  if (colours > 256) return std::nullopt;
  const std::int64_t rows = std::abs(std::int64_t(h.height));
  if (h.compression == kBiRgb || h.compression == kBiBitfields) {
    // The size stated in the file is replaced by the one worked out from depth and dimensions,
    // which is also how DibToImage finds its rows. The limit is tested on the 64-bit product.
    h.sizeImage = std::uint32_t(RowBytes(h.bitCount, h.width) * rows);
    if (RowBytes(h.bitCount, h.width) * rows > kMaxPixelBytes) return std::nullopt;
  } else if (h.sizeImage == 0 || h.sizeImage > kMaxPixelBytes) {
    // The length of coded data cannot be worked out from the dimensions, so it must be stated and
    // lie within the limit.
    return std::nullopt;
  }
  // Written out so that DibColorCount gives the same number from the rewritten header.
  if (h.clrUsed == 0 || core) h.clrUsed = std::uint32_t(colours);
  if (core) {
    h.compression = kBiRgb;
    h.xPelsPerMeter = h.yPelsPerMeter = 0;
    h.clrImportant = h.clrUsed;
  }
  h.size = kInfoHeaderSize;

  PackedDib block;
  block.bytes.assign(BitsOffset(h), 0);
  StoreHeader(h, block.bytes.data());
  std::uint8_t* table = block.bytes.data() + kInfoHeaderSize;
  for (int i = 0; i < colours; ++i) {
    std::uint8_t entry[4] = {};
    if (!DibReadChunked(file, entry, core ? 3 : 4)) return std::nullopt;
    // Three-byte entries of the 12-byte header are widened to four here; the fourth byte stays
    // zero in both forms.
    std::copy(entry, entry + 3, table + 4 * i);
  }
  // Later headers carry the masks in the 12 bytes after the first 40. In the packed block they go
  // behind the colour table, where DibToImage looks for them.
  if (h.compression == kBiBitfields && size > kInfoHeaderSize)
    std::copy(laterHeader, laterHeader + 12, table + 4 * colours);
  else if (h.compression == kBiBitfields && !DibReadChunked(file, table + 4 * colours, 12))
    return std::nullopt;
  if (bitsOffset != 0) {
    file.clear();
    file.seekg(start + std::streamoff(bitsOffset));
  }
  return block;
}

std::optional<PackedDib> DibOpenFile(const std::string& fileName, struct stat* opened) {
  if (fileName.empty()) return std::nullopt;
  // Never blocking: a FIFO in a picture's place would otherwise wait for a writer for ever.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  // The open descriptor is examined, not the name, so the file that is checked is the one that is
  // read, even if the name goes to another file meanwhile.
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  if (opened) *opened = st;
  __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::in | std::ios::binary);  // closes fd
  std::istream file(&buffer);
  return DibReadFile(file);
}

std::optional<PackedDib> DibReadFile(std::istream& file) {
  if (!file) return std::nullopt;
  std::optional<PackedDib> dib = DibReadHeader(file);
  if (!dib) return std::nullopt;
  DibHeader h;
  DibGetInfo(*dib, h);
  const std::streampos pixelStart = file.tellg();
  file.seekg(0, std::ios::end);
  const std::streampos end = file.tellg();
  if (pixelStart < 0 || end < pixelStart) return std::nullopt;
  const std::uint64_t held = std::uint64_t(end - pixelStart);
  // For 100 by 100 pixels of 24 bits, 30000 bytes are declared: 15000 are enough, 14999 are not.
  const bool coded = h.compression != kBiRgb && h.compression != kBiBitfields;
  // A short uncompressed file keeps its missing rows zeroed, but one that holds less than half
  // of what it declares is no picture: its header alone would make us allocate the rest. Coded
  // data must be whole.
  if (coded ? held < h.sizeImage : held * 2 < h.sizeImage) return std::nullopt;
  file.seekg(pixelStart);
  const std::size_t at = dib->bytes.size();
  dib->bytes.resize(at + h.sizeImage, 0);
  file.read(reinterpret_cast<char*>(dib->bytes.data() + at), std::streamsize(h.sizeImage));
  if (coded && std::size_t(file.gcount()) != h.sizeImage) return std::nullopt;
  return dib;
}

std::optional<PackedDib> DibLoad(const PrintContext& context) { return DibOpenFile(context.text); }

QImage DibToImage(const PackedDib& dib, QSize limit) {
  DibHeader h;
  if (!DibGetInfo(dib, h) || h.width <= 0 || h.height == 0) return {};
  const int width = h.width;
  const int height = std::abs(h.height);
  const bool topDown = h.height < 0;
  const int colours = DibColorCount(h);
  const std::size_t bits = BitsOffset(h);
  if (dib.bytes.size() < bits) return {};
  const std::uint8_t* table = dib.bytes.data() + kInfoHeaderSize;
  auto paletteColour = [&](int index) -> QRgb {
    // An index beyond a short table is drawn black rather than read from the bytes behind it.
    // Entries hold blue, green and red in that order.
    if (index >= colours) return qRgb(0, 0, 0);
    const std::uint8_t* e = table + 4 * index;
    return qRgb(e[2], e[1], e[0]);
  };
  const std::uint8_t* pixels = dib.bytes.data() + bits;
  const std::size_t available = dib.bytes.size() - bits;

  // The limit only ever shrinks the picture; a zero or negative side of it means full size.
  const int outWidth = limit.width() > 0 ? std::min(width, limit.width()) : width;
  const int outHeight = limit.height() > 0 ? std::min(height, limit.height()) : height;
  const std::vector<int> columns = SampleMap(width, outWidth);
  const std::vector<int> rows = SampleMap(height, outHeight);  // image rows, top row first
  QImage image(outWidth, outHeight, QImage::Format_RGB32);
  if (image.isNull()) return {};
  if (h.compression == kBiRle8 || h.compression == kBiRle4) {
    // Rows that the coded data skips or never reaches keep this colour, as if their indexes were
    // 0.
    image.fill(paletteColour(0));
    if (!DecodeRle(pixels, available, h.bitCount, width, height, columns, rows, paletteColour,
                   image))
      return {};
    return image;
  }

  // Without masks, 16-bit pixels have 5 bits a channel with red highest, and 32-bit ones have 8. A
  // picture with bitfields replaces both by the masks stored behind its table.
  Mask red(0x7C00), green(0x03E0), blue(0x001F);
  if (h.bitCount == 32) red = Mask(0xFF0000), green = Mask(0xFF00), blue = Mask(0xFF);
  if (h.compression == kBiBitfields) {
    const std::uint8_t* m = table + 4 * colours;
    red = Mask(Le32(m)), green = Mask(Le32(m + 4)), blue = Mask(Le32(m + 8));
  }
  const std::size_t stride = std::size_t(RowBytes(h.bitCount, width));
  for (int out = 0; out < outHeight; ++out) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(out));
    const int r = topDown ? rows[std::size_t(out)] : height - 1 - rows[std::size_t(out)];
    const std::size_t rowStart = std::size_t(r) * stride;
    if (rowStart + stride > available) {
      std::fill(line, line + outWidth, paletteColour(0));
      continue;
    }
    const std::uint8_t* p = pixels + rowStart;
    for (int c = 0; c < outWidth; ++c) {
      const int x = columns[std::size_t(c)];
      switch (h.bitCount) {
        case 1:
          line[c] = paletteColour((p[x >> 3] >> (7 - (x & 7))) & 1);
          break;
        case 4:
          line[c] = paletteColour((x & 1) ? p[x >> 1] & 0x0F : p[x >> 1] >> 4);
          break;
        case 8:
          line[c] = paletteColour(p[x]);
          break;
        case 16: {
          std::uint32_t v = Le16(p + 2 * x);
          line[c] = qRgb(red.Channel(v), green.Channel(v), blue.Channel(v));
          break;
        }
        case 24:
          line[c] = qRgb(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
          break;
        case 32: {
          std::uint32_t v = Le32(p + 4 * x);
          line[c] = qRgb(red.Channel(v), green.Channel(v), blue.Channel(v));
          break;
        }
        default:
          return {};
      }
    }
  }
  return image;
}

namespace {

// The box on the device and how the picture is cut for it.
struct Placement {
  QRect target;
  PictureCut cut;
};

std::optional<Placement> Place(PageDevice& device, int destLeft, int destTop, int destWidth,
                               int destHeight, const PackedDib& dib, int srcLeft, int srcTop,
                               int srcWidth, int srcHeight) {
  DibHeader h;
  if (!DibGetInfo(dib, h) || srcWidth <= 0 || srcHeight <= 0) return std::nullopt;
  DevicePoint a = device.LogicalToDevice(destLeft, destTop);
  DevicePoint b = device.LogicalToDevice(destLeft + destWidth, destTop + destHeight);
  Placement p;
  // The mapping may turn an axis round, so the box is sorted here and the turn is kept in mirrorX
  // and mirrorY.
  p.target = QRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  // Never much more than the box shows on this surface: the header alone may declare gigabytes.
  // Twice the box, so that a picture drawn smaller is still averaged below rather than
  // thinned out by the sampling, which would leave dots.
  const std::int64_t width = h.width, height = std::abs(std::int64_t(h.height));
  if (width <= 0 || height <= 0) return std::nullopt;
  // The limit is for the whole picture while the box shows only the cut: 1000 of 4000 pixels in a
  // 100-pixel box give 2 * 100 * 4000 / 1000 + 2 = 802, of which the cut takes about 200.
  p.cut.limit = QSize(
      int(std::clamp<std::int64_t>(2 * p.target.width() * width / srcWidth + 2, 1, width)),
      int(std::clamp<std::int64_t>(2 * p.target.height() * height / srcHeight + 2, 1, height)));
  p.cut.source = QRect(srcLeft, srcTop, srcWidth, srcHeight);
  p.cut.mirrorX = b.x < a.x;
  p.cut.mirrorY = b.y < a.y;
  return p;
}

QImage CutPicture(const PackedDib& dib, const PictureCut& cut) {
  DibHeader h;
  if (!DibGetInfo(dib, h)) return {};
  QImage image = DibToImage(dib, cut.limit);
  if (image.isNull()) return {};
  // Source rows of a DIB count from its bottom row; the image may be sampled down.
  const std::int64_t width = h.width, height = std::abs(std::int64_t(h.height));
  const std::int64_t iw = image.width(), ih = image.height();
  const QRect& s = cut.source;
  // With 100 rows, a cut of the lowest 40 starts at row 60 from the top, which is then scaled by
  // ih / height. At least one pixel remains when the cut is tiny.
  QRect source(int(s.x() * iw / width), int((height - (s.y() + s.height())) * ih / height),
               int(std::max<std::int64_t>(1, s.width() * iw / width)),
               int(std::max<std::int64_t>(1, s.height() * ih / height)));
  image = image.copy(source).mirrored(cut.mirrorX, cut.mirrorY);
  if (image.allGray()) image = image.convertToFormat(QImage::Format_Grayscale8);
  return image;
}

void DrawPicture(PageDevice& device, const QRect& target, const QImage& image) {
  QPainter& p = device.Painter();
  p.save();
  // Drawn larger (printer, PDF) every pixel stays a sharp square; drawn smaller (the preview on
  // the screen) pixels are averaged, else every other one is dropped and edges turn to dots.
  const bool smaller = target.width() < image.width() || target.height() < image.height();
  p.setRenderHint(QPainter::SmoothPixmapTransform, smaller);
  p.drawImage(target, image);
  p.restore();
}

}  // namespace

bool DibStretchDraw(PageDevice& device, int destLeft, int destTop, int destWidth, int destHeight,
                    const PackedDib& dib, int srcLeft, int srcTop, int srcWidth, int srcHeight) {
  const std::optional<Placement> p =
      Place(device, destLeft, destTop, destWidth, destHeight, dib, srcLeft, srcTop, srcWidth, srcHeight);
  if (!p) return false;
  const QImage image = CutPicture(dib, p->cut);
  if (image.isNull()) return false;
  if (!p->target.isEmpty()) DrawPicture(device, p->target, image);
  return true;
}

bool DibDraw(const PrintContext& context, const PackedDib& dib, int left, int top, int width,
             int height) {
  DibHeader h;
  if (!context.device || !DibGetInfo(dib, h)) return false;
  return DibStretchDraw(*context.device, left, top, width, height, dib, 0, 0, h.width,
                        std::abs(h.height));
}

int DibPrintFile(const PrintContext& context) {
  // Read and decoded once a run; the same image each time, so a PDF holds it once.
  const std::shared_ptr<const PackedDib> dib = CachedDib(context.text);
  DibHeader h;
  if (!dib || !context.device || !DibGetInfo(*dib, h)) return 0;
  // The printer is not told the picture's bounds first: no surface here needs it.
  const std::optional<Placement> p =
      Place(*context.device, context.left, context.top, context.right - context.left,
            context.bottom - context.top, *dib, 0, 0, h.width, std::abs(h.height));
  if (!p) return 0;
  // The cut depends on the surface, since its limit follows from the box in device pixels, so a
  // preview and a printer can need different images of one file.
  const QImage image = CachedPicture(dib, p->cut, CutPicture);
  if (image.isNull()) return 0;
  if (!p->target.isEmpty()) DrawPicture(*context.device, p->target, image);
  return 1;
}

std::string UnreadableBitmapMessage(const std::string& fileName) {
  return "Die Bilddatei '" + fileName +
         "' konnte nicht gelesen werden (beschädigt oder zu groß); das Dokument wird ohne dieses "
         "Bild gedruckt.";
}

// Makes one bit a pixel whatever the image's format: gray 128 and above is white, the rest black.
// Other compressions are refused.
std::optional<PackedDib> BitmapToDib(const QImage& bitmap, std::uint32_t compression) {
  if (compression != kBiRgb || bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0)
    return std::nullopt;
  const int width = bitmap.width(), height = bitmap.height();
  const std::size_t stride = std::size_t(RowBytes(1, width));
  DibHeader h;
  h.width = width;
  h.height = height;
  h.bitCount = 1;
  h.sizeImage = std::uint32_t(stride * height);
  PackedDib dib;
  dib.bytes.assign(kInfoHeaderSize + 8 + h.sizeImage, 0);
  StoreHeader(h, dib.bytes.data());
  std::uint8_t* table = dib.bytes.data() + kInfoHeaderSize;
  table[4] = table[5] = table[6] = 0xFF;  // entry 0 black, entry 1 white
  std::uint8_t* bits = table + 8;
  const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
  for (int r = 0; r < height; ++r) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(height - 1 - r));
    std::uint8_t* row = bits + std::size_t(r) * stride;
    for (int x = 0; x < width; ++x)
      if (qGray(line[x]) >= 128) row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
  }
  return dib;
}

bool WriteDibFile(const std::string& fileName, const PackedDib& dib) {
  DibHeader h;
  if (!DibGetInfo(dib, h)) return false;
  std::string out(kFileHeaderSize, '\0');
  auto* p = reinterpret_cast<std::uint8_t*>(out.data());
  p[0] = 'B';
  p[1] = 'M';
  Put32(p + 2, std::uint32_t(dib.bytes.size() + kFileHeaderSize));
  // For a two-colour picture the pixels start at 14 + 40 + 8 = 62 in the file.
  Put32(p + 10, std::uint32_t(kFileHeaderSize + BitsOffset(h)));
  out.append(reinterpret_cast<const char*>(dib.bytes.data()), dib.bytes.size());
  // The barcode file is rewritten for every document, faster than its times on disk may tell.
  ForgetPicture(fileName);
  const bool written = WriteFileAtomic(fileName, out);
  // Forgotten once more after writing, so that a picture read between the first call and the end
  // of the write does not stay.
  ForgetPicture(fileName);
  return written;
}

}  // namespace kalvo
