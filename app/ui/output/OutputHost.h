#pragma once
// What the output and print commands need of the main window besides the editor's document: the
// recipient as the save reads it, the current record, the printers of its profile, its status
// line, its overview's selection and the window the dialogs open over.
#include <string>
#include <vector>

#include "app/ui/overview/OverviewListCommands.h"
#include "documents/DocumentRecord.h"
#include "documents/SaveHeader.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"
#include "printing/InvoiceList.h"
#include "printing/PrinterRoles.h"

class QWidget;

namespace kalvo {

// A stored e-mail or SMS document as it goes back into the editor to be sent again.
struct StoredMessage {
  bool email = false;         // else an SMS
  std::string text;           // the stored text, as the message editor shows it
  std::string expandedText;   // with its placeholders filled: what is sent
  std::string subject;        // e-mail only: the subject field
  std::string expandedSubject;
  std::string address;        // the e-mail address or the mobile number
};

class OutputHost {
 public:
  virtual ~OutputHost() = default;
  // The window the print dialogs, file dialogs and the preview open over.
  virtual QWidget* Window() = 0;
  // The edits into the window's values, and the values back into the edits.
  virtual void TakeEdits() = 0;
  virtual void ShowValues() = 0;
  // The recipient lines and the other header values as the save and the preview read them.
  virtual DocumentHeaderValues EditorHeader() = 0;
  // The country combo's text: the chosen entry's, or what was typed over it.
  virtual std::string CountryText() const = 0;
  virtual void FocusMessageEditor() = 0;

  // The document the commands output: loaded from the store, or built from the editor.
  virtual DocumentRecord& CurrentDocument() = 0;
  virtual void BuildCurrentDocument() = 0;
  // The stored message into the editor; then sent as the send command sends it.
  virtual void TakeStoredMessage(const StoredMessage& message) = 0;
  virtual void SendMessage(bool email) = 0;

  virtual LoadedPrinterSet& RolePrinters() = 0;
  virtual OutputPrompts& Prompts() = 0;
  // What the outputs of the print command now running really did.
  virtual OutputTally& OutputOutcomes() = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
  virtual void RunCommand(int commandId) = 0;
  // The printer reset ends the program without its questions.
  virtual void CloseWithoutAsking() = 0;
  // The preview of the current document; false when one was open and took the focus.
  virtual bool OpenPreview() = 0;

  // --- the overview ---
  // The document the commands act on, and a batch's document in its place.
  virtual int SelectedDocument() const = 0;
  virtual void SelectDocument(int id) = 0;
  // The selected document's dispatch kind, and the one it goes on with.
  virtual int SelectedDispatch() const = 0;
  virtual void SetSelectedDispatch(int way) = 0;
  virtual std::vector<OverviewSelection> SelectedOverviewDocuments() = 0;
  virtual OverviewInvoices OverviewInvoiceRows() = 0;
  virtual void RefillOverview() = 0;
  // The overview's filter gone: its next refill shows every document.
  virtual void ClearOverviewFilter() = 0;
};

}  // namespace kalvo
