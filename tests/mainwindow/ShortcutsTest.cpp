// The mouse shortcuts of the main window: right clicks on buttons and type pictures, the e-mail
// picture's double click, Ctrl+ and Shift+clicks on type pictures, the selection popup on the
// overview; the overview after a profile change; the menu states; what is not built is not shown.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/ui/editor/DocumentTypeCommands.h"
#include "core/CommandIds.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "app/ui/mail/MailCommands.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "app/ui/overview/OverviewPart.h"
#include "mainwindow/RunningWindow.h"
#include "messaging/RecordingProgram.h"
#include "support/FileDialogAnswers.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/PrinterBackend.h"

namespace kalvo {
namespace {

class Shortcuts : public test::RunningWindow {
 protected:
  void SetUp() override {
    RunningWindow::SetUp();
    // The empty path returned means no file is chosen; the note in opened_, such as "template A",
    // is what the tests look at.
    dialogs_->templateFile = [this](QWidget*, const std::string&, const std::string& letter) {
      opened_.push_back("template " + letter);
      return std::string();
    };
    dialogs_->queryFile = [this](QWidget*, bool, const std::string&) {
      opened_.push_back("query");
      return std::string();
    };
  }
  // The rows once the refill asked for before has shown them.
  std::vector<std::string> OverviewTypes() {
    // Not an assertion, because those cannot be used in a function that returns a value; after a
    // failed wait the rows are still read.
    EXPECT_TRUE(Refilled());
    std::vector<std::string> names;
    OverviewPart* o = Dlg().Overview();
    // Column 4 shows the recipient name SaveDocument typed in, as the lists expected of this
    // method show.
    for (int i = 0; i < o->RowCount(); ++i) names.push_back(o->RowText(i, 4));
    return names;
  }
  std::vector<std::string> opened_;
  test::FileDialogStandIn dialogs_;
};

TEST_F(Shortcuts, RightClicksRunTheSecondCommandOfTheirControl) {
  Start();
  std::vector<Step> steps = {Do([&] { SaveDocument(0, "Anna Berger"); })};
  struct Case {
    int control;
    std::function<void()> check;
  };
  const std::string wrongType =
      NormalizeMessageLineEnds("Über diesen Menüpunkt können nur E-Mail oder SMS Nachrichten gedruckt werden!");
  std::shared_ptr<bool> saveDialog = std::make_shared<bool>(false);
  const Case cases[] = {
      {idc::OfferBitmap,
       [&] {
         EXPECT_EQ(Dlg().DocumentType(), 6) << "the offer picture: an offer";
         EXPECT_EQ(opened_, std::vector<std::string>{"template A"}) << "and one of its templates";
       }},
      {idc::ReceiptBitmap,
       [&] {
         // Each step sets the invoice type first, so 0 here means the click left the type as it
         // was.
         EXPECT_EQ(Dlg().DocumentType(), 0) << "the receipt picture's right click does nothing";
         EXPECT_TRUE(opened_.empty());
       }},
      {idc::PreviewButton, [&] { EXPECT_EQ(Messages(), std::vector<std::string>{wrongType}) << "40111"; }},
      {idc::SearchProductButton,
       [&] { EXPECT_EQ(Dlg().SelectionList()->topLevelItemCount(), 1) << "the last product"; }},
      {idc::SearchButton,
       [&] { EXPECT_EQ(opened_, std::vector<std::string>{"query"}) << "a saved address query"; }},
      {idc::SaveNewButton,
       [&] { EXPECT_TRUE(*saveDialog) << "the template is saved through the file dialog"; }},
      {idc::PrintButton,
       [&] {
         // The cast relies on RunningWindow::SetUp having installed this backend.
         auto& printer = static_cast<PdfFilePrinterBackend&>(Printers());
         EXPECT_EQ(printer.Jobs().size(), 1u) << "the invoice printed without payment slip";
       }},
  };
  for (const Case& c : cases) {
    steps.push_back(Do([this, c, saveDialog] {
      // Brings each case to the same start: invoice type, no messages, no noted choosers and an
      // empty selection list. The single product expected after the product search must therefore
      // come from the click.
      Dlg().TypeChoice().OnTypeInvoice();
      Prompter().ClearTranscript();
      opened_.clear();
      Dlg().SelectionList()->clear();
      // Set up before the click, as a modal dialog would keep Click from returning. The other
      // cases go without it: a poll that finds nothing runs on for 500 tries of 10 ms, about 5
      // seconds, and could take a later case's dialog.
      if (c.control == 1)
        WhenDialogOpens([saveDialog](QDialog& d) { *saveDialog = qobject_cast<QFileDialog*>(&d) != nullptr; });
      Click(c.control, Qt::RightButton);
      c.check();
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

TEST_F(Shortcuts, DoubleAndModifiedClicksOnTypePictures) {
  Start();
  EXPECT_TRUE(RunSteps({
      Do([&] {
        // One offer and two invoices let the row counts tell the filter apart: 2 rows with
        // invoices only, 3 with all documents.
        SaveDocument(6, "Angebot Huber");
        SaveDocument(0, "Rechnung Berger");
        SaveDocument(0, "Rechnung Wagner");
      }),
      Do([&] {
        // The desktop's opener hands the address to the mail client.
        test::RecordingProgram opener(Dir().File("bin/opener"));
        // Set before the double click, so the program started is the recording one, whose words
        // are read below.
        Config().DATEIOEFFNER = opener.Path();
        QWidget* email = Dlg().Control(idc::EmailBitmap);
        QTest::mouseDClick(email, Qt::LeftButton);
        EXPECT_TRUE(opened_.empty());
        const std::vector<std::string> words = opener.Words();
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].substr(0, 7), "mailto:") << "the mail client gets the e-mail";
        // Ctrl+click: the click still reaches the picture, whose type the editor takes.
        Dlg().TypeChoice().OnTypeInvoice();
        // The type was just put back to invoice, so 6 can only come from this click.
        Click(idc::OfferBitmap, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_EQ(Dlg().DocumentType(), 6);
        // Shift+click on the invoice picture: only invoices, unpaid first by number.
        Click(idc::InvoiceBitmap, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(OverviewTypes(), (std::vector<std::string>{"Rechnung Berger", "Rechnung Wagner"}));
        // Read after OverviewTypes has waited for the refill; before that the query could still
        // hold the order meant for it.
        EXPECT_EQ(Dlg().Overview()->Query().ascending, 0)
            << "the ascending order was for that refill";
        EXPECT_EQ(Dlg().DocumentType(), 0);
      }),
      Do([&] {
        // Another profile: all documents again, by ID, and the columns built anew.
        Dlg().Overview()->setColumnWidth(4, 7);
        Dlg().OnCommand(cmd::LoadProfile1);
        EXPECT_EQ(Dlg().Overview()->Query().headerOrder, "ID");
        EXPECT_EQ(Dlg().Overview()->Query().headerWhere, "");
        // The offer is back beside the two invoices, so the invoice filter of the step before is
        // gone.
        EXPECT_EQ(OverviewTypes().size(), 3u);
        // The width of 7 was set as a marker before the profile change; columns that were merely
        // kept would still have it.
        EXPECT_NE(Dlg().Overview()->columnWidth(4), 7);
      }),
  }));
}

TEST_F(Shortcuts, TheOverviewsFirstColumnOpensTheSelectionPopup) {
  Start();
  std::vector<std::string> entries;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        // Set before the press, because a popup that runs its own loop holds mousePress until it
        // is closed; the timer fires inside that loop, copies the entries and closes it.
        QTimer::singleShot(50, [&] {
          QWidget* popup = QApplication::activePopupWidget();
          if (!popup || popup->objectName() != "186") return;
          for (QAction* a : popup->actions()) entries.push_back(a->text().toStdString());
          popup->close();
        });
        QWidget* viewport = Dlg().Overview()->viewport();
        // Item views take mouse events on their viewport, so the press goes there; x = 5 lies near
        // the left edge, in the first column.
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 20));
      }),
  }));
  std::vector<std::string> auswahl;
  // The mnemonic mark is taken out of the menu's title only; the entries keep theirs on both sides
  // of the comparison.
  for (QAction* m : Dlg().MenuBar()->actions())
    if (m->menu() && m->text().remove('&') == "Auswahl")
      for (QAction* a : m->menu()->actions()) auswahl.push_back(a->text().toStdString());
  // Without this, a popup that never opened and a menu that was not found would compare as two
  // equal empty lists.
  EXPECT_FALSE(auswahl.empty());
  EXPECT_EQ(entries, auswahl) << "popup 186 holds the entries of the menu Auswahl";
}

