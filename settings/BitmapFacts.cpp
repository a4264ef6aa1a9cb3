/*
 * Checks that a file is a bitmap by its first two bytes, then takes width, height and colour depth
 * from the header that follows. From these and the width typed on the page it works out the
 * printed height and the resolution. Every refusal returns before the first field is written, so
 * the page never shows a half-filled result.
 */
#include "settings/BitmapFacts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "settings/FieldChecks.h"

namespace kalvo {
namespace {

// Going through uint8_t keeps a byte of 0x80 or more from being sign-extended into the higher
// ones.
int32_t LittleEndian32(const char* p) {
  return int32_t(uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 |
                 uint32_t(uint8_t(p[2])) << 16 | uint32_t(uint8_t(p[3])) << 24);
}

}  // namespace

Outcome ReadBitmapFacts(PageState& state, const BitmapFields& f, const BitmapMessages& m) {
  const std::string name = state.Text(f.file);
  // The name alone does not decide: a ".txt" file that opens and starts with "BM" is still read as
  // a bitmap.
  const bool textFile = m.textFileNeedsNone && name.find(".txt") != std::string::npos;
  auto refused = [](const char* text) { return Outcome::Failed(FailureKind::Refused, text); };
  std::ifstream in;
  if (!name.empty()) in.open(PageFilePath(name), std::ios::binary);
  if (!in.is_open()) return textFile ? Outcome() : refused(m.cannotOpen);
  char fileHeader[14];
  if (!in.read(fileHeader, sizeof fileHeader)) return refused(m.cannotRead);
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
    return textFile ? Outcome() : refused(m.notBitmap);
  char info[40];
  if (!in.read(info, sizeof info)) return refused(m.notBitmapHeader);
  const int pixelWidth = LittleEndian32(info + 4);
  // A bitmap stored top-down gives its height negative; the logo is as high either way.
  const int pixelHeight = std::abs(LittleEndian32(info + 8));
  const int bits = uint8_t(info[14]) | uint8_t(info[15]) << 8;
  const int width = state.Number(f.width);
  // The typed width is in 1/10 mm. For 1200 x 600 pixels at width 1000 this is 1.2, which gives a
  // height of 600 / 1.2 = 500.
  const double pixelsPerTenth = double(pixelWidth) / width;
  if (pixelsPerTenth > 0) state.SetNumber(f.height, (long long)(pixelHeight / pixelsPerTenth));
  if (width != 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%d Bit", bits);
    state.Text(f.depth) = text;
    // width / 100 is centimetres, and / 2.54 makes inches: 1200 pixels over 1000 tenths are 304.8,
    // cut to "304 dpi".
    std::snprintf(text, sizeof text, "%d dpi", int(pixelWidth / (width / 100.0 / 2.54)));
    state.Text(f.resolution) = text;
  }
  return {};
}

}  // namespace kalvo
