#include "app/ui/itemgrid/ProductLineCommands.h"

#include <QApplication>
#include <QTextEdit>

#include "app/editor/CellCodes.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/itemgrid/ProductLineHost.h"
#include "app/ui/editor/RecipientPart.h"
#include "core/CommandIds.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"

namespace kalvo {

std::span<const PartCommand<ProductLineCommands>> ProductLineCommands::Commands() {
  using P = ProductLineCommands;
  static const PartCommand<P> kCommands[] = {
      {cmd::ResetProductFields, &P::OnResetProductFields},
      {idc::ResetProductLineButton, &P::OnResetProductLine},
      {idc::ClearGridButton, &P::OnClearProductList},
      {cmd::ToggleExtendedProductInput, &P::OnToggleExtendedProductInput},
      {cmd::ToggleProductListSize, &P::OnToggleProductListSize},
      {cmd::EnterKey, &P::OnEnterKey},
  };
  return kCommands;
}

void ProductLineCommands::OnResetProductFields() {
  // The price scale stays: it belongs to the row the line was taken from.
  ProductInput entry;
  entry.scale = m_host.Grid().ProductEntry().scale;
  m_host.Grid().SetProductEntry(entry);
}

void ProductLineCommands::OnResetProductLine() { m_host.Grid().SetProductEntry({}); }

void ProductLineCommands::OnClearProductList() {
  OnResetProductFields();
  m_host.Grid().ClearLines();
  const int type = m_document.Type();
  QTextEdit* message = m_host.MessageEditor();
  if (type == kReceipt) {
    message->setPlainText(QString::fromStdString(Config().QUITTUNGVORLAGE).replace("\r\n", "\n"));
  } else if (IsCorrespondenceType(type)) {
    message->clear();
  } else {
    return;
  }
  m_document.Texts().m_strSubject.clear();
  if (QWidget* subject = m_host.Control(idc::Subject)) subject->setProperty("text", QString());
}

void ProductLineCommands::OnToggleExtendedProductInput() {
  // The stored value is the opposite switch: "1" keeps the panel away at the next start.
  const bool on = !m_host.ExtendedProductInput();
  m_host.SetExtendedProductInput(on);
  StoreValueString(kValueExtendedProductInput, on ? "0" : "1");
  if (CProduktStrg* panel = m_host.ProductEntryPanel()) panel->setVisible(on);
}

void ProductLineCommands::OnToggleProductListSize() {
  ItemGridPart& grid = m_host.Grid();
  grid.OnKillfocusCellEditor();
  if (IsCorrespondenceType(m_document.Type())) return;
  grid.SetLargeList(!grid.LargeList());
  m_host.LayoutMainView(grid.LargeList());
}

void ProductLineCommands::OnEnterKey() {
  m_host.TakeEdits();
  QWidget* focus = QApplication::focusWidget();
  if (focus == m_host.Control(idc::Recipient1)) {
    m_host.SearchByCustomerNumber(
        ContactLineCustomerNumber(m_document.Recipient().m_strRecipient1));
    return;
  }
  ItemGridPart& grid = m_host.Grid();
  if (focus != m_host.Control(idc::CellEditor) || grid.CurrentCell() == 0) return;
  int row, column;
  SplitCellCode(grid.CurrentCell(), row, column);
  if (column != 2) return;
  grid.LookUpTypedProductNumber();
}

}  // namespace kalvo
