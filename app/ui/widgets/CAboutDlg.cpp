/*
 * Builds a fixed-size box with the program's icon, name, version and a short note, all in the
 * constructor. OK just closes it; the web button, captioned with the configured home page address,
 * closes it and then hands the request to the online window.
 */
#include "app/ui/widgets/CAboutDlg.h"

#include <QLabel>
#include <QPushButton>

#include "core/CommandIds.h"
#include "core/config/ConfigValues.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ProgramIcon.h"
#include "messaging/ui/COnline.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("100");
  setWindowTitle("Info über Kalvento");
  setFixedSize(DluSize(235, 55));
  auto* icon = PlaceControl<QLabel>(this, 0, 7, 7, 21, 20);
  icon->setPixmap(ProgramIcon().pixmap(32, 32));
  auto* name = PlaceControl<QLabel>(this, 1122, 40, 7, 130, 10);
  name->setText(QString("%1 Version %2").arg("Kalvento", "10.01a"));
  auto* note = PlaceControl<QLabel>(this, 0, 40, 20, 130, 10);
  note->setText("Dokumente für kleine Betriebe");
  auto* ok = PlaceControl<QPushButton>(this, 1, 178, 7, 50, 14);
  ok->setText("OK");
  // The default button also answers the Return key.
  ok->setDefault(true);
  auto* web = PlaceControl<QPushButton>(this, 1206, 40, 35, 188, 14);
  web->setText(QString("Gehezu: %1").arg(QString::fromStdString(Config().HOMEPAGEURL)));
  auto* test = PlaceControl<QPushButton>(this, 1404, 0, 0, 10, 10);
  test->setText("Test999");
  test->hide();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(web, &QPushButton::clicked, this, [this] {
    // Closing comes first, so that a box run modally no longer blocks input to the online window.
    accept();
    // Without an online window the click only closes the box.
    if (COnline* online = OnlineWindow()) {
      online->Toggle(true);
      online->PostCommand(cmd::OnlineHomePage);
    }
  });
  FollowTheScreen(this);
}

}  // namespace kalvo
