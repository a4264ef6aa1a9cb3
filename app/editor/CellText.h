#pragma once
// What the in-place cell editor shows when it opens on a cell and what its text becomes in the
// grid when the edit ends. The window hands over the editor's lines and the row's cells.
#include <string>
#include <vector>

namespace kalvo {

// Text the editor opens with. The unit price (column 5) shows the price in its first line and
// one price-scale entry per further line; a price of 0 opens empty.
std::string CellEditorText(int column, const std::string& cellText, const std::string& scaleText);

struct CellCommit {
  std::string editorText;  // the editor's text after its numbers were normalised
  std::string cellText;    // what the cell gets
  bool writeCell = true;
  bool writeScale = false;  // column 7 gets scaleText
  std::string scaleText;
  bool totalPrice = false;  // the entry was a total price ("g")
  std::string message;      // to be shown; the cell keeps its text
};

// The commit of one cell: quantities take "." for ",", columns from 4 on become numbers with
// at most four decimals, the unit price of an item document sorts its scale lines into column 7
// and a price ending in "g" is a total price divided by the row's quantity.
CellCommit CommitCellText(int documentType, int column, const std::vector<std::string>& editorLines,
                          const std::string& quantityCell, const std::string& oldCellText);

// Unit price of a total-price entry ("100g" at quantity 4: 25), with the price decimals; false
// when the quantity is 0 or no number, since the total cannot be divided then.
bool UnitPriceFromTotal(const std::string& totalText, const std::string& quantityText,
                        std::string& unitPrice);
extern const char* const kZeroQuantityTotalMessage;
// The refusal of a word typed into a number column (quantity, VAT rate, price, term, amount).
std::string NotANumberMessage(const std::string& typed, const std::string& column);

// One text per line of an editor text ("\r\n", "\n" or "\r" end a line).
std::vector<std::string> EditorLines(const std::string& text);

// The description without line breaks: CRLF and LF become one blank, then each pair of blanks
// one blank (one pass).
std::string RemoveLineBreaks(const std::string& description);

// An item row counts as empty when its quantity and price are 0 and it has no product number
// and no description (blanks at the end ignored).
bool IsEmptyProductRow(const std::string& quantity, const std::string& number,
                       const std::string& description, const std::string& price);

// Which way the unit prices are converted: VAT added (a gross invoice) or taken off (a net one).
enum class VatConversion { AddVat, RemoveVat };

// The unit price with VAT added or taken off, rounded to the price decimals.
std::string ConvertPriceVat(const std::string& priceCell, const std::string& rateCell,
                            VatConversion conversion);

// The quantity a row keeps when a product is taken into it: the number already typed there
// stays, with the product's unit (its own when the product has none); an empty or zero quantity
// takes the product's.
std::string QuantityForTakenProduct(const std::string& typed, const std::string& product);

// The product input line as a new grid row takes it: "," becomes "." and a total price is
// divided by the quantity; the price is written with the price decimals (amount decimals for
// dunning letters); an empty VAT rate takes STANDARDMWST. Returns an empty message on success.
struct ProductInput {
  std::string quantity, number, description, vat, price, scale;
};
std::string PrepareProductRow(int documentType, ProductInput& input);

}  // namespace kalvo