TEST_F(Shortcuts, CopyCommandsFollowTheCopyAddressAndWhatIsNotBuiltIsNotShown) {
  Start();
  EXPECT_TRUE(RunSteps({Do([&] {
    // Checked before the copy address is set, so that the enabled state further down is a change
    // and not the state from the start.
    EXPECT_FALSE(Dlg().ActionFor(cmd::SendDocumentCopy)->isEnabled()) << "no copy address in the start profile";
    EXPECT_FALSE(Dlg().ActionFor(cmd::SendAllUnsentCopies)->isEnabled());
    for (int network : {40126, 40127})
      EXPECT_FALSE(Dlg().ActionFor(network)->isEnabled()) << network << ": a single workstation";
    Config().KOPIEREDOKUMENTE = 1;
    Config().KOPIEEMAIL = "archiv@kalvento.test";
    // Runs after both values are set; the checks that follow expect the two copy commands enabled
    // by then.
    Dlg().UpdateTitle(-Dlg().CurrentProfileIndex());
    EXPECT_TRUE(Dlg().ActionFor(cmd::SendDocumentCopy)->isEnabled());
    EXPECT_TRUE(Dlg().ActionFor(cmd::SendAllUnsentCopies)->isEnabled());
    EXPECT_NE(Dlg().ActionFor(cmd::Salutation), nullptr) << "Ctrl+Alt+P opens the salutation dialog";
    // Popup 154 at the title lists the types and, after a separator, the dunning run.
    std::vector<int> ids;
    // Armed before the click on the title for the same reason as above: the popup may not let
    // Click return until it is closed.
    QTimer::singleShot(50, [&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        for (QAction* a : popup->actions()) ids.push_back(a->data().toInt());
        popup->close();
      }
    });
    Click(idc::DocumentTitle);
    // A separator is a QAction too and counts among the 15. The assertion also keeps back() off an
    // empty list when no popup came up.
    ASSERT_EQ(ids.size(), 15u);
    EXPECT_EQ(ids.back(), 40040);
    // The pointer is tested first, so a missing action fails the check instead of being
    // dereferenced for its shortcut.
    EXPECT_TRUE(Dlg().ActionFor(cmd::GenerateDunnings) && Dlg().ActionFor(cmd::GenerateDunnings)->shortcut() == QKeySequence("Alt+M"));
    EXPECT_TRUE(Dlg().ActionFor(cmd::DeleteDocuments) && Dlg().ActionFor(cmd::DeleteDocuments)->shortcut() == QKeySequence("Ctrl+L"));
  })}));
}

}  // namespace
}  // namespace kalvo
