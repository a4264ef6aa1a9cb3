#include "app/ui/DunningCommand.h"
#include "app/ui/CommandRegistration.h"
#include "core/MessageBox.h"
#include "core/CommandIds.h"

#include <QApplication>
#include <QProgressDialog>
#include <memory>
#include <string>

#include "documents/store/DocumentStoreDb.h"
#include "documents/store/DunningRun.h"
#include "documents/store/OverviewFilters.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentSaveCommands.h"
#include "app/ui/EditorView.h"
#include "app/ui/OverviewListCommands.h"
#include "app/ui/OverviewPart.h"
#include "app/ui/OverviewRefill.h"
#include "core/Vocabulary.h"

namespace kalvo {
void RegisterDunningCommand() {
  CKentoDlg::RegisterCommand(cmd::GenerateDunnings, OnGenerateDunnings);
}

namespace {

// A long run shows how far it is and can be stopped before the next letter; a short one
// is over before the display would appear.
class DunningProgress : public DunningRunObserver {
 public:
  explicit DunningProgress(CKentoDlg& dlg) : dlg_(dlg) {}
  DunningProgress(const DunningProgress&) = delete;
  DunningProgress& operator=(const DunningProgress&) = delete;

  void LetterStored(int id) override { dlg_.Overview()->SelectDocument(id); }
  void WriteBackupPdf() override { dlg_.Saving().WriteBackupPdf(); }
  void Tell(const std::string& text) override { ShowMessage(text); }
  bool Progress(int level, int done, int total) override {
    if (!display_) {
      display_ = std::make_unique<QProgressDialog>(&dlg_);
      display_->setObjectName("DunningProgress");
      display_->setWindowTitle(QString::fromUtf8("Mahnungen"));
      display_->setCancelButtonText(QString::fromUtf8("Abbrechen"));
      display_->setWindowModality(Qt::WindowModal);
      display_->setMinimumDuration(kShowAfterMs);
      display_->setAutoClose(false);
      display_->setAutoReset(false);
    }
    if (display_->wasCanceled()) return false;
    display_->setLabelText(QString::fromUtf8("Generiere %1. Mahnung(en): %2 von %3 Rechnungen")
                               .arg(level)
                               .arg(done)
                               .arg(total));
    display_->setMaximum(total);
    display_->setValue(done);
    QApplication::processEvents();
    return !display_->wasCanceled();
  }

 private:
  static constexpr int kShowAfterMs = 700;
  CKentoDlg& dlg_;
  std::unique_ptr<QProgressDialog> display_;
};

}  // namespace

void OnGenerateDunnings(CKentoDlg& dlg) {
  dlg.View().SetDocumentType(kDunning1);
  int count = 0;
  {
    DunningProgress progress(dlg);
    count = GenerateDunnings(dlg.CurrentDocument(), progress);
  }
  if (count > 0) {
    SetOverviewFilter(dlg.Overview()->Query(), {});
    dlg.Refill().Run();
    // The letters are in the list before the run's result is shown.
    dlg.Refill().Finish();
  }
  // After the refill: its summary would cover the run's result at once.
  dlg.ShowStatus(std::to_string(count) + " Mahnung(en) wurden generiert.", 0);
}

}  // namespace kalvo
