#pragma once
// Where print jobs go. The program prints through CUPS; tests install a backend that writes
// every job to a PDF file named after the job. Output code opens jobs here and draws through
// the job's page device, so one renderer serves every backend.
#include <memory>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "printing/CPage.h"
#include "printing/PageDevice.h"
#include "printing/PrinterOptions.h"

class QPainter;

namespace kalvo {

// What a printer tells of itself before a job: the border of the job's sheet it cannot print on
// (millimetres, as the sheet lies in the job's orientation) and whether it prints both sides.
struct PrinterFacts {
  double leftMm = 0, topMm = 0, rightMm = 0, bottomMm = 0;
  bool twoSided = true;
  // Why the queue would not take a job now (it rejects jobs); empty when it would.
  std::string refusal;
  // The queue takes jobs but is stopped: they wait in it until someone resumes it.
  bool stopped = false;
  // The sheet the job asks for when the printer does not offer it (CUPS would fit the page onto
  // another one); empty when it does.
  std::string missingPaper;
};

// What the user is told when the printer offers no sheet of the job's paper.
std::string MissingPaperMessage(const std::string& queue, const std::string& documentName,
                                const std::string& paper);

// One open job (StartDoc ... EndDoc). The first sheet is open when the job starts; further
// sheets come with the device's StartPage after an EndPage. A backend's job class calls Close()
// in its destructor, while its painter still exists.
class PrintJob {
 public:
  virtual ~PrintJob();
  PageDevice& Device() { return *m_device; }
  // (0, 0, HORZRES, VERTRES) of the device: the rectangle a page engine is built over.
  PageRect PageRectangle() const;
  const std::string& QueueName() const { return m_queue; }
  const std::string& DocumentName() const { return m_documentName; }
  const PrinterFacts& Facts() const { return m_facts; }
  // The job goes out printed on both sides: asked for, and the printer can.
  bool TwoSided() const { return m_twoSided; }
  // How many copies of the job the printer makes.
  int Copies() const { return m_copies; }
  // EndDoc. The failure when the job could not be finished or the printer did not take all of
  // it: which printer refused and why, for the caller to show. A job not ended is ended when
  // destroyed; every caller ends or aborts its job, so none is left to be told then.
  Outcome End();
  // Drops the job: nothing reaches the printer. A held job is withdrawn.
  void Abort();
  // EndDoc, but the printer holds the job back until Release(): the jobs of one document go out
  // together or not at all. A held job aborted or destroyed never prints.
  Outcome EndHeld();
  // Lets a held job print; its failure as End's. Nothing for a job that is not held.
  Outcome Release();

 protected:
  PrintJob(std::string queue, std::string documentName)
      : m_queue(std::move(queue)), m_documentName(std::move(documentName)) {}
  // Called by the backend once its painter is active. The painter covers the whole sheet; the
  // facts say which part of it the printer prints.
  void Attach(QPainter& painter, const PrinterOptions& options, const PrinterFacts& facts);
  // Ends the painter and hands the output on; false with the reason in error when the output
  // did not reach its end.
  virtual bool Finish(std::string& error) = 0;
  virtual void Cancel() = 0;  // ends the painter and discards the output
  // The same for a held job; a backend that cannot hold hands the output on at once.
  virtual bool FinishHeld(std::string& error) { return Finish(error); }
  virtual bool ReleaseHeld(std::string& error) {
    (void)error;
    return true;
  }
  virtual void CancelHeld() {}
  // For a backend's destructor, while its painter still exists: an open job is ended, a held one
  // withdrawn.
  void Close();

 private:
  std::string m_queue;
  std::string m_documentName;
  std::unique_ptr<PageDevice> m_device;
  PrinterFacts m_facts;
  bool m_twoSided = false;
  int m_copies = 1;
  bool m_ended = false;
  bool m_held = false;
};

// How a job of its own ended: the failure, or the stopped queue that took it (it waits there
// and has not been printed yet); waitingOn is empty for a job that failed or went out.
struct [[nodiscard]] EndedJob {
  Outcome outcome;
  std::string waitingOn;
  bool Ok() const { return outcome.Ok(); }
};
// Ends the job (End) and says whether it waits on a stopped queue.
EndedJob EndJob(PrintJob& job);
// The status line for what (e.g. "Dokument Nr.:7") waiting on the stopped queue.
std::string JobWaitsMessage(const std::string& what, const std::string& queue);

class PrinterBackend {
 public:
  virtual ~PrinterBackend() = default;
  // The system's default printer; empty when it has none.
  virtual std::string DefaultPrinterName() = 0;
  virtual std::vector<std::string> PrinterNames() = 0;
  // StartDoc on the queue with the options; nullptr when the printer cannot be opened.
  virtual std::unique_ptr<PrintJob> StartJob(const std::string& queue,
                                             const PrinterOptions& options,
                                             const std::string& documentName) = 0;
  // Why the print service could not be asked the last time (not running, not answering); empty
  // when it answered.
  virtual std::string ServiceProblem() { return {}; }
};

// The backend in use; without one installed there is no printer at all.
// What the user is told when a printer did not take a job.
std::string PrintJobRefusedMessage(const std::string& queue, const std::string& documentName,
                                   const std::string& reason);

PrinterBackend& Printers();
void SetPrinterBackend(std::shared_ptr<PrinterBackend> backend);

// A job on the named printer with the options it has when nothing is set ("a device context for
// the printer name, empty driver and port"), two-sided and in copies when asked; nullptr when it
// cannot be opened.
std::unique_ptr<PrintJob> StartPrinterJobByName(const std::string& queue,
                                                const std::string& documentName,
                                                bool twoSided = false, int copies = 1);
// A job on the application's printer (CurrentPrinter.h); nullptr when there is none or it
// cannot be opened.
std::unique_ptr<PrintJob> StartApplicationPrinterJob(const std::string& documentName);

}  // namespace kalvo
