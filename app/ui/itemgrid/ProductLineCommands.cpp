/*
 * Carries out the commands that concern the product input line and the item list as a whole. A
 * static table ties command and control ids to the methods, which work directly on the grid, the
 * document and the window's controls. What the product panel and the address search have to do
 * leaves as a signal instead. The panel switch is kept in a member and in the stored values, and
 * both are set together.
 */
#include "app/ui/itemgrid/ProductLineCommands.h"

#include <QApplication>
#include <QTextEdit>

#include "app/editor/CellCodes.h"
#include "app/editor/RecipientFill.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "core/CommandIds.h"
#include "core/MessageList.h"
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
  // The table is static, so the returned span stays valid after the call.
  return kCommands;
}

void ProductLineCommands::OnResetProductFields() {
  // The price scale stays: it belongs to the row the line was taken from.
  ProductInput entry;
  entry.scale = m_grid.ProductEntry().scale;
  m_grid.SetProductEntry(entry);
}

void ProductLineCommands::OnResetProductLine() { m_grid.SetProductEntry({}); }

void ProductLineCommands::OnClearProductList() {
  OnResetProductFields();
  m_grid.ClearLines();
  // The input line and the rows are emptied for every type. A receipt then gets its configured
  // template as the message, a correspondence type an empty message, and other types keep both
  // message and subject.
  const int type = m_document.Type();
  QTextEdit* message = m_controls.ControlAs<QTextEdit>(idc::MessageEditor);
  if (type == kReceipt) {
    message->setPlainText(QString::fromStdString(Config().QUITTUNGVORLAGE).replace("\r\n", "\n"));
  } else if (IsCorrespondenceType(type)) {
    message->clear();
  } else {
    return;
  }
  // The subject lives in the document and in its control; emptying one alone would leave the two
  // apart.
  m_document.Texts().subject.clear();
  if (QWidget* subject = m_controls.Control(idc::Subject)) subject->setProperty("text", QString());
}

void ProductLineCommands::OnToggleExtendedProductInput() {
  // The stored value is the opposite switch: "1" keeps the panel away at the next start.
  const bool on = !m_extendedInput;
  m_extendedInput = on;
  StoreValueString(kValueExtendedProductInput, on ? "0" : "1", TellByMessageBox());
  emit extendedInputToggled(on);
}

// Unlike the toggle this emits no signal, so a caller has to hide the panel itself.
void ProductLineCommands::SwitchOffExtendedInput() {
  m_extendedInput = false;
  StoreValueString(kValueExtendedProductInput, "1", TellByMessageBox());
}

void ProductLineCommands::OnToggleProductListSize() {
  // The open edit ends first, before the layout can move the grid under the editor; this happens
  // for correspondence types too.
  m_grid.OnKillfocusCellEditor();
  if (IsCorrespondenceType(m_document.Type())) return;
  m_grid.SetLargeList(!m_grid.LargeList());
  m_layout.LayoutMainView(m_grid.LargeList());
}

void ProductLineCommands::OnEnterKey() {
  // Taken first, so that the contact line read below is the one just typed.
  m_exchange.Take();
  QWidget* focus = QApplication::focusWidget();
  if (focus == m_controls.Control(idc::Recipient1)) {
    emit customerNumberEntered(ContactLineCustomerNumber(m_document.Recipient().recipient1));
    return;
  }
  if (focus != m_controls.Control(idc::CellEditor) || m_grid.CurrentCell() == 0) return;
  int row, column;
  SplitCellCode(m_grid.CurrentCell(), row, column);
  if (column != 2) return;
  m_grid.LookUpTypedProductNumber();
}

}  // namespace kalvo
