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
  if (context_.right < int(layout.right) || layout.columns < 1 ||
      layout.columns > kMaxTableColumns) {
    layout.table.reset();
    return;
  }
  layout.table = std::make_unique<CPrintTable>(*this, layout);
  PrintContext kept = context_;
  layout.table->Print();
  if (layout.inches) layout.bottom = UnitsToInches(int(layout.bottom), Axis::Vertical);
  context_ = kept;
}

CPrintTable::CPrintTable(CPage& page, PrintTableLayout& layout) : page_(page), layout_(layout) {}

int CPrintTable::GetRowHeight(int kind) const {
  const double fs = layout_.fontSize;
  const bool anisotropic = page_.Mode() == kMapAnisotropic;
  const int line = anisotropic ? int(fs * 1.5) : int(fs / 72 * page_.DpiY() * 1.5);
  if (kind == 1) return layout_.linesPerRow * line;
  if (layout_.headerLines == 1) return line;
  return anisotropic ? int(fs) : int(fs / 72 * page_.DpiY());
}

int CPrintTable::HeaderBand() const { return layout_.headerLines * GetRowHeight(0); }

int CPrintTable::ColumnLeft(int column) const {
  int x = int(layout_.left);
  for (int i = 0; i < column && i < kMaxTableColumns; ++i) x += int(layout_.column[i].width);
  return x;
}

void CPrintTable::Print() {
  page_.SaveContext();
  if (layout_.equalWidths) {
    int w = int(layout_.right - layout_.left) / layout_.columns;
    for (int i = 0; i < layout_.columns; ++i) layout_.column[i].width = w;
  }
  if (layout_.headerLines != 0 || layout_.lineWidth != 0) PrintHeader();
  DrawFrame();
  DrawRowLines();
  DrawColumnLines();
  for (int c = 0; c < layout_.columns; ++c)
    for (int r = 0; r < layout_.rows; ++r) FillRow(r, c);
  page_.RestoreContext();
}

void CPrintTable::CellText(const std::string& text, int top, int left, int bottom, int right,
                           int pointSize, unsigned textFlags, unsigned fill) {
  PrintContext& c = page_.context_;
  ColorRef colour = page_.device_.TextColor();
  if (fill >= 3) page_.device_.SetTextColor(kWhite);
  c.text = text;
  c.pointSize = pointSize;
  if (textFlags != kKeepFlags) c.textFlags = textFlags;
  c.fillFlags = fill;
  c.top = top;
  c.left = left;
  c.bottom = bottom;
  c.right = right;
  page_.DrawContextText();
  if (fill >= 3) page_.device_.SetTextColor(colour);
}

void CPrintTable::PrintHeader() {
  if (layout_.noHeader == 1) return;
  page_.SetPointSize(layout_.fontSize);
  const int top = int(layout_.top), left = int(layout_.left), right = int(layout_.right);
  const int band = HeaderBand();
  page_.DrawBox(top, left, top + band, right, layout_.lineWidth, 0, 0);
  // The last column takes up what the truncated widths leave over (or give too much).
  const int last = layout_.columns - 1;
  int x = ColumnLeft(layout_.columns);
  if (x < right)
    layout_.column[last].width += right - x;
  else if (x > right)
    layout_.column[last].width -= x - right;
  x = left;
  for (int i = 0; i < layout_.columns; ++i) {
    const PrintTableColumn& col = layout_.column[i];
    std::string title = col.title.empty() ? "Col " + std::to_string(i + 1) : col.title;
    int cellRight = int(x + col.width);
    page_.SaveContext();
    CellText(title, top, x, top + band, cellRight, layout_.fontSize, 0x891, layout_.headerFill);
    page_.RestoreContext();
    x = cellRight;
  }
}

void CPrintTable::DrawFrame() {
  const int top = int(layout_.top);
  int bottom = top + layout_.rows * GetRowHeight(1) + (HasHeader() ? HeaderBand() : 0);
  layout_.bottom = bottom;
  if (layout_.drawFrame && !layout_.multiLineCells)
    page_.DrawBox(top, int(layout_.left), bottom, int(layout_.right), layout_.lineWidth, 0, 0);
}

void CPrintTable::DrawRowLines() {
  if (!layout_.drawRowLines || layout_.multiLineCells) return;
  const int top = int(layout_.top), left = int(layout_.left), right = int(layout_.right);
  const int body = GetRowHeight(1), band = HeaderBand();
  const int n = layout_.rowLineInterval;
  for (int k = 0; k < layout_.rows; ++k) {
    if (n > 0 && (k + 1) % n != 0) continue;
    int y = HasHeader() ? top + band + k * body : top + (k + 1) * body;
    page_.DrawLine(y, left, y, right, layout_.lineWidth, 0);
  }
}

void CPrintTable::DrawColumnLines() {
  if (!layout_.drawColumnLines || layout_.multiLineCells) return;
  const int top = int(layout_.top);
  const int bodyTop = HasHeader() ? top + HeaderBand() : top;
  const int bottom = int(layout_.bottom);
  int x = int(layout_.left);
  for (int i = 0; i + 1 < layout_.columns; ++i) {
    x += int(layout_.column[i].width);
    page_.DrawLine(bodyTop, x, bottom, x, layout_.lineWidth, kKeepFlags);
  }
}

void CPrintTable::FillRow(int row, int column) {
  if (layout_.rowLineInterval != 0) return;
  const int body = GetRowHeight(1);
  const int y = int(layout_.top) + HeaderBand() + row * body;
  const int x = ColumnLeft(column);
  const PrintTableColumn& col = layout_.column[column];
  page_.DrawBox(y, x, y + body, int(x + col.width), 1, col.fillFlags, 0);
}

// --- cells ---------------------------------------------------------------------------------

void CPrintTable::PrintCell(const std::string& text, int row, int column, int pointSize,
                            unsigned textFlags) {
  if (row >= layout_.rows || row < 0 || column < 0 || column >= layout_.columns) return;
  int size = pointSize < 1 ? layout_.fontSize : pointSize;
  if (size > layout_.fontSize && layout_.drawRowLines == 1 && !layout_.multiLineCells)
    size = layout_.fontSize;
  const int body = GetRowHeight(1);
  const int top = int(layout_.top) + HeaderBand() + row * body;
  const int x = ColumnLeft(column);
  const PrintTableColumn& col = layout_.column[column];
  unsigned flags = textFlags == kKeepFlags ? page_.context_.textFlags : textFlags;
  if (layout_.linesPerRow == 1) flags |= TextFlags::SingleLine | TextFlags::VCenter;
  const int side = 2 + std::max(0, int(layout_.cellSideInset));
  CellText(text, top + 2, x + side, top + body - 2, int(x + col.width) - side, size, flags,
           col.fillFlags);
}

void CPrintTable::PrintCellMultiLine(const std::string& text, int row, int column, int pointSize,
                                     unsigned textFlags) {
  if (!layout_.multiLineCells || column < 0 || column >= layout_.columns) return;
  int size = pointSize < 1 ? layout_.fontSize : pointSize;
  const int body = GetRowHeight(1);
  const int top = int(layout_.top) + HeaderBand() + row * body;
  const int x = ColumnLeft(column);
  const PrintTableColumn& col = layout_.column[column];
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
