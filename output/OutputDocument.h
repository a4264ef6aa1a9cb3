#pragma once
// The central output routine: a stored document on paper, as a PDF file, on the
// fax printer or as one page of the preview, with its output state recorded once the output
// really happened.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "output/OutputState.h"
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
  // Reloads the document after its state changed and redraws its overview row.
  std::function<void(int id)> loadDocumentForOutput = [](int) {};
  // The status line (and the event log).
  std::function<void(const std::string& text, long docNr)> showStatus;
};
OutputSteps& OutputHooks();

// Records the current document's output state on the stored row id, as output in mode: 1 when
// recorded, which OutputsRecorded() counts.
int RecordDocumentOutput(int id, int mode);

// What one output run is to do. The commands fill it from the overview's selection, the mode
// they stand for and the flags of the command around them; the routine reads none of those.
struct OutputRequest {
  int documentId = 0;               // the stored document (the preview draws CurrentDocument)
  int mode = kModeByDocument;       // an OutputMode code
  bool backupPdf = false;           // the backup PDF after saving: nothing is recorded
  bool copy = false;                // an e-mail copy: printer 5's role, a protected PDF
  bool pdfForMail = false;          // the PDF of PDF + e-mail: the mail records the output
  PageDevice* previewDc = nullptr;  // the preview's surface, mode 5 only
  int page = 0;                     // 0 the whole document, else only that page
};

// The request of a command: the overview's selected document in mode, with the backup and copy
// flags as they stand.
OutputRequest SelectedDocumentRequest(int mode);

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

OutputResult OutputDocument(const OutputRequest& request);

// PDFDATEIPRAEFIX + type name + number: the job and file name of a document.
std::string OutputDocumentName(int type, int number);

}  // namespace kalvo
