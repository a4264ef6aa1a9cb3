/*
 * Runs the Register functions of the command subjects behind a single guard.
 */
#include "app/ui/frame/CommandRegistration.h"

namespace kalvo {

void RegisterUiCommands() {
  // The calls run while this static is initialised, so a repeated call finds the work done. No
  // Register function may call RegisterUiCommands itself: re-entering the initialisation is
  // undefined behaviour.
  static const bool registered = [] {
    RegisterAddressSearchCommands();
    RegisterDocumentAutomation();
    RegisterDocumentDeletion();
    RegisterDocumentSave();
    RegisterDocumentTemplates();
    RegisterDocumentTypeCommands();
    RegisterDunningCommand();
    RegisterEditorSideDialogs();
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
    RegisterProductLineCommands();
    RegisterProductSaveCommand();
    RegisterProductSearchCommands();
    RegisterProgramFileCommands();
    RegisterRecipientCommands();
    RegisterReportCommands();
    RegisterSearchFieldCommands();
    RegisterSearchFieldEnter();
    RegisterSelectionListCommands();
    RegisterSettingsCommands();
    RegisterSmsCommands();
    return true;
  }();
  (void)registered;
}

}  // namespace kalvo
