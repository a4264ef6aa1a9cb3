/*
 * Shows a message with either a single OK button or a yes/no pair and reports the choice as a
 * number. The constructor builds both buttons once; exec then applies the text, button type and
 * default choice set by the caller before it runs the dialog. Those members must therefore be
 * filled in before exec.
 */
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
// Counts the beeps requested since the program started; with BEEPON off it stays unchanged.
std::atomic<int> g_beeps{0};
}

CFrageJaNein::CFrageJaNein(QWidget* parent) : QDialog(parent) {
  setObjectName("192");
  setWindowTitle("Kalvento");
  setFixedSize(DluSize(463, 122));
  m_ok = PlaceControl<QPushButton>(this, 1, 408, 63, 50, 14);
  m_ok->setText("OK");
  m_ok->setDefault(true);
  m_cancel = PlaceControl<QPushButton>(this, 2, 408, 102, 50, 14);
  m_cancel->setText("Abbrechen");
  auto* logo = PlaceControl<QLabel>(this, 0, 6, 3, 21, 20);
  logo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  PlaceControl<QGroupBox>(this, 0, 3, 27, 402, 90);
  m_textEdit = PlaceControl<QPlainTextEdit>(this, 1281, 6, 36, 393, 75);
  m_textEdit->setReadOnly(true);
  auto* warn = PlaceControl<QLabel>(this, 0, 420, 3, 25, 23);
  warn->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(35, 35));
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

int CFrageJaNein::BeepCount() { return g_beeps.load(); }

void CFrageJaNein::OnInitDialog() {
  // The edit shows CRLF line ends as single breaks; the text was normalised by ShowMessage.
  QString t = QString::fromStdString(m_text);
  t.replace("\r\n", "\n");
  m_textEdit->setPlainText(t);
  if (Config().BEEPON != 0) {
    ++g_beeps;
    QApplication::beep();
  }
  if (m_type == MessageButtons::YesNo) {
    m_ok->setText("&Ja");
    m_cancel->setText("&Nein");
    // Needed when the same dialog was shown with OK alone before, which hid this button.
    m_cancel->show();
  } else {
    m_cancel->hide();
  }
  // No is preselected just for a yes/no question; otherwise m_noIsDefault is ignored, since the
  // cancel button is hidden and could not take the focus.
  QPushButton* first = m_type == MessageButtons::YesNo && m_noIsDefault ? m_cancel : m_ok;
  (first == m_ok ? m_cancel : m_ok)->setDefault(false);
  first->setDefault(true);
  first->setFocus();
}

int CFrageJaNein::exec() {
  OnInitDialog();
  int r = QDialog::exec();
  // OK and Ja give 1. Nein gives 2, and so does Escape, even when the cancel button is hidden.
  return r == QDialog::Accepted ? 1 : 2;
}

}  // namespace kalvo
