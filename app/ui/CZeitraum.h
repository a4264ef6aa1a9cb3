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
  void SetFields(const PeriodFields& fields);
  PeriodFields Fields() const { return m_fields; }
  // 0 the document date, 1 the paid date.
  int m_nDateKind = 0;
  int exec() override;

 private:
  // Controls <-> members; false (with the field focused) when a field holds no whole number.
  bool UpdateData(bool fromControls);
  PeriodFields m_fields;
};

}  // namespace kalvo
