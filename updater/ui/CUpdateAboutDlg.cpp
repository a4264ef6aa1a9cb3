/*
 * Builds a small fixed-size box with icon, version line and OK button. Positions start from the
 * template and are then widened from left to right, so the text, the button and the window must be
 * sized in that order.
 */
#include "updater/ui/CUpdateAboutDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "updater/ui/UpdaterDialogUnits.h"

namespace kalvoupd {

CUpdateAboutDlg::CUpdateAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("100");
  setWindowTitle("About 'Kalvento' Update-Download");
  auto* icon = Place<QLabel>(this, 0, {11, 14, 21, 20});
  icon->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(32, 32));
  auto* name = Place<QLabel>(this, 0, {40, 10, 130, 10});
  name->setText("'Kalvento' Update-Download Version 1.0");
  // The desktop's font may be wider than the template's: the text keeps its whole width.
  name->resize(std::max(name->width(), name->sizeHint().width()), name->height());
  auto* ok = Place<QPushButton>(this, 1, {178, 7, 50, 14});
  // With the text at its template width, its right edge is 254 and 254 + 12 = 266, so the button
  // stays at 267; a wider text pushes it right.
  ok->move(std::max(ok->x(), name->geometry().right() + Dlu(8, 0, 0, 0).x()), ok->y());
  ok->setText("OK");
  ok->setDefault(true);
  setFixedSize(ok->geometry().right() + Dlu(7, 0, 0, 0).x(), Dlu(0, 0, 0, 55).height());
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kalvoupd
