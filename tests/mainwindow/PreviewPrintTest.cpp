// Printing from the print preview's toolbar on the throw-away CUPS scheduler of the test script
// (scripts/cups-test-server.sh): the job goes through the program's printers, and it counts
// only when CUPS took all of it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "app/ui/PrintCommands.h"
#include "core/CommandIds.h"
#include "core/Vocabulary.h"
#include "core/config/PrintLayout.h"
#include "data/DataTestSupport.h"
#include "mainwindow/RunningWindow.h"
#include "platform/Files.h"
#include "printing/CPrinterSettings.h"
#include "printing/PrinterBackend.h"
#include "printing/cups/CupsPrinterBackend.h"
#include "printing/ui/CViewPrintPreview.h"
#include "printing/ui/PrintDialog.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;

// The scheduler's queue these tests alone print on, so tests running beside them on other
// queues neither see these jobs nor refuse them.
constexpr const char* kQueue = "Vorschau";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool Cups(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::string Output(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(20000)) return {};
  return p.readAllStandardOutput().toStdString();
}

class PreviewPrint : public test::RunningWindow {
 protected:
  void SetUp() override {
    if (Env("KALVO_CUPS_DIR").empty() || Env("CUPS_SERVER").empty())
      GTEST_SKIP() << "no CUPS test server (scripts/cups-test-server.sh starts one)";
    RunningWindow::SetUp();
    out_ = Env("KALVO_CUPS_DIR") + "/out/";
    // As the program starts: CUPS' printers and the print dialog over them.
    SetPrinterBackend(std::make_shared<CupsPrinterBackend>());
    InstallPrintDialog();
  }
  void TearDown() override {
    if (rejected_) Cups("cupsaccept", {kQueue});
    ClosePrintPreview();
    SetPrintDialogRunner(nullptr);
    RunningWindow::TearDown();
  }
  std::set<std::string> Printed() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(out_))
      if (e.path().extension() == ".pdf" && e.path().filename().string().rfind(kQueue, 0) == 0)
        names.insert(e.path().string());
    return names;
  }
  // The job CUPS hands its backend after before; empty when none comes within the bound.
  std::string NextPrinted(const std::set<std::string>& before) const {
    for (int i = 0; i < 300; ++i) {
      for (const std::string& f : Printed())
        if (!before.count(f)) return f;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }
  // Jobs CUPS knows of on the queue, finished or not.
  static int JobsOnQueue() {
    return int(QString::fromStdString(Output("lpstat", {"-W", "all", "-o", kQueue}))
                   .split('\n', Qt::SkipEmptyParts)
                   .size());
  }
  std::string Stored(const std::string& sql) {
    auto rows = test::QueryRows("DRIVER=SQLite3;Database=" + Dir().File("dokumente.db"), sql);
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
  }
  // The print dialog the toolbar's print opens: the test queue chosen, then "Drucken". False
  // when no print dialog opened.
  bool PrintFromToolbar() {
    QPrintPreviewDialog* frame = CurrentPrintPreview() ? CurrentPrintPreview()->Frame() : nullptr;
    if (!frame) return false;
    QAction* print = nullptr;
    for (QAction* a : frame->findChildren<QAction*>())
      if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) print = a;
    if (!print) return false;
    bool opened = false;
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, &opened] {
      auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!d && ++*tries < 500) return;
      poll->stop();
      poll->deleteLater();
      if (!d) return;
      opened = true;
      for (QComboBox* box : d->findChildren<QComboBox*>())
        if (box->findText(kQueue) >= 0) box->setCurrentIndex(box->findText(kQueue));
      d->accept();
    });
    poll->start(10);
    print->trigger();
    return opened;
  }
  bool PreviewIsOpen() { return CurrentPrintPreview() && CurrentPrintPreview()->IsOpen(); }

  std::string out_;
  bool rejected_ = false;
};

