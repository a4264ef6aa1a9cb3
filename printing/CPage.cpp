/*
 * Turns calls in page units or inches into drawing on a single surface. The inch forms for texts
 * and shapes convert their positions and hand over to the unit forms, which fill one shared
 * context (rectangle, size, flags, limits) and pass it to the printer object. Row texts leave
 * their position, size and flags in that context for the next call, while boxes, lines, check
 * boxes and bitmaps save it first and restore it afterwards. The right edge and metrics of the
 * last text are copied into the page itself, so they outlive a restore.
 */
#include "printing/CPage.h"

#include <filesystem>
#include <set>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "printing/DibFile.h"
#include "printing/FormatText.h"

namespace kalvo {
namespace {
// Handed to KALVO_FORMAT_TEXT by the printf-style calls; labels, box texts and formatter results
// reach the context as strings without it.
constexpr size_t kFormatBufferSize = 5120;

// Unreadable picture files already named, with their modification time: a PDF builds a page
// engine for every page and the logo stands on each, but the user is told once per file as it
// stands.
std::set<std::pair<std::string, long long>>& ReportedBitmaps() {
  // Built on first use, so it does not depend on the order in which static objects start.
  static std::set<std::pair<std::string, long long>> reported;
  return reported;
}
// The bool exists so that the registration runs during static initialisation. After a reset a
// damaged picture is named again, even if the file is unchanged.
const bool g_registered = RegisterGlobalReset([] { ReportedBitmaps().clear(); });
}  // namespace

CPage::CPage(PageRect rect, PageDevice& device, int mode) : m_device(device) {
  m_mode = mode == kMapAnisotropic ? kMapAnisotropic : kMapText;
  m_orientation = device.PrinterOrientation();
  m_context.device = &device;
  if (m_mode == kMapAnisotropic) {
    // The rectangle goes to the device alone; the context counts 1000 units in both directions
    // whatever the shape of the page, so a horizontal and a vertical unit differ in length unless
    // the page is square.
    device.SetMapModeAnisotropic(1000, 1000, rect.left, rect.top, rect.right, rect.bottom);
    m_context.left = m_context.top = 0;
    m_context.right = m_context.pageWidth = 1000;
    m_context.bottom = m_context.pageHeight = 1000;
  } else {
    device.SetMapModeText();
    m_context.left = rect.left;
    m_context.top = rect.top;
    // The page size is the right and bottom edge, not a difference, so the rectangle is expected
    // to start at 0, 0.
    m_context.right = m_context.pageWidth = rect.right;
    m_context.bottom = m_context.pageHeight = rect.bottom;
  }
  m_dpiX = device.DpiX();
  m_dpiY = device.DpiY();
  // A resolution of 0 gives a page 0 inches wide instead of a division by zero; neither centring
  // case below applies then.
  m_pageWidthInches = m_dpiX > 0 ? double(rect.right) / m_dpiX : 0.0;
  m_pageHeightInches = m_dpiY > 0 ? double(rect.bottom) / m_dpiY : 0.0;
  m_surfaceMetrics = CPrinter::SurfaceTextMetrics(device);

  // Sheets wider than the forms were laid out for are centred. Landscape forms were laid out
  // 10.5 inches wide, portrait ones 8.0.
  if (m_orientation == 2) {
    // Needs the mapping, the page units and the width in inches from above, since InchesToUnits
    // reads them. Half of the surplus goes to the left: a landscape sheet 11 inches wide at 300
    // dpi in mode 1 has 0.5 inch, 150 units, to spare and is shifted by 75. Between 10.5 and 10.9
    // inches nothing is shifted.
    if (m_pageWidthInches > 10.9)
      m_context.horizontalOffset =
          int(InchesToUnits(m_pageWidthInches - 10.5, Axis::Horizontal) * 0.5);
  } else if (m_pageWidthInches > 8.0) {
    m_context.horizontalOffset =
        int(InchesToUnits(m_pageWidthInches - 8.0, Axis::Horizontal) * 0.5);
  }
}

// The surface keeps the mapping: the next page engine on it sets its own, and may be built
// before this one goes.
CPage::~CPage() = default;

// --- conversions -------------------------------------------------------------------------

int CPage::InchesToUnits(double inches, Axis axis) const {
  // Zero and negative lengths become 0, so a marker such as -1 does not survive the conversion and
  // has to be tested before it.
  if (inches <= 0) return 0;
  const bool h = axis == Axis::Horizontal;
  // The surface's present mapping decides, not m_mode. The result is cut, not rounded: 1.5 inches
  // at 300 dpi are 450 units, 0.001 inch is 0.
  if (m_device.MapMode() == kMapText) return int(inches * (h ? m_dpiX : m_dpiY));
  double pageInches = h ? m_pageWidthInches : m_pageHeightInches;
  int pageUnits = h ? m_context.pageWidth : m_context.pageHeight;
  if (pageInches <= 0 || pageUnits <= 0) return 0;
  // Inches divided by the length of one unit: on a page 10 inches wide with 1000 units, a unit is
  // 0.01 inch and 5 inches become 500.
  return int(inches / (pageInches / pageUnits));
}

double CPage::UnitsToInches(int units, Axis axis) const {
  // Counterpart of InchesToUnits, with the same floor at 0. Because that one cuts, a length sent
  // there and back can come out shorter.
  if (units < 1) return 0.0;
  const bool h = axis == Axis::Horizontal;
  if (m_device.MapMode() == kMapText) {
    int res = h ? m_dpiX : m_dpiY;
    return res > 0 ? double(units) / res : 0.0;
  }
  double pageInches = h ? m_pageWidthInches : m_pageHeightInches;
  int pageUnits = h ? m_context.pageWidth : m_context.pageHeight;
  return pageUnits > 0 ? units * (pageInches / pageUnits) : 0.0;
}

void CPage::PointToUnits(double& row, double& column) const {
  // The doubles hold whole numbers afterwards, so the int casts of the callers lose nothing.
  row = InchesToUnits(row, Axis::Vertical);
  column = InchesToUnits(column, Axis::Horizontal);
}

void CPage::RectToUnits(double& top, double& left, double& bottom, double& right) const {
  top = InchesToUnits(top, Axis::Vertical);
  left = InchesToUnits(left, Axis::Horizontal);
  bottom = InchesToUnits(bottom, Axis::Vertical);
  right = InchesToUnits(right, Axis::Horizontal);
}

// --- save stack ----------------------------------------------------------------------------

// The callers nest three deep at most; the stack is not capped, so a deeper nesting still
// gets its own state back.
void CPage::SaveContext() { m_saved.push_back(m_context); }

void CPage::RestoreContext() {
  // A restore without a matching save changes nothing. Line spacing, last right edge, metrics and
  // the surface's text colour are not in the context and keep their newest value.
  if (m_saved.empty()) return;
  m_context = std::move(m_saved.back());
  m_saved.pop_back();
}

int CPage::GetPrinterOrientation() const { return m_orientation; }

// --- settings ------------------------------------------------------------------------------

double CPage::SetLineSpacing(double factor) {
  double old = m_lineSpacing;
  if (factor > 0) m_lineSpacing = factor;
  return old;
}

std::string CPage::SetFontName(std::string_view face) {
  std::string old = m_context.faceName;
  if (!face.empty()) m_context.faceName = std::string(face);
  return old;
}

// The colour belongs to the surface, not to the saved context: a caller who wants the old one back
// must set the returned value again.
ColorRef CPage::SetTextColor(ColorRef color) { return m_device.SetTextColor(color); }

int CPage::SetPointSize(int pointSize) {
  int old = m_context.pointSize;
  m_context.pointSize = pointSize;
  return old;
}

int CPage::SetRightLimit(int right) {
  int old = m_context.right;
  // The new limit is not compared with the page edge. Texts that would start beyond it are skipped
  // by Print and PrintBox.
  if (right > 0)
    m_context.right = right;
  else if (right == -1)
    m_context.right = m_context.pageWidth;
  return old;
}

double CPage::SetRightLimitInch(double right) {
  int old = m_context.right;
  // The -1 is compared before the conversion, which would make it 0.
  if (right > 0)
    m_context.right = InchesToUnits(right, Axis::Horizontal);
  else if (right == -1.0)
    m_context.right = m_context.pageWidth;
  return UnitsToInches(old, Axis::Horizontal);
}

int CPage::SetBottomLimit(int bottom) {
  int old = m_context.bottom;
  if (bottom > 0)
    m_context.bottom = bottom;
  else if (bottom == -1)
    m_context.bottom = m_context.pageHeight;
  return old;
}

double CPage::SetBottomLimitInch(double bottom) {
  int old = m_context.bottom;
  if (bottom > 0)
    m_context.bottom = InchesToUnits(bottom, Axis::Vertical);
  else if (bottom == -1.0)
    m_context.bottom = m_context.pageHeight;
  return UnitsToInches(old, Axis::Vertical);
}

double CPage::GetNextColumn(bool inches, bool addSpace) const {
  // The character width comes from the last text that was not empty, since DrawContextText keeps
  // the metrics of that one.
  int v = m_lastRight + (addSpace ? m_textMetrics.maxCharWidth : 0);
  return inches ? UnitsToInches(v, Axis::Horizontal) : double(v);
}

// --- texts in rows -------------------------------------------------------------------------

void CPage::DrawContextText() {
  m_printer.PrintText(m_context, m_lineSpacing, m_surfaceMetrics);
  // Copied out at once because a caller such as PrintBox restores the context next and would lose
  // them. An empty text moves the right edge but leaves the metrics of the previous text, which
  // GetNextColumn and the check boxes use for their gap.
  m_lastRight = m_context.lastRight;
  if (!m_context.text.empty()) m_textMetrics = m_context.textMetrics;
}

int CPage::LineSpacingExtra() const {
  // Factors up to 1.0 add nothing. Above that the surplus share of the point size is added: 36
  // points at 300 dpi are 150 units, so a factor of 1.5 gives 75.
  if (m_lineSpacing <= 1.0) return 0;
  return int(InchesToUnits(m_context.pointSize / 72.0, Axis::Vertical) * (m_lineSpacing - 1));
}

int CPage::Print(const std::string& text, int column, unsigned textFlags, int pointSize) {
  // A text starting beyond the right or bottom limit is not drawn, and its size and flags are not
  // taken over either. The unchanged row comes back, and m_lastRight still belongs to the text
  // before.
  if (column > m_context.right || m_context.top > m_context.bottom) return m_context.top;
  m_context.text = text;
  // Size and flags stay in the context, so later calls that keep them (0 and kKeepFlags) go on
  // with these.
  if (pointSize > 0) m_context.pointSize = pointSize;
  if (textFlags != kKeepFlags) m_context.textFlags = textFlags;
  // Column -1 continues at the right edge of the last text.
  m_context.left = column == -1 ? m_lastRight : column;
  DrawContextText();
  return m_context.drawnBottom;
}

int CPage::RowFormatted(int row, int column, unsigned textFlags, int pointSize,
                        const std::string& text) {
  // Must be set before Print, which takes its row from the context and tests it against the bottom
  // limit.
  m_context.top = row;
  int next = Print(text, column, textFlags, pointSize);
  // Added after Print, so the extra is reckoned with the size this text has just set. It is added
  // for a skipped text too.
  return next + LineSpacingExtra();
}

double CPage::RowFormattedInch(double row, double column, unsigned textFlags, int pointSize,
                               const std::string& text) {
  // A negative column becomes 0 here, so Print's -1 for continuing cannot be passed in inches; the
  // Advance form serves that purpose.
  int next = RowFormatted(InchesToUnits(row, Axis::Vertical),
                          InchesToUnits(column, Axis::Horizontal), textFlags, pointSize, text);
  return UnitsToInches(next, Axis::Vertical);
}

int CPage::PrintFormat(int row, int column, const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  return RowFormatted(row, column, kKeepFlags, 0, text);
}

double CPage::PrintFormatInch(double row, double column, const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  return RowFormattedInch(row, column, kKeepFlags, 0, text);
}

int CPage::PrintFormatStyled(int row, int column, unsigned textFlags, int pointSize,
                             const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  return RowFormatted(row, column, textFlags, pointSize, text);
}

double CPage::PrintFormatStyledInch(double row, double column, unsigned textFlags, int pointSize,
                                    const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  return RowFormattedInch(row, column, textFlags, pointSize, text);
}

int CPage::PrintFormatAdvance(int row, int* column, unsigned textFlags, int pointSize,
                              const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  // A null column starts at 0 and gets nothing written back. Otherwise calls can be chained, each
  // starting where the last text ended.
  int next = RowFormatted(row, column ? *column : 0, textFlags, pointSize, text);
  if (column) *column = m_lastRight;
  return next;
}

double CPage::PrintFormatAdvanceInch(double row, double* column, unsigned textFlags, int pointSize,
                                     const char* format, ...) {
  KALVO_FORMAT_TEXT(text, kFormatBufferSize, format);
  double next = RowFormattedInch(row, column ? *column : 0.0, textFlags, pointSize, text);
  if (column) *column = UnitsToInches(m_lastRight, Axis::Horizontal);
  return next;
}

int CPage::PrintValue(int row, int column, const void* value) {
  // Without a formatter nothing is drawn and the context stays as it was; the 0 is not a next row.
  if (!m_formatter) return 0;
  return RowFormatted(row, column, kKeepFlags, 0, m_formatter(value));
}

double CPage::PrintValueInch(double row, double column, const void* value) {
  if (!m_formatter) return 0;
  return RowFormattedInch(row, column, kKeepFlags, 0, m_formatter(value));
}

int CPage::PrintValueStyled(int row, int column, unsigned textFlags, int pointSize,
                            const void* value) {
  if (!m_formatter) return 0;
  return RowFormatted(row, column, textFlags, pointSize, m_formatter(value));
}

double CPage::PrintValueStyledInch(double row, double column, unsigned textFlags, int pointSize,
                                   const void* value) {
  if (!m_formatter) return 0;
  return RowFormattedInch(row, column, textFlags, pointSize, m_formatter(value));
}

// --- texts in boxes ------------------------------------------------------------------------

void CPage::PrintBox(int top, int left, int bottom, int right, unsigned textFlags, int pointSize,
                     const std::string& text) {
  // Only the starting corner is tested against the limits; the box's own right and bottom edge
  // then replace them for this text.
  if (left > m_context.right || top > m_context.bottom) return;
  SaveContext();
  m_context.text = text;
  if (pointSize > 0) m_context.pointSize = pointSize;
  if (textFlags != kKeepFlags) m_context.textFlags = textFlags;
  m_context.top = top;
  m_context.left = left;
  m_context.bottom = bottom;
  m_context.right = right;
  DrawContextText();
  // Size, flags and limits go back, but m_lastRight now belongs to the box text, so a following
  // column of -1 continues behind it.
  RestoreContext();
}

void CPage::PrintBoxInch(double top, double left, double bottom, double right, unsigned textFlags,
                         int pointSize, const std::string& text) {
  RectToUnits(top, left, bottom, right);
  PrintBox(int(top), int(left), int(bottom), int(right), textFlags, pointSize, text);
}

void CPage::PrintBoxValue(int top, int left, int bottom, int right, unsigned textFlags,
                          int pointSize, const void* value) {
  if (!m_formatter) return;
  PrintBox(top, left, bottom, right, textFlags, pointSize, m_formatter(value));
}

void CPage::PrintBoxValueInch(double top, double left, double bottom, double right,
                              unsigned textFlags, int pointSize, const void* value) {
  if (!m_formatter) return;
  PrintBoxInch(top, left, bottom, right, textFlags, pointSize, m_formatter(value));
}

// --- lines and boxes -----------------------------------------------------------------------

void CPage::DrawLine(int top, int left, int bottom, int right, int penWidth, unsigned lineFlags) {
  // The limits are not tested for lines: the rectangle's corners are the line's ends and overwrite
  // them until the restore.
  SaveContext();
  m_context.top = top;
  m_context.left = left;
  m_context.bottom = bottom;
  m_context.right = right;
  if (lineFlags != kKeepFlags) m_context.lineFlags = lineFlags;
  m_printer.DrawLine(m_context, penWidth);
  RestoreContext();
}

void CPage::DrawLineInch(double top, double left, double bottom, double right, int penWidth,
                         unsigned lineFlags) {
  RectToUnits(top, left, bottom, right);
  DrawLine(int(top), int(left), int(bottom), int(right), penWidth, lineFlags);
}

void CPage::DrawBox(int top, int left, int bottom, int right, int penWidth, unsigned fillFlags,
                    unsigned lineFlags) {
  SaveContext();
  m_context.top = top;
  m_context.left = left;
  m_context.bottom = bottom;
  m_context.right = right;
  if (fillFlags != kKeepFlags) m_context.fillFlags = fillFlags;
  if (lineFlags != kKeepFlags) m_context.lineFlags = lineFlags;
  m_printer.DrawBox(m_context, penWidth);
  RestoreContext();
}

void CPage::DrawBoxInch(double top, double left, double bottom, double right, int penWidth,
                        unsigned fillFlags, unsigned lineFlags) {
  RectToUnits(top, left, bottom, right);
  DrawBox(int(top), int(left), int(bottom), int(right), penWidth, fillFlags, lineFlags);
}

// --- check boxes ---------------------------------------------------------------------------

void CPage::CheckBoxAt(const std::string& label, bool checked, int row, int column, int pointSize,
                       bool labelFirst, int penWidth, unsigned fillFlags, unsigned textFlags) {
  // Same fallback as in Print, so the box matches the size of its label. Width and height are
  // converted separately because the units of the two axes can differ.
  int size = pointSize > 0 ? pointSize : m_context.pointSize;
  int h = InchesToUnits(size / 72.0, Axis::Horizontal);
  int v = InchesToUnits(size / 72.0, Axis::Vertical);
  int boxLeft = column;
  // A label is printed as it stands: a "%" in it is no format.
  if (labelFirst) {
    RowFormatted(row, column, textFlags, pointSize, label);
    // The box follows the printed label with a gap of one widest character, so the label has to be
    // drawn first.
    boxLeft = m_lastRight + m_textMetrics.maxCharWidth;
  } else {
    // Leaves room for the box and a gap as wide: with column 100 and h 50 the box covers 100 to
    // 150 and the label starts at 200.
    RowFormatted(row, column + 2 * h, textFlags, pointSize, label);
  }
  // Printing the label has moved the context's position, so the rectangle is set anew. This helper
  // does not restore the context; its callers save it.
  m_context.top = row;
  m_context.left = boxLeft;
  m_context.bottom = row + v;
  m_context.right = boxLeft + h;
  // The outline is drawn with fill 0 first, and an unchecked box ends there.
  m_context.fillFlags = 0;
  m_printer.DrawBox(m_context, penWidth);
  if (!checked) return;
  // With a fill the tick is a second, shaded box over the first; with 0 it is a cross, whose
  // second stroke comes from swapping top and bottom.
  if (fillFlags != 0) {
    m_context.fillFlags = fillFlags;
    m_printer.DrawBox(m_context, penWidth);
    return;
  }
  m_printer.DrawLine(m_context, penWidth);
  m_context.top = row + v;
  m_context.bottom = row;
  m_printer.DrawLine(m_context, penWidth);
}

void CPage::DrawCheckBox(const std::string& label, bool checked, int row, int column, int pointSize,
                         bool labelFirst, int penWidth, unsigned fillFlags, unsigned textFlags) {
  SaveContext();
  CheckBoxAt(label, checked, row, column, pointSize, labelFirst, penWidth, fillFlags, textFlags);
  RestoreContext();
}

void CPage::DrawCheckBoxInch(const std::string& label, bool checked, double row, double column,
                             int pointSize, bool labelFirst, int penWidth, unsigned fillFlags,
                             unsigned textFlags) {
  PointToUnits(row, column);
  DrawCheckBox(label, checked, int(row), int(column), pointSize, labelFirst, penWidth, fillFlags,
               textFlags);
}

// --- bitmaps -------------------------------------------------------------------------------

std::string CPage::PrintBitmap(int top, int left, int bottom, int right,
                               const std::string& fileName) {
  SaveContext();
  m_context.top = top;
  m_context.left = left;
  m_context.bottom = bottom;
  m_context.right = right;
  // The file name travels to DibPrintFile in the context's text field, which the restore below
  // puts back before any of the returns.
  m_context.text = fileName;
  const bool printed = DibPrintFile(m_context) == 1;
  RestoreContext();
  // A missing file stays quiet as it always did; one that is there but damaged (or declares more
  // than it holds) would otherwise vanish from the document unexplained.
  if (printed || fileName.empty() || !FileExists(fileName)) return {};
  // With the error code the query does not throw if the file vanishes in between. The insert fails
  // for a pair already known, so a logo on 20 pages gives one message; a newly saved file has
  // another time and is named again.
  std::error_code ec;
  const auto changed = std::filesystem::last_write_time(fileName, ec).time_since_epoch().count();
  if (!ReportedBitmaps().insert({fileName, changed}).second) return {};
  return UnreadableBitmapMessage(fileName);
}

std::string CPage::PrintBitmapInch(double top, double left, double bottom, double right,
                                   const std::string& fileName) {
  RectToUnits(top, left, bottom, right);
  return PrintBitmap(int(top), int(left), int(bottom), int(right), fileName);
}

}  // namespace kalvo
