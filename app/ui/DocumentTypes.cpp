// Choosing the document type: the title above the recipient block, the visible panels, the
// item grid's column set; the type commands and the type menu.
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>

#include "app/editor/DocumentTypeLayout.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/WindowLayout.h"
#include "core/CommandIds.h"
#include "core/Vocabulary.h"
#include "core/valuetable/StoredValues.h"
#include "app/ui/EditorLayoutAndSelection.h"
#include "app/ui/OverviewRefill.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

void SetupColumns(CKentoDlg& d, const GridColumnSet& set) {
  QTableWidget* grid = d.ItemGrid();
  d.ItemGrid()->SetDescriptionEditWidth(std::max(10, d.ItemGrid()->CalcGridColumnWidths(DescriptionMeasure::Sample)));
  grid->setRowCount(0);
  grid->setColumnCount(0);
  grid->setColumnCount(int(set.size()));
  for (int c = 0; c < int(set.size()); ++c) {
    auto* header = new QTableWidgetItem(QString::fromUtf8(set[size_t(c)].caption));
    header->setTextAlignment((set[size_t(c)].rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                             Qt::AlignVCenter);
    grid->setHorizontalHeaderItem(c, header);
    int width = set[size_t(c)].width;
    grid->setColumnHidden(c, width == 0);
    if (width > 0) grid->setColumnWidth(c, width);
  }
}

}  // namespace

void CKentoDlg::SetupGridColumnsA() { SetupColumns(*this, ItemGridColumns()); }
void CKentoDlg::SetupGridColumnsB() { SetupColumns(*this, DunningGridColumns()); }

void CKentoDlg::SetDunningGridCaptions(bool on) {
  const int ids[] = {idc::ItemGrid,       idc::Subtotal1Group,   idc::Subtotal1,  idc::DiscountGroup,
                     idc::DiscountAmount, idc::FinalAmountGroup, idc::FinalAmount};
  QTableWidget* grid = ItemGrid();
  QTableWidgetItem* first = grid->columnCount() > 1 ? grid->horizontalHeaderItem(1) : nullptr;
  if (on) {
    ControlAs<QGroupBox>(idc::DiscountGroup)->setTitle("Mahnspesen");
    if (grid->columnWidth(1) != 75) SetupGridColumnsB();
  } else {
    ControlAs<QGroupBox>(idc::DiscountGroup)->setTitle("Rabatt");
    if (first && first->text().startsWith("Rechn.Datum")) SetupGridColumnsA();
  }
  for (int id : ids) Control(id)->setVisible(on);
}

void CKentoDlg::ShowPanelsForType(int type) {
  // Another panel set takes the normal arrangement: the overview and the lists come back.
  Arrangement().LayoutMessageEditor(false);
  PanelSet set = LookOfDocumentType(type, State().ManualDunningStage).panels;
  switch (set) {
    case PanelSet::ItemsWithDispatchPreset:
      Conditions().Set(&ConditionValues::m_nDispatchWay, Stored().DefaultDispatchWay);
      [[fallthrough]];
    case PanelSet::Items:
      Arrangement().ShowSmsPanel(false);
      Arrangement().ShowEmailPanel(false);
      SetDunningGridCaptions(false);
      Arrangement().ShowGridPanel(true);
      break;
    case PanelSet::Dunning:
      Arrangement().ShowGridPanel(false);
      Arrangement().ShowEmailPanel(false);
      Arrangement().ShowSmsPanel(false);
      SetDunningGridCaptions(true);
      break;
    case PanelSet::Sms:
      SetDunningGridCaptions(false);
      Arrangement().ShowGridPanel(false);
      Arrangement().ShowEmailPanel(false);
      Arrangement().ShowSmsPanel(true);
      break;
    case PanelSet::Email:
      SetDunningGridCaptions(false);
      Arrangement().ShowGridPanel(false);
      Arrangement().ShowSmsPanel(false);
      Arrangement().ShowEmailPanel(true);
      break;
    case PanelSet::Letter:
    case PanelSet::Receipt:
      SetDunningGridCaptions(false);
      Arrangement().ShowGridPanel(false);
      Arrangement().ShowSmsPanel(false);
      Arrangement().ShowEmailPanel(false);
      if (set == PanelSet::Letter)
        Arrangement().ShowLetterPanel(true);
      else
        Arrangement().ShowReceiptPanel(true);
      break;
    case PanelSet::None:
      break;
  }
}

