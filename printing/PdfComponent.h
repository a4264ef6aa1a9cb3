#pragma once
// The PDF component: writes one PDF file at a time. Documents draw on its page surface through
// the page engine; reports place texts and rounded boxes with its own operations, in points
// from the page's top-left corner. The call order is the one the output code has always used:
//   fonts, file name, protection, size, resolution, open option, BeginDocument, info texts,
//   size, GetCanvasDC; per further page NewPage and GetCanvasDC; EndDocument.
// The file is opened for drawing at the first GetCanvasDC (or NewPage or drawing operation), so
// settings made between BeginDocument and then still apply to the document.
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "printing/PageDevice.h"

class QPainter;
class QPdfWriter;

namespace kalvo {

class PdfComponent {
 public:
  PdfComponent();
  ~PdfComponent();
  PdfComponent(const PdfComponent&) = delete;
  PdfComponent& operator=(const PdfComponent&) = delete;

  void SetFileName(const std::string& path);
  const std::string& FileName() const { return m_fileName; }
  // Points; 595 x 842 portrait, 842 x 595 landscape. A change while a page is open applies
  // from the next page.
  void SetPageWidth(double points);
  void SetPageHeight(double points);
  double GetPageWidth() const { return m_pageWidth; }
  double GetPageHeight() const { return m_pageHeight; }
  // Dots per inch of the page surface; takes effect with the next document that opens.
  void SetResolution(int dpi);
  int Resolution() const { return m_resolution; }
  // What every document is written at: the page surface's LOGPIXELSY as the start-up warm-up
  // measured it, 600 until then.
  int CanvasResolution() const { return m_canvasResolution; }
  void SetCanvasResolution(int dpi) { m_canvasResolution = dpi; }
  // 1: the finished file is opened in the viewer.
  void SetOpenAfterWrite(int on) { m_openAfterWrite = on != 0; }
  int OpenAfterWrite() const { return m_openAfterWrite ? 1 : 0; }
  // Protection: the finished file is encrypted with the password (the copies sent by mail).
  void SetEncryption(int on) { m_encrypt = on != 0; }
  void SetPassword(const std::string& password) { m_password = password; }
  // The four information texts: 1 author, 2 creator, 3 title, 4 subject.
  void SetInfoText(int index, const std::string& text);
  // Fonts the reports select; "Arial Bold" is Arial in bold.
  void AddFont(const std::string& name);

  [[nodiscard]] bool BeginDocument();  // false without a file name
  bool InDocument() const { return m_begun; }
  // The page surface (LOGPIXELSY = the resolution); nullptr when the file cannot be written.
  PageDevice* GetCanvasDC();
  void NewPage();
  int PageCount() const { return m_pages; }

  // Report operations. flags: bold, italic, underline, strike-out (1 on).
  void SelectFont(const std::string& name, int bold, int italic, int underline, int strikeOut,
                  double size, int charset);
  // The text's top-left corner at (x, y), turned counter-clockwise by angle degrees about it.
  void PrintTextAt(double x, double y, double angle, const std::string& text);
  // How wide the text is set in the selected font, in points.
  double TextWidth(const std::string& text) const;
  // Word-wrapped in the box; hAlign 0 left, 1 centre, 2 right; vAlign 0 top, 1 centre, 2 bottom.
  void PrintTextInBox(double x1, double y1, double x2, double y2, const std::string& text,
                      int hAlign, int vAlign);
  // Colour components from 0 to 1: the paint colour fills shapes and colours texts, the
  // second colour outlines shapes.
  void SetPaintColor(double r, double g, double b);
  void SetSecondColor(double r, double g, double b);
  void AddRoundedRect(double x1, double y1, double x2, double y2, double rx, double ry);
  void PaintPath();

  // Writes the file: true when it is complete on disk (and encrypted when asked for). An
  // encrypted copy that cannot be made leaves no file: the copy must never go out open.
  [[nodiscard]] bool EndDocument();

 private:
  [[nodiscard]] bool Open();
  double Px(double points) const { return points * m_activeResolution / 72.0; }
  std::string WorkingPath() const;

  std::string m_fileName;
  double m_pageWidth = 595, m_pageHeight = 842;
  int m_resolution = 600;
  int m_canvasResolution = 600;
  int m_activeResolution = 600;
  bool m_openAfterWrite = false;
  bool m_encrypt = false;
  std::string m_password;
  std::array<std::string, 4> m_info;
  std::vector<std::string> m_fonts;

  bool m_begun = false;
  int m_pages = 0;
  std::unique_ptr<QPdfWriter> m_writer;
  std::unique_ptr<QPainter> m_painter;
  std::unique_ptr<PageDevice> m_device;
  QFont m_font;
  double m_fontPoints = 10;
  QColor m_paint = Qt::black;
  QColor m_second = Qt::black;
  QPainterPath m_path;
};

// The program's component; nullptr while none is bound (option -F). One left for its first use
// is bound here.
PdfComponent* ThePdfComponent();

// Start-up: creates the component with its fonts and writes the warm-up document
// DataFolder + "TempPdf199.pdf" (TempPdf299.pdf when the first cannot be replaced), which is
// deleted again; the resolution measured there becomes its CanvasResolution.
void BindPdfComponent();
// The same left for the first use of the component (or a later BindPdfComponent): a start with a
// window writes no file before the window is on the screen.
void BindPdfComponentAtFirstUse();
void UnbindPdfComponent();

}  // namespace kalvo
