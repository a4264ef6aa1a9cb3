// The print preview over the running main window: it opens, closing it returns to the
// editor, whose modal loop (the program's main loop) goes on, and its pages are those the
// document prints.
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTableWidget>

#include "../printing/PdfProbe.h"
#include "../render/PageWords.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/output/PrintCommands.h"
#include "core/AmountFormatting.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "mainwindow/RunningWindow.h"
#include "printing/ui/CViewPrintPreview.h"

namespace kalvo {
namespace {

class Preview : public test::RunningWindow {};

TEST_F(Preview, ClosingThePreviewReturnsToTheEditor) {
  Start();
  bool frameShown = false, editorShownUnder = false;
  bool ran = RunSteps({
      Do([&] {
        Dlg().TypeChoice().OnTypeInvoice();
        Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "2");
        Dlg().ItemGrid()->SetEntry(&ProductInput::description, "Schreibtisch Eiche");
        Dlg().ItemGrid()->SetEntry(&ProductInput::price, "299");
        Dlg().ItemGrid()->OnAddProductLine();
        WhenDialogOpens([&](QDialog& frame) {
          frameShown = qobject_cast<QPrintPreviewDialog*>(&frame) && frame.isVisible();
          editorShownUnder = Dlg().isVisible();
          const QRect avail = Dlg().screen()->availableGeometry();
          EXPECT_TRUE(avail.contains(frame.frameGeometry())) << "on the screen";
          EXPECT_GE(frame.width(), avail.width() * 9 / 10) << "the page readable, not a thumbnail";
          EXPECT_GE(frame.height(), avail.height() * 9 / 10);
          frame.reject();
        });
        Click(idc::PreviewButton);  // "Vorschau"
      }),
      Until([&] { return DialogOpened(); }),
      Do([&] {
        EXPECT_TRUE(Dlg().isVisible()) << "the editor is back";
        EXPECT_FALSE(CurrentPrintPreview() && CurrentPrintPreview()->IsOpen());
        EXPECT_EQ(Dlg().ItemGrid()->rowCount(), 1) << "the document is still in the editor";
      }),
  });
  EXPECT_TRUE(ran) << "the main loop went on after the preview";
  EXPECT_TRUE(frameShown);
  EXPECT_TRUE(editorShownUnder) << "the preview lies over the editor";
}

// The pages the open preview shows, drawn once more by the preview's own page routine on its
// own printer (page size, resolution and margins as previewed), into a PDF.
std::vector<std::vector<std::string>> PreviewPagesAsPdf(QPrintPreviewDialog& frame,
                                                        const std::string& pdf) {
  QPrinter* printer = frame.printer();
  const QPageLayout previewed = printer->pageLayout();
  const int resolution = printer->resolution();
  printer->setOutputFileName(QString::fromStdString(pdf));
  printer->setPageLayout(previewed);
  printer->setResolution(resolution);
  CurrentPrintPreview()->OnPrint(printer);
  std::vector<std::vector<std::string>> pages;
  for (int page = 1; page <= CurrentPrintPreview()->LastPage(); ++page)
    pages.push_back(test::PageRows(test::PdfWords(pdf, page)));
  return pages;
}

bool PageHolds(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// A long invoice paid by payment slip, stored and previewed: its total and the rows of each preview page.
struct PreviewedInvoice {
  double total = 0;
  int counted = 0;
  std::vector<std::vector<std::string>> pages;
};

class PreviewSlip : public Preview {
 protected:
  PreviewedInvoice PreviewLongInvoice(const char* skonto) {
    Start();
    PreviewedInvoice out;
    EXPECT_TRUE(RunSteps({
        Do([&] {
          Dlg().TypeChoice().OnTypeInvoice();
          Dlg().Conditions().Set(&ConditionValues::paymentMethod, 0);  // "Zahlschein"
          Dlg().Conditions().Set(&ConditionValues::skontoPercent, skonto);
          for (int i = 0; i < 40; ++i) {
            Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "2");
            Dlg().ItemGrid()->SetEntry(&ProductInput::description,
                                       "Ordner Nr. " + std::to_string(i + 1));
            Dlg().ItemGrid()->SetEntry(&ProductInput::vat, "20");
            Dlg().ItemGrid()->SetEntry(&ProductInput::price, "12.50");
            Dlg().ItemGrid()->OnAddProductLine();
          }
          // Only a stored invoice has the number its slip carries.
          Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Anna Berger");
          Dlg().ActionFor(40118)->trigger();  // F2
        }),
        Do([&] {
          ASSERT_GT(Dlg().Document().UnchangedStoredId(), 0) << "the invoice was stored";
          WhenDialogOpens([&](QDialog& frame) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&frame);
            ASSERT_NE(preview, nullptr);
            out.total = Dlg().CurrentDocument().total;
            out.counted = Dlg().Printing().CountPreviewPages();
            out.pages = PreviewPagesAsPdf(*preview, Dir().File("preview.pdf"));
          });
          Click(idc::PreviewButton);  // "Vorschau"
        }),
        Until([&] { return DialogOpened(); }),
    }));
    return out;
  }
  // The slip on page 1 only, the totals on the last page, every page numbered.
  static void ExpectSlipAndTotals(const PreviewedInvoice& p) {
    ASSERT_GE(p.counted, 4);
    ASSERT_EQ(int(p.pages.size()), p.counted);
    EXPECT_DOUBLE_EQ(p.total, 40 * 2 * 12.50 * 1.2);
    // The slip's notice to online bankers; the bank's name is in every page's footer too.
    const char* slip = "Bei Online Banking";
    EXPECT_TRUE(PageHolds(p.pages[0], slip)) << "the slip is on page 1";
    for (size_t i = 1; i < p.pages.size(); ++i)
      EXPECT_FALSE(PageHolds(p.pages[i], slip)) << "no slip on page " << i + 1;
    EXPECT_TRUE(PageHolds(p.pages.back(),
                          "Endbetrag in EUR: " + FormatAmountBySetting(p.total, AmountDecimals)));
    for (size_t i = 0; i < p.pages.size(); ++i)
      EXPECT_TRUE(PageHolds(p.pages[i], "Seite " + std::to_string(i + 1))) << i + 1;
  }
  static std::string SlipAmount(double total) {
    return "---" + ReplaceAll(FormatFixed(total, 2), ".", ",");
  }
};

TEST_F(PreviewSlip, AFourPageInvoiceShowsTheAmountOnTheSlipOfPageOne) {
  const PreviewedInvoice p = PreviewLongInvoice("");
  ExpectSlipAndTotals(p);
  ASSERT_FALSE(p.pages.empty());
  EXPECT_TRUE(PageHolds(p.pages[0], SlipAmount(p.total))) << SlipAmount(p.total);
}

// With skonto the amount to pay depends on the day of payment: the slip's amount fields stay
// empty for the customer to fill in.
TEST_F(PreviewSlip, WithSkontoTheSlipLeavesTheAmountToTheCustomer) {
  const PreviewedInvoice p = PreviewLongInvoice("2");
  ExpectSlipAndTotals(p);
  ASSERT_FALSE(p.pages.empty());
  EXPECT_FALSE(PageHolds(p.pages[0], SlipAmount(p.total)));
}

}  // namespace
}  // namespace kalvo
