#pragma once
// Grid tables on a page: the caller describes the table in a PrintTableLayout, lets
// CPage::CreateTable build and draw the empty grid, then fills cells with
// CPage::PrintTableCell. One-line cells sit in ruled rows; multi-line cells are word-wrapped
// and have no rules.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace kalvo {

class CPage;
class CPrintTable;

constexpr int kMaxTableColumns = 25;

struct PrintTableColumn {
  double width = 0;  // inches or units, by the layout's inches flag
  std::string title;
  unsigned fillFlags = 0;
  void Set(double width, std::string_view title, unsigned fillFlags);
};

struct PrintTableLayout {
  PrintTableLayout();
  ~PrintTableLayout();
  PrintTableLayout(const PrintTableLayout&) = delete;
  PrintTableLayout& operator=(const PrintTableLayout&) = delete;

  void Init();
  void Release();  // deletes the table and the column titles

  // 0: a rule at every row and a box round every cell; n > 0: a rule at every n-th row.
  int rowLineInterval = 0;
  int inches = 0;  // position and widths in inches
  int equalWidths = 1;
  unsigned headerFill = 0;
  int fontSize = 10;
  int lineWidth = 1;  // pen of frame, header and rules; not 0 also draws the header
  int columns = 2;
  int rows = 2;
  int drawFrame = 1;
  int drawColumnLines = 1;
  int drawRowLines = 1;
  unsigned multiLineCells = 0;
  unsigned noHeader = 0;
  int headerLines = 1;
  int linesPerRow = 1;
  double top = 0;
  double left = 0;
  double right = 0;
  double bottom = 0;  // written by the table
  // Keeps one-line cell texts this much further off the cell's side lines (inches or units, by
  // the inches flag); 0 leaves them at the 2 units every cell has.
  double cellSideInset = 0;
  std::array<PrintTableColumn, kMaxTableColumns> column;
  std::unique_ptr<CPrintTable> table;
};

class CPrintTable {
 public:
  CPrintTable(CPage& page, PrintTableLayout& layout);

  void Print();
  void PrintCell(const std::string& text, int row, int column, int pointSize, unsigned textFlags);
  void PrintCellMultiLine(const std::string& text, int row, int column, int pointSize,
                          unsigned textFlags);
  void PrintHeader();
  void DrawFrame();
  void DrawRowLines();
  void DrawColumnLines();
  // 1: a body row, otherwise one header row.
  int GetRowHeight(int kind) const;
  void FillRow(int row, int column);

 private:
  int HeaderBand() const;
  bool HasHeader() const { return m_layout.headerLines != 0; }
  int ColumnLeft(int column) const;
  void CellText(const std::string& text, int top, int left, int bottom, int right, int pointSize,
                unsigned textFlags, unsigned fill);

  CPage& m_page;
  PrintTableLayout& m_layout;
};

}  // namespace kalvo
