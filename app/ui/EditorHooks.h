#pragma once
// What the document editor reads of other subjects (the selection state, the print layout) and
// the dialogs tests answer in place of a person. The defaults reach the real subjects; tests
// replace single entries.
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
  // The selection list's record kind (1 address) and row, and its accepted state (2 while a
  // row is reselected, else 3).
  std::function<void(int, int)> selectRecord = [](int, int) {};
  std::function<void(int)> setSelectionAcceptedState = [](int) {};
  std::function<EditorLayoutValues()> layoutValues = [] { return EditorLayoutValues(); };
  // Dialogs: the export's file name (nullopt: cancelled), the salutation-rules dialog (its
  // result; -2 asks to be shown again).
  std::function<std::optional<std::string>(QWidget*, const std::string&)> askSaveFileName;
  // Empty until the salutation-rules dialog is built: Ctrl+Alt+P is withheld till then.
  std::function<int(QWidget*, const SalutationPreview&)> runSalutationDialog;
};

EditorHookSet& EditorHooks();

}  // namespace kalvo
