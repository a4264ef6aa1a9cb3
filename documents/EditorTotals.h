#pragma once
// The totals of the document in the editor, straight from the item grid's texts. The dialog
// copies its cells and conditions in, writes the changed cells and the six total texts back.
#include <array>
#include <string>
#include <vector>

#include "documents/DocumentTotals.h"

namespace kalvo {

// One grid row: columns 0 to 7 (1 quantity, 4 VAT rate, 5 unit price, 6 line total, 7 price
// scale; a dunning letter's columns 1 date, 2 invoice number, 4 days, 5 amount).
using GridRowTexts = std::array<std::string, 8>;

struct EditorConditions {
  int documentType = 0;
  std::string discountPercent;  // "," becomes "." here, as the dialog keeps it
  std::string skontoPercent;
  bool grossMode = false;
  int itemRowLines = 3;   // text lines per item row of the document in the editor
  int paymentMethod = 0;  // 0 "Geldinst. mit Zahlschein"
  bool duplexPrinting = false;
  std::array<double, 4> dunningFees{};  // fee of dunning stages 0 to 3
};

struct EditorTotals {
  DocumentTotals vat;
  std::string sumText;       // 1046 "Zwischens."
  std::string discountText;  // 1050 "Rabatt" (dunning letters: the fee)
  std::string subtotalText;  // 1048 "Zwischens."
  std::string taxText;       // 1047 "MWSt"
  std::string skontoText;    // 1049 "Skonto"
  std::string finalText;     // 1051 "Endbetrag"
  double total = 0.0;        // before skonto
  double shownTax = 0.0;
  int pages = 1;
  int unplacedLines = 0;     // lines of a rate beyond the fifth
  std::string statusText;    // "Produkteinträge: ..." ; empty for an empty grid
};

// Converts the grid rows in place (hours, price scales, line totals) and computes the totals.
EditorTotals CalculateEditorTotals(std::vector<GridRowTexts>& rows, EditorConditions& conditions);

// A quantity cell that holds the hours-and-minutes unit text is read as h.mm and rewritten as
// hours with the unit text in upper case ("1.30 Std" -> "1.50 STD"); returns the quantity.
double ConvertHoursQuantity(std::string& quantityCell);

// Pages the item rows need, as the editor shows it.
int EstimatePageCount(int documentType, int itemRowLines, int rowCount, int paymentMethod,
                      bool duplexPrinting);

}  // namespace kalvo
