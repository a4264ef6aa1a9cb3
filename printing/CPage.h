#pragma once
// The page engine: one CPage wraps one drawing surface for one output job and draws every
// printed thing of the program: texts in rows and boxes, texts in sub-areas (CPrintRegion),
// lines, shaded boxes, check boxes, grid tables and bitmap files.
//
// Positions are page units (ints) or inches (the ...Inch forms, doubles). Layout code keeps
// 1/10 mm and divides by 254 before it calls. A position is (row, column) = (y, x); a
// rectangle is (top, left, bottom, right). Flag arguments of 0xFFFF and point sizes below 1
// keep the current value.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printing/CPrinter.h"
#include "printing/PageDevice.h"
#include "printing/PrintContext.h"

namespace kalvo {

class CPage;
struct PrintTableLayout;

// Value operations print what this returns for the value pointer they are given.
using ValueFormatter = std::string (*)(const void* value);

// The construction rectangle: (0, 0, HORZRES, VERTRES) of the surface in mode 1.
struct PageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

enum class Axis { Horizontal, Vertical };

// A rectangular sub-area of a page; positions given to region operations count from its
// origin, and what they place is kept inside its bottom and right edge.
class CPrintRegion {
 public:
  CPrintRegion(CPage& page, unsigned fillFlags) : m_fillFlags(fillFlags), m_page(page) {}
  // False when the rectangle starts above or left of the page or ends beyond it.
  [[nodiscard]] bool Create(int top, int left, int bottom, int right);
  // A title band across the top; the origin moves below it.
  void PrintTitle(const std::string& text, int pointSize, unsigned textFlags, unsigned fill);
  void DrawFrame();

  int m_originTop = 0;
  int m_originLeft = 0;
  int m_top = 0;
  int m_left = 0;
  int m_right = 0;
  int m_bottom = 0;
  unsigned m_fillFlags = 0;

 private:
  CPage& m_page;
};

class CPage {
 public:
  // mode 1: page units are device pixels; mode 8: 1/1000 of the page width and height.
  // Any other mode counts as 1.
  CPage(PageRect rect, PageDevice& device, int mode);
  ~CPage();
  CPage(const CPage&) = delete;
  CPage& operator=(const CPage&) = delete;

  void SetValueFormatter(ValueFormatter formatter) { m_formatter = formatter; }

