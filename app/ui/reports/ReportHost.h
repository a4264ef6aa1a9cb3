#pragma once
// What the report commands need of the main window: the window their dialogs open over, its
// date field, its overview's commands and invoice table, and its status line.
#include <QPoint>
#include <string>
#include <vector>

class QWidget;

namespace kalvo {

class ReportHost {
 public:
  virtual ~ReportHost() = default;
  virtual QWidget* Window() = 0;
  // The edits into the window's values.
  virtual void TakeEdits() = 0;
  virtual QPoint DateFieldCorner() const = 0;
  virtual void RunCommand(int commandId) = 0;
  // The overview's invoice table as the list reports take it; empty (after its message) without
  // invoices.
  virtual std::vector<std::string> InvoiceListReportLines() = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
};

}  // namespace kalvo
