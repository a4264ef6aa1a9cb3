#pragma once
// The document overview list: its columns, single rows from a save, a reload or another
// workstation, the deleted mark, and the header click, double click and selection of its rows.
// Rows are indices of the part's list. The refill from the store is OverviewRefill's.
#include <QObject>
#include <string>
#include <vector>

#include "app/editor/EditedDocument.h"
#include "documents/OverviewRows.h"
#include "printing/InvoiceList.h"

namespace kalvo {

class OverviewPart;
class OverviewRefill;
class WindowLayout;
struct DocumentRecord;

// One selected overview row as the batch command reads it.
struct OverviewSelection {
  int id = 0;
  int type = 0;
  int dispatch = 0;  // 3 when the row's dispatch column names e-mail
};

class OverviewListCommands : public QObject {
  Q_OBJECT

 public:
  // current: the document the commands act on; the editor's type follows the selected row.
  OverviewListCommands(OverviewPart& overview, WindowLayout& layout, DocumentRecord& current,
                       EditedDocument& document, OverviewRefill& refill);

  // The header and row clicks connected, the columns set up.
  void Wire();
  void SetupColumns();
  void InsertRow(const OverviewRowData& row);
  int UpdateRow(const OverviewRowData& row);
  void InsertRowFromRecord(const std::string& message);
  int MarkDeleted(int id);

  void OnColumnClick(int column);
  // row -1: the current row.
  void OnDblClk(int row = -1);
  void OnItemChanged(int row);

  // The row that carries the document ID, -1 when none.
  int FindRow(int id);
  // The marked rows in list order, for the batch output of the selected documents.
  std::vector<OverviewSelection> SelectedDocuments();
  // The rows as the invoice lists read them, with the running sums of the last fill.
  OverviewInvoices CollectInvoices();

 signals:
  // A double click chose the row's stored document, for the editor to open once its own work
  // may be replaced.
  void storedDocumentChosen(int id);
  // The selected row's type, for the editor to show.
  void documentTypeWanted(int type);

 private:
  void SelectRow(int row, int customerNumber);
  // The editor takes the selected row's type, unless it has it or holds work.
  void FollowRowType(int type);

  OverviewPart& m_overview;
  WindowLayout& m_layout;
  DocumentRecord& m_current;
  EditedDocument& m_document;
  OverviewRefill& m_refill;
};

}  // namespace kalvo
