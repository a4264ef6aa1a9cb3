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
#include "app/ui/PrintCommands.h"
#include "app/ui/SelectionListRows.h"
#include "app/ui/SmsCommands.h"

namespace kalvo {
namespace {

class WindowHostsOf final : public WindowHosts,
                            public OutputHost,
                            public MailHost,
                            public MailJobHost,
                            public ReportHost,
                            public SearchFieldHost,
                            public AddressSearchHost,
                            public ProductSearchHost {
 public:
  explicit WindowHostsOf(CKentoDlg& dlg) : m_dlg(dlg), m_prompts(&dlg) {}
  OutputHost& Output() override { return *this; }
  MailHost& Mail() override { return *this; }
  MailJobHost& MailJob() override { return *this; }
  ReportHost& Reports() override { return *this; }
  SearchFieldHost& SearchFields() override { return *this; }
  AddressSearchHost& AddressSearch() override { return *this; }
  ProductSearchHost& ProductSearch() override { return *this; }

  QWidget* Window() override { return &m_dlg; }
  void TakeEdits() override { m_dlg.UpdateData(true); }
  void ShowValues() override { m_dlg.UpdateData(false); }
  int DocumentType() const override { return m_dlg.DocumentType; }
  void SetActingType(int type) override { m_dlg.DocumentType = type; }
  std::string PaymentTerm() const override { return m_dlg.m_strPaymentTerm; }
  void SetPaymentTerm(const std::string& term) override { m_dlg.m_strPaymentTerm = term; }
  DocumentHeaderValues EditorHeader() override { return EditorValues(m_dlg).record; }
  std::string CountryText() const override {
    return m_dlg.CountryCombo()->currentText().toStdString();
  }
  std::string MessageText() const override {
    return m_dlg.MessageEditor()->toPlainText().toStdString();
  }
  void FocusMessageEditor() override { m_dlg.MessageEditor()->setFocus(); }

  DocumentRecord& CurrentDocument() override { return m_dlg.CurrentDocument(); }
  void BuildCurrentDocument() override { BuildDocumentRecord(m_dlg); }
  int EditorStoredDocumentId() const override { return kalvo::EditorStoredDocumentId(m_dlg); }
  void TakeStoredMessage(const StoredMessage& message) override {
    m_dlg.MessageEditor()->setPlainText(QString::fromStdString(message.text));
    EmailDocumentTexts& texts = m_dlg.Mail().Texts();
    texts.MessageText = message.expandedText;
    if (message.email) {
      texts.ExpandedSubject = message.expandedSubject;
      m_dlg.Recipient().Set(&RecipientValues::m_strEmail, message.address);
      m_dlg.m_strSubject = message.subject;
    } else {
      m_dlg.Recipient().Set(&RecipientValues::m_strMobile, message.address);
    }
    m_dlg.UpdateData(false);
  }
  void SendMessage(bool email) override {
    if (email)
      m_dlg.Mail().SendMailDocument();
    else
      SendSmsDocument(m_dlg);
  }

  LoadedPrinterSet& RolePrinters() override { return m_dlg.RolePrinters; }
  OutputPrompts& Prompts() override { return m_prompts; }
  OutputTally& OutputOutcomes() override { return m_dlg.OutputOutcomes; }
  void ShowStatus(const std::string& text, long docNr) override { m_dlg.ShowStatus(text, docNr); }
  void RunCommand(int commandId) override { m_dlg.OnCommand(commandId); }
  void CloseWithoutAsking() override { m_dlg.CloseWithoutAsking = true; }
  bool OpenPreview() override { return m_dlg.Printing().OpenDocumentPreview(); }

  std::vector<OverviewSelection> SelectedOverviewDocuments() override {
    return kalvo::SelectedOverviewDocuments(m_dlg);
  }
  OverviewInvoices OverviewInvoiceRows() override { return CollectOverviewInvoices(m_dlg); }
  void RefillOverview() override { kalvo::RefillOverview(m_dlg); }

  std::string RecipientEmail() const override { return m_dlg.Recipient().Values().m_strEmail; }
  std::string Subject() const override { return m_dlg.m_strSubject; }
  std::string TrimmedMessageText() const override { return TrimmedEditorText(m_dlg.MessageEditor()); }
  bool ClosingWithoutAsking() const override { return m_dlg.CloseWithoutAsking; }

  void StartTimer1(int ms) override { m_dlg.StartTimer1(ms); }

  std::string DateText() const override { return m_dlg.m_strDate; }
  QPoint DateFieldCorner() const override {
    return m_dlg.Control(idc::Date)->mapToGlobal(QPoint(0, 0));
  }
  std::vector<std::string> InvoiceListReportLines() override {
    return m_dlg.Printing().InvoiceListReportLines();
  }

  void SetSearchFieldCaption(const std::string& caption) override {
    if (auto* button = m_dlg.ControlAs<QPushButton>(idc::SearchFieldButton))
      button->setText(QString::fromStdString(caption));
  }
  void SetListHint(const std::string& text) override {
    if (auto* hint = m_dlg.ControlAs<CColorStaticST>(idc::TipsText))
      hint->setText(QString::fromStdString(text));
  }
  void FillColumnNames(const std::vector<std::string>& names) override {
    FillColumnNameList(m_dlg, names);
  }

  std::string SearchTerm() const override { return m_dlg.m_strSearch; }
  void SetSearchTerm(const std::string& term) override { m_dlg.m_strSearch = term; }
  void ClearSelectionList() override { ClearSelectionListRows(m_dlg.SelectionList()); }
  void FillAddressResults() override { FillAddressResultList(m_dlg); }
  void TakeAddress(int row) override { m_dlg.TakeAddress(row); }

  void ResetProductLine() override { m_dlg.OnResetProductLine(); }
  std::string InputProductNumber() const override { return m_dlg.m_strInputProductNumber; }
  void SetInputProductNumber(const std::string& number) override {
    m_dlg.m_strInputProductNumber = number;
  }
  std::string InputDescription() const override { return m_dlg.m_strInputDescription; }
  void SetInputDescription(const std::string& description) override {
    m_dlg.m_strInputDescription = description;
  }
  void TakeProductPick(const ProductPick& pick) override {
    m_dlg.m_strInputExtra = pick.priceScale;
    m_dlg.m_strInputQuantity = pick.quantity;
    m_dlg.m_strInputProductNumber = pick.number;
    m_dlg.m_strInputDescription = pick.description;
    m_dlg.m_strInputUnitPrice = pick.price;
    m_dlg.m_strInputVat = pick.vat;
    m_dlg.ItemGrid()->PutSelectionIntoGrid(
        {pick.quantity, pick.number, pick.description, pick.vat, pick.price, pick.priceScale});
    m_dlg.UpdateData(false);
  }
  EditedCell EditedCellText() override { return EditedOrLastCell(m_dlg); }
  int FillProductResults() override {
    FillProductResultList(m_dlg);
    return m_dlg.SelectionList()->topLevelItemCount();
  }
  void FocusSelectionList() override { m_dlg.SelectionList()->setFocus(); }
  void ContinueBelowTakenProduct() override { kalvo::ContinueBelowTakenProduct(m_dlg); }

 private:
  CKentoDlg& m_dlg;
  DialogPrompts m_prompts;
};

}  // namespace

std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg) {
  return std::make_unique<WindowHostsOf>(dlg);
}

}  // namespace kalvo
