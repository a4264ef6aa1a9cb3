// The printer dialog, the margins dialog and the print preview under the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <filesystem>
#include <functional>

#include "core/DbfDump.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileLoading.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "printing/PdfProbe.h"
#include "printing/PrinterRoles.h"
#include "printing/PrintingTestSupport.h"
#include "printing/cups/CupsPrinterBackend.h"
#include "printing/ui/CDruckKonfig.h"
#include "printing/ui/CRaender.h"
#include "printing/ui/CViewPrintPreview.h"
#include "printing/ui/PrintDialog.h"
#include "support/CupsSchedulerLock.h"
#include "support/SilentServer.h"
#include "support/StandInServices.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

void WhenDialogShows(std::function<void(QDialog*)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(d);
  });
}

// A control's object name is its number as decimal text. The result is null when no child has that
// name or it is of another type than W, so callers that use it directly need the right pair of
// both.
template <typename W>
W* Child(QWidget* parent, int id) {
  return parent->findChild<W*>(QString::number(id));
}

// ASSERT_NE leaves only this function; the action that called Click goes on with its next line.
void Click(QWidget* parent, int id) {
  auto* b = Child<QPushButton>(parent, id);
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

class PrinterDialogs : public PrintingTest {
 protected:
  kalvo::test::StandInServices services_;
  // The base class comes first because the table is created in the surroundings it sets up. The
  // table has to exist before a dialog saves, since the tests read the saved values back from it.
  void SetUp() override {
    PrintingTest::SetUp();
    Paths().valueTableName = "PC01.xx1";
    ASSERT_EQ(CreateValueTable(Paths().valueTableName), 0);
    services_.postMainCommand = [this](int id) { posted.push_back(id); };
  }
  // The command hook holds a pointer to this fixture and the runner may be a test's own, so both
  // are taken out before the fixture goes. Closing the preview here also covers a test that an
  // ASSERT ended early.
  void TearDown() override {
    services_.postMainCommand = nullptr;
    SetPrintDialogRunner(nullptr);
    ClosePrintPreview();
    PrintingTest::TearDown();
  }
  // n counts from 1 while the array counts from 0, so Record(6) reads element 5 and its first
  // field. The blanks that fill a DBF field up to its width are cut off.
  std::string Record(int n) {
    std::string s =
        Str(DumpDbf(Dir().File(Paths().valueTableName))["records"].toArray()[n - 1].toArray()[0]);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  std::vector<int> posted;
};

}  // namespace

TEST_F(PrinterDialogs, PdfPrinterRowsOnlyWithoutThePdfComponent) {
  struct Case {
    int pdfComponent, copies;
    bool role4, role5;
  };
  // Role 4 shows once the PDF component is off; role 5 also needs copies, as the cases with 0 and
  // 2 show.
  for (Case c : {Case{1, 1, false, false}, Case{0, 0, true, false}, Case{0, 2, true, true}}) {
    Options().usePdfComponent = c.pdfComponent;
    Config().KOPIEREDOKUMENTE = c.copies;
    CDruckKonfig dialog;
    WhenDialogShows([&](QDialog* d) {
      // isVisible() is true only while the dialog itself is shown, so these checks have to run
      // inside the action and not after exec().
      EXPECT_EQ(Child<QGroupBox>(d, 1351)->isVisible(), c.role4);
      EXPECT_EQ(Child<QLineEdit>(d, 1066)->isVisible(), c.role4);
      EXPECT_EQ(Child<QPushButton>(d, 1063)->isVisible(), c.role4);
      EXPECT_EQ(Child<QGroupBox>(d, 1313)->isVisible(), c.role5);
      EXPECT_EQ(Child<QLineEdit>(d, 1067)->isVisible(), c.role5);
      EXPECT_EQ(Child<QPushButton>(d, 1068)->isVisible(), c.role5);
      for (int id : {1062, 1064, 1065, 1069})
        EXPECT_TRUE(Child<QLineEdit>(d, id)->isVisible()) << id;
      EXPECT_FALSE(Child<QPushButton>(d, 1252)->isVisible());
      d->reject();
    });
    // A rejected dialog gives 2 here, not Qt's own QDialog::Rejected, which is 0. Saving gives 1.
    EXPECT_EQ(dialog.exec(), 2);
  }
}

TEST_F(PrinterDialogs, ChosenPrintersInvoiceSetAndDuplexAreStoredOnSave) {
  State().printer1Name = "Standard";
  Stored().invoiceSetTokens = "";
  // Takes the place of the print dialog and answers at once with a fixed choice, so the click on a
  // role's select button opens no second window.
  SetPrintDialogRunner([](const PrinterSettingsBlocks&, QObject*) {
    return std::optional<PrinterSettingsBlocks>(PrinterSettingsBlocks{
        PrinterOptions{.deviceName = "Formulare", .paperKey = "A3"}, std::string("Formulare")});
  });
  CDruckKonfig dialog;
  WhenDialogShows([&](QDialog* d) {
    EXPECT_EQ(Child<QLineEdit>(d, 1062)->text(), "Standard");
    Click(d, 1059);  // role 2
    EXPECT_EQ(Child<QLineEdit>(d, 1064)->text(), "Formulare");
    // Saved at once, before "Speichern".
    CPrinterSettings saved;
    // The dialog is still open here, so the settings file can only come from the printer choice
    // itself.
    EXPECT_EQ(saved.Load(Dir().File("PC01.xxY")), 0);
    EXPECT_EQ(saved.Blocks().options->paperKey, "A3");
    SetPrintDialogRunner(nullptr);  // cancelled: the stored settings are saved all the same
    Click(d, 1070);
    EXPECT_TRUE(std::filesystem::exists(Dir().File("PC01.xxT")));
    Click(d, 1246);
    Click(d, 1251);
    EXPECT_EQ(Child<QLineEdit>(d, 1253)->text(), "AUTODRUCK:1,PDF+EMAIL:1");
    Child<QCheckBox>(d, 1061)->setChecked(true);
    Click(d, 1);
  });
  EXPECT_EQ(dialog.exec(), 1);
  // Read after exec() has returned, as the table is to hold the saved state: role 1 keeps its old
  // printer beside the new one of role 2.
  EXPECT_EQ(Record(6), "Standard");
  EXPECT_EQ(Record(7), "Formulare");
  EXPECT_EQ(Record(19), "Standard");  // the fax role kept its printer
  EXPECT_EQ(Record(10), "1");
  EXPECT_EQ(Record(16), "AUTODRUCK:1,PDF+EMAIL:1");
  EXPECT_EQ(State().printer2Name, "Formulare");
  EXPECT_EQ(posted, std::vector<int>{40102});
}

TEST_F(PrinterDialogs, ResetDeletesTheFilesAndClosesOrDoesNothing) {
  // With no settings files to delete the button leaves the dialog open, so the action has to
  // reject it.
  CDruckKonfig nothing;
  WhenDialogShows([&](QDialog* d) {
    Click(d, 1405);
    EXPECT_TRUE(d->isVisible());
    d->reject();
  });
  nothing.exec();
  EXPECT_FALSE(nothing.ResetDone());
  EXPECT_TRUE(Messages().empty());

  // One byte a file is enough, as the reset is checked by the files' existence and not by their
  // content.
  for (const PrinterRole& role : kPrinterRoles) WriteBytes(PrinterSettingsFilePath(role), "x");
  CDruckKonfig dialog;
  // The action does not reject: exec() returns only because the reset closes the dialog itself.
  WhenDialogShows([&](QDialog* d) { Click(d, 1405); });
  EXPECT_EQ(dialog.exec(), 2);
  EXPECT_TRUE(dialog.ResetDone());
  for (const PrinterRole& role : kPrinterRoles)
    EXPECT_FALSE(std::filesystem::exists(PrinterSettingsFilePath(role)));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Die lokalen Druckereinstellungen wurden "
                                     "zurückgesetzt.\r\n\r\nBitte starten Sie Kalvento neu!"});
  EXPECT_TRUE(posted.empty());
}

