/*
 * Draws tables on a page in two stages: CreateTable converts the layout to page units and draws
 * header, frame, lines and fills, then PrintTableCell sets texts into the cells. Both stages work
 * out positions from the same PrintTableLayout, so its position, widths and font size must not
 * change in between. Within Print the order matters: PrintHeader corrects the last column's width
 * and DrawFrame computes the bottom, and the later steps rely on both.
 */
#include "printing/PrintTable.h"

#include <algorithm>

#include "printing/CPage.h"
#include "printing/FormatText.h"

namespace kalvo {
namespace {
constexpr size_t kCellBufferSize = 1000;
}  // namespace

void PrintTableColumn::Set(double w, std::string_view t, unsigned fill) {
  width = w;
  title = std::string(t);
  fillFlags = fill;
}

PrintTableLayout::PrintTableLayout() = default;
PrintTableLayout::~PrintTableLayout() = default;

void PrintTableLayout::Init() {
  rowLineInterval = 0;
  inches = 0;
  equalWidths = 1;
  headerFill = 0;
  fontSize = 10;
  lineWidth = 1;
  columns = 2;
  rows = 2;
  drawFrame = 1;
  drawColumnLines = 1;
  drawRowLines = 1;
  multiLineCells = 0;
  noHeader = 0;
  headerLines = 1;
  linesPerRow = 1;
  top = left = right = bottom = 0;
  cellSideInset = 0;
  for (auto& c : column) c = PrintTableColumn();
  table.reset();
}

void PrintTableLayout::Release() {
  table.reset();
  for (auto& c : column) c.title.clear();
}

// --- building ------------------------------------------------------------------------------

void CPage::CreateTable(PrintTableLayout& layout) {
  // FillRow and the cell methods add HeaderBand() without looking at noHeader, so the band has to
  // come out as 0.
  if (layout.noHeader == 1) layout.headerLines = 0;
  if (layout.inches) {
    layout.top = InchesToUnits(layout.top, Axis::Vertical);
    layout.left = InchesToUnits(layout.left, Axis::Horizontal);
    layout.right = InchesToUnits(layout.right, Axis::Horizontal);
    layout.bottom = InchesToUnits(layout.bottom, Axis::Vertical);
    layout.cellSideInset = InchesToUnits(layout.cellSideInset, Axis::Horizontal);
    for (auto& c : layout.column) c.width = InchesToUnits(c.width, Axis::Horizontal);
  }
  // A table that does not fit, or has no columns to share its width among, is not drawn and
  // its cells print nothing.
  if (m_context.right < int(layout.right) || layout.columns < 1 ||
      layout.columns > kMaxTableColumns) {
    layout.table.reset();
    return;
  }
  // The table keeps references to page and layout, so both must stay in place while cells are
  // printed, and the cells belong on this same page.
  layout.table = std::make_unique<CPrintTable>(*this, layout);
  // Putting this back also resets the drawn extents, so a table does not move the next row; a
  // caller going on below it reads layout.bottom.
  PrintContext kept = m_context;
  layout.table->Print();
  if (layout.inches) layout.bottom = UnitsToInches(int(layout.bottom), Axis::Vertical);
  m_context = kept;
}

CPrintTable::CPrintTable(CPage& page, PrintTableLayout& layout) : m_page(page), m_layout(layout) {}

// Kind 1 is a body row, anything else one header line. Size 9 at 600 dpi gives 75 * 1.5 = 112.5,
// cut to 112, before it is multiplied: two lines per row make 224, not 225. A single header line
// is also 112, but with two each counts 75 without the extra half, a band of 150. In anisotropic
// mode the font size itself is the unit, so a line is 13.
int CPrintTable::GetRowHeight(int kind) const {
  const double fs = m_layout.fontSize;
  const bool anisotropic = m_page.Mode() == kMapAnisotropic;
  const int line = anisotropic ? int(fs * 1.5) : int(fs / 72 * m_page.DpiY() * 1.5);
  if (kind == 1) return m_layout.linesPerRow * line;
  if (m_layout.headerLines == 1) return line;
  return anisotropic ? int(fs) : int(fs / 72 * m_page.DpiY());
}

int CPrintTable::HeaderBand() const { return m_layout.headerLines * GetRowHeight(0); }

// Widths are truncated one by one, as for the header and column lines, so that cells meet them:
// from 100, two widths of 50.7 end at 200, not 201.
int CPrintTable::ColumnLeft(int column) const {
  int x = int(m_layout.left);
  for (int i = 0; i < column && i < kMaxTableColumns; ++i) x += int(m_layout.column[i].width);
  return x;
}

void CPrintTable::Print() {
  m_page.SaveContext();
  if (m_layout.equalWidths) {
    // Whole units only: 1000 units over 3 columns give 333 each, and PrintHeader widens the last
    // to 334.
    int w = int(m_layout.right - m_layout.left) / m_layout.columns;
    for (int i = 0; i < m_layout.columns; ++i) m_layout.column[i].width = w;
  }
  if (m_layout.headerLines != 0 || m_layout.lineWidth != 0) PrintHeader();
  DrawFrame();
  DrawRowLines();
  DrawColumnLines();
  for (int c = 0; c < m_layout.columns; ++c)
    for (int r = 0; r < m_layout.rows; ++r) FillRow(r, c);
  m_page.RestoreContext();
}

void CPrintTable::CellText(const std::string& text, int top, int left, int bottom, int right,
                           int pointSize, unsigned textFlags, unsigned fill) {
  PrintContext& c = m_page.m_context;
  ColorRef colour = m_page.m_device.TextColor();
  // Dark gray (4) and black (8) fills get white text. PrintContext has no field for the text
  // colour, so it is put back by hand below.
  if (fill >= 3) m_page.m_device.SetTextColor(kWhite);
  c.text = text;
  c.pointSize = pointSize;
  if (textFlags != kKeepFlags) c.textFlags = textFlags;
  c.fillFlags = fill;
  c.top = top;
  c.left = left;
  c.bottom = bottom;
  c.right = right;
  m_page.DrawContextText();
  if (fill >= 3) m_page.m_device.SetTextColor(colour);
}

void CPrintTable::PrintHeader() {
  if (m_layout.noHeader == 1) return;
  m_page.SetPointSize(m_layout.fontSize);
  const int top = int(m_layout.top), left = int(m_layout.left), right = int(m_layout.right);
  const int band = HeaderBand();
  m_page.DrawBox(top, left, top + band, right, m_layout.lineWidth, 0, 0);
  // The last column takes up what the truncated widths leave over (or give too much).
  const int last = m_layout.columns - 1;
  int x = ColumnLeft(m_layout.columns);
  if (x < right)
    m_layout.column[last].width += right - x;
  else if (x > right)
    m_layout.column[last].width -= x - right;
  x = left;
  for (int i = 0; i < m_layout.columns; ++i) {
    const PrintTableColumn& col = m_layout.column[i];
    std::string title = col.title.empty() ? "Col " + std::to_string(i + 1) : col.title;
    int cellRight = int(x + col.width);
    m_page.SaveContext();
    // 0x891 is Bold, Boxed, Center and VCenter; Boxed is what makes headerFill visible.
    CellText(title, top, x, top + band, cellRight, m_layout.fontSize, 0x891, m_layout.headerFill);
    m_page.RestoreContext();
    x = cellRight;
  }
}

void CPrintTable::DrawFrame() {
  const int top = int(m_layout.top);
  int bottom = top + m_layout.rows * GetRowHeight(1) + (HasHeader() ? HeaderBand() : 0);
  // Stored even when no frame is drawn, as the column lines and the caller need it: top 100, a
  // header band of 112 and 3 rows of 112 give 548.
  m_layout.bottom = bottom;
  if (m_layout.drawFrame && !m_layout.multiLineCells)
    m_page.DrawBox(top, int(m_layout.left), bottom, int(m_layout.right), m_layout.lineWidth, 0, 0);
}

void CPrintTable::DrawRowLines() {
  if (!m_layout.drawRowLines || m_layout.multiLineCells) return;
  const int top = int(m_layout.top), left = int(m_layout.left), right = int(m_layout.right);
  const int body = GetRowHeight(1), band = HeaderBand();
  const int n = m_layout.rowLineInterval;
  for (int k = 0; k < m_layout.rows; ++k) {
    if (n > 0 && (k + 1) % n != 0) continue;
    // With a header, line k is the top of row k and the table's bottom edge is left to the frame;
    // without one it is the bottom of row k. An interval of 2 over 4 rows draws k = 1 and 3.
    int y = HasHeader() ? top + band + k * body : top + (k + 1) * body;
    m_page.DrawLine(y, left, y, right, m_layout.lineWidth, 0);
  }
}

void CPrintTable::DrawColumnLines() {
  if (!m_layout.drawColumnLines || m_layout.multiLineCells) return;
  const int top = int(m_layout.top);
  const int bodyTop = HasHeader() ? top + HeaderBand() : top;
  const int bottom = int(m_layout.bottom);
  int x = int(m_layout.left);
  for (int i = 0; i + 1 < m_layout.columns; ++i) {
    x += int(m_layout.column[i].width);
    m_page.DrawLine(bodyTop, x, bottom, x, m_layout.lineWidth, kKeepFlags);
  }
}

void CPrintTable::FillRow(int row, int column) {
  // Each box has its own outline, which would mark every row and defeat the interval.
  if (m_layout.rowLineInterval != 0) return;
  const int body = GetRowHeight(1);
  const int y = int(m_layout.top) + HeaderBand() + row * body;
  const int x = ColumnLeft(column);
  const PrintTableColumn& col = m_layout.column[column];
  m_page.DrawBox(y, x, y + body, int(x + col.width), 1, col.fillFlags, 0);
}

// --- cells ---------------------------------------------------------------------------------

void CPrintTable::PrintCell(const std::string& text, int row, int column, int pointSize,
                            unsigned textFlags) {
  if (row >= m_layout.rows || row < 0 || column < 0 || column >= m_layout.columns) return;
  int size = pointSize < 1 ? m_layout.fontSize : pointSize;
  // Row height comes from fontSize, so with ruled rows a request for 14 in a table of 10 is set at
  // 10.
  if (size > m_layout.fontSize && m_layout.drawRowLines == 1 && !m_layout.multiLineCells)
    size = m_layout.fontSize;
  const int body = GetRowHeight(1);
  const int top = int(m_layout.top) + HeaderBand() + row * body;
  const int x = ColumnLeft(column);
  const PrintTableColumn& col = m_layout.column[column];
  // Resolved here because adding bits to 0xFFFF leaves 0xFFFF, which CellText takes as keep, and
  // the single-line bits would be lost.
  unsigned flags = textFlags == kKeepFlags ? m_page.m_context.textFlags : textFlags;
  if (m_layout.linesPerRow == 1) flags |= TextFlags::SingleLine | TextFlags::VCenter;
  // An inset of 5 gives 7, so a column from 100 to 200 holds its text between 107 and 193; a
  // negative inset counts as 0.
  const int side = 2 + std::max(0, int(m_layout.cellSideInset));
  CellText(text, top + 2, x + side, top + body - 2, int(x + col.width) - side, size, flags,
           col.fillFlags);
}

void CPrintTable::PrintCellMultiLine(const std::string& text, int row, int column, int pointSize,
                                     unsigned textFlags) {
  if (!m_layout.multiLineCells || column < 0 || column >= m_layout.columns) return;
  int size = pointSize < 1 ? m_layout.fontSize : pointSize;
  const int body = GetRowHeight(1);
  const int top = int(m_layout.top) + HeaderBand() + row * body;
  const int x = ColumnLeft(column);
  const PrintTableColumn& col = m_layout.column[column];
  // The margin is 1 all round whatever cellSideInset says, and the requested size is not capped as
  // in PrintCell.
  CellText(text, top + 1, x + 1, top + body - 1, int(x + col.width) - 1, size, textFlags,
           col.fillFlags);
}

void CPage::PrintTableCell(PrintTableLayout& layout, int row, int column, int pointSize,
                           unsigned textFlags, const char* format, ...) {
  if (!layout.table) return;
  KALVO_FORMAT_TEXT(text, kCellBufferSize, format);
  SaveContext();
  if (layout.multiLineCells)
    layout.table->PrintCellMultiLine(text, row, column, pointSize, textFlags);
  else
    layout.table->PrintCell(text, row, column, pointSize, textFlags);
  RestoreContext();
}

}  // namespace kalvo
