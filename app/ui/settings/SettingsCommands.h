#pragma once
// The settings sheet and the salutation rules as the main window opens them. A part of the main
// window; the profile it loaded again it tells by a signal.
#include <QObject>
#include <span>
#include <string_view>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class EditorView;
class ItemGridPart;
class OverviewListCommands;
class OverviewPart;
class WindowCommands;
class WindowControls;

class SettingsCommands : public QObject {
  Q_OBJECT
 public:
  SettingsCommands(const WindowControls& controls, const WindowCommands& commands,
                   ItemGridPart& grid, EditorView& view, OverviewPart& overview,
                   OverviewListCommands& overviewList, const EditedDocument& document)
      : m_controls(controls),
        m_commands(commands),
        m_grid(grid),
        m_view(view),
        m_overview(overview),
        m_overviewList(overviewList),
        m_document(document) {}
  static std::span<const PartCommand<SettingsCommands>> Commands();

  void OnConfigurationSettings() { OnConfigurationSettings({}); }
  // The sheet over the current profile, under the configuration lock in multi-user operation,
  // with the backup "x"; OK rewrites the profile, loads it again and refreshes the window, a
  // failed reload ends the program. startPage names the page class shown first ("CSystem"), so
  // a message that names a settings page can lead there.
  void OnConfigurationSettings(std::string_view startPage);

 signals:
  // The profile was loaded again: its title, and the overview refilled.
  void profileReloaded(int profile);

 private:
  const WindowControls& m_controls;
  const WindowCommands& m_commands;
  ItemGridPart& m_grid;
  EditorView& m_view;
  OverviewPart& m_overview;
  OverviewListCommands& m_overviewList;
  const EditedDocument& m_document;
};

// The program's folder picker for the settings pages: the dialog that offers to create a typed
// folder.
void InstallProgramFileDialogs();

}  // namespace kalvo