TEST_F(PrinterDialogs, MarginsButtonOpensTheFormatWithItsValues) {
  std::string profile = Dir().File("standard.cfg");
  // The profile line starts with X and then Y, while field 1320 shows Y and 1321 shows X. So
  // 150,50 appears as 50 and 150, and the 120 and 200 typed below are written back as 200,120.
  WriteBytes(profile, "A4RECHNUNGSFORMAT=150,50,1750,2450,0\r\n");
  ASSERT_EQ(LoadConfiguration(profile, TellByMessageBox()), 1);
  CDruckKonfig dialog;
  WhenDialogShows([&](QDialog* d) {
    // The inner action is queued before the click on 1318, because that click runs the margins
    // dialog in a loop of its own. By then the margins dialog is the active modal widget, and the
    // click returns after it has closed.
    WhenDialogShows([](QDialog* margins) {
      EXPECT_EQ(margins->objectName(), "198");
      EXPECT_EQ(Child<QGroupBox>(margins, 1319)->title(), "A4 Dokument-Format");
      EXPECT_EQ(Child<QLineEdit>(margins, 1320)->text(), "50");
      EXPECT_EQ(Child<QLineEdit>(margins, 1321)->text(), "150");
      Child<QLineEdit>(margins, 1320)->setText("120");
      Child<QLineEdit>(margins, 1321)->setText("200");
      Child<QLineEdit>(margins, 1322)->setText("1700");
      Child<QLineEdit>(margins, 1323)->setText("2500");
      Click(margins, 1);
    });
    Click(d, 1318);
    d->reject();
  });
  dialog.exec();
  // The saved line also gains ",Arial,11", which the loaded one did not have. Rejecting the outer
  // dialog afterwards does not undo the margins saved by the inner one.
  EXPECT_EQ(ReadBytes(profile), "A4RECHNUNGSFORMAT=200,120,1700,2500,0,Arial,11\r\n");
  EXPECT_EQ(Layout().a4Frame.X, 200);
}

