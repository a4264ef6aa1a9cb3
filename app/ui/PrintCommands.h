#pragma once
// Printer and list commands of the main dialog: the printer dialog and the reload of the
// printer settings, the print preview frame and its buttons, the invoice lists and their CSV
// table. Installed into the main dialog's command table by this file's own registration.
#include <functional>
#include <string>
#include <vector>

#include "app/ui/MainDialogIds.h"
#include "printing/InvoiceList.h"
#include "printing/PageDevice.h"

namespace kalvo {

class CKentoDlg;

constexpr int kCmdPrinterSettings = 40014;
constexpr int kCmdReloadPrinterSettings = 40102;
constexpr int kCmdPrintPreview = 40034;
constexpr int kCmdPrintMessageText = 40111;
constexpr int kCmdPreviewButton = idc::PreviewButton;
constexpr int kCmdPrintPaidInvoiceOverview = 40096;
constexpr int kCmdPrintInvoiceList = 40097;
constexpr int kCmdSaveInvoiceListCsv = 40098;
constexpr int kCmdPrintAddressLabel = 40024;

// What these commands take from the output routine and the overview; each installs its part,
// tests put stand-ins in.
struct PrintCommandSteps {
  // The central output routine: the whole selected document in mode (previewDc null, page 0),
  // or one page of the current document on the preview's surface in output mode 5; true when
  // a page was drawn.
  std::function<bool(CKentoDlg&, int mode, PageDevice* previewDc, int page)> outputDocument =
      [](CKentoDlg&, int, PageDevice*, int) { return false; };
  // The invoice rows the overview shows, with its running sums.
  std::function<OverviewInvoices(CKentoDlg&)> overviewInvoices = [](CKentoDlg&) {
    return OverviewInvoices();
  };
};
PrintCommandSteps& PrintCommandHooks();

// Multi-user operation: kalvo.NE in the data folder and no -N.
bool MultiUserOperation();

void OnPrinterSettings(CKentoDlg& dlg);
void OnReloadPrinterSettings(CKentoDlg& dlg);

// The preview of the current document: its page count and one page drawn in output mode 5
// (true when it was drawn).
int CountPreviewPages(CKentoDlg& dlg);
bool RenderPreviewPage(CKentoDlg& dlg, PageDevice& dc, int page);
// Opens the preview frame over these two (the preview command calls it once the current
// document is built from the editor); false when a preview was open and got the focus.
bool OpenDocumentPreview(CKentoDlg& dlg);
bool PreviewOpen();
void OnPreviewButton(CKentoDlg& dlg);
void OnPrintMessageText(CKentoDlg& dlg);

// 1 (the start value): the CSV command writes its file. The list reports set 0 around their
// call, and the table's lines go into ReportLines instead.
int& InvoiceListToFile();
std::vector<std::string>& ReportLines();

void SaveInvoiceListCsv(CKentoDlg& dlg);
void OnPrintPaidInvoiceOverview(CKentoDlg& dlg);
void OnPrintInvoiceList(CKentoDlg& dlg);
// The recipient in the editor as an address label on printer 3.
void OnPrintAddressLabel(CKentoDlg& dlg);

}  // namespace kalvo
