/*
 * Turns twelve digits into an EAN-13 symbol and saves it as a monochrome bitmap file. Setup stores
 * the text and converts the sizes to pixels; SymbolPieces builds the row of modules as letters, b
 * for a bar and s for a space, and ends it with the computed check digit. Encode paints the pieces
 * from left to right through DrawPattern, which moves m_x along, and SaveBitmap lends it an image
 * of its own as the target. Without exactly twelve digits nothing is encoded or saved.
 */
#include "printing/EAN13.h"

#include <QImage>
#include <array>
#include <vector>

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "printing/DibFile.h"

namespace kalvo {
namespace {


// The standard's L set as bars (1) and spaces (0); G and R follow from it.
constexpr std::array<const char*, 10> kL = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                            "0110001", "0101111", "0111011", "0110111", "0001011"};
// Indexed by the first digit; the letters stand for the third to seventh digits of the text's left
// half, O taking set L and E set G. The second digit is not listed because it uses L in every
// case. A first digit of 4 gives G, L, L, G, G.
constexpr std::array<const char*, 10> kParity = {"OOOOO", "OEOEE", "OEEOE", "OEEEO", "EOOEE",
                                                 "EEOOE", "EEEOO", "EOEOE", "EOEEO", "EEOEO"};

// The bitmap is made at the resolution of a standard screen, not the running one: with more
// pixels per module the symbol no longer fits the bitmap and would print cut and unreadable.
constexpr double kBitmapDpi = 96.0;

const std::string kQuietZone = "sssssssss";
const std::string kEdgeGuard = "bsb";
const std::string kCentreGuard = "sbsbs";

std::string Letters(const std::string& bits) {
  std::string out;
  for (char c : bits) out += c == '1' ? 'b' : 's';
  return out;
}

struct Piece {
  std::string pattern;
  bool guard;
};

}  // namespace

std::string BarcodeFilePath() {
  return Paths().dataFolder + ReplaceAll(Paths().workstationId, ".xx", "") + "Code.bmp";
}

void CBarcode::SetGeometry(double moduleInches, double barHeightInches, double wideRatio) {
  // Adding 0.5 before the cast rounds to the nearest pixel: 0.02 inch is 1.92 pixels and becomes
  // 2.
  m_moduleWidth = int(kBitmapDpi * moduleInches + 0.5);
  m_barHeight = int(kBitmapDpi * barHeightInches + 0.5);
  m_wideWidth = int(m_moduleWidth * wideRatio);
}

CEAN13::CEAN13() { m_kind = 8; }

void CEAN13::Setup(std::string_view text, double moduleInches, double barHeightInches,
                   int guardExtension, QImage* target, int x, int y, double wideRatio) {
  m_text = std::string(text);
  m_guardExtension = guardExtension;
  m_target = target;
  m_x = x;
  m_y = y;
  SetGeometry(moduleInches, barHeightInches, wideRatio);
  // Whatever the module width asked for, the whole symbol fits the bitmap.
  const int widest = kBitmapWidth / kSymbolModules;
  if (m_moduleWidth > widest) m_moduleWidth = widest;
  // A very small module would round to 0 pixels and leave the symbol without bars.
  if (m_moduleWidth < 1) m_moduleWidth = 1;
}