TEST_F(PrinterDialogs, MarginsDialogNamesItsFormatAndStaysOpenWhenItCannotSave) {
  const std::pair<MarginsKind, const char*> kinds[] = {
      {MarginsKind::A3Forms, "A3 Dokument-Format"}, {MarginsKind::AddressLabels, "Etikett-Format"}};
  // The file is never created, so saving fails for both kinds.
  Paths().currentConfigPath = Dir().File("fehlt.cfg");
  for (auto [kind, caption] : kinds) {
    CRaender dialog;
    dialog.m_kind = kind;
    dialog.m_top = "1";
    // The init-capture copies the caption because a lambda cannot capture a structured binding
    // directly before C++20.
    WhenDialogShows([&, caption = caption](QDialog* d) {
      EXPECT_EQ(Child<QGroupBox>(d, 1319)->title(), caption);
      Click(d, 1);  // the profile cannot be read
      EXPECT_TRUE(d->isVisible());
      // The failed save left the dialog open, so cancelling is what ends exec().
      Click(d, 2);
    });
    EXPECT_EQ(dialog.exec(), 2);
  }
  // One message for each of the two kinds; cancelling adds none.
  EXPECT_EQ(Messages(), std::vector<std::string>(
                            2, "Die aktuelle Konfigurationsdatei kann nicht gelesen werden!"));
  EXPECT_FALSE(std::filesystem::exists(Paths().currentConfigPath));
}

