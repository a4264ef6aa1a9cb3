#pragma once
// The settings sheet and the salutation rules as the main window opens them.
#include <string_view>

class QWidget;

namespace kalvo {

class CKentoDlg;
struct SalutationPreview;

// CKentoDlg::OnConfigurationSettings: the sheet over the current profile, under the
// configuration lock in multi-user operation, with the backup "x"; OK rewrites the profile,
// loads it again and refreshes the window, a failed reload ends the program. startPage names the
// page class shown first ("CSystem"), so a message that names a settings page can lead there.
void OnConfigurationSettings(CKentoDlg& dlg, std::string_view startPage = {});

// CPers over the preview of the recipient in the editor; its result (1 OK, 2 cancelled, -2 show
// again).
int RunSalutationDialog(QWidget* parent, const SalutationPreview& preview);

}  // namespace kalvo
