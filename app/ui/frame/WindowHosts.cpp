#include "app/ui/frame/WindowHosts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>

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
#include "app/ui/frame/MainParts.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/search/SelectionListRows.h"
#include "core/CommandIds.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/Vocabulary.h"
#include "data/CountryTable.h"
#include "data/SearchState.h"

namespace kalvo {
namespace {

class WindowHostsOf final : public WindowHosts,
                            public MailJobHost,
                            public AddressSearchHost,
                            public ProductSearchHost,
                            public NetworkHost,
                            public ProductLineHost,
                            public SelectionListHost,
                            public EditorWiringHost,
                            public ItemGridHost {
 public:
  explicit WindowHostsOf(CKentoDlg& dlg) : m_dlg(dlg) {}
  MailJobHost& MailJob() override { return *this; }
  AddressSearchHost& AddressSearch() override { return *this; }
  ProductSearchHost& ProductSearch() override { return *this; }
  NetworkHost& Network() override { return *this; }
  ProductLineHost& ProductLine() override { return *this; }
  SelectionListHost& SelectionListActions() override { return *this; }
  EditorWiringHost& EditorInput() override { return *this; }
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
      panel->ShowBesideEditor(ProductPanelPlace(column),
                              !IsDunningLetterType(m_dlg.DocumentType()) && m_dlg.ExtendedProductInput());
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
  QTreeWidget* SelectionList() override { return m_dlg.SelectionList(); }
  int MaxWindowHeight() const override { return m_dlg.Arrangement().MaxWindowHeight(); }

  QTextEdit* MessageEditor() override { return m_dlg.MessageEditor(); }
  void OnCommand(int id) override { m_dlg.OnCommand(id); }

  RecipientPart& RecipientBlock() override { return m_dlg.Recipient(); }
  ItemGridPart& Grid() override { return *m_dlg.ItemGrid(); }
  CProduktStrg* ProductEntryPanel() override { return m_dlg.ProductEntryPanel(); }
  bool ExtendedProductInput() const override { return m_dlg.ExtendedProductInput(); }
  void SetExtendedProductInput(bool on) override { m_dlg.SetExtendedProductInput(on); }
  void LayoutMainView(bool largeList) override { m_dlg.Arrangement().LayoutMainView(largeList); }
  void SearchByCustomerNumber(const std::string& number) override {
    m_dlg.AddressSearch().SearchByCustomerNumber(number);
  }

  QWidget* Window() override { return &m_dlg; }
  QWidget* Control(int id) const override { return m_dlg.Control(id); }
  void TakeEdits() override { m_dlg.UpdateData(true); }
  void ShowValues() override { m_dlg.UpdateData(false); }


  void ShowStatus(const std::string& text, long docNr) override { m_dlg.ShowStatus(text, docNr); }
  void RunCommand(int commandId) override { m_dlg.OnCommand(commandId); }

  void SelectDocument(int id) override { m_dlg.Overview()->SelectDocument(id); }
  void SetSelectedDispatch(int way) override { m_dlg.Overview()->SetSelectedDispatch(way); }
  void RefillOverview() override { m_dlg.Refill().Run(); }

  void StartTimer1(int ms) override { m_dlg.StartTimer1(ms); }

  std::string SearchTerm() const override { return m_dlg.Texts().m_strSearch; }
  void SetSearchTerm(const std::string& term) override {
    m_dlg.SetText(&WindowTexts::m_strSearch, term);
  }
  void ClearSelectionList() override { ClearSelectionListRows(m_dlg.SelectionList()); }
  void FillAddressResults() override { FillAddressResultList(m_dlg.SelectionList()); }
  void TakeAddress(int row) override { m_dlg.RecipientActions().TakeAddress(row); }

  void ResetProductLine() override { m_dlg.ProductLine().OnResetProductLine(); }
  std::string InputProductNumber() const override {
    return m_dlg.ItemGrid()->ProductEntry().number;
  }
  void SetInputProductNumber(const std::string& number) override {
    m_dlg.ItemGrid()->SetEntry(&ProductInput::number, number);
  }
  std::string InputDescription() const override {
    return m_dlg.ItemGrid()->ProductEntry().description;
  }
  void SetInputDescription(const std::string& description) override {
    m_dlg.ItemGrid()->SetEntry(&ProductInput::description, description);
  }
  void TakeProductPick(const ProductPick& pick) override {
    m_dlg.ItemGrid()->SetProductEntry(
        {pick.quantity, pick.number, pick.description, pick.vat, pick.price, pick.priceScale});
    m_dlg.ItemGrid()->PutSelectionIntoGrid(
        {pick.quantity, pick.number, pick.description, pick.vat, pick.price, pick.priceScale});
    m_dlg.UpdateData(false);
  }
  EditedCell EditedCellText() override { return EditedOrLastCell(*m_dlg.ItemGrid()); }
  int FillProductResults() override {
    FillProductResultList(m_dlg.SelectionList());
    return m_dlg.SelectionList()->topLevelItemCount();
  }
  void FocusSelectionList() override { m_dlg.SelectionList()->setFocus(); }
  // cmd::CellDown and a Tab to the cell editor (both posted), so editing goes on below.
  void ContinueBelowTakenProduct() override {
    m_dlg.PostCommand(cmd::CellDown);
    if (QWidget* editor = m_dlg.Control(idc::CellEditor)) {
      QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
      QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
    }
  }

  void PostCommand(int commandId) override { m_dlg.PostCommand(commandId); }


  void CalculateTotals() override { m_dlg.View().OnCalculateTotals(); }

  OverviewPart& Overview() override { return *m_dlg.Overview(); }
  int FindOverviewRow(int id) override { return m_dlg.OverviewList().FindRow(id); }

  void UpdateTitle() override { m_dlg.UpdateTitle(m_dlg.CurrentProfileIndex(), true); }
  void InsertOverviewRowFromRecord(const std::string& record) override {
    m_dlg.OverviewList().InsertRowFromRecord(record);
  }
  void MarkDocumentDeleted(int id) override { m_dlg.OverviewList().MarkDeleted(id); }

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
};

}  // namespace

std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg) {
  return std::make_unique<WindowHostsOf>(dlg);
}

}  // namespace kalvo
