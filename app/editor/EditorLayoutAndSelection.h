#pragma once
// What the document editor reads of other subjects: the print layout's measures and the
// selection list's state.
#include <array>
#include <string>

namespace kalvo {

// Widths in 1/10 mm of the printed tables, the printed text width of a page, the fees of the
// dunning stages 0 to 3 and the duplex switch (value 10).
struct EditorLayoutValues {
  std::array<int, 6> itemColumnWidths = {160, 160, 850, 160, 160, 160};
  std::array<int, 5> dunningColumnWidths = {240, 240, 850, 160, 160};
  int pageTextWidth = 1700;
  std::array<double, 4> dunningFees = {};
  bool duplexPrinting = false;
};

// The values the salutation-rules dialog previews.
struct SalutationPreview {
  std::string documentNumber, customerNumber, title, firstName, surname, name3, name2, name1,
      countryName, reference, town, postcode, selectionDateText, selectionMonthName, typeName,
      street, phone, mobile, email, vatId, personalSalutation;
};

// The print layout's widths and fees and the duplex switch, as the editor measures with them.
EditorLayoutValues EditorLayout();
// The selection list's record kind (1 address) and row.
void SelectRecord(int kind, int row);
// The selection list's accepted state: 2 while a row is reselected, else 3.
void SetSelectionAcceptedState(int state);

}  // namespace kalvo
