#pragma once
// The settings sheet and the salutation rules as the main window opens them. A part of the main
// window, reaching it through its settings host.
#include <span>
#include <string_view>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"
#include "app/ui/settings/SettingsHost.h"

class QWidget;

namespace kalvo {

struct SalutationPreview;

class SettingsCommands {
 public:
  SettingsCommands(SettingsHost& host, const EditedDocument& document)
      : m_host(host), m_document(document) {}
  static std::span<const PartCommand<SettingsCommands>> Commands();

  void OnConfigurationSettings() { OnConfigurationSettings({}); }
  // The sheet over the current profile, under the configuration lock in multi-user operation,
  // with the backup "x"; OK rewrites the profile, loads it again and refreshes the window, a
  // failed reload ends the program. startPage names the page class shown first ("CSystem"), so
  // a message that names a settings page can lead there.
  void OnConfigurationSettings(std::string_view startPage);

 private:
  SettingsHost& m_host;
  const EditedDocument& m_document;
};

// The program's folder picker for the settings pages: the dialog that offers to create a typed
// folder.
void InstallProgramFileDialogs();

// CPers over the preview of the recipient in the editor; its result (1 OK, 2 cancelled, -2 show
// again).
int RunSalutationDialog(QWidget* parent, const SalutationPreview& preview);

}  // namespace kalvo
