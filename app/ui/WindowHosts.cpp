#include "app/ui/WindowHosts.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/ui/AutomationHooks.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/EditorDocumentFill.h"
#include "app/ui/EditorText.h"
#include "app/ui/EditorValues.h"
#include "app/ui/EditorWork.h"
#include "app/ui/MailCommands.h"
#include "app/ui/MainParts.h"
#include "app/ui/OutputCommands.h"
#include "app/ui/OverviewPart.h"
#include "app/ui/PrintCommands.h"
#include "app/ui/SelectionListRows.h"
#include "app/ui/SmsCommands.h"
#include "data/CountryTable.h"

namespace kalvo {
namespace {

class WindowHostsOf final : public WindowHosts,
                            public OutputHost,
                            public MailHost,
                            public MailJobHost,
                            public ReportHost,
                            public SearchFieldHost,
                            public AddressSearchHost,
                            public ProductSearchHost,
                            public SettingsHost,
                            public TemplateHost,
                            public AutomationHost,
                            public OnlineHost {
 public:
  explicit WindowHostsOf(CKentoDlg& dlg) : d_(dlg), prompts_(&dlg) {}
  OutputHost& Output() override { return *this; }
  MailHost& Mail() override { return *this; }
  MailJobHost& MailJob() override { return *this; }
  ReportHost& Reports() override { return *this; }
  SearchFieldHost& SearchFields() override { return *this; }
  AddressSearchHost& AddressSearch() override { return *this; }
  ProductSearchHost& ProductSearch() override { return *this; }
  SettingsHost& Settings() override { return *this; }
  TemplateHost& Templates() override { return *this; }
  OnlineHost& Online() override { return *this; }
  AutomationHost& AutomaticRuns() override { return *this; }

  QWidget* Window() override { return &d_; }
  void TakeEdits() override { d_.UpdateData(true); }
  void ShowValues() override { d_.UpdateData(false); }
  int DocumentType() const override { return d_.DocumentType; }
  void SetActingType(int type) override { d_.DocumentType = type; }
  std::string PaymentTerm() const override { return d_.m_strPaymentTerm; }
  void SetPaymentTerm(const std::string& term) override { d_.m_strPaymentTerm = term; }
  DocumentHeaderValues EditorHeader() override { return EditorValues(d_).record; }
  std::string CountryText() const override {
    return d_.CountryCombo()->currentText().toStdString();
  }
  std::string MessageText() const override {
    return d_.MessageEditor()->toPlainText().toStdString();
  }
  void FocusMessageEditor() override { d_.MessageEditor()->setFocus(); }

  DocumentRecord& CurrentDocument() override { return d_.CurrentDocument(); }
  void BuildCurrentDocument() override { BuildDocumentRecord(d_); }
  int EditorStoredDocumentId() const override { return kalvo::EditorStoredDocumentId(d_); }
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
    d_.UpdateData(false);
  }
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
  void RunCommand(int commandId) override { d_.OnCommand(commandId); }
  void CloseWithoutAsking() override { d_.CloseWithoutAsking = true; }
  bool OpenPreview() override { return d_.Printing().OpenDocumentPreview(); }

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
  void TakeProductPick(const ProductPick& pick) override {
    d_.m_strInputExtra = pick.priceScale;
    d_.m_strInputQuantity = pick.quantity;
    d_.m_strInputProductNumber = pick.number;
    d_.m_strInputDescription = pick.description;
    d_.m_strInputUnitPrice = pick.price;
    d_.m_strInputVat = pick.vat;
    d_.ItemGrid()->PutSelectionIntoGrid(
        {pick.quantity, pick.number, pick.description, pick.vat, pick.price, pick.priceScale});
    d_.UpdateData(false);
  }
  EditedCell EditedCellText() override { return EditedOrLastCell(d_); }
  int FillProductResults() override {
    FillProductResultList(d_);
    return d_.SelectionList()->topLevelItemCount();
  }
  void FocusSelectionList() override { d_.SelectionList()->setFocus(); }
  void ContinueBelowTakenProduct() override { kalvo::ContinueBelowTakenProduct(d_); }

