#pragma once
// Windows .BMP files, read by our own code: a file is loaded as a packed device-independent
// bitmap (info header, colour table, pixel rows) and stretched into a rectangle of a page.
// Files with or without the 14-byte file header and with the old 12-byte core header are
// read; the later 108- and 124-byte headers are not. The monochrome barcode is written back
// as such a file.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <QSize>

class QImage;
struct stat;

namespace kalvo {

struct PrintContext;
class PageDevice;

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;

// The fields of the 40-byte info header.
struct DibHeader {
  std::uint32_t size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows run top-down
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t sizeImage = 0;
  std::int32_t xPelsPerMeter = 0;
  std::int32_t yPelsPerMeter = 0;
  std::uint32_t clrUsed = 0;
  std::uint32_t clrImportant = 0;
};

// One block: the 40-byte info header, the colour table (4-byte entries; the three masks of a
// bit-field bitmap) and, once loaded completely, the pixel rows padded to 4 bytes.
struct PackedDib {
  std::vector<std::uint8_t> bytes;
};

bool DibGetInfo(const PackedDib& dib, DibHeader& header);
// The colours-used field of an info header when it is set, else 2, 16 or 256 for 1, 4 and 8
// bits (0 for deeper bitmaps).
int DibColorCount(const DibHeader& header);
// Bytes of the colour table: 3 per entry for core headers, 4 otherwise.
int DibPaletteSize(const DibHeader& header);

// The header block (header and colour table) of a file positioned at its start; afterwards
// the file stands at the pixel data. None for an unknown or implausible header.
std::optional<PackedDib> DibReadHeader(std::istream& file);
// Reads size bytes into buffer; the size, or 0 when the file holds fewer.
std::size_t DibReadChunked(std::istream& file, std::uint8_t* buffer, std::size_t size);
// The complete packed DIB of a .BMP file, or none; only a regular file is read, and opening it
// never blocks. `opened` receives what the open file is.
std::optional<PackedDib> DibOpenFile(const std::string& fileName, struct stat* opened = nullptr);
// The complete packed DIB from a file positioned at its start, or none.
std::optional<PackedDib> DibReadFile(std::istream& file);
// The file named in the context's text.
std::optional<PackedDib> DibLoad(const PrintContext& context);

// The pixels of a packed DIB as an image, top row first; a null image when it cannot be read.
// A limit samples it down to at most that many columns and rows (nearest pixel).
QImage DibToImage(const PackedDib& dib, QSize limit = {});
// The source rectangle of the DIB stretched onto the destination (page units of the device).
bool DibStretchDraw(PageDevice& device, int destLeft, int destTop, int destWidth, int destHeight,
                    const PackedDib& dib, int srcLeft, int srcTop, int srcWidth, int srcHeight);
// The whole loaded bitmap into the rectangle, its aspect ratio not kept.
bool DibDraw(const PrintContext& context, const PackedDib& dib, int left, int top, int width,
             int height);
// Prints the file named in the context's text into the context's rectangle; 1 when printed,
// 0 when the file could not be loaded. The centring offset does not apply to bitmaps.
int DibPrintFile(const PrintContext& context);
// What the user is told of a bitmap file that is there but could not be printed.
std::string UnreadableBitmapMessage(const std::string& fileName);

// The packed DIB of an image at 1 bit per pixel (the one depth the program writes): colour
// table black, white; a pixel is white when its gray value is at least half. Compressed
// forms are refused.
std::optional<PackedDib> BitmapToDib(const QImage& bitmap, std::uint32_t compression = kBiRgb);
// Writes the 14-byte file header and the block; false when the file cannot be written.
[[nodiscard]] bool WriteDibFile(const std::string& fileName, const PackedDib& dib);

}  // namespace kalvo
