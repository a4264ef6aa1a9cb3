#pragma once
// The date picker: a month calendar that takes and returns a YYYYMMDD date.
#include <QDialog>
#include <QPoint>

class QCalendarWidget;

namespace kalvo {

class CMyDatum : public QDialog {
  Q_OBJECT
 public:
  explicit CMyDatum(QWidget* parent = nullptr);
  int m_date = 0;
  QPoint m_position;
  int exec() override;
  QCalendarWidget* Calendar() const { return m_calendar; }

 private:
  void OnInitDialog();
  QCalendarWidget* m_calendar;
};

// The picker at a screen place, starting on date (YYYYMMDD); the date chosen, 0 when cancelled.
int PickDate(QWidget* parent, int date, QPoint at);

}  // namespace kalvo
