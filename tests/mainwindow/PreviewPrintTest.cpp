// Printing from the print preview's toolbar on the throw-away CUPS scheduler of the test script
// (scripts/cups-test-server.sh): the job goes through the program's printers, and it counts
// only when CUPS took all of it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <set>

#include "app/ui/editor/EditorView.h"
#include "app/ui/output/PrintCommands.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/Vocabulary.h"
#include "core/config/PrintLayout.h"
#include "data/DataTestSupport.h"
#include "mainwindow/CupsWindow.h"
#include "platform/Files.h"
#include "printing/CPrinterSettings.h"
#include "printing/PrinterBackend.h"
#include "printing/PrinterRoles.h"
#include "printing/cups/CupsPrinterBackend.h"
#include "printing/ui/CViewPrintPreview.h"
#include "printing/ui/PrintDialog.h"

namespace kalvo {
namespace {

// The scheduler's queue these tests alone print on, so tests running beside them on other
// queues neither see these jobs nor refuse them.
constexpr const char* kQueue = "Vorschau";
// Printers 1 and 2 of the slip test, which runs beside the others.
constexpr const char* kSlipQueue = "VorschauZwei";
constexpr const char* kFormsQueue = "VorschauFormulare";
// The pages test's own pair, so the slip test beside it counts only its own jobs.
constexpr const char* kPagesQueue = "VorschauSeiten";
constexpr const char* kPagesFormsQueue = "VorschauSeitenFormulare";
// The queue the tests that stop a queue share, one at a time.
constexpr const char* kStoppedQueue = "Angehalten";

bool Cups(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::string Output(const QString& program, const QStringList& args) {
  return test::RunCupsTool(program, args);
}

class PreviewPrint : public test::CupsWindow {
 protected:
  void SetUp() override {
    CupsWindow::SetUp();
    if (IsSkipped()) return;
    // As the program starts: the print dialog over CUPS' printers.
    InstallPrintDialog();
  }
  void TearDown() override {
    if (rejected_) Cups("cupsaccept", {kQueue});
    // The stopped queue goes on again, and nothing of this test waits in it.
    if (stopped_) Cups("cupsenable", {kStoppedQueue});
    if (stopped_) Cups("cancel", {"-a", kStoppedQueue});
    ClosePrintPreview();
    SetPrintDialogRunner(nullptr);
    CupsWindow::TearDown();
  }
  std::set<std::string> Printed(const std::string& queue = kQueue) const {
    return CupsWindow::Printed(queue);
  }
  std::string NextPrinted(const std::set<std::string>& before,
                          const std::string& queue = kQueue) const {
    return CupsWindow::NextPrinted(before, queue);
  }
  // Jobs CUPS knows of on the queue, finished or not.
  static int JobsOnQueue(const char* queue = kQueue) {
    return int(QString::fromStdString(Output("lpstat", {"-W", "all", "-o", queue}))
                   .split('\n', Qt::SkipEmptyParts)
                   .size());
  }
  // Printers 1 and 2 of the window on a test's own queues.
  void RolesOnSlipQueues(const char* first, const char* forms) {
    const std::pair<int, const char*> roles[] = {{1, first}, {2, forms}};
    for (auto [role, queue] : roles) {
      PrinterOptions options;
      options.deviceName = queue;
      PrinterRoleName(role) = queue;
      Dlg().RolePrinters().ForRole(role).SetBlocks({options, queue});
    }
  }
  // The print action of the open preview's toolbar, null without one.
  static QAction* ToolbarPrint() {
    QPrintPreviewDialog* frame = CurrentPrintPreview() ? CurrentPrintPreview()->Frame() : nullptr;
    if (!frame) return nullptr;
    for (QAction* a : frame->findChildren<QAction*>())
      if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) return a;
    return nullptr;
  }
  // The toolbar's print; true when a print dialog opened (it is then cancelled).
  bool PrintFromToolbarWithoutChoosing() {
    QAction* print = ToolbarPrint();
    if (!print) return false;
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&opened] {
      if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        opened = true;
        d->reject();
      }
    });
    poll.start(10);
    print->trigger();
    return opened;
  }
  static std::string Text(const std::string& pdf) {
    return Output("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  }
  // The print dialog the toolbar's print opens: the test queue chosen, then "Drucken". False
  // when no print dialog opened.
  bool PrintFromToolbar(const char* queue = kQueue) {
    QAction* print = ToolbarPrint();
    if (!print) return false;
    bool opened = false;
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, &opened, queue] {
      auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!d && ++*tries < 500) return;
      poll->stop();
      poll->deleteLater();
      if (!d) return;
      opened = true;
      for (QComboBox* box : d->findChildren<QComboBox*>())
        if (box->findText(queue) >= 0) box->setCurrentIndex(box->findText(queue));
      d->accept();
    });
    poll->start(10);
    print->trigger();
    return opened;
  }
  bool PreviewIsOpen() { return CurrentPrintPreview() && CurrentPrintPreview()->IsOpen(); }
  void AddItem(const std::string& name) {
    Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "1");
    Dlg().ItemGrid()->SetEntry(&ProductInput::description, name);
    Dlg().ItemGrid()->SetEntry(&ProductInput::price, "189,90");
    Dlg().ItemGrid()->OnAddProductLine();
  }
  // An invoice paid by payment slip, saved with F2; printers 1 and 2 on the test's queues.
  void StoreSlipInvoice(const char* first = kSlipQueue, const char* forms = kFormsQueue) {
    RolesOnSlipQueues(first, forms);
    Dlg().View().SetDocumentType(kInvoice);
    Dlg().ItemGrid()->setRowCount(0);
    Dlg().Conditions().Set(&ConditionValues::paymentMethod, 0);  // "Geldinst. mit Zahlschein"
    Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Anna Berger");
    Dlg().ControlAs<QLineEdit>(idc::Town)->setText("Wien");
    AddItem("Wartung Heizung");
    Dlg().ActionFor(40118)->trigger();  // F2
  }

  bool rejected_ = false;
  bool stopped_ = false;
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
    // A stored invoice of more than one page without payment slip, left in the editor.
    Dlg().View().SetDocumentType(kInvoice);
    Dlg().Conditions().Set(&ConditionValues::paymentMethod, 1);  // "Geldinst. ohne Zahlschein"
    Dlg().ItemGrid()->setRowCount(0);
    Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Anna Berger");
    Dlg().ControlAs<QLineEdit>(idc::Town)->setText("Wien");
    for (int i = 1; i <= 40; ++i) {
      Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "1");
      Dlg().ItemGrid()->SetEntry(&ProductInput::description, "Beratung " + std::to_string(i));
      Dlg().ItemGrid()->SetEntry(&ProductInput::price, "100");
      Dlg().ItemGrid()->OnAddProductLine();
    }
    Dlg().ActionFor(cmd::SaveDocument)->trigger();  // F2
  }));
  for (const Case& c : cases) {
    steps.push_back(Do([this, &c] {
      SCOPED_TRACE(c.what);
      Layout().a4Frame.height = c.frameHeight;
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
      const int pages = Dlg().Printing().CountPreviewPages();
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

// A payment slip on paper carries the number the payment is booked to: the preview of a stored
// slip invoice prints as the print button sends that invoice, its slip page on the forms printer;
// the preview of an unsaved one prints on the chosen printer without a slip.
TEST_F(PreviewPrint, APrintedSlipCarriesTheStoredNumberOnTheFormsPrinter) {
  Start();
  std::string id, number;
  std::set<std::string> before, formsBefore;
  int formsJobs = 0;
  std::vector<Step> steps;
  steps.push_back(Do([&] {
    StoreSlipInvoice();
  }));
  steps.push_back(Do([&] {
    id = Stored("SELECT MAX(ID) FROM protadr");
    number = Stored("SELECT DOCNR FROM protadr WHERE ID=" + id);
    ASSERT_FALSE(number.empty());
    ASSERT_EQ(Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id), "0");
    Prompter().ClearTranscript();
    Click(idc::PreviewButton);
  }));
  steps.push_back(Until([this] { return PreviewIsOpen(); }));
  steps.push_back(Do([&] {
    before = Printed(kSlipQueue);
    formsBefore = Printed(kFormsQueue);
    EXPECT_FALSE(PrintFromToolbarWithoutChoosing()) << "the stored invoice's printers are its roles'";
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    EXPECT_FALSE(PreviewIsOpen()) << "a print that went out closes the preview";
    const std::string slip = NextPrinted(formsBefore, kFormsQueue);
    ASSERT_FALSE(slip.empty()) << "nothing reached the forms printer";
    const std::string text = Text(slip);
    EXPECT_NE(text.find("Rechn. Nummer:"), std::string::npos) << text;
    EXPECT_NE(text.find(number), std::string::npos) << number << " in " << text;
    EXPECT_EQ(text.find("Druckvorschau"), std::string::npos) << text;
    EXPECT_EQ(text.find("000000000000"), std::string::npos) << text;
    EXPECT_EQ(Printed(kSlipQueue), before) << "a one-page slip invoice is one job on the forms printer";
    // It went out as the stored document does.
    EXPECT_NE(Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id), "0");
  }));
  steps.push_back(Do([&] {
    // The same invoice with a line typed after the save is not the stored one.
    AddItem("Anfahrt");
    Prompter().ClearTranscript();
    Click(idc::PreviewButton);
  }));
  steps.push_back(Until([this] { return PreviewIsOpen(); }));
  steps.push_back(Do([&] {
    before = Printed(kSlipQueue);
    formsJobs = JobsOnQueue(kFormsQueue);
    ASSERT_TRUE(PrintFromToolbar(kSlipQueue)) << "the print dialog did not open";
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    const std::string job = NextPrinted(before, kSlipQueue);
    ASSERT_FALSE(job.empty()) << "CUPS printed nothing";
    const std::string text = Text(job);
    EXPECT_NE(text.find("Anfahrt"), std::string::npos) << text;
    EXPECT_EQ(text.find("Rechn. Nummer:"), std::string::npos) << "no payable slip: " << text;
    EXPECT_EQ(JobsOnQueue(kFormsQueue), formsJobs);
    ClosePrintPreview();
  }));
  EXPECT_TRUE(RunSteps(steps));
}

// The stored invoice printed from the preview onto a stopped queue waits there: the status line
// says so, the document keeps its unprinted mark and the preview stays open.
TEST_F(PreviewPrint, AStoredInvoiceThatWaitsOnAStoppedQueueIsNotPrinted) {
  HoldQueue(kStoppedQueue);
  Start();
  std::string id, number;
  auto status = [this] { return Dlg().StatusLine()->text().toStdString(); };
  std::vector<Step> steps;
  steps.push_back(Do([&] { StoreSlipInvoice(kStoppedQueue, kStoppedQueue); }));
  steps.push_back(Do([&] {
    id = Stored("SELECT MAX(ID) FROM protadr");
    number = Stored("SELECT DOCNR FROM protadr WHERE ID=" + id);
    ASSERT_FALSE(number.empty());
    ASSERT_TRUE(Cups("cupsdisable", {kStoppedQueue}));
    stopped_ = true;
    Prompter().ClearTranscript();
    Click(idc::PreviewButton);
  }));
  steps.push_back(Until([this] { return PreviewIsOpen(); }));
  steps.push_back(Do([&] {
    EXPECT_FALSE(PrintFromToolbarWithoutChoosing())
        << "the stored invoice's printers are its roles'";
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    EXPECT_NE(status().find("Drucker angehalten – Auftrag wartet: Dokument Nr.:" + number),
              std::string::npos)
        << status();
    EXPECT_EQ(status().find("gedruckt /"), std::string::npos) << status();
    EXPECT_EQ(Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id), "0");
    EXPECT_TRUE(PreviewIsOpen()) << "a job that waits has not been printed";
    EXPECT_FALSE(Output("lpstat", {"-o", kStoppedQueue}).empty()) << "the job waits in the queue";
    ClosePrintPreview();
  }));
  EXPECT_TRUE(RunSteps(steps));
}

// The preview shows the pages that print: the payment slip, with the stored number, only for
// the invoice the editor holds as stored and unchanged; a changed or a new one is previewed
// without it, the frame's title says so, and printing from the preview gives the same pages.
TEST_F(PreviewPrint, ThePreviewShowsThePagesThatPrint) {
  Start();
  std::string number;
  const std::string previewPdf = Dir().File("vorschau.pdf");
  // The pages the open preview shows, drawn into a PDF as the frame draws them.
  auto shown = [&] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(previewPdf));
    CurrentPrintPreview()->OnPrint(&printer);
    return Text(previewPdf);
  };
  auto pages = [](const std::string& pdf) {
    const std::string info = Output("pdfinfo", {QString::fromStdString(pdf)});
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  };
  auto title = [] { return CurrentPrintPreview()->Frame()->windowTitle().toStdString(); };
  auto slipPages = [&](const std::string& text) { return text.find("Rechn. Nummer:") != std::string::npos; };
  std::vector<Step> steps;
  steps.push_back(Do([&] { StoreSlipInvoice(kPagesQueue, kPagesFormsQueue); }));
  steps.push_back(Do([&] {
    number = Stored("SELECT DOCNR FROM protadr WHERE ID=(SELECT MAX(ID) FROM protadr)");
    ASSERT_FALSE(number.empty());
    Click(idc::PreviewButton);
  }));
  steps.push_back(Until([this] { return PreviewIsOpen(); }));
  steps.push_back(Do([&] {
    const std::string text = shown();
    EXPECT_TRUE(slipPages(text)) << text;
    EXPECT_NE(text.find(number), std::string::npos) << "the stored number on the slip: " << text;
    EXPECT_EQ(title(), "Kalvento - Druckvorschau");
    ClosePrintPreview();
    // Changed after the save: no longer what is stored.
    AddItem("Anfahrt");
    Click(idc::PreviewButton);
  }));
  steps.push_back(Until([this] { return PreviewIsOpen(); }));
  steps.push_back(Do([&] {
    const std::string text = shown();
    EXPECT_FALSE(slipPages(text)) << text;
    EXPECT_NE(text.find("Anfahrt"), std::string::npos) << text;
    EXPECT_NE(title().find("ohne Zahlschein"), std::string::npos) << title();
    const int previewed = pages(previewPdf);
    const std::set<std::string> before = Printed(kPagesQueue);
    ASSERT_TRUE(PrintFromToolbar(kPagesQueue)) << "the print dialog did not open";
    const std::string job = NextPrinted(before, kPagesQueue);
    ASSERT_FALSE(job.empty()) << "CUPS printed nothing";
    EXPECT_EQ(pages(job), previewed) << "printing from the preview gives the pages it showed";
    ClosePrintPreview();
    // A new invoice has no number at all.
    Dlg().OnCommand(idc::ResetRecipientButton);
    Dlg().ItemGrid()->setRowCount(0);
    Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Bernd Neu");
    AddItem("Neue Leistung");
    Click(idc::PreviewButton);
  }));
  steps.push_back(Until([this] { return PreviewIsOpen(); }));
  steps.push_back(Do([&] {
    const std::string text = shown();
    EXPECT_FALSE(slipPages(text)) << text;
    EXPECT_EQ(text.find(number), std::string::npos) << "no earlier document's number: " << text;
    EXPECT_NE(title().find("ohne Zahlschein"), std::string::npos) << title();
    ClosePrintPreview();
    // Stored without a slip, then switched to one: the payment way is a change too.
    Dlg().Conditions().Set(&ConditionValues::paymentMethod, 1);      // "Geldinst. ohne Zahlschein"
    Dlg().ActionFor(40118)->trigger();                               // F2
    Dlg().Conditions().Set(&ConditionValues::paymentMethod, 0);
    Click(idc::PreviewButton);
  }));
  steps.push_back(Until([this] { return PreviewIsOpen(); }));
  steps.push_back(Do([&] {
    const std::string text = shown();
    EXPECT_FALSE(slipPages(text)) << text;
    EXPECT_NE(title().find("ohne Zahlschein"), std::string::npos) << title();
    ClosePrintPreview();
  }));
  EXPECT_TRUE(RunSteps(steps));
}

}  // namespace
}  // namespace kalvo
