#include "core/ui/CFrageJaNein.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <atomic>

#include "core/config/ConfigValues.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {
std::atomic<int> g_beeps{0};
}

CFrageJaNein::CFrageJaNein(QWidget* parent) : QDialog(parent) {
  setObjectName("192");
  setWindowTitle("Kalvento");
  setFixedSize(DluSize(463, 122));
  ok_ = PlaceControl<QPushButton>(this, 1, 408, 63, 50, 14);
  ok_->setText("OK");
  ok_->setDefault(true);
  cancel_ = PlaceControl<QPushButton>(this, 2, 408, 102, 50, 14);
  cancel_->setText("Abbrechen");
  auto* logo = PlaceControl<QLabel>(this, 0, 6, 3, 21, 20);
  logo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  PlaceControl<QGroupBox>(this, 0, 3, 27, 402, 90);
  text_ = PlaceControl<QPlainTextEdit>(this, 1281, 6, 36, 393, 75);
  text_->setReadOnly(true);
  auto* warn = PlaceControl<QLabel>(this, 0, 420, 3, 25, 23);
  warn->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(35, 35));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

int CFrageJaNein::BeepCount() { return g_beeps.load(); }

void CFrageJaNein::OnInitDialog() {
  // The edit shows CRLF line ends as single breaks; the text was normalised by ShowMessage.
  QString t = QString::fromStdString(m_strText);
  t.replace("\r\n", "\n");
  text_->setPlainText(t);
  if (Config().BEEPON != 0) {
    ++g_beeps;
    QApplication::beep();
  }
  if (m_nType == MessageButtons::YesNo) {
    ok_->setText("&Ja");
    cancel_->setText("&Nein");
    cancel_->show();
  } else {
    cancel_->hide();
  }
  QPushButton* first = m_nType == MessageButtons::YesNo && m_bNoIsDefault ? cancel_ : ok_;
  (first == ok_ ? cancel_ : ok_)->setDefault(false);
  first->setDefault(true);
  first->setFocus();
}

int CFrageJaNein::exec() {
  OnInitDialog();
  int r = QDialog::exec();
  return r == QDialog::Accepted ? 1 : 2;
}

}  // namespace kalvo