void CKentoDlg::SetDocumentType(int type) {
  m_documentType = type;
  UpdateConditionsLine();
  if (ItemGrid()->LargeList()) {
    ItemGrid()->SetLargeList(false);
    Arrangement().LayoutMainView(false);
  }
  // A negative skonto is the stored stage of a manual dunning letter, not a percentage.
  if (type != kManualDunning && LeadingInteger(m_conditions->Values().m_strSkontoPercent) < 0)
    m_conditions->Set(&ConditionValues::m_strSkontoPercent, {});
  if (type > kLastDocumentType || type == kUnknownDocumentType) {
    OnCalculateTotals();
    return;
  }
  DocumentTypeLook look = LookOfDocumentType(type, State().ManualDunningStage);
  auto* title = ControlAs<CColorStaticST>(idc::DocumentTitle);
  title->SetBkColor(long(look.background));
  title->SetTextColor(long(look.textColour));
  title->setText(QString::fromStdString(look.title));
  ShowPanelsForType(type);
  OnCalculateTotals();
}

namespace {

// A type chosen while the overview is still being read comes after the list and the
// announcement of its first row: both set the editor to that row's type, and would otherwise
// undo the choice.
void ChooseType(CKentoDlg& dlg, int type) {
  if (RunWaitingOverviewRefill(dlg)) QCoreApplication::sendPostedEvents(&dlg, QEvent::MetaCall);
  dlg.SetDocumentType(type);
}

}  // namespace

void CKentoDlg::OnTypeInvoice() { ChooseType(*this, kInvoice); }
void CKentoDlg::OnTypeProforma() { ChooseType(*this, kProformaInvoice); }
void CKentoDlg::OnTypeOffer() { ChooseType(*this, kOffer); }
void CKentoDlg::OnTypeOrderConfirmation() { ChooseType(*this, kOrderConfirmation); }
void CKentoDlg::OnTypeDeliveryNote() { ChooseType(*this, kDeliveryNote); }
void CKentoDlg::OnTypeEstimate() { ChooseType(*this, kCostEstimate); }
void CKentoDlg::OnTypeLetter() { ChooseType(*this, kLetter); }
void CKentoDlg::OnTypeEmail() { ChooseType(*this, kEmail); }
void CKentoDlg::OnTypeDunning1() { ChooseType(*this, kDunning1); }
void CKentoDlg::OnTypeDunning2() { ChooseType(*this, kDunning2); }
void CKentoDlg::OnTypeDunningManual() { ChooseType(*this, kManualDunning); }
void CKentoDlg::SetTypeDunning3() { SetDocumentType(kDunning3); }

void CKentoDlg::OnTypeReceipt() {
  ChooseType(*this, kReceipt);
  if (MessageEditor()->toPlainText().isEmpty())
    MessageEditor()->setPlainText(QString::fromStdString(Config().QUITTUNGVORLAGE).replace("\r\n", "\n"));
}

void CKentoDlg::OnTypeSms() {
  if (Config().SMSSERVICE == 0) {
    ShowMessage("Sie haben keinen SMS-Serviceanbieter konfiguriert!");
    return;
  }
  ChooseType(*this, kSms);
}

void CKentoDlg::ShowDocumentTypeMenu() {
  // Popup 154 "Selektiere Dokumententype".
  static const std::pair<int, const char*> kItems[] = {
      {cmd::TypeInvoice, "&Rechnung \tALT-R"},
      {cmd::TypeProforma, "Proforma-Rechnung"},
      {cmd::TypeOffer, "&Angebot \tALT-A"},
      {cmd::TypeOrderConfirmation, "A&uftragsbestaetigung \tALT-U"},
      {cmd::TypeDeliveryNote, "&Lieferschein \tALT-L"},
      {cmd::TypeEstimate, "&Kostenvoranschlag \tALT-K"},
      {cmd::TypeReceipt, "&Quittung \tALT-Q"},
      {cmd::TypeLetter, "&Brief \tALT-B"},
      {cmd::TypeEmail, "&E-Mail \tALT-E"},
      {cmd::TypeSms, "&SMS \tALT-S"},
      {cmd::TypeDunning1, "1. Mahnung \tALT-1"},
      {cmd::TypeDunning2, "2. Mahnung \tALT-2"},
      {cmd::TypeDunningManual, "Mahnung (manuell)\tALT-4"},
      {0, nullptr},
      {cmd::GenerateDunnings, "Generiere &Mahnung(en) aus unbezahlten Rechnungen \tALT-M"},
  };
  QMenu menu(this);
  menu.setObjectName("154");
  for (const auto& [id, text] : kItems) {
    // Only what exists: the dunning run's entry comes with the run.
    if (text && !HasCommand(id)) continue;
    if (!text) {
      menu.addSeparator();
      continue;
    }
    menu.addAction(QString::fromUtf8(text))->setData(id);
  }
  // No separator before an entry that is not there.
  if (!menu.actions().isEmpty() && menu.actions().last()->isSeparator())
    menu.removeAction(menu.actions().last());
  QWidget* title = Control(idc::DocumentTitle);
  QAction* chosen = menu.exec(title->mapToGlobal(QPoint(0, 0)));
  if (chosen) OnCommand(chosen->data().toInt());
}

}  // namespace kalvo
