/*
 * Passes what the mail job asks of the main window on to the window itself. MakeWindowHosts builds
 * one object that is both the WindowHosts it returns and the MailJobHost that MailJob() hands out,
 * so no second object needs an owner. Commands and timer 1 go straight to the dialog, the selected
 * document and its dispatch way to the dialog's overview part. The object keeps no state but a
 * reference to the dialog, which therefore has to outlive it.
 */
#include "app/ui/frame/WindowHosts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/editor/EditorText.h"
#include "app/ui/editor/EditorValues.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/MainParts.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/widgets/KeyHold.h"
#include "core/CommandIds.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/CountryTable.h"
#include "data/SearchState.h"

namespace kalvo {
namespace {

class WindowHostsOf final : public WindowHosts, public MailJobHost {
 public:
  explicit WindowHostsOf(CKentoDlg& dlg) : m_dlg(dlg) {}
  MailJobHost& MailJob() override { return *this; }

  void RunCommand(int commandId) override { m_dlg.OnCommand(commandId); }

  // The overview part is asked for at the call and not in the constructor, so it has to exist by
  // the first call and no earlier.
  void SelectDocument(int id) override { m_dlg.Overview()->SelectDocument(id); }
  void SetSelectedDispatch(int way) override { m_dlg.Overview()->SetSelectedDispatch(way); }

  void StartTimer1(int ms) override { m_dlg.StartTimer1(ms); }

 private:
  CKentoDlg& m_dlg;
};

}  // namespace

// The caller owns the result; the MailJobHost taken from it is the same object and ends with it.
std::unique_ptr<WindowHosts> MakeWindowHosts(CKentoDlg& dlg) {
  return std::make_unique<WindowHostsOf>(dlg);
}

}  // namespace kalvo
