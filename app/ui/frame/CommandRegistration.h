#pragma once
// The one list of what the main program's files register: command handlers, accelerators,
// menu entries and the hooks they install. The program and the tests call RegisterUiCommands
// before the main dialog is made; each file adds its own entries in its Register function.
namespace kalvo {

// Runs every Register function below once, in this order; later calls do nothing.
void RegisterUiCommands();

void RegisterAddressSearchCommands();
void RegisterDocumentAutomation();
void RegisterDocumentDeletion();
void RegisterDocumentSave();
void RegisterDocumentTemplates();
void RegisterDunningCommand();
void RegisterEditorWiring();
void RegisterMailCommands();
void RegisterMainLoop();
void RegisterMainMenu();
void RegisterNetworkCommands();
void RegisterOnlineCommands();
void RegisterOutputCommands();
void RegisterOverviewFilterCommands();
void RegisterOverviewList();
void RegisterOverviewStatusCommands();
void RegisterPrintCommands();
void RegisterProductSaveCommand();
void RegisterProductSearchCommands();
void RegisterProgramFileCommands();
void RegisterDocumentTypeCommands();
void RegisterEditorSideDialogs();
void RegisterProductLineCommands();
void RegisterRecipientCommands();
void RegisterReportCommands();
void RegisterSearchFieldCommands();
void RegisterSearchFieldEnter();
void RegisterSelectionListCommands();
void RegisterSettingsCommands();
void RegisterSmsCommands();

}  // namespace kalvo
