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

struct ItemLine {
  int ID = 0;
  int ADRID = 0;
  std::string KURZBEZ;
  std::string BEZEICH;
  double PREIS = 0.0;
  double LineTotal = 0.0;
  double MWST = 0.0;
  double MENGE = 0.0;
  std::string MEINHEIT;
  std::string STAFFEL;
  int IsContinuation = 0;
  // The grid's texts before the store reads them as numbers: the quantity with an optional unit
  // (a dunning letter's invoice date), the VAT rate (days), the unit price (amount) and the line
  // total. KURZBEZ, BEZEICH and STAFFEL hold theirs as typed.
  std::string QuantityText, VatText, PriceText, TotalText;

  void Clear();
  bool operator==(const ItemLine&) const = default;
  // Takes a designation as stored: a first-part marker is dropped; a further-part marker is
  // dropped and marks the line as continuing the one above.
  void SetStoredDesignation(std::string_view stored);
};

// A line as the editor's grid (or a text format of the same columns) holds it.
ItemLine TypedItemLine(std::string quantity, std::string number, std::string designation,
                       std::string vat, std::string price, std::string total = {},
                       std::string scale = {});

// round(round(price, price decimals) x quantity, amount decimals): the line total everywhere.
double ItemLineTotal(double price, double quantity);

}  // namespace kalvo
