// Without any printer the invoice lists and the address label say that no printer is set for
// their role and where one is chosen, instead of naming a printer '' that could not be opened.
#include <QAction>
#include <QLineEdit>

#include "mainwindow/RunningWindow.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/PrinterBackend.h"

namespace kalvo {
namespace {

class PrinterRoleMessage : public test::RunningWindow {};

TEST_F(PrinterRoleMessage, AListOrLabelWithoutPrinterSaysWhereToSetOne) {
  SetPrinterBackend(std::make_shared<PdfFilePrinterBackend>(Dir().File("printed/"),
                                                            std::vector<std::string>{}));
  const struct {
    int command;
    const char* text;
  } cases[] = {
      {40097, "Für den 1.Drucker ist kein Drucker eingestellt!\r\nBitte wählen Sie ihn unter "
              "Datei->Druckereinstellungen aus."},  // "Drucke Rechnungsliste aller Rechnungen"
      {40024, "Für den 3.Drucker ist kein Drucker eingestellt!\r\nBitte wählen Sie ihn unter "
              "Datei->Druckereinstellungen aus."},  // "Drucke Adress-Ettikette"
  };
  Start();
  std::vector<Step> steps;
  for (const auto& c : cases) {
    steps.push_back(Do([this, c] {
      Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Huber");
      Prompter().ClearTranscript();
      Dlg().ActionFor(c.command)->trigger();
      EXPECT_EQ(Messages(), std::vector<std::string>{c.text}) << c.command;
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

}  // namespace
}  // namespace kalvo
