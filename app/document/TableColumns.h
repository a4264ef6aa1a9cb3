#pragma once
// Titles and widths (1/10 mm) of the printed item table and of the invoice list of dunning
// letters; the profile's RECHTABELLE and MAHNTABELLE override them.
#include <array>
#include <string>

namespace kalvo {

struct ItemTableColumns {
  int Top = 0;  // vertical position of the table
  std::array<std::string, 6> Titles;
  std::array<int, 6> Widths{};
  void SetDefaults();
};

struct InvoiceListColumns {
  std::array<std::string, 5> Titles;
  std::array<int, 5> Widths{};
  // The width of column 3 is left as it is.
  void SetDefaults();
};

}  // namespace kalvo
