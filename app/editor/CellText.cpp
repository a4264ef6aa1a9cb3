/*
 * Converts between what is typed into a grid cell and what the cell stores. CellEditorText builds
 * the text to edit, and CommitCellText turns the edited lines into a CellCommit with cell text,
 * editor text, price scale and message, which the caller has to apply. A "g" in a price marks a
 * line total; both CommitCellText and PrepareProductRow leave its division by the quantity to
 * UnitPriceFromTotal. The number of decimals for unit prices comes from the configuration.
 */
#include "app/editor/CellText.h"

#include <cmath>

#include "app/editor/DocumentTypeLayout.h"
#include "core/EditLines.h"
#include "core/NumberText.h"
#include "core/PriceScale.h"
#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Removes line ends as well as blanks, which CellEditorText needs to drop its last CRLF.
std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.pop_back();
  return s;
}

// The mark counts at any position and in either case; WithoutTotalMark removes every occurrence to
// match.
bool HasTotalMark(const std::string& s) {
  return s.find('g') != std::string::npos || s.find('G') != std::string::npos;
}

std::string WithoutTotalMark(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != 'g' && c != 'G') out += c;
  return out;
}

double Number(const std::string& s) { return LeadingDecimal(WithDecimalPoint(s)); }

bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// The caption of a number column, for the message that refuses a word typed into it.
std::string ColumnCaption(int documentType, int column) {
  const GridColumnSet set = IsDunningLetterType(documentType) ? DunningGridColumns() : ItemGridColumns();
  // A column outside the set gives an empty caption instead of an access past its end.
  return column >= 0 && column < int(set.size()) ? set[size_t(column)].caption : std::string();
}

}  // namespace

std::string NotANumberMessage(const std::string& typed, const std::string& column) {
  return "Die Eingabe '" + typed + "' ist keine Zahl!\n\nIn der Spalte '" + column +
         "' sind nur Zahlen möglich; der bisherige Wert bleibt erhalten.";
}

const char* const kZeroQuantityTotalMessage =
    "Ein Gesamtpreis (\"g\") kann nur bei einer Menge ungleich 0 in einen Einzelpreis "
    "umgerechnet werden!\n\nBitte geben Sie zuerst die Menge ein.";

std::vector<std::string> EditorLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CRLF is one line break, so its second character is skipped; a lone CR or LF also ends a
      // line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // The last line is added even when empty, so the result has at least one line, and text ending
  // in a break gives an extra empty one.
  lines.push_back(line);
  return lines;
}

std::string CellEditorText(int column, const std::string& cellText, const std::string& scaleText) {
  if (column != 5) return cellText;
  // A price of 0 opens as an empty field, so nothing has to be deleted before typing.
  std::string text = LeadingDecimal(cellText) == 0.0 ? std::string() : ScreenNumberText(cellText);
  std::string scale = TrimRight(scaleText);
  if (!scale.empty()) text += "\r\n";
  std::vector<std::string> parts = SplitText(scale, ";");
  // The scale is shown below the price, one part per line. Text without a semicolon is not shown
  // as a scale, and the line break already added for it is trimmed off at the end.
  if (parts.size() >= 2)
    for (const std::string& p : parts)
      if (!p.empty()) text += p + "\r\n";
  return TrimRight(text);
}

bool UnitPriceFromTotal(const std::string& totalText, const std::string& quantityText,
                        std::string& unitPrice) {
  double quantity = Number(quantityText);
  double total = Number(WithoutTotalMark(totalText));
  // Tested before the division; on every false return unitPrice is left untouched, and callers
  // choose their own fallback.
  if (quantity == 0.0 || !std::isfinite(quantity)) return false;
  // "100g" with a quantity of 8 gives 12.5. A tiny quantity can still overflow the result, hence
  // the second finite check.
  double price = total / quantity;
  if (!std::isfinite(price)) return false;
  unitPrice = FormatFixed(price, Config().EINZELPREISNACHKOMMASTELLEN);
  return true;
}

