/*
 * Provides the editor's hooks with defaults that reach the selection state, the print layout and
 * the dialogs. EditorHooks returns a reference to one shared set, so a replaced entry stays in
 * force for later callers until the registered reset builds the defaults anew.
 */
#include "app/ui/EditorHooks.h"

#include <QFileDialog>

#include "app/ui/SettingsCommands.h"
#include "core/Globals.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "data/SearchState.h"

namespace kalvo {
namespace {

EditorLayoutValues LayoutValues() {
  EditorLayoutValues v;
  const PrintLayout& l = Layout();
  for (size_t i = 0; i < v.itemColumnWidths.size(); ++i) v.itemColumnWidths[i] = l.ItemTable.Widths[i];
  for (size_t i = 0; i < v.dunningColumnWidths.size(); ++i)
    v.dunningColumnWidths[i] = l.InvoiceList.Widths[i];
  // A frame width of 0 or less leaves the preset page text width in place.
  if (l.A4Frame.Width > 0) v.pageTextWidth = l.A4Frame.Width;
  for (size_t i = 0; i < v.dunningFees.size(); ++i) v.dunningFees[i] = l.DunningStages[i].Fee;
  v.duplexPrinting = Stored().DuplexPrinting != 0;
  return v;
}

EditorHookSet Defaults() {
  EditorHookSet h;
  h.selectRecord = [](int kind, int row) {
    SearchState().SelectedRecordKind = kind;
    SearchState().SelectedRecordRef = row;
  };
  h.setSelectionAcceptedState = [](int state) { SearchState().SelectionListAcceptedState = state; };
  h.layoutValues = LayoutValues;
  h.askSaveFileName = [](QWidget* parent, const std::string& proposed) -> std::optional<std::string> {
    QFileDialog dialog(parent, QString(), QString::fromStdString(proposed), "CSV Dateien (*.csv)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    // Cancelling and accepting without a file both end as nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  };
  h.runSalutationDialog = RunSalutationDialog;
  return h;
}

EditorHookSet g_hooks = Defaults();
// Exists for its initialiser, which registers the reset during static initialisation. g_hooks is
// defined above it and is therefore built first.
const bool g_registered = RegisterGlobalReset([] { g_hooks = Defaults(); });

}  // namespace

EditorHookSet& EditorHooks() { return g_hooks; }

}  // namespace kalvo