TEST_F(PrinterDialogs, MarginsDialogShowsItsTitlesAndLabelsWhole) {
  for (MarginsKind kind :
       {MarginsKind::A4Documents, MarginsKind::A3Forms, MarginsKind::AddressLabels}) {
    CRaender dialog;
    dialog.m_kind = kind;
    WhenDialogShows([&](QDialog* d) {
      for (QGroupBox* group : d->findChildren<QGroupBox*>()) {
        EXPECT_LE(group->minimumSizeHint().width(), group->width()) << group->title().toStdString();
        EXPECT_LE(group->geometry().right(), d->width()) << group->title().toStdString();
      }
      // The labels are whole and left of their edits.
      for (QLabel* label : d->findChildren<QLabel*>()) {
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        // Only pairs on the same row are compared: two spans overlap when each starts no later
        // than the other ends. A label from 10 to 30 and an edit from 28 to 50 share a row, since
        // 28 <= 30 and 10 <= 50.
        for (QLineEdit* edit : d->findChildren<QLineEdit*>())
          if (edit->geometry().top() <= label->geometry().bottom() &&
              label->geometry().top() <= edit->geometry().bottom())
            EXPECT_LT(label->geometry().right(), edit->geometry().left()) << label->text().toStdString();
      }
      Click(d, 2);
    });
    dialog.exec();
  }
}

namespace {
// Three pages, each with its number; the pages drawn are noted.
class NumberedPages : public PreviewPageSource {
 public:
  // Keeps a reference to the caller's list, so the test can still read it after handing the source
  // over. The list has to outlive the source.
  explicit NumberedPages(std::vector<int>& drawn) : drawn_(drawn) {}
  int CountPages() override { return 3; }
  bool DrawPage(PageDevice& dc, int page) override {
    drawn_.push_back(page);
    // The rectangle covers the device's whole resolution, so the same drawing code serves the
    // preview and the PDF printer.
    CPage engine(PageRect{0, 0, dc.HorzRes(), dc.VertRes()}, dc, 1);
    engine.PrintBoxInch(1, 1, 1.5, 5, TextFlags::Left | TextFlags::SingleLine, 14,
                        "Vorschauseite " + std::to_string(page));
    return true;
  }
  std::string DocumentName() override { return {}; }

 private:
  std::vector<int>& drawn_;
};
}  // namespace

TEST_F(PrinterDialogs, PreviewShowsEveryPageAndGivesTheWindowBack) {
  QWidget mainWindow;
  mainWindow.show();
  std::vector<int> drawn;
  // Opening takes ownership of the source, so each call needs a new one; they all note their pages
  // in the same list.
  auto pages = [&] { return std::make_unique<NumberedPages>(drawn); };
  ASSERT_TRUE(OpenPrintPreview(&mainWindow, pages()));
  CViewPrintPreview* preview = CurrentPrintPreview();
  ASSERT_NE(preview, nullptr);
  // Lets the queued events run, so the frame is up and its pages are drawn before they are
  // checked.
  QApplication::processEvents();
  QPrintPreviewDialog* frame = preview->Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle().toStdString(), "Kalvento - Druckvorschau");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(mainWindow.isVisible()) << "the preview lies over the window, which stays open";
  auto* widget = frame->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->pageCount(), 3);
  EXPECT_EQ(preview->LastPage(), 3);
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
  // A second preview command only brings the open one forward.
  EXPECT_FALSE(OpenPrintPreview(&mainWindow, pages()));
  EXPECT_EQ(CurrentPrintPreview(), preview);

  // The frame's surface gets the pages as they are previewed.
  drawn.clear();
  QPrinter printer(QPrinter::HighResolution);
  // PDF output goes to a file, so this step needs no installed printer.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(Dir().File("vorschau.pdf")));
  preview->OnPrint(&printer);
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
  std::string text = PdfText(Dir().File("vorschau.pdf"));
  for (int p = 1; p <= 3; ++p)
    EXPECT_NE(text.find("Vorschauseite " + std::to_string(p)), std::string::npos) << p;
  EXPECT_NE(RunForOutput("pdfinfo", {Dir().File("vorschau.pdf")}).find("Pages:           3"),
            std::string::npos);

  // preview and frame are both read after the closing, so closing must not destroy either of them
  // before these checks are done.
  frame->reject();
  QApplication::processEvents();
  EXPECT_FALSE(preview->IsOpen());
  EXPECT_TRUE(mainWindow.isVisible());
  EXPECT_FALSE(frame->isVisible());
  // Closed: the next command opens a new preview.
  EXPECT_TRUE(OpenPrintPreview(&mainWindow, pages()));
  // The main window and the list of drawn pages are locals, so the preview that refers to them is
  // closed before they go.
  ClosePrintPreview();
}