// Works in a fixed order: refuse what is no number, normalize the text, split off the scale, then
// convert a total. A refusal returns before writeScale is set, so the caller is not told to write
// a scale.
CellCommit CommitCellText(int documentType, int column, const std::vector<std::string>& editorLines,
                          const std::string& quantityCell, const std::string& oldCellText) {
  CellCommit out;
  const bool dunning = IsDunningLetterType(documentType);
  const std::string t1 = JoinEditLines(editorLines);
  const std::string t2 = JoinEditLinesSemicolon(editorLines);
  out.totalPrice = !dunning && column == 5 && HasTotalMark(t1);
  // A word in a number column would silently become 0, and "1.23,4" some number not meant: the
  // cell keeps what it had. The first line is the number; a price's further lines are its
  // scale, a total price ends in "g".
  const bool numberColumn = column == 4 || column == 5 || (column == 1 && !dunning);
  // Only the first line is checked as a number. A blank one passes, so a cell can be emptied.
  const std::string first = editorLines.empty() ? std::string() : editorLines.front();
  // The mark has to go before the check, or "100g" would be refused as a word.
  const std::string number = out.totalPrice ? WithoutTotalMark(first) : first;
  if (numberColumn && !Blank(first) && !StoredNumberText(number)) {
    out.editorText = oldCellText;
    out.cellText = oldCellText;
    out.message = NotANumberMessage(Trim(first), ColumnCaption(documentType, column));
    return out;
  }
  std::string text = t1;
  if (column == 1) text = WithDecimalPoint(text);
  // Reduces the joined lines to their leading number; the scale lines of a price survive only
  // through t2 below.
  if (column >= 4) text = FormatNumber(Number(text), -4);
  out.editorText = text;
  if (column == 5 && !dunning) {
    out.writeScale = true;
    out.scaleText = SortScaleList(t2);
  }
  if (out.totalPrice) {
    // A total over a quantity of 0 has no unit price; the cell keeps the price it had.
    if (!UnitPriceFromTotal(t1, quantityCell, out.cellText)) {
      out.cellText = oldCellText;
      out.message = kZeroQuantityTotalMessage;
    }
    return out;
  }
  out.cellText = JoinEditLines(EditorLines(text));
  return out;
}

std::string RemoveLineBreaks(const std::string& description) {
  // CRLF goes first; replacing the single LF before it would leave the CR in the text.
  std::string s = ReplaceAll(description, "\r\n", " ");
  s = ReplaceAll(s, "\n", " ");
  return ReplaceAll(s, "  ", " ");
}

bool IsEmptyProductRow(const std::string& quantity, const std::string& number,
                       const std::string& description, const std::string& price) {
  // Quantity and price are compared as numbers, so "0.00" counts as empty just like a cell without
  // text.
  return LeadingDecimal(TrimRight(quantity)) == 0.0 && TrimRight(number).empty() &&
         TrimRight(description).empty() && LeadingDecimal(TrimRight(price)) == 0.0;
}

std::string ConvertPriceVat(const std::string& priceCell, const std::string& rateCell,
                            VatConversion conversion) {
  const int decimals = Config().EINZELPREISNACHKOMMASTELLEN;
  double rate = RoundToDecimals(Number(rateCell), 2);
  double price = RoundToDecimals(Number(priceCell), decimals);
  // At 19 percent a net 100 becomes 100 + 19 = 119, and back 119 - 19 * 119 / 119 = 100. Rate and
  // price are rounded before this, the result once more after it.
  double result = conversion == VatConversion::AddVat ? price + rate * price / 100
                                                      : price - rate * price / (rate + 100);
  return FormatFixed(RoundToDecimals(result, decimals), decimals);
}

std::string PrepareProductRow(int documentType, ProductInput& in) {
  for (std::string* s : {&in.quantity, &in.vat, &in.price}) *s = WithDecimalPoint(*s);
  in.scale = ReplaceAll(in.scale, ",", ".");
  std::string message;
  if (HasTotalMark(in.price)) {
    std::string unit;
    if (UnitPriceFromTotal(in.price, in.quantity, unit)) {
      in.price = unit;
    } else {
      // Without a usable quantity the bare number stays as the price, and the returned message
      // tells of it.
      in.price = WithoutTotalMark(in.price);
      message = kZeroQuantityTotalMessage;
    }
  }
  if (in.vat.empty()) in.vat = Config().STANDARDMWST;
  int decimals = IsDunningLetterType(documentType) ? 2 : Config().EINZELPREISNACHKOMMASTELLEN;
  // Formatted last, so typed prices and converted totals end with the same number of decimals.
  in.price = FormatFixed(LeadingDecimal(in.price), decimals);
  return message;
}

std::string QuantityForTakenProduct(const std::string& typed, const std::string& product) {
  // Nothing typed, or 0, takes the product's quantity text whole, including its unit.
  if (LeadingDecimal(ReplaceAll(typed, ",", ".")) == 0) return product;
  // Number and unit: the unit begins at the first character that cannot be part of a number.
  auto split = [](const std::string& text) {
    const std::string t = Trim(text);
    size_t at = t.find_first_not_of(" +-0123456789.,");
    if (at == std::string::npos) return std::pair<std::string, std::string>(t, "");
    return std::pair<std::string, std::string>(Trim(t.substr(0, at)), Trim(t.substr(at)));
  };
  const auto [number, ownUnit] = split(typed);
  const std::string productUnit = split(product).second;
  // The product's unit wins over the typed one: "3 kg" with product "1 Stk" gives "3 Stk", with
  // product "1" it stays "3 kg".
  const std::string& unit = productUnit.empty() ? ownUnit : productUnit;
  return unit.empty() ? number : number + " " + unit;
}

}  // namespace kalvo
