#include "app/ui/widgets/CMyDatum.h"

#include <QCalendarWidget>
#include <QPushButton>

#include "core/DateHelpers.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {

CMyDatum::CMyDatum(QWidget* parent) : QDialog(parent) {
  setObjectName("189");
  setWindowTitle("Wählen Sie ein Datum");
  setFont(DialogFont());
  m_calendar = PlaceControl<QCalendarWidget>(this, 1262, 4, 4, 142, 92);
  m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  m_calendar->setFirstDayOfWeek(Qt::Monday);
  // The calendar takes at least the room it asks for, so its weekday headings show whole.
  m_calendar->resize(m_calendar->size().expandedTo(m_calendar->sizeHint()));
  const QRect c = m_calendar->geometry();
  const QSize button = DluSize(50, 14);
  const int gap = DluSize(6, 5).width();
  auto* ok = PlaceControl<QPushButton>(this, 1, 0, 0, 50, 14);
  ok->setText("OK");
  ok->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, 2, 0, 0, 50, 14);
  cancel->setText("Abbrechen");
  const int y = c.bottom() + 1 + gap;
  cancel->move(c.right() + 1 - button.width(), y);
  ok->move(cancel->x() - gap - button.width(), y);
  setFixedSize(c.right() + 1 + c.left(), y + button.height() + c.top());
  connect(ok, &QPushButton::clicked, this, [this] {
    QDate d = m_calendar->selectedDate();
    m_date = d.year() * 10000 + d.month() * 100 + d.day();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Return on a day (the calendar takes the key before the default button could) or a double
  // click takes it, as OK does.
  connect(m_calendar, &QCalendarWidget::activated, ok, &QPushButton::click);
  FollowTheScreen(this);
  // The calendar, then OK and Abbrechen, and round again.
  setTabOrder(m_calendar, ok);
  setTabOrder(ok, cancel);
}

void CMyDatum::OnInitDialog() {
  int date = m_date;
  if (date == 0) {
    int time;
    GetNowDateTime(date, time);
  }
  m_calendar->setDateRange(QDate(1996, 1, 1), QDate(2038, 1, 1));
  // A value that is no calendar date shows today instead.
  QDate d(date / 10000, date / 100 % 100, date % 100);
  if (!d.isValid() || date / 10000 < 1900) {
    int time;
    GetNowDateTime(date, time);
    d = QDate(date / 10000, date / 100 % 100, date % 100);
  }
  m_calendar->setSelectedDate(d);
  if (!m_position.isNull()) move(m_position + QPoint(60, 60));
}

int CMyDatum::exec() {
  OnInitDialog();
  return QDialog::exec();
}

int PickDate(QWidget* parent, int date, QPoint at) {
  CMyDatum dlg(parent);
  dlg.m_date = date;
  dlg.m_position = at;
  return dlg.exec() == QDialog::Accepted ? dlg.m_date : 0;
}

}  // namespace kalvo
