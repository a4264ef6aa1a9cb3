/*
 * Lets an update go ahead only once the licence agreement is accepted. The constructor lays out
 * the controls and ties them to the handlers, and the tick box drives both m_agreementAccepted and
 * the Start button. OnOK reads the box once more before it accepts, while every way of cancelling
 * comes together in OnCancel, which tells the user that nothing was installed.
 */
#include "messaging/ui/CStartUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "core/ui/DialogUnits.h"
#include "core/DesktopHandOff.h"
#include "core/MessageList.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {

CStartUp::CStartUp(QWidget* parent) : QDialog(parent) {
  setObjectName("157");
  setWindowTitle("Start des Programmupdates");
  setFixedSize(DluSize(270, 62));
  auto* read = PlaceControl<QPushButton>(this, 1123, 7, 7, 110, 14);
  read->setText("Lizenzvereinbarung lesen");
  m_agreement = PlaceControl<QCheckBox>(this, 1124, 7, 26, 256, 12);
  m_agreement->setText("Die Lizenzvereinbarung wurde gelesen und akzeptiert");
  m_start = PlaceControl<QPushButton>(this, 1, 159, 43, 50, 14);
  m_start->setText("Start");
  m_start->setDefault(true);
  m_start->hide();
  auto* cancel = PlaceControl<QPushButton>(this, 2, 213, 43, 50, 14);
  cancel->setText("Abbrechen");
  // setChecked does not emit clicked, so ticking the box from code would leave Start and
  // m_agreementAccepted as they were.
  connect(m_agreement, &QCheckBox::clicked, this, &CStartUp::OnAgreementTicked);
  connect(read, &QPushButton::clicked, this, &CStartUp::OnReadAgreement);
  connect(m_start, &QPushButton::clicked, this, &CStartUp::OnOK);
  connect(cancel, &QPushButton::clicked, this, &CStartUp::OnCancel);
  FollowTheScreen(this);
}

void CStartUp::OnAgreementTicked() {
  m_agreementAccepted = m_agreement->isChecked();
  m_start->setVisible(m_agreementAccepted);
}

void CStartUp::OnReadAgreement() {
  // A hand-off that fails has been told through the hook.
  static_cast<void>(OpenFileWithDesktop(Paths().programFolder + "lizenz.txt", TellByMessageBox()));
}

void CStartUp::OnOK() {
  m_agreementAccepted = m_agreement->isChecked();
  if (m_agreementAccepted) accept();
}

void CStartUp::OnCancel() {
  QApplication::beep();
  ShowMessage("Der Start des Programmupdates wurde abgebrochen. Das Update wurde nicht eingespielt!");
  // The base class is called directly: this class's reject() leads back here and would recurse
  // without end.
  QDialog::reject();
}

void CStartUp::reject() { OnCancel(); }

}  // namespace kalvo