  std::vector<std::vector<std::string>> GridLines() const override { return TakeGridRows(d_); }
  void PutGridLines(const std::vector<std::vector<std::string>>& lines) override {
    PutGridRows(d_, lines);
  }
  void SetupGridColumns(bool dunningLetter) override {
    if (dunningLetter)
      d_.SetupGridColumnsB();
    else
      d_.SetupGridColumnsA();
  }
  void PostCommand(int commandId) override { d_.PostCommand(commandId); }
  void UpdateTitle(int profile) override { d_.UpdateTitle(profile); }
  void SelectOverviewDocument(int documentId) override {
    const int row = FindOverviewRow(d_, documentId);
    if (row < 0) return;
    const QSignalBlocker quiet(d_.Overview());
    d_.Overview()->clearSelection();
    d_.Overview()->SetCurrentRow(row);
    d_.Overview()->SetRowSelected(row, true);
  }
  void ShowConditionsLine() override { d_.Control(idc::ConditionsLine)->show(); }
  void RefreshListLayout() override {
    d_.SetupListFonts();
    d_.CalcGridLayout(false);
    d_.OnCalculateTotals();
  }

  void ShowStatus(const std::string& text) override { d_.ShowStatus(text); }
  void SetSubject(const std::string& subject) override { d_.m_strSubject = subject; }
  void SetMessageText(const std::string& text) override {
    d_.MessageEditor()->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));
  }
  void UpdateSmsCounter() override { kalvo::UpdateSmsCounter(d_); }
  std::string RecipientMobile() const override { return d_.Recipient().Values().m_strMobile; }
  TemplateConditions Conditions() const override {
    TemplateConditions c;
    for (const auto& [condition, field] : kTextConditions) c.*condition = d_.*field;
    for (const auto& [condition, field] : kNumberConditions) c.*condition = d_.*field;
    return c;
  }
  void SetConditions(const TemplateConditions& c) override {
    for (const auto& [condition, field] : kTextConditions) d_.*field = c.*condition;
    for (const auto& [condition, field] : kNumberConditions) d_.*field = c.*condition;
  }
  void ReplaceGridLines(const std::vector<std::vector<std::string>>& lines) override {
    d_.ItemGrid()->setRowCount(0);
    PutGridRows(d_, lines);
  }
  void SetRecipientField(std::string RecipientValues::*field, const std::string& value) override {
    d_.Recipient().Set(field, value);
  }
  void SelectCountry(const std::string& country) override {
    d_.CountryCombo()->setCurrentIndex(FindCountry(country));
  }
  void SetDispatchWay(int way) override { d_.m_nDispatchWay = way; }
  void SwitchToLetter() override { d_.OnTypeLetter(); }
  void SetDocumentType(int type) override { d_.SetDocumentType(type); }
  bool TakeCustomer(int customerNumber) override {
    return kalvo::TakeCustomer(d_, customerNumber);
  }
  void SetStatusLineText(const std::string& text) override {
    d_.StatusLine()->setText(QString::fromStdString(text));
  }
  int LastSavedId() const override { return d_.LastSavedId(); }
  AutomationRecord& Automation() override { return d_.Automation(); }

  std::string RecipientStreet() const override { return d_.Recipient().Values().m_strStreet; }
  std::string RecipientPostcode() const override { return d_.Recipient().Values().m_strPostcode; }
  std::string RecipientTown() const override { return d_.Recipient().Values().m_strTown; }

  void CalculateTotals() override { d_.OnCalculateTotals(); }
  void UpdateConditionsLine() override { d_.UpdateConditionsLine(); }

 private:
  // The window's field of each template condition, one table for both directions.
  using C = TemplateConditions;
  static constexpr std::pair<std::string C::*, std::string CKentoDlg::*> kTextConditions[] = {
      {&C::discount, &CKentoDlg::m_strDiscountPercent},
      {&C::skonto, &CKentoDlg::m_strSkontoPercent},
      {&C::paymentTerm, &CKentoDlg::m_strPaymentTerm},
      {&C::validity, &CKentoDlg::m_strValidity},
      {&C::reference, &CKentoDlg::m_strReference},
  };
  static constexpr std::pair<int C::*, int CKentoDlg::*> kNumberConditions[] = {
      {&C::paymentMethod, &CKentoDlg::m_nPaymentMethod},
      {&C::dispatch, &CKentoDlg::m_nDispatchWay},
      {&C::productRowLines, &CKentoDlg::m_nItemRowLines},
  };

  CKentoDlg& d_;
  DialogPrompts prompts_;
};

}  // namespace

std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg) {
  return std::make_unique<WindowHostsOf>(dlg);
}

}  // namespace kalvo
