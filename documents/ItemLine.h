#pragma once
// One item line of a document: a row of the line table, or an invoice in a dunning letter; from
// the editor's grid to the store it carries the row's texts as the grid holds them.
#include <string>
#include <string_view>

namespace kalvo {

// Markers at the start of a designation split over several line rows (first part, further part).
// In memory they are the UTF-8 form of the bytes 0xBF 0xBF and 0xBF "!".
inline constexpr std::string_view kFirstPartMarker = "\xC2\xBF\xC2\xBF";
inline constexpr std::string_view kFurtherPartMarker = "\xC2\xBF!";

// Which of a line's number texts held a number no double can; it is read as 0, and a save refuses
// the line rather than store that 0.
struct UnreadableNumbers {
  bool quantity = false, vat = false, price = false;
  bool operator==(const UnreadableNumbers&) const = default;
};

struct ItemLine {
  int ID = 0;
  int ADRID = 0;
  std::string KURZBEZ;
  std::string BEZEICH;
  double PREIS = 0.0;
  double lineTotal = 0.0;
  double MWST = 0.0;
  double MENGE = 0.0;
  std::string MEINHEIT;
  std::string STAFFEL;
  int isContinuation = 0;
  // The grid's texts before the store reads them as numbers: the quantity with an optional unit
  // (a dunning letter's invoice date), the VAT rate (days), the unit price (amount) and the line
  // total. KURZBEZ, BEZEICH and STAFFEL hold theirs as typed.
  std::string quantityText, vatText, priceText, totalText;
  // The number texts ReadLineNumbers found unreadable. Once it has run, MENGE, MEINHEIT, MWST and
  // PREIS are the values the store keeps; a text changed later is read again.
  UnreadableNumbers unreadable;

  void Clear();
  bool operator==(const ItemLine&) const = default;
  // Takes a designation as stored: a first-part marker is dropped; a further-part marker is
  // dropped and marks the line as continuing the one above.
  void SetStoredDesignation(std::string_view stored);
};

// "2,5 Stk" -> 2.5 and "Stk"; "1,5kg" -> 1.5 and "kg"; a text of 60 or more characters keeps
// only its number.
void SplitQuantityText(const std::string& text, double& quantity, std::string& unit);

// Reads the quantity (with its unit), VAT rate and price texts once into MENGE, MEINHEIT, MWST
// and PREIS: a decimal comma or a German amount ("1.234,50") is read with a point.
void ReadLineNumbers(ItemLine& line);

// A line as the editor's grid (or a text format of the same columns) holds it, its numbers read.
ItemLine TypedItemLine(std::string quantity, std::string number, std::string designation,
                       std::string vat, std::string price, std::string total = {},
                       std::string scale = {});

// round(round(price, price decimals) x quantity, amount decimals): the line total everywhere.
double ItemLineTotal(double price, double quantity);

}  // namespace kalvo