// Without a CUPS queue of that name no job opens: a job must never fall to another printer.
TEST(CupsPrinters, UnknownQueueOpensNoJob) {
  CupsPrinterBackend cups;
  EXPECT_FALSE(cups.StartJob("Kalvento_gibt_es_nicht", PrinterOptions(), "x"));
  // An empty name must not be taken as a request for the default printer.
  EXPECT_FALSE(cups.StartJob("", PrinterOptions(), "x"));
  for (const std::string& name : cups.PrinterNames()) EXPECT_FALSE(name.empty());
}

// The chooser behind a role's select button says when the print service is away, instead of an
// empty list of printers (or a window frozen on a stalled scheduler).
TEST_F(PrinterDialogs, ThePrinterChooserSaysWhenThePrintServiceIsAway) {
  struct Case {
    const char* what;
    bool listening;
    std::string part;
  };
  const Case cases[] = {
      {"not running", false, "Der Druckdienst (CUPS) läuft nicht: es stehen keine Drucker zur "
                             "Verfügung."},
      {"stalled", true, "Der Druckdienst (CUPS) antwortet nicht."},
  };
  // Puts the real chooser behind the select buttons; TearDown takes it out again.
  InstallPrintDialog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages from the round before would break the check for exactly one message below.
    Prompter().ClearTranscript();
    SilentServer server(c.listening);
    // Declared after the server, so it is destroyed first and CUPS is no longer directed there
    // when the server goes.
    CupsServerScope scope(server.Address());
    CDruckKonfig dialog;
    WhenDialogShows([&](QDialog* d) {
      // The click returns once the chooser has given up and left its message; only then is the
      // settings dialog rejected.
      Click(d, 1058);
      d->reject();
    });
    dialog.exec();
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_NE(Messages()[0].find(c.part), std::string::npos) << Messages()[0];
  }
}

// With the print service away, a role without a printer is named by its number, not as ''.
TEST_F(PrinterDialogs, APrinterThatCannotOpenIsNamedByItsRoleWithoutAName) {
  SilentServer server(false);
  CupsServerScope scope(server.Address());
  // Shared, so the test can go on asking the same object that is installed as the backend.
  auto cups = std::make_shared<CupsPrinterBackend>();
  SetPrinterBackend(cups);
  EXPECT_EQ(cups->DefaultPrinterName(), "") << "asked at the start, as the program does";
  const std::string empty = PrinterNotOpenedMessage("", 1);
  // rfind with position 0 can match only at the start, so a result of 0 means the message begins
  // with this text.
  EXPECT_EQ(empty.rfind("Der 1.Drucker konnte nicht geöffnet werden!\n", 0), 0u) << empty;
  EXPECT_NE(empty.find("Der Druckdienst (CUPS) läuft nicht"), std::string::npos) << empty;
  EXPECT_EQ(empty.find("''"), std::string::npos) << empty;
  // With a name the message opens with that name, and the role number 3 is not part of its
  // opening.
  const std::string named = PrinterNotOpenedMessage("Buero", 3);
  EXPECT_EQ(named.rfind("Der Drucker 'Buero' konnte nicht geöffnet werden!\n", 0), 0u) << named;
}

