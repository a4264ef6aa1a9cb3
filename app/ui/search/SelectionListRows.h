#pragma once
// The rows of the selection list: the column layouts of its modes and filling it from the
// result lists. Each row's item data is its row in the result lists, so a sorted view still
// finds its entries.
#include <string>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace kalvo {

// The list emptied and given these columns (title, width); the first is right-aligned when asked.
void SetSelectionListColumns(QTreeWidget* list, const std::vector<std::pair<std::string, int>>& columns,
                             bool firstRightAligned);
// Empties the list of its rows (the result lists were cleared: no row may point into them).
void ClearSelectionListRows(QTreeWidget* list);
// The result-list row a list item stands for; -1 for none.
int SelectionListItemRow(const QTreeWidgetItem* item);

// The address results with the eleven columns "KuNr" ... "Info" (widths from ODBCAUSWAHLPOS).
void FillAddressResultList(QTreeWidget* list);
// The product results with the six columns "Menge" ... "Bezeichnung" (ODBCPRAUSWAHLPOS).
void FillProductResultList(QTreeWidget* list);
// One column "Feldbezeichnung", 200 wide, one row per name.
void FillColumnNameList(QTreeWidget* list, const std::vector<std::string>& names);

}  // namespace kalvo
