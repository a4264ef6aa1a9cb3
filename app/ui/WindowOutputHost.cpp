/*
 * Answers the output and print commands' questions by forwarding them to the main dialog and to
 * free functions that take it. The host keeps no document state of its own, so whatever a command
 * sets here changes the dialog at once. Typed text reaches the dialog's members through TakeEdits,
 * and changed members reach the edits through ShowValues.
 */
#include "app/ui/WindowOutputHost.h"

#include <QComboBox>
#include <QTextEdit>

#include "app/ui/CKentoDlg.h"
#include "app/ui/EditorDocumentFill.h"
#include "app/ui/EditorValues.h"
#include "app/ui/EditorWork.h"
#include "app/ui/MailCommands.h"
#include "app/ui/MainParts.h"
#include "app/ui/OutputCommands.h"
#include "app/ui/PrintCommands.h"
#include "app/ui/SmsCommands.h"

namespace kalvo {
namespace {

// Holds the dialog by reference without owning it, so the dialog must outlive this host.
class WindowOutputHost final : public OutputHost {
 public:
  explicit WindowOutputHost(CKentoDlg& dlg) : d_(dlg), prompts_(&dlg) {}
  QWidget* Window() override { return &d_; }
  void TakeEdits() override { d_.UpdateData(true); }
  void ShowValues() override { d_.UpdateData(false); }
  int DocumentType() const override { return d_.DocumentType; }
  // Writes the same field DocumentType() reads, so the acting type stays in force until a caller
  // sets the former one back.
  void SetActingType(int type) override { d_.DocumentType = type; }
  std::string PaymentTerm() const override { return d_.m_strPaymentTerm; }
  void SetPaymentTerm(const std::string& term) override { d_.m_strPaymentTerm = term; }
  DocumentHeaderValues EditorHeader() override { return EditorValues(d_).record; }
  std::string CountryText() const override {
    return d_.CountryCombo()->currentText().toStdString();
  }
  // Read straight from the editor widget, so this needs no TakeEdits first, unlike the values kept
  // in members.
  std::string MessageText() const override {
    return d_.MessageEditor()->toPlainText().toStdString();
  }
  void FocusMessageEditor() override { d_.MessageEditor()->setFocus(); }

  DocumentRecord& CurrentDocument() override { return d_.CurrentDocument(); }
  void BuildCurrentDocument() override { BuildDocumentRecord(d_); }
  // The kalvo:: qualifier is needed because the member of the same name hides the free function
  // inside this class.
  int EditorStoredDocumentId() const override { return kalvo::EditorStoredDocumentId(d_); }
  void TakeStoredMessage(const StoredMessage& message) override {
    d_.MessageEditor()->setPlainText(QString::fromStdString(message.text));
    d_.MailTexts.MessageText = message.expandedText;
    if (message.email) {
      d_.MailTexts.ExpandedSubject = message.expandedSubject;
      d_.Recipient().Set(&RecipientValues::m_strEmail, message.address);
      d_.m_strSubject = message.subject;
    } else {
      d_.Recipient().Set(&RecipientValues::m_strMobile, message.address);
    }
    // Must come last: the address and subject were set only as values, and this shows them in
    // their edits.
    d_.UpdateData(false);
  }
  void SendMessage(bool email) override {
    if (email)
      SendMailDocument(d_);
    else
      SendSmsDocument(d_);
  }

  LoadedPrinterSet& RolePrinters() override { return d_.RolePrinters; }
  OutputPrompts& Prompts() override { return prompts_; }
  OutputTally& OutputOutcomes() override { return d_.OutputOutcomes; }
  void ShowStatus(const std::string& text) override { d_.ShowStatus(text); }
  void RunCommand(int commandId) override { d_.OnCommand(commandId); }
  void CloseWithoutAsking() override { d_.CloseWithoutAsking = true; }
  bool OpenPreview() override { return d_.Printing().OpenDocumentPreview(); }

  std::vector<OverviewSelection> SelectedOverviewDocuments() override {
    return kalvo::SelectedOverviewDocuments(d_);
  }
  OverviewInvoices OverviewInvoiceRows() override { return CollectOverviewInvoices(d_); }
  void RefillOverview() override { kalvo::RefillOverview(d_); }

 private:
  CKentoDlg& d_;
  DialogPrompts prompts_;
};

}  // namespace

std::unique_ptr<OutputHost> MakeOutputHost(CKentoDlg& dlg) {
  return std::make_unique<WindowOutputHost>(dlg);
}

}  // namespace kalvo
