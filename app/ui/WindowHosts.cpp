/*
 * Gives output, mail, report, search, overview and network code access to the main dialog through
 * narrow interfaces instead of the dialog class. One object implements all of them and forwards to
 * the dialog, its parts or free functions, so state changed through one interface is seen at once
 * through the others. Many getters read the dialog's values rather than its controls, which makes
 * the order of taking edits, changing values and showing them matter.
 */
#include "app/ui/WindowHosts.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/EditorDocumentFill.h"
#include "app/ui/EditorText.h"
#include "app/ui/EditorValues.h"
#include "app/ui/EditorWork.h"
#include "app/ui/MailCommands.h"
#include "app/ui/MainParts.h"
#include "app/ui/OutputCommands.h"
#include "app/ui/OverviewList.h"
#include "app/ui/OverviewPart.h"
#include "app/ui/PrintCommands.h"
#include "app/ui/SelectionListRows.h"
#include "app/ui/SmsCommands.h"

namespace kalvo {
namespace {

// Where several of these bases declare the same function, a single override here serves them all,
// so changing it changes the behaviour for each of those callers.
class WindowHostsOf final : public WindowHosts,
                            public OutputHost,
                            public MailHost,
                            public MailJobHost,
                            public ReportHost,
                            public SearchFieldHost,
                            public AddressSearchHost,
                            public ProductSearchHost,
                            public OverviewStatusHost,
                            public NetworkHost {
 public:
  // Keeps a reference to the dialog and hands its address to the prompts; the dialog must
  // therefore outlive this object.
  explicit WindowHostsOf(CKentoDlg& dlg) : d_(dlg), prompts_(&dlg) {}
  // This accessor and those below return the same object seen as another base. The references own
  // nothing and end with this object.
  OutputHost& Output() override { return *this; }
  MailHost& Mail() override { return *this; }
  MailJobHost& MailJob() override { return *this; }
  ReportHost& Reports() override { return *this; }
  SearchFieldHost& SearchFields() override { return *this; }
  AddressSearchHost& AddressSearch() override { return *this; }
  ProductSearchHost& ProductSearch() override { return *this; }
  OverviewStatusHost& OverviewStatus() override { return *this; }
  NetworkHost& Network() override { return *this; }

  QWidget* Window() override { return &d_; }
  // Copies the controls into the dialog's values. Getters such as PaymentTerm, Subject and
  // SearchTerm read those values, so text typed since the last transfer is missing until this has
  // run.
  void TakeEdits() override { d_.UpdateData(true); }
  // The opposite direction: a value set through SetPaymentTerm or SetSearchTerm reaches its
  // control with this call, and a TakeEdits made before it would overwrite the new value with the
  // control's old text.
  void ShowValues() override { d_.UpdateData(false); }
  int DocumentType() const override { return d_.DocumentType; }
  // Writes the same field that DocumentType reads, so the new type holds for the whole dialog
  // until it is set again.
  void SetActingType(int type) override { d_.DocumentType = type; }
  std::string PaymentTerm() const override { return d_.m_strPaymentTerm; }
  void SetPaymentTerm(const std::string& term) override { d_.m_strPaymentTerm = term; }
  DocumentHeaderValues EditorHeader() override { return EditorValues(d_).record; }
  // Read straight from the combo box, like the message text below from its editor, so no TakeEdits
  // is needed first.
  std::string CountryText() const override {
    return d_.CountryCombo()->currentText().toStdString();
  }
  std::string MessageText() const override {
    return d_.MessageEditor()->toPlainText().toStdString();
  }
  void FocusMessageEditor() override { d_.MessageEditor()->setFocus(); }

  DocumentRecord& CurrentDocument() override { return d_.CurrentDocument(); }
  void BuildCurrentDocument() override { BuildDocumentRecord(d_); }
  // The kalvo:: prefix is required: without it the name would find this member function and not
  // the free function that takes the dialog. The same holds for the other qualified calls below.
  int EditorStoredDocumentId() const override { return kalvo::EditorStoredDocumentId(d_); }
  // The editor receives the message as stored, while the mail texts receive the expanded wording
  // that is sent. The address goes to the e-mail or the mobile field depending on the kind, and
  // the other field keeps its content.
  void TakeStoredMessage(const StoredMessage& message) override {
    d_.MessageEditor()->setPlainText(QString::fromStdString(message.text));
    EmailDocumentTexts& texts = d_.Mail().Texts();
    texts.MessageText = message.expandedText;
    if (message.email) {
      texts.ExpandedSubject = message.expandedSubject;
      d_.Recipient().Set(&RecipientValues::m_strEmail, message.address);
      d_.m_strSubject = message.subject;
    } else {
      d_.Recipient().Set(&RecipientValues::m_strMobile, message.address);
    }
    // SendSmsDocument begins by taking the edits into the values; without showing the new values
    // first, it would put the old mobile number back and send to that.
    d_.UpdateData(false);
  }
  // Sends what the dialog holds at this moment, so TakeStoredMessage has to come first for a
  // stored message.
  void SendMessage(bool email) override {
    if (email)
      d_.Mail().SendMailDocument();
    else
      SendSmsDocument(d_);
  }

  LoadedPrinterSet& RolePrinters() override { return d_.RolePrinters; }
  OutputPrompts& Prompts() override { return prompts_; }
  OutputTally& OutputOutcomes() override { return d_.OutputOutcomes; }
  void ShowStatus(const std::string& text, long docNr) override { d_.ShowStatus(text, docNr); }
  // Runs the command before returning, in contrast to PostCommand further down, which queues it
  // for later.
  void RunCommand(int commandId) override { d_.OnCommand(commandId); }
  // Sets the flag and offers no way back through this class; ClosingWithoutAsking reports it.
  void CloseWithoutAsking() override { d_.CloseWithoutAsking = true; }
  bool OpenPreview() override { return d_.Printing().OpenDocumentPreview(); }

  int SelectedDocument() const override { return d_.Overview()->SelectedDocument(); }
  void SelectDocument(int id) override { d_.Overview()->SelectDocument(id); }
  std::vector<OverviewSelection> SelectedOverviewDocuments() override {
    return kalvo::SelectedOverviewDocuments(d_);
  }
  OverviewInvoices OverviewInvoiceRows() override { return CollectOverviewInvoices(d_); }
  void RefillOverview() override { kalvo::RefillOverview(d_); }

  std::string RecipientEmail() const override { return d_.Recipient().Values().m_strEmail; }
  std::string Subject() const override { return d_.m_strSubject; }
  std::string TrimmedMessageText() const override { return TrimmedEditorText(d_.MessageEditor()); }
  bool ClosingWithoutAsking() const override { return d_.CloseWithoutAsking; }

  void StartTimer1(int ms) override { d_.StartTimer1(ms); }

  std::string DateText() const override { return d_.m_strDate; }
  // The field's top left corner in screen coordinates, fit for placing a separate window beside
  // it.
  QPoint DateFieldCorner() const override {
    return d_.Control(idc::Date)->mapToGlobal(QPoint(0, 0));
  }
  std::vector<std::string> InvoiceListReportLines() override {
    return d_.Printing().InvoiceListReportLines();
  }

  void SetSearchFieldCaption(const std::string& caption) override {
    if (auto* button = d_.ControlAs<QPushButton>(idc::SearchFieldButton))
      button->setText(QString::fromStdString(caption));
  }
  void SetListHint(const std::string& text) override {
    if (auto* hint = d_.ControlAs<CColorStaticST>(idc::TipsText))
      hint->setText(QString::fromStdString(text));
  }
  void FillColumnNames(const std::vector<std::string>& names) override {
    FillColumnNameList(d_, names);
  }

  std::string SearchTerm() const override { return d_.m_strSearch; }
  void SetSearchTerm(const std::string& term) override { d_.m_strSearch = term; }
  void ClearSelectionList() override { ClearSelectionListRows(d_.SelectionList()); }
  void FillAddressResults() override { FillAddressResultList(d_); }
  void TakeAddress(int row) override { d_.TakeAddress(row); }

  void ResetProductLine() override { d_.OnResetProductLine(); }
  std::string InputProductNumber() const override { return d_.m_strInputProductNumber; }
  void SetInputProductNumber(const std::string& number) override {
    d_.m_strInputProductNumber = number;
  }
  std::string InputDescription() const override { return d_.m_strInputDescription; }
  void SetInputDescription(const std::string& description) override {
    d_.m_strInputDescription = description;
  }
  // Puts one pick both into the input fields and into the grid, then shows the fields, so the
  // input line and the grid line agree.
  void TakeProductPick(const ProductPick& pick) override {
    d_.m_strInputExtra = pick.priceScale;
    d_.m_strInputQuantity = pick.quantity;
    d_.m_strInputProductNumber = pick.number;
    d_.m_strInputDescription = pick.description;
    d_.m_strInputUnitPrice = pick.price;
    d_.m_strInputVat = pick.vat;
    // The braces fill the product by position, so this order has to follow its members: VAT comes
    // before price here, unlike in the assignments above.
    d_.ItemGrid()->PutSelectionIntoGrid(
        {pick.quantity, pick.number, pick.description, pick.vat, pick.price, pick.priceScale});
    d_.UpdateData(false);
  }
  EditedCell EditedCellText() override { return EditedOrLastCell(d_); }
  // The count is taken from the list after filling, so it tells the search how many rows are
  // really shown.
  int FillProductResults() override {
    FillProductResultList(d_);
    return d_.SelectionList()->topLevelItemCount();
  }
  void FocusSelectionList() override { d_.SelectionList()->setFocus(); }
  void ContinueBelowTakenProduct() override { kalvo::ContinueBelowTakenProduct(d_); }

  OverviewPart& Overview() override { return *d_.Overview(); }
  int FindOverviewRow(int id) override { return kalvo::FindOverviewRow(d_, id); }
  void LoadDocumentForOutput(int id) override { kalvo::LoadDocumentForOutput(d_, id); }
  // Changes the id alone; the recipient's name, address and other values stay as they are.
  void SetCurrentAddress(int addressId) override {
    d_.Recipient().Set(&RecipientValues::CurrentAddressId, addressId);
  }
  void OpenOverviewRow(int row) override { OnOverviewDblClk(d_, row); }
  bool EditorWorkUnsaved() const override { return kalvo::EditorWorkUnsaved(d_); }

  void UpdateTitle() override { d_.UpdateTitle(d_.CurrentProfileIndex, true); }
  void PostCommand(int commandId) override { d_.PostCommand(commandId); }
  void InsertOverviewRowFromRecord(const std::string& record) override {
    kalvo::InsertOverviewRowFromRecord(d_, record);
  }
  void MarkDocumentDeleted(int id) override { kalvo::MarkDocumentDeleted(d_, id); }

 private:
  CKentoDlg& d_;
  DialogPrompts prompts_;
};

}  // namespace

// The caller owns the result and must not use it after the dialog is gone.
std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg) {
  return std::make_unique<WindowHostsOf>(dlg);
}

}  // namespace kalvo
