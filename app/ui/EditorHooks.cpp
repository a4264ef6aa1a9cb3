#include "app/ui/EditorHooks.h"

#include <QFileDialog>

#include "app/ui/CMyDatum.h"
#include "core/Globals.h"

namespace kalvo {
namespace {

EditorHookSet Defaults() {
  EditorHookSet h;
  h.askSaveFileName = [](QWidget* parent, const std::string& proposed) -> std::optional<std::string> {
    QFileDialog dialog(parent, QString(), QString::fromStdString(proposed), "CSV Dateien (*.csv)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  };
  h.pickDate = [](QWidget* parent, int date, QPoint at) {
    CMyDatum dlg(parent);
    dlg.m_nDate = date;
    dlg.m_position = at;
    return dlg.exec() == QDialog::Accepted ? dlg.m_nDate : 0;
  };
  return h;
}

EditorHookSet g_hooks = Defaults();
const bool g_registered = RegisterGlobalReset([] { g_hooks = Defaults(); });

}  // namespace

EditorHookSet& EditorHooks() { return g_hooks; }

}  // namespace kalvo
