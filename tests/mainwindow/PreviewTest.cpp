// The print preview over the running main window: it opens, and closing it returns to the
// editor, whose modal loop (the program's main loop) goes on.
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QTableWidget>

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
        Dlg().OnTypeInvoice();
        Dlg().m_strInputQuantity = "2";
        Dlg().m_strInputDescription = "Schreibtisch Eiche";
        Dlg().m_strInputUnitPrice = "299";
        Dlg().OnAddProductLine();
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

}  // namespace
}  // namespace kalvo
