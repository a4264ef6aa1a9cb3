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
  group_ = PlaceControl<QGroupBox>(this, 1086, 3, 9, 123, 30);
  edit_ = PlaceControl<QLineEdit>(this, 1087, 6, 21, 117, 14);
  auto* ok = PlaceControl<QPushButton>(this, 1, 129, 21, 50, 14);
  ok->setText("OK");
  ok->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, 2, 129, 39, 50, 14);
  cancel->setText("Abbrechen");
  edit_->raise();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

void CFrage::FitQuestion() {
  // A long question widens the dialog (up to the screen) instead of being cut.
  const int needed = group_->fontMetrics().horizontalAdvance(group_->title()) + 24;
  int grow = needed - group_->width();
  if (QScreen* s = screen()) grow = std::min(grow, s->availableGeometry().width() - 40 - width());
  if (grow <= 0) return;
  group_->resize(group_->width() + grow, group_->height());
  edit_->resize(edit_->width() + grow, edit_->height());
  for (QPushButton* b : findChildren<QPushButton*>()) b->move(b->x() + grow, b->y());
  setFixedSize(width() + grow, height());
}

int CFrage::exec() {
  edit_->setText(QString::fromStdString(m_strAnswer));
  group_->setTitle(QString::fromStdString(m_strQuestion));
  FitQuestion();
  // The frame's title is the field's name for a screen reader; it is known only now.
  edit_->setAccessibleName(QString());
  TieLabelsToFields(this);
  edit_->setFocus();
  if (QDialog::exec() != QDialog::Accepted) return 2;
  m_strAnswer = edit_->text().toStdString();
  return 1;
}

}  // namespace kalvo
