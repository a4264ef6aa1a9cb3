#include "app/ui/frame/WindowHosts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/editor/EditorText.h"
#include "app/ui/editor/EditorValues.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/widgets/KeyHold.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/mail/MailCommands.h"
#include "app/ui/frame/MainParts.h"
#include "app/ui/output/OutputCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "app/ui/output/PrintCommands.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/mail/SmsCommands.h"
#include "core/CommandIds.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/Vocabulary.h"
#include "data/CountryTable.h"
#include "data/SearchState.h"

namespace kalvo {
namespace {

class WindowHostsOf final : public WindowHosts,
                            public OutputHost,
                            public MailHost,
                            public MailJobHost,
                            public ReportHost,
                            public SettingsHost,
                            public AutomationHost,
                            public OnlineHost,
                            public SmsHost,
                            public EditorWiringHost,
                            public ItemGridHost,
                            public DunningHost {
 public:
  explicit WindowHostsOf(CKentoDlg& dlg) : m_dlg(dlg), m_prompts(&dlg) {}
  OutputHost& Output() override { return *this; }
  MailHost& Mail() override { return *this; }
  MailJobHost& MailJob() override { return *this; }
  ReportHost& Reports() override { return *this; }
  SettingsHost& Settings() override { return *this; }
  OnlineHost& Online() override { return *this; }
  AutomationHost& AutomaticRuns() override { return *this; }
  SmsHost& SmsDocuments() override { return *this; }
  EditorWiringHost& EditorInput() override { return *this; }
  DunningHost& Dunnings() override { return *this; }
  ItemGridHost& GridEditing() override { return *this; }
  void PostGridContextMenu() override { m_dlg.PostDialogMessage(kMsgGridContextMenu, 0); }

  int DescriptionEditorLines() const override { return m_dlg.Arrangement().MaxWindowHeight() == 600 ? 3 : 6; }
  // The grid and its totals (the overview too, beside the description editor) are disabled
  // while a cell is edited.
  void ShowProductPanel(EditMoment moment, int column) override {
    CProduktStrg* panel = m_dlg.ProductEntryPanel();
    const bool ended = moment == EditMoment::Ended;
    if (panel && ended) panel->OnEditEnded(m_dlg.ItemGrid()->CurrentCell() != 0);
    if (panel && !ended)
      panel->ShowBesideEditor(
          ProductPanelPlace(column),
          !IsDunningLetterType(m_dlg.DocumentType()) && m_dlg.ProductLine().ExtendedProductInput());
    for (int id : {idc::ItemGrid, idc::Subtotal1, idc::DiscountAmount, idc::Subtotal2, idc::VatAmount,
                   idc::SkontoAmount, idc::FinalAmount})
      m_dlg.Control(id)->setEnabled(ended);
    // Only a description edit disables the overview; any end enables it, whichever cell it was.
    if (column == 3 || ended) m_dlg.Control(idc::OverviewList)->setEnabled(ended);
  }
  void LeaveEditor() override {
    m_dlg.Control(idc::SearchButton)->setFocus();
    if (CProduktStrg* panel = m_dlg.ProductEntryPanel()) panel->hide();
  }
  void ParkFocus() override { m_dlg.Control(idc::Recipient1)->setFocus(); }
  void SearchTypedProductNumber() override {
    SearchState().ProductSearchTakeSingle = 1;
    m_dlg.PostCommand(cmd::SearchProduct);
    // Keys typed meanwhile (a scanner's next number) wait for the lookup and what it opens.
    auto* hold = m_dlg.findChild<KeyHold*>();
    if (!hold) hold = new KeyHold(&m_dlg);
    hold->Hold();
  }
  void SetStatusText(const std::string& text) override { m_dlg.SetStatusText(text); }

  QTextEdit* MessageEditor() override { return m_dlg.MessageEditor(); }
  void OnCommand(int id) override { m_dlg.OnCommand(id); }

  ItemGridPart& Grid() override { return *m_dlg.ItemGrid(); }
  CProduktStrg* ProductEntryPanel() override { return m_dlg.ProductEntryPanel(); }

  QWidget* Window() override { return &m_dlg; }
  QWidget* Control(int id) const override { return m_dlg.Control(id); }
  void TakeEdits() override { m_dlg.UpdateData(true); }
  void ShowValues() override { m_dlg.UpdateData(false); }
  DocumentHeaderValues EditorHeader() override {
    return EditorValues(m_dlg.Document(), m_dlg.Recipient().CountryCode(),
                        m_dlg.ItemGrid()->Totals())
        .record;
  }
  std::string CountryText() const override {
    return m_dlg.CountryCombo()->currentText().toStdString();
  }
  void FocusMessageEditor() override { m_dlg.MessageEditor()->setFocus(); }

  DocumentRecord& CurrentDocument() override { return m_dlg.CurrentDocument(); }
  void BuildCurrentDocument() override { m_dlg.DocumentFill().BuildDocumentRecord(); }
  void TakeStoredMessage(const StoredMessage& message) override {
    SetEditorText(m_dlg.MessageEditor(), QString::fromStdString(message.text));
    EmailDocumentTexts& texts = m_dlg.Mail().Texts();
    texts.MessageText = message.expandedText;
    if (message.email) {
      texts.ExpandedSubject = message.expandedSubject;
      m_dlg.Recipient().Set(&RecipientValues::m_strEmail, message.address);
      m_dlg.Document().Texts().m_strSubject = message.subject;
    } else {
      m_dlg.Recipient().Set(&RecipientValues::m_strMobile, message.address);
    }
    m_dlg.UpdateData(false);
  }
  void SendMessage(bool email) override {
    if (email)
      m_dlg.Mail().SendMailDocument();
    else
      m_dlg.SmsDocuments().SendSmsDocument();
  }

  LoadedPrinterSet& RolePrinters() override { return m_dlg.RolePrinters(); }
  OutputPrompts& Prompts() override { return m_prompts; }
  OutputTally& OutputOutcomes() override { return m_dlg.OutputOutcomes(); }
  void ShowStatus(const std::string& text, long docNr) override { m_dlg.ShowStatus(text, docNr); }
  void RunCommand(int commandId) override { m_dlg.OnCommand(commandId); }
  void CloseWithoutAsking() override { m_dlg.CloseWithoutAsking(); }
  bool OpenPreview() override { return m_dlg.Printing().OpenDocumentPreview(); }

  int SelectedDocument() const override { return m_dlg.Overview()->SelectedDocument(); }
  void SelectDocument(int id) override { m_dlg.Overview()->SelectDocument(id); }
  int SelectedDispatch() const override { return m_dlg.Overview()->SelectedDispatch(); }
  void SetSelectedDispatch(int way) override { m_dlg.Overview()->SetSelectedDispatch(way); }
  std::vector<OverviewSelection> SelectedOverviewDocuments() override {
    return m_dlg.OverviewList().SelectedDocuments();
  }
  OverviewInvoices OverviewInvoiceRows() override { return m_dlg.OverviewList().CollectInvoices(); }
  void RefillOverview() override { m_dlg.Refill().Run(); }
  void ClearOverviewFilter() override { m_dlg.Overview()->Query().m_strHeaderWhere.clear(); }

  bool ClosingWithoutAsking() const override { return m_dlg.ClosingWithoutAsking(); }

  void StartTimer1(int ms) override { m_dlg.StartTimer1(ms); }

  QPoint DateFieldCorner() const override {
    return m_dlg.Control(idc::Date)->mapToGlobal(QPoint(0, 0));
  }
  std::vector<std::string> InvoiceListReportLines() override {
    return m_dlg.Printing().InvoiceListReportLines();
  }


  std::vector<std::vector<std::string>> GridLines() const override { return TakeGridRows(*m_dlg.ItemGrid()); }
  void PutGridLines(const std::vector<std::vector<std::string>>& lines) override {
    PutGridRows(*m_dlg.ItemGrid(), lines);
  }
  void SetupGridColumns(bool dunningLetter) override {
    if (dunningLetter)
      m_dlg.View().SetupGridColumnsB();
    else
      m_dlg.View().SetupGridColumnsA();
  }
  void PostCommand(int commandId) override { m_dlg.PostCommand(commandId); }
  void UpdateTitle(int profile) override { m_dlg.UpdateTitle(profile); }
  void SelectOverviewDocument(int documentId) override {
    if (m_dlg.OverviewList().FindRow(documentId) < 0) return;
    m_dlg.Overview()->SelectDocumentRow(documentId);
  }
  void ShowConditionsLine() override { m_dlg.Control(idc::ConditionsLine)->show(); }
  void RefreshListLayout() override {
    m_dlg.View().SetupListFonts();
    m_dlg.View().CalcGridLayout(false);
    m_dlg.View().OnCalculateTotals();
  }

  void ShowStatus(const std::string& text) override { m_dlg.ShowStatus(text); }
  void SetMessageText(const std::string& text) override {
    SetEditorText(m_dlg.MessageEditor(), QString::fromStdString(text).replace("\r\n", "\n"));
  }
  void SelectCountry(const std::string& country) override {
    m_dlg.CountryCombo()->setCurrentIndex(FindCountry(country));
  }
  void SwitchToLetter() override { m_dlg.TypeChoice().OnTypeLetter(); }
  void SetDocumentType(int type) override { m_dlg.View().SetDocumentType(type); }
  bool TakeCustomer(int customerNumber) override {
    return kalvo::TakeCustomer(m_dlg, customerNumber);
  }
  void SetStatusLineText(const std::string& text) override {
    m_dlg.StatusLine()->setText(QString::fromStdString(text));
  }
  int LastSavedId() const override { return m_dlg.Saving().LastSavedId(); }
  AutomationRecord& Automation() override { return m_dlg.Automation(); }

  void CalculateTotals() override { m_dlg.View().OnCalculateTotals(); }

  OverviewPart& Overview() override { return *m_dlg.Overview(); }

 private:
  // Where the product panel stands beside the editor of the column.
  QPoint ProductPanelPlace(int column) const {
    const int height = m_dlg.Arrangement().MaxWindowHeight();
    if (height <= 12600) return QPoint(546, 231);
    QRect e = m_dlg.Control(idc::CellEditor)->geometry();
    int drop = column == 3 ? 100 + (height == 600 ? 10 : 0) + (height <= 768 ? 70 : 0) : 0;
    return m_dlg.mapToGlobal(QPoint(e.right() + (height == 600 ? 30 : 100), e.bottom() - drop));
  }

  CKentoDlg& m_dlg;
  DialogPrompts m_prompts;
};

}  // namespace

std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg) {
  return std::make_unique<WindowHostsOf>(dlg);
}

}  // namespace kalvo
