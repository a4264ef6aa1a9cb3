#pragma once
// The product search commands of the main dialog: F3 with the term of the edited grid cell, the
// whole product list, and the product with the highest product number.
#include "app/ui/MainDialogIds.h"

namespace kalvo {

class CKentoDlg;

void OnSearchProducts(CKentoDlg& dlg);
void OnSearchWholeProductList(CKentoDlg& dlg);
void OnShowLastProductNumber(CKentoDlg& dlg);
// Row r of the product results into the product input line and the item grid, as a click in
// the list does (completeScale) or as Enter in the number cell takes a single hit.
void TakeProductIntoGrid(CKentoDlg& dlg, int row, bool completeScale);

}  // namespace kalvo
