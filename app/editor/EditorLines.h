#pragma once
// The item lines of the edited document apart from the grid widget: the grid's columns and the
// line texts they hold, the totals over the lines with the cells they rewrite, and the empty rows
// a save drops at the end. The grid shows the same lines; an unattended run holds them alone.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/editor/EditedDocument.h"
#include "documents/EditorTotals.h"
#include "documents/ItemLine.h"

namespace kalvo {

// The totals as the fields under the grid show them.
struct GridTotals {
  std::string subtotal1;       // "Zwischens."
  std::string discountAmount;  // "Rabatt" (dunning letters: the fee)
  std::string subtotal2;       // "Zwischens."
  std::string vatAmount;       // "MWSt"
  std::string skontoAmount;    // "Skonto"
  std::string finalAmount;     // "Endbetrag"
};

using LineColumn = std::pair<int, std::string ItemLine::*>;
// Grid columns 1 to 7 and the line texts they hold.
std::span<const LineColumn> LineColumns();
// The columns the totals rewrite.
std::span<const LineColumn> RewrittenColumns();

// A cell's text as the grid gives it back: a text cell keeps its line breaks as CRLF.
std::string GridCellText(int column, const std::string& text);
// The rows (columns 1 to 7) as lines, each cell as the grid gives it back.
std::vector<ItemLine> LinesOfRows(const GridRows& rows);

// What the totals are computed with: the document's conditions and the print layout's.
EditorConditions TotalsConditions(const EditedDocument& document);
// The totals over the lines, the cells they rewrite written into the lines and the discount and
// skonto as read into the document's conditions; statusText is the line count for the status line.
struct LineTotals {
  GridTotals totals;
  std::string statusText;
};
LineTotals CalculateLineTotals(EditedDocument& document, std::vector<ItemLine>& lines);

// A text as the message editor gives it back once it was put in: every line end (CRLF, LF, CR,
// a paragraph or line separator) one LF, a no-break space a blank.
std::string MessageEditorText(const std::string& text);

}  // namespace kalvo
