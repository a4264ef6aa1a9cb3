// Every window a user reaches from the main window shows its texts whole and its controls apart:
// the main window itself, the conditions dialog for each kind of document, the product-entry
// panel, the date dialog, the printer settings, the report dialog, the record editors, the
// one-line prompt, the help tips and the empty grid's hint.
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/frame/CMFECToolTip.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/ui/QtPrompter.h"
#include "data/ui/CPropertyList.h"
#include "mainwindow/RunningWindow.h"
#include "mainwindow/TextFit.h"

namespace kalvo {
namespace {

using test::ClippedTexts;
using test::OverlappingControls;
using Lines = std::vector<std::string>;

// Opens windows from the running main window and measures them while they are on screen, mostly
// with ClippedTexts and OverlappingControls, which return an empty list when nothing is wrong.
// Dialogs are measured in a handler that must be registered before the command that opens them.
// The result lists a handler fills start as "not opened", so a dialog that never appears fails the
// comparison with an empty list instead of passing unmeasured.
class ReadableDialogs : public test::RunningWindow {};

TEST_F(ReadableDialogs, TheMainWindowWithAnInvoice) {
  Start();
  ASSERT_TRUE(RunSteps({Do([&] {
    Dlg().TypeChoice().OnTypeInvoice();
    // Enough lines for a second page: the status line shows the count in two lines.
    for (int i = 0; i < 4; ++i) {
      Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "1");
      Dlg().ItemGrid()->SetEntry(&ProductInput::description, "Beratung");
      Dlg().ItemGrid()->SetEntry(&ProductInput::price, "100");
      Dlg().ItemGrid()->OnAddProductLine();
    }
    // Makes sure the status line really has its second line before the clipping check; with one
    // line of text that check would miss the taller case.
    ASSERT_NE(Dlg().StatusLine()->text().indexOf("\nSeiten: "), -1);
    // The parent of the selection list holds the window's controls, so the checks start from
    // there.
    QWidget* client = Dlg().Control(idc::SelectionList)->parentWidget();
    EXPECT_EQ(ClippedTexts(client), Lines{});
    EXPECT_EQ(OverlappingControls(client), Lines{});
    // A QTreeWidget whose header was never set captions its first column "1".
    EXPECT_EQ(Dlg().SelectionList()->headerItem()->text(0).toStdString(), "")
        << "the empty selection list has one empty column, no number for a caption";
  })}));
}

TEST_F(ReadableDialogs, TheConditionsDialogForEachKindOfDocument) {
  Start();
  std::vector<Step> steps;
  for (int type : {0, 6, 7, 1, 8, 13, 15}) {
    steps.push_back(Do([this, type] {
      // Only clipped needs the starting text: the same handler fills both lists, so overlapping
      // cannot stay unmeasured unnoticed.
      Lines clipped = {"not opened"}, overlapping;
      Dlg().View().SetDocumentType(type);
      WhenDialogOpens([&](QDialog& d) {
        clipped = ClippedTexts(&d);
        overlapping = OverlappingControls(&d);
      });
      Click(idc::ConditionsButton);  // "Konditionen": returns once the dialog is closed
      EXPECT_EQ(clipped, Lines{}) << "type " << type;
      EXPECT_EQ(overlapping, Lines{}) << "type " << type;
    }));
  }
  ASSERT_TRUE(RunSteps(steps));
}

TEST_F(ReadableDialogs, TheProductPanelTheDateDialogAndThePrinterSettings) {
  Start();
  // These live outside the steps because the date dialog may open only after the step that set the
  // focus has returned; locals of that step would be gone by then.
  Lines date = {"not opened"}, printers = {"not opened"}, printersOverlap;
  bool calendarFits = false;
  ASSERT_TRUE(RunSteps({
      Do([&] {
        CProduktStrg* panel = Dlg().ProductEntryPanel();
        ASSERT_NE(panel, nullptr);
        // The panel is measured directly, not through a dialog handler, so it has to be shown
        // first and hidden again before the next step.
        panel->show();
        EXPECT_EQ(ClippedTexts(panel), Lines{});
        EXPECT_EQ(OverlappingControls(panel), Lines{});
        panel->hide();
      }),
      Do([&] {
        WhenDialogOpens([&](QDialog& d) {
          date = ClippedTexts(&d);
          auto* calendar = d.findChild<QCalendarWidget*>();
          // A missing calendar counts as not fitting, as does one smaller than its size hint in
          // either direction.
          calendarFits = calendar && calendar->width() >= calendar->sizeHint().width() &&
                         calendar->height() >= calendar->sizeHint().height();
        });
        // Qt delivers keyboard focus only within the active window, so without this the date field
        // might not notice the setFocus below.
        Dlg().activateWindow();
        Dlg().Control(idc::Date)->setFocus();  // the date field opens its calendar
      }),
      Until([&] { return DialogOpened(); }),
      Do([&] {
        // Registered only after the wait above, so that the date dialog cannot take the handler
        // meant for the printer settings.
        WhenDialogOpens([&](QDialog& d) {
          printers = ClippedTexts(&d);
          printersOverlap = OverlappingControls(&d);
        });
        Dlg().OnCommand(cmd::PrinterSettings);  // "Druckereinstellungen..."
      }),
  }));
  EXPECT_EQ(date, Lines{});
  EXPECT_TRUE(calendarFits) << "the weekday headings have their room";
  EXPECT_EQ(printers, Lines{});
  EXPECT_EQ(printersOverlap, Lines{});
}

TEST_F(ReadableDialogs, TheReportDialogFromItsMenuEntries) {
  Start();
  std::vector<Step> steps;
  for (int command : {40140, 40136, 40141}) {
    steps.push_back(Do([this, command] {
      Lines clipped = {"not opened"}, overlapping;
      bool comparison = false;
      WhenDialogOpens([&](QDialog& d) {
        clipped = ClippedTexts(&d);
        overlapping = OverlappingControls(&d);
        // Visibility has to be read while the dialog is open, since a child of a closed dialog is
        // not visible. 40140 must give true here, 40136 and 40141 false.
        comparison = d.findChild<QWidget*>("1374")->isVisible();
      });
      QAction* entry = Dlg().ActionFor(command);
      ASSERT_NE(entry, nullptr);
      entry->trigger();  // returns once the dialog is closed: cancelled, no report
      EXPECT_EQ(clipped, Lines{}) << command;
      EXPECT_EQ(overlapping, Lines{}) << command;
      EXPECT_EQ(comparison, command == 40140) << "only the turnover compares with the year before";
    }));
  }
  ASSERT_TRUE(RunSteps(steps));
}

TEST_F(ReadableDialogs, TheConditionsLineStaysAboveTheSubjectOfLettersAndMails) {
  Start();
  std::vector<Step> steps;
  for (int type : {8, 5, 13}) {
    steps.push_back(Do([this, type] {
      Dlg().View().SetDocumentType(type);
      // geometry() is relative to the parent widget, so these rectangles can be compared only as
      // long as the three controls share one parent.
      const QRect line = Dlg().Control(idc::ConditionsLine)->geometry();
      const QRect subject = Dlg().Control(idc::SubjectGroup)->geometry();
      EXPECT_FALSE(line.intersects(subject)) << "type " << type;
      const QRect field = Dlg().Control(idc::Subject)->geometry();
      EXPECT_TRUE(subject.contains(field)) << "type " << type;
    }));
  }
  ASSERT_TRUE(RunSteps(steps));
}

TEST_F(ReadableDialogs, TheRecordEditorsShowWholeLabelsAndButtons) {
  Start();
  std::vector<Step> steps;
  for (int command : {40019, 40020}) {  // "Bearbeite Adresse...", "Bearbeite Produkt..."
    steps.push_back(Do([this, command] {
      Lines clipped = {"not opened"}, cutLabels;
      WhenDialogOpens([&](QDialog& d) {
        clipped = ClippedTexts(&d);
        auto* list = d.findChild<CPropertyList*>();
        ASSERT_NE(list, nullptr);
        // An empty list would have no label to cut and would pass the loop below without checking
        // anything.
        ASSERT_GT(list->RowCount(), 3);
        const QFontMetrics fm(list->font());
        for (int r = 0; r < list->RowCount(); ++r) {
          const QString label = QString::fromStdString(list->Row(r)->name);
          // The label needs 6 pixels beyond its text width: with the divider at 120, a text of 114
          // pixels fits and one of 115 is reported.
          if (fm.horizontalAdvance(label) + 6 > list->Divider()) cutLabels.push_back(label.toStdString());
        }
      });
      Dlg().ActionFor(command)->trigger();
      EXPECT_EQ(clipped, Lines{}) << command;
      EXPECT_EQ(cutLabels, Lines{}) << command;
    }));
  }
  ASSERT_TRUE(RunSteps(steps));
}

TEST_F(ReadableDialogs, TheOneLinePromptShowsItsWholeQuestion) {
  // The question has to appear as a real dialog for the handler below to measure it, so this
  // prompter is set before the window starts.
  SetPrompter(std::make_shared<QtPrompter>());
  Start();
  Lines clipped = {"not opened"};
  std::string title;
  ASSERT_TRUE(RunSteps({Do([&] {
    WhenDialogOpens([&](QDialog& d) {
      clipped = ClippedTexts(&d);
      title = d.windowTitle().toStdString();
    });
    Dlg().ActionFor(cmd::SearchCustomerName)->trigger();  // "Suche nach Kundenname ...": cancelled
  })}));
  EXPECT_EQ(clipped, Lines{});
  EXPECT_EQ(title, "Kalvento");
}

TEST_F(ReadableDialogs, EveryHelpTipIsWideAndHighEnoughForItsText) {
  Start();
  ASSERT_TRUE(RunSteps({Do([&] {
    CMFECToolTip* tips = Dlg().ToolTip();
    int checked = 0;
    for (QWidget* c : Dlg().Control(idc::SelectionList)->parentWidget()->findChildren<QWidget*>()) {
      // Controls are named by their numeric id. A name that is no number gives 0 and is skipped
      // without a lookup.
      const int id = c->objectName().toInt();
      const ToolTipInfo* info = id ? tips->FindControlInfo(id) : nullptr;
      if (!info || !c->isVisible()) continue;
      tips->ShowTipFor(id);
      // The font has to match the one the tip draws with, or the widths compared below mean
      // nothing.
      QFont f("Courier New");
      f.setPixelSize(14);
      f.setBold(true);
      QFontMetrics fm(f);
      int widest = 0;
      for (const std::string& line : info->lines)
        widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(line)));
      // The room required grows with the text: three lines, the widest 200 pixels, need a tip at
      // least 208 wide and 3 * 13 + 5 = 44 high.
      EXPECT_GE(tips->width(), widest + 8) << "tip of " << id;
      EXPECT_GE(tips->height(), int(info->lines.size()) * 13 + 5) << "tip of " << id;
      tips->HideTip();
      ++checked;
    }
    // Guards against a loop that skipped nearly everything: at least 11 tips must have been
    // measured.
    EXPECT_GT(checked, 10);
  })}));
}

TEST_F(ReadableDialogs, TheEmptyGridsHintShowsItsWholeText) {
  Start();
  ASSERT_TRUE(RunSteps({Do([&] {
    Dlg().TypeChoice().OnTypeInvoice();
    Dlg().Arrangement().ShowGridHint(true);
    auto* hint = Dlg().ControlAs<CColorStaticST>(idc::GridHint);
    ASSERT_TRUE(hint->isVisible());
    // Wraps the text at the hint's real width in a rectangle far too high to limit it, which gives
    // the height the text needs. If it wraps into three lines of 16 pixels, the hint must offer
    // 48.
    QRect needed = hint->fontMetrics().boundingRect(QRect(0, 0, hint->contentsRect().width(), 10000),
                                                    Qt::TextWordWrap, hint->text());
    EXPECT_LE(needed.height(), hint->contentsRect().height());
    EXPECT_TRUE(Dlg().ItemGrid()->geometry().contains(hint->geometry())) << "over the grid";
  })}));
}

}  // namespace
}  // namespace kalvo
