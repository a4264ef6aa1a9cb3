#include "app/ui/settings/SettingsCommands.h"

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/output/PrintCommands.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/widgets/CPathDialog.h"
#include "core/CommandIds.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileEditing.h"
#include "documents/store/DocumentStoreDb.h"
#include "settings/SettingsPages.h"
#include "settings/ui/FileDialogs.h"
#include "settings/ui/SettingsSheet.h"

namespace kalvo {
namespace {

// The program's folders are picked with the dialog that offers to create a typed folder.
class ProgramFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> PickFolder(QWidget* parent, const std::string& title,
                                        const std::string& initialFolder) override {
    CPathDialog dialog("", title, initialFolder, parent);
    if (dialog.DoModal() != 1) return std::nullopt;
    return dialog.GetPathName();
  }
};

}  // namespace

std::span<const PartCommand<SettingsCommands>> SettingsCommands::Commands() {
  using C = SettingsCommands;
  static const PartCommand<C> commands[] = {
      {cmd::ConfigurationSettings, &C::OnConfigurationSettings},
  };
  return commands;
}

void InstallProgramFileDialogs() { SetFileDialogs(std::make_shared<ProgramFileDialogs>()); }

void SettingsCommands::OnConfigurationSettings(std::string_view startPage) {
  const bool multiUser = MultiUserOperation();
  const ProfileEditStart begun = BeginProfileEdit(multiUser);
  ShowFailure(begun.outcome);
  if (!begun.outcome.Ok()) return;
  ShowFailure(begun.backup);
  const int openDocument = m_overview.SelectedDocument();
  SettingsSheet sheet(m_controls.Window(), SettingsPageIndex(startPage));
  if (sheet.exec() != QDialog::Accepted) {
    // Cancel writes nothing: the end only lets the lock go.
    static_cast<void>(EndProfileEdit(false, multiUser, {}));
    return;
  }
  // The new columns take the lines typed so far; a settings change throws away no work.
  // A dunning letter keeps its own column set under its lines.
  const std::vector<std::vector<std::string>> lines = TakeGridRows(m_grid);
  if (IsDunningLetterType(m_document.Type()))
    m_view.SetupGridColumnsB();
  else
    m_view.SetupGridColumnsA();
  PutGridRows(m_grid, lines);
  const ProfileEditEnd ended = EndProfileEdit(true, multiUser, TellByMessageBox());
  ShowFailure(ended.written);
  if (ended.reloadFailed) {
    m_commands.PostCommand(cmd::Exit);
    return;
  }
  emit profileReloaded(Options().profileIndex);
  // The refilled overview selects its top row and then loads the selected row into the editor:
  // the document that was open stays the one shown and printed.
  if (openDocument > 0 && m_overviewList.FindRow(openDocument) >= 0)
    m_overview.SelectDocumentRow(openDocument);
  if (Config().KONDITIONENANZ != 0) m_controls.Control(idc::ConditionsLine)->show();
  m_view.SetupListFonts();
  m_view.CalcGridLayout(false);
  m_view.OnCalculateTotals();
}

}  // namespace kalvo
