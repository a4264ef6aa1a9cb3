#pragma once
// Which printer role a document goes to and whether its payment slip is printed: decided from
// the output mode, the document's payment and dispatch kinds and its type, before any printer
// is opened.
#include <string>

namespace kalvo {

struct DocumentRecord;

struct OutputPlanInputs {
  int mode = 0;                   // OutputMode as the command set it
  int defaultPaymentKind = 0;     // what the stored payment kind 77 stands for
  bool accountActive = false;     // a mail-job customer account is loaded
  int slipType = 0;               // ERLAGSCHEINTYPE: 1 A4, 2 A3
  bool copyOutput = false;        // an e-mail copy (printer 5)
  std::string a4SlipPrinterName;  // the mail-job server's A4 payment-slip printer
};

struct OutputPlan {
  bool output = true;    // false: nothing is output
  std::string message;   // shown when nothing is output, when set
  int mode = 0;          // the mode after the e-mail dispatch rule
  bool forcedPdf = false;  // e-mail dispatch turned the output into a PDF
  int role = 1;          // printer role
  std::string printerName;  // empty: the role's own name
  int slipFlag = 0;
  int paymentKind = 0;   // as the output reads it (offsets removed, 77 replaced)
};

// Steps from the starting printer to the fax dispatch.
OutputPlan PlanOutput(const DocumentRecord& doc, const OutputPlanInputs& in);

// The slip flag of page 1 of a document type: every printable type takes the plan's flag;
// dunning letters print a slip only in the slip-only mode. -1: a type that has no pages.
int FirstPageSlipFlag(int type, int mode, int planSlipFlag);

}  // namespace kalvo
