#pragma once
// The display period dialog: from and to as year, month and day, and the date the period limits.
#include <QDialog>

#include "documents/store/OverviewFilters.h"

class QLineEdit;

namespace kalvo {

class CZeitraum : public QDialog {
  Q_OBJECT
 public:
  explicit CZeitraum(QWidget* parent = nullptr);

  // Control ids (the object names).
  static constexpr int FromYearEdit = 1225, FromMonthEdit = 1226, FromDayEdit = 1227;
  static constexpr int ToYearEdit = 1228, ToMonthEdit = 1229, ToDayEdit = 1230;
  static constexpr int DocumentDateRadio = 1244, PaidDateRadio = 1245;
  static constexpr int OkButton = 1, CancelButton = 2;
  void SetFields(const PeriodFields& fields);
  PeriodFields Fields() const { return m_fields; }
  // 0 the document date, 1 the paid date.
  int m_dateKind = 0;
  int exec() override;

 private:
  // Controls <-> members; false (with the field focused) when a field holds no whole number.
  bool UpdateData(bool fromControls);
  PeriodFields m_fields;
};

}  // namespace kalvo
