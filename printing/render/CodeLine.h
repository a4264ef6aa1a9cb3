#pragma once
// The machine-readable code line of the payment slip: customer data, account, bank code and
// amount, read by the bank's scanner. It prints in the OCR font when one is configured, else
// character by character from glyph bitmaps.
#include <string>
#include <vector>

namespace kalvo {

class CPage;
struct ConfigValues;
struct DocumentRecord;

// "NNNNNNNNNNNN< AAAAAAAAAAA+ BBBBBBBB> CCCCCCCCCCC< 40+" for the document d under the profile
// c; 12 blanks in place of the amount when a skonto applies.
std::string BuildCodeLine(const DocumentRecord& d, const ConfigValues& c);
// The customer-data number of the slip: the document number, the customer number, or 0.
long long SlipCustomerNumber(const DocumentRecord& d, const ConfigValues& c);

// The glyph bitmap of one code-line character: x0.bmp to x9.bmp, xp.bmp "+", xk.bmp "<",
// xg.bmp ">", xb.bmp for anything else.
std::string GlyphFileName(char c);
// Characters of glyph mode stand at a fixed pitch (1/10 mm), each in a box of this size.
inline constexpr double kGlyphPitch = 25.5;
inline constexpr double kGlyphWidth = 18.3;
inline constexpr int kGlyphHeight = 27;

// The point size at which the OCR face sets the code line at the slip's pitch of 1/10 inch:
// 12 for the face the slip was laid out with (an advance of 0.6 em), 10 for Debian's OCR-B
// (0.72 em), whose 12 points would run the line past the sheet's edge.
int OcrPointSize(const std::string& face);

// Draws text from (top, left) (1/10 mm from the sheet's corner) as glyph bitmaps; what the
// bitmaps have to tell (CPage::PrintBitmap), in order.
[[nodiscard]] std::vector<std::string> PrintGlyphs(CPage& page, const std::string& text, int top,
                                                   int left);

}  // namespace kalvo