// A job CUPS takes is handed over within the bound and counts as printed; the queue holds it.
TEST(CupsPrinters, AFinishedJobReachesTheQueue) {
  if (!std::getenv("KALVO_CUPS_DIR")) GTEST_SKIP() << "no CUPS test server";
  // Held to the end of the test, since a job from another test on the same scheduler would upset
  // the count of before + 1.
  test::CupsSchedulerLock alone;
  ASSERT_TRUE(alone.held()) << "the CUPS test scheduler stayed busy";
  // lpstat writes one line a job, and skipping empty parts drops the piece after the last line
  // end: two lines give 2, not 3. A run that fails or takes over 20 seconds gives -1.
  auto jobs = [](const char* which) {
    QProcess p;
    p.start("lpstat", {"-W", which, "-o", "Standard"});
    if (!p.waitForFinished(20000)) return -1;
    return int(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size());
  };
  const int before = jobs("all");
  CupsPrinterBackend cups;
  PrinterOptions options;
  options.deviceName = "Standard";
  std::unique_ptr<PrintJob> job = cups.StartJob("Standard", options, "KVBounded");
  ASSERT_TRUE(job);
  // One empty page, so that the job has a sheet to hand over.
  job->Device().StartPage();
  job->Device().EndPage();
  EXPECT_TRUE(job->End().Ok());
  EXPECT_TRUE(cups.ServiceProblem().empty()) << cups.ServiceProblem();
  EXPECT_EQ(jobs("all"), before + 1);
  // The next test on the scheduler must not see this job's sheet appear as its own.
  for (int i = 0; i < 600 && jobs("not-completed") != 0; ++i) QThread::msleep(50);
  // The wait above ends after 600 pauses of 50 ms, 30 seconds plus the lpstat runs; a job still
  // open then fails here.
  EXPECT_EQ(jobs("not-completed"), 0);
}

// With Qt's German translations loaded (as the program loads them at start), the print dialog
// and its printer properties speak German: the dialog sets no English texts of its own.
TEST_F(PrinterDialogs, PrintDialogSpeaksGerman) {
  QTranslator german;
  if (!german.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    GTEST_SKIP() << "Qt's German translations (qt6-translations-l10n) are not installed";
  QCoreApplication::installTranslator(&german);
  InstallPrintDialog();
  // Filled inside the action and compared after the dialog has closed; the texts are copies and
  // outlive the buttons.
  QStringList buttons;
  QString properties;
  WhenDialogShows([&](QDialog* d) {
    for (auto* b : d->findChildren<QPushButton*>())
      if (b->isVisible()) buttons << b->text();
    // The properties button opens the printer's own settings.
    for (auto* b : d->findChildren<QPushButton*>())
      if (b->isVisible() && b->text().contains("Eigenschaften")) {
        // Queued before the click, because the properties window runs its own modal loop and the
        // click returns only after it is rejected.
        WhenDialogShows([&](QDialog* p) {
          properties = p->windowTitle();
          p->reject();
        });
        b->click();
        break;
      }
    d->reject();
  });
  EXPECT_FALSE(RunPrintDialog(PrinterSettingsBlocks(), nullptr));
  // Taken out before the comparisons, so that later tests do not run with German Qt texts.
  QCoreApplication::removeTranslator(&german);
  for (const char* english : {"Print", "Cancel", "Properties", "&Options >>", "Options >>"})
    EXPECT_FALSE(buttons.contains(english)) << english << ": " << buttons.join(" | ").toStdString();
  // contains() compares whole entries, so the & that marks a button's shortcut key is part of the
  // expected text.
  for (const char* german : {"&Drucken", "Abbrechen", "&Eigenschaften", "&Einstellungen >>"})
    EXPECT_TRUE(buttons.contains(german)) << german << ": " << buttons.join(" | ").toStdString();
  // The title stays empty when no properties button was visible, and there is then nothing to
  // compare.
  if (!properties.isEmpty()) EXPECT_FALSE(properties.contains("Properties")) << properties.toStdString();
}
