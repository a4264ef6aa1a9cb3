#pragma once
// The output commands of the main dialog: the print modes, the print button and the invoice
// set, PDF and PDF + e-mail, the e-mail copy, the letter service, the print preview and the
// batch commands over the selected or the unprinted documents. Installed into the main dialog's
// command table and into the hooks of the output routine by this file's own registration.

#include "app/ui/MainDialogIds.h"

namespace kalvo {

class CKentoDlg;

constexpr int kCmdPrintInvoiceWithSlip = 40025;
constexpr int kCmdPrintInvoiceWithoutSlip = 40027;
constexpr int kCmdPrintWithDialog = 40033;
constexpr int kCmdFilePrint = 57607;
constexpr int kCmdPrintToPdf = 40037;
constexpr int kCmdPrintPdfAndShow = 40161;
constexpr int kCmdPdfButton = idc::PdfButton;
constexpr int kCmdPrintPaymentSlip = 40099;
constexpr int kCmdPrintViaFax = 40124;
constexpr int kCmdPrintDocument = 40036;
constexpr int kCmdPrintButton = idc::PrintButton;
constexpr int kCmdPrintDocumentSet = 40032;
constexpr int kCmdPrintPdfAndMail = 40028;
constexpr int kCmdSendDocumentCopy = 40119;
constexpr int kCmdPrintSelectedDocuments = 40131;
constexpr int kCmdPrintAllUnprinted = 40063;
constexpr int kCmdSendToLetterService = 40035;

// Connects the output routine to the dialog, the document hooks and the store. Runs at program
// start by itself; tests that reset the hooks call it again.
void InstallOutputHooks();

void OnPrintInvoiceWithSlip(CKentoDlg& dlg);
void OnPrintInvoiceWithoutSlip(CKentoDlg& dlg);
void OnPrintWithDialog(CKentoDlg& dlg);
void OnFilePrint(CKentoDlg& dlg);
void OnPrintToPdf(CKentoDlg& dlg);
void OnPrintPdfAndShow(CKentoDlg& dlg);
void OnPrintPaymentSlip(CKentoDlg& dlg);
void OnPrintViaFax(CKentoDlg& dlg);
void OnPrintDocument(CKentoDlg& dlg);
void OnPrintButton(CKentoDlg& dlg);
void OnPrintDocumentSet(CKentoDlg& dlg);
void OnPrintPdfAndMail(CKentoDlg& dlg);
void OnSendDocumentCopy(CKentoDlg& dlg);
void OnSendToLetterService(CKentoDlg& dlg);
void OnPrintPreview(CKentoDlg& dlg);
// One invoice-set step (codes of output/InvoiceSet.h), count times where it repeats.
void OutputByMode(CKentoDlg& dlg, int code, int count);
// The print button over the documents of the selection lists (m_arrB ID, m_arrC type, m_arrA
// dispatch).
void PrintOverviewDocument(CKentoDlg& dlg);
void OnPrintSelectedDocuments(CKentoDlg& dlg);
void OnPrintAllUnprinted(CKentoDlg& dlg);

}  // namespace kalvo
