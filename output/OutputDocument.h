#pragma once
// The central output routine: a stored document on paper, as a PDF file, on the
// fax printer or as one page of the preview, with its output state recorded once the output
// really happened.
#include <optional>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "output/OutputState.h"
#include "printing/PrinterSettingsFile.h"

namespace kalvo {

class PageDevice;
struct DocumentRecord;
struct LoadedPrinterSet;
struct RenderSettings;

// What the routine asks of the window around it. The defaults serve a run without one: no
// print dialog, the status into the event log, no overview row to redraw, nobody counting.
// Telling and asking have no default: only the window knows whom to ask.
class OutputPrompts {
 public:
  virtual ~OutputPrompts() = default;
  // A note the user must have read before the run goes on (a file to close, a printer that
  // prints one side only, a fault the run goes on after).
  virtual void Tell(const std::string& text) = 0;
  // A question in the middle of a run; true for yes.
  virtual bool Confirm(const std::string& question) = 0;
  // The print dialog of mode 3 over printer 1's settings; nullopt when cancelled.
  [[nodiscard]] virtual std::optional<PrinterSettingsBlocks> PrintDialog(
      const PrinterSettingsBlocks& printer1);
  // The status line (and the event log).
  virtual void ShowStatus(const std::string& text, long docNr);
  // An output failed: the status line drops what it said of an earlier one.
  virtual void ClearStatus();
  // The document's output state was recorded: it is reloaded and its overview row redrawn.
  virtual void OutputRecorded(int id);
  // One output the command asked for ended, completed or not (OutputTally).
  virtual void NoteOutcome(bool completed);
};

// Records the output state of doc on its stored row id, as output in mode: true when recorded.
// A failure to record it is told through prompts; the output itself has happened all the same.
bool RecordDocumentOutput(int id, int mode, const DocumentRecord& doc, OutputPrompts& prompts);

// What one output run is to do. The commands fill it from the overview's selection, the mode
// they stand for and the kind of command; the routine reads nothing else of theirs.
struct OutputRequest {
  int documentId = 0;               // the stored document (the preview's record has none)
  int mode = kModeByDocument;       // an OutputMode code
  int dispatch = 0;                 // the dispatch kind the overview shows for it (kDispatch...)
  bool backupPdf = false;           // the backup PDF after saving: nothing is recorded
  bool copy = false;                // an e-mail copy: printer 5's role, a protected PDF
  bool pdfForMail = false;          // the PDF of PDF + e-mail: the mail records the output
  // Asked for the letter service or the PDF by name: a letter-service document is output, not
  // handed back to the letter service.
  bool letterServiceAsked = false;
  bool letterService = false;       // the letter service's PDF: page 1 carries its data lines
  bool openAfterWrite = false;      // the written PDF is opened in the viewer
  bool multiUser = false;           // multi-user operation: a mail releases the config lock
  PageDevice* previewDc = nullptr;  // the preview's surface, mode 5 only
  int page = 0;                     // 0 the whole document, else only that page
  // A previewed page printed on paper from an unsaved record: without a number to pay to, it
  // carries no payment slip.
  bool withoutSlip = false;
};

// A first job of a document that went to its printer before the rest failed.
struct PrintedPart {
  std::string queue;
  int pages = 0;
};

struct [[nodiscard]] OutputResult {
  // Why the run did not output the document, for the command to show; success otherwise, also
  // when nothing was asked of the run (a cancelled print dialog, a preview without surface).
  Outcome failure;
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
  PrintedPart firstPart;  // set once a first job was handed on and follow pages came after it
  // The stopped printer the document's job waits on: handed on, but not printed (yet).
  std::string waitingOn;
};

// One run over the loaded record doc (the stored row request.documentId, or the preview's
// record), drawn from run's settings and layout on the printers of printers' roles (the print
// dialog starts from printer 1's settings). Notes its outcome unless it is a preview, a backup
// or a copy.
OutputResult OutputDocument(const OutputRequest& request, const DocumentRecord& doc,
                            const RenderSettings& run, const LoadedPrinterSet& printers,
                            OutputPrompts& prompts);
// The same with the program's own settings, layout and run state.
OutputResult OutputDocument(const OutputRequest& request, const DocumentRecord& doc,
                            const LoadedPrinterSet& printers, OutputPrompts& prompts);

// What the user is told when the document to output cannot be read.
inline constexpr const char* kNoDocumentRead = "Es wurde kein Dokument selektiert oder gelesen!";

// A run whose document could not be read: its failure, noted as an output that failed.
OutputResult DocumentNotRead(const OutputRequest& request, OutputPrompts& prompts);

// PDFDATEIPRAEFIX + type name + number: the job and file name of a document.
std::string OutputDocumentName(int type, int number);

}  // namespace kalvo
