#include "core/ui/CFrage.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {

CFrage::CFrage(QWidget* parent) : QDialog(parent) {
  setObjectName("152");
  // Without a caption the window manager would show the program file's name.
  setWindowTitle("Kalvento");
  setFixedSize(DluSize(186, 60));
  m_group = PlaceControl<QGroupBox>(this, 1086, 3, 9, 123, 30);
  m_edit = PlaceControl<QLineEdit>(this, 1087, 6, 21, 117, 14);
  auto* ok = PlaceControl<QPushButton>(this, 1, 129, 21, 50, 14);
  ok->setText("OK");
  ok->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, 2, 129, 39, 50, 14);
  cancel->setText("Abbrechen");
  m_edit->raise();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

void CFrage::FitQuestion() {
  // A long question widens the dialog (up to the screen) instead of being cut.
  const int needed = m_group->fontMetrics().horizontalAdvance(m_group->title()) + 24;
  int grow = needed - m_group->width();
  if (QScreen* s = screen()) grow = std::min(grow, s->availableGeometry().width() - 40 - width());
  if (grow <= 0) return;
  m_group->resize(m_group->width() + grow, m_group->height());
  m_edit->resize(m_edit->width() + grow, m_edit->height());
  for (QPushButton* b : findChildren<QPushButton*>()) b->move(b->x() + grow, b->y());
  setFixedSize(width() + grow, height());
}

int CFrage::exec() {
  m_edit->setText(QString::fromStdString(m_answer));
  m_group->setTitle(QString::fromStdString(m_question));
  FitQuestion();
  // The frame's title is the field's name for a screen reader; it is known only now.
  m_edit->setAccessibleName(QString());
  TieLabelsToFields(this);
  m_edit->setFocus();
  if (QDialog::exec() != QDialog::Accepted) return 2;
  m_answer = m_edit->text().toStdString();
  return 1;
}

}  // namespace kalvo
