#pragma once
// EAN-13 barcodes of a 12-digit number (as GS1 and ISO/IEC 15420 define them). The
// symbol is drawn into a small monochrome bitmap that is written as a .BMP file; the page
// renderer prints that file into a rectangle of the page.
#include <string>
#include <string_view>

class QImage;

namespace kalvo {

// The barcode file the renderer writes and prints: data folder + workstation id without ".xx" + "Code.bmp".
std::string BarcodeFilePath();

class CBarcode {
 public:
  virtual ~CBarcode() = default;
  virtual void Encode() = 0;
  [[nodiscard]] virtual bool SaveBitmap(const std::string& file) = 0;
  // One pattern of "b" (bar) and "s" (space) modules at the current position, which advances.
  virtual void DrawPattern(std::string_view pattern) = 0;

  const std::string& Text() const { return m_text; }
  int ModuleWidth() const { return m_moduleWidth; }
  int BarHeight() const { return m_barHeight; }
  int Kind() const { return m_kind; }

 protected:
  void SetGeometry(double moduleInches, double barHeightInches, double wideRatio);

  std::string m_text;
  QImage* m_target = nullptr;  // none: SaveBitmap draws into its own bitmap
  int m_moduleWidth = 0;
  int m_barHeight = 0;
  int m_x = 0;
  int m_y = 0;
  int m_kind = 0;
  int m_wideWidth = 0;
  int m_guardExtension = 0;
};

class CEAN13 : public CBarcode {
 public:
  static constexpr int kBitmapWidth = 230;
  static constexpr int kSymbolModules = 113;

  CEAN13();
  void Setup(std::string_view text, double moduleInches, double barHeightInches, int guardExtension,
             QImage* target, int x, int y, double wideRatio);

  // Draws the complete symbol at the current position. Nothing for a text that is not
  // exactly 12 digits: a wrong barcode must not print.
  void Encode() override;
  // Draws the symbol into a 230-pixel bitmap and writes it to file; false when no file was
  // written.
  [[nodiscard]] bool SaveBitmap(const std::string& file) override;
  void DrawPattern(std::string_view pattern) override;

  int CheckDigit() const;
  // The module letters of the whole symbol, quiet zones included; empty for a bad text.
  std::string SymbolPattern() const;

  static std::string PatternL(int digit);
  static std::string PatternG(int digit);
  static std::string PatternR(int digit);
  // Parity letters of digits 3 to 7: "O" for L, "E" for G.
  static std::string ParityPattern(int firstDigit);

 private:
  bool HasValidText() const;
  int m_currentExtension = 0;
};

}  // namespace kalvo
