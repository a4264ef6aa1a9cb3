#include "app/ui/CommandRegistration.h"

namespace kalvo {

void RegisterUiCommands() {
  static const bool registered = [] {
    RegisterAddressQueryCommands();
    RegisterAddressSearchCommands();
    RegisterDocumentAutomation();
    RegisterDocumentDeletion();
    RegisterDocumentSave();
    RegisterDocumentTemplates();
    RegisterDunningCommand();
    RegisterEditorWiring();
    RegisterMailCommands();
    RegisterMainLoop();
    RegisterMainMenu();
    RegisterNetworkCommands();
    RegisterOnlineCommands();
    RegisterOutputCommands();
    RegisterOverviewFilterCommands();
    RegisterOverviewList();
    RegisterOverviewStatusCommands();
    RegisterPrintCommands();
    RegisterProductSaveCommand();
    RegisterProductSearchCommands();
    RegisterProgramFileCommands();
    RegisterRecipientBlockCommands();
    RegisterRecordEditorCommands();
    RegisterReportCommands();
    RegisterSearchFieldCommands();
    RegisterSearchFieldEnter();
    RegisterSelectionListInteraction();
    RegisterSettingsCommands();
    RegisterSmsCommands();
    return true;
  }();
  (void)registered;
}

}  // namespace kalvo
