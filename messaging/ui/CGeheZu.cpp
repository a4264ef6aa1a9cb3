/*
 * Lays out a small dialog with one address field, fills it from m_url when it is run and writes
 * the entry back only after OK.
 */
#include "messaging/ui/CGeheZu.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {

CGeheZu::CGeheZu(QWidget* parent) : QDialog(parent) {
  setObjectName("173");
  setWindowTitle("Gehe zu (URL) ");
  setFixedSize(DluSize(250, 48));
  auto* group = PlaceControl<QGroupBox>(this, 0, 5, 4, 184, 36);
  group->setTitle("URL");
  m_edit = PlaceControl<QLineEdit>(this, 1204, 10, 18, 174, 14);
  auto* ok = PlaceControl<QPushButton>(this, 1, 195, 8, 50, 14);
  ok->setText("OK");
  ok->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, 2, 195, 26, 50, 14);
  cancel->setText("Abbrechen");
  // The field is a sibling of the group box and lies within its area, so it is kept on top.
  m_edit->raise();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

int CGeheZu::exec() {
  m_edit->setText(QString::fromStdString(m_url));
  m_edit->setFocus();
  if (QDialog::exec() != QDialog::Accepted) return 2;
  // Blanks alone become an empty address and still return 1, so callers check m_url too.
  m_url = m_edit->text().trimmed().toStdString();
  return 1;
}

}  // namespace kalvo
