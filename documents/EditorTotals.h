#pragma once
// The totals of the document in the editor, straight from the item grid's texts. The grid reads
// its rows and conditions in, writes the changed cells and the six total texts back.
#include <array>
#include <string>
#include <vector>

#include "documents/DocumentTotals.h"
#include "documents/ItemLine.h"

namespace kalvo {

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

// Converts the rows' texts in place (hours in QuantityText, price scales in PriceText, line
// totals in TotalText) and computes the totals. A dunning letter's rows hold the invoice's date,
// number, days and amount in QuantityText, KURZBEZ, VatText and PriceText.
EditorTotals CalculateEditorTotals(std::vector<ItemLine>& rows, EditorConditions& conditions);

// The VAT total ("MWSt") of lines whose numbers are read (ReadLineNumbers), as
// CalculateEditorTotals gives it for lines its reading leaves as they are.
double VatTotalOfLines(const std::vector<ItemLine>& lines, double discountPercent, bool grossMode);

// A quantity cell that holds the hours-and-minutes unit text is read as h.mm and rewritten as
// hours with the unit text in upper case ("1.30 Std" -> "1.50 STD"); returns the quantity.
double ConvertHoursQuantity(std::string& quantityCell);

// Pages the item rows need, as the editor shows it.
int EstimatePageCount(int documentType, int itemRowLines, int rowCount, int paymentMethod,
                      bool duplexPrinting);

}  // namespace kalvo
