#pragma once
// The central output routine: the selected stored document on paper, as a PDF file, on the
// fax printer or as one page of the preview, with its output state recorded once the output
// really happened.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/PrinterSettingsFile.h"

namespace kalvo {

class PageDevice;

// What the routine needs of the subjects around it; the main window installs them.
struct OutputSteps {
  // Loads the stored document with that ID into CurrentDocument; 0 when it cannot be read.
  std::function<int(int id)> loadDocument = [](int) { return 0; };
  // The print dialog of mode 3 over printer 1's settings; nullopt when cancelled.
  std::function<std::optional<PrinterSettingsBlocks>(const PrinterSettingsBlocks&)> printDialog =
      [](const PrinterSettingsBlocks&) { return std::optional<PrinterSettingsBlocks>(); };
  // Records the output state of the current document on the selected row; 1 when recorded.
  std::function<int()> setDocumentOutput;
  // Reloads the selected document after its state changed and redraws its overview row.
  std::function<void(int id)> loadDocumentForOutput = [](int) {};
  // The status line (and the event log).
  std::function<void(const std::string& text, long docNr)> showStatus;
};
OutputSteps& OutputHooks();

// Records the current document's output state (through the hook, else the store): 1 when
// recorded, which OutputsRecorded() counts.
int RecordDocumentOutput();

struct OutputResult {
  bool started = false;      // a job or PDF was opened
  int pagesDrawn = 0;        // pages the renderer drew (a blank duplex page not counted)
  bool ended = false;        // the run reached its end and every job was finished
  bool pdf = false;          // written through the PDF component
  bool pdfWhole = false;     // the writer succeeded and the file ends with "%%EOF"
  bool pdfTooSmall = false;  // reported as broken
  std::string pdfPath;
  bool recorded = false;     // the output state was written
  bool toLetterService = false;  // nothing output: the caller hands it to the letter service
  // Print jobs started, in order (the document name of each).
  std::vector<std::string> jobNames;
};

// previewDc is used only in output mode 5; page 0 outputs the whole document, a page number
// only that page.
OutputResult OutputDocument(PageDevice* previewDc, int page);

// PDFDATEIPRAEFIX + type name + number: the job and file name of a document.
std::string OutputDocumentName(int type, int number);

}  // namespace kalvo
