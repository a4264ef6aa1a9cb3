#pragma once
// A stored document's way out as the save, the mail store and the output commands take it:
// loaded into the caller's current document, then handed to the output routine.
#include <functional>

#include "output/OutputDocument.h"
#include "output/PdfMail.h"

namespace kalvo {

struct DocumentRecord;
struct LoadedPrinterSet;

// A command's request on the overview's selected document (documentId) with the dispatch kind the
// overview shows for it, in mode.
OutputRequest SelectedDocumentRequest(int documentId, int dispatch, int mode);
// The stored document with that ID, loaded into current, as the output draws it; null when it
// cannot be read.
const DocumentRecord* LoadForOutput(DocumentRecord& current, int id);
// Load the request's stored document into current (the caller's current document), then output
// it on the printers of printers' roles, or tell the caller it goes to the letter service. Why
// it failed is shown here, when the run ends; the output's result keeps it.
OutputResult OutputStoredDocument(const OutputRequest& request, DocumentRecord& current,
                                  const LoadedPrinterSet& printers, OutputPrompts& prompts);
MailOutcome MailStoredDocument(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts);
void SendStoredToLetterService(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts);

// The stored document the output commands act on, and the dispatch kind shown for it (2 letter
// service, 3 e-mail, else 0), by which they route it.
struct OutputSelection {
  int id = 0;
  int dispatch = 0;
};

// The print button's and the output modes' runs over the selected stored document, for the
// window and an unattended run alike. An output that goes to the letter service takes the
// selection there, for the runs after it.
class SelectedOutput {
 public:
  SelectedOutput(OutputSelection& selection, DocumentRecord& current,
                 const LoadedPrinterSet& printers, OutputPrompts& prompts)
      : m_selection(selection), m_current(current), m_printers(printers), m_prompts(prompts) {}

  OutputRequest Request(int mode) const;
  OutputResult Output(const OutputRequest& request);
  // The whole document in that output mode.
  void OutputInMode(int mode);
  void PrintToPdf(bool show);
  void Mail(bool copy);
  void SendToLetterService();
  // A document that is no SMS or e-mail, by the dispatch kind shown for it: mailed, sent to the
  // letter service, or output (and then to the letter service when the output says so).
  void OutputByDispatch();
  // One invoice-set step (codes of output/InvoiceSet.h), count times where it repeats;
  // printDocument runs the set's step that outputs by the document's own way.
  void OutputByMode(int code, int count, const std::function<void()>& printDocument);
  // The profile's invoice set, each run once, and then the set's unknown names.
  void OutputSet(const std::function<void()>& printDocument);

 private:
  OutputSelection& m_selection;
  DocumentRecord& m_current;
  const LoadedPrinterSet& m_printers;
  OutputPrompts& m_prompts;
};

}  // namespace kalvo
