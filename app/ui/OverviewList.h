#pragma once
// The document overview list: its columns, the refill from the store with its summary
// line, single rows from a save, a reload or another workstation, the deleted mark, and the
// header click, double click and selection of its rows. Rows are indices of the part's list.
// The refill itself is in OverviewRefill.h.
#include <functional>
#include <string>
#include <vector>

#include "documents/OverviewRows.h"
#include "app/ui/OverviewPart.h"
#include "app/ui/OverviewRefill.h"
#include "printing/InvoiceList.h"

namespace kalvo {

class CKentoDlg;

void SetupOverviewColumns(CKentoDlg& dlg);
void InsertOverviewRow(CKentoDlg& dlg, const OverviewRowData& row);
int UpdateOverviewRow(CKentoDlg& dlg, const OverviewRowData& row);
void InsertOverviewRowFromRecord(CKentoDlg& dlg, const std::string& message);
int MarkDocumentDeleted(CKentoDlg& dlg, int id);

void OnOverviewColumnClick(CKentoDlg& dlg, int column);
// row -1: the current row.
void OnOverviewDblClk(CKentoDlg& dlg, int row = -1);
void OnOverviewItemChanged(CKentoDlg& dlg, int row);

// The row that carries the document ID, -1 when none.
int FindOverviewRow(CKentoDlg& dlg, int id);

// One selected overview row as the batch command reads it.
struct OverviewSelection {
  int id = 0;
  int type = 0;
  int dispatch = 0;  // 3 when the row's dispatch column names e-mail
};

// The marked rows in list order, for the batch output of the selected documents.
std::vector<OverviewSelection> SelectedOverviewDocuments(CKentoDlg& dlg);

// The rows as the invoice lists read them, with the running sums of the last fill.
OverviewInvoices CollectOverviewInvoices(CKentoDlg& dlg);

}  // namespace kalvo
