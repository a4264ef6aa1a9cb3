#pragma once
// The output routine with real parts: the document store on SQLite through ODBC (the header
// rows that carry the output state), printers of the test backend that write every job as a
// PDF, the PDF component, and an invoice layout for the renderer.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/CurrentDocumentLoad.h"
#include "core/MessageBox.h"
#include "documents/DocumentRecord.h"
#include "documents/store/StoreTestSupport.h"
#include "output/OutputDocument.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/PrinterRoles.h"

namespace kalvo::test {

struct StoredDocument {
  int id = 0;
  int type = 0;
  int number = 0;
  int items = 3;
  int paymentKind = 1;  // BEZAHLTU
  int dispatch = 1;     // VERSAND
  int output = 0;       // AUSGABE
  std::string email = "kunde@example.at";
  double price = 10.0;  // negative makes a credit note
  int storno = 0;
};

// The window's side of a run as a test sees it: the statuses collected and the outputs counted,
// no print dialog.
class RecordingPrompts : public OutputPrompts {
 public:
  explicit RecordingPrompts(std::vector<std::string>& statuses) : statuses_(statuses) {}
  void Tell(const std::string& text) override { ShowMessage(text); }
  bool Confirm(const std::string& question) override {
    return ShowMessage(question, MessageButtons::YesNo) == DialogResult::Yes;
  }
  void ShowStatus(const std::string& text, long) override { statuses_.push_back(text); }
  void NoteOutcome(bool completed) override { outcomes.Note(completed); }
  OutputTally outcomes;

 private:
  std::vector<std::string>& statuses_;
};

class OutputTest : public StoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A header row in the store and the document the loader gives for its ID.
  void Store(const StoredDocument& d);
  // The overview's selection as the commands hand it to the output routine.
  virtual void Select(int id);
  int SelectedId() const { return selectedId_; }
  // The selected document in mode, loaded and output as a command does.
  OutputResult Output(int mode, int page = 0);
  // AUSGABE of the stored row.
  std::string OutputState(int id);

  std::vector<PrintedJob> Jobs() const { return backend_->Jobs(); }
  std::string PdfFolder() const { return pdfFolder_; }
  std::vector<std::string> Messages() const;
  std::vector<std::string> statuses_;
  RecordingPrompts prompts_{statuses_};
  std::map<int, DocumentRecord> documents_;
  // The record a run loads its document into, where the window keeps its current document.
  DocumentRecord current_;
  // The printers the runs print on: each role on the test printer of its own.
  LoadedPrinterSet printers_;
  static void SetRolePrinters(LoadedPrinterSet& set);

  // The pages of a PDF as pdfinfo counts them.
  static int PdfPages(const std::string& pdf);
  static std::string PdfTextOf(const std::string& pdf);

 private:
  std::shared_ptr<PdfFilePrinterBackend> backend_;
  std::string pdfFolder_;
  DocumentLoader savedLoader_;
  int selectedId_ = 0;
};

}  // namespace kalvo::test