TEST_F(PreviewPrint, TheToolbarsPrintCountsOnlyWhatCupsTook) {
  struct Case {
    const char* what;
    bool reject;
    int frameHeight;                   // of the start profile's A4 frame (1/10 mm)
    bool printed;                      // one job with the document's pages
    std::vector<std::string> message;  // parts of a message shown
  };
  const Case cases[] = {
      {"accepting queue", false, 2740, true, {}},
      {"queue rejecting jobs", true, 2740, false,
       {"Der Drucker 'Vorschau' hat den Druckauftrag 'Rechnung", "nicht angenommen!",
        "server-error-not-accepting-jobs", "Der Auftrag wurde nicht gedruckt."}},
      {"page beyond the sheet", false, 3200, false,
       {"Ungültige Seitenmaße bei Drucker ", "Rändereinstellungen für Format A4"}},
  };
  Start();
  std::vector<Step> steps;
  steps.push_back(Do([&] {
    // A stored invoice of more than one page, left in the editor.
    Dlg().SetDocumentType(kInvoice);
    Dlg().ItemGrid()->setRowCount(0);
    Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Anna Berger");
    Dlg().ControlAs<QLineEdit>(idc::Town)->setText("Wien");
    for (int i = 1; i <= 40; ++i) {
      Dlg().m_strInputQuantity = "1";
      Dlg().m_strInputDescription = "Beratung " + std::to_string(i);
      Dlg().m_strInputUnitPrice = "100";
      Dlg().ItemGrid()->OnAddProductLine();
    }
    Dlg().ActionFor(cmd::SaveDocument)->trigger();  // F2
  }));
  for (const Case& c : cases) {
    steps.push_back(Do([this, &c] {
      SCOPED_TRACE(c.what);
      Layout().A4Frame.Height = c.frameHeight;
      if (c.reject) {
        ASSERT_TRUE(Cups("cupsreject", {kQueue}));
        rejected_ = true;
      }
      Prompter().ClearTranscript();
      Click(idc::PreviewButton);  // "Vorschau"
    }));
    steps.push_back(Until([this] { return PreviewIsOpen(); }));
    steps.push_back(Do([this, &c] {
      SCOPED_TRACE(c.what);
      const std::string id = Stored("SELECT MAX(ID) FROM protadr");
      const std::string mark = Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id);
      const int pages = CountPreviewPages(Dlg());
      ASSERT_GE(pages, 2) << "the invoice needs more than one page";
      const auto before = Printed();
      const int jobsBefore = JobsOnQueue();
      ASSERT_TRUE(PrintFromToolbar()) << "the print dialog did not open";
      if (c.reject) {
        EXPECT_TRUE(Cups("cupsaccept", {kQueue}));
        rejected_ = false;
      }
      // The preview's print is no output of the stored document.
      EXPECT_EQ(Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id), mark);
      const std::vector<std::string> messages = Messages();
      for (const std::string& part : c.message) {
        bool found = false;
        for (const std::string& m : messages) found = found || m.find(part) != std::string::npos;
        EXPECT_TRUE(found) << part << " in " << ::testing::PrintToString(messages);
      }
      if (c.printed) {
        EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
        EXPECT_FALSE(PreviewIsOpen()) << "a print that was taken closes the preview";
        const std::string job = NextPrinted(before);
        ASSERT_FALSE(job.empty()) << "CUPS printed nothing";
        // The backend's record of the job beside it.
        const std::string record =
            ReadFileBytes(job.substr(0, job.size() - 4) + ".txt").value_or(std::string());
        EXPECT_NE(record.find("title=Rechnung"), std::string::npos) << record;
        EXPECT_NE(Output("pdfinfo", {QString::fromStdString(job)})
                      .find("Pages:           " + std::to_string(pages)),
                  std::string::npos);
        const std::string text = Output("pdftotext", {QString::fromStdString(job), "-"});
        EXPECT_NE(text.find("Beratung 1"), std::string::npos) << text;
        EXPECT_NE(text.find("Beratung 40"), std::string::npos) << text;
        EXPECT_NE(text.find("Anna Berger"), std::string::npos) << text;
      } else {
        EXPECT_TRUE(PreviewIsOpen()) << "the user may choose another printer";
        // Nothing reaches the queue, not even an empty sheet.
        EXPECT_EQ(JobsOnQueue(), jobsBefore);
      }
      ClosePrintPreview();
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

}  // namespace
}  // namespace kalvo