  // Texts in rows: the text rectangle runs from (column, row) to the right and bottom limit.
  // They return the next row (the bottom of the drawn text) plus the line-spacing extra.
  int Print(const std::string& text, int column, unsigned textFlags = 0xFFFF, int pointSize = 0);
  int PrintFormat(int row, int column, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  double PrintFormatInch(double row, double column, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  int PrintFormatStyled(int row, int column, unsigned textFlags, int pointSize, const char* format,
                        ...) __attribute__((format(printf, 6, 7)));
  double PrintFormatStyledInch(double row, double column, unsigned textFlags, int pointSize,
                               const char* format, ...) __attribute__((format(printf, 6, 7)));
  // Also writes the right edge of the text back through column.
  int PrintFormatAdvance(int row, int* column, unsigned textFlags, int pointSize,
                         const char* format, ...) __attribute__((format(printf, 6, 7)));
  double PrintFormatAdvanceInch(double row, double* column, unsigned textFlags, int pointSize,
                                const char* format, ...) __attribute__((format(printf, 6, 7)));
  // 0 when no value formatter is set.
  int PrintValue(int row, int column, const void* value);
  double PrintValueInch(double row, double column, const void* value);
  int PrintValueStyled(int row, int column, unsigned textFlags, int pointSize, const void* value);
  double PrintValueStyledInch(double row, double column, unsigned textFlags, int pointSize,
                              const void* value);

  // Texts in boxes: flags and size hold for this box only.
  void PrintBox(int top, int left, int bottom, int right, unsigned textFlags, int pointSize,
                const std::string& text);
  void PrintBoxInch(double top, double left, double bottom, double right, unsigned textFlags,
                    int pointSize, const std::string& text);
  void PrintBoxValue(int top, int left, int bottom, int right, unsigned textFlags, int pointSize,
                     const void* value);
  void PrintBoxValueInch(double top, double left, double bottom, double right, unsigned textFlags,
                         int pointSize, const void* value);
  void PrintRegionBox(CPrintRegion* region, int top, int left, int bottom, int right,
                      unsigned textFlags, int pointSize, const std::string& text);
  void PrintRegionBoxInch(CPrintRegion* region, double top, double left, double bottom,
                          double right, unsigned textFlags, int pointSize, const std::string& text);
  void PrintRegionBoxValue(CPrintRegion* region, int top, int left, int bottom, int right,
                           unsigned textFlags, int pointSize, const void* value);
  void PrintRegionBoxValueInch(CPrintRegion* region, double top, double left, double bottom,
                               double right, unsigned textFlags, int pointSize, const void* value);
  // Row texts inside a region; the result counts from the region's origin.
  int PrintRegionFormat(CPrintRegion* region, int row, int column, unsigned textFlags,
                        int pointSize, const char* format, ...)
      __attribute__((format(printf, 7, 8)));
  double PrintRegionFormatInch(CPrintRegion* region, double row, double column, unsigned textFlags,
                               int pointSize, const char* format, ...)
      __attribute__((format(printf, 7, 8)));
  int PrintRegionValue(CPrintRegion* region, int row, int column, unsigned textFlags, int pointSize,
                       const void* value);
  double PrintRegionValueInch(CPrintRegion* region, double row, double column, unsigned textFlags,
                              int pointSize, const void* value);

  // Settings; each returns the previous value.
  double SetLineSpacing(double factor);            // set when above 0
  std::string SetFontName(std::string_view face);  // an empty face keeps the current one
  ColorRef SetTextColor(ColorRef color);
  int SetPointSize(int pointSize);
  // Above 0 a new limit, -1 back to the page edge, anything else unchanged.
  int SetRightLimit(int right);
  double SetRightLimitInch(double right);
  int SetBottomLimit(int bottom);
  double SetBottomLimitInch(double bottom);
  // The right edge of the last text, plus the widest character of the surface's font when
  // addSpace is set; in inches or in units.
  double GetNextColumn(bool inches, bool addSpace) const;

  void DrawLine(int top, int left, int bottom, int right, int penWidth, unsigned lineFlags);
  void DrawLineInch(double top, double left, double bottom, double right, int penWidth,
                    unsigned lineFlags);
  void DrawRegionLine(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                      unsigned lineFlags);
  void DrawRegionLineInch(CPrintRegion* region, double top, double left, double bottom,
                          double right, int penWidth, unsigned lineFlags);
  void DrawBox(int top, int left, int bottom, int right, int penWidth, unsigned fillFlags,
               unsigned lineFlags);
  void DrawBoxInch(double top, double left, double bottom, double right, int penWidth,
                   unsigned fillFlags, unsigned lineFlags);
  void DrawRegionBox(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                     unsigned fillFlags, unsigned lineFlags);
  void DrawRegionBoxInch(CPrintRegion* region, double top, double left, double bottom, double right,
                         int penWidth, unsigned fillFlags, unsigned lineFlags);
  void DrawCheckBox(const std::string& label, bool checked, int row, int column, int pointSize,
                    bool labelFirst, int penWidth, unsigned fillFlags, unsigned textFlags);
  void DrawCheckBoxInch(const std::string& label, bool checked, double row, double column,
                        int pointSize, bool labelFirst, int penWidth, unsigned fillFlags,
                        unsigned textFlags);
  void DrawRegionCheckBox(CPrintRegion* region, const std::string& label, bool checked, int row,
                          int column, int pointSize, bool labelFirst, int penWidth,
                          unsigned fillFlags, unsigned textFlags);
  void DrawRegionCheckBoxInch(CPrintRegion* region, const std::string& label, bool checked,
                              double row, double column, int pointSize, bool labelFirst,
                              int penWidth, unsigned fillFlags, unsigned textFlags);

  // Grid tables (PrintTable.h).
  void CreateTable(PrintTableLayout& layout);
  void PrintTableCell(PrintTableLayout& layout, int row, int column, int pointSize,
                      unsigned textFlags, const char* format, ...)
      __attribute__((format(printf, 7, 8)));

  // The region is owned by the page; none when the rectangle leaves the page.
  CPrintRegion* CreateRegion(int top, int left, int bottom, int right, unsigned fillFlags);
  CPrintRegion* CreateRegionInch(double top, double left, double bottom, double right,
                                 unsigned fillFlags);

  // A .BMP file stretched into the rectangle; a file that cannot be read prints nothing. What
  // the user is to be told, for the caller to show: a file that is there but cannot be read is
  // named once as long as it stays unchanged; empty otherwise.
  [[nodiscard]] std::string PrintBitmap(int top, int left, int bottom, int right,
                                        const std::string& fileName);
  [[nodiscard]] std::string PrintBitmapInch(double top, double left, double bottom, double right,
                                            const std::string& fileName);

  int InchesToUnits(double inches, Axis axis) const;
  double UnitsToInches(int units, Axis axis) const;
  void PointToUnits(double& row, double& column) const;
  void RectToUnits(double& top, double& left, double& bottom, double& right) const;
  void SaveContext();
  void RestoreContext();
  int GetPrinterOrientation() const;

  // What callers and tests read back.
  const PrintContext& Context() const { return m_context; }
  PageDevice& Device() const { return m_device; }
  int Mode() const { return m_mode; }
  int DpiX() const { return m_dpiX; }
  int DpiY() const { return m_dpiY; }
  double PageWidthInches() const { return m_pageWidthInches; }
  double PageHeightInches() const { return m_pageHeightInches; }
  int LastRight() const { return m_lastRight; }
  const TextMetrics& PageTextMetrics() const { return m_textMetrics; }
  size_t SaveDepth() const { return m_saved.size(); }

 private:
  friend class CPrintRegion;
  friend class CPrintTable;

  int RowFormatted(int row, int column, unsigned textFlags, int pointSize, const std::string& text);
  double RowFormattedInch(double row, double column, unsigned textFlags, int pointSize,
                          const std::string& text);
  int RegionRowText(CPrintRegion* region, int row, int column, unsigned textFlags, int pointSize,
                    const std::string& text);
  int LineSpacingExtra() const;
  // Draws the context's text in its rectangle and copies the right edge into the page.
  void DrawContextText();
  // Region placement: rectangle relative to the origin, kept inside the region.
  void PlaceInRegion(const CPrintRegion& region, int& top, int& left, int& bottom,
                     int& right) const;
  // White text and lines while a dark region draws; returns the colour to restore.
  ColorRef EnterRegionColours(const CPrintRegion& region);
  void LeaveRegionColours(const CPrintRegion& region, ColorRef saved);
  void CheckBoxAt(const std::string& label, bool checked, int row, int column, int pointSize,
                  bool labelFirst, int penWidth, unsigned fillFlags, unsigned textFlags);

  PageDevice& m_device;
  CPrinter m_printer;
  PrintContext m_context;
  std::vector<PrintContext> m_saved;
  int m_mode = 1;
  int m_dpiX = 0;
  int m_dpiY = 0;
  int m_lastRight = 0;
  TextMetrics m_textMetrics;
  TextMetrics m_surfaceMetrics;
  int m_orientation = 0;
  ValueFormatter m_formatter = nullptr;
  double m_lineSpacing = 1.0;
  double m_pageWidthInches = 0;
  double m_pageHeightInches = 0;
  std::vector<std::unique_ptr<CPrintRegion>> m_regions;
};

}  // namespace kalvo
