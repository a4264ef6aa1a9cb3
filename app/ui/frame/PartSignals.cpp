/*
 * Joins the parts of the main window by Qt signals, so that a part emits what it wants done and
 * need not know which part does it. ConnectParts links the parts with each other and with the
 * window; ConnectProductPanel adds the product panel, which the start-up creates later. The
 * lambdas hold references to the dialog and the parts, so both must outlive the connections.
 */
#include "app/ui/frame/PartSignals.h"

#include <algorithm>

#include "app/ui/editor/DocumentTemplates.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWiring.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/editor/SelectionListCommands.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/MainParts.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/mail/MailCommands.h"
#include "app/ui/mail/MailJobServer.h"
#include "app/ui/mail/SmsCommands.h"
#include "app/ui/network/NetworkCommands.h"
#include "app/ui/output/OutputCommands.h"
#include "app/ui/output/PrintCommands.h"
#include "app/ui/output/WindowPrompts.h"
#include "app/ui/overview/OverviewFilterCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewRefill.h"
#include "app/ui/overview/OverviewStatusCommands.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/settings/SettingsCommands.h"

namespace kalvo {

// Senders are looked up here, at connect time, while the lambdas look up the receiving part when
// the signal fires. Call it once per window: a second call would connect everything again and run
// each handler twice per signal.
void ConnectParts(CKentoDlg& dlg, MainParts& parts) {
  QObject::connect(&parts.MailJob(), &MailJobServer::pollingWanted, &dlg,
                   [&dlg](int ms) { dlg.StartTimer1(ms); });
  QObject::connect(&parts.Network(), &NetworkCommands::titleChanged, &dlg,
                   [&dlg] { dlg.UpdateTitle(dlg.CurrentProfileIndex(), true); });
  OverviewRefill* refill = &parts.Refill();
  QObject::connect(refill, &OverviewRefill::firstRowTypeShown, &dlg, [&dlg, &parts](int type) {
    // A refill must not switch the type under a document that holds work. The window's data is
    // refreshed in either case.
    if (!dlg.Document().HoldsWork()) parts.View().SetDocumentType(type);
    dlg.UpdateData(false);
  });
  QObject::connect(refill, &OverviewRefill::rowSelected, &dlg,
                   [&parts](int row) { parts.OverviewList().OnItemChanged(row); });
  QObject::connect(&parts.OverviewList(), &OverviewListCommands::storedDocumentChosen, &dlg,
                   [&parts](int id) { parts.DocumentFill().OpenStoredDocument(id); });
  // Shared by the list and the filters. Unlike the refill's handler above, it sets the type
  // without asking HoldsWork().
  const auto showType = [&parts](int type) { parts.View().SetDocumentType(type); };
  QObject::connect(&parts.OverviewList(), &OverviewListCommands::documentTypeWanted, &dlg,
                   showType);
  QObject::connect(&parts.OverviewFilters(), &OverviewFilterCommands::documentTypeWanted, &dlg,
                   showType);
  QObject::connect(&parts.OverviewFilters(), &OverviewFilterCommands::invoiceTypeWanted, &dlg,
                   [&parts] { parts.TypeChoice().OnTypeInvoice(); });
  QObject::connect(&parts.OverviewStatus(), &OverviewStatusCommands::documentStatusChanged, &dlg,
                   [&parts](int id) { parts.DocumentFill().LoadDocumentForOutput(id); });
  QObject::connect(&parts.Templates(), &DocumentTemplates::smsTextOpened, &dlg,
                   [&parts] { parts.SmsDocuments().UpdateSmsCounter(); });
  QObject::connect(&parts.Prompts(), &WindowPrompts::outputRecorded, &dlg,
                   [&parts](int id) { parts.DocumentFill().LoadDocumentForOutput(id); });
  QObject::connect(&parts.Settings(), &SettingsCommands::profileReloaded, &dlg,
                   [&dlg](int profile) { dlg.UpdateTitle(profile); });
  OutputCommands* output = &parts.Output();
  QObject::connect(output, &OutputCommands::storedMessageLoaded, &dlg,
                   [&parts](const StoredMessage& message) {
                     EmailDocumentTexts& texts = parts.Mail().Texts();
                     texts.messageText = message.expandedText;
                     // The message text is replaced for both kinds of message, the subject just
                     // for an e-mail; otherwise the earlier subject stays.
                     if (message.email) texts.expandedSubject = message.expandedSubject;
                   });
  QObject::connect(output, &OutputCommands::messageToSend, &dlg, [&parts](bool email) {
    if (email)
      parts.Mail().SendMailDocument();
    else
      parts.SmsDocuments().SendSmsDocument();
  });
  // In one thread Qt runs this before the emit returns, so the record is built when the sender
  // goes on.
  QObject::connect(output, &OutputCommands::currentDocumentWanted, &dlg,
                   [&parts] { parts.DocumentFill().BuildDocumentRecord(); });
  QObject::connect(output, &OutputCommands::previewWanted, &dlg,
                   [&parts] { parts.Printing().OpenDocumentPreview(); });
  // A search hit and a choice in the selection list both end in TakeAddress, so the two ways fill
  // the recipient alike.
  const auto takeAddress = [&parts](int row) { parts.RecipientActions().TakeAddress(row); };
  QObject::connect(&parts.AddressSearch(), &AddressSearchCommands::addressFound, &dlg, takeAddress);
  QObject::connect(&parts.SelectionListActions(), &SelectionListCommands::addressChosen, &dlg,
                   takeAddress);
  QObject::connect(&parts.ProductLine(), &ProductLineCommands::customerNumberEntered, &dlg,
                   [&parts](const std::string& number) {
                     parts.AddressSearch().SearchByCustomerNumber(number);
                   });
}

void ConnectProductPanel(CKentoDlg& dlg, MainParts& parts, CProduktStrg& panel) {
  parts.EditorInput().SetProductPanel(&panel);
  // The panel itself is the receiver here, so Qt drops this connection when the panel is
  // destroyed.
  QObject::connect(&parts.ProductLine(), &ProductLineCommands::extendedInputToggled, &panel,
                   &QWidget::setVisible);
  // Switching off goes through the product line instead of hiding the panel directly, so the
  // switch and the panel do not drift apart.
  QObject::connect(&panel, &CProduktStrg::switchedOff, &dlg,
                   [&parts] { parts.ProductLine().SwitchOffExtendedInput(); });
  QObject::connect(&panel, &CProduktStrg::timerWanted, &dlg,
                   [&dlg](int ms) { dlg.StartTimer1(ms); });
  QObject::connect(&panel, &CProduktStrg::actionDue, &dlg, [&parts](int code) {
    const std::span<const int> codes = EditorWiring::PanelActions();
    // A code that is not among PanelActions() is dropped silently; a new panel action must be
    // listed there to run.
    if (std::find(codes.begin(), codes.end(), code) != codes.end())
      parts.EditorInput().RunPanelAction(code);
  });
}

}  // namespace kalvo
