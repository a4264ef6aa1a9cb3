#pragma once
// What the document editor reads of other subjects (address results, the current address, the
// country table, the print layout) and the dialogs tests answer in place of a person. The
// defaults reach the real subjects; tests replace single entries.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/editor/RecipientFill.h"

class QWidget;

namespace kalvo {

class CKentoDlg;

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

struct EditorHookSet {
  // Address search results (the rows of the selection list) and the current address.
  std::function<int()> addressResultCount = [] { return 0; };
  std::function<AddressValues(int)> addressResultRow = [](int) { return AddressValues(); };
  std::function<void(int, const AddressValues&)> replaceAddressResultRow =
      [](int, const AddressValues&) {};
  std::function<AddressValues()> currentAddress = [] { return AddressValues(); };
  // Index in the country table (the country combo's order); 4 when nothing matches.
  std::function<int(const std::string&)> findCountry = [](const std::string&) { return 4; };
  // The address search by customer number (Enter in the contact line).
  std::function<void(CKentoDlg&, const std::string&)> searchByCustomerNumber =
      [](CKentoDlg&, const std::string&) {};
};

EditorHookSet& EditorHooks();

// The print layout's widths and fees and the duplex switch, as the editor measures with them.
EditorLayoutValues EditorLayout();
// The selection list's record kind (1 address) and row.
void SelectRecord(int kind, int row);
// The selection list's accepted state: 2 while a row is reselected, else 3.
void SetSelectionAcceptedState(int state);

}  // namespace kalvo
