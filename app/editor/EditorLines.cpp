/*
 * Moves text between grid rows and item lines through one table that pairs a column number with a
 * member of the line. The totals run on those lines together with the document's conditions, and
 * both are updated by the run. The two text helpers bring line breaks to the form the grid or the
 * message editor gives back, so that text held without a widget compares equal to text read from
 * one.
 */
#include "app/editor/EditorLines.h"

#include "app/editor/EditorLayoutAndSelection.h"
#include "core/TextHelpers.h"
#include "documents/DocumentValues.h"

namespace kalvo {
namespace {

constexpr LineColumn kLineColumns[] = {{1, &ItemLine::quantityText}, {2, &ItemLine::KURZBEZ},
                                       {3, &ItemLine::BEZEICH},      {4, &ItemLine::vatText},
                                       {5, &ItemLine::priceText},    {6, &ItemLine::totalText},
                                       {7, &ItemLine::STAFFEL}};

constexpr LineColumn kRewrittenColumns[] = {
    {1, &ItemLine::quantityText}, {5, &ItemLine::priceText}, {6, &ItemLine::totalText}};

// The amount columns keep their stored text beside the one they show.
bool AmountColumn(int column) { return column == 5 || column == 6; }

}  // namespace

std::span<const LineColumn> LineColumns() { return kLineColumns; }
std::span<const LineColumn> RewrittenColumns() { return kRewrittenColumns; }

// CRLF is reduced to LF first; otherwise an existing "\r\n" would come out as "\r\r\n".
std::string GridCellText(int column, const std::string& text) {
  if (AmountColumn(column)) return text;
  // The cell shows a break as LF and gives every LF back as CRLF.
  return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\r\n");
}

// Columns count from 1 and cells from 0, so column 5 is read from cell 4. A row with fewer cells
// leaves the remaining line texts as a new ItemLine has them.
std::vector<ItemLine> LinesOfRows(const GridRows& rows) {
  std::vector<ItemLine> lines(rows.size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (const auto& [column, text] : kLineColumns)
      if (size_t(column - 1) < rows[r].size())
        lines[r].*text = GridCellText(column, rows[r][size_t(column - 1)]);
  return lines;
}

EditorConditions TotalsConditions(const EditedDocument& document) {
  const EditorLayoutValues layout = EditorLayout();
  const ConditionValues& values = document.Conditions();
  EditorConditions conditions;
  conditions.documentType = document.Type();
  conditions.discountPercent = values.discountPercent;
  conditions.skontoPercent = values.skontoPercent;
  conditions.grossMode = DocValues().grossMode != 0;
  conditions.itemRowLines = values.itemRowLines;
  conditions.paymentMethod = values.paymentMethod;
  conditions.duplexPrinting = layout.duplexPrinting;
  conditions.dunningFees = layout.dunningFees;
  return conditions;
}

// The calculation works on a local copy of the conditions, so the discount and skonto it has read
// must be copied back by hand. Any other condition it changed would be lost here.
LineTotals CalculateLineTotals(EditedDocument& document, std::vector<ItemLine>& lines) {
  EditorConditions conditions = TotalsConditions(document);
  const EditorTotals totals = CalculateEditorTotals(lines, conditions);
  document.Conditions().discountPercent = conditions.discountPercent;
  document.Conditions().skontoPercent = conditions.skontoPercent;
  return {{totals.sumText, totals.discountText, totals.subtotalText, totals.taxText,
           totals.skontoText, totals.finalText},
          totals.statusText};
}

std::string MessageEditorText(const std::string& text) {
  // The pair has to go before the single CR: the other way round, one CRLF would turn into two
  // line ends.
  std::string out = ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
  out = ReplaceAll(ReplaceAll(out, "\u2029", "\n"), "\u2028", "\n");
  return ReplaceAll(out, "\u00a0", " ");
}

}  // namespace kalvo
