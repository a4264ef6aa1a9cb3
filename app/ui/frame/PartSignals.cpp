#include "app/ui/frame/PartSignals.h"

#include "app/ui/editor/DocumentTemplates.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/MainParts.h"
#include "app/ui/mail/SmsCommands.h"
#include "app/ui/network/NetworkCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewRefill.h"

namespace kalvo {

void ConnectParts(CKentoDlg& dlg, MainParts& parts) {
  QObject::connect(&parts.Network(), &NetworkCommands::titleChanged, &dlg,
                   [&dlg] { dlg.UpdateTitle(dlg.CurrentProfileIndex(), true); });
  OverviewRefill* refill = &parts.Refill();
  QObject::connect(refill, &OverviewRefill::firstRowTypeShown, &dlg, [&dlg, &parts](int type) {
    if (!dlg.Document().HoldsWork()) parts.View().SetDocumentType(type);
    dlg.UpdateData(false);
  });
  QObject::connect(refill, &OverviewRefill::rowSelected, &dlg,
                   [&parts](int row) { parts.OverviewList().OnItemChanged(row); });
  QObject::connect(&parts.OverviewList(), &OverviewListCommands::storedDocumentChosen, &dlg,
                   [&parts](int id) { parts.DocumentFill().OpenStoredDocument(id); });
  QObject::connect(&parts.Templates(), &DocumentTemplates::smsTextOpened, &dlg,
                   [&parts] { parts.SmsDocuments().UpdateSmsCounter(); });
}

}  // namespace kalvo
