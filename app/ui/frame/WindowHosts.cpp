#include "app/ui/frame/WindowHosts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/editor/EditorText.h"
#include "app/ui/editor/EditorValues.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/MainParts.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/widgets/KeyHold.h"
#include "core/CommandIds.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/CountryTable.h"
#include "data/SearchState.h"

namespace kalvo {
namespace {

class WindowHostsOf final : public WindowHosts,
                            public MailJobHost,
                            public EditorWiringHost,
                            public ItemGridHost {
 public:
  explicit WindowHostsOf(CKentoDlg& dlg) : m_dlg(dlg) {}
  MailJobHost& MailJob() override { return *this; }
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

  void OnCommand(int id) override { m_dlg.OnCommand(id); }

  ItemGridPart& Grid() override { return *m_dlg.ItemGrid(); }
  CProduktStrg* ProductEntryPanel() override { return m_dlg.ProductEntryPanel(); }

  QWidget* Control(int id) const override { return m_dlg.Control(id); }
  void TakeEdits() override { m_dlg.UpdateData(true); }

  void RunCommand(int commandId) override { m_dlg.OnCommand(commandId); }

  void SelectDocument(int id) override { m_dlg.Overview()->SelectDocument(id); }
  void SetSelectedDispatch(int way) override { m_dlg.Overview()->SetSelectedDispatch(way); }

  void StartTimer1(int ms) override { m_dlg.StartTimer1(ms); }

  void CalculateTotals() override { m_dlg.View().OnCalculateTotals(); }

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
