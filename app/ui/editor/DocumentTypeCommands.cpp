/*
 * Switches the editor to another document type, from a menu entry, a type's picture or the popup
 * menu built here. The handlers pass their type to Choose, which finishes a waiting overview
 * refill before the view changes. Receipts and SMS add a step of their own, a default text and a
 * configuration check. The popup runs its entries through the window's command table, so a choice
 * there takes the same path as the other ways in.
 */
#include "app/ui/editor/DocumentTypeCommands.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTextEdit>

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"

namespace kalvo {

std::span<const PartCommand<DocumentTypeCommands>> DocumentTypeCommands::Commands() {
  using D = DocumentTypeCommands;
  // The menu entry and the type's picture run the same command.
  static const PartCommand<D> kCommands[] = {
      {cmd::TypeInvoice, &D::OnTypeInvoice},
      {idc::InvoiceBitmap, &D::OnTypeInvoice},
      {cmd::TypeProforma, &D::OnTypeProforma},
      {idc::ProformaBitmap, &D::OnTypeProforma},
      {cmd::TypeOffer, &D::OnTypeOffer},
      {idc::OfferBitmap, &D::OnTypeOffer},
      {cmd::TypeOrderConfirmation, &D::OnTypeOrderConfirmation},
      {idc::OrderConfirmationBitmap, &D::OnTypeOrderConfirmation},
      {cmd::TypeDeliveryNote, &D::OnTypeDeliveryNote},
      {idc::DeliveryNoteBitmap, &D::OnTypeDeliveryNote},
      {cmd::TypeEstimate, &D::OnTypeEstimate},
      {idc::EstimateBitmap, &D::OnTypeEstimate},
      {cmd::TypeReceipt, &D::OnTypeReceipt},
      {idc::ReceiptBitmap, &D::OnTypeReceipt},
      {cmd::TypeLetter, &D::OnTypeLetter},
      {idc::LetterBitmap, &D::OnTypeLetter},
      {cmd::TypeEmail, &D::OnTypeEmail},
      {idc::EmailBitmap, &D::OnTypeEmail},
      {cmd::TypeSms, &D::OnTypeSms},
      {idc::SmsBitmap, &D::OnTypeSms},
      {cmd::TypeDunning1, &D::OnTypeDunning1},
      {idc::Dunning1Bitmap, &D::OnTypeDunning1},
      {cmd::TypeDunning2, &D::OnTypeDunning2},
      {idc::Dunning2Bitmap, &D::OnTypeDunning2},
      {cmd::TypeDunningManual, &D::OnTypeDunningManual},
      {idc::DunningManualBitmap, &D::OnTypeDunningManual},
      {cmd::DocumentTypeMenu, &D::ShowDocumentTypeMenu},
  };
  return kCommands;
}

// RunWaiting reports whether a list was still waiting. Only then are the window's queued calls
// delivered at once; left in the queue, they would run after SetDocumentType and could put another
// type in place of the one just chosen.
void DocumentTypeCommands::Choose(int type) {
  // A list still being read comes in first, with what it announces: the type chosen now is the
  // last word.
  if (m_refill.RunWaiting())
    QCoreApplication::sendPostedEvents(m_controls.Window(), QEvent::MetaCall);
  m_view.SetDocumentType(type);
}

void DocumentTypeCommands::OnTypeInvoice() { Choose(kInvoice); }
void DocumentTypeCommands::OnTypeProforma() { Choose(kProformaInvoice); }
void DocumentTypeCommands::OnTypeOffer() { Choose(kOffer); }
void DocumentTypeCommands::OnTypeOrderConfirmation() { Choose(kOrderConfirmation); }
void DocumentTypeCommands::OnTypeDeliveryNote() { Choose(kDeliveryNote); }
void DocumentTypeCommands::OnTypeEstimate() { Choose(kCostEstimate); }
void DocumentTypeCommands::OnTypeLetter() { Choose(kLetter); }
void DocumentTypeCommands::OnTypeEmail() { Choose(kEmail); }
void DocumentTypeCommands::OnTypeDunning1() { Choose(kDunning1); }
void DocumentTypeCommands::OnTypeDunning2() { Choose(kDunning2); }
void DocumentTypeCommands::OnTypeDunningManual() { Choose(kManualDunning); }
// Goes straight to the view without finishing a waiting refill, and has no entry in the command
// table, so it is reached only by a direct call.
void DocumentTypeCommands::SetTypeDunning3() { m_view.SetDocumentType(kDunning3); }

void DocumentTypeCommands::OnTypeReceipt() {
  Choose(kReceipt);
  QTextEdit* editor = m_controls.ControlAs<QTextEdit>(idc::MessageEditor);
  // The configured text is put in only after the type has changed and only into an empty editor,
  // so text already written is kept. Line ends are reduced to a plain newline for the control.
  if (editor->toPlainText().isEmpty())
    editor->setPlainText(QString::fromStdString(Config().QUITTUNGVORLAGE).replace("\r\n", "\n"));
}

void DocumentTypeCommands::OnTypeSms() {
  // Checked before Choose, so without a provider the editor keeps its present type.
  if (Config().SMSSERVICE == 0) {
    ShowMessage("Sie haben keinen SMS-Serviceanbieter konfiguriert!");
    return;
  }
  Choose(kSms);
}

// Entries carry their command id as action data, and the chosen id is run once the menu has
// closed. An entry without text stands for a separator.
void DocumentTypeCommands::ShowDocumentTypeMenu() {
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
  // The title serves twice: its window becomes the menu's parent, and its upper left corner is
  // where the menu opens.
  QWidget* title = m_controls.Control(idc::DocumentTitle);
  QMenu menu(title->window());
  menu.setObjectName("154");
  for (const auto& [id, text] : kItems) {
    // Only what exists: the dunning run's entry comes with the run.
    if (text && !m_commands.HasCommand(id)) continue;
    // The null text has to be caught before the label is converted. The test above lets it
    // through, since a separator has no command to look up.
    if (!text) {
      menu.addSeparator();
      continue;
    }
    menu.addAction(QString::fromUtf8(text))->setData(id);
  }
  // No separator before an entry that is not there.
  if (!menu.actions().isEmpty() && menu.actions().last()->isSeparator())
    menu.removeAction(menu.actions().last());
  // Blocks until the menu closes and gives null when it is dismissed. The action belongs to the
  // local menu, so its id must be read before this method returns.
  QAction* chosen = menu.exec(title->mapToGlobal(QPoint(0, 0)));
  if (chosen) m_commands.RunCommand(chosen->data().toInt());
}

}  // namespace kalvo
