#include "app/ui/output/DunningCommands.h"

#include <QApplication>
#include <QProgressDialog>
#include <memory>
#include <string>

#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "core/Vocabulary.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/DunningRun.h"
#include "documents/store/OverviewFilters.h"

namespace kalvo {
namespace {

// A long run shows how far it is and can be stopped before the next letter; a short one
// is over before the display would appear.
class DunningProgress : public DunningRunObserver {
 public:
  DunningProgress(QWidget* window, OverviewPart& overview, DocumentSaveCommands& saving)
      : m_window(window), m_overview(overview), m_saving(saving) {}
  DunningProgress(const DunningProgress&) = delete;
  DunningProgress& operator=(const DunningProgress&) = delete;

  void LetterStored(int id) override { m_overview.SelectDocument(id); }
  // The output shows what kept a copy from being written.
  void WriteBackupPdf() override { static_cast<void>(m_saving.WriteBackupPdf()); }
  void Tell(const std::string& text) override { ShowMessage(text); }
  bool Progress(int level, int done, int total) override {
    if (!m_display) {
      m_display = std::make_unique<QProgressDialog>(m_window);
      m_display->setObjectName("DunningProgress");
      m_display->setWindowTitle(QString::fromUtf8("Mahnungen"));
      m_display->setCancelButtonText(QString::fromUtf8("Abbrechen"));
      m_display->setWindowModality(Qt::WindowModal);
      m_display->setMinimumDuration(kShowAfterMs);
      m_display->setAutoClose(false);
      m_display->setAutoReset(false);
    }
    if (m_display->wasCanceled()) return false;
    m_display->setLabelText(QString::fromUtf8("Generiere %1. Mahnung(en): %2 von %3 Rechnungen")
                               .arg(level)
                               .arg(done)
                               .arg(total));
    m_display->setMaximum(total);
    m_display->setValue(done);
    QApplication::processEvents();
    return !m_display->wasCanceled();
  }

 private:
  static constexpr int kShowAfterMs = 700;
  QWidget* m_window;
  OverviewPart& m_overview;
  DocumentSaveCommands& m_saving;
  std::unique_ptr<QProgressDialog> m_display;
};

}  // namespace

std::span<const PartCommand<DunningCommands>> DunningCommands::Commands() {
  static const PartCommand<DunningCommands> commands[] = {
      {cmd::GenerateDunnings, &DunningCommands::OnGenerateDunnings},
  };
  return commands;
}

void DunningCommands::OnGenerateDunnings() {
  m_view.SetDocumentType(kDunning1);
  int count = 0;
  {
    DunningProgress progress(m_controls.Window(), m_overview, m_saving);
    count = GenerateDunnings(m_current, progress);
  }
  if (count > 0) {
    SetOverviewFilter(m_overview.Query(), {});
    m_refill.Run();
    // The letters are in the list before the run's result is shown.
    m_refill.Finish();
  }
  // After the refill: its summary would cover the run's result at once.
  m_status.Show(std::to_string(count) + " Mahnung(en) wurden generiert.", 0);
}

}  // namespace kalvo