bool CEAN13::HasValidText() const {
  if (m_text.size() != 12) return false;
  for (char c : m_text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Weights 3 and 1 alternate from the right end. For 123456789012 the sum is 92, so the digit is 10
// - 2 = 8; the outer remainder turns 10 into 0 when the sum is a multiple of ten.
int CEAN13::CheckDigit() const {
  int sum = 0, weight = 3;
  for (auto it = m_text.rbegin(); it != m_text.rend(); ++it) {
    if (*it < '0' || *it > '9') continue;
    sum += (*it - '0') * weight;
    weight = weight == 3 ? 1 : 3;
  }
  return (10 - sum % 10) % 10;
}

std::string CEAN13::PatternL(int d) { return d < 0 || d > 9 ? "" : Letters(kL[d]); }

std::string CEAN13::PatternG(int d) {
  // G is R read backwards.
  std::string r = PatternR(d);
  return std::string(r.rbegin(), r.rend());
}

// R is L with bars and spaces exchanged: for 0, L is "sssbbsb", R is "bbbssbs" and so G is
// "sbssbbb".
std::string CEAN13::PatternR(int d) {
  if (d < 0 || d > 9) return "";
  std::string out;
  for (char c : std::string(kL[d])) out += c == '1' ? 's' : 'b';
  return out;
}

std::string CEAN13::ParityPattern(int first) {
  return first < 0 || first > 9 ? "" : kParity[first];
}

namespace {
// Reads text[0] to text[11] unchecked, so callers test HasValidText first. The first digit gets no
// modules of its own; it shows only in the choice between L and G.
std::vector<Piece> SymbolPieces(const std::string& text, int check) {
  std::vector<Piece> pieces;
  auto digit = [&](size_t i) { return text[i] - '0'; };
  pieces.push_back({kQuietZone, false});
  pieces.push_back({kEdgeGuard, true});
  const std::string parity = CEAN13::ParityPattern(digit(0));
  pieces.push_back({CEAN13::PatternL(digit(1)), false});
  for (size_t i = 2; i <= 6; ++i)
    pieces.push_back(
        {parity[i - 2] == 'O' ? CEAN13::PatternL(digit(i)) : CEAN13::PatternG(digit(i)), false});
  pieces.push_back({kCentreGuard, true});
  for (size_t i = 7; i <= 11; ++i) pieces.push_back({CEAN13::PatternR(digit(i)), false});
  pieces.push_back({CEAN13::PatternR(check), false});
  pieces.push_back({kEdgeGuard, true});
  pieces.push_back({kQuietZone, false});
  return pieces;
}
}  // namespace

// The pieces add up to 9 + 3 + 42 + 5 + 42 + 3 + 9 = 113 modules.
std::string CEAN13::SymbolPattern() const {
  if (!HasValidText()) return "";
  std::string all;
  for (const Piece& p : SymbolPieces(m_text, CheckDigit())) all += p.pattern;
  return all;
}

// Spaces paint nothing and rely on a light background, but they move m_x like bars do. Pixels
// outside the target are skipped, and without a target only the position moves.
void CEAN13::DrawPattern(std::string_view pattern) {
  for (char m : pattern) {
    if (m == 'b' && m_target) {
      for (int x = m_x; x < m_x + m_moduleWidth; ++x)
        for (int y = m_y; y < m_y + m_barHeight + m_currentExtension; ++y)
          if (x >= 0 && y >= 0 && x < m_target->width() && y < m_target->height())
            m_target->setPixel(x, y, qRgb(0, 0, 0));
    }
    m_x += m_moduleWidth;
  }
}

void CEAN13::Encode() {
  if (!HasValidText()) return;
  // DrawPattern leaves m_x at the end of the symbol, so a second call would otherwise start there.
  m_x = 0;
  for (const Piece& p : SymbolPieces(m_text, CheckDigit())) {
    m_currentExtension = p.guard ? m_guardExtension : 0;
    DrawPattern(p.pattern);
  }
  m_currentExtension = 0;
}

bool CEAN13::SaveBitmap(const std::string& file) {
  if (!HasValidText() || m_barHeight <= 0 || file.empty()) return false;
  QImage bitmap(kBitmapWidth, m_barHeight, QImage::Format_RGB32);
  // A new QImage has undefined pixels, and DrawPattern sets only the bars.
  bitmap.fill(Qt::white);
  QImage* previous = m_target;
  m_target = &bitmap;
  m_y = 0;
  Encode();
  // Put back before returning, as m_target would otherwise point to a local image that is gone.
  m_target = previous;
  std::optional<PackedDib> dib = BitmapToDib(bitmap);
  return dib && WriteDibFile(file, *dib);
}

}  // namespace kalvo
