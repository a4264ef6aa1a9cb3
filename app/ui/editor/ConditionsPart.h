#pragma once
// The conditions of the document in the editor as a part of the main window: discount, skonto,
// payment method and term, dispatch way, validity, reference, VAT id, clerk and the lines per
// item row, with the line under the grid that sums them up. The conditions dialog edits them;
// loading, the save, the totals and the templates read and set them here.
#include <string>
#include <type_traits>
#include <utility>

#include "app/editor/ConditionValues.h"

class QWidget;

namespace kalvo {

class ConditionsPart {
 public:
  // values: the edited document's conditions; controls: the widget that holds the conditions
  // line by id.
  ConditionsPart(ConditionValues& values, QWidget* controls)
      : m_controls(controls), m_values(values) {}

  const ConditionValues& Values() const { return m_values; }
  void SetValues(const ConditionValues& values) { m_values = values; }
  template <typename T>
  void Set(T ConditionValues::*field, std::type_identity_t<T> value) {
    m_values.*field = std::move(value);
  }

  // The summary under the grid for the document type; hidden when the configuration has it off.
  void ShowLine(int documentType) const;

 private:
  QWidget* m_controls;
  ConditionValues& m_values;
};

}  // namespace kalvo
